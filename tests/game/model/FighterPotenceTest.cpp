// Battle units' passive effects: the sources a recomputation collects and
// in what order, the terms and timings that gate them, the stages around
// the pilot's statuses, the maxima and resistances they raise, and the
// notice, counting and aura of newly effective skills.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Fighter.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::Character;
using game::Fighter;
using game::SkillData;

// A battle screen that keeps what its units announce instead of showing it.
class NoticeBattle : public game::BattleForm {
 public:
  // The unit is held weakly, so a kept notice does not prolong its life. A test has to lock() it
  // while the unit still exists.
  struct Notice {
    std::weak_ptr<game::FieldUnit> unit;
    std::vector<std::shared_ptr<SkillData>> skills;
    sys::Array<int32_t> impactPoint;
  };
  void OnPutPotence(const std::shared_ptr<game::FieldUnit>& unit, const std::vector<std::shared_ptr<SkillData>>& skills,
                    const sys::Array<int32_t>& impactPoint) override {
    potenceNotices_.push_back({unit, skills, impactPoint});
  }
  // Notices are appended in the order of the calls, so the size is the number of announcements and
  // index 0 is the earliest one.
  std::vector<Notice> potenceNotices_;
};

// Builds skills from short potence strings and flies them on a plane. In a string '#' parts the
// commands, the number before the first '@' is the command, and '&' parts the plain amount from
// the percentage. "0,5" is a literal 5 and "2,0" stands for the skill's own value, so "3@0,5&0,10"
// adds 5 and 10 % to the AP maximum.
class PotenceUnit : public UnitWorld {
 protected:
  // A plane flown by a pilot who has learnt the given passive skills at
  // level 1.
  std::shared_ptr<Fighter> Flown(std::initializer_list<int32_t> abilities,
                                 std::initializer_list<std::pair<int32_t, int16_t>> status = {}) {
    // The skill levels are written before the pilot is seated and the recomputation runs last.
    // That recomputation uses up the "newly effective" state and its result is dropped here, so
    // tests that check the returned list build their unit by hand instead.
    auto plane = PlaneUnit();
    auto pilot = Pilot(status);
    for (const int32_t id : abilities) pilot->skillLevel_[id] = 1;
    plane->SetPilot(pilot);
    plane->UpdateStatus();
    return plane;
  }

  // Skill id as a passive ability whose enchant potence is the cell.
  SkillData& Ability(int32_t id, const char* potence, const char* unitTerms = "") {
    // The record is edited in place through the reference, so a test can go on changing the
    // returned skill, for instance its aura fields, before a unit is recomputed.
    SkillData& skill = Skill(id);
    skill.type_ = SkillData::TYPE_PASSIVE;
    skill.enchantPotence_ = Table(potence);
    skill.enchantPotentTerms_[0] = Terms(unitTerms);
    return skill;
  }

  // Keeps the order of the list and any duplicates, so comparing the result checks the order and
  // number of the skills as well as which ones they are.
  static std::vector<int32_t> Ids(const std::vector<std::shared_ptr<SkillData>>& skills) {
    std::vector<int32_t> ids;
    for (const auto& s : skills) ids.push_back(s->id_);
    return ids;
  }
};

TEST_F(PotenceUnit, AnAbilityRaisesItsMaximumAndIsAnnouncedOnlyWhenItFirstTakesEffect) {
  Ability(2, "3@2,0");  // AP maximum + the skill's value (10 at level 1)
  auto plane = PlaneUnit();
  auto pilot = Pilot();
  pilot->skillLevel_[2] = 1;
  plane->SetPilot(pilot);
  // The first recomputation after the pilot is seated reports the skill. The second one below
  // reports nothing although the skill still holds, and the maximum stays at 110 because each pass
  // starts again from the base of 100 instead of adding to the last result.
  EXPECT_EQ(Ids(plane->UpdateStatus()), (std::vector<int32_t>{2}));
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 110);
  EXPECT_TRUE(plane->CheckSkillPotence(Skill(2)));
  EXPECT_TRUE(plane->UpdateStatus().empty());
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 110);
}

TEST_F(PotenceUnit, AccumulatorsCombineByTheCommandsFlags) {
  // The two skills share their three commands, so each command shows how it merges: 3 is a sum, 49
  // keeps one value, and 13 names row 4 in its first block and gives its amounts in the second.
  Ability(2, "3@0,5&0,10#49@0,7#13@4@0,6");
  Ability(3, "3@0,5#49@0,9#13@4@0,1&0,2");
  const auto plane = Flown({2, 3});
  // Addition: {5, 10} + {5, 0}; the maximum becomes (100 + 10) + 10 %.
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_AP_MAX), 10);
  EXPECT_EQ(plane->PotentPercent(SkillData::CMDID_AP_MAX), 10);
  // The percentage is taken from the already raised 110, which gives 11 more. Taken from the base
  // of 100 it would give 120.
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 121);
  // A set-type command keeps the later source.
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_INVALID_DAMAGE), 9);
  // Untouched set-type commands read -1; a double command fills the row
  // its first block names, value only: 6 + (1 + 2).
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_SALVAGE), -1);
  // The second argument is the row, here the 4 from the first block. Skill 3's "0,2" would be a
  // percentage in a single-block command, but here it is added to the number, which is why the
  // percentage below stays 0.
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_RESIST_ENCHANT, 4), 9);
  EXPECT_EQ(plane->PotentPercent(SkillData::CMDID_RESIST_ENCHANT, 4), 0);
  EXPECT_EQ(plane->resistEnchant_[4], 9);
}

TEST_F(PotenceUnit, EquipmentComesAfterAbilitiesAndCountsInEachStage) {
  Ability(2, "49@0,7");
  auto record = std::make_shared<game::ItemData>();
  // The id matches the record's index in the item table set below.
  record->id_ = 0;
  // Command 49 is of the set type and shows which source came last, while command 3 is a sum and
  // shows how many times the equipment was counted. One command alone could not show both.
  record->equipPotence_ = Table("49@0,4#3@0,5");
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{record};
  auto plane = PlaneUnit();
  auto pilot = Pilot();
  pilot->skillLevel_[2] = 1;
  pilot->equips_[0] = std::make_shared<game::Item>(record);
  plane->SetPilot(pilot);
  plane->UpdateStatus();
  // The ability sets 7 and the equipment then replaces it with 4. With the order reversed this
  // would read 7.
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_INVALID_DAMAGE), 4);
  // Taken without terms in the first pass of both stages.
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 110);
}

// The ability is already in effect when the state changes, since Flown has recomputed once. Each
// of the three states must therefore take back an effect that was applied: the maximum falls from
// 105 to 100 and the set-type command returns to -1.
TEST_F(PotenceUnit, ACrashedUnitGetsNoPotence) {
  Ability(2, "3@0,5#49@0,7");
  const auto plane = Flown({2});
  for (const int32_t state : {Fighter::STATE_CRASH, Fighter::STATE_DEAD, Fighter::STATE_ESCAPE}) {
    plane->state_ = state;
    EXPECT_TRUE(plane->UpdateStatus().empty()) << state;
    EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 100) << state;
    EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_INVALID_DAMAGE), -1) << state;
    EXPECT_FALSE(plane->CheckSkillPotence(Skill(2))) << state;
  }
  // Leaving is not treated like the three states above. The same unit gets its 5 back from a plain
  // recomputation, without its pilot being seated again.
  plane->state_ = Fighter::STATE_LEAVE;
  plane->UpdateStatus();
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 105);
}

TEST_F(PotenceUnit, ASkillWhoseRandomTermFailsGetsAnotherPassAndAppliesOnce) {
  Ability(2, "3@0,5", "7,4&0,30");  // holds when a draw is below 30
  auto plane = PlaneUnit();
  auto pilot = Pilot();
  pilot->skillLevel_[2] = 1;
  plane->SetPilot(pilot);
  // A seed whose first draw fails the term and whose second passes it.
  int64_t seed = 1;
  // A draw fails with 70 in 100 and passes with 30 in 100, so about one seed in five fits and the
  // search ends after a few steps.
  for (;; ++seed) {
    game::Util::Randomize(seed);
    const int32_t first = game::Util::Random(100);
    const int32_t second = game::Util::Random(100);
    if (first >= 30 && second < 30) break;
  }
  // The search has used up the two draws, so the generator is set back to let the recomputation
  // meet them again. This relies on the term's check making the first draw after the reseeding;
  // another draw ahead of it would shift the pair.
  game::Util::Randomize(seed);
  EXPECT_EQ(Ids(plane->UpdateStatus()), (std::vector<int32_t>{2}));
  // A skill added once in each pass or stage would give 110 here.
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 105);
}

TEST_F(PotenceUnit, PilotStatusesTakeTheirPotenceAndSkillEnchantmentsComeAfterThem) {
  // Command 26 raises the speed and 29 the luck. Both act on the pilot's statuses before these are
  // turned into the unit's maxima.
  Ability(2, "26@0,10#29@0,10&0,50");
  EnchantSkill(4, 3, "26@0,30");
  const auto plane = Flown({2}, {{Character::STATUS_SPEED, 40}, {Character::STATUS_LUCK, 20}});
  // Speed 40 + 10 = 50 is not compressed; luck (20 + 10) + 50 %.
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_SPEED], 50);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_LUCK], 45);
  // The unit is its own caster here. Without the assertion, an enchantment that failed to take
  // hold would leave the speed at 50 as well and the last check would prove nothing.
  ASSERT_TRUE(plane->AddEnchant(plane, 4, 1, -1, nullptr));
  // The enchantment counts only from the second stage, after the pilot.
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_STATUS_SPEED), 40);
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_SPEED], 50);
}

TEST_F(PotenceUnit, AnEscortTakesOnlyItsPilotsLuckWithPotence) {
  Ability(2, "29@0,5#26@0,10");
  // Built by hand because the escort flag has to be set before the pilot is seated and the
  // statuses are computed.
  auto plane = PlaneUnit();
  plane->escort_ = true;
  auto pilot = Pilot({{Character::STATUS_LUCK, 20}, {Character::STATUS_SPEED, 90}});
  pilot->skillLevel_[2] = 1;
  plane->SetPilot(pilot);
  plane->UpdateStatus();
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_LUCK], 25);
  // Neither the pilot's 90 nor the ability's 10 reaches the escort's speed, while its luck is 20 +
  // 5.
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_SPEED], 0);
}

// A skill timed for defence applies when the action's timing is defence or hit, and stays silent
// in the other three. The enchantment remains on the unit throughout; just the timing passed to
// SetActionInfo changes, and that call recomputes the potence itself, so no UpdateStatus is
// needed.
TEST_F(PotenceUnit, TermTimingsFollowTheAction) {
  SkillData& skill = EnchantSkill(4, 3, "9@0,6");
  skill.enchantPotentTiming_ = SkillData::TIMING_DEFENSE;
  auto plane = PlaneUnit();
  ASSERT_TRUE(plane->AddEnchant(nullptr, 4, 1, -1, nullptr));
  const struct {
    int32_t timing;
    int32_t offense;
  } cases[] = {{SkillData::TIMING_ALWAYS, 0},
               {SkillData::TIMING_OFFENSE, 0},
               {SkillData::TIMING_DEFENSE, 6},
               {SkillData::TIMING_HIT, 6},
               {SkillData::TIMING_TURN, 0}};
  for (const auto& c : cases) {
    plane->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), nullptr, -1, nullptr, -1, c.timing);
    EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_OFFENSE), c.offense) << c.timing;
  }
}

// A use potence belongs to the action: it appears when the skill is named in SetActionInfo and
// goes when the action is cleared.
TEST_F(PotenceUnit, TheSkillInUseGivesItsUsePotenceAtThePilotsLevel) {
  SkillData& skill = Skill(6);
  skill.type_ = SkillData::TYPE_ACTIVE;
  skill.usePotence_ = Table("9@2,0");
  const auto plane = Flown({});
  // The level is raised after Flown has recomputed, so the 100 checked below shows that
  // SetActionInfo reads the pilot's current level. The same "2,0" gives 10 at level 1.
  plane->pilot_->skillLevel_[6] = 10;
  plane->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), App().skillData_[6], -1, nullptr, -1,
                       SkillData::TIMING_OFFENSE);
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_OFFENSE), 100);
  plane->SetActionInfo();
  EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_OFFENSE), 0);
}

// In a weapon's effect entry the first number is the effect's id, the second its value, and a 1 in
// the third makes the value a percentage on the other entries of that effect. In the second case
// 20 + 50 % is 30, and two stages make 60.
TEST_F(PotenceUnit, WeaponSpecialEffectsAreScaledByTheirMultiplierEntries) {
  auto record = std::make_shared<game::SpecialEffectData>();
  record->id_ = 1;
  record->potence_ = Table("9@2,0");
  App().specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>{nullptr, record};
  // The weapon is not mounted on the plane. It takes part because it is handed to SetActionInfo as
  // the weapon of the action.
  auto weapon = NewPart(AddPartModel(4, CATEGORY_ARMS, true));
  auto plane = PlaneUnit();
  const struct {
    std::vector<sys::Array<int32_t>> effects;
    int32_t offense;
  } cases[] = {
      {{sys::Array<int32_t>{1, 20, 0, 0}}, 40},                                    // 20 in each stage
      {{sys::Array<int32_t>{1, 20, 0, 0}, sys::Array<int32_t>{1, 50, 1, 0}}, 60},  // 20 + 50 %
      {{sys::Array<int32_t>{1, 50, 1, 0}}, 0},                                     // a multiplier alone
  };
  for (const auto& c : cases) {
    weapon->specialEffects_ = sys::Array<sys::Array<int32_t>>(static_cast<int32_t>(c.effects.size()));
    for (size_t i = 0; i < c.effects.size(); ++i) weapon->specialEffects_[static_cast<int32_t>(i)] = c.effects[i];
    plane->SetActionInfo(weapon, CATEGORY_ARMS, sys::Array<int32_t>(), nullptr, -1, nullptr, -1, 0);
    EXPECT_EQ(plane->PotentNumber(SkillData::CMDID_OFFENSE), c.offense) << c.effects.size();
  }
}

// The two pairs define a line from a count to a resistance, read at one more than the stored
// count. For "1,10&5,50" a count of 3 is read at 4 and gives 40, and a count of 5 is read at 6 and
// gives 60, so the line runs on past its second pair. A count of 0 gives 0, although the line
// would give 10 at 1.
TEST_F(PotenceUnit, RepeatedEnchantmentsBuildUpResistance) {
  Skill(3).enchantResist_ = game::Util::GetInt2Array(orvel::String(u"1,10&5,50"));
  Skill(5).enchantResist_ = game::Util::GetInt2Array(orvel::String(u"2,10&2,50"));
  Skill(7).enchantResist_ = game::Util::GetInt2Array(orvel::String(u"4,10&8,50"));
  // Carries the same table as skill 3, so a count of 3 would give 40 if the list did not matter.
  Skill(9).enchantResist_ = game::Util::GetInt2Array(orvel::String(u"1,10&5,50"));
  // The loader's list of resisting skills; skill 9 is not on it.
  App().resistEnchantSkills_ = sys::Array<std::shared_ptr<SkillData>>{
      App().skillData_[3], App().skillData_[5], App().skillData_[7]};
  auto plane = PlaneUnit();
  // Skill 5 has equal counts (a zero divisor), skill 7 starts at its fourth.
  const struct {
    int32_t skill;
    uint8_t count;
    int32_t resist;
  } cases[] = {{3, 0, 0}, {3, 1, 20}, {3, 3, 40}, {3, 5, 60}, {5, 1, 10},
               {5, 4, 10}, {7, 2, 0},  {7, 3, 10}, {9, 3, 0}};
  for (const auto& c : cases) {
    plane->enchantCount_[static_cast<size_t>(c.skill)] = c.count;
    plane->UpdateStatus();
    EXPECT_EQ(plane->resistEnchant_[static_cast<size_t>(c.skill)], c.resist) << c.skill << " " << int{c.count};
  }
}

// With counting on, the one allowed firing happens inside AddEnchant's own recomputation: the
// enchantment is removed and its 5 is gone again when the call returns. With counting stopped the
// limit is not reached, so it stays and the maximum is 105.
TEST_F(PotenceUnit, AnActiveEnchantmentEndsOnceItFiredItsMaximum) {
  for (const bool stop : {false, true}) {
    SkillData& skill = EnchantSkill(4, 3, "3@0,5");
    skill.type_ = SkillData::TYPE_ACTIVE;
    skill.enchantPotentMax_ = 1;
    auto plane = PlaneUnit();
    plane->stopEnchantPotentCountUp_ = stop;
    plane->AddEnchant(nullptr, 4, 1, -1, nullptr);
    EXPECT_EQ(plane->CheckEnchant(4), stop) << stop;
    EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], stop ? 105 : 100) << stop;
  }
}

TEST_F(PotenceUnit, APassiveEnchantmentStopsApplyingAtItsMaximum) {
  SkillData& skill = EnchantSkill(4, 3, "3@0,5");
  skill.enchantPotentMax_ = 1;
  auto plane = PlaneUnit();
  plane->AddEnchant(nullptr, 4, 1, -1, nullptr);
  // Unlike an active skill's enchantment, this one reaches its limit of 1 and is still carried,
  // with its 5 applied for this recomputation. The next one finds the count used up and falls back
  // to 100.
  EXPECT_EQ(plane->enchantPotenceCount_[4], 1);
  EXPECT_TRUE(plane->CheckEnchant(4));
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 105);
  plane->UpdateStatus();
  EXPECT_EQ(plane->statusMax_[Fighter::STATUS_AP], 100);
}

TEST_F(PotenceUnit, NewlyEffectiveAuraSkillsTakeTheirSlotByRank) {
  SkillData& passive = Ability(2, "3@0,1");
  passive.auraEffect_ = 0;
  // The group is the index of the slot in auraSkill_, so skills of one group compete for the same
  // slot.
  passive.auraGroup_ = 1;
  passive.auraPriority_ = 2;
  const auto plane = Flown({2});
  EXPECT_EQ(plane->auraSkill_[1], App().skillData_[2]);
  // An active skill of the same priority outranks it; a lower one does not.
  for (const auto& [priority, takes] : {std::pair{1, false}, std::pair{2, true}}) {
    // Puts the passive skill back in the slot, so that each case starts from the same holder
    // whatever the previous one did.
    plane->auraSkill_[1] = App().skillData_[2];
    SkillData& active = Skill(6);
    active.type_ = SkillData::TYPE_ACTIVE;
    active.usePotence_ = Table("9@0,1");
    active.auraEffect_ = 0;
    active.auraGroup_ = 1;
    active.auraPriority_ = priority;
    plane->SetActionInfo(nullptr, -1, sys::Array<int32_t>(), App().skillData_[6], -1, nullptr, -1,
                         SkillData::TIMING_OFFENSE);
    EXPECT_EQ(plane->auraSkill_[1] == App().skillData_[6], takes) << priority;
    // Ending the action takes the active skill out of effect, so that it counts as newly effective
    // again in the next round.
    plane->SetActionInfo();
  }
}

TEST_F(PotenceUnit, TheBottomScreenIsToldOfNewlyEffectiveSkills) {
  Ability(2, "3@0,1");
  auto battle = std::make_shared<NoticeBattle>();
  // The form has to be in place before the recomputation that is to announce something.
  forms_.Push(nullptr, battle, true);
  auto plane = PlaneUnit();
  // The notice names the field unit and not the fighter, so the plane needs a place in a group.
  const auto group = Side(plane, game::FieldGroup::TYPE_MY);
  auto pilot = Pilot();
  pilot->skillLevel_[2] = 1;
  plane->SetPilot(pilot);
  plane->enchantPotenceImpactPoint_ = sys::Array<int32_t>{4, 5};
  // A test recomputation neither announces nor counts.
  EXPECT_EQ(Ids(plane->UpdateStatus(true)), (std::vector<int32_t>{2}));
  EXPECT_TRUE(battle->potenceNotices_.empty());
  EXPECT_EQ(plane->enchantPotenceCount_[2], 0);
  // Taking the pilot out and recomputing drops the ability. Seating him again makes it newly
  // effective, whatever the test recomputation above left behind, so exactly one notice follows.
  plane->SetPilot(nullptr);
  plane->UpdateStatus();
  plane->SetPilot(pilot);
  plane->UpdateStatus();
  ASSERT_EQ(battle->potenceNotices_.size(), 1u);
  EXPECT_EQ(battle->potenceNotices_[0].unit.lock(), group->units_[0]);
  EXPECT_EQ(Ids(battle->potenceNotices_[0].skills), (std::vector<int32_t>{2}));
  EXPECT_EQ(battle->potenceNotices_[0].impactPoint[1], 5);
  EXPECT_EQ(plane->enchantPotenceCount_[2], 1);
}

TEST_F(PotenceUnit, TheFieldMapIsToldAsWell) {
  Ability(2, "3@0,1");
  // The field form is pushed before Flown runs, since the notice comes from the recomputation
  // inside it. The plane belongs to no group here.
  auto field = std::make_shared<game::FieldForm>();
  forms_.Push(nullptr, field, true);
  const auto plane = Flown({2});
  ASSERT_EQ(field->potenceNotices_.size(), 1u);
  EXPECT_EQ(Ids(field->potenceNotices_[0].skills), (std::vector<int32_t>{2}));
}

TEST_F(PotenceUnit, TermsReadTheUnitItself) {
  auto plane = PlaneUnit();
  EnchantSkill(4, 3);
  ASSERT_TRUE(plane->AddEnchant(nullptr, 4, 1, -1, nullptr));
  // With a maximum of 100, an AP of 40 lies between the two limits in the table: 50 % is 50 and
  // holds, 30 % is 30 and does not.
  plane->status_[Fighter::STATUS_AP] = 40;
  const struct {
    const char* terms;
    int32_t result;
  } cases[] = {
      {"0,1&1,50", 1},                  // half the AP maximum or more than the AP
      {"0,1&1,30", 0}, {"8,3&0,4", 1},  // carries enchantment 4
      {"8,3&0,5", 0},  {"9,3&0,1", 1},  // an aircraft is a machine
      {"5,3&0,0", 1},                   // an aircraft's element is 0
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SkillData::CheckTermPotence(plane.get(), Terms(c.terms), -1, nullptr, SkillData::Int3(), -1, 0, 0),
              c.result)
        << c.terms;
  }
}

}  // namespace
}  // namespace gametest
