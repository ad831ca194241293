/*
 * Checks a least-cost route search on a grid of cell costs, and the node type that goes with it. A
 * test gives Init a grid, calls one of the Search forms, then compares the cells returned and the
 * cost reported. Without a priority direction, the expected cost is the sum of the cells entered,
 * leaving out the start, plus 1 for each change of direction. A search that finds no way yields a
 * null array and cost -1, while a missing grid or a position outside it throws. Later tests
 * interleave finders on grids of different sizes and run them from several threads.
 */
#include "framework/runtime/math/PassFinder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace orvel {
namespace {

// Stand-ins with the shape of the grid cell and rectangle value types.
struct Cell {
  int32_t Xi = 0, Yi = 0, Hi = 0;
  Cell() = default;
  Cell(int32_t x, int32_t y, int32_t h) : Xi(x), Yi(y), Hi(h) {}
  // Compares Hi as well as the coordinates, so an expected route with 0 there also pins the third
  // value of each returned cell.
  bool operator==(const Cell&) const = default;
};
// Covers X to X + Width - 1 and Y to Y + Height - 1, so {1, 1, 2, 2} means the four cells from (1,
// 1) to (2, 2).
struct Box {
  int32_t X, Y, Width, Height;
};
// A cell whose coordinates are getters, as a value type with properties has.
class GetterCell {
 public:
  GetterCell() = default;
  // Takes a third argument to match the constructor of Cell, but does not store it. The fields are
  // private, so the search has to go through the getters.
  GetterCell(int32_t x, int32_t y, int32_t) : x_(x), y_(y) {}
  int32_t Xi() const { return x_; }
  int32_t Yi() const { return y_; }

 private:
  int32_t x_ = 0, y_ = 0;
};

// Found by gtest through argument-dependent lookup. Without it a failed comparison would print the
// raw bytes of a cell.
std::ostream& operator<<(std::ostream& os, const Cell& c) {
  return os << "(" << c.Xi << "," << c.Yi << "," << c.Hi << ")";
}

using Route = std::vector<Cell>;

// The outer index is the row and the inner one the column, so a cell is reached as g[y][x] and the
// literals in the cases read as a picture of the grid, top row first.
Array<IntArray> Grid(const std::vector<std::vector<int32_t>>& rows) {
  Array<IntArray> g(static_cast<int32_t>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y) g[int32_t(y)] = IntArray::From(rows[y]);
  return g;
}

Array<IntArray> Open(int32_t width, int32_t height, int32_t cost = 1) {
  return Grid(std::vector<std::vector<int32_t>>(size_t(height), std::vector<int32_t>(size_t(width), cost)));
}

// Folds a null array into an empty route so that both can be compared as vectors. A caller that
// must tell null from empty has to check IsNull itself.
Route ToRoute(const Array<Cell>& a) { return a.IsNull() ? Route{} : a.ToVector(); }

struct RouteCase {
  const char* name;
  Array<IntArray> grid;
  Cell start;
  std::vector<Cell> goals;
  // In the cases below 1 prefers right and 2 prefers down, 3 is opposite to a step right, 0 is
  // across it, and -1 means no preference.
  int32_t priorityDir;
  Route route;  // empty: none
  int32_t cost;
};

TEST(PassFinderTest, RoutesAndCosts) {
  // A cell of -1 cannot be entered. In the walled-in case (1, 1) touches the goal (2, 2) by a
  // corner, yet no route is expected, because steps go along rows and columns and not diagonally.
  const int32_t X = -1;
  const RouteCase cases[] = {
      {.name = "start is a goal", .grid = Open(3, 3), .start = {1, 1, 0}, .goals = {{1, 1, 0}}, .priorityDir = -1,
       .route = {{1, 1, 0}}, .cost = 0},
      // Among equal estimates the later arrival takes the node over, so the
      // route goes down first although right is tried first.
      {.name = "open 3x3, no priority", .grid = Open(3, 3), .start = {0, 0, 0}, .goals = {{2, 2, 0}}, .priorityDir = -1,
       .route = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, .cost = 5},
      {.name = "open 3x3, priority down", .grid = Open(3, 3), .start = {0, 0, 0}, .goals = {{2, 2, 0}},
       .priorityDir = 2, .route = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}}, .cost = 5},
      {.name = "open 3x3, priority right", .grid = Open(3, 3), .start = {0, 0, 0}, .goals = {{2, 2, 0}},
       .priorityDir = 1, .route = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}}, .cost = 5},
      // Leaving the start against the preferred direction costs 2 more, across
      // it 1 more; both count in the route's cost.
      {.name = "first step opposite to the priority", .grid = Open(3, 1), .start = {0, 0, 0}, .goals = {{2, 0, 0}},
       .priorityDir = 3, .route = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, .cost = 4},
      {.name = "first step across the priority", .grid = Open(3, 1), .start = {0, 0, 0}, .goals = {{2, 0, 0}},
       .priorityDir = 0, .route = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, .cost = 3},
      {.name = "straight corridor", .grid = Open(4, 1, 3), .start = {0, 0, 0}, .goals = {{3, 0, 0}}, .priorityDir = -1,
       .route = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}}, .cost = 9},
      {.name = "goal walled in", .grid = Grid({{1, 1, 1}, {1, 1, X}, {1, X, 1}}), .start = {0, 0, 0},
       .goals = {{2, 2, 0}}, .priorityDir = -1, .route = {}, .cost = -1},
      {.name = "detour around a wall", .grid = Grid({{1, X, 1}, {1, X, 1}, {1, 1, 1}}), .start = {0, 0, 0},
       .goals = {{2, 0, 0}}, .priorityDir = -1,
       .route = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}, {2, 1, 0}, {2, 0, 0}}, .cost = 8},
      {.name = "cheap cells win over the short way", .grid = Grid({{1, 9, 1}, {1, 1, 1}}), .start = {0, 0, 0},
       .goals = {{2, 0, 0}}, .priorityDir = 1, .route = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}},
       .cost = 7},
      {.name = "two goals: the cheaper wins", .grid = Grid({{1, 5, 1}, {1, 1, 1}, {1, 1, 1}}), .start = {0, 0, 0},
       .goals = {{2, 0, 0}, {0, 2, 0}}, .priorityDir = -1, .route = {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, .cost = 2},
      {.name = "two goals at equal cost: the first reached stays", .grid = Open(3, 3), .start = {0, 0, 0},
       .goals = {{0, 2, 0}, {2, 0, 0}}, .priorityDir = -1, .route = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, .cost = 2},
      {.name = "no goals", .grid = Open(2, 2), .start = {0, 0, 0}, .goals = {}, .priorityDir = -1, .route = {},
       .cost = -1},
  };
  // Worked costs: the corridor of threes enters three cells, 3 * 3 = 9. The detour enters six
  // cells of cost 1 and turns twice, 6 + 2 = 8. The cheap way round the 9 enters four cells, turns
  // twice and leaves the start across the preferred direction, 4 + 2 + 1 = 7.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PassFinder finder;
    finder.Init(c.grid);
    // A value that no case expects, so a search that fails to write the cost is noticed, also
    // where the answer is 0 or -1.
    int32_t cost = 123;
    const Array<Cell> route = finder.Search(c.start, c.goals, cost, c.priorityDir);
    // Needed beside the next check, since ToRoute would let an empty array pass for the null one
    // that a failed search must return.
    EXPECT_EQ(route.IsNull(), c.route.empty());
    EXPECT_EQ(ToRoute(route), c.route);
    EXPECT_EQ(cost, c.cost);
  }
}

TEST(PassFinderTest, EveryFormReachesTheSameSearch) {
  PassFinder finder;
  finder.Init(Open(3, 3));
  const Route expected{{0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {1, 2, 0}, {2, 2, 0}};
  // The third values 7 and 9 must not reach the route, whose cells are expected with 0 there, the
  // start and goal included.
  const Cell start(0, 0, 7), goal(2, 2, 9);
  const std::vector<Cell> goals{goal};
  const Box box{2, 2, 1, 1};
  int32_t cost = 0;
  EXPECT_EQ(ToRoute(finder.Search(start, goals, -1)), expected);
  EXPECT_EQ(ToRoute(finder.Search(start, box, cost, -1)), expected);
  EXPECT_EQ(cost, 5);
  EXPECT_EQ(ToRoute(finder.Search(start, box, -1)), expected);
  // Reset before each form that reports a cost, so the 5 left by the previous call cannot satisfy
  // the check.
  cost = 0;
  // With plain coordinates no argument carries the cell type, so it has to be named.
  EXPECT_EQ(ToRoute(finder.Search<Cell>(0, 0, box, cost, -1)), expected);
  EXPECT_EQ(cost, 5);
  EXPECT_EQ(ToRoute(finder.Search<Cell>(0, 0, box, -1)), expected);
  cost = 0;
  EXPECT_EQ(ToRoute(finder.Search(start, goal, cost, -1)), expected);
  EXPECT_EQ(cost, 5);
  EXPECT_EQ(ToRoute(finder.Search(start, goal, -1)), expected);
  cost = 0;
  EXPECT_EQ(ToRoute(finder.Search<Cell>(0, 0, 2, 2, cost, -1)), expected);
  EXPECT_EQ(cost, 5);
  EXPECT_EQ(ToRoute(finder.Search<Cell>(0, 0, 2, 2, -1)), expected);
  const Array<GetterCell> viaGetters = finder.Search(GetterCell(0, 0, 0), GetterCell(2, 2, 0), -1);
  ASSERT_EQ(viaGetters.Length(), 5);
  EXPECT_EQ(viaGetters[1].Yi(), 1);
}

TEST(PassFinderTest, GoalRectangleMakesEveryCellAGoal) {
  // Leaving open only one cell of the 2 x 2 goal rectangle at a time, each of
  // the four is reached.
  const Cell cells[] = {{1, 1, 0}, {2, 1, 0}, {1, 2, 0}, {2, 2, 0}};
  for (const Cell& open : cells) {
    SCOPED_TRACE(testing::Message() << "open " << open);
    // Built anew each round, so the walls set for one open cell do not remain for the next.
    Array<IntArray> grid = Open(4, 4);
    for (const Cell& c : cells) {
      if (!(c == open)) grid[c.Yi][c.Xi] = -1;
    }
    PassFinder finder;
    finder.Init(grid);
    const Array<Cell> route = finder.Search(Cell(0, 0, 0), Box{1, 1, 2, 2}, -1);
    ASSERT_FALSE(route.IsNull());
    // The route ends at the goal that was reached, so its last cell tells which cell of the
    // rectangle was taken.
    EXPECT_EQ(route[route.Length() - 1], open);
  }
}

// A width of 0 leaves no goal cell even though the height is 2. That counts as an ordinary search
// without a result, not as an argument error.
TEST(PassFinderTest, RectangleOfNoCellsReachesNothing) {
  PassFinder finder;
  finder.Init(Open(3, 3));
  int32_t cost = 0;
  EXPECT_TRUE(finder.Search(Cell(0, 0, 0), Box{1, 1, 0, 2}, cost, -1).IsNull());
  EXPECT_EQ(cost, -1);
}

TEST(PassFinderTest, FailsWithoutGridOrOutsideIt) {
  PassFinder finder;
  int32_t cost = 7;
  try {
    finder.Search<Cell>(0, 0, 1, 1, cost, -1);
    ADD_FAILURE() << "no error";
  } catch (const sys::Exception& e) {
    EXPECT_EQ(e.Message(), String("グラフが設定されていません"));
  }
  // The cost is already -1 when the exception leaves Search, so the 7 from before the call is
  // gone.
  EXPECT_EQ(cost, -1);
  finder.Init(Open(3, 3));
  // Valid columns of this grid are 0 to 2, so 3 is the first one outside. The next two calls test
  // a negative goal row and a rectangle that starts inside but reaches column and row 3.
  EXPECT_THROW(finder.Search<Cell>(3, 0, 1, 1, -1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(finder.Search<Cell>(0, 0, 1, -1, -1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(finder.Search(Cell(0, 0, 0), Box{2, 2, 2, 2}, -1), sys::ArgumentOutOfRangeException);
}

TEST(PassFinderTest, QueueGrowsBeyond256KeepingFirstComeFirstServed) {
  // A corridor along row 0 with an expensive goal cell under every corridor
  // cell. The corridor is walked to its end before any goal is taken, so
  // about 400 goals wait in the queue at once, and the ring has wrapped round
  // before it grows. Every goal costs the same (the cell values fall by one
  // as the corridor's cost rises by one), so the first one queued must win.
  const int32_t n = 400;
  std::vector<std::vector<int32_t>> rows(2, std::vector<int32_t>(n, 1));
  std::vector<Cell> goals;
  for (int32_t x = 1; x < n; ++x) {
    // The goal under column x costs x for the corridor, 1000 - x for its own cell and 1 for the
    // turn, which is 1001 for any x.
    rows[1][size_t(x)] = 1000 - x;
    goals.emplace_back(x, 1, 0);
  }
  // Closes the cell under the start, which is not a goal and would otherwise be open at cost 1.
  rows[1][0] = -1;
  PassFinder finder;
  finder.Init(Grid(rows));
  int32_t cost = 0;
  const Array<Cell> route = finder.Search(Cell(0, 0, 0), goals, cost, -1);
  EXPECT_EQ(ToRoute(route), (Route{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(cost, 1001);
}

TEST(PassFinderTest, NodeTableFollowsTheGridSize) {
  // A small grid, a much larger one (the shared table is remade), then the
  // small one again: every search starts from a clean table.
  PassFinder small, large;
  small.Init(Open(3, 3));
  large.Init(Open(40, 30));
  int32_t cost = 0;
  EXPECT_EQ(small.Search<Cell>(0, 0, 2, 2, cost, -1).Length(), 5);
  EXPECT_EQ(cost, 5);
  // From (0, 0) to (39, 29) takes 39 + 29 = 68 steps, hence 69 cells with the start. The cost is
  // also 69, for 68 cells entered and one turn.
  EXPECT_EQ(large.Search<Cell>(0, 0, 39, 29, cost, -1).Length(), 69);
  EXPECT_EQ(cost, 69);
  EXPECT_EQ(small.Search<Cell>(2, 2, 0, 0, cost, -1).Length(), 5);
  EXPECT_EQ(cost, 5);
}

TEST(PassFinderTest, SearchesOfSeveralThreadsTakeTurns) {
  std::vector<std::thread> threads;
  // Each thread increments its own element and the vector is read after the joins, so no lock is
  // needed here.
  std::vector<int> wrong(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &wrong] {
      PassFinder finder;
      const int32_t side = 5 + t * 3;
      finder.Init(Open(side, side));
      for (int i = 0; i < 50; ++i) {
        int32_t cost = 0;
        const Array<Cell> route = finder.Search<Cell>(0, 0, side - 1, side - 1, cost, -1);
        // For side 5 the route has 8 steps, so 9 cells, and costs 8 plus 1 for the turn, again 9.
        // Both values follow 2 * side - 1 for the other sides.
        if (route.IsNull() || route.Length() != 2 * side - 1 || cost != 2 * side - 1) ++wrong[size_t(t)];
      }
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

TEST(PassNodeTest, ConstructionFlagsAndClone) {
  const PassNode unreached(3, 4);
  // A node made from coordinates starts at the largest int, so a real cost compares as lower. The
  // default constructor below leaves both costs at 0 instead.
  EXPECT_EQ(unreached.Cost, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(unreached.Hcost, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(unreached.Xi, 3);
  EXPECT_EQ(unreached.Yi, 4);
  EXPECT_EQ(unreached.Dist, 0);
  EXPECT_EQ(unreached.From, nullptr);
  EXPECT_EQ(unreached.Flag, 0);
  const PassNode blank;
  EXPECT_EQ(blank.Cost, 0);
  EXPECT_EQ(blank.Hcost, 0);

  PassNode n(1, 2);
  n.Flag = PassNode::FLAG_FIX | PassNode::FLAG_GOAL;
  EXPECT_TRUE(n.IsFix());
  EXPECT_FALSE(n.IsQueue());
  EXPECT_TRUE(n.IsGoal());
  EXPECT_FALSE(n.IsGoalGroup());
  n.Cost = 30;
  // Pointing the node at itself gives From a known address. The clone must hold that same address,
  // which shows that the pointer is copied and not redirected to the copy.
  n.From = &n;
  const PassNode copy = n.Clone();
  EXPECT_EQ(copy.Cost, 30);
  EXPECT_EQ(copy.Xi, 1);
  EXPECT_EQ(copy.From, &n);
  EXPECT_EQ(copy.Flag, n.Flag);
  EXPECT_EQ(n.Cost, 30) << "the original stays as it was";
}

}  // namespace
}  // namespace orvel
