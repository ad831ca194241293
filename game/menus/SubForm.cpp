#include "game/menus/SubForm.h"

#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/ItemData.h"
#include "game/data/TechnologyData.h"
#include "game/data/TrainingData.h"
#include "game/model/Airplane.h"
#include "game/model/DelayEvent.h"

namespace game {

namespace {

StringArray Pages(const String& text) { return orvel::StringUtil::Split(text, u"\t", false, false, false); }

}  // namespace

SubForm::SubForm(int32_t type) : MyFormBase(AppData::FORMID_SUB), type_(type) {}

bool SubForm::Finish() {
  // The selection screens of the battle keep the game view's touch effects.
  if (type_ < 51 || type_ > 54) MyFormBase::Finish();
  if (delayEvent_) {
    const auto event = delayEvent_;
    delayEvent_.reset();
    AppData& app = AppData::GetInstance();
    if (app.save_) app.save_->ints[AppData::SAVEI_TALK_CHARA] = event->chara_;
    app.ExecuteScript(event->script_, true, event->args_, event->argi_, event->line_);
  }
  return true;
}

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

SubFormPtr SubForm::MakeDialog(const String& text) { return MakeDialog(text, String(u"")); }

SubFormPtr SubForm::MakeDialog(const String& text, const String& buttons) {
  auto form = std::make_shared<SubForm>(TYPE_DIALOG);
  form->text_ = text;
  form->selectButtons_ = Pages(buttons.IsNull() || buttons.Length() == 0 ? LT(u"了解") : buttons);
  return form;
}

SubFormPtr SubForm::MakeDialog(const String& text, const String& buttons, int32_t defaultSelect) {
  auto form = MakeDialog(text, buttons);
  form->select_ = defaultSelect;
  return form;
}

String SubForm::ToString() const { return String(u"SubForm:") + orvel::JString::ValueOf(type_); }

SubFormPtr SubForm::MakeNews(int32_t id, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_NEWS);
  form->newsId_ = id;
  form->talkArg_ = arg;
  return form;
}

SubFormPtr SubForm::MakeEvent(const String& varEvent, const String& arg) {
  auto form = std::make_shared<SubForm>(TYPE_EVENT);
  form->pages_ = Pages(Replace(varEvent, arg));
  form->talkArg_ = arg;
  return form;
}

SubFormPtr SubForm::MakeWait(int32_t wait) {
  auto form = std::make_shared<SubForm>(TYPE_WAIT);
  form->wait_ = wait;
  return form;
}

SubFormPtr SubForm::MakeWait(int32_t wait, int32_t waitArg) {
  auto form = MakeWait(wait);
  form->waitArg_ = waitArg;
  return form;
}

SubFormPtr SubForm::MakeInstallDialog(const String& appliName, const String& packageid) {
  auto form = std::make_shared<SubForm>(TYPE_DIALOG_INSTALL);
  form->text_ = LT(u"<co=60,100,200><0></co>\nをインストールしますか？", appliName);
  form->object_ = packageid;
  form->selectButtons_ = StringArray{LT(u"はい"), LT(u"いいえ")};
  return form;
}

}  // namespace game
