/*
 * Builds battle units for tests by writing the game objects' fields directly. SetUp puts a plain
 * skill table into AppData, and EnchantSkill then edits its records in place with cells parsed by
 * Table. PlaneUnit and CreatureUnit fill in their data first and call UpdateStatus last.
 * PlaceInGroup and Side then link a fighter, its slot and a group to one another.
 */
#include "tests/support/game/FighterKit.h"

namespace gametest {

std::shared_ptr<game::FieldUnit> PlaceInGroup(const std::shared_ptr<game::Fighter>& fighter,
                                              const std::shared_ptr<game::FieldGroup>& group) {
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  unit->group_ = group;
  group->units_.push_back(unit);
  // Overwrites an earlier link: a fighter placed twice points at its latest slot, while the first
  // group still lists the old one.
  fighter->unit_ = unit;
  return unit;
}

sys::Array<std::shared_ptr<game::SkillData>> PlainSkills(int32_t count) {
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

void UnitWorld::SetUp() {
  AircraftWorld::SetUp();
  // SKILLS also sizes the skill levels in Pilot, so one skill id indexes both arrays.
  App().skillData_ = PlainSkills(SKILLS);
}

game::SkillData::Int4 UnitWorld::Table(const char* cell) {
  return game::Util::GetInt4Array(orvel::String::FromUtf8(cell));
}

game::SkillData::Int3 UnitWorld::Terms(const char* cell) {
  return game::Util::GetInt3Array(orvel::String::FromUtf8(cell));
}

game::SkillData& UnitWorld::EnchantSkill(int32_t id, int32_t turns, const char* potence, bool bad) {
  game::SkillData& skill = Skill(id);
  skill.enchantTurn_ = sys::Array<int32_t>{turns, turns};
  skill.enchantPotence_ = Table(potence);
  // The flag is only ever added. A second call on the same id replaces turns and potence but
  // leaves a bad mark in place.
  if (bad) skill.flag_ |= game::SkillData::FLAG_BAD;
  return skill;
}

std::shared_ptr<game::Fighter> UnitWorld::PlaneUnit(const std::function<void(game::AirplaneData&)>& edit) {
  const auto model = AddModel(1, [&edit](game::AirplaneData& m) {
    m.speck_[game::AirplaneData::SPECK_AP] = 100;
    m.speck_[game::AirplaneData::SPECK_FUEL] = 100;
    // Runs after the AP and fuel defaults, so a test can override them, and before UpdateStatus
    // reads the model.
    if (edit) edit(m);
  });
  auto unit = std::make_shared<game::Fighter>();
  unit->airplane_ = std::make_shared<game::Airplane>(model);
  unit->UpdateStatus();
  return unit;
}

std::shared_ptr<game::Fighter> UnitWorld::CreatureUnit(int32_t rank3,
                                                       const std::function<void(game::CreatureData&)>& edit) {
  auto creature = std::make_shared<game::CreatureData>();
  creature->name_ = orvel::String(u"Wyvern");
  creature->status_ = sys::Array<int32_t>(game::CreatureData::STATUS_END);
  for (int32_t s = 0; s < game::CreatureData::STATUS_END; ++s) creature->status_[s] = rank3;
  // Stealth starts at 0 whatever rank3 is; with 6, the other statuses hold 6. A test that needs
  // stealth sets it in edit, which runs next.
  creature->status_[game::CreatureData::STATUS_STEALTH] = 0;
  if (edit) edit(*creature);
  auto unit = std::make_shared<game::Fighter>();
  unit->creature_ = creature;
  unit->UpdateStatus();
  return unit;
}

std::shared_ptr<game::Character> UnitWorld::Pilot(std::initializer_list<std::pair<int32_t, int16_t>> status) {
  auto pilot = std::make_shared<game::Character>(3);
  pilot->flag_ |= game::Character::FLAG_SPECIAL;
  // Keys index status_ directly, so they must lie within it; a key given twice keeps its last
  // value.
  for (const auto& [k, v] : status) pilot->status_[k] = v;
  pilot->skillLevel_ = sys::Array<int8_t>(SKILLS);
  pilot->omit_ = orvel::String(u"Ken");
  pilot->name_ = orvel::String(u"Ken Ito");
  return pilot;
}

// Links as PlaceInGroup does, but makes the group itself and returns that; the slot is units_[0].
std::shared_ptr<game::FieldGroup> UnitWorld::Side(const std::shared_ptr<game::Fighter>& fighter, int32_t groupType) {
  auto group = std::make_shared<game::FieldGroup>();
  group->type_ = groupType;
  auto unit = std::make_shared<game::FieldUnit>();
  unit->Init(game::FieldUnit::TYPE_MEMBER, fighter);
  unit->group_ = group;
  group->units_.push_back(unit);
  fighter->unit_ = unit;
  return group;
}

}  // namespace gametest
