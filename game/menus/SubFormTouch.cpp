// The touch values a screen reads and takes.

#include "game/core/GameView.h"
#include "game/menus/SubForm.h"

namespace game {

int32_t SubForm::GetTouchValue(int32_t type, int32_t index) {
  if ((type & ~0xFFFF) == GameView::VALUE_SELECT) return select_;
  return MyFormBase::GetTouchValue(type, index);
}

void SubForm::SetTouchValue(int32_t type, int32_t value) {
  if ((type & ~0xFFFF) == GameView::VALUE_SELECT) {
    select_ = value;
    return;
  }
  MyFormBase::SetTouchValue(type, value);
}

}  // namespace game
