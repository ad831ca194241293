#pragma once
// A game world for the battle-unit tests: a table of blank skills whose
// potence, terms and enchantment a test fills from table cells, aircraft and
// creature units, pilots taken as they stand, and field slots of either
// side.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/support/game/AircraftKit.h"

namespace gametest {

// A sky unit of fighter appended to group, each knowing the other.
std::shared_ptr<game::FieldUnit> PlaceInGroup(const std::shared_ptr<game::Fighter>& fighter,
                                              const std::shared_ptr<game::FieldGroup>& group);

// Skills 0 to count - 1: levels 1 to 10 with values 10 to 100, no fuel
// cost, no limit of uses.
sys::Array<std::shared_ptr<game::SkillData>> PlainSkills(int32_t count);

// A creature action row of two shots of bullet 0 at power, hit and homing
// 3, from the action points (offsets 999), at animation frame `frame`;
// every other cell -1.
inline sys::Array<int32_t> TwoShotAction(int32_t frame) {
  sys::Array<int32_t> act(27);
  for (int32_t i = 0; i < act.Length(); ++i) act[i] = -1;
  act[game::CreatureData::ACTDATA_FRAME] = frame;
  act[game::CreatureData::ACTDATA_POWER] = 3;
  act[game::CreatureData::ACTDATA_HIT] = 3;
  act[game::CreatureData::ACTDATA_HOMING] = 3;
  act[game::CreatureData::ACTDATA_SHOT] = 2;
  act[game::CreatureData::ACTDATA_BULLET] = 0;
  act[game::CreatureData::ACTDATA_OFFSET_X] = 999;
  act[game::CreatureData::ACTDATA_OFFSET_H] = 999;
  return act;
}

class UnitWorld : public AircraftWorld {
 protected:
  static constexpr int32_t SKILLS = 16;

  void SetUp() override;

  game::SkillData& Skill(int32_t id) { return *App().skillData_[id]; }

  static game::SkillData::Int4 Table(const char* cell);
  static game::SkillData::Int3 Terms(const char* cell);

  // Skill id lasts `turns` turns (min and max) and gives `potence` while it
  // is on; bad marks it a bad status.
  game::SkillData& EnchantSkill(int32_t id, int32_t turns, const char* potence = "", bool bad = false);

  // An aircraft unit with AP, FUEL and the given specks, changed by edit.
  std::shared_ptr<game::Fighter> PlaneUnit(const std::function<void(game::AirplaneData&)>& edit = {});

  // A creature unit whose every status has rank3; changed by edit.
  static std::shared_ptr<game::Fighter> CreatureUnit(int32_t rank3 = 6,
                                                     const std::function<void(game::CreatureData&)>& edit = {});

  // A pilot whose statuses are taken as they stand; skill levels sized by
  // the skill table.
  static std::shared_ptr<game::Character> Pilot(std::initializer_list<std::pair<int32_t, int16_t>> status = {});

  // The unit in a slot of a new group of the given side; the test keeps the
  // group.
  static std::shared_ptr<game::FieldGroup> Side(const std::shared_ptr<game::Fighter>& fighter, int32_t groupType);
};

}  // namespace gametest
