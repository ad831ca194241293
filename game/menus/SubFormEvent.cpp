// Event screens (a sequence of event pictures with captions) and news
// screens (a news text in pages).

#include "framework/runtime/util/StringUtil.h"
#include "game/menus/SubForm.h"

namespace game {

SubFormPtr SubForm::MakeNews(int32_t id, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_NEWS);
  form->newsId_ = id;
  form->talkArg_ = arg;
  return form;
}

SubFormPtr SubForm::MakeEvent(const String& varEvent, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_EVENT);
  form->pages_ = orvel::StringUtil::Split(Replace(varEvent, arg), u"\t", false, false, false);
  form->talkArg_ = arg;
  return form;
}

void SubForm::initEvent() {}

bool SubForm::updateEvent() { return true; }

void SubForm::initNews() {}

bool SubForm::updateNews() { return true; }

}  // namespace game
