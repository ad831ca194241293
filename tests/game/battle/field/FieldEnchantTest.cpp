// Field enchants: adding, refreshing and replacing them, their order, the
// event they paint over the map, the turns they add to the time limit and
// the turn change that wears them out.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::Field;
using game::SkillData;

// Tests set up skills in the app's table first and cast afterwards, because AddEnchant looks the
// id up there and refuses an unknown one. The skill table is shared by every field of a test while
// the enchant list belongs to one field, so a test that needs a clean list makes a local Field and
// leaves field_ alone.
class FieldEnchants : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    // Room for the white and blue areas.
    App().skillData_ = PlainSkills(130);
    field_.timeLimit_ = 20;
  }

  // A field skill of `turns` turns in a group (-1 none) with a priority.
  SkillData& FieldSkill(int32_t id, int32_t turns, int32_t group = -1, int32_t priority = 0) {
    // The entry is returned by reference so that a test can set more on it, such as enchantOrder_
    // or enchantPotence_, before the cast.
    SkillData& skill = EnchantSkill(id, turns);
    skill.groupId_ = group;
    skill.priority_ = priority;
    return skill;
  }

  // A squad member whose pilot has `level` in skill id.
  std::shared_ptr<game::Fighter> Caster(int32_t id, int8_t level) {
    auto plane = PlaneUnit();
    auto pilot = Pilot();
    pilot->skillLevel_[id] = level;
    plane->pilot_ = pilot;
    return plane;
  }

  std::vector<int32_t> Ids() const {
    std::vector<int32_t> ids;
    for (const auto& e : field_.enchants_) ids.push_back(e->skillId_);
    return ids;
  }

  Field field_;
};

// For "64@5&10" and a limit of 20, the flat part gives 25, ten percent of 25 is 2.5, cut to 2, and
// the result is 27.
TEST_F(FieldEnchants, TheTimeLimitAddsTheFlatBonusThenThePercentOfTheSum) {
  struct Case {
    const char* potence;
    int32_t limit;
    int32_t expected;
  };
  const Case cases[] = {
      {.potence = "", .limit = 20, .expected = 20},
      {.potence = "64@5&10", .limit = 20, .expected = 27},
      {.potence = "64@0&50", .limit = 20, .expected = 30},
      // Truncated towards zero: 21 x -10 / 100 is -2.
      {.potence = "64@0&-10", .limit = 21, .expected = 19},
      // Another command adds nothing.
      {.potence = "3@5&10", .limit = 20, .expected = 20},
  };
  for (const Case& c : cases) {
    // A new field for each case keeps bonuses from piling up, since skill 4 is redefined each time
    // round.
    Field field;
    field.timeLimit_ = c.limit;
    EnchantSkill(4, 3, c.potence);
    ASSERT_TRUE(field.AddEnchant(nullptr, 4, nullptr)) << c.potence;
    EXPECT_EQ(field.GetTimeLimit(), c.expected) << c.potence;
  }
}

// Percents are summed before the cut to a whole number: 20 percent of 28 is 5.6, so 5 is added.
// Cutting 10 percent of 28 twice would add only 2 + 2 and end at 32.
TEST_F(FieldEnchants, SkillAndLunchBonusesAddUp) {
  EnchantSkill(4, 3, "64@5&10");
  auto lunch = std::make_shared<game::ItemData>();
  lunch->id_ = 1;
  lunch->lunchPotence_ = Table("64@3&10");
  // Slot 0 stays null so that the lunch's index in the table equals its id_ of 1.
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>{nullptr, lunch};
  ASSERT_TRUE(field_.AddEnchant(nullptr, 4, nullptr));
  // Skill id -1 marks a lunch; its effect comes from the item passed as the third argument.
  ASSERT_TRUE(field_.AddEnchant(nullptr, -1, lunch.get()));
  // (20 + 8) + 28 x 20 / 100.
  EXPECT_EQ(field_.GetTimeLimit(), 33);
  const auto item = field_.SearchEnchant(-1);
  ASSERT_TRUE(item);
  EXPECT_EQ(item->itemId_, 1);
  EXPECT_EQ(item->level_, 1);
  EXPECT_EQ(item->turn_, -1);
}

// Doubling 2000000000 gives 4000000000, past the largest int32_t. The sum has to be held at that
// maximum, as a wrapped value would be negative and every turn would count as past the limit.
TEST_F(FieldEnchants, HugeBonusesKeepTheLimitInRange) {
  field_.timeLimit_ = 2000000000;
  EnchantSkill(4, 3, "64@0&100");
  ASSERT_TRUE(field_.AddEnchant(nullptr, 4, nullptr));
  EXPECT_EQ(field_.GetTimeLimit(), 2147483647);
}

// Without a group, a second cast refreshes the record in place, and level and turns each keep the
// larger value. Level 1 against a record of level 2 with 5 turns changes nothing; level 4 against
// one with 1 turn raises it to level 4 and back to the skill's 3 turns.
TEST_F(FieldEnchants, ACastAgainKeepsTheHigherLevelAndNeverShortens) {
  FieldSkill(4, 3);
  ASSERT_TRUE(field_.AddEnchant(Caster(4, 2), 4, nullptr));
  ASSERT_EQ(Ids(), (std::vector<int32_t>{4}));
  const auto enchant = field_.enchants_[0];
  EXPECT_EQ(enchant->level_, 2);
  EXPECT_EQ(enchant->turn_, 3);
  enchant->turn_ = 5;
  EXPECT_TRUE(field_.AddEnchant(Caster(4, 1), 4, nullptr));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{4}));
  EXPECT_EQ(field_.enchants_[0], enchant);
  EXPECT_EQ(enchant->level_, 2);
  EXPECT_EQ(enchant->turn_, 5);
  enchant->turn_ = 1;
  EXPECT_TRUE(field_.AddEnchant(Caster(4, 4), 4, nullptr));
  EXPECT_EQ(enchant->level_, 4);
  EXPECT_EQ(enchant->turn_, 3);
}

TEST_F(FieldEnchants, ACasterWithoutPilotCastsAtLevelOne) {
  FieldSkill(4, 3);
  ASSERT_TRUE(field_.AddEnchant(PlaneUnit(), 4, nullptr));
  EXPECT_EQ(field_.enchants_[0]->level_, 1);
}

TEST_F(FieldEnchants, AGroupTakesAnEqualOrStrongerSkillAndRefusesAWeakerOne) {
  struct Case {
    int32_t priority;
    bool takes;
  };
  for (const Case c : {Case{4, false}, Case{5, true}, Case{6, true}}) {
    Field field;
    FieldSkill(4, 3, 1, 5);
    FieldSkill(6, 2, 1, c.priority);
    ASSERT_TRUE(field.AddEnchant(nullptr, 4, nullptr));
    // With 1 turn left, the old record differs from its own fresh 3 turns and from the newcomer's
    // 2, so the turn count shows whether it was replaced, refreshed or left alone.
    field.enchants_[0]->turn_ = 1;
    // The check has to come before the cast, which changes the list when it succeeds.
    EXPECT_EQ(field.CheckEnchantPossible(6), c.takes) << c.priority;
    EXPECT_EQ(field.AddEnchant(nullptr, 6, nullptr), c.takes) << c.priority;
    ASSERT_EQ(field.enchants_.size(), 1u) << c.priority;
    EXPECT_EQ(field.enchants_[0]->skillId_, c.takes ? 6 : 4) << c.priority;
    EXPECT_EQ(field.enchants_[0]->turn_, c.takes ? 2 : 1) << c.priority;
  }
  // A skill of a group cast again comes back fresh, even shorter.
  Field field;
  FieldSkill(4, 3, 1, 5);
  ASSERT_TRUE(field.AddEnchant(nullptr, 4, nullptr));
  const auto first = field.enchants_[0];
  first->turn_ = 9;
  ASSERT_TRUE(field.AddEnchant(nullptr, 4, nullptr));
  ASSERT_EQ(field.enchants_.size(), 1u);
  // Holding the old record in first keeps its memory in use, so a new record cannot get the same
  // address and pass for the old one.
  EXPECT_NE(field.enchants_[0], first);
  EXPECT_EQ(field.enchants_[0]->turn_, 3);
  EXPECT_EQ(field.SearchEnchantGroup(1), field.enchants_[0]);
  EXPECT_EQ(field.SearchEnchantGroup(2), nullptr);
}

// The order numbers are 2, 1, 2 for skills 4, 5, 6. Skill 5 moves ahead of 4, skill 6 stays behind
// 4 as the later of two equals, and the lunch goes to the front although it was added last.
TEST_F(FieldEnchants, ListsLunchesFirstThenByEnchantOrderKeepingTies) {
  FieldSkill(4, 3).enchantOrder_ = 2;
  FieldSkill(5, 3).enchantOrder_ = 1;
  FieldSkill(6, 3).enchantOrder_ = 2;
  ASSERT_TRUE(field_.AddEnchant(nullptr, 4, nullptr));
  ASSERT_TRUE(field_.AddEnchant(nullptr, 5, nullptr));
  ASSERT_TRUE(field_.AddEnchant(nullptr, 6, nullptr));
  ASSERT_TRUE(field_.AddEnchant(nullptr, -1, nullptr));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1, 5, 4, 6}));
  // An unknown skill is refused.
  EXPECT_FALSE(field_.AddEnchant(nullptr, 500, nullptr));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1, 5, 4, 6}));
}

TEST_F(FieldEnchants, TheLaterAreaEnchantDecidesWhatTheCellsShow) {
  FieldSkill(SkillData::ID_WHITE_AREA, 3).enchantOrder_ = 1;
  FieldSkill(SkillData::ID_BLUE_AREA, 3).enchantOrder_ = 2;
  // -99 means that no area enchant is active; the white area alone gives -1, so -1 must not be
  // read as "none".
  EXPECT_EQ(field_.overwriteCell_, -99);
  ASSERT_TRUE(field_.AddEnchant(nullptr, SkillData::ID_BLUE_AREA, nullptr));
  EXPECT_EQ(field_.overwriteCell_, game::StageData::EVENT_BLUE);
  // The white area sorts before the blue one, which still decides.
  ASSERT_TRUE(field_.AddEnchant(nullptr, SkillData::ID_WHITE_AREA, nullptr));
  EXPECT_EQ(field_.overwriteCell_, game::StageData::EVENT_BLUE);
  EXPECT_TRUE(field_.DelEnchant(SkillData::ID_BLUE_AREA));
  EXPECT_EQ(field_.overwriteCell_, -1);
  EXPECT_TRUE(field_.DelEnchant(SkillData::ID_WHITE_AREA));
  EXPECT_EQ(field_.overwriteCell_, -99);
  EXPECT_FALSE(field_.DelEnchant(SkillData::ID_WHITE_AREA));
}

TEST_F(FieldEnchants, AChangeOfTheAreaEventShowsAgainOnErasedCellsAndNoOtherCallDoes) {
  FieldSkill(SkillData::ID_WHITE_AREA, 3).enchantOrder_ = 1;
  FieldSkill(SkillData::ID_BLUE_AREA, 3).enchantOrder_ = 2;
  // One cell whose event the map erased, one as built.
  const auto erased = std::make_shared<game::FieldChip>(0, 0);
  const auto kept = std::make_shared<game::FieldChip>(1, 0);
  erased->overwritable_ = false;
  // The cells must be in place before the cast, which resets their overwritable_ flag when the
  // area event changes.
  field_.mapchips_ = {{erased, kept}};
  ASSERT_TRUE(field_.AddEnchant(nullptr, SkillData::ID_BLUE_AREA, nullptr));
  EXPECT_TRUE(erased->overwritable_) << "the blue area is a change from none";
  EXPECT_TRUE(kept->overwritable_);
  // The white area sorts before the blue one: the event stays blue, so the
  // erased cell stays erased.
  erased->overwritable_ = false;
  ASSERT_TRUE(field_.AddEnchant(nullptr, SkillData::ID_WHITE_AREA, nullptr));
  EXPECT_FALSE(erased->overwritable_);
  EXPECT_TRUE(field_.DelEnchant(SkillData::ID_BLUE_AREA));
  EXPECT_EQ(field_.overwriteCell_, -1);
  EXPECT_TRUE(erased->overwritable_) << "blue to white is a change";
}

TEST_F(FieldEnchants, ADisposedFieldKeepsNoEnchant) {
  FieldSkill(SkillData::ID_BLUE_AREA, 3);
  ASSERT_TRUE(field_.AddEnchant(nullptr, SkillData::ID_BLUE_AREA, nullptr));
  ASSERT_FALSE(field_.enchants_.empty());
  field_.Dispose();
  EXPECT_TRUE(field_.enchants_.empty());
}

// An enchant at 0 turns is removed at a turn change, and one above 0 is counted down. Two turns
// thus go 2, 1, 0 and end at the third change, while the lunch's -1 never runs out.
TEST_F(FieldEnchants, ATurnChangeWearsEnchantsOutAfterTheirTurns) {
  FieldSkill(4, 0);
  FieldSkill(5, 2);
  ASSERT_TRUE(field_.AddEnchant(nullptr, 4, nullptr));
  ASSERT_TRUE(field_.AddEnchant(nullptr, 5, nullptr));
  ASSERT_TRUE(field_.AddEnchant(nullptr, -1, nullptr));
  // Both counters start above 0 so that their reset, and the copy of the old decimal into
  // lastTurnDecimal_, can be seen.
  field_.turnDecimal_ = 40;
  field_.turnChangeFrame_ = 100;
  EXPECT_TRUE(field_.PassageTurn());
  EXPECT_EQ(field_.GetTurn(), 2);
  EXPECT_EQ(field_.lastTurn_, 1);
  EXPECT_EQ(field_.lastTurnDecimal_, 40);
  EXPECT_EQ(field_.turnDecimal_, 0);
  EXPECT_EQ(field_.turnChangeFrame_, 0);
  // 0 turns: gone at the first change; 2 turns: at the third.
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1, 5}));
  EXPECT_TRUE(field_.PassageTurn());
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1, 5}));
  EXPECT_TRUE(field_.PassageTurn());
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1}));
  for (int32_t i = 0; i < 5; ++i) field_.PassageTurn();
  EXPECT_EQ(Ids(), (std::vector<int32_t>{-1}));
}

TEST_F(FieldEnchants, ATurnChangeIsWithinTheLimitUpToTheLimitItself) {
  field_.timeLimit_ = 3;
  EXPECT_TRUE(field_.PassageTurn());   // turn 2
  EXPECT_TRUE(field_.PassageTurn());   // turn 3
  EXPECT_FALSE(field_.PassageTurn());  // turn 4
  // A bonus that runs out with the change counts no more.
  Field field;
  field.timeLimit_ = 1;
  FieldSkill(4, 0, -1).enchantPotence_ = Table("64@1&0");
  ASSERT_TRUE(field.AddEnchant(nullptr, 4, nullptr));
  EXPECT_EQ(field.GetTimeLimit(), 2);
  // Enchants wear out before the new turn is compared with the limit: the bonus is gone, the limit
  // is back to 1 and turn 2 is past it. Comparing first would find turn 2 within the limit of 2.
  EXPECT_FALSE(field.PassageTurn());
}

TEST_F(FieldEnchants, ATurnChangeWalksACopyOfTheList) {
  FieldSkill(4, 3);
  FieldSkill(5, 3);
  // Two records of one skill that run out together: removing the last one
  // removes both, and the walk goes on over the list as it was.
  for (const int32_t id : {4, 5, 5}) {
    auto enchant = std::make_shared<game::FighterEnchant>();
    enchant->skillId_ = id;
    enchant->turn_ = id == 4 ? 3 : 0;
    // The records are pushed straight into the list because AddEnchant would merge a second cast
    // of skill 5 into the first.
    field_.enchants_.push_back(enchant);
  }
  EXPECT_TRUE(field_.PassageTurn());
  ASSERT_EQ(Ids(), (std::vector<int32_t>{4}));
  EXPECT_EQ(field_.enchants_[0]->turn_, 2);
}

}  // namespace
}  // namespace gametest
