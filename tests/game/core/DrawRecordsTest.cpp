// The table of a draw list's records: rows that survive growth and the
// reordering into the second block, and indices outside the rows refused.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sys/Exception.h"
#include "game/core/AppData.h"

namespace gametest {
namespace {

using game::DrawRecords;

constexpr int32_t W = DrawRecords::WIDTH;

// Row i holds 100 * i + field in every field.
void Number(DrawRecords& t, int32_t from, int32_t to) {
  for (int32_t i = from; i < to; ++i) {
    for (int32_t f = 0; f < W; ++f) t[i][f] = 100 * i + f;
  }
}

std::vector<int32_t> Fields(const DrawRecords& t, int32_t i) {
  std::vector<int32_t> out;
  for (int32_t f = 0; f < W; ++f) out.push_back(t[i][f]);
  return out;
}

std::vector<int32_t> Numbered(int32_t i) {
  std::vector<int32_t> out;
  for (int32_t f = 0; f < W; ++f) out.push_back(100 * i + f);
  return out;
}

TEST(DrawRecords, GrowthKeepsTheRowsAndAddsZeroRows) {
  DrawRecords t(3);
  Number(t, 0, 3);
  t.Resize(13);
  EXPECT_EQ(t.Length(), 13);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(Fields(t, i), Numbered(i)) << i;
  for (int32_t i = 3; i < 13; ++i) EXPECT_EQ(Fields(t, i), std::vector<int32_t>(W, 0)) << i;
}

TEST(DrawRecords, GatherOrdersTheFirstRowsAndKeepsTheLength) {
  DrawRecords t(8);
  Number(t, 0, 8);
  const std::vector<int32_t> from = {4, 0, 3, 1, 2};
  t.Gather(5, [&from](int32_t k) { return from[static_cast<size_t>(k)]; });
  EXPECT_EQ(t.Length(), 8);
  for (int32_t k = 0; k < 5; ++k) EXPECT_EQ(Fields(t, k), Numbered(from[static_cast<size_t>(k)])) << k;

  // The spare rows take records, a growth keeps them, and the next gather
  // (into the block the first one left, shorter than the grown table)
  // reads them.
  Number(t, 5, 8);
  t.Resize(18);
  Number(t, 8, 18);
  t.Gather(18, [](int32_t k) { return 17 - k; });
  EXPECT_EQ(t.Length(), 18);
  for (int32_t k = 0; k < 18; ++k) {
    const int32_t was = 17 - k;
    EXPECT_EQ(Fields(t, k), was < 5 ? Numbered(from[static_cast<size_t>(was)]) : Numbered(was)) << k;
  }
}

TEST(DrawRecords, ARowWritesInPlaceAndConvertsToACopy) {
  DrawRecords t(2);
  const DrawRecords::Row row = t[1];
  row[3] = 7;
  const DrawRecords::ConstRow read = row;
  EXPECT_EQ(read[3], 7);
  const sys::Array<int32_t> copy = t[1];
  row[3] = 8;
  EXPECT_EQ(copy.Length(), W);
  EXPECT_EQ(copy[3], 7);
  EXPECT_EQ(t[1][3], 8);
}

TEST(DrawRecords, IndicesOutsideTheRowsAndFieldsAreRefused) {
  DrawRecords t(4);
  const DrawRecords& read = t;
  for (const int32_t i : {-1, 4, INT32_MIN}) {
    EXPECT_THROW(t[i], sys::IndexOutOfRangeException) << i;
    EXPECT_THROW(read[i], sys::IndexOutOfRangeException) << i;
  }
  for (const int32_t f : {-1, W}) {
    EXPECT_THROW(t[3][f], sys::IndexOutOfRangeException) << f;
    EXPECT_THROW(read[0][f], sys::IndexOutOfRangeException) << f;
  }
  EXPECT_THROW(t.Gather(5, [](int32_t k) { return k; }), sys::IndexOutOfRangeException);
  EXPECT_THROW(t.Resize(-1), sys::OverflowException);
  EXPECT_EQ(DrawRecords().Length(), 0);
}

}  // namespace
}  // namespace gametest
