#include "framework/runtime/util/BspMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"

namespace orvel::bsp {
namespace {

// An object that reports a settable rectangle and keeps its key.
class Obj : public IBspObject {
 public:
  Obj(std::string name, float x, float y, float w, float h) : name_(std::move(name)), rect_(x, y, w, h) {}

  bool GetBspRect(RectF& rect) const override {
    if (!hasRect_) return false;
    rect = rect_;
    return true;
  }
  std::optional<BspKey> GetBspKey() const override { return key_; }
  void SetBspKey(BspKey key) override {
    key_ = std::move(key);
    ++keysGiven_;
  }

  void Move(float x, float y, float w, float h) { rect_ = RectF(x, y, w, h); }

  std::string name_;
  RectF rect_;
  bool hasRect_ = true;
  std::optional<BspKey> key_;
  int keysGiven_ = 0;
};

using Ptr = std::shared_ptr<Obj>;
using Map = BspMap<Obj>;

Ptr Make(const char* name, float x, float y, float w, float h) { return std::make_shared<Obj>(name, x, y, w, h); }

std::string Names(const std::vector<Ptr>& list) {
  std::string out;
  for (const Ptr& p : list) {
    if (!out.empty()) out += ",";
    out += p->name_;
  }
  return out;
}

// The cells (cx, cy) whose list holds a record of obj, over the whole grid.
std::vector<std::pair<int32_t, int32_t>> CellsOf(const Map& map, const Obj& obj) {
  std::vector<std::pair<int32_t, int32_t>> cells;
  const BspRange g = map.GetGrid().GetGridRange();
  for (int32_t cy = g.Y1; cy <= g.Y2; ++cy) {
    for (int32_t cx = g.X1; cx <= g.X2; ++cx) {
      for (const BspContents* r : map.GetGrid().GetCell(cx, cy)) {
        if (r->GetContents().get() == &obj) cells.emplace_back(cx, cy);
      }
    }
  }
  return cells;
}

std::string CellNames(const Map& map, int32_t cx, int32_t cy) {
  std::string out;
  for (const BspContents* r : map.GetGrid().GetCell(cx, cy)) {
    if (!out.empty()) out += ",";
    out += static_cast<const Obj&>(*r->GetContents()).name_;
  }
  return out;
}

TEST(BspMapTest, CellsOfARectangle) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Row {
    int32_t cellW, cellH;
    RectF rect;
    BspRange cells;
  };
  const Row rows[] = {
      {16, 16, {0, 0, 16, 16}, {0, 0, 0, 0}},
      {16, 16, {0, 0, 17, 16}, {0, 0, 1, 0}},
      {16, 16, {-16, 0, 1, 1}, {-2, 0, -2, 0}},  // one coordinate off a floor division
      {16, 16, {-15, 0, 1, 1}, {-1, 0, -1, 0}},
      {16, 16, {-1, -1, 1, 1}, {-1, -1, -1, -1}},
      {16, 16, {-31, -32, 1, 1}, {-2, -3, -2, -3}},
      {16, 16, {100, -40, 10, 10}, {6, -3, 6, -2}},
      {16, 16, {0.9f, 0, 0.5f, 1}, {0, 0, 0, 0}},  // truncation toward zero
      {16, 16, {0, 0, 0, 0}, {0, 0, -1, -1}},      // thinner than a unit: empty
      {10, 20, {25, 45, 10, 10}, {2, 2, 3, 2}},
      // Positive infinity converts to the lowest int, whose cell wraps round.
      {16, 16, {kInf, 0, 1, 1}, {134217727, 0, 134217727, 0}},
  };
  for (const Row& r : rows) {
    const BspGrid grid(r.cellW, r.cellH);
    const BspRange got = grid.GetBspPoints(r.rect);
    EXPECT_TRUE(got.Equals(r.cells)) << "rect (" << r.rect.X << ", " << r.rect.Y << ", " << r.rect.Width << ", "
                                     << r.rect.Height << ") gave (" << got.X1 << ", " << got.Y1 << ", " << got.X2
                                     << ", " << got.Y2 << ")";
  }
}

TEST(BspMapTest, AnObjectIsListedInEveryCellItsRectangleTouches) {
  Map map(16, 16);
  auto a = Make("A", 0, 0, 16, 16);
  auto b = Make("B", 0, 0, 17, 16);
  auto c = Make("C", -16, 0, 1, 1);
  map.Add(a);
  map.Add(b);
  map.Add(c);
  using Cells = std::vector<std::pair<int32_t, int32_t>>;
  EXPECT_EQ(CellsOf(map, *a), (Cells{{0, 0}}));
  EXPECT_EQ(CellsOf(map, *b), (Cells{{0, 0}, {1, 0}}));
  EXPECT_EQ(CellsOf(map, *c), (Cells{{-2, 0}}));
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_EQ(map[0], a);
  EXPECT_EQ(map[2], c);
  EXPECT_EQ(a->keysGiven_, 1);
  ASSERT_TRUE(a->key_.has_value());
  EXPECT_EQ(a->key_->GetContents()->GetContents().get(), a.get()) << "the key names the object's record";
}

TEST(BspMapTest, TheGridGrowsAndKeepsItsCells) {
  Map map(16, 16);
  auto home = Make("home", 1, 1, 2, 2);
  map.Add(home);
  EXPECT_TRUE(map.GetGrid().GetGridRange().Equals(BspRange(0, 0, 0, 0)));
  map.Add(Make("far", 100, -40, 10, 10));
  EXPECT_TRUE(map.GetGrid().GetGridRange().Equals(BspRange(0, -3, 6, 0)));
  EXPECT_EQ(CellNames(map, 0, 0), "home") << "cell (0, 0) keeps its list";
  EXPECT_EQ(CellNames(map, 6, -3), "far");
  EXPECT_EQ(CellNames(map, 6, -2), "far");
  map.Add(Make("west", -40, 20, 1, 1));
  EXPECT_TRUE(map.GetGrid().GetGridRange().Equals(BspRange(-3, -3, 6, 1)));
  EXPECT_EQ(CellNames(map, 0, 0), "home");
  EXPECT_EQ(CellNames(map, 6, -3), "far");
  EXPECT_EQ(Names(map.GetRange(0, 0, 16, 16)), "home");
}

TEST(BspMapTest, QueriesReturnEachObjectOnceInCellOrder) {
  Map map(16, 16);
  auto a = Make("A", 16, 0, 4, 4);
  auto b = Make("B", 20, 4, 4, 4);
  auto c = Make("C", 0, 0, 4, 4);
  auto wide = Make("W", 0, 16, 32, 4);  // cells (0, 1) and (1, 1)
  map.Add(a);
  map.Add(b);
  map.Add(c);
  map.Add(wide);
  struct Row {
    RectF query;
    const char* names;
  };
  const Row rows[] = {
      {{0, 0, 32, 16}, "C,A,B"},       // rows first, then cells left to right, then list order
      {{0, 0, 32, 32}, "C,A,B,W"},     // W lies in two cells and comes once
      {{16, 16, 16, 16}, "W"},
      {{8, 8, 1, 1}, "C"},             // a candidate, though C's rectangle ends at 4
      {{-100, -100, 50, 50}, ""},      // outside the grid
      {{-100, 0, 120, 1}, "C,A,B"},    // partly outside
      {{0, 0, 0, 0}, ""},              // an empty range
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Names(map.GetRange(r.query.X, r.query.Y, r.query.Width, r.query.Height)), r.names)
        << "query (" << r.query.X << ", " << r.query.Y << ", " << r.query.Width << ", " << r.query.Height << ")";
  }
  EXPECT_TRUE(map.GetGrid().GetGridRange().Equals(BspRange(0, 0, 1, 1))) << "queries do not grow the grid";
}

TEST(BspMapTest, QueryResultsAreValuesOfTheirOwn) {
  Map map(16, 16);
  for (const char* name : {"A", "B", "C"}) map.Add(Make(name, 0, 0, 4, 4));
  for (const char* name : {"D", "E", "F"}) map.Add(Make(name, 32, 0, 4, 4));
  const auto first = map.GetRange(0, 0, 1, 1);
  const auto second = map.GetRange(32, 0, 1, 1);
  EXPECT_EQ(Names(first), "A,B,C") << "a later query leaves an earlier result alone";
  EXPECT_EQ(Names(second), "D,E,F");

  std::vector<Ptr> buffer = {Make("stale", 0, 0, 1, 1), Make("stale", 0, 0, 1, 1), Make("stale", 0, 0, 1, 1),
                             Make("stale", 0, 0, 1, 1)};
  EXPECT_EQ(map.GetRange(0, 0, 48, 16, buffer), 6);
  EXPECT_EQ(Names(buffer), "A,B,C,D,E,F");
  EXPECT_EQ(map.GetRange(16, 0, 1, 1, buffer), 0);  // cell (1, 0) is empty
  EXPECT_TRUE(buffer.empty()) << "the caller's list holds exactly the result";
}

TEST(BspMapTest, AnObjectWithoutARectangleIsNotAdded) {
  Map map(16, 16);
  auto ghost = Make("ghost", 0, 0, 4, 4);
  ghost->hasRect_ = false;
  map.Add(ghost);
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_FALSE(ghost->key_.has_value());
  map.Update(ghost);  // no key yet: an Add, which again finds no rectangle
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.GetRange(0, 0, 16, 16).size(), 0u);
}

TEST(BspMapTest, UpdateMovesOnlyTheCellsThatChanged) {
  Map map(16, 16);
  auto a = Make("A", 16, 0, 4, 4);   // cell (1, 0)
  auto b = Make("B", 20, 0, 4, 4);   // cell (1, 0)
  map.Add(a);
  map.Add(b);

  a->Move(17, 1, 4, 4);  // still cell (1, 0)
  map.Update(a);
  EXPECT_EQ(CellNames(map, 1, 0), "A,B") << "unchanged cells keep their lists as they were";
  EXPECT_EQ(a->keysGiven_, 1);

  a->Move(16, 0, 20, 4);  // cells (1, 0) and (2, 0)
  map.Update(a);
  EXPECT_EQ(CellNames(map, 1, 0), "A,B") << "a kept cell is not re-entered";
  EXPECT_EQ(CellNames(map, 2, 0), "A");

  a->Move(-20, 0, 4, 4);  // cell (-2, 0): the grid grows to the left
  map.Update(a);
  EXPECT_EQ(CellNames(map, 1, 0), "B");
  EXPECT_EQ(CellNames(map, 2, 0), "");
  EXPECT_EQ(CellNames(map, -2, 0), "A");
  EXPECT_EQ(Names(map.GetRange(-32, 0, 96, 16)), "A,B");

  a->hasRect_ = false;  // no rectangle now: stays where it was
  map.Update(a);
  EXPECT_EQ(CellNames(map, -2, 0), "A");

  b->Move(-20, 0, 4, 4);  // moved into A's cell: appended after A
  map.Update(b);
  EXPECT_EQ(CellNames(map, -2, 0), "A,B");
  EXPECT_EQ(map.GetCount(), 2);

  auto fresh = Make("N", 0, 0, 1, 1);
  map.Update(fresh);  // no key yet: added
  EXPECT_EQ(map.GetCount(), 3);
  EXPECT_EQ(CellNames(map, 0, 0), "N");
}

TEST(BspMapTest, RemoveUnregistersButLeavesTheKey) {
  Map map(16, 16);
  auto a = Make("A", 0, 0, 20, 4);  // cells (0, 0) and (1, 0)
  auto b = Make("B", 0, 0, 4, 4);
  map.Add(a);
  map.Add(b);
  map.Remove(a);
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(map[0], b);
  EXPECT_EQ(Names(map.GetRange(0, 0, 32, 16)), "B");
  EXPECT_TRUE(a->key_.has_value()) << "the object keeps its key";

  // With its key set, Update finds no record and does not bring it back.
  a->Move(40, 0, 4, 4);
  map.Update(a);
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(Names(map.GetRange(0, 0, 64, 16)), "B");
  map.Remove(a);  // again: nothing to do
  EXPECT_EQ(map.GetCount(), 1);

  map.Add(a);  // Add brings it back
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(Names(map.GetRange(0, 0, 64, 16)), "B,A");

  auto stranger = Make("S", 0, 0, 4, 4);
  map.Remove(stranger);  // no key: nothing happens
  EXPECT_EQ(map.GetCount(), 2);
}

TEST(BspMapTest, AnObjectAddedTwiceHasTwoRecords) {
  Map map(16, 16);
  auto a = Make("A", 0, 0, 4, 4);
  map.Add(a);
  a->Move(32, 0, 4, 4);
  map.Add(a);
  EXPECT_EQ(map.GetCount(), 2);
  EXPECT_EQ(Names(map.GetRange(0, 0, 48, 16)), "A,A");
  EXPECT_EQ(a->key_->GetContents()->GetRange(), BspRange(2, 0, 2, 0)) << "the key names the second record";
  map.Remove(a);
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_EQ(Names(map.GetRange(0, 0, 48, 16)), "A") << "the first record stays in its cells";
}

TEST(BspMapTest, TheMapHoldsItsObjectsOnlyWhileTheyAreRegistered) {
  std::weak_ptr<Obj> removed;
  std::weak_ptr<Obj> kept;
  {
    Map map(16, 16);
    auto a = Make("A", 0, 0, 4, 4);
    auto b = Make("B", 0, 0, 4, 4);
    removed = a;
    kept = b;
    map.Add(a);
    map.Add(b);
    a.reset();
    b.reset();
    EXPECT_FALSE(removed.expired()) << "registered objects are held by the map";
    map.Remove(removed.lock());
    EXPECT_TRUE(removed.expired()) << "a removed object is not kept alive by its own key";
    EXPECT_EQ(Names(map.GetRange(0, 0, 4, 4)), "B");
  }
  EXPECT_TRUE(kept.expired()) << "the map's end releases its objects";
}

TEST(BspMapTest, Failures) {
  EXPECT_THROW(Map(0, 16), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(Map(16, -1), sys::ArgumentOutOfRangeException);

  Map map(16, 16);
  map.Add(Make("A", 0, 0, 4, 4));
  EXPECT_THROW(map[1], sys::ArgumentOutOfRangeException);
  EXPECT_THROW(map[-1], sys::ArgumentOutOfRangeException);
  EXPECT_THROW(map.Add(nullptr), sys::NullReferenceException);
  EXPECT_THROW(map.Remove(nullptr), sys::NullReferenceException);
  EXPECT_THROW(map.Update(nullptr), sys::NullReferenceException);

  // A rectangle far out would need a grid of billions of cells: refused
  // before anything changes.
  auto far = Make("far", 1e9f, 1e9f, 4, 4);
  EXPECT_THROW(map.Add(far), sys::OutOfMemoryException);
  EXPECT_FALSE(far->key_.has_value());
  EXPECT_EQ(map.GetCount(), 1);
  EXPECT_TRUE(map.GetGrid().GetGridRange().Equals(BspRange(0, 0, 0, 0)));
  auto a = map[0];
  a->Move(std::numeric_limits<float>::infinity(), 0, 4, 4);
  EXPECT_THROW(map.Update(a), sys::OutOfMemoryException);
  EXPECT_EQ(Names(map.GetRange(0, 0, 4, 4)), "A") << "a refused move leaves the object where it was";
  // Queries over huge ranges touch only the grid's cells.
  EXPECT_EQ(Names(map.GetRange(-1e9f, -1e9f, 2e9f, 2e9f)), "A");
  // Beyond the int range a coordinate converts to the lowest int, whose cell
  // lies far to the right: such a query finds nothing here.
  EXPECT_EQ(Names(map.GetRange(-3e9f, -3e9f, 6e9f, 6e9f)), "");
}

// Objects scattered at random, added and removed, checked against a direct
// reading of the rule: candidates in order of the first cell (rows, then
// columns) whose range holds them, ties in the order they were added.
TEST(BspMapTest, AgreesWithADirectReadingOfTheCells) {
  std::mt19937 rng(12345);
  std::uniform_real_distribution<float> pos(-200, 200);
  std::uniform_real_distribution<float> size(0, 60);
  Map map(16, 24);
  std::vector<Ptr> live;
  for (int i = 0; i < 300; ++i) {
    auto o = Make(std::to_string(i).c_str(), pos(rng), pos(rng), size(rng), size(rng));
    map.Add(o);
    live.push_back(o);
    if (i % 7 == 3) {
      const std::size_t k = rng() % live.size();
      map.Remove(live[k]);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
    }
  }
  ASSERT_EQ(map.GetCount(), static_cast<int32_t>(live.size()));
  const BspGrid& grid = map.GetGrid();
  for (int q = 0; q < 200; ++q) {
    const RectF query(pos(rng), pos(rng), size(rng) * 2, size(rng) * 2);
    const BspRange qr = grid.GetBspPoints(query);
    std::vector<Ptr> expected;
    std::set<const Obj*> seen;
    for (int32_t cy = qr.Y1; cy <= qr.Y2; ++cy) {
      for (int32_t cx = qr.X1; cx <= qr.X2; ++cx) {
        for (const Ptr& o : live) {
          RectF r;
          o->GetBspRect(r);
          if (grid.GetBspPoints(r).Contains(cx, cy) && seen.insert(o.get()).second) expected.push_back(o);
        }
      }
    }
    ASSERT_EQ(Names(map.GetRange(query.X, query.Y, query.Width, query.Height)), Names(expected))
        << "query " << q;
  }

  // After moves the order within a cell follows the moves; the candidates
  // themselves still follow the cells.
  for (const Ptr& o : live) {
    o->Move(pos(rng), pos(rng), size(rng), size(rng));
    map.Update(o);
  }
  for (int q = 0; q < 100; ++q) {
    const RectF query(pos(rng), pos(rng), size(rng) * 2, size(rng) * 2);
    const BspRange qr = grid.GetBspPoints(query);
    std::set<std::string> expected;
    for (const Ptr& o : live) {
      RectF r;
      o->GetBspRect(r);
      const BspRange orr = grid.GetBspPoints(r);
      // Some cell lies in both ranges (either may be empty).
      if (std::max(orr.X1, qr.X1) <= std::min(orr.X2, qr.X2) && std::max(orr.Y1, qr.Y1) <= std::min(orr.Y2, qr.Y2)) {
        expected.insert(o->name_);
      }
    }
    const auto got = map.GetRange(query.X, query.Y, query.Width, query.Height);
    std::set<std::string> gotNames;
    for (const Ptr& p : got) gotNames.insert(p->name_);
    ASSERT_EQ(got.size(), gotNames.size()) << "query " << q << " returned an object twice";
    ASSERT_EQ(gotNames, expected) << "query " << q;
  }
}

}  // namespace
}  // namespace orvel::bsp
