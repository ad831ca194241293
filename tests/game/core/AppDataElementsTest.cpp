/*
 * Checks two lookups on item data: splitting a packed element number into kind, attribute, quality
 * and id, and finding an item index by item id and quality. The split is static and needs no
 * world; the index reads a table that the test fills in App.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/core/AppData.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using Fields = std::array<int32_t, 4>;

// The low 16 bits are the id; above them come three 4-bit fields, each stored one higher so that 0
// means none. 0x2320025 has id 0x25 = 37, then 2, 3 and 2, giving quality 1, attribute 2 and kind
// 1.
TEST(PackedElements, SplitIntoKindAttributeQualityAndId) {
  const struct {
    int32_t value;
    Fields fields;
  } cases[] = {
      {0, {-1, -1, -1, 0}},
      {0x2320025, {1, 2, 1, 37}},          // parts 37, attribute 2, quality 1
      {0x101007B, {0, -1, 0, 123}},        // item 123, quality 0
      {0x300000C, {2, -1, -1, 12}},        // aircraft 12, no quality given
      {0x1F2FFFF, {0, 14, 1, 65535}},      // attribute bits are decoded for every kind
      {0x0F000000, {14, -1, -1, 0}},       // stored kind 15: no known kind
      {static_cast<int32_t>(0xF0000001), {-1, -1, -1, 1}},  // bits 28-31 are not read
      {-2, {14, 14, 14, 65534}},           // other negative values: kind 14
  };
  for (const auto& c : cases) {
    const auto fields = AppData::UnpackElementsInfo(c.value);
    ASSERT_TRUE(fields.has_value()) << c.value;
    EXPECT_EQ(*fields, c.fields) << c.value;
  }
  EXPECT_FALSE(AppData::UnpackElementsInfo(-1).has_value());
}

TEST(PackedElements, EachSplitKeepsItsOwnResult) {
  const auto first = AppData::UnpackElementsInfo(0x2320025);
  const auto second = AppData::UnpackElementsInfo(0x300000C);
  EXPECT_EQ((*first)[3], 37);
  EXPECT_EQ((*second)[3], 12);
}

class ItemIndexTest : public GameWorld {};

TEST_F(ItemIndexTest, IndexesComeFromTheRowOfTheItemId) {
  AppData& app = App();
  // No table has been set yet. That gives -1, as do the empty row 1, ids outside the table and
  // qualities outside a row.
  EXPECT_EQ(app.GetItemIndex(0, 0), -1);
  app.itemIndexTable_ = sys::Array<game::IntArray>(3);
  app.itemIndexTable_[0] = game::IntArray{4, 7};
  app.itemIndexTable_[2] = game::IntArray{9};
  const struct {
    int32_t itemId, quality, index;
  } cases[] = {{0, 0, 4}, {0, 1, 7}, {2, 0, 9}, {1, 0, -1}, {-1, 0, -1}, {3, 0, -1}, {0, 2, -1}, {0, -1, -1}};
  for (const auto& c : cases) EXPECT_EQ(app.GetItemIndex(c.itemId, c.quality), c.index) << c.itemId << "/" << c.quality;
}

}  // namespace
}  // namespace gametest
