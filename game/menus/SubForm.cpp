#include "game/menus/SubForm.h"

#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"

namespace game {

SubForm::SubForm(int32_t type) : MyFormBase(AppData::FORMID_SUB), type_(type) {}

std::shared_ptr<SubForm> SubForm::MakeDialog(const String& text) { return MakeDialog(text, u"", 0); }

std::shared_ptr<SubForm> SubForm::MakeDialog(const String& text, const String& buttons) {
  return MakeDialog(text, buttons, 0);
}

std::shared_ptr<SubForm> SubForm::MakeDialog(const String& text, const String& buttons, int32_t defaultSelect) {
  auto dialog = std::make_shared<SubForm>(TYPE_DIALOG);
  dialog->text_ = text;
  dialog->buttons_ = buttons.IsNull() || buttons.Length() == 0
                         ? sys::Array<String>(0)
                         : orvel::StringUtil::Split(buttons, u"\t", false, false, false);
  dialog->cursor_ = defaultSelect;
  return dialog;
}

bool SubForm::IsMenu() const { return type_ == TYPE_MAIN_MENU; }

String SubForm::ToString() const { return String(u"SubForm:") + orvel::JString::ValueOf(type_); }

}  // namespace game
