// The battle screen's states: the change of state with the entry of enemy
// reinforcements, the soft keys of each state, and whether the command box
// takes input.

#include <algorithm>
#include <vector>

#include "framework/runtime/lang/JString.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"
#include "game/core/Util.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"

namespace game {

// Moves the battle from one state to the next and settles what the old state left behind.
// ChangeState does the leaving work first; for a move to idle it then asks for a battle result and
// lets enterReinforcements turn the request into STATE_REINFORCE. SetStateSoftLabel takes a
// state's left and right label from this table, so the rows must stand in the order of the state
// values. IsCmdBoxEnable can still blank that pair, and the command box can replace it.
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
  // Null groups and empty slots are skipped here, so a callback can take its unit by reference
  // without a check.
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

// The clean-up for the old state runs before the new one is accepted. A move to idle can still be
// turned down below, and the clean-up has then been done all the same.
void BattleForm::ChangeState(int32_t state) {
  const int32_t old = state_;
  const auto& panels = AppData::GetInstance().statusBox_;
  if (old == STATE_BATTLE && state != STATE_BATTLE) {
    for (const auto& box : panels) {
      if (box) box->Skip();
    }
  }
  // True when STATE_BATTLE is entered or left, or when STATE_BATTLE_FAST is entered or left: EXEC
  // to BATTLE gives true, COMMAND to IDLE false. Asking for STATE_BATTLE while in it just drops
  // the touch surface and leaves the units as they are.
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
  // After a state in which units act, a fighter with enchants starts enchantFrame_ again at 100
  // and one without at 0, so no count carries over from the old state.
  if (old == STATE_EXEC || old == STATE_BATTLE || old == STATE_BATTLE_FAST || old == STATE_REINFORCE) {
    ForEachUnit(groups_, [](FieldUnit& unit) {
      if (!unit.fighter_) return;
      unit.fighter_->enchantFrame_ = unit.fighter_->enchants_.empty() ? 0 : 100;
      unit.fighter_->enchantSlideFrame_ = 0;
    });
  }
  // Each battle state is compared with itself alone, so a switch between STATE_BATTLE and
  // STATE_BATTLE_FAST resets the boxes too. When STATE_BATTLE is left, Skip has already run on
  // them.
  if ((old == STATE_BATTLE && state != STATE_BATTLE) || (old == STATE_BATTLE_FAST && state != STATE_BATTLE_FAST)) {
    for (const auto& box : panels) {
      if (box) box->ResetPosition();
    }
  }
  // An aura used for the battle ends at the next change of state, whichever it is; other aura
  // types are kept.
  ForEachUnit(groups_, [](FieldUnit& unit) {
    const auto& pilot = unit.fighter_ ? unit.fighter_->pilot_ : nullptr;
    if (pilot && pilot->useAuraType_ == Character::USEAURA_BATTLE) {
      pilot->useAuraType_ = -1;
      pilot->useAuraLevel_ = -1;
    }
  });
  if (state == STATE_IDLE) {
    // When this reports true the request for idle ends here: the assignments below, state_ and
    // frame_ among them, are not reached.
    if (CheckAndExecuteResult(false)) {
      if (cmdBox_) cmdBox_->ClearMessage();
      return;
    }
    // The unit that acted is released after a battle or an EXEC step. Coming from STATE_REINFORCE
    // or STATE_START, activeUnit_ is left alone.
    if (old == STATE_BATTLE || old == STATE_BATTLE_FAST || old == STATE_EXEC) SetActiveUnit(nullptr);
    // If enemies enter, state becomes STATE_REINFORCE and the idle work below waits. UpdateState
    // asks for idle again once the entrances are over, and this check then runs a second time.
    state = enterReinforcements(state);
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

// Returns the state it was given when nobody enters, or STATE_REINFORCE once at least one unit has
// been placed and its entrance queued.
int32_t BattleForm::enterReinforcements(int32_t state) {
  const auto& enemy = groups_.size() > GROUP_ENEMY ? groups_[GROUP_ENEMY] : nullptr;
  if (!enemy || enemy->reinforce_.empty()) return state;
  auto& reserve = enemy->reinforce_;
  // Reserves come in as long as one of those waiting is important. With three waiting and one
  // important, all three may enter; with none important, the whole reserve is dropped. This also
  // drops ordinary units left over after the important one has entered.
  if (std::none_of(reserve.begin(), reserve.end(), [](const auto& u) { return u && u->importantReinforce_; })) {
    reserve.clear();
    return state;
  }
  std::vector<std::array<int32_t, 2>> free;
  for (const auto& cell : reinforceIndicies_) {
    // A cell's slot is its second number plus twice its first: {1, 1} is slot 3 and {2, 0} is slot
    // 4. A slot past the end, an empty one or one whose unit is no longer in front counts as free.
    const auto slot = static_cast<size_t>(cell[1] + 2 * cell[0]);
    const auto& holder = slot < enemy->units_.size() ? enemy->units_[slot] : nullptr;
    if (!holder || !holder->IsExistFront()) free.push_back(cell);
  }
  bool entered = false;
  // Units enter in reserve order but take a random free cell, which is erased so that no two share
  // it. A null entry is dropped without using up a cell. With three units and two free cells, the
  // third stays in the reserve.
  while (!reserve.empty() && !free.empty()) {
    const auto unit = reserve.front();
    reserve.erase(reserve.begin());
    if (!unit) continue;
    const int32_t pick = Util::Random(static_cast<int32_t>(free.size()));
    const auto cell = free[static_cast<size_t>(pick)];
    free.erase(free.begin() + pick);
    const int32_t slot = cell[1] + 2 * cell[0];
    enemy->SetFrontUnit(unit, slot);
    InitNewEnemyUnitToken(unit);
    // UpdateTurnOrder measures the way from the gauge to ACTIVE_GAUGE_MAX, so a newcomer has twice
    // the way of a unit whose gauge is at 0.
    unit->activeGauge_ = -FieldUnit::ACTIVE_GAUGE_MAX;
    if (unit->fighter_ && unit->fighter_->creature_) unit->fighter_->creature_->ChangeState(BaseData::STATE_FINDED);
    // The two lists are played one after the other with different lengths in UpdateState. A unit
    // without a token goes to the standing list.
    const bool moves = unit->token_ && unit->token_->GetBattleMoveSpeedRevise() >= 1;
    (moves ? reinforseMoveUnits_ : reinforseStandUnits_).push_back({slot, 0});
    entered = true;
  }
  if (!entered) return state;
  // The entrances follow one another 3 steps apart, lowest cell first.
  for (auto* list : {&reinforseMoveUnits_, &reinforseStandUnits_}) {
    // Slots 5, 2 and 4 become 2, 4, 5 with counters -1, -4 and -7. StepEntrances adds one per
    // step, so they reach 0 on steps 1, 4 and 7. Each list starts again at -1.
    std::stable_sort(list->begin(), list->end(), [](const auto& a, const auto& b) { return a[0] < b[0]; });
    for (size_t k = 0; k < list->size(); ++k) (*list)[k][1] = -1 - 3 * static_cast<int32_t>(k);
  }
  AddScriptMessage(LT(u"増援が現れた!!"), 32);
  AddScriptMessageWait();
  return STATE_REINFORCE;
}

// A notice blocks the box in every case. Without a box, or with one in another mode, the answer is
// true whatever the state; in command mode the script must be empty, the state STATE_COMMAND and
// the battle undecided.
bool BattleForm::IsCmdBoxEnable() const {
  if (!noticeText_.IsNull()) return false;
  if (!cmdBox_ || cmdBox_->mode_ != CommandBox::MODE_COMMAND) return true;
  return script_.empty() && state_ == STATE_COMMAND && battleResult_ == BATTLERESULT_NONE;
}

void BattleForm::SetStateSoftLabel(int32_t state) {
  // While fadeType_ holds anything but -1 the labels stay as they are, and so they do for a state
  // outside the table.
  if (fadeType_ != -1) return;
  if (state < 0 || state >= static_cast<int32_t>(softLabels_.size())) return;
  int32_t left = softLabels_[static_cast<size_t>(state)][0];
  int32_t right = softLabels_[static_cast<size_t>(state)][1];
  int32_t third = -1;
  int32_t fourth = -1;
  if (battleResult_ != BATTLERESULT_NONE) left = right = 0;
  // This looks at the current state_, not at the argument; ChangeState calls this method before it
  // assigns state_.
  if (state_ == STATE_PHOTO && photoMode_ == PHOTOMODE_SHOT) right = 0;
  if (!IsCmdBoxEnable()) {
    left = right = 0;
    third = fourth = -1;
  } else if (state == STATE_COMMAND && cmdBox_) {
    // The table's pair goes in as the default, and the box's answer replaces both labels.
    const auto pair = cmdBox_->GetSoftLabel(left, right);
    left = pair[0];
    right = pair[1];
  }
  SetSoftLabel(left, right, third, fourth);
}

}  // namespace game
