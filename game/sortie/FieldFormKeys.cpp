// The field map's key hook: the timing gauge takes the moment of the press;
// the back key, which stands for the retreat.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/battle/command/Card.h"
#include "game/core/AppData.h"
#include "game/data/SkillData.h"
#include "game/sortie/FieldForm.h"

namespace game {

void FieldForm::OnKeyDown(int32_t key) {
  if (key != orvel::Canvas::KEY_SELECT) return;
  if (state_ != STATE_EVENT || eventMode_ != EVENTMODE_TARGET || eventState_ != 1) return;
  if (eventTargetOnKeyTime_ == -1) eventTargetOnKeyTime_ = orvel::ClockTime::GetTime();
}

bool FieldForm::ProcessBackKey() {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (canvas.GetSoftLabelR() == AppData::softLabels_[AppData::SOFT_ESCAPE]) canvas.KeyClick(orvel::Canvas::KEY_SOFT2);
  return true;
}

}  // namespace game
