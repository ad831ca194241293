/*
 * Pins the grid types against worked values: a pair of cells becomes a direction, a direction
 * becomes cell and isometric steps, and Location values are combined, compared, printed and
 * converted to Point and back. A direction is a small integer that doubles as a table index, with
 * -1 standing for none. A Location carries an empty flag beside its three components, and many
 * checks ask whether an operation keeps or drops that flag. The tests share no state, so their
 * order does not matter.
 */
#include "framework/runtime/type/Dir.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/sys/Exception.h"
#include "framework/runtime/type/Alignment.h"
#include "framework/runtime/type/Location.h"

namespace orvel {
namespace {

// A direction exists where the cells differ on exactly one axis; y grows downwards, so (5, 5) to
// (5, 4) is UP. With adjacentOnly the distance must also be one: (5, 5) to (5, 1) gives -1 with it
// and UP without it.
TEST(DirTest, GetDirectTable) {
  struct Case {
    int32_t x1, y1, x2, y2;
    bool adjacentOnly;
    int32_t expected;
  };
  const Case cases[] = {
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 4, .adjacentOnly = true, .expected = Dir::UP},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 1, .adjacentOnly = true, .expected = -1},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 1, .adjacentOnly = false, .expected = Dir::UP},
      {.x1 = 5, .y1 = 5, .x2 = 7, .y2 = 7, .adjacentOnly = false, .expected = -1},
      {.x1 = 5, .y1 = 5, .x2 = 7, .y2 = 7, .adjacentOnly = true, .expected = -1},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 5, .adjacentOnly = true, .expected = -1},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 5, .adjacentOnly = false, .expected = -1},
      {.x1 = 5, .y1 = 5, .x2 = 6, .y2 = 5, .adjacentOnly = true, .expected = Dir::RIGHT},
      {.x1 = 5, .y1 = 5, .x2 = 9, .y2 = 5, .adjacentOnly = false, .expected = Dir::RIGHT},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 6, .adjacentOnly = true, .expected = Dir::DOWN},
      {.x1 = 5, .y1 = 5, .x2 = 5, .y2 = 99, .adjacentOnly = false, .expected = Dir::DOWN},
      {.x1 = 5, .y1 = 5, .x2 = 4, .y2 = 5, .adjacentOnly = true, .expected = Dir::LEFT},
      {.x1 = 5, .y1 = 5, .x2 = -20, .y2 = 5, .adjacentOnly = false, .expected = Dir::LEFT},
      {.x1 = 5, .y1 = 5, .x2 = 6, .y2 = 4, .adjacentOnly = true, .expected = -1},
      {.x1 = 5, .y1 = 5, .x2 = 3, .y2 = 5, .adjacentOnly = true, .expected = -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Dir::GetDirect(c.x1, c.y1, c.x2, c.y2, c.adjacentOnly), c.expected)
        << "(" << c.x1 << ", " << c.y1 << ") to (" << c.x2 << ", " << c.y2 << ") adjacentOnly "
        << c.adjacentOnly;
    EXPECT_EQ(Dir::GetDirect(Location(c.x1, c.y1, 7), Location(c.x2, c.y2, -3), c.adjacentOnly), c.expected)
        << "Location form ignores the level";
  }
}

// The isometric column follows from the cell column as (2 * (x - y), x + y): UP is the cell step
// (0, -1), which gives (2, -1), and DOWN is (0, 1), which gives (-2, 1).
TEST(DirTest, OffsetsPerDirection) {
  struct Case {
    int32_t dir;
    Location cell;
    Point iso;
  };
  const Case cases[] = {
      {Dir::UP, Location(0, -1, 0), Point(2, -1, 0)},
      {Dir::RIGHT, Location(1, 0, 0), Point(2, 1, 0)},
      {Dir::DOWN, Location(0, 1, 0), Point(-2, 1, 0)},
      {Dir::LEFT, Location(-1, 0, 0), Point(-2, -1, 0)},
  };
  for (const auto& c : cases) {
    const Location cell = Dir::GetCellOffset(c.dir);
    EXPECT_TRUE(cell == c.cell && !cell.IsEmpty()) << c.dir;
    EXPECT_TRUE(Dir::GetIsometricOffset(c.dir).Equals(c.iso)) << c.dir;
    EXPECT_EQ(Dir::VECTOR[c.dir][0], c.cell.Xi);
    EXPECT_EQ(Dir::VECTOR[c.dir][1], c.cell.Yi);
  }
  // GetDirect answers -1 for no direction, so its result has to be tested before it is passed on
  // as an index.
  for (const int32_t bad : {-1, Dir::END, 100}) {
    EXPECT_THROW(Dir::GetCellOffset(bad), sys::IndexOutOfRangeException) << bad;
    EXPECT_THROW(Dir::GetIsometricOffset(bad), sys::IndexOutOfRangeException) << bad;
  }
}

TEST(LocationTest, ArithmeticAndFlags) {
  // Division truncates toward zero, so -7 / 2 is -3, and the result is not empty although the left
  // operand is.
  const Location a = Location(7, -7, 5, true) / 2;
  EXPECT_TRUE(a == Location(3, -3, 2));
  EXPECT_FALSE(a.IsEmpty());
  // A zero divisor yields 0 instead of trapping. With a Location as divisor this holds per
  // component: 8 / 0 becomes 0 while 6 / 3 is still 2.
  EXPECT_TRUE(Location(7, 8, 9) / 0 == Location(0, 0, 0));
  EXPECT_TRUE(Location(6, 8, 9) / Location(3, 0, -3) == Location(2, 0, -3));
  EXPECT_TRUE(Location(1, 2, 3) + Location(1, 1, 1) == Location(2, 3, 4));
  EXPECT_TRUE(Location(1, 2, 3) - 1 == Location(0, 1, 2));
  EXPECT_TRUE(Location(1, 2, 3) * Location(2, 2, 2) == Location(2, 4, 6));
  // The true quotient 2147483648 does not fit in 32 bits, and plain C++ division would be
  // undefined here, so the result has to stay INT_MIN.
  EXPECT_TRUE(Location(INT_MIN, 0, 0) / -1 == Location(INT_MIN, 0, 0));
  Location n = Location::Null;
  // In-place changes such as ++ and Set write the components and leave the flag, so a value that
  // began as Null stays empty even with Xi at 1.
  ++n;
  EXPECT_TRUE(n.IsEmpty());
  EXPECT_EQ(n.Xi, 1);
  EXPECT_TRUE((-Location(1, 2, 3, true)) == Location(-1, -2, -3));
  EXPECT_TRUE((+Location::Null).IsEmpty());
  n.Set(4, 5, 6);
  EXPECT_TRUE(n.IsEmpty());
}

TEST(LocationTest, EqualityHashAndText) {
  EXPECT_TRUE(Location::Null == nullptr);
  // Empty values equal one another whatever they hold, while a default Location is not empty and
  // so differs from Null.
  EXPECT_TRUE(Location(1, 2, 3, true) == Location::Null);
  EXPECT_FALSE(Location() == Location::Null);
  EXPECT_FALSE(Location(1, 2, 3) == Location(1, 2, 4));
  // The hash is 1 * 1000000 + 2 * 1000 + 3. With Xi at 3000 the product passes INT_MAX and wraps
  // to a negative number.
  EXPECT_EQ(Location(1, 2, 3).GetHashCode(), 1002003);
  EXPECT_EQ(Location(3000, 0, 0).GetHashCode(), static_cast<int32_t>(3000000000u));
  EXPECT_EQ(Location(1, -2, 3).ToString(), sys::String("( Xi:1 Yi:-2 Hi:3 )"));
  EXPECT_EQ(Location::Null.ToString(), sys::String("null"));
}

TEST(LocationTest, ConvertsToAndFromPointWithTheFlag) {
  for (const bool empty : {false, true}) {
    const Location loc(2, 3, 1, empty);
    const Point p = loc;
    EXPECT_TRUE(p.Equals(Point(2, 3, 1, empty))) << empty;
    const Location back = p;
    // The fields are read one by one because == would accept any two empty values and hide a lost
    // component.
    EXPECT_EQ(back.Xi, 2);
    EXPECT_EQ(back.Yi, 3);
    EXPECT_EQ(back.Hi, 1);
    EXPECT_EQ(back.IsEmpty(), empty);
  }
}

// Inserting or reordering enumerators shifts these numbers and fails here.
TEST(AlignmentTest, Values) {
  EXPECT_EQ(static_cast<int32_t>(Alignment::None), 0);
  EXPECT_EQ(static_cast<int32_t>(Alignment::Left), 1);
  EXPECT_EQ(static_cast<int32_t>(Alignment::Top), 2);
  EXPECT_EQ(static_cast<int32_t>(Alignment::Right), 3);
  EXPECT_EQ(static_cast<int32_t>(Alignment::Bottom), 4);
}

}  // namespace
}  // namespace orvel
