// The full restore of a unit when the player revives it.

#include <algorithm>

#include "game/battle/field/FieldUnit.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

// Both maxima are read from the fighter and written to the fighter and its token, so the two
// bodies agree. Without a fighter nothing changes, not even the gauge.
void FieldUnit::Recovery() {
  if (!fighter_) return;
  Fighter& fighter = *fighter_;
  const int32_t apMax = fighter.GetStatusLimit(Fighter::STATUS_AP)[1];
  const int32_t fuelMax = fighter.GetStatusLimit(Fighter::STATUS_FUEL)[1];
  for (Fighter* body : {fighter_.get(), token_.get()}) {
    if (!body) continue;
    body->status_[Fighter::STATUS_AP] = apMax;
    body->status_[Fighter::STATUS_FUEL] = fuelMax;
  }
  if (const auto& plane = fighter.airplane_) {
    plane->durability_ = plane->GetDurabilityMax(true);
    // Only a fallen aircraft changes state here; any other state is kept.
    if (plane->state_ == Airplane::STATE_FALL) plane->state_ = Airplane::STATE_NORMAL;
    if (!plane->parts_.IsNull() && plane->parts_.Length() > Airplane::PARTS_ARMS &&
        !plane->parts_[Airplane::PARTS_ARMS].IsNull()) {
      // Empty weapon slots are null and are skipped.
      for (const auto& arms : plane->parts_[Airplane::PARTS_ARMS]) {
        if (arms) arms->useNum_ = arms->GetUseMax();
      }
    }
  }
  // The token may be missing, so each body is tested before it is shown again and returned to the
  // normal state.
  for (Fighter* body : {fighter_.get(), token_.get()}) {
    if (!body) continue;
    body->pilotVisible_ = true;
    body->visible_ = true;
    body->alpha_ = 255;
    body->ChangeState(Fighter::STATE_NORMAL);
  }
  // The revived unit's gauge starts again from empty.
  activeGauge_ = 0;
}

}  // namespace game
