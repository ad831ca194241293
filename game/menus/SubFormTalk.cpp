// Talk windows: the factories that build one from a talk record, a text or
// a list of pages, and the window's set-up and update.

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

StringArray Pages(const String& text) { return orvel::StringUtil::Split(text, u"\t", false, false, false); }

}  // namespace

SubFormPtr SubForm::MakeTalkForm(int32_t msgId, const String& arg) {
  return MakeTalkForm(AppData::GetInstance().talks_[msgId], arg);
}

SubFormPtr SubForm::MakeTalkForm(const String& text, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_TALK);
  const String record = Replace(text, arg);
  const StringArray fields = Pages(record);
  form->humanCharaIndex_ = orvel::JInteger::ParseInt(fields[0]);
  form->pages_ = fields;
  form->talkArg_ = arg;
  return form;
}

SubFormPtr SubForm::MakeTalkForm(int32_t characterIndex, const String& text, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_TALK);
  form->humanCharaIndex_ = characterIndex;
  form->pages_ = Pages(Replace(text, arg));
  form->talkArg_ = arg;
  return form;
}

SubFormPtr SubForm::MakeTalkForm(int32_t charaIndex, const StringArray& textList, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_TALK);
  form->humanCharaIndex_ = charaIndex;
  int32_t n = 0;
  while (n < textList.Length() && !textList[n].IsNull() && textList[n].Length() > 0) ++n;
  StringArray pages(n == 0 ? 1 : n);
  if (n == 0) pages[0] = String(u"");
  for (int32_t i = 0; i < n; ++i) pages[i] = Replace(textList[i], arg);
  form->pages_ = pages;
  form->talkArg_ = arg;
  return form;
}

void SubForm::initTalk() {}

bool SubForm::updateTalk() { return true; }

}  // namespace game
