// Skill records: the row, the level tables, the IQ and aura revisions, the
// enchantment a skill gives and its duration, the found state and its
// stream form.

#include <gtest/gtest.h>

#include <set>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::SkillData;

// Builds a fresh record from a row kit. The kit is taken by value, so a test can chain Set or Drop
// on SkillRow() and no other test sees the change. Each Set names a column by its index and gives
// its raw text, which means the column numbers below are tied to the row layout the constructor
// reads.
SkillData Skill(RowKit row = SkillRow()) { return SkillData(row.Line()); }

TEST(SkillData, ReadsTheRow) {
  const SkillData s = Skill();
  EXPECT_EQ(s.id_, 5);
  EXPECT_EQ(s.name_.ToUtf8(), "Strike");
  EXPECT_EQ(s.GetSkillType(), SkillData::TYPE_ACTIVE);
  EXPECT_EQ(s.icon_, 7);
  EXPECT_EQ(s.GetLevelMax(), 10);
  EXPECT_TRUE(s.IsField());
  EXPECT_FALSE(s.IsBattle());
  EXPECT_EQ(s.movementPer_, 100);
  ASSERT_EQ(s.textUse_.Length(), 2);
  EXPECT_EQ(s.textUse_[1].ToUtf8(), "Again");
  EXPECT_FALSE(s.IsEnchant());
  EXPECT_FALSE(s.IsUseAura());
  EXPECT_FALSE(s.IsIqRevise());
}

// Column 12 is read against the level list in column 8, so both get three entries here. The text 1
// and 2 become 10 and 20, while -1 marks "none" and must stay -1 rather than become -10.
TEST(SkillData, ShotCountsReadTimesTenExceptNone) {
  const SkillData s = Skill(SkillRow().Set(12, "1,2,-1").Set(8, "1,5,10"));
  ASSERT_EQ(s.shotNums_.Length(), 3);
  EXPECT_EQ(s.shotNums_[0], 10);
  EXPECT_EQ(s.shotNums_[1], 20);
  EXPECT_EQ(s.shotNums_[2], -1);
}

// A missing column has its own exception type. For text that is not a number the test asks merely
// that something is thrown, both for a plain column (2) and for one entry inside a list (11).
TEST(SkillData, ShortOrBadRowsFail) {
  EXPECT_THROW(Skill(SkillRow().Drop(1)), orvel::IllegalFileException);
  EXPECT_ANY_THROW(Skill(SkillRow().Set(2, "x")));
  EXPECT_ANY_THROW(Skill(SkillRow().Set(11, "1,a")));
}

// Between the ends of the table values lie on a straight line with the fraction dropped. Level 5
// is 4/9 of the way from 1 to 10, so value is 10 + 90 * 4 / 9 = 50, fuel 5 + 4 * 4 / 9 = 6 and
// shots 10 + 10 * 4 / 9 = 14. Outside the table the answers differ by getter: the value is
// NO_VALUE, the skill points are -1, and fuel and shots fall back to the first entry.
TEST(SkillData, LevelTablesInterpolateInsideAndMarkOutside) {
  const SkillData s = Skill();
  struct Case {
    int32_t level, value, fuel, shots, point;
  } cases[] = {
      {0, SkillData::NO_VALUE, 5, 10, -1}, {1, 10, 5, 10, 2},   {5, 50, 6, 14, 10},
      {10, 100, 9, 20, 20},                {11, SkillData::NO_VALUE, 5, 10, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(s.GetValue(nullptr, c.level, -1), c.value);
    EXPECT_EQ(s.GetFuel(c.level), c.fuel);
    EXPECT_EQ(s.GetShotNum(c.level), c.shots);
    EXPECT_EQ(s.GetCountMax(c.level), -1);
    EXPECT_EQ(s.GetAcquirePoint(c.level), c.point);
  }
}

// The floor of 1 holds inside the table, where a cost of 0 is raised to 1. Level 0 lies outside it
// and keeps the marker -1, so the floor must not be applied to that marker.
TEST(SkillData, SkillPointsNeverFallBelowOne) {
  const SkillData s = Skill(SkillRow().Set(9, "0,0"));
  EXPECT_EQ(s.GetAcquirePoint(1), 1);
  EXPECT_EQ(s.GetAcquirePoint(0), -1);
}

// The line from 10 to 100 runs over levels 2 to 10, so level 6 is halfway: 10 + 90 * 4 / 8 = 55.
// Level 1 sits before the line and asks for the first entry and half again, 15, which makes it
// dearer than level 2.
TEST(SkillData, AcquireIqStartsItsLineOneLevelLate) {
  const SkillData s = Skill();
  const std::pair<int32_t, int32_t> cases[] = {{0, -1}, {1, 15}, {2, 10}, {6, 55}, {10, 100}, {11, -1}};
  for (const auto& [level, iq] : cases) EXPECT_EQ(s.GetAcquireIq(level), iq) << "level " << level;
  // Only level 1 gets the half again, wherever the table starts.
  const SkillData later = Skill(SkillRow().Set(8, "3,10"));
  // Level 3 is the first entry of this table, yet it costs the plain 10 and not 15.
  EXPECT_EQ(later.GetAcquireIq(3), 10);
}

// Columns 14 and 15 hold the fuel costs and the use limits, with -1 for "none". A fuel cost of 0
// still counts as a cost, so the check has to compare against -1 and not against zero. Empty lists
// give false as well.
TEST(SkillData, IsSingNeedsAFuelCostOrAUseLimit) {
  const struct {
    const char* fuels;
    const char* counts;
    bool sing;
  } cases[] = {{"-1,-1", "-1,-1", false}, {"0,0", "-1,-1", true}, {"-1,-1", "3,3", true}, {"", "", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(Skill(SkillRow().Set(14, c.fuels).Set(15, c.counts)).IsSing(), c.sing) << c.fuels << " " << c.counts;
  }
}

TEST(SkillData, IqRevisionMovesTheValueAwayFromZeroByTheHalvingCurve) {
  // Step 100 on a value of 50: the first 50 IQ points count fully, the next
  // 100 at half rate, and the bonus is the sum in hundredths.
  const struct {
    const char* values;
    int32_t iq;
    int32_t expected;
  } cases[] = {{"50,50", 40, 50}, {"50,50", 250, 51}, {"-50,-50", 250, -51}, {"50,50", 5050, 53}, {"0,0", 900, 0}};
  // At IQ 40 the sum is 40 hundredths, less than a whole point, so 50 stays 50. At 250 the first
  // 150 points already make 50 + 50 = 100 hundredths, one whole point, and the value moves to 51,
  // or from -50 to -51. A value of 0 has no side to move to and stays 0.
  for (const auto& c : cases) {
    const SkillData s = Skill(SkillRow().Set(11, c.values).Set(26, "1").Set(28, "1").Set(29, "100"));
    game::PotentUnitValues unit;
    unit.iq = c.iq;
    EXPECT_EQ(s.GetValue(&unit, nullptr, 1, -1, -1), c.expected) << c.values << " iq " << c.iq;
    // Without a unit the IQ passed as the last argument leaves the table value as it is. The
    // expected value is read off the first character of the case's text.
    EXPECT_EQ(s.GetValue(nullptr, nullptr, 1, -1, c.iq), c.values[0] == '-' ? -50 : (c.values[0] == '0' ? 0 : 50));
  }
  // A revision per potence command leaves the value alone.
  const SkillData perCommand = Skill(SkillRow().Set(26, "0").Set(28, "1").Set(29, "100"));
  game::PotentUnitValues unit;
  unit.iq = 5000;
  // Column 26 is what differs from the cases above: with "0" there, even IQ 5000 leaves the
  // default row's first value of 10.
  EXPECT_EQ(perCommand.GetValue(&unit, nullptr, 1, -1, -1), 10);
}

// A tool item's own value replaces the table's, here 33 for 10, but an item of another category
// does not, even with the same toolValue_. The aura percentage is applied afterwards, to whichever
// value was chosen.
TEST(SkillData, ToolItemsAndAuraLevelsChangeTheValue) {
  game::ItemData tool;
  tool.category_ = game::ItemData::CATEGORY_ITEM;
  tool.toolValue_ = 33;
  game::ItemData head;
  head.category_ = game::ItemData::CATEGORY_HEAD;
  head.toolValue_ = 33;
  const SkillData s = Skill(SkillRow().Set(24, "0").Set(25, "100,200"));
  EXPECT_EQ(s.GetValue(&tool, 1, -1), 33);
  EXPECT_EQ(s.GetValue(&head, 1, -1), 10);
  // Aura level -1 means no aura and gives the neutral 100 percent. Levels from 0 run along column
  // 25, and one past the end, such as 12, is held at the last entry, 200.
  EXPECT_EQ(s.GetAuraRevValue(-1), 100);
  EXPECT_EQ(s.GetAuraRevValue(0), 100);
  EXPECT_EQ(s.GetAuraRevValue(9), 200);
  EXPECT_EQ(s.GetAuraRevValue(12), 200);
  EXPECT_EQ(s.GetValue(nullptr, 10, 9), 200);
  // The tool's 33 at 200 percent.
  EXPECT_EQ(s.GetValue(&tool, 1, 9), 66);
  // The marker for a level outside the table must come through unscaled, or callers could no
  // longer compare it with NO_VALUE.
  EXPECT_EQ(s.GetValue(nullptr, 11, 9), SkillData::NO_VALUE);
  // Column 24 chooses what the aura scales: "0" is the value, "1" the shots and, in the duration
  // tests below, "2" the enchantment's turns. Whatever was not chosen stays at 100 percent.
  EXPECT_EQ(s.GetAuraRevShot(9), 100);
  EXPECT_EQ(Skill(SkillRow().Set(24, "1").Set(25, "100,200")).GetAuraRevShot(9), 200);
}

// The skill's text has the value for the given level filled in, 50 at level 5. An item passed
// along puts its own text in place of the whole sentence.
TEST(SkillData, ExplanationShowsTheValueOrTheItemsText) {
  const SkillData s = Skill();
  EXPECT_EQ(s.GetExplain(5, nullptr).ToUtf8(), "Hits for 50.");
  game::ItemData item;
  item.explain_ = u"Item text";
  EXPECT_EQ(s.GetExplain(5, &item).ToUtf8(), "Item text");
}

// Column 56 holds the turns, column 42 the percentage used against enemies and column 55 the
// minimum. Three turns at 50 percent are 1.5, cut to 1. At 10 percent they would come to 0 and are
// held at 1. With a minimum of 2 the first result is raised to 2, and for a target that is no
// enemy column 42 has no effect.
TEST(SkillData, EnchantTurnsReviseForEnemiesAndMinimum) {
  EXPECT_EQ(Skill(SkillRow().Set(56, "3")).GetEnchantTurn(0, false), 3);
  EXPECT_EQ(Skill(SkillRow().Set(56, "3").Set(42, "50")).GetEnchantTurn(0, true), 1);
  EXPECT_EQ(Skill(SkillRow().Set(56, "3").Set(42, "10")).GetEnchantTurn(0, true), 1);
  EXPECT_EQ(Skill(SkillRow().Set(56, "3").Set(42, "50")).GetEnchantTurn(0, false), 3);
  EXPECT_EQ(Skill(SkillRow().Set(56, "3").Set(42, "50").Set(55, "2")).GetEnchantTurn(0, true), 2);
  EXPECT_TRUE(Skill(SkillRow().Set(56, "3")).IsEnchant());
}

// Three turns at 150 percent are 4.5, so a call returns 4 or 5 by chance. The fixed seed makes the
// run repeatable, and 200 calls are enough for both results to turn up.
TEST(SkillData, AuraTimeRevisionRoundsTheFractionByChance) {
  game::Util::Randomize(7);
  const SkillData s = Skill(SkillRow().Set(56, "3").Set(24, "2").Set(25, "150,150"));
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(s.GetEnchantTurn(0, false, 4));
  EXPECT_EQ(seen, (std::set<int32_t>{4, 5}));
  std::set<int32_t> plain;
  // Without an aura there is no fraction to round, so repeated calls agree on 3.
  for (int i = 0; i < 50; ++i) plain.insert(s.GetEnchantTurn(0, false, -1));
  EXPECT_EQ(plain, (std::set<int32_t>{3}));
}

// This overload takes no level and draws a duration between the ends of the table instead. It is
// picked by the argument types, a bool in first place, so replacing false by 0 in these calls
// would change which function is meant.
TEST(SkillData, RandomDurationSpansTheTable) {
  game::Util::Randomize(11);
  const SkillData s = Skill(SkillRow().Set(56, "2,4"));
  std::set<int32_t> seen;
  for (int i = 0; i < 200; ++i) seen.insert(s.GetEnchantTurn(false));
  EXPECT_EQ(seen, (std::set<int32_t>{2, 3, 4}));
  std::set<int32_t> one;
  // A single entry leaves nothing to draw, and the minimum in column 55 then lifts 3 to 5.
  const SkillData single = Skill(SkillRow().Set(56, "3").Set(55, "5"));
  for (int i = 0; i < 20; ++i) one.insert(single.GetEnchantTurn(false));
  EXPECT_EQ(one, (std::set<int32_t>{5}));
  // With the aura: 2 to 4 turns at 150 % give 3 to 6.
  const SkillData aura = Skill(SkillRow().Set(56, "2,4").Set(24, "2").Set(25, "150,150"));
  std::set<int32_t> longer;
  for (int i = 0; i < 400; ++i) longer.insert(aura.GetEnchantTurn(false, 3));
  // A drawn 2 gives 3, a drawn 3 gives 4.5 and so 4 or 5 by chance, and a drawn 4 gives 6. Both
  // random steps have to work for the full set to appear.
  EXPECT_EQ(longer, (std::set<int32_t>{3, 4, 5, 6}));
}

// A row is an index, a mode and an amount: mode -1 subtracts (10 - 4 = 6), 0 sets (4) and 1 adds
// (14). The row with index 9 lies beyond the four entries and the last row has no amount; both are
// skipped, so dest[3] stays 10. The const on dest covers the handle, not its elements, which are
// written in place.
TEST(SkillData, CalcBadEnchantRatioSubtractsSetsAndAdds) {
  const sys::Array<int32_t> dest{10, 10, 10, 10};
  const SkillData::Int2 rows{sys::Array<int32_t>{0, -1, 4}, sys::Array<int32_t>{1, 0, 4}, sys::Array<int32_t>{2, 1, 4},
                             sys::Array<int32_t>{9, 1, 4}, sys::Array<int32_t>{3, 1}};
  SkillData::CalcBadEnchantRatio(dest, rows);
  EXPECT_EQ(dest[0], 6);
  EXPECT_EQ(dest[1], 4);
  EXPECT_EQ(dest[2], 14);
  EXPECT_EQ(dest[3], 10);
}

// Finding a skill marks it as new once. Repeating the change on a skill already found must not set
// the mark again, or a skill the player has looked at would show up as new.
TEST(SkillData, FoundStateAndItsStreamForm) {
  SkillData s = Skill();
  s.ChangeState(SkillData::STATE_FINDED);
  EXPECT_TRUE(s.new_);
  s.new_ = false;
  s.ChangeState(SkillData::STATE_FINDED);
  EXPECT_FALSE(s.new_);
  s.NewGame();
  EXPECT_EQ(s.state_, SkillData::STATE_UNFINDED);
  EXPECT_FALSE(s.new_);
  // Column 69 makes a skill known from the start, and NewGame then goes through the found state
  // with its new mark.
  SkillData known = Skill(SkillRow().Set(69, "1"));
  known.NewGame();
  EXPECT_EQ(known.state_, SkillData::STATE_FINDED);
  EXPECT_TRUE(known.new_);

  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  known.Serialize(os);
  const game::ByteArray bytes = os->ToByteArray();
  // The stream form is two bytes, holding the state and the new mark. Its length is part of the
  // save format, so a change here breaks reading what was saved before.
  ASSERT_EQ(bytes.Length(), 2);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[1], 1);
  // Starts from the default row, which does not begin as found, so the state checked below can
  // come only from the stream.
  SkillData back = Skill();
  back.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_EQ(back.state_, SkillData::STATE_FINDED);
  EXPECT_TRUE(back.new_);
}

// Skills that give another skill's enchantment through their use potence.
class SkillEnchants : public GameWorld {
 protected:
  // Fills slots 8 and 9 of a ten-slot table and leaves the rest null. The tests rely on three
  // cases: a skill with a ratio of 40, one with a ratio of 0, and numbers that are empty (3) or
  // past the end (40).
  void SetUp() override {
    GameWorld::SetUp();
    App().skillData_ = sys::Array<std::shared_ptr<SkillData>>(10);
    App().skillData_[8] = std::make_shared<SkillData>(SkillRow().Set(0, "8").Set(56, "2").Set(40, "40").Line());
    App().skillData_[9] = std::make_shared<SkillData>(SkillRow().Set(0, "9").Set(56, "2").Set(40, "0").Line());
  }
  // The application data is reset while the world still stands, and the base class is taken down
  // after that.
  void TearDown() override {
    game::AppData::ResetForTest();
    GameWorld::TearDown();
  }
};

// The potence in column 39 names skill 8, but the skill has turns of its own in column 56 and so
// answers with itself. The result reads skill id, level, ratio.
TEST_F(SkillEnchants, OwnEnchantmentComesFirst) {
  const auto e = Skill(SkillRow().Set(56, "3").Set(40, "70").Set(39, "17@0,8")).GetEnchant(nullptr, 0, 4, -1, nullptr);
  ASSERT_TRUE(e);
  EXPECT_EQ(*e, (std::array<int32_t, 3>{5, 4, 70}));
}

// Commands are split by '#', and 17 is the one that names a skill; 3 is passed over. After it come
// the skill, then the ratio, then the level, split by '@'. A missing ratio is taken from the named
// skill, with its 0 read as 100. Terms joined by '&' add up, so 30 and 5 give 35. A missing level,
// or -1, keeps the caller's 4.
TEST_F(SkillEnchants, UsePotenceNamesTheSkillRatioAndLevel) {
  const struct {
    const char* potence;
    std::array<int32_t, 3> expected;
  } cases[] = {
      {"17@0,8", {8, 4, 40}},
      {"17@0,9", {9, 4, 100}},
      {"17@0,8@0,30&0,5", {8, 4, 35}},
      {"17@0,8@0,30@0,2", {8, 2, 30}},
      {"17@0,8@0,30@0,-1", {8, 4, 30}},
      {"3@0,5#17@0,8", {8, 4, 40}},
  };
  for (const auto& c : cases) {
    const auto e = Skill(SkillRow().Set(39, c.potence)).GetEnchant(nullptr, 0, 4, -1, nullptr);
    ASSERT_TRUE(e) << c.potence;
    EXPECT_EQ(*e, c.expected) << c.potence;
  }
}

// The four ways to get nothing: no potence, a potence without command 17, a number whose slot is
// null, and a number beyond the ten slots. The last must be tested against the table's length
// before the slot is read.
TEST_F(SkillEnchants, NoEnchantmentWithoutOneOrForAnUnknownSkill) {
  EXPECT_FALSE(Skill().GetEnchant(nullptr, 0, 4, -1, nullptr));
  EXPECT_FALSE(Skill(SkillRow().Set(39, "3@0,5")).GetEnchant(nullptr, 0, 4, -1, nullptr));
  EXPECT_FALSE(Skill(SkillRow().Set(39, "17@0,3")).GetEnchant(nullptr, 0, 4, -1, nullptr));
  EXPECT_FALSE(Skill(SkillRow().Set(39, "17@0,40")).GetEnchant(nullptr, 0, 4, -1, nullptr));
}

// The unit overloads take the level from the pilot's skillLevel_ at the skill's own id, 5. Level 5
// gives 2 + 9 * 4 / 9 = 6 uses. Levels 0 and 12 lie outside the table and get the first entries,
// as in the overloads that take a level.
TEST_F(SkillEnchants, PerUnitLookUpsUseThePilotsLevelOfTheSkill) {
  const SkillData s = Skill(SkillRow().Set(15, "2,11"));
  auto pilot = std::make_shared<game::Character>(0);
  pilot->skillLevel_ = sys::Array<int8_t>(10);
  game::PotentUnitValues unit;
  unit.pilot = pilot;
  const struct {
    int8_t level;
    int32_t fuel, shots, uses;
  } cases[] = {{0, 5, 10, 2}, {1, 5, 10, 2}, {5, 6, 14, 6}, {10, 9, 20, 11}, {12, 5, 10, 2}};
  for (const auto& c : cases) {
    pilot->skillLevel_[5] = c.level;
    // The braces widen the int8_t to int, since gtest would print it as a character otherwise.
    EXPECT_EQ(s.GetFuel(&unit), c.fuel) << int{c.level};
    EXPECT_EQ(s.GetShotNum(&unit), c.shots) << int{c.level};
    EXPECT_EQ(s.GetCountMax(&unit), c.uses) << int{c.level};
  }
  // The cast names the unit overload. Without a unit the first table entry applies.
  EXPECT_EQ(s.GetFuel(static_cast<const game::PotentUnit*>(nullptr)), 5);
}

}  // namespace
}  // namespace gametest
