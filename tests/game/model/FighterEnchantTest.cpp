// Battle units' enchantments: putting on and refreshing, replacement by
// group, order, taking off, the chance that one takes, the bad-status
// queries and the icon lanes and balloon counters.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::Fighter;
using game::SkillData;

// Each test shapes some of the 16 blank skills first and then puts them on plane_, whose AP
// maximum is 100 without enchantments. A change of that maximum therefore shows what an
// enchantment gives. AddEnchant returns the record, or null when it is refused, and the list
// enchants_ shows what the unit carries.
class EnchantUnit : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    plane_ = PlaneUnit();
  }

  // Skill id in a group with a priority.
  SkillData& Grouped(int32_t id, int32_t group, int32_t priority) {
    SkillData& skill = EnchantSkill(id, 3, "3@0,1");
    skill.groupId_ = group;
    skill.priority_ = priority;
    return skill;
  }

  // The ids in the order of the unit's list, so a comparison checks the sorting as well. An item's
  // record shows as -1.
  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const auto& e : plane_->enchants_) ids.push_back(e->skillId_);
    return ids;
  }

  std::shared_ptr<Fighter> plane_;
};

TEST_F(EnchantUnit, PuttingOnTheSameSkillAgainRefreshesOneRecord) {
  EnchantSkill(4, 3, "3@2,0");
  const auto first = plane_->AddEnchant(nullptr, 4, 5, -1, nullptr);
  ASSERT_TRUE(first);
  // The blank skills run from 10 at level 1 to 100 at level 10, so level 5 gives 50, and the AP
  // maximum rises from 100 to 150.
  EXPECT_EQ(first->value_, 50);
  EXPECT_EQ(first->turn_, 3);
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 150);
  // Worn down to one turn, so that the return to 3 below can only come from the refresh.
  first->turn_ = 1;
  // The refresh keeps the value and does not recompute the status.
  plane_->status_[Fighter::STATUS_SPEED] = 77;
  const auto second = plane_->AddEnchant(nullptr, 4, 2, -1, nullptr);
  EXPECT_EQ(second, first);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{4}));
  // The second use came at level 2, yet the record keeps level 5 and its value. Only the duration
  // starts anew.
  EXPECT_EQ(first->level_, 5);
  EXPECT_EQ(first->turn_, 3);
  EXPECT_EQ(first->value_, 50);
  EXPECT_EQ(plane_->status_[Fighter::STATUS_SPEED], 77);
  // The counter counts uses, not records, so it reads 2 with one record on.
  EXPECT_EQ(plane_->enchantCount_[4], 2);
}

TEST_F(EnchantUnit, AGroupHoldsOneEnchantmentByPriority) {
  // All four share group 1 with priorities 5, 3, 5 and 9. The lower one must be refused, while the
  // equal and the higher one push out what is there.
  Grouped(4, 1, 5);
  Grouped(5, 1, 3);
  Grouped(6, 1, 5);
  Grouped(7, 1, 9);
  ASSERT_TRUE(plane_->AddEnchant(nullptr, 4, 1, -1, nullptr));
  EXPECT_FALSE(plane_->CheckEnchantPossible(5, nullptr));
  EXPECT_EQ(plane_->AddEnchant(nullptr, 5, 1, -1, nullptr), nullptr);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{4}));
  ASSERT_TRUE(plane_->AddEnchant(nullptr, 6, 1, -1, nullptr));  // equal priority replaces
  EXPECT_EQ(Ids(), (std::vector<int32_t>{6}));
  ASSERT_TRUE(plane_->AddEnchant(nullptr, 7, 1, -1, nullptr));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{7}));
  EXPECT_TRUE(plane_->CheckEnchantGroup(1));
  EXPECT_EQ(plane_->SearchEnchantGroup(1)->skillId_, 7);
  // The same grouped skill is taken off and put on anew.
  const auto before = plane_->SearchEnchant(7);
  plane_->status_[Fighter::STATUS_SPEED] = 77;
  const auto after = plane_->AddEnchant(nullptr, 7, 1, -1, nullptr);
  EXPECT_NE(after, before);
  EXPECT_EQ(Ids(), (std::vector<int32_t>{7}));
  // The marker 77 is gone because this path recomputes the status, unlike the refresh of a skill
  // without a group. The test plane has no speed of its own, so the result is 0.
  EXPECT_EQ(plane_->status_[Fighter::STATUS_SPEED], 0);
}

TEST_F(EnchantUnit, ItemEnchantmentsSortFirstThenByTheSkillsOrder) {
  EnchantSkill(4, 3).enchantOrder_ = 2;
  EnchantSkill(5, 3).enchantOrder_ = 1;
  EnchantSkill(6, 3).enchantOrder_ = 2;
  auto lunch = std::make_shared<game::ItemData>();
  lunch->id_ = 1;
  lunch->name_ = orvel::String(u"Lunch");
  lunch->lunchPotentValue_ = 4;
  lunch->lunchPotentTurn_ = 6;
  lunch->lunchPotence_ = Table("3@2,0");
  // Items are found by index, so the empty first place puts the lunch at its id, 1.
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{nullptr, lunch};
  plane_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  plane_->AddEnchant(nullptr, 5, 1, -1, nullptr);
  plane_->AddEnchant(nullptr, 6, 1, -1, nullptr);
  const auto item = plane_->AddEnchant(nullptr, *lunch);
  ASSERT_TRUE(item);
  // The item was added last but comes first with its skill id of -1. Skill 5 has order 1, and 4
  // and 6, tied at 2, keep the order in which they were put on.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1, 5, 4, 6}));
  EXPECT_EQ(item->itemId_, 1);
  EXPECT_EQ(item->value_, 4);
  EXPECT_EQ(item->turn_, 6);
  EXPECT_EQ(item->GetName(), orvel::String(u"Lunch"));
  // The lunch's potence counts in both stages.
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 108);
  // Taken off by its record, since an item's enchantment has no skill id to name it by. The
  // maximum had risen by 4 twice, from 100 to 108.
  EXPECT_TRUE(plane_->DelEnchant(item));
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 100);
}

TEST_F(EnchantUnit, TheGiversIqAndPilotFeedTheEnchantment) {
  EnchantSkill(4, 3, "3@3,1");  // AP maximum + the giver's pilot IQ
  auto giver = PlaneUnit();
  giver->SetPilot(Pilot({{game::Character::STATUS_IQ, 40}}));
  giver->UpdateStatus();
  // The wearer's pilot gets a different IQ, so a mix-up would show: 107 instead of 140.
  plane_->SetPilot(Pilot({{game::Character::STATUS_IQ, 7}}));
  const auto enchant = plane_->AddEnchant(giver, 4, 1, -1, nullptr);
  ASSERT_TRUE(enchant);
  EXPECT_EQ(enchant->iq_, 40);
  EXPECT_EQ(enchant->from_.lock(), giver);
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 140);
}

TEST_F(EnchantUnit, AnEnemyTakesTheEnemyDuration) {
  EnchantSkill(4, 8).enchantEnemyTimeRevise_ = 50;
  // The group has to be held here. It owns the unit, which the fighter refers to only weakly, so
  // without it the fighter would have no side.
  const auto group = Side(plane_, game::FieldGroup::TYPE_ENEMY);
  // 50 percent of the 8 turns leaves 4.
  EXPECT_EQ(plane_->AddEnchant(nullptr, 4, 1, -1, nullptr)->turn_, 4);
}

TEST_F(EnchantUnit, TakingOffCountsAndRecomputes) {
  SkillData& skill = EnchantSkill(4, 3, "3@0,5");
  skill.auraEffect_ = 0;
  skill.auraGroup_ = 2;
  plane_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  // The aura is filed under the skill's auraGroup_, here 2, and must be emptied when the skill is
  // taken off.
  EXPECT_EQ(plane_->auraSkill_[2], App().skillData_[4]);
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 105);
  // A skill that is not on gives false and leaves the rest as it is.
  EXPECT_FALSE(plane_->DelEnchant(5));
  EXPECT_TRUE(plane_->DelEnchant(4));
  EXPECT_TRUE(plane_->enchants_.empty());
  EXPECT_EQ(plane_->auraSkill_[2], nullptr);
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 100);
  EXPECT_EQ(plane_->enchantPotenceCount_[4], 0);
  // A record that is not on still clears its aura and rebuilds the lanes.
  plane_->auraSkill_[2] = App().skillData_[4];
  auto stray = std::make_shared<Fighter::Enchant>();
  stray->skillId_ = 4;
  // Any value but 0 would do: the return to 0 shows that the lanes were rebuilt, although nothing
  // was removed.
  plane_->enchantTableFrame_ = 9;
  EXPECT_FALSE(plane_->DelEnchant(stray));
  EXPECT_EQ(plane_->auraSkill_[2], nullptr);
  EXPECT_EQ(plane_->enchantTableFrame_, 0);
  EXPECT_FALSE(game::AppData::GetInstance().DelEnchant(*plane_, 4));
}

TEST_F(EnchantUnit, ASkillWithoutDurationActsAtOnceAndIsNotCarried) {
  // Skill 8 gives no enchantment (its first duration is 0); its enchant
  // potence heals 30 AP.
  Skill(8).enchantPotence_ = Table("10@30");
  plane_->status_[Fighter::STATUS_AP] = 50;
  auto giver = PlaneUnit();
  giver->SetPilot(Pilot({{game::Character::STATUS_IQ, 40}}));
  giver->UpdateStatus();
  // The caller still gets a record, filled with skill and giver, although the unit never carries
  // it.
  const auto record = plane_->AddEnchant(giver, 8, 1, -1, nullptr);
  ASSERT_TRUE(record);
  // The heal works once and directly on the current AP: 50 + 30 = 80.
  EXPECT_EQ(plane_->status_[Fighter::STATUS_AP], 80);
  EXPECT_TRUE(plane_->enchants_.empty());
  EXPECT_EQ(record->skillId_, 8);
  EXPECT_EQ(record->iq_, 40);
  EXPECT_EQ(record->itemId_, -1);
  EXPECT_EQ(plane_->enchantCount_[8], 1);

  // Without an action command nothing happens, but the use still counts.
  Skill(9).enchantPotence_ = Table("3@50");
  const auto quiet = plane_->AddEnchant(nullptr, 9, 1, -1, nullptr);
  ASSERT_TRUE(quiet);
  // Without a giver the record's IQ is 0.
  EXPECT_EQ(quiet->iq_, 0);
  EXPECT_EQ(plane_->statusMax_[Fighter::STATUS_AP], 100);
  EXPECT_EQ(plane_->enchantCount_[9], 1);
  EXPECT_TRUE(plane_->enchants_.empty());

  // A damage needs the user's attack technique: refused before anything
  // changes.
  Skill(10).enchantPotence_ = Table("10@5#12@40");
  EXPECT_THROW(plane_->AddEnchant(nullptr, 10, 1, -1, nullptr), sys::ArgumentNullException);
  // The heal stands before the damage in the cell, so AP of 85 would mean that it had run before
  // the refusal.
  EXPECT_EQ(plane_->status_[Fighter::STATUS_AP], 80);
  EXPECT_EQ(plane_->enchantCount_[10], 0);
}

TEST_F(EnchantUnit, NothingIsPutOnAFallenUnitOrFromAnUnknownSkill) {
  EnchantSkill(4, 3);
  // The table ends at 15, so 99 must be turned down before it is used as an index.
  EXPECT_FALSE(plane_->CheckEnchantPossible(99, nullptr));
  EXPECT_EQ(plane_->AddEnchant(nullptr, 99, 1, -1, nullptr), nullptr);
  // Skill 4 is valid, so only the crash state can be the reason for the refusal. The item below is
  // refused in the same way.
  plane_->state_ = Fighter::STATE_CRASH;
  EXPECT_EQ(plane_->AddEnchant(nullptr, 4, 1, -1, nullptr), nullptr);
  game::ItemData lunch;
  EXPECT_EQ(plane_->AddEnchant(nullptr, lunch), nullptr);
  EXPECT_TRUE(plane_->enchants_.empty());
}

TEST_F(EnchantUnit, TheChanceScalesWithTheIqLead) {
  EnchantSkill(4, 3);
  auto giver = PlaneUnit();
  // Each further 100 points of IQ count half as much: 100, 150, 175 upwards and 100, 50, 25
  // downwards. Fractions of a step are dropped, so -102 loses half a point and stays at 50, while
  // -104 loses a whole one and gives 49.
  const struct {
    int32_t lead;
    int32_t ratio;
  } cases[] = {{0, 100},   {100, 150}, {101, 150}, {102, 150}, {200, 175},
               {-100, 50}, {-102, 50}, {-104, 49}, {-200, 25}};
  for (const auto& c : cases) {
    // Written straight into the status, with no recomputation that would replace it. The base of
    // 300 keeps the giver's IQ above 0 even at a lead of -200.
    plane_->status_[Fighter::STATUS_IQ] = 300;
    giver->status_[Fighter::STATUS_IQ] = 300 + c.lead;
    EXPECT_EQ(plane_->GetEnchantRatio(4, 1, 100, giver.get()), c.ratio) << c.lead;
  }
  // Without a giver there is no IQ to compare, and the base chance stands.
  EXPECT_EQ(plane_->GetEnchantRatio(4, 1, 100, nullptr), 100);
  plane_->resistEnchant_[4] = 40;
  // Resistance is subtracted in points: 100 - 40 = 60. A resistance of 150 would give -50, which
  // is held at 0.
  EXPECT_EQ(plane_->GetEnchantRatio(4, 1, 100, nullptr), 60);
  plane_->resistEnchant_[4] = 150;
  EXPECT_EQ(plane_->GetEnchantRatio(4, 1, 100, nullptr), 0);
}

TEST_F(EnchantUnit, LowLevelEnemiesInflictFewerBadStatuses) {
  EnchantSkill(SkillData::ID_BURN, 3, "", true);
  EnchantSkill(4, 3);
  auto enemy = CreatureUnit();
  const auto group = Side(enemy, game::FieldGroup::TYPE_ENEMY);
  // Bad statuses fail up to level 3, have half the chance at level 4 and the full one from level
  // 5. Other enchantments ignore the level.
  const struct {
    int32_t level;
    int32_t bad;
    int32_t good;
  } cases[] = {{1, 0, 100}, {3, 0, 100}, {4, 50, 100}, {5, 100, 100}, {9, 100, 100}};
  for (const auto& c : cases) {
    enemy->level_ = c.level;
    // An equal IQ keeps the lead at 0, so only the level can change the chance.
    enemy->status_[Fighter::STATUS_IQ] = plane_->status_[Fighter::STATUS_IQ];
    EXPECT_EQ(plane_->GetEnchantRatio(SkillData::ID_BURN, 1, 100, enemy.get()), c.bad) << c.level;
    EXPECT_EQ(plane_->GetEnchantRatio(4, 1, 100, enemy.get()), c.good) << c.level;
  }
  // A friendly unit of level 1 inflicts them fully.
  group->type_ = game::FieldGroup::TYPE_MY;
  enemy->level_ = 1;
  EXPECT_EQ(plane_->GetEnchantRatio(SkillData::ID_BURN, 1, 100, enemy.get()), 100);
}

TEST_F(EnchantUnit, AFaintCannotBeRenewedButOtherBadStatusesTake) {
  EnchantSkill(SkillData::ID_BURN, 3, "", true);
  EnchantSkill(SkillData::ID_FAINT, 3, "", true);
  EXPECT_EQ(plane_->GetEnchantRatio(SkillData::ID_FAINT, 1, 80, nullptr), 80);
  plane_->AddEnchant(nullptr, SkillData::ID_FAINT, 1, -1, nullptr);
  EXPECT_EQ(plane_->GetBadEnchant(), SkillData::ID_FAINT);
  // A faint that is already on brings its own chance to 0 whatever the base, but leaves the burn's
  // at 80.
  EXPECT_EQ(plane_->GetEnchantRatio(SkillData::ID_FAINT, 1, 80, nullptr), 0);
  EXPECT_EQ(plane_->GetEnchantRatio(SkillData::ID_BURN, 1, 80, nullptr), 80);
}

TEST_F(EnchantUnit, ParalysisAndShortCircuitCostAboutOneActionInFour) {
  EnchantSkill(SkillData::ID_SHORT, 3, "", true);
  EnchantSkill(SkillData::ID_PARALYSIS, 3, "", true);
  // A fixed seed makes the count of skipped actions the same on each run.
  game::Util::Randomize(7);
  EXPECT_EQ(plane_->GetParalysisEnchant(), -1);
  // With neither status on, no action may be lost, whatever the draw.
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(plane_->ExecuteCheckParalysis());
  plane_->AddEnchant(nullptr, SkillData::ID_SHORT, 1, -1, nullptr);
  EXPECT_EQ(plane_->GetParalysisEnchant(), SkillData::ID_SHORT);
  plane_->AddEnchant(nullptr, SkillData::ID_PARALYSIS, 1, -1, nullptr);
  EXPECT_EQ(plane_->GetParalysisEnchant(), SkillData::ID_PARALYSIS);
  int skipped = 0;
  for (int i = 0; i < 400; ++i) skipped += plane_->ExecuteCheckParalysis() ? 1 : 0;
  // One in four of 400 is 100. The bounds leave 40 on either side, more than four standard
  // deviations of about 9, so only a changed chance should fail.
  EXPECT_GT(skipped, 60);
  EXPECT_LT(skipped, 140);
}

TEST_F(EnchantUnit, IconLanesLeaveOutBadStatuses) {
  EnchantSkill(SkillData::ID_BURN, 3, "", true);
  // The order equals the id, so the lanes below can be read straight from the ids.
  for (int32_t id = 10; id < 15; ++id) EnchantSkill(id, 3).enchantOrder_ = id;
  EXPECT_TRUE(plane_->enchantTable_.empty());
  plane_->AddEnchant(nullptr, SkillData::ID_BURN, 1, -1, nullptr);
  for (int32_t id = 10; id < 15; ++id) plane_->AddEnchant(nullptr, id, 1, -1, nullptr);
  ASSERT_EQ(plane_->enchantTable_.size(), 4u);
  std::vector<std::vector<int32_t>> lanes;
  for (const auto& lane : plane_->enchantTable_) {
    lanes.emplace_back();
    for (const auto& e : lane) lanes.back().push_back(e->skillId_);
  }
  // The enchantments are dealt over four lanes in turn, so the fifth, 14, comes back to the first.
  // The burn is on as well but takes no place.
  EXPECT_EQ(lanes, (std::vector<std::vector<int32_t>>{{10, 14}, {11}, {12}, {13}}));
}

TEST_F(EnchantUnit, BalloonCountersAdvanceWhileEnchantmentsAreOn) {
  EnchantSkill(4, 3);
  EnchantSkill(5, 3);
  // Starts away from 0 to show that the counter is reset while nothing is on.
  plane_->enchantFrame_ = 3;
  plane_->UpdateEnchantFukidashi();
  EXPECT_EQ(plane_->enchantFrame_, 0);
  plane_->AddEnchant(nullptr, 4, 1, -1, nullptr);
  for (int i = 0; i < 9; ++i) plane_->UpdateEnchantFukidashi();
  EXPECT_EQ(plane_->enchantFrame_, 9);
  // With a single enchantment there is nothing to slide to, so only the frame counter moves.
  EXPECT_EQ(plane_->enchantSlideFrame_, 0);
  plane_->AddEnchant(nullptr, 5, 1, -1, nullptr);
  plane_->UpdateEnchantFukidashi();
  plane_->UpdateEnchantFukidashi();
  // The second enchantment does not restart the counter: 9 + 2 = 11. The slide counter starts with
  // it and has seen two updates.
  EXPECT_EQ(plane_->enchantFrame_, 11);
  EXPECT_EQ(plane_->enchantSlideFrame_, 2);
}

TEST_F(EnchantUnit, RecordsNameAndExplainTheirSource) {
  SkillData& skill = EnchantSkill(4, 3);
  skill.name_ = orvel::String(u"Guard");
  skill.explain_ = orvel::String(u"Guards <0>.");
  const auto enchant = plane_->AddEnchant(nullptr, 4, 10, -1, nullptr);
  EXPECT_EQ(enchant->GetName(), orvel::String(u"Guard"));
  // The <0> is filled with the value of the record, which is 100 at level 10.
  EXPECT_EQ(enchant->GetExplain(), orvel::String(u"Guards 100."));
  auto lunch = std::make_shared<game::ItemData>();
  lunch->id_ = 0;
  lunch->explain_ = orvel::String(u"Tasty.");
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{lunch};
  Fighter::Enchant item;
  // The skill id of -1 marks a record that came from an item. Item id 0 is valid, so the test must
  // not treat 0 as none.
  item.skillId_ = -1;
  item.itemId_ = 0;
  EXPECT_EQ(item.GetExplain(), orvel::String(u"Tasty."));
  lunch->enchantExplain_ = orvel::String(u"Full.");
  // The item's own text for the enchantment goes before its general one, which served only while
  // the other was empty.
  EXPECT_EQ(item.GetExplain(), orvel::String(u"Full."));
  EXPECT_EQ(item.GetSkill(), nullptr);
}

}  // namespace
}  // namespace gametest
