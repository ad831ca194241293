// The field map's touches, which the command box takes first while it is
// active and visible.

#include "game/battle/command/CommandBox.h"
#include "game/sortie/FieldForm.h"

namespace game {

bool FieldForm::OnTouchEvent(orvel::TouchEvent& e) {
  CommandBox* box = CommandBox::GetLive();
  return box == nullptr || box->OnTouchEvent(e);
}

int32_t FieldForm::GetTouchValue(int32_t type, int32_t index) {
  if (const CommandBox* box = CommandBox::GetLive()) {
    const int32_t value = box->GetTouchValue(type, index);
    if (value != CommandBox::NO_TOUCH_VALUE) return value;
  }
  return MyFormBase::GetTouchValue(CommandBox::TouchKind(type), index);
}

void FieldForm::SetTouchValue(int32_t type, int32_t value) {
  if (CommandBox* box = CommandBox::GetLive()) {
    if (box->SetTouchValue(type, value)) return;
  }
  MyFormBase::SetTouchValue(CommandBox::TouchKind(type), value);
}

}  // namespace game
