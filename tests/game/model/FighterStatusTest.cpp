// Battle units: construction and copy, the pilot's abilities, the status
// block with its maxima, limits and arithmetic, fractional fuel, durability
// worn by damage beyond the AP, and the unit's names and simple properties.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "tests/support/game/AircraftKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::Character;
using game::CreatureData;
using game::Fighter;
using game::SkillData;

// Builds battle units by hand on top of the aircraft world, so that a test controls the skill
// table, the model, the pilot and the creature behind a Fighter. Setup installs an empty skill
// table. Since a Fighter sizes its per-skill lists from that table when it is constructed, a test
// that needs entries calls SetSkills first and creates its units afterwards. Most tests then write
// raw status values, call one operation and compare the stored block with what a recomputation by
// UpdateStatus would have left.
class FighterWorld : public AircraftWorld {
 protected:
  void SetUp() override {
    AircraftWorld::SetUp();
    SetSkills({});
  }

  // The skill table: one record per entry, of the given type; a sung skill
  // has a FUEL cost at its first level.
  struct SkillSpec {
    int32_t type = SkillData::TYPE_PASSIVE;
    bool sung = false;
  };
  // Replaces the whole table, and a skill's id is its index there. Pilots' skill levels, equipped
  // ids and the units' per-skill lists in these tests rely on that match. A first-level fuel cost
  // of -1 marks a skill as unsung.
  void SetSkills(const std::vector<SkillSpec>& specs) {
    sys::Array<std::shared_ptr<SkillData>> table(static_cast<int32_t>(specs.size()));
    for (size_t i = 0; i < specs.size(); ++i) {
      auto skill = std::make_shared<SkillData>();
      skill->id_ = static_cast<int32_t>(i);
      skill->type_ = specs[i].type;
      skill->fuels_ = specs[i].sung ? sys::Array<int32_t>{5} : sys::Array<int32_t>{-1};
      skill->countsMax_ = sys::Array<int32_t>{-1};
      table[static_cast<int32_t>(i)] = skill;
    }
    App().skillData_ = table;
  }

  // An aircraft unit whose model has the given specks and resistances.
  std::shared_ptr<Fighter> PlaneUnit(const std::function<void(AirplaneData&)>& edit = {}) {
    // The aircraft is attached directly and UpdateStatus is not run. The unit therefore keeps its
    // constructed status values until a test calls UpdateStatus, and a test that needs maxima
    // taken from the specks has to do so itself.
    const auto model = AddModel(1, edit);
    auto unit = std::make_shared<Fighter>();
    unit->airplane_ = std::make_shared<game::Airplane>(model);
    return unit;
  }

  // A pilot whose statuses are taken as they stand.
  static std::shared_ptr<Character> Pilot(int32_t id, std::initializer_list<std::pair<int32_t, int16_t>> status) {
    // The two names differ on purpose of the name test: the short form "Ken" comes back from
    // GetName and the full form "Ken Ito" from GetNameLong. Statuses missing from the list keep
    // what the Character constructor gave them.
    auto pilot = std::make_shared<Character>(id);
    pilot->flag_ |= Character::FLAG_SPECIAL;
    for (const auto& [k, v] : status) pilot->status_[k] = v;
    pilot->omit_ = orvel::String(u"Ken");
    pilot->name_ = orvel::String(u"Ken Ito");
    return pilot;
  }

  // A creature of status rank rank3 in every status and the given stealth.
  static std::shared_ptr<CreatureData> Creature(int32_t rank3, int32_t stealth = 7) {
    auto creature = std::make_shared<CreatureData>();
    creature->name_ = orvel::String(u"Wyvern");
    creature->status_ = sys::Array<int32_t>(CreatureData::STATUS_END);
    for (int32_t s = 0; s < CreatureData::STATUS_END; ++s) creature->status_[s] = rank3;
    // Has to follow the loop, which writes the rank into the stealth slot too. UpdateStatus takes
    // this number over as it is, without scaling it by level.
    creature->status_[CreatureData::STATUS_STEALTH] = stealth;
    return creature;
  }

  // The unit in slot 0 of a group of the given side.
  static std::shared_ptr<game::FieldUnit> Place(const std::shared_ptr<Fighter>& fighter,
                                                const std::shared_ptr<game::FieldGroup>& group) {
    return PlaceInGroup(fighter, group);
  }
};

TEST_F(FighterWorld, UnitsTakeNumbersInTurnAndAreSizedByTheSkillTable) {
  // The table must stand before the units are built: the constructor reads its length, and three
  // skills give the three entries checked in each per-skill list below.
  SetSkills({{}, {}, {}});
  Fighter first;
  Fighter second(Fighter::USETYPE_HANGAR);
  EXPECT_EQ(second.id_, first.id_ + 1);
  // NUMBER holds the next number to hand out, so after two units it is one past the second id.
  EXPECT_EQ(Fighter::NUMBER, second.id_ + 1);
  EXPECT_EQ(first.useType_, -1);
  EXPECT_EQ(second.useType_, Fighter::USETYPE_HANGAR);
  EXPECT_EQ(first.dir_, -1);
  EXPECT_EQ(first.shockRange_, (std::array<float, 3>{60, 30, 30}));
  EXPECT_EQ(first.perspectiveLast_[9], 21474836);
  EXPECT_EQ(first.actInfoUseAuraLevel_, -1);
  EXPECT_EQ(first.resistEnchant_.size(), 3u);
  EXPECT_EQ(first.enchantCount_.size(), 3u);
  EXPECT_EQ(first.enchantPotenceCount_.size(), 3u);
}

TEST_F(FighterWorld, EnchantCountsWrapAtAByte) {
  // One skill is enough to give the count list an element 0; with the empty table from the setup
  // the index would be out of range.
  SetSkills({{}});
  Fighter unit;
  unit.enchantCount_[0] = 255;
  // The element is an unsigned byte, so 255 + 1 = 256 is stored as 0. Code that treats 0 as "no
  // enchantment" would see the count vanish at that point.
  ++unit.enchantCount_[0];
  EXPECT_EQ(unit.enchantCount_[0], 0);
}

TEST_F(FighterWorld, ACopyTakesTheBodyAndStatusButNotTheBattleState) {
  SetSkills({{}, {}});
  auto source = PlaneUnit([](AirplaneData& m) { m.speck_[AirplaneData::SPECK_AP] = 80; });
  source->SetPilot(Pilot(3, {}));
  source->x_ = 12;
  source->baseH_ = 7;
  source->UpdateStatus();
  // A value different from the maximum of 80 shows that the copy takes over the current AP and
  // does not refill it through a recomputation.
  source->status_[Fighter::STATUS_AP] = 33;
  source->fuelDecimal_ = 0.25f;
  source->abilities_ = {1};
  source->resistEnchant_[1] = 40;
  source->area_ = 2;
  source->AddDamageLog(5, true);
  source->shockMove_ = {1, 2, 3};
  const int32_t before = Fighter::NUMBER;

  Fighter copy(*source);
  // The copy carries the id of its source, yet making it still uses up a number from the counter.
  // Ids are therefore not unique among live objects, and copying leaves a gap in the sequence.
  EXPECT_EQ(copy.id_, source->id_);
  EXPECT_EQ(Fighter::NUMBER, before + 1);
  // The aircraft and the pilot are shared, not cloned. Durability is stored in the aircraft, so
  // wear caused through the copy would show in the source as well.
  EXPECT_EQ(copy.airplane_, source->airplane_);
  EXPECT_EQ(copy.pilot_, source->pilot_);
  EXPECT_EQ(copy.x_, 12);
  EXPECT_EQ(copy.baseH_, 7);
  EXPECT_EQ(copy.status_[Fighter::STATUS_AP], 33);
  EXPECT_EQ(copy.statusMax_[Fighter::STATUS_AP], 80);
  EXPECT_EQ(copy.fuelDecimal_, 0.25f);
  EXPECT_EQ(copy.shockMove_, source->shockMove_);
  // The abilities stay empty although the pilot came along, because they are filled by SetPilot
  // and not by the copy. The resistances likewise start again at 0 until UpdateStatus runs.
  EXPECT_TRUE(copy.abilities_.empty());
  EXPECT_EQ(copy.resistEnchant_[1], 0);
  EXPECT_EQ(copy.area_, -1);
  EXPECT_EQ(copy.GetViewport(), nullptr);
  EXPECT_TRUE(copy.damageLog_.empty());
}

TEST_F(FighterWorld, PilotAbilitiesAreLearntPassivesThenUnsungEquipment) {
  // 0 passive, 1 active, 2 passive, 3 passive but sung.
  SetSkills({{}, {.type = SkillData::TYPE_ACTIVE}, {}, {.sung = true}});
  struct Case {
    const char* name;
    int32_t type;
    std::vector<int8_t> levels;
    std::vector<int16_t> equip;
    std::vector<int32_t> abilities;
  };
  // The sung filter applies to equipment but not to learnt skills: skill 3 is a sung passive,
  // counted when learnt in the first case and dropped when equipped in the second. For the active
  // skill 1 it is the reverse: learning it gives nothing, equipping it counts. In the second case
  // skill 0 is both learnt and equipped, so it appears twice. An equipment entry of -1 is an empty
  // slot.
  const Case cases[] = {
      {.name = "learnt passives ascending, active and unlearnt left out",
       .type = Character::TYPE_PC,
       .levels = {1, 2, 0, 1},
       .equip = {-1, -1, -1, -1},
       .abilities = {0, 3}},
      {.name = "equipment after, sung left out, repeats kept",
       .type = Character::TYPE_PC,
       .levels = {1, 0, 0, 0},
       .equip = {3, 1, -1, 0},
       .abilities = {0, 1, 0}},
      {.name = "a mercenary uses two slots",
       .type = 0,
       .levels = {0, 0, 0, 0},
       .equip = {2, -1, 1, 0},
       .abilities = {2}},
      {.name = "an id outside the table gives nothing",
       .type = Character::TYPE_PC,
       .levels = {0, 0, 0, 0},
       .equip = {9, -1, -1, -1},
       .abilities = {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto pilot = std::make_shared<Character>(2);
    pilot->type_ = c.type;
    pilot->skillLevel_ = sys::Array<int8_t>(static_cast<int32_t>(c.levels.size()));
    for (size_t i = 0; i < c.levels.size(); ++i) pilot->skillLevel_[static_cast<int32_t>(i)] = c.levels[i];
    pilot->equipSkill_ = game::ShortArray(static_cast<int32_t>(c.equip.size()));
    for (size_t i = 0; i < c.equip.size(); ++i) pilot->equipSkill_[static_cast<int32_t>(i)] = c.equip[i];
    Fighter unit;
    // A stale ability that must be gone afterwards, which shows that SetPilot rebuilds the list
    // and does not append to it.
    unit.abilities_ = {7};
    unit.SetPilot(pilot);
    EXPECT_EQ(unit.pilot_, pilot);
    EXPECT_EQ(unit.abilities_, c.abilities);
  }
  Fighter unit;
  unit.abilities_ = {7};
  // Removing the pilot is a valid call and takes the abilities away with him.
  unit.SetPilot(nullptr);
  EXPECT_TRUE(unit.abilities_.empty());
}

TEST_F(FighterWorld, AnAircraftWithoutFuelActsWithPartOfItsSpeedMobilityAndAiming) {
  // The statuses below are written directly, with no UpdateStatus in between, since a
  // recomputation would replace them with the maxima from the specks.
  auto plane = PlaneUnit();
  plane->status_[Fighter::STATUS_SPEED] = 101;
  plane->status_[Fighter::STATUS_MOBILITY] = 99;
  plane->status_[Fighter::STATUS_AIMING] = 83;
  plane->status_[Fighter::STATUS_DEFENSE] = 40;
  struct Case {
    int32_t fuel;
    int32_t speed, mobility, aiming;
  };
  // Without fuel, speed is halved, mobility falls to a tenth and aiming to a quarter, with
  // fractions cut off: 101 gives 50, 99 gives 9 and 83 gives 20. Defense is untouched. The fuelled
  // case runs last and still reads 101, 99 and 83, so the reduction is worked out on reading and
  // the stored values stay whole.
  for (const Case c : {Case{0, 50, 9, 20}, Case{-3, 50, 9, 20}, Case{1, 101, 99, 83}}) {
    SCOPED_TRACE(c.fuel);
    plane->status_[Fighter::STATUS_FUEL] = c.fuel;
    EXPECT_EQ(plane->GetStatus(Fighter::STATUS_SPEED), c.speed);
    EXPECT_EQ(plane->GetStatus(Fighter::STATUS_MOBILITY), c.mobility);
    EXPECT_EQ(plane->GetStatus(Fighter::STATUS_AIMING), c.aiming);
    EXPECT_EQ(plane->GetStatus(Fighter::STATUS_DEFENSE), 40);
  }
  // UpdateStatus gives creatures a FUEL maximum of 0, so the reduction has to depend on having an
  // aircraft; otherwise creatures would fight at half speed.
  Fighter creature;
  creature.creature_ = Creature(10);
  creature.status_[Fighter::STATUS_SPEED] = 101;
  EXPECT_EQ(creature.GetStatus(Fighter::STATUS_SPEED), 101);
  // STATUS_END is one past the last status. Both ends are checked, so a bad index throws and does
  // not read beyond the array.
  EXPECT_THROW(creature.GetStatus(Fighter::STATUS_END), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(creature.GetStatus(-1), sys::ArgumentOutOfRangeException);
}

TEST_F(FighterWorld, StatusLimits) {
  // The limits come as a pair of lower and upper bound. For AP and FUEL the upper one is the
  // current maximum, so it moves with each recomputation; STEALTH and HATE have fixed ranges, and
  // STEALTH may go negative. Neither an aircraft nor a creature is needed to ask.
  Fighter unit;
  unit.statusMax_[Fighter::STATUS_AP] = 70;
  unit.statusMax_[Fighter::STATUS_FUEL] = 30;
  EXPECT_EQ(unit.GetStatusLimit(Fighter::STATUS_AP), (std::array<int32_t, 2>{0, 70}));
  EXPECT_EQ(unit.GetStatusLimit(Fighter::STATUS_FUEL), (std::array<int32_t, 2>{0, 30}));
  EXPECT_EQ(unit.GetStatusLimit(Fighter::STATUS_STEALTH), (std::array<int32_t, 2>{-100, 100}));
  EXPECT_EQ(unit.GetStatusLimit(Fighter::STATUS_HATE), (std::array<int32_t, 2>{0, 999}));
}

TEST_F(FighterWorld, AddingStopsAtTheLimitAndRecomputesOnlyWhenSomethingChanged) {
  auto plane = PlaneUnit([](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_AP] = 50;
    m.speck_[AirplaneData::SPECK_SPEED] = 30;
  });
  plane->UpdateStatus();
  // A recomputation resets SPEED to its maximum, which shows whether one ran.
  plane->status_[Fighter::STATUS_AP] = 50;
  plane->status_[Fighter::STATUS_SPEED] = 1;
  // 50 + 10 is cut back to 50. The stored value did not change, so no recomputation runs and the
  // planted SPEED of 1 survives.
  plane->AddStatus(Fighter::STATUS_AP, 10);
  EXPECT_EQ(plane->status_[Fighter::STATUS_AP], 50);
  EXPECT_EQ(plane->status_[Fighter::STATUS_SPEED], 1);

  plane->status_[Fighter::STATUS_AP] = 45;
  // 45 + 10 stops at 50 as well, but this time AP changed, so the recomputation runs and brings
  // SPEED back to 30.
  plane->AddStatus(Fighter::STATUS_AP, 10);
  EXPECT_EQ(plane->status_[Fighter::STATUS_AP], 50);
  EXPECT_EQ(plane->status_[Fighter::STATUS_SPEED], 30);

  plane->status_[Fighter::STATUS_SPEED] = 1;
  plane->status_[Fighter::STATUS_AP] = 10;
  // The third argument switches the recomputation off; the last two replace the usual lower and
  // upper limits for this call. 10 + 10 = 20 is cut to the given 15, although the maximum is 50.
  plane->AddStatus(Fighter::STATUS_AP, 10, false, 0, 15);
  EXPECT_EQ(plane->status_[Fighter::STATUS_AP], 15);
  EXPECT_EQ(plane->status_[Fighter::STATUS_SPEED], 1);
  plane->AddStatus(Fighter::STATUS_AP, -4, false);
  EXPECT_EQ(plane->status_[Fighter::STATUS_AP], 11);
  // Subtracting a negative amount adds: 11 + 100 is cut to the AP maximum of 50. Amounts of either
  // sign are thus accepted by both methods.
  plane->SubStatus(Fighter::STATUS_AP, -100, false);
  EXPECT_EQ(plane->status_[Fighter::STATUS_AP], 50);
  plane->AddStatus(Fighter::STATUS_STEALTH, 2147483000, false);
  EXPECT_EQ(plane->status_[Fighter::STATUS_STEALTH], 100);
  // The most negative amount empties the status instead of bouncing between
  // adding and subtracting.
  plane->AddStatus(Fighter::STATUS_STEALTH, INT32_MIN, false);
  EXPECT_EQ(plane->status_[Fighter::STATUS_STEALTH], -100);
  // The mirror case, from -100 up to the upper limit. The positive counterpart of INT32_MIN does
  // not fit in an int32_t, so neither method can handle this amount by flipping its sign and
  // handing it to the other.
  plane->SubStatus(Fighter::STATUS_STEALTH, INT32_MIN, false);
  EXPECT_EQ(plane->status_[Fighter::STATUS_STEALTH], 100);
}

TEST_F(FighterWorld, DamageBeyondTheApWearsTheAircraft) {
  struct Case {
    const char* name;
    int32_t ap, sub, durability;
    int32_t apAfter, durabilityAfter;
  };
  // What the AP cannot absorb is taken from the durability: with 20 AP a hit of 30 leaves 10 over,
  // and 100 becomes 90. A hit that brings the AP to exactly 0 leaves nothing over. With 5 AP a hit
  // of 100 leaves 95, more than the 20 remaining, so the durability stops at 0. With no AP left
  // the whole hit wears the aircraft.
  const Case cases[] = {
      {"20 AP hit by 30", 20, 30, 100, 0, 90},
      {"30 AP hit by 30", 30, 30, 100, 0, 100},
      {"40 AP hit by 30", 40, 30, 100, 10, 100},
      {"never below 0", 5, 100, 20, 0, 0},
      {"already down", 0, 7, 100, 0, 93},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto plane = PlaneUnit([](AirplaneData& m) { m.speck_[AirplaneData::SPECK_AP] = 100; });
    plane->UpdateStatus();
    // Set after UpdateStatus, so that the maximum of 100 is already in place and the starting AP
    // is the one of the case.
    plane->status_[Fighter::STATUS_AP] = c.ap;
    plane->airplane_->durability_ = c.durability;
    plane->SubStatus(Fighter::STATUS_AP, c.sub);
    EXPECT_EQ(plane->status_[Fighter::STATUS_AP], c.apAfter);
    EXPECT_EQ(plane->GetDurability(), c.durabilityAfter);
  }
  // A creature has no durability of its own: its AP stands for it.
  Fighter creature;
  creature.creature_ = Creature(10);
  creature.UpdateStatus();
  creature.status_[Fighter::STATUS_AP] = 4;
  creature.SubStatus(Fighter::STATUS_AP, 30);
  EXPECT_EQ(creature.GetDurability(), 0);
  // A lower bound of the caller's stops the AP there and still wears.
  auto plane = PlaneUnit([](AirplaneData& m) { m.speck_[AirplaneData::SPECK_AP] = 100; });
  plane->UpdateStatus();
  plane->status_[Fighter::STATUS_AP] = 20;
  plane->airplane_->durability_ = 50;
  // The excess is counted from the caller's bound and not from 0: 20 - 30 = -10 lies 11 below the
  // bound of 1, so the AP stops at 1 and the durability falls from 50 to 39. LIMIT_DEFAULT keeps
  // the usual upper limit.
  plane->SubStatus(Fighter::STATUS_AP, 30, true, 1, Fighter::LIMIT_DEFAULT);
  EXPECT_EQ(plane->status_[Fighter::STATUS_AP], 1);
  EXPECT_EQ(plane->GetDurability(), 39);
}

TEST_F(FighterWorld, TheFirstWearOfAPlayerAircraftRaisesItsStoryEventOnce) {
  // The event has to be registered for its run counter to move; the counter in App() is what the
  // cases compare.
  AddEvent(Fighter::EVENT_DURABILITY_LOST, "");
  struct Case {
    const char* name;
    int32_t side;
    int32_t pilot;
    int32_t runs;
  };
  const Case cases[] = {
      {"player's aircraft", game::FieldGroup::TYPE_MY, 3, 1},
      {"enemy aircraft", game::FieldGroup::TYPE_ENEMY, 3, 0},
      {"the silent pilot", game::FieldGroup::TYPE_MY, Fighter::EVENT_SILENT_PILOT, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The application data outlives a single case, so the counter is set back here; otherwise the
    // run from the first case would be carried into the next two.
    App().eventNum_[Fighter::EVENT_DURABILITY_LOST] = 0;
    auto plane = PlaneUnit([](AirplaneData& m) { m.speck_[AirplaneData::SPECK_AP] = 100; });
    plane->SetPilot(Pilot(c.pilot, {}));
    auto group = std::make_shared<game::FieldGroup>();
    group->type_ = c.side;
    // The side is known through the group, so the unit has to be placed before it takes damage.
    const auto unit = Place(plane, group);
    plane->UpdateStatus();
    plane->status_[Fighter::STATUS_AP] = 20;
    plane->airplane_->durability_ = 100;
    plane->SubStatus(Fighter::STATUS_AP, 30);
    // Refilled so that the second hit again exceeds the AP by 10. If the AP stayed at 0, the full
    // 30 would go into the durability.
    plane->status_[Fighter::STATUS_AP] = 20;
    plane->SubStatus(Fighter::STATUS_AP, 30);
    EXPECT_EQ(App().eventNum_[Fighter::EVENT_DURABILITY_LOST], c.runs);
    // 100 - 10 - 10 = 80 on either side and for either pilot: the conditions decide about the
    // event alone, not about the wear. For the player's aircraft the second wear no longer raises
    // it.
    EXPECT_EQ(plane->GetDurability(), 80);
  }
}

// AddFuel and SubFuel collect fractions in fuelDecimal_ and move whole units into the FUEL status.
// Half a unit stays in the fraction, and two halves make one unit.
TEST_F(FighterWorld, FuelFractionsMoveIntoTheStatusAsWholeUnits) {
  auto plane = PlaneUnit([](AirplaneData& m) { m.speck_[AirplaneData::SPECK_FUEL] = 50; });
  plane->UpdateStatus();
  plane->status_[Fighter::STATUS_FUEL] = 10;
  plane->AddFuel(0.5f);
  EXPECT_EQ(plane->status_[Fighter::STATUS_FUEL], 10);
  plane->AddFuel(0.5f);
  EXPECT_EQ(plane->status_[Fighter::STATUS_FUEL], 11);
  EXPECT_NEAR(plane->fuelDecimal_, 0.0f, 1e-6f);
  // An amount just short of a unit is already moved as a whole one, and the missing 0.01 is kept
  // as a negative fraction. Code reading fuelDecimal_ must therefore expect either sign.
  plane->AddFuel(0.99f);
  EXPECT_EQ(plane->status_[Fighter::STATUS_FUEL], 12);
  EXPECT_NEAR(plane->fuelDecimal_, -0.01f, 1e-6f);
  plane->fuelDecimal_ = 0;
  plane->SubFuel(0.99f);
  EXPECT_EQ(plane->status_[Fighter::STATUS_FUEL], 11);
  // Without this reset the remainder of the previous call would shift the -0.5 expected below. Of
  // 2.5 units two leave the status, 11 to 9, and the half stays owed.
  plane->fuelDecimal_ = 0;
  plane->SubFuel(2.5f);
  EXPECT_EQ(plane->status_[Fighter::STATUS_FUEL], 9);
  EXPECT_NEAR(plane->fuelDecimal_, -0.5f, 1e-6f);
}

TEST_F(FighterWorld, AnAircraftsMaximaComeFromItsSpecksAndOnlyApFuelAndStealthCarryOver) {
  SetSkills({{}, {}, {}});
  auto plane = PlaneUnit([](AirplaneData& m) {
    // Each speck gets its own value, 10 plus its index, so a maximum tells which speck it came
    // from: MOBILITY shows 14 and AIMING 13, as the two blocks are ordered differently. Payload
    // and weight are set after the loop, which could otherwise overwrite them, and a weight of 0
    // keeps the overload rule from lowering the fuel maximum.
    for (int32_t s = AirplaneData::SPECK_AP; s <= AirplaneData::SPECK_HATE; ++s) m.speck_[s] = 10 + s;
    m.speck_[AirplaneData::SPECK_PAYLOAD] = 100;
    m.speck_[AirplaneData::SPECK_WEIGHT] = 0;
    m.resist_[0] = 15;
    m.resist_[1] = 25;
  });
  // The same value everywhere makes the carry-over visible: the slots still at 5 afterwards are
  // AP, FUEL and STEALTH, and the others hold their maximum.
  plane->status_.fill(5);
  const auto noticed = plane->UpdateStatus();
  EXPECT_TRUE(noticed.empty());
  // The four zeros are IQ, LUCK and the two TEC statuses, which come from a pilot and stay at 0
  // without one.
  const std::array<int32_t, Fighter::STATUS_END> max = {10, 11, 21, 12, 14, 13, 15, 0, 0, 0, 0, 16, 17, 22};
  EXPECT_EQ(plane->statusMax_, max);
  const std::array<int32_t, Fighter::STATUS_END> now = {5, 5, 5, 12, 14, 13, 15, 0, 0, 0, 0, 16, 17, 22};
  EXPECT_EQ(plane->status_, now);
  // One resistance per skill in the table: the two set in the model, and 0 for the third.
  EXPECT_EQ(plane->resistEnchant_, (std::vector<int32_t>{15, 25, 0}));
}

TEST_F(FighterWorld, ACreaturesMaximaComeFromItsLevelAndItAlwaysAimsAt100) {
  SetSkills({{}, {}, {}, {}});
  Fighter creature;
  creature.creature_ = Creature(4);
  creature.creature_->resist_[2] = 30;
  creature.level_ = 12;
  creature.UpdateStatus();
  const CreatureData& c = *creature.creature_;
  // Expected values are taken from the creature's own level formula, so this test checks which
  // level and which status are used and not the formula itself.
  const auto at = [&c](int32_t status) { return c.GetStatus(status, 12); };
  const std::array<int32_t, Fighter::STATUS_END> max = {at(CreatureData::STATUS_HP),
                                                        0,
                                                        7,
                                                        at(CreatureData::STATUS_SPEED),
                                                        at(CreatureData::STATUS_MOBILITY),
                                                        100,
                                                        at(CreatureData::STATUS_DEFENSE),
                                                        0,
                                                        at(CreatureData::STATUS_LUCK),
                                                        at(CreatureData::STATUS_ATK_TEC),
                                                        at(CreatureData::STATUS_DEF_TEC),
                                                        100,
                                                        100,
                                                        100};
  EXPECT_EQ(creature.statusMax_, max);
  // Guards the comparison above: if HP were the same at levels 1 and 12, a recomputation that
  // ignored the level would go unnoticed.
  EXPECT_NE(at(CreatureData::STATUS_HP), c.GetStatus(CreatureData::STATUS_HP, 1));
  EXPECT_EQ(creature.resistEnchant_, (std::vector<int32_t>{0, 0, 30, 0}));
  EXPECT_EQ(creature.GetLevel(), 12);

  // With a pilot the pilot's level counts.
  auto pilot = Pilot(4, {});
  pilot->level_ = 30;
  // Assigned directly, bypassing SetPilot, so no abilities are gathered. The level is looked up
  // again at the next recomputation: GetLevel gives the pilot's 30 and no longer the unit's own
  // 12.
  creature.pilot_ = pilot;
  creature.UpdateStatus();
  EXPECT_EQ(creature.GetLevel(), 30);
  EXPECT_EQ(creature.statusMax_[Fighter::STATUS_AP], c.GetStatus(CreatureData::STATUS_HP, 30));

  EXPECT_FALSE(creature.CheckMachine());
  // Another flag must not count: a creature is a machine through FLAG_MACHINE alone.
  creature.creature_->flag_ = CreatureData::FLAG_STARTING_CAMERA;
  EXPECT_FALSE(creature.CheckMachine());
  creature.creature_->flag_ = CreatureData::FLAG_MACHINE;
  EXPECT_TRUE(creature.CheckMachine());
}

TEST_F(FighterWorld, APilotAddsItsStatusesWithSlowValuesCompressedBelow50) {
  auto plane = PlaneUnit([](AirplaneData& m) {
    m.speck_[AirplaneData::SPECK_SPEED] = 100;
    m.speck_[AirplaneData::SPECK_MOBILITY] = 100;
    m.speck_[AirplaneData::SPECK_AIM] = 100;
  });
  // For speed, aim and reaction a value v below 50 counts as 50 - (50 - v) / 2, so weak pilots
  // lose half of their gap: 30 adds 40, and a reaction of 21 adds 36 to MOBILITY. An aim of 60 is
  // added unchanged. IQ, LUCK and the TEC values are taken as they are, even below 50.
  plane->SetPilot(Pilot(3, {{Character::STATUS_IQ, 12},
                            {Character::STATUS_SPEED, 30},
                            {Character::STATUS_AIM, 60},
                            {Character::STATUS_REACT, 21},
                            {Character::STATUS_LUCK, 7},
                            {Character::STATUS_ATK_TEC, 8},
                            {Character::STATUS_DEF_TEC, 9}}));
  plane->UpdateStatus();
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_SPEED], 140);     // 50 - 20 / 2
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_MOBILITY], 136);  // 50 - 29 / 2, truncated
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AIMING], 160);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_IQ], 12);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_LUCK], 7);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_ATK_TEC], 8);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_DEF_TEC], 9);

  // As an escort the unit loses the pilot's share of speed and his IQ, while his luck still
  // counts.
  plane->escort_ = true;
  plane->UpdateStatus();
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_SPEED], 100);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_IQ], 0);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_LUCK], 7);

}

TEST_F(FighterWorld, AnOverloadedAircraftLosesFuelMaximumTowards1) {
  struct Case {
    int32_t weight;
    int32_t payload;
    int32_t fuelMax;
  };
  // The maximum falls in a straight line from full at 100% load to 1 at 150%. Of 101 units, 100
  // lie above the floor of 1: a load of 125% takes half of them and leaves 51, one of 101% takes 2
  // and leaves 99. Beyond 150% it stays at 1. A payload of 0 means no reduction, which also avoids
  // dividing by it.
  for (const Case c : {Case{100, 100, 101}, Case{125, 100, 51}, Case{150, 100, 1}, Case{300, 100, 1},
                       Case{101, 100, 99}, Case{5, 0, 101}}) {
    SCOPED_TRACE(testing::Message() << c.weight << " on " << c.payload);
    auto plane = PlaneUnit([&c](AirplaneData& m) {
      m.speck_[AirplaneData::SPECK_FUEL] = 101;
      m.speck_[AirplaneData::SPECK_WEIGHT] = c.weight;
      m.speck_[AirplaneData::SPECK_PAYLOAD] = c.payload;
    });
    plane->UpdateStatus();
    EXPECT_EQ(plane->statusMax_[Fighter::STATUS_FUEL], c.fuelMax);
  }
}

TEST_F(FighterWorld, AUnitNeedsAnAircraftOrACreature) {
  Fighter unit;
  // With neither source there are no maxima to compute and no name to give, so both calls throw.
  // CheckMachine still answers, with false.
  EXPECT_THROW(unit.UpdateStatus(), sys::InvalidOperationException);
  EXPECT_THROW(unit.GetName(), sys::InvalidOperationException);
  EXPECT_FALSE(unit.CheckMachine());
}

TEST_F(FighterWorld, ActionInfoIsKeptAndClearedWithARecomputation) {
  auto plane = PlaneUnit([](AirplaneData& m) { m.speck_[AirplaneData::SPECK_SPEED] = 30; });
  // The target has neither aircraft nor creature, and recomputing it would throw; the call below
  // therefore recomputes the acting unit alone.
  auto target = std::make_shared<Fighter>();
  auto skill = std::make_shared<SkillData>();
  // A planted value, as above: SPEED back at 30 proves that storing the action info ran a
  // recomputation. The same is done before clearing it.
  plane->status_[Fighter::STATUS_SPEED] = 1;
  plane->SetActionInfo(nullptr, 4, sys::Array<int32_t>{1, 2}, skill, 3, target, 5, 2);
  EXPECT_EQ(plane->actInfoArmsCategory_, 4);
  EXPECT_EQ(plane->actInfoCAction_.Length(), 2);
  EXPECT_EQ(plane->actInfoUseSkill_, skill);
  // The target is held weakly, so the action info does not keep it alive and a reader has to lock
  // it and expect null.
  EXPECT_EQ(plane->actInfoTarget_.lock(), target);
  EXPECT_EQ(plane->actInfoTargetArmsCategory_, 5);
  EXPECT_EQ(plane->actInfoTiming_, 2);
  EXPECT_EQ(plane->actInfoUseAuraLevel_, -1);
  EXPECT_EQ(plane->status_[Fighter::STATUS_SPEED], 30);
  plane->status_[Fighter::STATUS_SPEED] = 1;
  // Called without arguments the method clears the info: categories go to -1, the array and the
  // pointers to null and the timing to 0.
  plane->SetActionInfo();
  EXPECT_EQ(plane->actInfoArmsCategory_, -1);
  EXPECT_TRUE(plane->actInfoCAction_.IsNull());
  EXPECT_EQ(plane->actInfoUseSkill_, nullptr);
  EXPECT_EQ(plane->actInfoTarget_.lock(), nullptr);
  EXPECT_EQ(plane->actInfoTargetArmsCategory_, -1);
  EXPECT_EQ(plane->actInfoTiming_, 0);
  EXPECT_EQ(plane->status_[Fighter::STATUS_SPEED], 30);
}

TEST_F(FighterWorld, NamesByOverridePilotAircraftOrCreature) {
  auto plane = PlaneUnit();
  plane->airplane_->name_ = orvel::String(u"Swift");
  EXPECT_EQ(plane->GetName(), orvel::String(u"Swift"));
  EXPECT_EQ(plane->GetNameP(), orvel::String(u"Swift"));
  EXPECT_EQ(plane->GetNameLong(), plane->airplane_->GetName());
  plane->SetPilot(Pilot(3, {}));
  EXPECT_EQ(plane->GetName(), orvel::String(u"Ken"));
  // With a pilot GetNameP adds a suffix to his short name; for an aircraft without one, as above,
  // it is the plain aircraft name.
  EXPECT_EQ(plane->GetNameP(), orvel::String(u"Ken機"));
  EXPECT_EQ(plane->GetNameLong(), orvel::String(u"Ken Ito"));
  // A name set on the unit itself wins over pilot and aircraft in all three forms, and GetNameP
  // adds no suffix to it.
  plane->name_ = orvel::String(u"Guest");
  EXPECT_EQ(plane->GetName(), orvel::String(u"Guest"));
  EXPECT_EQ(plane->GetNameP(), orvel::String(u"Guest"));
  EXPECT_EQ(plane->GetNameLong(), orvel::String(u"Guest"));
  Fighter creature;
  creature.creature_ = Creature(1);
  EXPECT_EQ(creature.GetName(), orvel::String(u"Wyvern"));
  EXPECT_EQ(creature.GetNameP(), orvel::String(u"Wyvern"));
  EXPECT_EQ(creature.GetNameLong(), orvel::String(u"Wyvern"));
  EXPECT_EQ(Fighter::STATUS_NAMES[Fighter::STATUS_HATE], orvel::String(u"挑発"));
}

TEST_F(FighterWorld, IdleBobByDriveAndArea) {
  auto plane = PlaneUnit();
  EXPECT_TRUE(plane->CheckMachine());
  EXPECT_EQ(plane->GetUpDownSpeed(), 10);
  EXPECT_EQ(plane->GetUpDownScale(), 3);
  // Changed in the model data after the unit was built; the next call already follows it, so the
  // values are looked up each time and not kept in the unit.
  plane->airplane_->GetData()->drive_ = AirplaneData::DRIVE_JET;
  EXPECT_EQ(plane->GetUpDownSpeed(), 6);
  EXPECT_EQ(plane->GetUpDownScale(), 2);
  // A token does not bob at all: its scale is 0 whatever the drive would give.
  plane->token_ = true;
  EXPECT_EQ(plane->GetUpDownScale(), 0);
  Fighter creature;
  creature.creature_ = Creature(1);
  EXPECT_EQ(creature.GetUpDownSpeed(), 10);
  EXPECT_EQ(creature.GetUpDownScale(), 0);
  // A creature bobs when its base area is the sky; the one above, with its area left as
  // constructed, keeps still.
  creature.creature_->baseArea_ = CreatureData::AREA_SKY;
  EXPECT_EQ(creature.GetUpDownScale(), 3);
}

TEST_F(FighterWorld, ReadyClearsTheLastTurnAndFacesTheUnitBySide) {
  for (const int32_t side : {game::FieldGroup::TYPE_MY, game::FieldGroup::TYPE_ENEMY}) {
    SCOPED_TRACE(side);
    auto plane = PlaneUnit();
    auto group = std::make_shared<game::FieldGroup>();
    group->type_ = side;
    const auto unit = Place(plane, group);
    // Leftovers of a finished turn are planted in the fields Ready has to reset, so a field it
    // forgot would fail below.
    plane->shake_ = plane->silhouette_ = true;
    plane->defenseMode_ = Fighter::DEFENSEMODE_SURPRISE;
    plane->shockReactionFrame_ = 4;
    plane->shotReactionScale_ = 2;
    plane->shockVector_ = plane->shockReaction_ = plane->shockMove_ = {1, 2, 3};
    plane->rotate_ = 33;  // a turn left over from the last action
    plane->flip_ = side == game::FieldGroup::TYPE_MY;
    plane->Ready();
    // Faced anew: the side's facing and the base rotation of that facing.
    Fighter facing(*plane);
    // A copy turned explicitly to the same direction supplies the expected flip, so the test need
    // not repeat the rule that links direction and flip.
    facing.SetDirection(plane->dir_, true);
    EXPECT_EQ(plane->flip_, facing.flip_);
    EXPECT_EQ(plane->rotate_, static_cast<float>(plane->GetBaseRotate()));
    EXPECT_FALSE(plane->shake_);
    EXPECT_FALSE(plane->silhouette_);
    EXPECT_EQ(plane->defenseMode_, Fighter::DEFENSEMODE_NORMAL);
    EXPECT_EQ(plane->defenseEffectFrame_, -1);
    EXPECT_EQ(plane->dir_, side == game::FieldGroup::TYPE_MY ? Fighter::DIR_RIGHT : Fighter::DIR_LEFT);
    EXPECT_EQ(plane->shockReactionFrame_, 0);
    EXPECT_EQ(plane->shotReactionScale_, 0);
    EXPECT_EQ(plane->shockVector_, (std::array<float, 3>{}));
    EXPECT_EQ(plane->shockReaction_, (std::array<float, 3>{}));
    EXPECT_EQ(plane->shockMove_, (std::array<float, 3>{}));
    auto view = std::make_shared<game::Viewport>();
    // The view is attached to the field unit after placing, and the fighter finds it at once:
    // GetViewport goes through its field unit and stores nothing itself.
    unit->view_ = view;
    EXPECT_EQ(plane->GetViewport(), view);
  }
  Fighter loose;
  // A unit outside any group has no side to face by, so Ready leaves the direction at -1 and does
  // not fail.
  loose.Ready();
  EXPECT_EQ(loose.dir_, -1);
}

TEST_F(FighterWorld, StatesOnTheField) {
  Fighter unit;
  // Walks the state codes from NORMAL to ESCAPE, so a state inserted between them is expected to
  // be off the field unless it is added to this condition.
  for (int32_t s = Fighter::STATE_NORMAL; s <= Fighter::STATE_ESCAPE; ++s) {
    unit.state_ = s;
    EXPECT_EQ(unit.IsExistField(), s == Fighter::STATE_NORMAL || s == Fighter::STATE_ACTION ||
                                       s == Fighter::STATE_LEAVE)
        << s;
  }
  unit.AddDamageLog(12, true);
  unit.AddDamageLog(3, false);
  // Entries are kept in the order of the hits, as the amount, the flag as 1 or 0, and a third
  // number that starts at 0.
  EXPECT_EQ(unit.damageLog_, (std::vector<std::array<int32_t, 3>>{{12, 1, 0}, {3, 0, 0}}));
}

}  // namespace
}  // namespace gametest
