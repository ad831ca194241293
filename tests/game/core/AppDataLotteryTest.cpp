/*
 * Checks the weighted choice and the random amounts of money, points and medals that depend on the
 * player's rank. The choice is static and takes its weights as an argument; the amounts read the
 * rank from the save. Expected amounts come from seeding the generator, making the same draws in
 * the same order and seeding it again before the call.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::Util;

TEST(Lottery, WeightedChoiceSkipsZeroWeights) {
  Util::Randomize(7);
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(AppData::RandomChoice(IntArray{0, 0, 5}), 2);
  EXPECT_EQ(AppData::RandomChoice(IntArray{0, 0}), -1);
  EXPECT_EQ(AppData::RandomChoice(IntArray(0)), -1);
  EXPECT_EQ(AppData::RandomChoice(IntArray()), -1);
  // The second argument is a total given by the caller in place of the sum. A total of 0 leaves
  // nothing to draw, even with positive weights.
  EXPECT_EQ(AppData::RandomChoice(IntArray{3, 4}, 0), -1);
  for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(AppData::RandomChoice(IntArray{0, 9, 0}, 9), 1);
}

TEST(Lottery, WeightsBeyondTheIntRangeAreSummedWhole) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The int sum of the weights would wrap negative; the whole sum lets
  // every draw (at most 2147483646) land on an entry.
  std::set<int32_t> seen;
  for (int64_t seed = 0; seed < 40; ++seed) {
    Util::Randomize(seed);
    // Draw 0 falls on index 0 and the draws from 1 up to the int maximum on index 1.
    seen.insert(AppData::RandomChoice(IntArray{1, kMax, kMax}));
  }
  EXPECT_EQ(seen.count(-1), 0u);
  EXPECT_EQ(seen.count(1), 1u);
  // A given total whose walk passes the int range.
  for (int64_t seed = 0; seed < 40; ++seed) {
    Util::Randomize(seed);
    // The highest draw, kMax - 1, passes the first entry, and adding the second weight then
    // exceeds the int range.
    EXPECT_NE(AppData::RandomChoice(IntArray{kMax - 1, kMax}, kMax), -1);
  }
}

class LotteryAmountTest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().save_ = AppData::NewGameSave();
  }
  void SetRank(int32_t rank) { App().save_->ints[AppData::SAVEI_RANK] = rank; }
};

TEST_F(LotteryAmountTest, MoneyLiesInTheDampedBandInStepsOfFifty) {
  const struct {
    int32_t rank;
    int64_t low, high;
  } cases[] = {{1, 1500, 2200}, {20, 6100, 9050}, {70, 13600, 20250}, {0, 1200, 1750}};
  for (const auto& c : cases) {
    SetRank(c.rank);
    std::set<int64_t> seen;
    for (int64_t seed = 0; seed < 300; ++seed) {
      Util::Randomize(seed);
      // The amount grows by r percent and is rounded down to a step of 50. At rank 1, r = 49 gives
      // 1500 + 735 = 2235, hence the high end 2200.
      const int64_t r = Util::Random(50);
      Util::Randomize(seed);
      const int64_t money = App().RandomChoiceMoney();
      EXPECT_EQ(money % 50, 0) << c.rank;
      EXPECT_GE(money, c.low) << c.rank;
      EXPECT_LE(money, c.high) << c.rank;
      if (r == 0) {
        EXPECT_EQ(money, c.low) << c.rank;
      } else if (r == 49) {
        EXPECT_EQ(money, c.high) << c.rank;
      }
      seen.insert(money);
    }
    // Guards against a constant result, which could satisfy the band checks.
    EXPECT_GT(seen.size(), 5u) << c.rank;
  }
}

TEST_F(LotteryAmountTest, MoneyOfTheLargestRankDoesNotWrap) {
  SetRank(std::numeric_limits<int32_t>::max());
  Util::Randomize(1);
  EXPECT_GT(App().RandomChoiceMoney(), 0);
}

TEST_F(LotteryAmountTest, PointsAndMedalsDrawTheSpreadAfterTheScale) {
  const struct {
    int32_t rank;
    bool medal;
    // The scale k is 1 + rank / 3 for points and 1 + rank / 10 for medals, in whole numbers: rank
    // 30 gives 11 and 4.
    int32_t k, spread;
  } cases[] = {{0, false, 1, 3}, {0, true, 1, 2}, {30, false, 11, 3}, {30, true, 4, 2}, {999, false, 334, 3},
               {999, true, 100, 2}};
  for (const auto& c : cases) {
    SetRank(c.rank);
    for (int64_t seed = 0; seed < 60; ++seed) {
      Util::Randomize(seed);
      const int32_t r1 = Util::Random(50);
      // The percentage must be drawn before the spread, as swapping them changes the result. For k
      // = 11, r1 = 49 and r2 = 2 the amount is 11 + 2 + 5 = 18.
      const int32_t r2 = Util::Random(c.spread);
      Util::Randomize(seed);
      const int32_t got = c.medal ? App().RandomChoiceMedal() : App().RandomChoicePoint();
      EXPECT_EQ(got, c.k + r2 + c.k * r1 / 100) << c.rank << (c.medal ? " medal" : " point") << " seed " << seed;
    }
  }
  SetRank(std::numeric_limits<int32_t>::max());
  EXPECT_GT(App().RandomChoicePoint(), 0);
}

}  // namespace
}  // namespace gametest
