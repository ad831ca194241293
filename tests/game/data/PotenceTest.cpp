// Potence: formulas and their stack, the command table and accumulators,
// the evaluation of a table entry with its IQ revision, and the term check.

#include <gtest/gtest.h>

#include <string>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/SkillData.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::PotentUnit;
using game::PotentUnitValues;
using game::PotentValue;
using game::SkillData;

// Checks how skill tables written as text are parsed, evaluated and turned into effects. Three
// helpers read a cell into nested integer arrays: # separates entries, @ the blocks of an entry, &
// the rows of a block and commas the numbers. Formula runs one row as a small stack program,
// GetPotentValue evaluates a block's rows to a number and a percent, PotentValue accumulates such
// pairs for one command, and CheckTermPotence decides whether conditions hold for a unit. The
// later tests rely on the formula rules the first ones establish.
sys::Array<int32_t> Ints(const char* cell) { return game::Util::GetIntArray(orvel::String::FromUtf8(cell)); }
SkillData::Int3 Entry(const char* cell) { return game::Util::GetInt3Array(orvel::String::FromUtf8(cell)); }
SkillData::Int4 Table(const char* cell) { return game::Util::GetInt4Array(orvel::String::FromUtf8(cell)); }

int32_t Formula(const char* cell, int32_t value, const PotentUnit* unit = nullptr) {
  return SkillData::GetPotentFomulaValue(unit, Ints(cell), value, nullptr);
}

// A formula is read in pairs of symbol type and argument. Type 0 pushes an integer, 1 applies an
// operator, 2 pushes the value passed in, 3 a pilot status and 4 a status percent. Operators 0 to
// 3 add, subtract, multiply and divide. "2,0,0,10,1,2" with 7 pushes 7, pushes 10 and multiplies
// to 70. Division by zero gives 0, and NO_ARGUMENT counts as 1.
TEST(PotenceFormula, RunsThePostfixProgram) {
  const struct {
    const char* fomula;
    int32_t value;
    int32_t expected;
  } cases[] = {
      {"2,0,0,10,1,2", 7, 70},   // argument times 10
      {"5", 7, 5},               // a lone integer
      {"", 7, 0},                // empty
      {"0,7,0,0,1,3", 0, 0},     // 7 / 0
      {"0,7,0,2,1,3", 0, 3},     // truncated
      {"0,-7,0,2,1,3", 0, -3},   // towards zero
      {"0,7,0,2,1,1", 0, 5},     // subtraction keeps the order
      {"0,7,0,2,1,0", 0, 9},     // addition
      {"0,1,0,2", 0, 2},         // the last value pushed
      {"9,4", 0, 4},             // another symbol type pushes its argument
      {"0,4,0,3,1,9", 0, 9},     // an unknown operator leaves its argument
      {"2,0", SkillData::NO_ARGUMENT, 1},
      {"3,1", 0, 0},             // pilot status without a unit
      {"4,1", 0, 100},           // status percent without a unit
      {"0,2147483647,0,2,1,0", 0, -2147483647},  // wraps as the platform does
  };
  for (const auto& c : cases) EXPECT_EQ(Formula(c.fomula, c.value), c.expected) << c.fomula;
}

// Builds a formula that pushes 1 to n and applies no operator, so its result is n as long as the
// stack can hold them.
std::string Pushes(int n) {
  std::string cell;
  for (int i = 1; i <= n; ++i) cell += (i == 1 ? "" : ",") + std::string("0,") + std::to_string(i);
  return cell;
}

// The stack holds 32 values: 32 pushes give 32, and the 33rd fails. An operator short of operands
// also makes the whole result 0, even in the third case, where 5 * 6 = 30 was already worked out.
// In the last case the addition turns two values into one and so makes room for the final 9.
TEST(PotenceFormula, StackUnderAndOverflowGiveZeroAndOneLogLine) {
  const struct {
    std::string fomula;
    int32_t expected;
    size_t lines;
  } cases[] = {
      {"1,0", 0, 1},
      {"0,5,1,2", 0, 1},
      {"0,5,0,6,1,2,1,0", 0, 1},
      {Pushes(32), 32, 0},
      {Pushes(33), 0, 1},
      {Pushes(32) + ",1,0,0,9", 9, 0},
  };
  for (const auto& c : cases) {
    // The capture lives for one case, so each line count belongs to that formula alone.
    testsupport::ConsoleCapture console;
    EXPECT_EQ(Formula(c.fomula.c_str(), 0), c.expected) << c.fomula;
    EXPECT_EQ(console.Lines().size(), c.lines) << c.fomula;
  }
}

class PotenceWorld : public GameWorld {
 protected:
  // Tests on this fixture replace tables in App(), so the AppData state is reset before the base
  // class cleans up.
  void TearDown() override {
    game::AppData::ResetForTest();
    GameWorld::TearDown();
  }
};

TEST_F(PotenceWorld, FormulasReadThePilotsStatuses) {
  auto pilot = std::make_shared<game::Character>(0);
  PotentUnitValues unit;
  unit.pilot = pilot;
  pilot->status_[game::Character::STATUS_LUCK] = 12;
  // Status 5 is luck here: 12 * 2 = 24. Status 6 is not readable by formulas and acts like a
  // missing unit, with 0 as value and 100 as percent.
  EXPECT_EQ(Formula("3,5,0,2,1,2", 0, &unit), 24);
  EXPECT_EQ(Formula("3,6", 0, &unit), 0);    // not a formula status
  EXPECT_EQ(Formula("4,6", 0, &unit), 100);
  // The status percent grows at half rate up to 101 and at a quarter above.
  const struct {
    int16_t iq;
    int32_t status, percent;
  } cases[] = {{0, 0, 100}, {100, 100, 150}, {101, 101, 150}, {102, 102, 150}, {200, 200, 175}, {300, 300, 200}};
  // At 100 the percent is 100 + 100 / 2 = 150. From there a status of 200 adds 100 / 4 for 175,
  // and 300 adds 200 / 4 for 200. Whole-number division keeps 101 and 102 at 150.
  for (const auto& c : cases) {
    pilot->status_[game::Character::STATUS_IQ] = c.iq;
    EXPECT_EQ(Formula("3,1", 0, &unit), c.status) << c.iq;
    EXPECT_EQ(Formula("4,1", 0, &unit), c.percent) << c.iq;
  }
}

TEST(PotenceCommands, FlagsAndTheirAccumulators) {
  EXPECT_TRUE(SkillData::CheckCommand(SkillData::CMDID_RESIST_ENCHANT, SkillData::CMDFLAG_DOUBLE));
  EXPECT_TRUE(SkillData::CheckCommand(SkillData::CMDID_RESIST_ENCHANT, SkillData::CMDFLAG_VALUE_ONLY));
  EXPECT_FALSE(SkillData::CheckCommand(SkillData::CMDID_REMOVE_ENCHANT, SkillData::CMDFLAG_ADDITION));
  EXPECT_TRUE(SkillData::CheckCommand(SkillData::CMDID_ENCHANT, SkillData::CMDFLAG_ACTION));
  // CheckCommand answers false for an id outside the table, whereas building a PotentValue for
  // CMDID_END throws, as the end of this test shows.
  EXPECT_FALSE(SkillData::CheckCommand(-1, SkillData::CMDFLAG_ADDITION));
  EXPECT_FALSE(SkillData::CheckCommand(SkillData::CMDID_END, SkillData::CMDFLAG_ADDITION));
  EXPECT_EQ(SkillData::CMDPARAMLIST[SkillData::CMDID_ENCHANT][SkillData::CMDPARAM_VALUE_INDEX], 2);
  EXPECT_EQ(SkillData::CMDPARAMLIST[SkillData::CMDID_STATUS_DEF_TEC][SkillData::CMDPARAM_STATUS], 207);

  // There is one accumulator per command, found by its id. A command that distinguishes cases has
  // a row for each, such as one per bad enchantment, and the others have a single row.
  const auto values = SkillData::CreatePotentValues();
  ASSERT_EQ(values.Length(), SkillData::CMDID_END);
  // An untouched set-type command reads -1, an adding one 0.
  EXPECT_EQ(values[SkillData::CMDID_SKIP]->GetNumber(), -1);
  EXPECT_EQ(values[SkillData::CMDID_INVALID_DAMAGE]->GetNumber(), -1);
  EXPECT_EQ(values[SkillData::CMDID_HOMING]->GetNumber(), 0);
  EXPECT_EQ(values[SkillData::CMDID_RESIST_ENCHANT]->data_.Length(), SkillData::BADENCHANT_MAX);
  EXPECT_EQ(values[SkillData::CMDID_SIZE_HIT]->data_.Length(), 2);
  EXPECT_EQ(values[SkillData::CMDID_DAMAGE]->data_.Length(), 1);

  // SetValue stores its pair, while AddValue sums number and percent separately: twice {3, 5} in
  // row 1 makes 6 and 10.
  values[SkillData::CMDID_SKIP]->SetValue({4, 10});
  values[SkillData::CMDID_SIZE_HIT]->AddValue(1, {3, 5});
  values[SkillData::CMDID_SIZE_HIT]->AddValue(1, {3, 5});
  EXPECT_EQ(values[SkillData::CMDID_SIZE_HIT]->GetNumber(1), 6);
  EXPECT_EQ(values[SkillData::CMDID_SIZE_HIT]->GetPercent(1), 10);
  // Resetting works on the existing accumulators and returns each to its own start value, so a
  // set-type command goes back to -1 and not to 0.
  SkillData::InitPotentValues(values);
  EXPECT_EQ(values[SkillData::CMDID_SKIP]->GetNumber(), -1);
  EXPECT_EQ(values[SkillData::CMDID_SKIP]->GetPercent(), 0);
  EXPECT_EQ(values[SkillData::CMDID_SIZE_HIT]->GetNumber(1), 0);
  EXPECT_THROW(PotentValue(SkillData::CMDID_END), sys::ArgumentOutOfRangeException);
}

// The row count is the length of the table in App() at the moment the accumulator is built; the
// records themselves are left unset here. Accumulators therefore have to be created after the
// tables are in place.
TEST_F(PotenceWorld, AttributeAndCategoryCommandsHaveARowPerRecord) {
  App().attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(6);
  App().partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>(4);
  EXPECT_EQ(PotentValue(SkillData::CMDID_ATTR_GUARD).data_.Length(), 6);
  EXPECT_EQ(PotentValue(SkillData::CMDID_ATTR_OFFENSE).data_.Length(), 6);
  EXPECT_EQ(PotentValue(SkillData::CMDID_ARMS_MASTERY).data_.Length(), 4);
}

TEST(PotenceEntries, FindsTheFirstEntryOfACommand) {
  // Command 5 appears twice, with values 1 and 3. The lookup returns the first, so the later entry
  // has no effect on the 1 expected below.
  const SkillData::Int4 table = Table("5@0,1#7@0,2#5@0,3");
  EXPECT_TRUE(SkillData::CheckContainsPotence(table, 7));
  EXPECT_FALSE(SkillData::CheckContainsPotence(table, 8));
  EXPECT_FALSE(SkillData::CheckContainsPotence(SkillData::Int4(), 5));
  const auto v = SkillData::GetPotentValue(nullptr, 0, SkillData::GetPotentParam(table, 5), 1, 0, nullptr);
  ASSERT_TRUE(v);
  EXPECT_EQ((*v)[0], 1);
}

TEST(PotenceEntries, BlocksEvaluateToNumberAndPercent) {
  // Block 0 is the command id and block 1 its value, with the number formula first and the percent
  // formula after &. At level value 4 the number is 4 * 10 = 40 and the percent a constant 25. A
  // block without a percent row has percent 0, and an index outside the entry gives no value at
  // all.
  const SkillData::Int3 entry = Entry("12@2,0,0,10,1,2&0,25");
  const auto block0 = SkillData::GetPotentValue(nullptr, 0, entry, 0, 4, nullptr);
  ASSERT_TRUE(block0);
  EXPECT_EQ(*block0, (SkillData::Pair{12, 0}));
  const auto block1 = SkillData::GetPotentValue(nullptr, 0, entry, 1, 4, nullptr);
  ASSERT_TRUE(block1);
  EXPECT_EQ(*block1, (SkillData::Pair{40, 25}));
  EXPECT_FALSE(SkillData::GetPotentValue(nullptr, 0, entry, 2, 4, nullptr));
  EXPECT_FALSE(SkillData::GetPotentValue(nullptr, 0, entry, -1, 4, nullptr));
  // The table form takes the skill's level value, or 1 without a skill.
  const SkillData::Int4 table = Table("12@2,0,0,10,1,2");
  const auto noSkill = SkillData::GetPotentValue(nullptr, 0, table, 12, 1, nullptr, 5, -1, nullptr);
  ASSERT_TRUE(noSkill);
  EXPECT_EQ((*noSkill)[0], 10);
  const SkillData skill(SkillRow().Line());
  // The 5 is the skill level. This skill turns it into a level value of 50, and the formula makes
  // that 500; without a skill the argument is 1 and the result 10.
  const auto withSkill = SkillData::GetPotentValue(nullptr, 0, table, 12, 1, &skill, 5, -1, nullptr);
  ASSERT_TRUE(withSkill);
  EXPECT_EQ((*withSkill)[0], 500);
  EXPECT_FALSE(SkillData::GetPotentValue(nullptr, 0, table, 13, 1, &skill, 5, -1, nullptr));
}

TEST(PotenceEntries, ADoubleEntryAddsItsPairToTheRowItNames) {
  // In such an entry block 1 does not hold the value but the row to change, here 3, and block 2
  // holds the pair to add, here {10, 0}. The caller has to evaluate both and pass the first one's
  // number as the row.
  const SkillData::Int3 entry = Entry("19@0,3@0,10");
  ASSERT_TRUE(SkillData::CheckCommand(19, SkillData::CMDFLAG_DOUBLE));
  PotentValue acc(19);
  const auto row = SkillData::GetPotentValue(nullptr, 0, entry, 1, 1, nullptr);
  const auto pair = SkillData::GetPotentValue(nullptr, 0, entry, 2, 1, nullptr);
  ASSERT_TRUE(row && pair);
  acc.AddValue((*row)[0], *pair);
  EXPECT_EQ(acc.GetNumber(3), 10);
  EXPECT_EQ(acc.GetNumber(2), 0);
  EXPECT_EQ(acc.GetPercent(3), 0);
}

// A skill revising its commands by IQ: ratio 1 from IQ 0, step 100.
SkillData IqSkill(const char* cmdIds = "") {
  return SkillData(SkillRow().Set(26, "0").Set(27, "0").Set(28, "1").Set(29, "100").Set(30, cmdIds).Line());
}

TEST(PotenceEntries, IqRevisionOfTheValueBlock) {
  PotentUnitValues unit;
  unit.iq = 250;
  unit.statusMax[0] = 100;
  const SkillData skill = IqSkill();
  // IQ 250 is worth one point on a base of 50, and the base may come from the number or the
  // percent: 50 percent of a status maximum of 100 is also 50, so 0 becomes 1. The percent itself
  // is not changed. Only the block that holds the command's value is revised, which is why the
  // enchantment's id in block 1 stays 8.
  const struct {
    const char* entry;
    int32_t index;
    SkillData::Pair expected;
  } cases[] = {
      {"3@0,50", 1, {51, 0}},         // 50 with IQ 250: one point more
      {"3@0,-50", 1, {-51, 0}},       // away from zero
      {"3@0,0&0,50", 1, {1, 50}},     // the percent of the status source counts
      {"15@0,0&0,50", 1, {0, 50}},    // no status source: nothing to revise
      {"17@0,8@0,50", 2, {51, 0}},    // an enchantment's value is its second block
      {"18@0,8@0,50", 2, {50, 0}},    // not an adding command
      {"17@0,8@0,50", 1, {8, 0}},     // not the value block
  };
  for (const auto& c : cases) {
    const auto v = SkillData::GetPotentValue(&unit, unit.iq, Entry(c.entry), c.index, &skill, 0, nullptr);
    ASSERT_TRUE(v) << c.entry;
    EXPECT_EQ(*v, c.expected) << c.entry;
  }
  // Without a unit or skill, or for a command the skill does not list.
  EXPECT_EQ((*SkillData::GetPotentValue(nullptr, 250, Entry("3@0,50"), 1, &skill, 0, nullptr))[0], 50);
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("3@0,50"), 1, nullptr, 0, nullptr))[0], 50);
  const SkillData listed = IqSkill("5");
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("3@0,50"), 1, &listed, 0, nullptr))[0], 50);
  // Command 5 is on the list and gains the point, while command 3 on the line above keeps its 50.
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("5@0,50"), 1, &listed, 0, nullptr))[0], 51);
}

TEST(PotenceEntries, StatusSourcesOfTheCommandTable) {
  PotentUnitValues unit;
  unit.iq = 250;
  // With 100 here, 50 percent gives a base of 50 and so one point, as in the test above.
  unit.statusMax[5] = 100;
  unit.resistEnchant = sys::Array<int32_t>{0, 100};
  const SkillData skill = IqSkill();
  // The weapon's speck stands in for the status maximum when there is one.
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("7@0,0&0,50"), 1, &skill, 0, nullptr))[0], 1);
  // From here the function is set, and its 0 replaces the maximum of 100: 50 percent of nothing
  // leaves nothing to revise. It stays set for the two remaining checks, which draw on other
  // sources.
  unit.armsSpeck = [](int32_t) { return 0; };
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("7@0,0&0,50"), 1, &skill, 0, nullptr))[0], 0);
  // A part source contributes nothing; the resistance entry at the block's
  // index does.
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("9@0,0&0,50"), 1, &skill, 0, nullptr))[0], 0);
  // The block index is 1, so entry 1 of resistEnchant, the 100, is the source; entry 0 would have
  // given no point.
  EXPECT_EQ((*SkillData::GetPotentValue(&unit, 250, Entry("13@0,0&0,50"), 1, &skill, 0, nullptr))[0], 1);
}

// Three things must agree: column 26 at 0, a ratio other than 0 in column 28, and an adding
// command that the id list, if there is one, contains. The last two rows each break one of the
// column conditions.
TEST(PotenceEntries, IqRevCmdIdNeedsACommandRevisionOfAnAddingCommand) {
  EXPECT_TRUE(IqSkill().IsIqRevCmdId(SkillData::CMDID_AP_MAX));
  EXPECT_FALSE(IqSkill().IsIqRevCmdId(SkillData::CMDID_SKIP));
  EXPECT_FALSE(IqSkill("3,5").IsIqRevCmdId(SkillData::CMDID_HIT));
  EXPECT_TRUE(IqSkill("3,5").IsIqRevCmdId(SkillData::CMDID_SPEED));
  EXPECT_FALSE(SkillData(SkillRow().Set(26, "1").Set(28, "1").Line()).IsIqRevCmdId(SkillData::CMDID_AP_MAX));
  EXPECT_FALSE(SkillData(SkillRow().Set(26, "0").Set(28, "0").Line()).IsIqRevCmdId(SkillData::CMDID_AP_MAX));
}

// --- terms ---

int32_t Check(const PotentUnit* unit, const char* terms, int32_t arms = -1, const PotentUnit* target = nullptr) {
  return SkillData::CheckTermPotence(unit, Entry(terms), arms, target, SkillData::Int3(), -1,
                                     SkillData::TIMING_ALWAYS, SkillData::TIMING_ALWAYS);
}

// Index 0 of status and statusMax is what term subject 0 and its percent limits read.
PotentUnitValues Unit(int32_t ap, int32_t apMax) {
  PotentUnitValues u;
  u.status[0] = ap;
  u.statusMax[0] = apMax;
  return u;
}

// A term starts with a row of subject and operator, followed by rows of kind and value. "0,1&1,50"
// asks whether status 0 is at most 50 percent of its maximum, so 50 of 100 still holds and 51 does
// not.
TEST(PotenceTerms, HpAgainstAPercentOfTheMaximum) {
  const struct {
    int32_t ap;
    int32_t expected;
  } cases[] = {{0, 1}, {50, 1}, {51, 0}, {100, 0}};
  for (const auto& c : cases) {
    const PotentUnitValues u = Unit(c.ap, 100);
    EXPECT_EQ(Check(&u, "0,1&1,50"), c.expected) << c.ap;
  }
}

TEST(PotenceTerms, OperatorsCompareTheRowWithTheSubject) {
  const PotentUnitValues u = Unit(30, 100);
  // The subject is 30 throughout. Operator 1 holds for a limit of 30 but not 29, and 5 for 29 but
  // not 30. Operators 0 and 4 reject the equal value and accept 31; 2 and 3 do the reverse.
  // Operator 6 is unknown and makes the term fail.
  const struct {
    int32_t op;
    int32_t value;
    int32_t expected;
  } cases[] = {{0, 30, 0}, {0, 31, 1}, {1, 30, 1}, {1, 29, 0}, {2, 30, 1}, {2, 31, 0},
               {3, 30, 1}, {3, 31, 0}, {4, 30, 0}, {4, 31, 1}, {5, 29, 1}, {5, 30, 0}, {6, 30, 0}};
  for (const auto& c : cases) {
    const std::string terms = "0," + std::to_string(c.op) + "&0," + std::to_string(c.value);
    EXPECT_EQ(Check(&u, terms.c_str()), c.expected) << terms;
  }
}

// Subject 6 is compared with the weapon category passed to the call, not with anything in the
// unit. A category of -1, meaning no weapon, fails the term.
TEST(PotenceTerms, WeaponCategoryOfTheAction) {
  const PotentUnitValues u = Unit(1, 1);
  EXPECT_EQ(Check(&u, "6,3&0,20", 20), 1);
  EXPECT_EQ(Check(&u, "6,3&0,20", 19), 0);
  EXPECT_EQ(Check(&u, "6,3&0,20", -1), 0);
  // The weapon term is the one a missing subject can pass.
  EXPECT_EQ(Check(nullptr, "6,3&0,20", 20), 1);
  EXPECT_EQ(Check(nullptr, "0,1&0,20", 20), 0);
}

// Within a term one matching row is enough: 40 is not 10 but equals the second value. Terms joined
// by @ must all hold, so 40 and 41 together fail. No terms at all counts as met, whereas a term
// with no rows to match is not.
TEST(PotenceTerms, RowsAreAlternativesAndTermsAllMustHold) {
  const PotentUnitValues u = Unit(40, 100);
  EXPECT_EQ(Check(&u, "0,3&0,10&0,40"), 1);
  EXPECT_EQ(Check(&u, "0,3&0,10&0,20"), 0);
  EXPECT_EQ(Check(&u, "0,3&0,40@0,3&0,41"), 0);
  EXPECT_EQ(Check(&u, "0,3&0,40@0,1&0,41"), 1);
  EXPECT_EQ(Check(&u, "0,3"), 0);  // a term without value rows
  EXPECT_EQ(Check(&u, ""), 1);
  EXPECT_EQ(Check(&u, "12,3&0,0"), 0);  // an unknown term id
}

TEST(PotenceTerms, KindsTakeAPercentOfEitherUnitsMaximum) {
  PotentUnitValues u = Unit(40, 100);
  const PotentUnitValues other = Unit(0, 200);
  // Kind 2 takes the percent from the other unit's maximum, 20 percent of 200 = 40, and kind 1
  // from the unit's own, 40 percent of 100 = 40. Either needs a maximum to refer to, so the term
  // fails when the other unit or the status is missing.
  EXPECT_EQ(Check(&u, "0,3&2,20", -1, &other), 1);
  EXPECT_EQ(Check(&u, "0,3&2,20"), 0);           // no other unit
  EXPECT_EQ(Check(&u, "0,3&1,40"), 1);
  u.attribute = 2;
  EXPECT_EQ(Check(&u, "5,3&0,2"), 1);
  EXPECT_EQ(Check(&u, "5,3&1,2"), 0);            // no status behind the attribute
  EXPECT_EQ(Check(&u, "0,3&7,40"), 0);           // an unknown kind
}

TEST(PotenceTerms, EnchantmentMachineAndRandom) {
  PotentUnitValues u = Unit(1, 1);
  // A unit without the hasEnchant function counts as having no enchantment, so asking for id 4
  // fails and asking for its absence holds.
  EXPECT_EQ(Check(&u, "8,3&0,4"), 0);
  EXPECT_EQ(Check(&u, "8,0&0,4"), 1);
  u.hasEnchant = [](int32_t id) { return id == 4; };
  EXPECT_EQ(Check(&u, "8,3&0,4"), 1);
  EXPECT_EQ(Check(&u, "8,3&0,5"), 0);
  EXPECT_EQ(Check(&u, "9,3&0,1"), 0);
  u.machine = true;
  EXPECT_EQ(Check(&u, "9,3&0,1"), 1);
  // Two draws below 30: holds when either is.
  game::Util::Randomize(3);
  int held = 0;
  for (int i = 0; i < 400; ++i) held += Check(&u, "7,4&0,30&0,30");
  EXPECT_GT(held, 160);  // about 51 % of the draws
  EXPECT_LT(held, 250);
  // These two limits do not depend on luck: no draw is below 0 and each one is below 100.
  EXPECT_EQ(Check(&u, "7,4&0,0"), 0);
  EXPECT_EQ(Check(&u, "7,4&0,100"), 1);
}

TEST(PotenceTerms, TimingAndBothUnitsPasses) {
  const PotentUnitValues low = Unit(10, 100);
  const PotentUnitValues high = Unit(90, 100);
  const SkillData::Int3 half = Entry("0,1&1,50");
  // A term whose timing does not fit gives -1, which is distinct from the 0 of a condition that
  // fails. Term timing 2 also accepts timing 3, but 3 does not accept 2. Term timings 0 and -1 do
  // not restrict the moment.
  const struct {
    int32_t timing, termTiming, expected;
  } timings[] = {{1, 1, 1}, {2, 1, -1}, {2, 2, 1}, {3, 2, 1}, {1, 2, -1}, {3, 3, 1},
                 {2, 3, -1}, {4, 4, 1}, {0, 4, -1}, {4, 0, 1}, {2, -1, 1}};
  for (const auto& t : timings) {
    EXPECT_EQ(SkillData::CheckTermPotence(&low, half, -1, &high, SkillData::Int3(), -1, t.timing, t.termTiming),
              t.expected)
        << t.timing << " " << t.termTiming;
  }
  // Each unit is checked against its own terms, and both must pass: the second unit at 90 of 100
  // fails the half limit and turns the result to 0. A unit with no terms passes, but terms meant
  // for a missing second unit fail.
  EXPECT_EQ(SkillData::CheckTermPotence(&low, half, -1, &high, half, -1, 0, 0), 0);
  EXPECT_EQ(SkillData::CheckTermPotence(&low, half, -1, &low, half, -1, 0, 0), 1);
  EXPECT_EQ(SkillData::CheckTermPotence(&high, SkillData::Int3(), -1, &low, half, -1, 0, 0), 1);
  EXPECT_EQ(SkillData::CheckTermPotence(&low, half, -1, nullptr, half, -1, 0, 0), 0);
}

}  // namespace
}  // namespace gametest
