// The full restore of a unit when the player continues after a defeat.

#include <algorithm>

#include "game/battle/field/FieldUnit.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

void FieldUnit::Recovery() {
  if (!fighter_) return;
  Fighter& fighter = *fighter_;
  fighter.ChangeState(Fighter::STATE_NORMAL);
  if (fighter.airplane_) {
    fighter.airplane_->durability_ = fighter.airplane_->GetDurabilityMax(true);
  } else {
    const int32_t ap = fighter.GetStatusLimit(Fighter::STATUS_AP)[1];
    fighter.AddStatus(Fighter::STATUS_AP, std::max(ap - fighter.GetStatus(Fighter::STATUS_AP), 0));
  }
  const int32_t fuel = fighter.GetStatusLimit(Fighter::STATUS_FUEL)[1];
  fighter.AddStatus(Fighter::STATUS_FUEL, std::max(fuel - fighter.GetStatus(Fighter::STATUS_FUEL), 0));
}

}  // namespace game
