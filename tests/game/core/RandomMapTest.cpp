/*
 * Checks the random map generator and the distance map that measures its results. Small hand-made
 * tables pin down how distances are counted, and the property test then uses that same distance
 * map to prove generated maps connected. Map cells are -1 for empty, 0 for route, 1 for start and
 * 2 for goal. Generation may fail and return a null table, so the tests that need a map go through
 * a helper that seeds once and tries repeatedly. Whole maps are finally compared as text with
 * stored pictures.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using game::Util;

// Each row is sized from its own vector, so rows may differ in length.
IntTable Table(const std::vector<std::vector<int32_t>>& rows) {
  IntTable t(static_cast<int32_t>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    t[static_cast<int32_t>(r)] = IntArray(static_cast<int32_t>(rows[r].size()));
    for (size_t c = 0; c < rows[r].size(); ++c) t[static_cast<int32_t>(r)][static_cast<int32_t>(c)] = rows[r][c];
  }
  return t;
}

// One line a row: '.' empty, '#' route, 'S' start, 'G' goal.
std::string Picture(const IntTable& map) {
  std::string out;
  for (int32_t r = 0; r < map.Length(); ++r) {
    // Adding 1 turns the cell values -1 to 2 into the indexes 0 to 3 of the string, so a cell must
    // stay in that range: -1 gives '.', 2 gives 'G'.
    for (int32_t c = 0; c < map[r].Length(); ++c) out += ".#SG"[map[r][c] + 1];
    out += '\n';
  }
  return out;
}

// The first map a seed gives, trying at most 500 attempts.
IntTable FirstMap(int64_t seed, int32_t width, int32_t height, int32_t topography, const IntArray& info) {
  // Seeded once, before the loop: a failed attempt moves the random sequence on, while seeding
  // inside would repeat the same failure 500 times.
  Util::Randomize(seed);
  for (int attempt = 0; attempt < 500; ++attempt) {
    IntTable map = AppData::CreateRandomMap(width, height, topography, info);
    if (!map.IsNull()) return map;
  }
  // A null table means that every attempt failed; callers assert against it before they read the
  // map.
  return IntTable();
}

TEST(RandomMapDist, CountsStepsOverRouteCellsOnly) {
  const IntTable cells = Table({{1, 0, -1, 0},  //
                                {-1, 0, -1, 0},
                                {-1, 0, 0, 0}});
  // The arguments after the cells are start column, start row, width and height.
  const IntTable dist = AppData::MakeDistMap(cells, 0, 0, 4, 3);
  // The walk goes down column 1, along the bottom and up column 3. The top right cell is three
  // columns from the start but 7 steps away, because the -1 cells between block the direct way.
  // Cells not reached hold -1.
  const std::vector<std::vector<int32_t>> want = {{0, 1, -1, 7}, {-1, 2, -1, 6}, {-1, 3, 4, 5}};
  for (int32_t r = 0; r < 3; ++r) {
    for (int32_t c = 0; c < 4; ++c) EXPECT_EQ(dist[r][c], want[r][c]) << r << "," << c;
  }
}

TEST(RandomMapDist, StartCountsEvenOnAnEmptyCell) {
  // The start cell is -1 here, yet it gets distance 0 and the count goes on from it.
  const IntTable cells = Table({{-1, 0, 0}});
  const IntTable dist = AppData::MakeDistMap(cells, 0, 0, 3, 1);
  EXPECT_EQ(dist[0][0], 0);
  EXPECT_EQ(dist[0][1], 1);
  EXPECT_EQ(dist[0][2], 2);
}

TEST(RandomMap, HeightOneNeverYieldsAMapAndLeavesInfoAlone) {
  IntArray info(2);
  // Marker values: a failed attempt must not write to info, so both must survive all 600 calls.
  info[0] = 77;
  info[1] = 88;
  for (int32_t topography : {AppData::TOPOGRAPHY_NORMAL, AppData::TOPOGRAPHY_CURVE, AppData::TOPOGRAPHY_STRAIGHT}) {
    Util::Randomize(topography + 5);
    for (int attempt = 0; attempt < 200; ++attempt) {
      EXPECT_TRUE(AppData::CreateRandomMap(20, 1, topography, info).IsNull()) << topography;
    }
  }
  EXPECT_EQ(info[0], 77);
  EXPECT_EQ(info[1], 88);
}

// Every map is one network from a start in column 0 to a goal at a dead end,
// and info describes it.
TEST(RandomMap, MapsAreConnectedFromStartToADeadEndGoal) {
  for (int32_t topography : {AppData::TOPOGRAPHY_NORMAL, AppData::TOPOGRAPHY_CURVE, AppData::TOPOGRAPHY_STRAIGHT}) {
    for (int64_t seed = 1; seed <= 12; ++seed) {
      // Heights are 7, 9 or 11 (seed 1 gives 9, seed 2 gives 11, seed 3 gives 7), and widths run
      // from 18 to 40.
      const int32_t height = 7 + 2 * static_cast<int32_t>(seed % 3);
      const int32_t width = 16 + static_cast<int32_t>(seed * 2);
      IntArray info(2);
      const IntTable map = FirstMap(seed, width, height, topography, info);
      SCOPED_TRACE(testing::Message() << "topography " << topography << " seed " << seed);
      ASSERT_FALSE(map.IsNull());
      // The map may be smaller than asked for, so all later bounds come from the map itself.
      const int32_t h = map.Length();
      const int32_t w = map[0].Length();
      EXPECT_LE(h, height);
      EXPECT_LE(w, width);
      int32_t starts = 0, goals = 0, cells = 0, sx = -1, sy = -1, gx = -1, gy = -1;
      for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = 0; c < w; ++c) {
          const int32_t v = map[r][c];
          if (v != -1) ++cells;
          // The comma operators keep the count and both coordinates in the one statement under the
          // if. A second start would overwrite the first, so the position counts only once starts
          // is known to be 1.
          if (v == 1) ++starts, sx = c, sy = r;
          if (v == 2) ++goals, gx = c, gy = r;
        }
      }
      ASSERT_EQ(starts, 1);
      ASSERT_EQ(goals, 1);
      EXPECT_EQ(sx, 0);
      const IntTable dist = AppData::MakeDistMap(map, sx, sy, w, h);
      int32_t neighbours = 0;
      // A dead end has exactly one neighbour that is not empty. The bounds are tested before the
      // cell is read, since the goal may lie on an edge.
      for (int32_t d = 0; d < 4; ++d) {
        const int32_t x = gx + AppData::DIRECT1[d][0], y = gy + AppData::DIRECT1[d][1];
        if (x >= 0 && y >= 0 && x < w && y < h && map[y][x] != -1) ++neighbours;
      }
      EXPECT_EQ(neighbours, 1);
      for (int32_t r = 0; r < h; ++r) {
        for (int32_t c = 0; c < w; ++c) {
          if (map[r][c] != -1) {
            // A route cell without a distance would be cut off from the start.
            EXPECT_NE(dist[r][c], -1) << r << "," << c;
          }
        }
      }
      EXPECT_GT(dist[gy][gx], 4);
      // info[0] is the number of steps from start to goal; info[1] counts all cells that are not
      // empty, start and goal included.
      EXPECT_EQ(info[0], dist[gy][gx]);
      EXPECT_EQ(info[1], cells);
    }
  }
}

struct Golden {
  int32_t topography;
  const char* picture;
};

// A fixed seed gives one map per topography; the order of the draws is part
// of the rule, so any change to it changes these.
TEST(RandomMap, FixedSeedGivesTheGoldenMap) {
  // Each picture is 7 rows of 24 characters, matching the size passed to FirstMap below, and every
  // row ends in a line break as Picture writes it.
  const Golden cases[] = {
      {AppData::TOPOGRAPHY_NORMAL,
       ".####..###...##........G\n"
       ".#.....#.#...#.........#\n"
       ".#..####.######..#######\n"
       ".#..#.#..#.#..#..#.#....\n"
       "S#..#.#..#.#..####.##...\n"
       ".#..#.#..#.#............\n"
       ".######..###............\n"},
      {AppData::TOPOGRAPHY_CURVE,
       ".##..##..##...#..###.###\n"
       "..#..#....#...#..#.#.#.#\n"
       "S######.####..####.#####\n"
       "....#.#..#.#...#....#.#.\n"
       "....#.####.###.##...###.\n"
       "....#...#....#.#....#...\n"
       "...##...##...#####..#G..\n"},
      {AppData::TOPOGRAPHY_STRAIGHT,
       ".....###########........\n"
       ".....#..#......#........\n"
       ".....#..#......#.#######\n"
       ".....#..#......#.#......\n"
       "S######.#......###......\n"
       "...#............#.......\n"
       ".###............#G......\n"},
  };
  for (const Golden& c : cases) {
    const IntTable map = FirstMap(20240601, 24, 7, c.topography, IntArray());
    ASSERT_FALSE(map.IsNull()) << c.topography;
    EXPECT_EQ(Picture(map), c.picture) << "topography " << c.topography;
  }
}

}  // namespace
}  // namespace gametest
