// Hit tests, rectangle arithmetic, the even division of a span and the
// descending sort.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>

#include "game/core/AppData.h"

namespace {

using game::AppData;
using game::IntArray;
using Rect = std::array<int32_t, 4>;
using ShortArray = sys::Array<int16_t>;

// The last four arguments are the left, top, right and bottom edges, and the comparisons are
// strict: (11, 1) and (19, 19) are the outermost whole points that still count as inside.
TEST(RectHelpers, PointTestLeavesTheEdgesOutside) {
  struct Case {
    int32_t x, y;
    bool inside;
  } cases[] = {{10, 10, false}, {11, 1, true}, {19, 19, true}, {20, 5, false}, {15, 0, false}, {15, 20, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(AppData::ColRect(c.x, c.y, 10, 0, 20, 20), c.inside) << c.x << "," << c.y;
  }
}

TEST(RectHelpers, RectangleTestCountsTouchingEdges) {
  // Sharing the edge x = 10, then 1 apart on either axis.
  EXPECT_TRUE(AppData::ColRect(0, 0, 10, 10, 10, 0, 20, 10));
  EXPECT_TRUE(AppData::ColRect(0, 0, 10, 10, 0, 10, 10, 20));
  // The first rectangle ends at 10 and the other starts at 11, so a gap of one is enough to
  // separate them. The point test differs, as it leaves out the edge itself.
  EXPECT_FALSE(AppData::ColRect(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_FALSE(AppData::ColRect(0, 0, 10, 10, 0, 11, 10, 20));
  EXPECT_FALSE(AppData::ColRect(11, 0, 20, 10, 0, 0, 10, 10)) << "the order of the rectangles does not matter";
  EXPECT_TRUE(AppData::ColRect(2, 2, 4, 4, 0, 0, 10, 10)) << "one inside the other";
}

// Rectangles here are x, y, width and height, not two corners.
TEST(RectHelpers, IntersectionNeverGoesNegative) {
  EXPECT_EQ(AppData::GetContainRect(0, 0, 10, 10, 5, 5, 10, 10), (Rect{5, 5, 5, 5}));
  // The overlap would run from the larger left, 20, to the smaller right, 10; its width of -10
  // becomes 0. Position and height are still filled in, so emptiness shows only in a zero width or
  // height.
  EXPECT_EQ(AppData::GetContainRect(0, 0, 10, 10, 20, 0, 5, 5), (Rect{20, 0, 0, 5}));
  EXPECT_EQ(AppData::GetContainRect(0, 0, 10, 10, 0, 30, 10, 5), (Rect{0, 30, 10, 0}));
  EXPECT_EQ(AppData::GetContainRect(2, 3, 4, 4, 0, 0, 10, 10), (Rect{2, 3, 4, 4}));
}

TEST(RectHelpers, UnionHoldsBoth) {
  EXPECT_EQ(AppData::CompositeRect(0, 0, 10, 10, 5, 5, 10, 10), (Rect{0, 0, 15, 15}));
  // The right edge is max(25, -2) = 25 and the bottom max(35, 4) = 35; less the left -4 and the
  // top 2, that gives 29 by 33.
  EXPECT_EQ(AppData::CompositeRect(20, 30, 5, 5, -4, 2, 2, 2), (Rect{-4, 2, 29, 33}));
}

TEST(RectHelpers, UnionOfArraysTakesTheOneGiven) {
  const IntArray a{0, 0, 10, 10};
  const IntArray b{5, 5, 10, 10};
  EXPECT_EQ(AppData::CompositeRect(a, b), (Rect{0, 0, 15, 15}));
  // A default-constructed array means no rectangle, not one of zero size at the origin, which
  // would stretch the union to {0, 0, 15, 15}.
  EXPECT_EQ(AppData::CompositeRect(IntArray(), b), (Rect{5, 5, 10, 10}));
  EXPECT_EQ(AppData::CompositeRect(a, IntArray()), (Rect{0, 0, 10, 10}));
  // With neither given there is no value at all, so callers must check the result before reading
  // it.
  EXPECT_EQ(AppData::CompositeRect(IntArray(), IntArray()), std::nullopt);
}

TEST(RectHelpers, ShortUnionStoresSixteenBitValues) {
  using Short = std::array<int16_t, 4>;
  const ShortArray a{0, 0, 10, 10};
  const ShortArray b{5, 5, 10, 10};
  EXPECT_EQ(AppData::CompositeRect(a, b), (Short{0, 0, 15, 15}));
  EXPECT_EQ(AppData::CompositeRect(ShortArray(), b), (Short{5, 5, 10, 10}));
  EXPECT_EQ(AppData::CompositeRect(ShortArray(), ShortArray()), std::nullopt);
  // A union 40000 wide is past 16 bits: the stored width wraps as a short does.
  const auto wide = AppData::CompositeRect(int16_t{0}, int16_t{0}, int16_t{30000}, int16_t{1}, int16_t{-10000},
                                           int16_t{0}, int16_t{5000}, int16_t{1});
  // The right edge is 30000 and the left -10000, so the width is 40000, stored as 40000 - 65536 =
  // -25536.
  EXPECT_EQ(wide, (Short{-10000, 0, -25536, 1}));
}

TEST(RectHelpers, EvenDivisionSharesTheRemainder) {
  // Each cell is {start, end, middle}. Two paddings of 10 leave 80 of the 100 for three cells,
  // shared as 26, 27 and 27 so that the last one ends exactly at the right edge. The middle is
  // rounded down: (36 + 63) / 2 = 49.
  struct Case {
    int32_t left, right, padding, index, max;
    std::array<int32_t, 3> cell;
  } cases[] = {
      {0, 100, 10, 0, 3, {0, 26, 13}},
      {0, 100, 10, 1, 3, {36, 63, 49}},
      {0, 100, 10, 2, 3, {73, 100, 86}},
      {0, 100, 10, 5, 3, {73, 100, 86}},  // past the end: the last cell
      {20, 61, 0, 0, 1, {20, 61, 40}},    // one cell spans everything
      {10, 110, 0, 3, 4, {85, 110, 97}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AppData::GetEvenlyDivisionArea(c.left, c.right, c.padding, c.index, c.max), c.cell)
        << c.left << ".." << c.right << " cell " << c.index << " of " << c.max;
  }
}

TEST(RectHelpers, BubbleSortPutsTheLargestFirstInPlace) {
  const IntArray list{3, 1, 2, 7, -4, 7};
  // Equal values are both kept, and the order is the reverse of what AppData::Sort gives.
  AppData::BubbleSort(list);
  const IntArray want{7, 7, 3, 2, 1, -4};
  for (int32_t i = 0; i < want.Length(); ++i) EXPECT_EQ(list[i], want[i]) << i;
  const IntArray one{5};
  AppData::BubbleSort(one);
  EXPECT_EQ(one[0], 5);
  // Parentheses give a length, so this is an empty array, while the braces above hold the single
  // element 5. The call only has to return.
  AppData::BubbleSort(IntArray(0));
}

}  // namespace
