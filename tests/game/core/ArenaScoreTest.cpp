#include <gtest/gtest.h>

#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/model/ArenaTeam.h"
#include "tests/support/game/GameWorld.h"

namespace {

using game::AppData;
using game::ArenaTeam;

class ArenaScoreTest : public gametest::ScriptWorld {
 protected:
  ArenaTeam Team(int32_t pilots, int32_t score, int32_t rank = 1) {
    ArenaTeam t;
    t.score_ = score;
    t.teamRank_ = rank;
    for (int32_t i = 0; i < pilots; ++i) t.pilots_.push_back(std::make_shared<game::Character>(i));
    return t;
  }
  void Score(int32_t s) { Int(AppData::SAVEI_ARENA_SERVER_SCORE) = s; }
};

TEST_F(ArenaScoreTest, RateClassesAroundThePlayersScore) {
  Score(1000);
  struct Case {
    int32_t pilots, score, want;
  } cases[] = {
      {4, 1000, 1},  // L 1000
      {4, 1200, 2},  // L 1200
      {4, 1100, 2},  // L = S + 100 is class 2
      {4, 1099, 1},
      {4, 950, 0},   // L 950 = S - 50
      {4, 951, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    EXPECT_EQ(App().GetArenaRate(Team(c.pilots, c.score)), c.want);
  }
  EXPECT_EQ(AppData::GetArenaCost(Team(4, 0)), 6);
}

TEST_F(ArenaScoreTest, BonusHalvesItsExcessAndHasAFloor) {
  Score(0);
  struct Case {
    int32_t pilots, rank;
    int64_t want;
  } cases[] = {
      {4, 10, 5000},    // 5000, untouched
      {4, 30, 10000},   // 15000 -> 10000 -> 10000
      {4, 100, 18750},  // 50000 -> 27500 -> 18750
      {1, 1, 500},      // 125 raised to 500
      {3, 7, 2600},     // 2625 rounded down to 50
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    EXPECT_EQ(App().GetArenaBonus(Team(c.pilots, 0, c.rank)), c.want);
  }
}

TEST_F(ArenaScoreTest, ALowRateShrinksTheBonus) {
  Score(1000);
  // A team far below the player earns at the low end of the curve.
  EXPECT_LT(App().GetArenaBonus(Team(4, 0, 10)), 5000);
  EXPECT_GE(App().GetArenaBonus(Team(4, 0, 10)), 500);
  EXPECT_EQ(App().GetArenaBonus(Team(4, 1000, 10)), 5000);
}

TEST_F(ArenaScoreTest, ResultScoresStayWithinZeroAndFiveThousand) {
  struct Case {
    int32_t score, count, target, members;
    bool win;
    int32_t want;
  } cases[] = {
      {0, 0, 0, 4, false, 0},        // a loss at 0 takes nothing
      {4990, 0, 5000, 4, true, 10},  // at most up to 5000
      {5200, 0, 5000, 4, true, 0},   // already above: no gain
      {1000, 0, 1000, 4, true, 33},  // 400 / 12
      {1000, 0, 1000, 4, false, -33},
      {1000, 0, 9000, 4, true, 99},  // the cap at the first battle
      {1000, 25, 9000, 4, true, 31}, // the cap after 25 battles
      {1000, 0, 0, 4, true, 1},      // at least 1 for a win
      {1000, 0, 1000, 1, true, 8},   // one opponent pilot: a quarter
      {20, 0, 0, 4, false, -20},     // never below 0
      {20, 0, 3000, 4, false, -1},   // a loss to a stronger side: -1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.score << " " << c.count << " " << c.target << " " << c.win);
    EXPECT_EQ(AppData::GetArenaResultScore(c.score, c.count, c.target, c.members, c.win), c.want);
  }
}

TEST_F(ArenaScoreTest, BothSidesOfAResult) {
  Score(1000);
  Int(AppData::SAVEI_ARENA_COUNT) = 0;
  const auto s = App().GetArenaResultScores(Team(4, 1000), true);
  EXPECT_EQ(s[0], 33);
  // The opponent as if it had fought 99 battles with four pilots, and lost.
  EXPECT_EQ(s[1], AppData::GetArenaResultScore(1000, 99, 1000, 4, false));
  EXPECT_LT(s[1], 0);
}

}  // namespace
