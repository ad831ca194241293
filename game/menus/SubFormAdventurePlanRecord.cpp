// The sortie's records beside its preparation: the party remembered for
// the next sortie, and the refuelling of the field group that the camp
// menu offers.

#include <algorithm>
#include <cstdint>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"

namespace game {

// Stores which pilot flies which plane for the next sortie, and works out how much fuel the field
// group lacks and what filling it up costs. Recording copies the plan into the sortie lists of the
// shared AppData; on a challenge it leaves the listed pilots alone and only hands planes to those
// already there. The refuel cost is built on the refuel size, so with no field or no missing fuel
// both come to 0.
void SubForm::RecordSortie() {
  AppData& app = AppData::GetInstance();
  if (planIsChallenge()) {
    for (size_t k = 0; k < qlist1_.size(); ++k) {
      const auto pilot = planPilot(k);
      const auto plane = planPlane(k);
      if (!pilot || !plane) continue;
      pilot->lastPlaneId_ = plane->id_;
      for (size_t j = 0; j < app.sortiePlanes_.size(); ++j) {
        // The reset comes first: if the pilot's own slot already holds this plane, the next line
        // puts it back, while another slot loses it.
        if (app.sortiePlanes_[j] == plane) app.sortiePlanes_[j].reset();
        if (app.sortiePilots_[j] == pilot) app.sortiePlanes_[j] = plane;
      }
    }
    return;
  }
  for (size_t k = 0; k < qlist1_.size() && k < app.sortiePilots_.size(); ++k) {
    const auto pilot = planPilot(k);
    const auto plane = planPlane(k);
    app.sortiePilots_[k] = pilot;
    app.sortiePlanes_[k] = plane;
    if (pilot) pilot->lastPlaneId_ = plane ? plane->id_ : -1;
  }
}

int32_t SubForm::GetRefuelSize() {
  const AppData& app = AppData::GetInstance();
  if (!app.field_ || !app.field_->myGroup_) return 0;
  int32_t size = 0;
  for (const auto& unit : app.field_->myGroup_->units_) {
    if (!unit || !unit->IsExistField() || !unit->fighter_) continue;
    const int32_t missing = unit->fighter_->GetStatusLimit(Fighter::STATUS_FUEL)[1] -
                            unit->fighter_->GetStatus(Fighter::STATUS_FUEL);
    // A unit above its limit must not offset what another one lacks.
    if (missing > 0) size += missing;
  }
  return size;
}

int32_t SubForm::GetRefuelCost() {
  const AppData& app = AppData::GetInstance();
  int32_t level = 0;
  if (app.field_ && app.field_->quest_) {
    level = app.field_->quest_->level_;
  } else if (app.field_ && app.field_->stage_) {
    level = app.field_->stage_->GetLevel();
  }
  // 32-bit as the price table is.
  const auto v = static_cast<int32_t>(static_cast<uint32_t>(GetRefuelSize()) * 25u *
                                      static_cast<uint32_t>(level * 5 + 100));
  if (v < 100) return v / 100;
  // Rounds v / 100 down to a multiple of 50, but charges at least 50. A size of 30 at level 4
  // gives 30 * 25 * 120 = 90000, so 900.
  return std::max(v / 5000 * 50, 50);
}

}  // namespace game
