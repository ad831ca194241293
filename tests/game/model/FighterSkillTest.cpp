// Skill execution on battle units: the records of what a skill did, the
// damage floor and the stop after a fatal hit, the turn-order moves of the
// active gauge, trouble, weapon refills, leaving, the enchantment a use
// gives, the check ahead, usability, fuel costs and automatic recovery.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::SkillData;
using Records = std::vector<std::vector<int32_t>>;

// Turns the nested arrays into vectors, which gtest can compare and print. A flattened list cannot
// tell a null answer from an empty one, so tests of that difference look at the raw result.
Records Flat(const Fighter::SkillRecords& records) {
  Records out;
  for (int32_t i = 0; i < records.Length(); ++i) {
    std::vector<int32_t> r;
    for (int32_t k = 0; k < records[i].Length(); ++k) r.push_back(records[i][k]);
    out.push_back(r);
  }
  return out;
}

// A skill runs on its target: ExecuteSkill is called on target_ and takes the user's slot. target_
// stands in a player-side group with full status values, user_ in a slot outside that group. A
// potence text is a chain of blocks joined by '#', each a command number with its values after
// '@', where a value behind '&' is a percentage. The answer lists records of what the blocks did.
class SkillUse : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    target_ = PlaneUnit();
    target_->airplane_->durability_ = 100;
    target_->status_ = target_->statusMax_;
    // The group must be kept in a member: a fighter refers to its slot only weakly, and the
    // group's list keeps alive the slot that Slot() looks up.
    group_ = Side(target_, FieldGroup::TYPE_MY);
    user_ = PlaneUnit();
    userSlot_ = std::make_shared<FieldUnit>();
    userSlot_->Init(FieldUnit::TYPE_MEMBER, user_);
    user_->unit_ = userSlot_;
  }

  // Skill id used as a command with the use potence.
  SkillData& Active(int32_t id, const char* potence) {
    // Calling this again with the same id overwrites the potence of the earlier call, and
    // Skill(id) hands back the skill as it was last filled.
    SkillData& skill = Skill(id);
    skill.type_ = SkillData::TYPE_ACTIVE;
    skill.usePotence_ = Table(potence);
    return skill;
  }

  // The false selects the use potence; with true the enchant potence is run instead.
  Records Use(const SkillData& skill, int32_t level = 1) {
    return Flat(target_->ExecuteSkill(userSlot_.get(), skill, level, -1, false, nullptr));
  }

  FieldUnit& Slot(const std::shared_ptr<Fighter>& f) { return *f->unit_.lock(); }

  std::shared_ptr<Fighter> target_;
  std::shared_ptr<FieldGroup> group_;
  std::shared_ptr<Fighter> user_;
  std::shared_ptr<FieldUnit> userSlot_;
};

TEST_F(SkillUse, HealsAndRefuelsRecordWhatTheyGave) {
  target_->status_[Fighter::STATUS_AP] = 50;
  target_->status_[Fighter::STATUS_FUEL] = 10;
  // 20 AP, nothing for the second heal, half the FUEL maximum.
  EXPECT_EQ(Use(Active(4, "10@20#10@0#11@&50")), (Records{{10, 20}, {11, 50}}));
  // The middle block heals 0 and leaves no record. The refuel's percentage is of the maximum: 10 +
  // 50 % of 100 = 60.
  EXPECT_EQ(target_->status_[Fighter::STATUS_AP], 70);
  EXPECT_EQ(target_->status_[Fighter::STATUS_FUEL], 60);
  // The level's value feeds the formula: 100 at level 10, capped at the
  // maximum.
  EXPECT_EQ(Use(Active(5, "1@2,0"), 10), (Records{{1, 100}}));
  // Only 40 of the 100 fit on top of the 60 left by the first skill. The record still holds the
  // computed 100 and not the gain.
  EXPECT_EQ(target_->status_[Fighter::STATUS_FUEL], 100);
}

TEST_F(SkillUse, FailedTermsGiveAnEmptyAnswerAndAnInactiveEnchantmentNone) {
  SkillData& skill = Active(4, "10@20");
  skill.usePotentTerms_[1] = Terms("0,1&1,50");  // the target at half its AP or less
  target_->status_[Fighter::STATUS_AP] = 90;
  const auto refused = target_->ExecuteSkill(userSlot_.get(), skill, 1, -1, false, nullptr);
  // Failed terms give a list that is present but empty, while a skill without any action, as at
  // the end of this test, gives null. A check of the length alone would not separate the two.
  ASSERT_FALSE(refused.IsNull());
  EXPECT_EQ(refused.Length(), 0);
  EXPECT_EQ(target_->status_[Fighter::STATUS_AP], 90);
  // 40 of 100 meets the condition, so the same skill now heals.
  target_->status_[Fighter::STATUS_AP] = 40;
  EXPECT_EQ(Use(skill), (Records{{10, 20}}));

  // The enchant potence of skill 5 only raises a maximum: no action.
  Skill(5).enchantPotence_ = Table("3@10");
  EXPECT_TRUE(target_->ExecuteSkill(userSlot_.get(), Skill(5), 1, -1, true, nullptr).IsNull());
}

TEST_F(SkillUse, AFatalHitEndsTheSkillWithItsDamageRecord) {
  // Slip damage on the player's side is taken as it stands.
  target_->airplane_->durability_ = 30;
  // The 150 empties the AP of 100 and the durability falls from 30 to 0, which ends the skill.
  // Block 20 would have left its own record {20}, as the second use below shows.
  EXPECT_EQ(Use(Active(4, "45@150#11@30#20")), (Records{{45, 150}}));
  EXPECT_EQ(target_->status_[Fighter::STATUS_AP], 0);
  EXPECT_EQ(target_->airplane_->durability_, 0);
  EXPECT_EQ(target_->status_[Fighter::STATUS_FUEL], 100);
  // The total counts the full 150 dealt, not the 100 AP that were there to lose.
  EXPECT_EQ(Slot(target_).accumulatedDamage_, 150);

  // A damage of 0 is recorded all the same.
  target_->airplane_->durability_ = 30;
  // The fatal hit left AP and durability at 0, so both are restored before the next skill is tried
  // on the same unit.
  target_->status_[Fighter::STATUS_AP] = 50;
  EXPECT_EQ(Use(Active(5, "45@0#20")), (Records{{45, 0}, {20}}));
}

TEST_F(SkillUse, AThirdBlockKeepsTheTargetsApAtItsFloor) {
  auto creature = CreatureUnit();
  creature->status_ = creature->statusMax_;
  // The group is held in a local for the length of the test, as it keeps the creature's slot
  // alive.
  const auto side = Side(creature, FieldGroup::TYPE_MY);
  const int32_t apMax = creature->GetStatusLimit(Fighter::STATUS_AP)[1];
  // The floor is a tenth of the maximum in whole numbers. With a maximum below 10 it would be 0,
  // and the last check could not tell a floor from an emptied unit.
  ASSERT_GE(apMax, 10);
  const auto records =
      Flat(creature->ExecuteSkill(userSlot_.get(), Active(4, "45@&500@&10"), 1, -1, false, nullptr));
  ASSERT_EQ(records.size(), 1u);
  // The record shows the full 500 % of the maximum, although the third block's 10 % stops the loss
  // at apMax / 10.
  EXPECT_EQ(records[0][1], apMax * 5);
  EXPECT_EQ(creature->status_[Fighter::STATUS_AP], apMax / 10);
}

TEST_F(SkillUse, ADamageSkillHitsThroughTheDefenceFormula) {
  // 100 against no defence, at attack technique 0: 40 to 60.
  for (int32_t k = 0; k < 20; ++k) {
    // The damage varies from hit to hit, hence the twenty rounds. AP and total are reset each
    // time, so a hit of at most 60 leaves at least 40 and the subtraction below stays exact.
    target_->status_[Fighter::STATUS_AP] = 100;
    Slot(target_).accumulatedDamage_ = 0;
    const auto records = Use(Active(4, "12@100"));
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 2u);
    EXPECT_EQ(records[0][0], 12);
    EXPECT_GE(records[0][1], 40);
    EXPECT_LE(records[0][1], 60);
    EXPECT_EQ(target_->status_[Fighter::STATUS_AP], 100 - records[0][1]);
    EXPECT_EQ(Slot(target_).accumulatedDamage_, records[0][1]);
  }
}

TEST_F(SkillUse, ADamageSkillNeedsItsUser) {
  // A heal works without a user, but command 12 needs the user's slot. A null slot is refused with
  // an exception, and the target loses no AP.
  EXPECT_THROW(target_->ExecuteSkill(nullptr, Active(4, "10@5#12@40"), 1, -1, false, nullptr),
               sys::ArgumentNullException);
  EXPECT_EQ(target_->status_[Fighter::STATUS_AP], 100);
  // The same skill runs once the user's slot is given.
  EXPECT_FALSE(Use(Skill(4)).empty());
}

class GaugeSkill : public SkillUse {
 protected:
  void SetUp() override {
    // The base set-up comes first, as it creates group_ and target_.
    SkillUse::SetUp();
    enemy_ = std::make_shared<FieldGroup>();
    enemy_->type_ = FieldGroup::TYPE_ENEMY;
    // Each group names the other as its target, which lets a unit of the opposing side count as a
    // neighbour in the turn order.
    group_->target_ = enemy_;
    enemy_->target_ = group_;
    Slot(target_).activeGauge_ = 5000;
  }

  // A unit of the group with the gauge; every plane here fills at 10 a
  // tick.
  void Other(const std::shared_ptr<FieldGroup>& g, int32_t gauge) {
    auto f = PlaneUnit();
    auto slot = std::make_shared<FieldUnit>();
    slot->Init(FieldUnit::TYPE_MEMBER, f);
    slot->group_ = g;
    slot->activeGauge_ = gauge;
    g->units_.push_back(slot);
    // This link is weak, so the slot lives on through the group's units_, while others_ holds on
    // to the fighter.
    f->unit_ = slot;
    others_.push_back(f);
  }

  std::shared_ptr<FieldGroup> enemy_;
  std::vector<std::shared_ptr<Fighter>> others_;
};

TEST_F(GaugeSkill, ARaiseOrALoweringMovesTheTargetPastItsNeighbour) {
  // With equal speeds the fuller gauge acts first, so the cases can be read by comparing gauges
  // alone. At other speeds the wanted values would not hold.
  ASSERT_EQ(Slot(target_).GetActiveGaugeSpeed(), 10);
  struct Case {
    const char* potence;
    bool enemySide;
    int32_t other, want;
  };
  // A full gauge is 10000, so 10 % is 1000 and 5000 becomes 6000. A neighbour at 7000 stretches
  // the move to 7001. Downwards, 4000 is enough against a neighbour at 6000, while one at 3500
  // draws the target on to 3499. The last case would take 6000 from 5000 and stops at 0.
  const Case cases[] = {
      {"44@10", false, 4000, 6000},   // the unit ahead is already behind: exactly +10 %
      {"44@10", false, 7000, 7001},   // raised to act strictly before it
      {"44@10", true, 7000, 7001},    // the opposing group counts too
      {"44@10", false, 9999, 9999},   // never a full gauge by itself
      {"44@&50", false, 4000, 7500},  // half of the current fill
      {"44@-10", false, 3500, 3499},  // lowered to act strictly after it
      {"44@-10", false, 6000, 4000},
      {"44@-60", false, 9000, 0},
  };
  for (const auto& c : cases) {
    others_.clear();
    // Entry 0 is the target's own slot, so cutting the list to 1 removes the neighbour of the case
    // before and keeps the target.
    group_->units_.resize(1);
    enemy_->units_.clear();
    Slot(target_).activeGauge_ = 5000;
    Other(c.enemySide ? enemy_ : group_, c.other);
    const auto records = Use(Active(4, c.potence));
    EXPECT_EQ(Slot(target_).activeGauge_, c.want) << c.potence << " " << c.other;
    ASSERT_EQ(records.size(), 1u) << c.potence;
    // Only the command is compared, because the distance moved differs from case to case.
    EXPECT_EQ(records[0][0], 44);
  }
}

TEST_F(GaugeSkill, OnItselfTheGaugeMovesByExactlyTheChange) {
  // This neighbour would draw another unit's raise up to 7001. A unit that uses the skill on
  // itself gets the plain 1000.
  Other(group_, 7000);
  const auto records = Flat(target_->ExecuteSkill(target_->unit_.lock().get(), Active(4, "44@10"), 1, -1, false,
                                                  nullptr));
  EXPECT_EQ(records, (Records{{44, 1000}}));
  EXPECT_EQ(Slot(target_).activeGauge_, 6000);
  // A full gauge stays full; nothing moved, nothing recorded.
  Slot(target_).activeGauge_ = 10000;
  target_->ExecuteSkill(target_->unit_.lock().get(), Skill(4), 1, -1, false, nullptr);
  EXPECT_EQ(Slot(target_).activeGauge_, 10000);
  EXPECT_TRUE(Use(Active(5, "44@0")).empty());
}

TEST_F(SkillUse, GaugeSpeedIsPulledTowardsTheFieldsReference) {
  App().field_ = std::make_shared<game::Field>();
  App().field_->turnBaseSpeed_ = 100;
  // Up to a speed of 300 the results are the mean of speed and reference plus 10: (300 + 100) / 2
  // + 10 = 210 and (0 + 100) / 2 + 10 = 60. At 500 the same sum would be 310, but the result stops
  // at 260, so a very fast unit gains less.
  for (const auto& [speed, want] : std::vector<std::array<int32_t, 2>>{
           {300, 210}, {500, 260}, {100, 110}, {50, 85}, {0, 60}}) {
    target_->status_[Fighter::STATUS_SPEED] = speed;
    EXPECT_EQ(Slot(target_).GetActiveGaugeSpeed(), want) << speed;
  }
  // With a reference of 0, a speed of 40 yields just the 10.
  App().field_->turnBaseSpeed_ = 0;
  target_->status_[Fighter::STATUS_SPEED] = 40;
  EXPECT_EQ(Slot(target_).GetActiveGaugeSpeed(), 10);
  // Without a field no reference applies, and 40 + 10 = 50 remains.
  App().field_ = nullptr;
  EXPECT_EQ(Slot(target_).GetActiveGaugeSpeed(), 50);  // off a field: the unit's own speed
}

TEST_F(SkillUse, TroubleCausesAnyBadStatusButParalysisOrBreak) {
  std::set<int32_t> seen;
  // Eight outcomes are possible, so with an even draw the chance that 300 rounds miss one of them
  // is negligible.
  for (int32_t k = 0; k < 300; ++k) {
    const auto records = Use(Active(4, "48@5"));  // strength 5 always takes
    ASSERT_EQ(records.size(), 1u);
    ASSERT_EQ(records[0].size(), 4u);
    // Trouble is answered as a request for an enchantment, not under its own number 48: command
    // 17, the id of the bad status, level 1 and a fourth value of 200.
    EXPECT_EQ(records[0][0], 17);
    EXPECT_EQ(records[0][2], 1);
    EXPECT_EQ(records[0][3], 200);
    seen.insert(records[0][1]);
  }
  // The ids run from 0 to 9 without 3 and 4, the two that this command leaves out.
  EXPECT_EQ(seen, (std::set<int32_t>{0, 1, 2, 5, 6, 7, 8, 9}));
  // A bad status the unit resists fully never takes.
  target_->resistEnchant_.assign(SKILLS, 100);
  // resistEnchant_ is indexed by skill id and full for each of them, so whichever status is drawn
  // fails, and a failure leaves no record.
  EXPECT_TRUE(Use(Active(5, "48@5")).empty());
}

TEST_F(SkillUse, RefillsFillTheWeaponsUpToTheirMagazines) {
  const auto gunModel = AddPartModel(30, game::PartsCategoryData::ID_GUN, true);
  gunModel->speck_[game::PartsData::SPECK_COUNT] = 40;
  const auto missileModel = AddPartModel(31, 21, true);
  missileModel->speck_[game::PartsData::SPECK_COUNT] = 10;
  auto gun = NewPart(gunModel);
  gun->SetUseMax(40);
  auto missile = NewPart(missileModel);
  missile->SetUseMax(10);
  target_->airplane_->parts_[1][0] = missile;
  target_->airplane_->parts_[1][2] = gun;
  struct Case {
    const char* potence;
    int32_t cmd, gunBefore, missileBefore, gunAfter, missileAfter, total;
  };
  // In the first case the gun gets 5 + 14 = 19 and goes from 10 to 29; the missile would get 5 + 1
  // = 6, but only 2 fit between 8 and 10, so the total is 21. Starting from 2 the whole 6 fit,
  // which makes 25. Command 71 gives guns no extra 25 %: half of 40 is 20. As 1 % of 40 is less
  // than one piece, one is given.
  const Case cases[] = {
      // Guns get 25 % more: 5 + 35 % of 40; the missile 5 + 10 % of 10, up to its magazine.
      {"55@5&10", 55, 10, 8, 29, 10, 21},
      {"55@5&10", 55, 10, 2, 29, 8, 25},
      {"71@0&50", 71, 10, 2, 30, 2, 20},  // the gun refill passes over the missile
      {"71@0&1", 71, 39, 2, 40, 2, 1},    // at least one piece
      {"55@5&10", 55, 40, 10, 40, 10, 0},
  };
  for (const auto& c : cases) {
    // The parts keep their pieces from the case before, so both counts are set anew.
    gun->useNum_ = c.gunBefore;
    missile->useNum_ = c.missileBefore;
    const auto records = Use(Active(4, c.potence));
    EXPECT_EQ(gun->useNum_, c.gunAfter) << c.potence << " " << c.gunBefore;
    EXPECT_EQ(missile->useNum_, c.missileAfter) << c.potence << " " << c.missileBefore;
    // Two full magazines take nothing, and then there is no record at all instead of one with a
    // total of 0.
    if (c.total == 0) {
      EXPECT_TRUE(records.empty());
    } else {
      EXPECT_EQ(records, (Records{{c.cmd, c.total}})) << c.potence;
    }
  }
}

TEST_F(SkillUse, RemovingAnEnchantmentAndLeavingAreRecorded) {
  EnchantSkill(6, 3);
  ASSERT_TRUE(target_->AddEnchant(nullptr, 6, 1, -1, nullptr));
  // Skill 7 was not on the unit, so its block leaves no record.
  EXPECT_EQ(Use(Active(4, "18@6#18@7")), (Records{{18, 6}}));
  EXPECT_FALSE(target_->CheckEnchant(6));
  EXPECT_EQ(Use(Active(5, "58")), (Records{{58}}));
  EXPECT_EQ(target_->state_, Fighter::STATE_LEAVE);
}

TEST_F(SkillUse, AUseAsksForTheSkillsEnchantmentWhenItTakes) {
  SkillData& skill = EnchantSkill(4, 3);
  skill.type_ = SkillData::TYPE_ACTIVE;
  skill.usePotence_ = Table("10@5");
  skill.enchantRatio_ = 100;
  // Starting at 50 leaves room for the heal of 5 in each use below, so {10, 5} appears every time
  // and only the second record changes.
  target_->status_[Fighter::STATUS_AP] = 50;
  // The extra record carries command 17, the skill's id 4 and the level 7 of the use.
  EXPECT_EQ(Use(skill, 7), (Records{{10, 5}, {17, 4, 7}}));
  // Without a user's slot the enchantment is not asked for.
  EXPECT_EQ(Flat(target_->ExecuteSkill(nullptr, skill, 7, -1, false, nullptr)), (Records{{10, 5}}));
  // Nor when it cannot take.
  skill.enchantRatio_ = 0;
  EXPECT_EQ(Use(skill, 7), (Records{{10, 5}}));
  // Nor once a group enchantment of higher priority holds the place.
  skill.enchantRatio_ = 100;
  skill.groupId_ = 1;
  SkillData& higher = EnchantSkill(5, 3);
  higher.groupId_ = 1;
  higher.priority_ = 9;
  ASSERT_TRUE(target_->AddEnchant(nullptr, 5, 1, -1, nullptr));
  EXPECT_EQ(Use(skill, 7), (Records{{10, 5}}));
}

TEST_F(SkillUse, VerifyingAnswersWhetherTheSkillWouldDoAnything) {
  struct Case {
    const char* potence;
    int32_t ap, fuel;
    bool usable;
  };
  // A heal or refuel counts only when something is missing: AP 99 makes 10@20 worth using, 100
  // does not. Damage and a loss of fuel count on a full unit too. Command 18 counts only while the
  // named enchantment is on, as the check after the loop shows with skill 6.
  const Case cases[] = {
      {"10@20", 100, 100, false}, {"10@20", 99, 100, true}, {"10@0", 50, 100, false},
      {"12@1", 100, 100, true},   {"11@5", 100, 100, false}, {"11@5", 100, 99, true},
      {"1@-5", 100, 100, true},   {"18@6", 100, 100, false}, {"20", 100, 100, false},
  };
  for (const auto& c : cases) {
    target_->status_[Fighter::STATUS_AP] = c.ap;
    target_->status_[Fighter::STATUS_FUEL] = c.fuel;
    const SkillData& skill = Active(4, c.potence);
    // The answer is a table or null, and null means that the skill would do nothing.
    const auto table = target_->VerifySkill(userSlot_.get(), skill, 1, false, nullptr);
    EXPECT_EQ(!table.IsNull(), c.usable) << c.potence << " " << c.ap << " " << c.fuel;
    EXPECT_EQ(target_->status_[Fighter::STATUS_AP], c.ap) << c.potence;  // nothing applied
  }
  EnchantSkill(6, 3);
  ASSERT_TRUE(target_->AddEnchant(nullptr, 6, 1, -1, nullptr));
  EXPECT_FALSE(target_->VerifySkill(userSlot_.get(), Active(4, "18@6"), 1, false, nullptr).IsNull());
  // A skill whose enchantment would take is worth using on a full unit.
  SkillData& buff = EnchantSkill(7, 3);
  // The unit is full, so this heal has no effect and the answer rests on the enchantment alone.
  buff.usePotence_ = Table("10@20");
  buff.enchantRatio_ = 100;
  EXPECT_FALSE(target_->VerifySkill(userSlot_.get(), buff, 1, false, nullptr).IsNull());
  // A damage skill is worth using even on a unit that is down, a heal not.
  target_->airplane_->durability_ = 0;
  EXPECT_FALSE(target_->VerifySkill(userSlot_.get(), Active(4, "12@1"), 1, false, nullptr).IsNull());
  EXPECT_TRUE(target_->VerifySkill(userSlot_.get(), Active(4, "11@5"), 1, false, nullptr).IsNull());
}

TEST_F(SkillUse, UsableOnlyWhenSungInTheSceneWithFuelAndUsesLeft) {
  SkillData& skill = Active(4, "10@5");
  // Cell 0 stands for the field map and cell 1 for the other scene; the second argument of
  // CheckUsableSkill chooses between them.
  skill.usableScene_[0] = false;
  skill.usableScene_[1] = true;
  EXPECT_FALSE(target_->CheckUsableSkill(nullptr, false, nullptr, nullptr));
  EXPECT_FALSE(target_->CheckUsableSkill(&skill, false, nullptr, nullptr));  // not sung
  // Having a fuel entry is what makes the skill count as sung: the same call is refused before
  // this line and accepted after it.
  skill.fuels_ = sys::Array<int32_t>{30};
  EXPECT_TRUE(target_->CheckUsableSkill(&skill, false, nullptr, nullptr));
  EXPECT_FALSE(target_->CheckUsableSkill(&skill, true, nullptr, nullptr));  // not on the field map
  // 29 is one short of the cost, while exactly 30 is enough.
  target_->status_[Fighter::STATUS_FUEL] = 29;
  EXPECT_FALSE(target_->CheckUsableSkill(&skill, false, nullptr, nullptr));
  target_->status_[Fighter::STATUS_FUEL] = 30;
  EXPECT_TRUE(target_->CheckUsableSkill(&skill, false, nullptr, nullptr));
  skill.countsMax_ = sys::Array<int32_t>{2};
  Slot(target_).skillUseNum_ = sys::Array<int32_t>(SKILLS);
  // skillUseNum_ is indexed by skill id and holds the uses left, not those made: 1 allows another
  // use and 0 refuses it, whatever fuel there is.
  Slot(target_).skillUseNum_[4] = 1;
  EXPECT_TRUE(target_->CheckUsableSkill(&skill, false, nullptr, nullptr));
  Slot(target_).skillUseNum_[4] = 0;
  EXPECT_FALSE(target_->CheckUsableSkill(&skill, false, nullptr, nullptr));
}

TEST_F(SkillUse, FuelSavingLowersTheCosts) {
  struct Case {
    const char* potence;
    int32_t skillCost;
    float move, turn;
  };
  // A saving of 150 % would bring the skill to -5, but its cost stops at 1. Moves and turns have
  // no such floor: 0.5 x (1 - 1.5) = -0.25. A negative saving raises the costs, here from 10 to
  // 15. At 5 % the 0.5 saved on the skill counts as 1, while the move costs exactly 0.475.
  const Case cases[] = {
      {"", 10, 0.5f, 2.0f},
      {"43@150", 1, -0.25f, -1.0f},
      {"43@-50", 15, 0.75f, 3.0f},
      {"43@5", 9, 0.475f, 1.9f},  // a saving of at least one
  };
  SkillData& skill = Active(4, "10@5");
  skill.fuels_ = sys::Array<int32_t>{10};
  for (const auto& c : cases) {
    // Each case gets a new unit, because an enchantment added to the last one would still be on
    // it.
    auto unit = PlaneUnit();
    EnchantSkill(6, 3, c.potence);
    if (c.potence[0] != '\0') {
      ASSERT_TRUE(unit->AddEnchant(nullptr, 6, 1, -1, nullptr));
    }
    EXPECT_EQ(unit->GetFuelConsumeSkill(skill), c.skillCost) << c.potence;
    EXPECT_FLOAT_EQ(unit->GetFuelConsumeMove(), c.move) << c.potence;
    EXPECT_FLOAT_EQ(unit->GetFuelConsumeActionTurn(), c.turn) << c.potence;
  }
  // A cost of 0 stays 0 and is not lifted to the floor of 1.
  skill.fuels_ = sys::Array<int32_t>{0};
  EXPECT_EQ(target_->GetFuelConsumeSkill(skill), 0);
}

TEST_F(SkillUse, AutoHealRecoversAndNeverTakesAStatusBelowOne) {
  struct Case {
    const char* potence;
    int32_t ap, fuel, apAfter, fuelAfter;
  };
  // Command 56 acts on AP and 57 on fuel. 100 - 500 stops at 1, so a drain does not bring the unit
  // down, and fuel at 3 - 5 ends at 1 too. Percentages are of the maximum: 50 + 10 % of 100 = 60.
  // Gains stop at the maximum, as with 98 + 5.
  const Case cases[] = {
      {"56@-500", 100, 100, 1, 100}, {"56@&10", 50, 100, 60, 100}, {"56@&-1", 50, 100, 49, 100},
      {"57@20", 100, 90, 100, 100},  {"56@5#57@-5", 98, 3, 100, 1}, {"", 50, 50, 50, 50},
  };
  for (const auto& c : cases) {
    auto unit = PlaneUnit();
    EnchantSkill(6, 3, c.potence);
    if (c.potence[0] != '\0') {
      ASSERT_TRUE(unit->AddEnchant(nullptr, 6, 1, -1, nullptr));
    }
    unit->status_[Fighter::STATUS_AP] = c.ap;
    unit->status_[Fighter::STATUS_FUEL] = c.fuel;
    unit->AutoHeal();
    EXPECT_EQ(unit->status_[Fighter::STATUS_AP], c.apAfter) << c.potence;
    EXPECT_EQ(unit->status_[Fighter::STATUS_FUEL], c.fuelAfter) << c.potence;
  }
}

}  // namespace
}  // namespace gametest
