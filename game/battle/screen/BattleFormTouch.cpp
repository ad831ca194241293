// The battle screen's touches, touch values and back key: the command box
// answers first while it is active and visible.

#include "framework/app/Canvas.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"

namespace game {

// Offers touches and touch values to the live command box first; values it does not take go on to
// MyFormBase, while a touch without a live box just returns true.
bool BattleForm::OnTouchEvent(orvel::TouchEvent& e) {
  CommandBox* box = CommandBox::GetLive();
  return box == nullptr || box->OnTouchEvent(e);
}

int32_t BattleForm::GetTouchValue(int32_t type, int32_t index) {
  if (const CommandBox* box = CommandBox::GetLive()) {
    const int32_t value = box->GetTouchValue(type, index);
    if (value != CommandBox::NO_TOUCH_VALUE) return value;
  }
  // Menu selection values belong to the box: without its answer they read as 0, and SetTouchValue
  // drops them.
  if (CommandBox::TouchKind(type) == GameView::VALUE_SELMENU) return 0;
  return MyFormBase::GetTouchValue(CommandBox::TouchKind(type), index);
}

void BattleForm::SetTouchValue(int32_t type, int32_t value) {
  if (CommandBox* box = CommandBox::GetLive()) {
    if (box->SetTouchValue(type, value)) return;
  }
  if (CommandBox::TouchKind(type) == GameView::VALUE_SELMENU) return;
  MyFormBase::SetTouchValue(CommandBox::TouchKind(type), value);
}

bool BattleForm::ProcessBackKey() {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  // Back acts as the right soft key while that key shows the escape label; otherwise the press is
  // used up without effect.
  if (canvas.GetSoftLabelR() == AppData::softLabels_[AppData::SOFT_ESCAPE]) canvas.KeyClick(orvel::Canvas::KEY_SOFT2);
  return true;
}

}  // namespace game
