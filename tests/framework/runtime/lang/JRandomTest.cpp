/*
 * Pins the exact numbers JRandom produces for each selectable engine, and how seeds, bounds and
 * the fix switch change them. The engine choice and the fix switch are static and affect all
 * instances, while each instance holds its own state for each engine. SetLogic therefore decides
 * which of those states the next draw advances.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/runtime/lang/JRandom.h"

namespace orvel {
namespace {

// Restores the process-wide switches after each test.
class JRandomTest : public ::testing::Test {
 protected:
  // Runs even when a test stops at a fatal assertion, so a changed engine or seed switch can't
  // leak into the next test.
  void TearDown() override {
    JRandom::SetLogic(JRandom::Logics::Default);
    JRandom::SetFix(false);
  }
};

struct LogicCase {
  JRandom::Logics logic;
  int64_t seed;
  int32_t first[3];
};

TEST_F(JRandomTest, EachLogicGivesItsKnownSequence) {
  // Seeds are narrowed to 32 bits, so 2^32 + 12345 gives the sequence of 12345, and for the
  // Default engine so does -12345. The logic value 7 gives the Default sequence.
  const LogicCase cases[] = {
      {JRandom::Logics::Default, 0, {1559595546, 1755192844, 1649316166}},
      {JRandom::Logics::Ombra2018, 0, {1976681210, 551155468, 2145952487}},
      {JRandom::Logics::Xorshift128, 0, {88675226, -1027908693, 1291460570}},
      {JRandom::Logics::Default, 12345, {143337951, 150666398, 1663795458}},
      {JRandom::Logics::Default, 4294967296LL + 12345, {143337951, 150666398, 1663795458}},
      {JRandom::Logics::Default, -12345, {143337951, 150666398, 1663795458}},
      {static_cast<JRandom::Logics>(7), 0, {1559595546, 1755192844, 1649316166}},
  };
  for (const auto& c : cases) {
    JRandom::SetLogic(c.logic);
    JRandom r(c.seed);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(r.NextInt(), c.first[i]) << "logic " << static_cast<int>(c.logic) << " seed " << c.seed;
    }
  }
}

TEST_F(JRandomTest, NegativeSeedsActAsPositiveOnesForTheSubtractiveEngines) {
  for (auto logic : {JRandom::Logics::Default, JRandom::Logics::Ombra2018}) {
    JRandom::SetLogic(logic);
    JRandom negative(-12345);
    JRandom positive(12345);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(negative.NextInt(), positive.NextInt()) << static_cast<int>(logic);
  }
}

TEST_F(JRandomTest, OnlyTheChosenEngineAdvances) {
  JRandom r(0);
  EXPECT_EQ(r.NextInt(), 1559595546);
  JRandom::SetLogic(JRandom::Logics::Xorshift128);
  EXPECT_EQ(r.NextInt(), 88675226);
  JRandom::SetLogic(JRandom::Logics::Ombra2018);
  EXPECT_EQ(r.NextInt(), 1976681210);
  JRandom::SetLogic(JRandom::Logics::Default);
  // This is the second Default value for seed 0: the draws from the other two engines in between
  // neither advanced nor restarted it.
  EXPECT_EQ(r.NextInt(), 1755192844);
  EXPECT_EQ(JRandom::Logic(), JRandom::Logics::Default);
}

TEST_F(JRandomTest, BoundedDraws) {
  JRandom::SetLogic(JRandom::Logics::Xorshift128);
  JRandom r(0);
  EXPECT_EQ(r.NextInt(0), 88675226);                 // n = 0: the raw value
  // In C++ the remainder takes the sign of the dividend, so this draw is -693. Callers can't
  // assume a result between 0 and n - 1.
  EXPECT_EQ(r.NextInt(1000), -1027908693 % 1000);    // the sign of the raw value
  EXPECT_LT(-1027908693 % 1000, 0);
  EXPECT_EQ(r.NextInt(-1), 0);                       // and the engine advanced
  // Three draws are discarded to match the three bounded draws above. Equal fourth values prove
  // that the bounds 0 and -1 each consumed one draw as well.
  JRandom again(0);
  again.NextInt();
  again.NextInt();
  again.NextInt();
  EXPECT_EQ(r.NextInt(), again.NextInt());

  JRandom::SetLogic(JRandom::Logics::Default);
  JRandom d(0);
  EXPECT_EQ(d.NextInt(-10), 1559595546 % -10);
  // NextLong yields the second 32-bit draw, widened; it does not combine two draws into 64 bits.
  EXPECT_EQ(d.NextLong(), int64_t{1755192844});
}

TEST_F(JRandomTest, FixReplacesEverySeedByZero) {
  JRandom::SetFix(true);
  JRandom r(987654321);
  EXPECT_EQ(r.NextInt(), 1559595546);
  r.SetSeed(5);
  EXPECT_EQ(r.NextInt(), 1559595546);
  // Turning the switch off doesn't reseed an existing instance; the new seed counts from the next
  // SetSeed.
  JRandom::SetFix(false);
  r.SetSeed(12345);
  EXPECT_EQ(r.NextInt(), 143337951);
}

TEST_F(JRandomTest, SetSeedRestartsEveryEngine) {
  JRandom r(0);
  r.NextInt();
  JRandom::SetLogic(JRandom::Logics::Xorshift128);
  r.NextInt();
  // The call is made while Xorshift128 is selected, yet the Default engine, which had already
  // advanced once, starts over too.
  r.SetSeed(0);
  EXPECT_EQ(r.NextInt(), 88675226);
  JRandom::SetLogic(JRandom::Logics::Default);
  EXPECT_EQ(r.NextInt(), 1559595546);
}

TEST_F(JRandomTest, DefaultSeedIsTheCurrentTime) {
  // The clock must be installed before the instance is built, since the constructor reads the
  // time. 2^32 + 12345 ms narrows to seed 12345, whose first value is expected below.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(4294967296LL + 12345));
  JRandom r;
  EXPECT_EQ(r.NextInt(), 143337951);
}

TEST(Xorshift128, RejectsAnAllZeroState) {
  Xorshift128 x(1);
  // A xorshift generator can't leave the all-zero state and would return 0 forever. One nonzero
  // word, as in the next call, is enough.
  EXPECT_THROW(x.SetSeed(0u, 0u, 0u, 0u), sys::ArgumentException);
  x.SetSeed(0u, 0u, 0u, 1u);
  EXPECT_NE(x.Next(), 0);
  // The sign bit of the seed is cleared.
  Xorshift128 negative(-1);
  Xorshift128 positive(0x7FFFFFFF);
  EXPECT_EQ(negative.Next(), positive.Next());
}

}  // namespace
}  // namespace orvel
