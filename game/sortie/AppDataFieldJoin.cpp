// A character who joins the squadron while it is out on the field map.

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"

namespace game {

// Takes the first empty team slot. A full team, or a character without a default aircraft, returns
// before anything has been changed.
void AppDataBattle::JoinFieldSquadron(FieldForm& field, const std::shared_ptr<Character>& chara) {
  size_t slot = 0;
  while (slot < battleTeam_.size() && battleTeam_[slot]) ++slot;
  if (slot == battleTeam_.size()) return;
  const AirplanePtr plane = chara->MakeDefaultAirplane(false);
  if (!plane) return;
  AddAirplane(plane);
  chara->plane_ = plane;
  battleTeam_[slot] = chara;

  auto fighter = std::make_shared<Fighter>();
  fighter->Init(Fighter::COORDTYPE_CENTER, plane, 1, chara, 0, 100, 100, false, Fighter::DIR_RIGHT);
  fighter->SetShapeParts();
  fighter->SetPosition(0, 0, 3000);
  // The length test comes before the arms row is indexed; each weapon present starts with its full
  // number of uses.
  if (!plane->parts_.IsNull() && plane->parts_.Length() > Airplane::PARTS_ARMS) {
    for (const PartsPtr& arms : plane->parts_[Airplane::PARTS_ARMS]) {
      if (arms) arms->useNum_ = arms->GetUseMax();
    }
  }
  auto unit = std::make_shared<FieldUnit>();
  unit->Init(FieldUnit::TYPE_MEMBER, fighter);
  // One slot number ties together the team entry, the group's front unit and the status box, so
  // all three must be given the same index.
  const int32_t index = static_cast<int32_t>(slot);
  field.myGroup_->SetFrontUnit(unit, index);
  unit->Ready();
  if (const auto& box = statusBox_[slot]) box->SetUnit(unit);
}

}  // namespace game
