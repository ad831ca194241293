// The message dialogs: the cursor moves over the buttons, select closes the
// dialog with the chosen button as its result and the back key closes it
// with none. The site question and the install offer open their page when
// their first button is chosen.

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/forms/FormManagerBase.h"
#include "game/core/AppData.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/menus/SubForm.h"

namespace game {

SubFormPtr SubForm::MakeDialog(const String& text) { return MakeDialog(text, String(u"")); }

SubFormPtr SubForm::MakeDialog(const String& text, const String& buttons) {
  auto form = std::make_shared<SubForm>(TYPE_DIALOG);
  form->text_ = text;
  form->selectButtons_ = orvel::StringUtil::Split(buttons.IsNull() || buttons.Length() == 0 ? LT(u"了解") : buttons,
                                                  u"\t", false, false, false);
  return form;
}

SubFormPtr SubForm::MakeDialog(const String& text, const String& buttons, int32_t defaultSelect) {
  auto form = MakeDialog(text, buttons);
  form->select_ = defaultSelect;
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

bool SubForm::IsDialogType(int32_t type) {
  return type == TYPE_DIALOG || type == TYPE_NO_MYMENU || type == TYPE_DIALOG_INSTALL;
}

SubFormPtr SubForm::MakeNoMymenu(const String& text) {
  auto form = MakeDialog(text, LT(u"はい\tいいえ"));
  form->type_ = TYPE_NO_MYMENU;
  return form;
}

bool SubForm::IsClosed() const {
  if (result_ != -1) return true;
  return GetFormManager() != nullptr && GetProcessMode() == orvel::FormManagerBase::MODE_FINISH;
}

void SubForm::initDialogs() {}

bool SubForm::updateDialogs() {
  if (IsDialogType(type_)) return UpdateDialog();
  return true;
}

bool SubForm::UpdateDialog() {
  // A child question of this dialog only leaves when it closes.
  if (dialog_) {
    if (!dialog_->IsClosed()) return true;
    dialog_.reset();
  }
  const int32_t n = selectButtons_.IsNull() ? 0 : selectButtons_.Length();
  orvel::Canvas& canvas = *canvas_;
  if (n > 0 && canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) {
    select_ = (select_ + 1) % n;
    return true;
  }
  if (n > 0 && canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) {
    select_ = (select_ + n - 1) % n;
    return true;
  }
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_SELECT)) {
    if (type_ == TYPE_NO_MYMENU && select_ == 0) orvel::Canvas::OpenBrowser(orvel::Config::URL_SITE.Get());
    if (type_ == TYPE_DIALOG_INSTALL && select_ == 0 && !String::IsNullOrEmpty(object_)) {
      orvel::Canvas::OpenBrowser(object_);
    }
    return Pop(select_);
  }
  if (apdat_ && apdat_->IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  return true;
}

}  // namespace game
