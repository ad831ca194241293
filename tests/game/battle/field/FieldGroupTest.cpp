// A group's unit places: removing a unit clears its front slots and takes
// it out of the rear list, leaving the other units where they stand; and
// the group's abilities over its standing front units.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace gametest {
namespace {

using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::SkillData;
using UnitPtr = std::shared_ptr<FieldUnit>;

class GroupPlaces : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }

  // A fresh group with two front units (slots 0 and 1) and three rear ones.
  void Reset() {
    group_ = std::make_shared<FieldGroup>();
    front_.clear();
    rear_.clear();
    group_->units_.assign(FieldGroup::UNIT_NUM, nullptr);
    for (int i = 0; i < 2; ++i) front_.push_back(Place(false, i));
    for (int i = 0; i < 3; ++i) rear_.push_back(Place(true, 0));
  }

  UnitPtr Place(bool rear, int index) {
    auto unit = std::make_shared<FieldUnit>();
    unit->group_ = group_;
    unit->rear_ = rear;
    unit->index_ = index;
    if (rear) {
      group_->rear_.push_back(unit);
    } else {
      group_->units_[static_cast<size_t>(index)] = unit;
    }
    return unit;
  }

  std::shared_ptr<FieldGroup> group_;
  std::vector<UnitPtr> front_;
  std::vector<UnitPtr> rear_;
};

TEST_F(GroupPlaces, RemovingAUnitTakesOnlyItsOwnPlaces) {
  const struct {
    const char* what;
    bool rear;
    int which;
    std::vector<int> frontLeft;  // indexes into front_, -1 for an empty slot
    std::vector<int> rearLeft;   // indexes into rear_, in order
  } cases[] = {
      {"front slot 1", false, 1, {0, -1, -1, -1}, {0, 1, 2}},
      {"first rear unit", true, 0, {0, 1, -1, -1}, {1, 2}},
      {"middle rear unit", true, 1, {0, 1, -1, -1}, {0, 2}},
      {"last rear unit", true, 2, {0, 1, -1, -1}, {0, 1}},
  };
  for (const auto& c : cases) {
    Reset();
    const UnitPtr unit = c.rear ? rear_[static_cast<size_t>(c.which)] : front_[static_cast<size_t>(c.which)];
    group_->RemoveUnit(unit);
    std::vector<UnitPtr> front, rear;
    for (const int i : c.frontLeft) front.push_back(i < 0 ? nullptr : front_[static_cast<size_t>(i)]);
    for (const int i : c.rearLeft) rear.push_back(rear_[static_cast<size_t>(i)]);
    EXPECT_EQ(group_->units_, front) << c.what;
    EXPECT_EQ(group_->rear_, rear) << c.what;
    // The unit keeps its group, so results still find where it fought.
    EXPECT_EQ(unit->group_.lock(), group_) << c.what;
  }
}

TEST_F(GroupPlaces, AUnitListedTwiceInTheRearLeavesWhole) {
  group_->rear_.push_back(rear_[0]);
  group_->RemoveUnit(rear_[0]);
  EXPECT_EQ(group_->rear_, (std::vector<UnitPtr>{rear_[1], rear_[2]}));
}

TEST_F(GroupPlaces, TheFrontSlotsClearedAreThoseOfTheUnitsOwnGroup) {
  // Another group's removal clears the unit's slot in its own group, and
  // that group's rear list is left alone.
  auto other = std::make_shared<FieldGroup>();
  other->units_.assign(FieldGroup::UNIT_NUM, nullptr);
  other->units_[0] = front_[0];
  other->rear_ = {rear_[0]};
  other->RemoveUnit(front_[0]);
  other->RemoveUnit(rear_[0]);
  EXPECT_EQ(group_->units_[0], nullptr);
  EXPECT_EQ(other->units_[0], front_[0]);
  EXPECT_TRUE(other->rear_.empty());
  EXPECT_EQ(group_->rear_.size(), 3U);
}

TEST_F(GroupPlaces, AUnitWithoutAGroupLeavesThisGroupsPlaces) {
  front_[1]->group_.reset();
  group_->RemoveUnit(front_[1]);
  EXPECT_EQ(group_->units_[1], nullptr);
  EXPECT_EQ(group_->units_[0], front_[0]);
  group_->RemoveUnit(nullptr);
  EXPECT_EQ(group_->rear_.size(), 3U);
}

// The bonus averages the standing front units' numbers; a unit down or in
// the rear does not count.
TEST(GroupAbility, TheRankPointBonusAveragesTheStandingFrontUnits) {
  auto group = std::make_shared<FieldGroup>();
  group->units_.resize(FieldGroup::UNIT_NUM);
  const auto join = [&group](int32_t index, int32_t number, int32_t state, bool rear) {
    auto fighter = std::make_shared<Fighter>();
    fighter->enchantPotence_ = SkillData::CreatePotentValues();
    fighter->enchantPotence_[SkillData::CMDID_RANKPOINT_BONUS]->SetNumber(number);
    fighter->state_ = state;
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    if (rear) {
      unit->rear_ = true;
      group->SetUnit(unit);
    } else {
      group->SetFrontUnit(unit, index);
    }
  };
  EXPECT_EQ(group->GetRankPointBonus(), 0) << "no unit";
  join(0, 30, Fighter::STATE_NORMAL, false);
  join(1, 15, Fighter::STATE_ACTION, false);
  join(2, 90, Fighter::STATE_LEAVE, false);
  join(0, 70, Fighter::STATE_NORMAL, true);
  EXPECT_EQ(group->GetRankPointBonus(), 22) << "(30 + 15) / 2";
}

// The industry weighs the standing front units' numbers from the highest
// down by halving weights, whatever order the units stand in; a unit down
// adds nothing.
TEST(GroupAbility, TheIndustryWeighsTheStandingUnitsFromTheHighestDown) {
  auto group = std::make_shared<FieldGroup>();
  group->units_.resize(FieldGroup::UNIT_NUM);
  const auto join = [&group](int32_t index, int32_t number, int32_t state) {
    auto fighter = std::make_shared<Fighter>();
    fighter->enchantPotence_ = SkillData::CreatePotentValues();
    fighter->enchantPotence_[SkillData::CMDID_INDUSTRY]->SetNumber(number);
    fighter->state_ = state;
    auto unit = std::make_shared<FieldUnit>();
    unit->Init(FieldUnit::TYPE_MEMBER, fighter);
    group->SetFrontUnit(unit, index);
  };
  EXPECT_EQ(group->GetIndustry(), 0) << "no unit";
  join(0, 10, Fighter::STATE_NORMAL);
  join(1, 40, Fighter::STATE_NORMAL);
  join(2, 20, Fighter::STATE_ACTION);
  EXPECT_EQ(group->GetIndustry(), 52) << "40 + 20 / 2 + 10 / 4";
  join(3, 99, Fighter::STATE_LEAVE);
  EXPECT_EQ(group->GetIndustry(), 52) << "a unit down counts for nothing";
  join(3, 7, Fighter::STATE_NORMAL);
  EXPECT_EQ(group->GetIndustry(), 52) << "the fourth weighs 12 percent: 7 adds 0";
}

}  // namespace
}  // namespace gametest
