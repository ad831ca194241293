// Stage map expansion: spreading the rows, route shapes, the margins, the
// start cell, the event distribution and the same map every time.

#include <gtest/gtest.h>

#include <map>

#include "engine/sys/Clock.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/Util.h"
#include "game/data/StageData.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/DataKit.h"

namespace gametest {
namespace {

using game::StageData;

constexpr int32_t kTop = 14;   // rows above the first source row
constexpr int32_t kLeft = 25;  // columns left of the source map

std::string Cells(int n, const std::string& cell = "-1,0,-1") {
  std::string row;
  for (int i = 0; i < n; ++i) row += (i == 0 ? "" : "&") + cell;
  return row;
}

class StageMap : public GameWorld {
 protected:
  sys::Array<game::IntTable> Expand(const RowKit& row) {
    const StageData s(0, row.Line());
    return s.ExpandMap();
  }
  static int32_t Count(const sys::Array<game::IntTable>& map, int32_t value, int32_t what) {
    int32_t n = 0;
    for (const auto& row : map) {
      for (const auto& cell : row) n += cell[what] == value ? 1 : 0;
    }
    return n;
  }
};

TEST_F(StageMap, PathCellsTakeTheirShapesFromTheirNeighbours) {
  const auto row = Expand(StageRow());
  for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(row[kTop][kLeft + x][StageData::MC_ROUTE], 2 + x) << x;
  EXPECT_EQ(row[kTop][kLeft + 2][StageData::MC_SRC], (2 << 8) | 0);

  const auto pair = Expand(StageRow().Set(19, "-1,0,-1@-1,0,-1"));
  EXPECT_EQ(pair[kTop][kLeft][StageData::MC_ROUTE], 8);
  EXPECT_EQ(pair[kTop + 1][kLeft][StageData::MC_ROUTE], 1);
  EXPECT_EQ(pair[kTop + 1][kLeft][StageData::MC_SRC], -1);  // a connector comes from no source cell
  EXPECT_EQ(pair[kTop + 2][kLeft][StageData::MC_ROUTE], 9);
  EXPECT_EQ(pair[kTop + 2][kLeft][StageData::MC_SRC], (0 << 8) | 1);

  // Every combination of right, down and left has its shape: a cross of
  // five cells over two rows.
  const auto t = Expand(StageRow().Set(19, "-1,0,-1&-1,0,-1&-1,0,-1@-1,-1,-1&-1,0,-1&-1,-1,-1"));
  EXPECT_EQ(t[kTop][kLeft][StageData::MC_ROUTE], 2);
  EXPECT_EQ(t[kTop][kLeft + 1][StageData::MC_ROUTE], 6);
  EXPECT_EQ(t[kTop][kLeft + 2][StageData::MC_ROUTE], 4);
  EXPECT_EQ(t[kTop + 2][kLeft + 1][StageData::MC_ROUTE], 9);
  EXPECT_EQ(t[kTop + 1][kLeft][StageData::MC_ROUTE], -1);
}

TEST_F(StageMap, AMarginOfEmptyGroundSurroundsThePaths) {
  const auto map = Expand(StageRow());
  EXPECT_EQ(map.Length(), kTop + 1 + 14);
  EXPECT_EQ(map[0].Length(), kLeft + 3 + 6);
  // A ground chip line past the margin stretches it so that the map has
  // that row, which the line fills.
  const auto lined = Expand(StageRow().Set(20, "100&0&&1@100&0&40&2"));
  EXPECT_EQ(lined.Length(), kTop + 40 + 1);
  for (const auto& cell : lined[40]) EXPECT_EQ(cell[StageData::MC_LAND], 2);
  for (const auto& cell : lined[39]) EXPECT_EQ(cell[StageData::MC_LAND], 1);
  // A line no map could hold fails rather than allocate it.
  EXPECT_THROW(Expand(StageRow().Set(20, "100&0&&1@100&0&2000000000&2")), orvel::IllegalFileException);
}

TEST_F(StageMap, AStartIsChosenOnlyWhenTheTableGivesNone) {
  const auto chosen = Expand(StageRow());
  EXPECT_EQ(Count(chosen, StageData::EVENT_START, StageData::MC_EVENT), 1);
  EXPECT_EQ(chosen[kTop][kLeft][StageData::MC_EVENT], StageData::EVENT_START);
  const auto given = Expand(StageRow().Set(19, "-1,0,-1&-1,0,-1&-1,0,3"));
  EXPECT_EQ(Count(given, StageData::EVENT_START, StageData::MC_EVENT), 1);
  EXPECT_EQ(given[kTop][kLeft + 2][StageData::MC_EVENT], StageData::EVENT_START);
}

TEST_F(StageMap, EventsAreDistributedByTheirShares) {
  struct Case {
    const char* rows;
    std::map<int32_t, int32_t> placed;
  };
  const Case cases[] = {
      {"0,50", {{0, 5}}},
      {"0,50&4,50", {{0, 5}, {4, 2}}},
      {"4,-1&5,-1&6,-1", {{4, 4}, {5, 3}, {6, 3}}},
      {"0,30&5,-1", {{0, 3}, {5, 7}}},
  };
  // Ten free path cells after a start given by the table.
  const std::string map = "-1,0,3&" + Cells(10);
  for (const Case& c : cases) {
    const auto expanded = Expand(StageRow().Set(19, map).Set(22, c.rows));
    for (const auto& [event, n] : c.placed) {
      EXPECT_EQ(Count(expanded, event, StageData::MC_EVENT), n) << c.rows << " event " << event;
    }
  }
  // An event the table already placed counts against its row's share.
  const auto held = Expand(StageRow().Set(19, "-1,0,3&-1,0,0&-1,0,0&" + Cells(8)).Set(22, "0,50"));
  EXPECT_EQ(Count(held, 0, StageData::MC_EVENT), 5);
}

TEST_F(StageMap, AStageExpandsTheSameWayEveryTime) {
  const RowKit row = StageRow()
                         .Set(19, Cells(6) + "@" + Cells(6, "-1,-1,-1") + "@" + Cells(6))
                         .Set(20, "100&0&&1,2,3@40&1&&4,5@60&0&1,2,3&6")
                         .Set(21, "30&2&&7,8@50&0&0&9")
                         .Set(22, "0,40&4,-1")
                         .Set(23, "77");
  const StageData stage(0, row.Line());
  game::Util::Randomize(5);
  const auto first = stage.ExpandMap();
  game::Util::Randomize(6);
  const auto second = stage.ExpandMap();
  ASSERT_EQ(first.Length(), second.Length());
  for (int32_t r = 0; r < first.Length(); ++r) {
    for (int32_t c = 0; c < first[r].Length(); ++c) {
      ASSERT_TRUE(SequenceEqual(first[r][c], second[r][c])) << r << "," << c;
    }
  }
  // The chips cover the land: nothing is left without ground.
  EXPECT_EQ(Count(first, -1, StageData::MC_LAND), 0);
  EXPECT_GT(Count(first, 4, StageData::MC_LAND) + Count(first, 5, StageData::MC_LAND), 0);
  // The cached map is built once.
  StageData cached(0, row.Line());
  const auto& built = cached.GetMap();
  EXPECT_TRUE(ReferenceEquals(built, cached.GetMap()));
  cached.ResetMap();
  EXPECT_TRUE(cached.expandMap_.IsNull());
}

TEST_F(StageMap, TheGeneratorIsReseededFromTheClockAfterwards) {
  sys::ScopedClock clock(std::make_shared<testsupport::HeldClock>(1700000000123));
  const StageData stage(0, StageRow().Set(20, "100&0&&1,2").Line());
  stage.ExpandMap();
  std::vector<int32_t> after;
  for (int i = 0; i < 4; ++i) after.push_back(game::Util::Random(1000));
  game::Util::Randomize(1700000000123);
  std::vector<int32_t> fromClock;
  for (int i = 0; i < 4; ++i) fromClock.push_back(game::Util::Random(1000));
  EXPECT_EQ(after, fromClock);
}

}  // namespace
}  // namespace gametest
