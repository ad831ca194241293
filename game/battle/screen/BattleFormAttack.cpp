// The attack scene: the actor, its targets and the choreography queue of a
// close-up scene or of the short form.

#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"

namespace game {

void BattleForm::BattleMode(const std::shared_ptr<FieldUnit>& unit, const std::shared_ptr<BattleTarget>& target,
                            const std::shared_ptr<Card>& /*card*/, bool /*skip*/, bool /*error*/) {
  actUnit_ = unit;
  actTarget_ = target ? target->units_ : std::vector<std::shared_ptr<FieldUnit>>{};
  battleTarget_ = target;
  if (scriptLane_) scriptPassEnd_ = true;
  scriptGroups_.clear();
  ChangeState(STATE_IDLE);
  AddScriptTurnEnd();
}

}  // namespace game
