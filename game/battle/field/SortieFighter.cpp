/*
 * Builds the fighter of a pilot's aircraft for a sortie and settles each weapon's magazine: the
 * maximum for the sortie goes to advUseMax_, then useNum_ is filled up to it.
 */
#include "game/battle/field/SortieFighter.h"

#include "game/battle/field/Field.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Parts.h"

namespace game {

std::shared_ptr<Fighter> MakeSortieFighter(const std::shared_ptr<Character>& pilot, Fighter::Direction dir) {
  if (!pilot || !pilot->plane_) return nullptr;
  const auto& plane = pilot->plane_;
  const auto weapons =
      plane->parts_.Length() > Airplane::PARTS_ARMS ? plane->parts_[Airplane::PARTS_ARMS] : sys::Array<PartsPtr>();
  const int32_t n = weapons.IsNull() ? 0 : weapons.Length();
  if (plane->IsWeightOver()) plane->AdjustAllMagazines();
  auto fighter = std::make_shared<Fighter>();
  fighter->Init(Fighter::COORDTYPE_CENTER, plane, 1, pilot, 0, 100, 100, false, dir);
  fighter->SetShapeParts();
  fighter->SetPosition(0, 0, static_cast<float>(Field::SKY_ALTITUDE));
  for (int32_t i = 0; i < n; ++i) {
    // A copy: the magazine check empties the weapon's slot while it
    // measures the room.
    const PartsPtr arms = weapons[i];
    if (!arms) continue;
    // The adjustment leaves its result in useMax_, so the model's value is held here and put back
    // once advUseMax_ has taken the result.
    const int32_t useMax = arms->useMax_;
    plane->AdjustMagazines(arms);
    arms->advUseMax_ = arms->useMax_;
    arms->useMax_ = useMax;
  }
  // A separate pass, so refilling starts when each weapon has its sortie maximum.
  for (int32_t i = 0; i < n; ++i) {
    if (weapons[i]) weapons[i]->useNum_ = weapons[i]->GetUseMax();
  }
  return fighter;
}

}  // namespace game
