// The battle's key hook: the photo mini-game takes the moment of the press.
#include "framework/app/Canvas.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/screen/BattleForm.h"

namespace game {

void BattleForm::OnKeyDown(int32_t key) {
  if (key != orvel::Canvas::KEY_SELECT) return;
  if (state_ != STATE_PHOTO || photoMode_ != PHOTOMODE_TRY) return;
  if (photoTargetOnKeyTime_ == -1) photoTargetOnKeyTime_ = orvel::ClockTime::GetTime();
}

}  // namespace game
