// MyFormBase: the message and choice dialogs a screen pushes above itself,
// which are the sub-screens' dialogs (SubForm::MakeDialog).
#include "game/core/MyFormBase.h"
#include "game/menus/SubForm.h"

namespace game {

bool MyFormBase::Push(const String& text) {
  FormBase::Push(SubForm::MakeDialog(text));
  return true;
}

bool MyFormBase::Push(const String& text, const String& cmds) {
  dialog_ = SubForm::MakeDialog(text, cmds);
  FormBase::Push(dialog_);
  return true;
}

bool MyFormBase::Push(const String& text, const String& cmds, int32_t defaultSelect) {
  dialog_ = SubForm::MakeDialog(text, cmds, defaultSelect);
  FormBase::Push(dialog_);
  return true;
}

}  // namespace game
