// The turn of a unit the player does not command, queued on the flow
// script, and the boss battle's reinforcements.

#include <algorithm>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/ActionChoice.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/Util.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Points a wave of reinforcements needs, and the points one turn of the
// player's side adds while one enemy is left: 6 to 11.
constexpr int32_t kReinforcePoints = 30;
constexpr int32_t kPointsBase = 6;
// Util::Random(6) gives 0 to 5, so adding the base yields 6 to 11. At that rate 30 points take
// three turns at the quickest (11 + 11 + 11) and five at the slowest (6 × 5).
constexpr int32_t kPointsSpread = 6;

}  // namespace

// Choice and execution are split: ActionChoice settles the whole decision first, and the switch
// only turns it into calls on the form.
void BattleForm::ActionAi(const std::shared_ptr<FieldUnit>& unit) {
  ActionChoice choice(unit);
  const ActionChoice::Decision decision = choice.Decide();
  switch (decision.outcome) {
    case ActionChoice::Outcome::IDLE:
      if (decision.message.IsNull()) {
        UnitActionIdle();
      } else {
        UnitActionIdle(decision.message);
      }
      break;
    case ActionChoice::Outcome::ESCAPE:
      UnitActionEscape();
      // Queued after the escape call, so the return to idle comes behind any steps that call has
      // added to the script.
      AddScriptState(STATE_IDLE);
      break;
    case ActionChoice::Outcome::OPEN_SEED:
      CommandBox::GetInstance().SetMode(CommandBox::MODE_MESSAGE, true);
      AddScriptOpenSeed(activeUnit_);
      AddScriptMessageWait(20);
      AddScriptState(STATE_IDLE);
      break;
    case ActionChoice::Outcome::PARALYSIS:
      UnitActionParalysis();
      break;
    case ActionChoice::Outcome::BATTLE_MODE:
      AddScriptBattleMode(unit, decision.target, nullptr);
      break;
    case ActionChoice::Outcome::SKILL:
      // The target is dereferenced here for its item_, so a SKILL decision must carry one.
      ExecuteSkill(unit, decision.skill, nullptr, decision.target, decision.skillLevel, decision.target->item_);
      ChangeState(STATE_EXEC);
      break;
  }
}

// Points build up across calls in bossReinforcePoint_, and a call that reaches the threshold
// spends them on one attempt at a wave.
void BattleForm::UpdateBossReinforce() {
  if (groups_.size() <= static_cast<size_t>(GROUP_ENEMY) || !field_) return;
  const auto& enemy = groups_[GROUP_ENEMY];
  const auto& event = enemy->battleScriptEvent_;
  // An ordinary enemy group gets reinforcements only when a battle script event is attached.
  if (!enemy->IsBoss() && !event) return;
  if (!activeUnit_ || activeUnit_->GetGroupType() != FieldGroup::TYPE_MY) return;
  // Empty slots and units for which IsExistFront() is false do not count as standing.
  const auto standing = std::count_if(enemy->units_.begin(), enemy->units_.end(),
                                      [](const auto& u) { return u && u->IsExistFront(); });
  const int32_t n = static_cast<int32_t>(standing);
  if (n == 1) bossReinforcePoint_ += Util::Random(kPointsSpread) + kPointsBase;
  if (bossReinforcePoint_ < kReinforcePoints) return;
  // The first wave is always one unit. Later ones have a one in five chance of two, and only while
  // a single enemy stands.
  const int32_t wave = bossReinforceCount_ > 0 && n == 1 && Util::Random(5) == 0 ? 2 : 1;
  int32_t cap = std::max(1, field_->GetEnemiesNum(enemy->IsBoss()) + groups_[GROUP_MY]->GetEnemyIncrease());
  // An event's own limit replaces the computed one, including its minimum of 1; -1 means the event
  // sets none.
  if (event && event->enemiesNum_ != -1) cap = event->enemiesNum_;
  // With a cap of 2 and one enemy standing, a wave of two is cut to one; at a cap of 1 nothing is
  // added.
  const int32_t add = std::min(wave, cap - n);
  if (add > 0) {
    const int32_t levelOffset = event ? event->enemyLevelOffset_ : 0;
    const auto leader = enemy->GetLeader();
    // The nullptr arm makes this a temporary, which the const reference keeps alive to the end of
    // the block.
    const auto& leaderCreature = leader && leader->fighter_ ? leader->fighter_->creature_ : nullptr;
    const auto ids = field_->MakeRandomEnemies(enemy->area_, add, leaderCreature ? leaderCreature->id_ : -1);
    for (auto& unit : makeEnemyCreatures(ids, add, enemy->area_, levelOffset)) {
      // New units go into reinforce_, not units_, so this function's standing count does not see
      // them there.
      enemy->reinforce_.push_back(std::move(unit));
    }
  }
  // Reset even when the cap left no room, so a blocked wave is not retried next turn and still
  // counts as a wave.
  bossReinforcePoint_ = 0;
  ++bossReinforceCount_;
}

}  // namespace game
