// The depth-order resolver: the rewrite of depths with and without
// registered outlines, bands, degenerate outlines, parent links, bad
// registrations and the hook in the draw lists' sort.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/core/ZExtension.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntTable;
using game::ZExtension;
using game::ZHierarchy;

constexpr int32_t LIST = AppData::ZLIST_TMP;

// Records with the given depths (and x).
IntTable Records(std::initializer_list<std::pair<int32_t, int32_t>> depthAndX) {
  IntTable records(static_cast<int32_t>(depthAndX.size()));
  int32_t i = 0;
  for (const auto& [depth, x] : depthAndX) {
    records[i] = game::IntArray(AppData::GOBJP_END);
    records[i][AppData::GOBJP_DEPTH] = depth;
    records[i][AppData::GOBJP_X] = x;
    records[i][AppData::GOBJP_ID] = i;
    ++i;
  }
  return records;
}

int32_t Depth(const IntTable& records, int32_t i) { return records[i][AppData::GOBJP_DEPTH]; }

class Resolver : public ::testing::Test {
 protected:
  void SetUp() override {
    ZExtension::SetEnable(true);
    ZExtension::Clear();
  }
  void TearDown() override {
    ZExtension::SetEnable(true);
    ZExtension::Clear();
  }
};

TEST_F(Resolver, WithoutOutlinesTheOrderIsKeptAndSpreadOverTheIntRange) {
  IntTable records = Records({{100, 0}, {300, 0}, {200, 0}});
  ZExtension::Execute(LIST, 0, records, 3);
  EXPECT_EQ(Depth(records, 0), -2147483520);  // key -999900, the greatest magnitude
  EXPECT_LT(Depth(records, 0), Depth(records, 2));
  EXPECT_LT(Depth(records, 2), Depth(records, 1));

  // The offset moves every key alike; the order stays.
  IntTable shifted = Records({{100, 0}, {300, 0}, {200, 0}});
  ZExtension::Execute(LIST, 5000000, shifted, 3);
  EXPECT_EQ(Depth(shifted, 1), 2147483520);
  EXPECT_LT(Depth(shifted, 0), Depth(shifted, 2));
  EXPECT_LT(Depth(shifted, 2), Depth(shifted, 1));
}

TEST_F(Resolver, KeysOfZeroLeaveZeroDepths) {
  IntTable records = Records({{1000000, 0}, {1000000, 0}});
  ZExtension::Execute(LIST, 0, records, 2);
  EXPECT_EQ(Depth(records, 0), 0);
  EXPECT_EQ(Depth(records, 1), 0);
}

TEST_F(Resolver, SwitchedOffItRegistersAndRewritesNothing) {
  ZExtension::SetEnable(false);
  ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, 0);
  EXPECT_EQ(ZExtension::ObjectSize(LIST), 0);
  IntTable records = Records({{100, 0}, {300, 0}});
  ZExtension::Execute(LIST, 0, records, 2);
  EXPECT_EQ(Depth(records, 0), 100);
  EXPECT_EQ(Depth(records, 1), 300);
}

// Two floor lines, one behind the other (rows 0-10 and 20-30 at x 0-20),
// given depths in the wrong order, and two sprites: one between the lines,
// one in front of both.
class TwoWalls : public Resolver {
 protected:
  void SetUp() override {
    Resolver::SetUp();
    records = Records({{100, 0}, {500, 0}, {3000, 10}, {8000, 10}});
    ZExtension::Add(LIST, 0, 4000, 0, 0, 20, 2000, FRONT);  // rows 20-30
    ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, BACK);      // rows 0-10
  }
  std::vector<int32_t> Order() {
    std::vector<int32_t> ids{0, 1, 2, 3};
    std::stable_sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) { return Depth(records, a) < Depth(records, b); });
    return ids;
  }
  static constexpr int32_t FRONT = 0, BACK = 1, BETWEEN = 2, NEAREST = 3;
  IntTable records;
};

TEST_F(TwoWalls, TheOutlinesDecideAndSpritesFallInTheBandOfTheObjectInFrontOfThem) {
  ZExtension::Execute(LIST, 0, records, 4);
  EXPECT_EQ(Order(), (std::vector<int32_t>{BACK, BETWEEN, FRONT, NEAREST}));
  // Sorted objects: the back wall in band 0, the front wall in band 1.
  EXPECT_EQ(ZExtension::Object(LIST, 0).objectId_, BACK);
  EXPECT_EQ(ZExtension::Object(LIST, 0).depth_, 0);
  EXPECT_EQ(ZExtension::Object(LIST, 1).depth_, 2000000);
  EXPECT_EQ(Depth(records, NEAREST), 2147483520);
}

TEST_F(TwoWalls, ADegenerateOutlineStandsForItsRecord) {
  // Far to the right the sprite stands behind nothing; its upright outline
  // puts its foot between the walls.
  records[BETWEEN][AppData::GOBJP_X] = 500;
  IntTable plain = game::Util::ArrayCopy(records);
  ZExtension::Execute(LIST, 0, plain, 4);
  EXPECT_GT(Depth(plain, BETWEEN), Depth(plain, FRONT));

  ZExtension::Clear(LIST);
  ZExtension::Add(LIST, 0, 4000, 0, 0, 20, 2000, FRONT);
  ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, BACK);
  ZExtension::Add(LIST, 10, 2800, 0, 0, 0, 400, BETWEEN);
  ASSERT_EQ(ZExtension::ParallelSize(LIST), 1);
  EXPECT_EQ(ZExtension::Parallel(LIST, 0), (std::array<int32_t, 3>{BETWEEN, 10, 3000}));
  ZExtension::Execute(LIST, 0, records, 4);
  EXPECT_EQ(Order(), (std::vector<int32_t>{BACK, BETWEEN, FRONT, NEAREST}));
}

TEST_F(Resolver, ObjectsOfEqualDepthShareABandAndTheNextSkipsOne) {
  // Two walls side by side (no relation) and a long wall in front of both.
  IntTable records = Records({{0, 0}, {0, 0}, {0, 0}});
  ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, 0);
  ZExtension::Add(LIST, 0, 0, 200, 0, 220, 2000, 1);
  ZExtension::Add(LIST, 0, 0, 0, 8000, 220, 30000, 2);
  ZExtension::Execute(LIST, 0, records, 3);
  EXPECT_EQ(ZExtension::Object(LIST, 0).depth_, 0);
  EXPECT_EQ(ZExtension::Object(LIST, 1).depth_, 0);
  EXPECT_EQ(ZExtension::Object(LIST, 2).depth_, 4000000);
  EXPECT_EQ(ZExtension::Object(LIST, 2).objectId_, 2);
  EXPECT_EQ(Depth(records, 0), Depth(records, 1));
  EXPECT_EQ(Depth(records, 0), 0);
  // The greatest key lands within one float step of the top of the range.
  EXPECT_GE(Depth(records, 2), 2147483392);
}

// An outline's domain is an unbounded wedge (or top-view quadrant) behind
// it: an outline anywhere in it is decided against it, however far apart
// their bounds are, and only outlines outside each other's domains stay
// undecided. Passing over pairs by their bounds would lose these decisions.
TEST_F(Resolver, OutlinesFarApartAreDecidedWhenOneStandsInTheOthersDomain) {
  // One line {x1, row1, x2, row2} at (x, row); rows become depths of 200.
  struct Outline {
    int32_t x, row, x2, rows;
  };
  enum Front { FIRST, SECOND, NEITHER };
  struct Case {
    const char* name;
    Outline first, second;
    Front front;
  };
  // A steep wall (beyond the top view: its domain is a wedge) and a wall of
  // slope 1/2 (its domain a top-view quadrant).
  const Case cases[] = {
      {"wedge: 1,000 rows behind, 200 to the side", {0, 1000, 30, 17}, {200, 0, 30, 17}, FIRST},
      {"wedge: the one behind registered first", {200, 0, 30, 17}, {0, 1000, 30, 17}, SECOND},
      {"top view: 1,000 rows behind, 300 to the side", {0, 1000, 40, 20}, {300, 0, 40, 20}, FIRST},
      {"top view: the one behind registered first", {300, 0, 40, 20}, {0, 1000, 40, 20}, SECOND},
      {"wedges side by side", {0, 0, 30, 17}, {500, 0, 30, 17}, NEITHER},
      {"top views side by side", {0, 0, 40, 20}, {600, 0, 40, 20}, NEITHER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ZExtension::Clear(LIST);
    IntTable records = Records({{c.first.row * 200, c.first.x}, {c.second.row * 200, c.second.x}});
    for (int32_t i = 0; i < 2; ++i) {
      const Outline& o = i == 0 ? c.first : c.second;
      ZExtension::Add(LIST, o.x, o.row * 200, 0, 0, o.x2, o.rows * 200, i);
    }
    ZExtension::Execute(LIST, 0, records, 2);
    const int32_t refs = c.front == NEITHER ? 0 : 1;
    EXPECT_EQ(ZExtension::Object(LIST, 0).referNum_, refs);
    EXPECT_EQ(ZExtension::Object(LIST, 1).referNum_, refs);
    if (c.front == NEITHER) {
      EXPECT_EQ(Depth(records, 0), Depth(records, 1));
    } else {
      const int32_t front = c.front == FIRST ? 0 : 1;
      EXPECT_GT(Depth(records, front), Depth(records, 1 - front));
    }
  }
}

TEST_F(Resolver, RegistrationsNamingNoRecordFailBeforeAnythingChanges) {
  IntTable records = Records({{100, 0}, {300, 0}});
  ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, 5);
  EXPECT_THROW(ZExtension::Execute(LIST, 0, records, 2), sys::ArgumentOutOfRangeException);
  EXPECT_EQ(Depth(records, 0), 100);
  EXPECT_EQ(ZExtension::Object(LIST, 0).lines_[3], 2000);  // outline not yet turned into rows

  EXPECT_THROW(ZExtension::Add(LIST, 0, 0, std::array<int32_t, 2>{1, 2}, 0), sys::ArgumentException);
  EXPECT_THROW(ZExtension::Add(7, 0, 0, 0, 0, 20, 2000, 0), sys::ArgumentOutOfRangeException);
}

TEST_F(Resolver, QuickSortOrdersByDepth) {
  std::vector<game::ZObjectExt> objects(7);
  const float depths[] = {3, 1, 2, 1, 0.5f, 3, -2};
  for (size_t i = 0; i < objects.size(); ++i) objects[i].depth_ = depths[i];
  ZExtension::QuickSort(objects, 0, 6);
  for (size_t i = 1; i < objects.size(); ++i) EXPECT_LE(objects[i - 1].depth_, objects[i].depth_) << i;
  EXPECT_EQ(objects[0].depth_, -2);
}

TEST_F(Resolver, ChildrenTakeTheDepthsJustAboveTheirParentInTheirOwnOrder) {
  IntTable records = Records({{1000, 0}, {50, 0}, {10, 0}, {30, 0}, {30, 0}, {7, 0}});
  ZHierarchy::Add(LIST, 0, 1);
  ZHierarchy::Add(LIST, 0, 2);
  ZHierarchy::Add(LIST, -1, 5);
  ZHierarchy::Add(LIST, 0, -1);
  ZHierarchy::Add(LIST, 0, 3);
  ASSERT_EQ(ZHierarchy::ObjectSize(LIST), 1);
  ZHierarchy::Execute(LIST, records, 6);
  EXPECT_EQ(Depth(records, 1), 1003);
  EXPECT_EQ(Depth(records, 2), 1001);
  EXPECT_EQ(Depth(records, 3), 1002);
  EXPECT_EQ(Depth(records, 5), 7);

  // Equal depths keep the order of linking.
  IntTable same = Records({{1000, 0}, {50, 0}, {10, 0}, {30, 0}, {30, 0}});
  ZHierarchy::Clear(LIST);
  ZHierarchy::Add(LIST, 0, 4);
  ZHierarchy::Add(LIST, 0, 3);
  ZHierarchy::Execute(LIST, same, 5);
  EXPECT_EQ(Depth(same, 4), 1001);
  EXPECT_EQ(Depth(same, 3), 1002);

  ZHierarchy::Add(LIST, 9, 1);
  EXPECT_THROW(ZHierarchy::Execute(LIST, same, 5), sys::ArgumentOutOfRangeException);
}

// A parent at the top of the int range keeps its children in front of it:
// their depths stop at the greatest int instead of wrapping to the back.
TEST_F(Resolver, ChildrenOfAParentAtTheTopOfTheRangeStayInFront) {
  constexpr int32_t top = INT32_MAX - 1;
  IntTable records = Records({{top, 0}, {5, 0}, {6, 0}, {7, 0}});
  for (int32_t child : {1, 2, 3}) ZHierarchy::Add(LIST, 0, child);
  ZHierarchy::Execute(LIST, records, 4);
  EXPECT_EQ(Depth(records, 1), INT32_MAX);
  EXPECT_EQ(Depth(records, 2), INT32_MAX);
  EXPECT_EQ(Depth(records, 3), INT32_MAX);
  for (int32_t child : {1, 2, 3}) EXPECT_GT(Depth(records, child), Depth(records, 0)) << child;
}

// The hook in the draw lists: every sort runs the resolver.
class ResolvedLists : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    ZExtension::SetEnable(true);
  }
  void TearDown() override {
    ZExtension::SetEnable(true);
    ZExtension::Clear();
    GameWorld::TearDown();
  }
  int32_t Insert(int32_t depth) {
    return App().InsertGameObject(LIST, AppData::GOBJTYPE_COM, static_cast<int32_t>(inserted_++), depth, 0, 0, 10, 0);
  }
  int32_t IdAt(int32_t i) { return App().gameObjects_[LIST][i][AppData::GOBJP_ID]; }
  int32_t DepthAt(int32_t i) { return App().gameObjects_[LIST][i][AppData::GOBJP_DEPTH]; }
  size_t inserted_ = 0;
};

TEST_F(ResolvedLists, SortRewritesTheDepthsAndHonoursOutlinesAndChildren) {
  AppData& app = App();
  app.ClearZSortObjects(LIST);
  Insert(100);
  Insert(300);
  Insert(200);
  app.Zsort(LIST);
  EXPECT_EQ((std::vector<int32_t>{IdAt(0), IdAt(1), IdAt(2)}), (std::vector<int32_t>{0, 2, 1}));
  EXPECT_EQ(DepthAt(0), -2147483520);

  // The front wall was given the smaller depth; its outline puts it in front.
  app.ClearZSortObjects(LIST);
  inserted_ = 0;
  const int32_t front = Insert(100);
  const int32_t back = Insert(500);
  ZExtension::Add(LIST, 0, 4000, 0, 0, 20, 2000, front);
  ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, back);
  const int32_t child = Insert(-50);
  ZHierarchy::Add(LIST, back, child);
  app.Zsort(LIST);
  EXPECT_EQ((std::vector<int32_t>{IdAt(0), IdAt(1), IdAt(2)}), (std::vector<int32_t>{back, child, front}));
  EXPECT_EQ(DepthAt(1), DepthAt(0) + 1);
}

TEST_F(ResolvedLists, ClearingAListForgetsItsOutlinesAndSwitchedOffTheSortKeepsDepths) {
  AppData& app = App();
  app.ClearZSortObjects(LIST);
  Insert(100);
  ZExtension::Add(LIST, 0, 0, 0, 0, 20, 2000, 0);
  ZHierarchy::Add(LIST, 0, 0);
  app.ClearZSortObjects(LIST);
  EXPECT_EQ(ZExtension::ObjectSize(LIST), 0);
  EXPECT_EQ(ZHierarchy::ObjectSize(LIST), 0);

  ZExtension::SetEnable(false);
  inserted_ = 0;
  Insert(300);
  Insert(100);
  app.Zsort(LIST);
  EXPECT_EQ(DepthAt(0), 100);
  EXPECT_EQ(DepthAt(1), 300);
  EXPECT_EQ(IdAt(0), 1);
}

}  // namespace
}  // namespace gametest
