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

#include "game/battle/FieldGroup.h"
#include "game/battle/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/game/model/AircraftKit.h"

namespace gametest {

// A sky unit of fighter appended to group, each knowing the other.
inline std::shared_ptr<game::FieldUnit> PlaceInGroup(const std::shared_ptr<game::Fighter>& fighter,
                                                     const std::shared_ptr<game::FieldGroup>& group) {
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::AREA_SKY, fighter);
  unit->group_ = group;
  group->units_.push_back(unit);
  fighter->unit_ = unit;
  return unit;
}

// Skills 0 to count - 1: levels 1 to 10 with values 10 to 100, no fuel
// cost, no limit of uses.
inline sys::Array<std::shared_ptr<game::SkillData>> PlainSkills(int32_t count) {
  sys::Array<std::shared_ptr<game::SkillData>> table(count);
  for (int32_t i = 0; i < count; ++i) {
    auto skill = std::make_shared<game::SkillData>();
    skill->id_ = i;
    skill->name_ = orvel::String(u"Skill");
    skill->levels_ = sys::Array<int32_t>{1, 10};
    skill->values_ = sys::Array<int32_t>{10, 100};
    skill->fuels_ = sys::Array<int32_t>{-1};
    skill->countsMax_ = sys::Array<int32_t>{-1};
    table[i] = skill;
  }
  return table;
}

class UnitWorld : public AircraftWorld {
 protected:
  static constexpr int32_t SKILLS = 16;

  void SetUp() override {
    AircraftWorld::SetUp();
    App().skillData_ = PlainSkills(SKILLS);
  }

  game::SkillData& Skill(int32_t id) { return *App().skillData_[id]; }

  static game::SkillData::Int4 Table(const char* cell) {
    return game::Util::GetInt4Array(orvel::String::FromUtf8(cell));
  }
  static game::SkillData::Int3 Terms(const char* cell) {
    return game::Util::GetInt3Array(orvel::String::FromUtf8(cell));
  }

  // Skill id lasts `turns` turns (min and max) and gives `potence` while it
  // is on; bad marks it a bad status.
  game::SkillData& EnchantSkill(int32_t id, int32_t turns, const char* potence = "", bool bad = false) {
    game::SkillData& skill = Skill(id);
    skill.enchantTurn_ = sys::Array<int32_t>{turns, turns};
    skill.enchantPotence_ = Table(potence);
    if (bad) skill.flag_ |= game::SkillData::FLAG_BAD;
    return skill;
  }

  // An aircraft unit with AP, FUEL and the given specks, changed by edit.
  std::shared_ptr<game::Fighter> PlaneUnit(const std::function<void(game::AirplaneData&)>& edit = {}) {
    const auto model = AddModel(1, [&edit](game::AirplaneData& m) {
      m.speck_[game::AirplaneData::SPECK_AP] = 100;
      m.speck_[game::AirplaneData::SPECK_FUEL] = 100;
      if (edit) edit(m);
    });
    auto unit = std::make_shared<game::Fighter>();
    unit->airplane_ = std::make_shared<game::Airplane>(model);
    unit->UpdateStatus();
    return unit;
  }

  // A creature unit whose every status has rank3; changed by edit.
  static std::shared_ptr<game::Fighter> CreatureUnit(int32_t rank3 = 6,
                                                     const std::function<void(game::CreatureData&)>& edit = {}) {
    auto creature = std::make_shared<game::CreatureData>();
    creature->name_ = orvel::String(u"Wyvern");
    creature->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
    for (int32_t s = 0; s < game::CreatureData::STATUS_END; ++s) creature->status_[s] = rank3;
    creature->status_[game::CreatureData::STATUS_STEALTH] = 0;
    if (edit) edit(*creature);
    auto unit = std::make_shared<game::Fighter>();
    unit->creature_ = creature;
    unit->UpdateStatus();
    return unit;
  }

  // A pilot whose statuses are taken as they stand; skill levels sized by
  // the skill table.
  static std::shared_ptr<game::Character> Pilot(std::initializer_list<std::pair<int32_t, int16_t>> status = {}) {
    auto pilot = std::make_shared<game::Character>(3);
    pilot->flag_ |= game::Character::FLAG_SPECIAL;
    for (const auto& [k, v] : status) pilot->status_[k] = v;
    pilot->skillLevel_ = sys::Array<int8_t>(SKILLS);
    pilot->omit_ = orvel::String(u"Ken");
    pilot->name_ = orvel::String(u"Ken Ito");
    return pilot;
  }

  // The unit in a slot of a new group of the given side; the test keeps the
  // group.
  static std::shared_ptr<game::FieldGroup> Side(const std::shared_ptr<game::Fighter>& fighter, int32_t groupType) {
    auto group = std::make_shared<game::FieldGroup>();
    group->type_ = groupType;
    auto unit = std::make_shared<game::FieldUnit>();
    unit->Init(game::FieldUnit::AREA_SKY, fighter);
    unit->group_ = group;
    group->units_.push_back(unit);
    fighter->unit_ = unit;
    return group;
  }
};

}  // namespace gametest
