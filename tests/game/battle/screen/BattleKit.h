#pragma once
// The battle screen tests' common ground: a battle whose two groups, the
// player's and the enemy's, start with four empty front slots, and units
// put straight into a slot.

#include <cstdint>
#include <memory>

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/model/Fighter.h"

namespace gametest {

// A group of the type with four empty front slots.
inline std::shared_ptr<game::FieldGroup> EmptyGroup(int32_t type) {
  auto group = std::make_shared<game::FieldGroup>();
  group->type_ = type;
  group->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  return group;
}

// A unit of `type` bound to the fighter in front slot `slot` of the group,
// without the group's placing rules (no flip, no lists).
inline std::shared_ptr<game::FieldUnit> PlaceUnit(const std::shared_ptr<game::FieldGroup>& group, int32_t slot,
                                                  const std::shared_ptr<game::Fighter>& fighter, int32_t type) {
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  unit->type_ = type;
  unit->index_ = slot;
  unit->group_ = group;
  fighter->unit_ = unit;
  group->units_[static_cast<size_t>(slot)] = unit;
  return unit;
}

}  // namespace gametest
