#pragma once
// Battle sides built by hand for tests, fuzz targets and benchmarks: a
// group with four empty front slots, and a unit put straight into a slot
// without the group's placing rules (no flip, no lists). Free of the test
// framework, so benchmarks and fuzz targets include it too.

#include <cstdint>
#include <memory>

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/model/Fighter.h"

namespace gametest {

// A group of the type with four empty front slots.
inline std::shared_ptr<game::FieldGroup> EmptyGroup(int32_t type) {
  auto group = std::make_shared<game::FieldGroup>();
  group->type_ = type;
  group->units_.assign(game::FieldGroup::UNIT_NUM, nullptr);
  return group;
}

// A unit of `type` bound to the fighter in front slot `slot` of the group.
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
