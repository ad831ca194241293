// The battle screen's states: the change of state with the entry of enemy
// reinforcements, the soft keys of each state, and whether the command box
// takes input.

#include <algorithm>
#include <vector>

#include "framework/runtime/lang/JString.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"
#include "game/data/Character.h"
#include "game/model/Fighter.h"

namespace game {

const std::array<std::array<int32_t, 2>, 10> BattleForm::softLabels_ = {{
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_ENCOUNT
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_START
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_IDLE
    {AppData::SOFT_STATUS, AppData::SOFT_ESCAPE},  // STATE_COMMAND
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_EXEC
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_BATTLE
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_BATTLE_FAST
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_REINFORCE
    {AppData::SOFT_NONE, AppData::SOFT_CANCEL},    // STATE_PHOTO
    {AppData::SOFT_NONE, AppData::SOFT_NONE},      // STATE_FINISH
}};

namespace {

// Every unit of the two fighting groups, front slots and rear alike, in
// group and slot order.
template <class F>
void ForEachUnit(const std::vector<std::shared_ptr<FieldGroup>>& groups, F f) {
  for (const auto& group : groups) {
    if (!group) continue;
    for (const auto& unit : group->units_) {
      if (unit) f(*unit);
    }
  }
}

void RemoveTouchSurface() {
  if (GameView::Exists()) TouchEffectManager::GetInstance().RemoveSurface(&GameView::GetInstance());
}

}  // namespace

String BattleForm::ToString() const {
  return String(u"BattleForm:") + orvel::JString::ValueOf(state_) + u"," + orvel::JString::ValueOf(errFunc_) + u"," +
         orvel::JString::ValueOf(errLine_);
}

void BattleForm::ChangeState(int32_t state) {
  const int32_t old = state_;
  const bool battleScene = [&] {
    if (state == STATE_BATTLE && old == STATE_BATTLE) {
      RemoveTouchSurface();
      return false;
    }
    return old == STATE_BATTLE || (old == STATE_BATTLE_FAST) != (state == STATE_BATTLE_FAST) || state == STATE_BATTLE;
  }();
  if (battleScene) {
    ForEachUnit(groups_, [](FieldUnit& unit) { unit.Ready(); });
    if (state == STATE_BATTLE) RemoveTouchSurface();
  }
  if (old == STATE_EXEC || old == STATE_BATTLE || old == STATE_BATTLE_FAST || old == STATE_REINFORCE) {
    ForEachUnit(groups_, [](FieldUnit& unit) {
      if (!unit.fighter_) return;
      unit.fighter_->enchantFrame_ = unit.fighter_->enchants_.empty() ? 0 : 100;
      unit.fighter_->enchantSlideFrame_ = 0;
    });
  }
  ForEachUnit(groups_, [](FieldUnit& unit) {
    const auto& pilot = unit.fighter_ ? unit.fighter_->pilot_ : nullptr;
    if (pilot && pilot->useAuraType_ == Character::USEAURA_BATTLE) {
      pilot->useAuraType_ = -1;
      pilot->useAuraLevel_ = -1;
    }
  });
  if (state == STATE_IDLE) {
    if (old == STATE_BATTLE || old == STATE_BATTLE_FAST || old == STATE_EXEC) SetActiveUnit(nullptr);
  }
  SetStateSoftLabel(state);
  frame_ = 0;
  dialog_.reset();
  state_ = state;
  battleFrame_ = 0;
  if (state_ == STATE_IDLE) {
    for (const auto& group : groups_) {
      if (!group) continue;
      for (const auto& unit : group->units_) {
        if (unit && unit->fighter_ && unit->IsExistFront()) unit->fighter_->SetActionInfo();
      }
    }
  }
  if (state_ == STATE_FINISH) FormManager::GetInstance().ChangeCurrentForm(AppData::GetInstance().frmGame_);
}

bool BattleForm::IsCmdBoxEnable() const {
  if (!noticeText_.IsNull()) return false;
  if (!cmdBox_ || cmdBox_->mode_ != CommandBox::MODE_COMMAND) return true;
  return script_.empty() && state_ == STATE_COMMAND && battleResult_ == BATTLERESULT_NONE;
}

void BattleForm::SetStateSoftLabel(int32_t state) {
  if (state < 0 || state >= static_cast<int32_t>(softLabels_.size())) return;
  int32_t left = softLabels_[static_cast<size_t>(state)][0];
  int32_t right = softLabels_[static_cast<size_t>(state)][1];
  int32_t third = -1;
  int32_t fourth = -1;
  if (battleResult_ != BATTLERESULT_NONE) left = right = 0;
  if (state_ == STATE_PHOTO && photoMode_ == PHOTOMODE_SHOT) right = 0;
  if (!IsCmdBoxEnable()) {
    left = right = 0;
    third = fourth = -1;
  } else if (state == STATE_COMMAND && cmdBox_) {
    const auto pair = cmdBox_->GetSoftLabel(left, right);
    left = pair[0];
    right = pair[1];
  }
  SetSoftLabel(left, right, third, fourth);
}

}  // namespace game
