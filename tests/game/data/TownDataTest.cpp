// Towns: sale rows with their defaults, stock ceilings by growth, the
// refill of restocked and limited goods, and the saved record.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/TownData.h"
#include "tests/support/game/DataKit.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::TownData;

// A null array gives an empty vector: the null test stands before Length() in the loop condition,
// so the length of a null array is not asked for.
std::vector<int32_t> V(const game::IntArray& a) {
  std::vector<int32_t> out;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

// Item 12 as a packed element (kind 0 + 1 in bits 24-27).
constexpr int32_t kItem12 = (1 << 24) | 12;

// A whole town line in which only the sales column varies. The id 3 comes from the first column,
// not from a line number as with technologies.
RowKit TownRow(const std::string& sales) {
  return RowKit({"3", "2", "Harbor", "4", "9", sales, "0", "", "0"});
}

orvel::ByteArray Saved(TownData& town) {
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  town.Serialize(os);
  return os->ToByteArray();
}

// A sale row holds the item, the restock flag, then two pairs of growth and number. The ceiling is
// 0 before the first growth, runs evenly between the two numbers and stays at the second. Growth
// counts in hundreds here: 2000 is 20, halfway from 10 to 30, so the ceiling is halfway from 2 to
// 6, which is 4.
TEST(TownData, SaleRowsTakeTheirDefaultsAndCeilingsGrowWithTheTown) {
  const TownData town(TownRow(std::to_string(kItem12) + ",0,10,2,30,6,-1,-1&7,1,-1,-1,-1,-1,80,50&8,0,5,3,5,9,-1,-1")
                          .Line());
  EXPECT_EQ(town.id_, 3);
  EXPECT_EQ(town.field_, 2);
  EXPECT_EQ(town.name_.ToUtf8(), "Harbor");
  ASSERT_EQ(town.items_.Length(), 3);
  EXPECT_EQ(V(town.items_[0]), (std::vector<int32_t>{kItem12, 0, 10, 2, 30, 6, 100, 100}));
  // Each -1 takes the default of its own column: 0 and 1 for both growth pairs, 100 for the last
  // two columns. The given 80 and 50 stay.
  EXPECT_EQ(V(town.items_[1]), (std::vector<int32_t>{7, 1, 0, 1, 0, 1, 80, 50}));
  struct Case {
    int32_t growth, row0;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {499, 0}, {999, 0}, {1000, 2}, {2000, 4}, {3000, 6}, {9000, 6}}) {
    SCOPED_TRACE(c.growth);
    EXPECT_EQ(town.GetItemMax(0, c.growth), c.row0);
    // A row whose last growth equals its first gives its first number.
    EXPECT_EQ(town.GetItemMax(2, c.growth), c.growth >= 500 ? 3 : 0);
  }
  EXPECT_EQ(town.GetItemMax(1, 0), 1);
}

TEST(TownData, BadRowsFailTheLine) {
  // Too few numbers, one too many, and a trailing "&" that opens a row without numbers. An empty
  // column is different: it is a town that sells nothing.
  for (const char* sales : {"1,0,10", "1,0,10,2,30,6,-1,-1,5", "1,0,10,2,30,6,-1,-1&"}) {
    SCOPED_TRACE(sales);
    EXPECT_THROW(TownData(TownRow(sales).Line()), orvel::IllegalFileException);
  }
  EXPECT_THROW(TownData(TownRow("").Drop(1).Line()), orvel::IllegalFileException);
  EXPECT_EQ(TownData(TownRow("").Line()).items_.Length(), 0);
}

TEST(TownData, DrawnSizeFollowsTheGrowth) {
  TownData town(TownRow("").Line());
  for (auto [growth, frame] : std::vector<std::pair<int32_t, int32_t>>{{4999, 0}, {5000, 1}, {9999, 1}, {10000, 2}, {20000, 2}}) {
    town.growth_ = growth;
    EXPECT_EQ(town.GetRenderFrame(), frame) << growth;
  }
}

class TownRefill : public GameWorld {};

TEST_F(TownRefill, RestockedGoodsFillToTheCeilingAndLimitedGoodsGainWhatTheCeilingGrew) {
  auto item = std::make_shared<game::ItemData>();
  // Items are looked up by id, so the array needs 13 places for index 12. The packed kind bits of
  // kItem12 must be taken off before the lookup.
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(13);
  App().itemData_[12] = item;
  TownData town(TownRow(std::to_string(kItem12) + ",1,0,5,0,5,-1,-1&8,0,10,2,30,6,-1,-1").Line());
  town.NewGame();
  town.growth_ = 1000;
  town.UpdateSaleItems();
  // At growth 1000 the restocked row has its flat ceiling of 5 and the limited row its first
  // number, 2.
  EXPECT_EQ(V(town.salesNum_), (std::vector<int32_t>{5, 2}));
  EXPECT_EQ(V(town.salesTotal_), (std::vector<int32_t>{5, 2}));
  EXPECT_TRUE(item->isCollectRandomQuest_);
  // Twice without sales adds nothing.
  town.UpdateSaleItems();
  EXPECT_EQ(V(town.salesNum_), (std::vector<int32_t>{5, 2}));
  EXPECT_EQ(V(town.salesTotal_), (std::vector<int32_t>{5, 2}));
  // Sales, then the ceiling of the limited row rises from 2 to 4.
  town.salesNum_[0] = 1;
  town.salesNum_[1] = 0;
  town.growth_ = 2000;
  town.UpdateSaleItems();
  // The restocked row fills from 1 to 5, which adds 4 to its total: 5 + 4 = 9. The limited row
  // gains just the rise of its ceiling, 4 - 2 = 2; the two pieces sold before are not replaced.
  EXPECT_EQ(V(town.salesNum_), (std::vector<int32_t>{5, 2}));
  EXPECT_EQ(V(town.salesTotal_), (std::vector<int32_t>{9, 4}));
}

TEST_F(TownRefill, SuppliedCountsOfRestockedGoodsStopAt99AndStockStaysWithinItsByte) {
  TownData town(TownRow("7,1,0,50,0,50,-1,-1&8,0,0,200,0,200,-1,-1").Line());
  town.NewGame();
  // Selling out before each update makes the town supply 50 again. The total goes 50, then 99
  // instead of 100, and stays there, while the stock itself still fills to 50.
  for (int32_t i = 0; i < 3; ++i) {
    town.salesNum_[0] = 0;
    town.UpdateSaleItems();
  }
  EXPECT_EQ(town.salesTotal_[0], 99);
  EXPECT_EQ(town.salesNum_[0], 50);
  // A ceiling past what one byte holds stocks at most 127 and saves.
  EXPECT_EQ(town.salesNum_[1], TownData::COUNT_MAX);
  EXPECT_NO_THROW(Saved(town));
}

TEST(TownData, SavesItsRecordAndReadsOnlyTheRowsTheTableHas) {
  TownData town(TownRow("7,0,0,1,0,1,-1,-1&8,0,0,1,0,1,-1,-1").Line());
  town.NewGame();
  town.state_ = TownData::STATE_FINDED;
  town.arrivalNoticeMsg_ = true;
  // Four different bytes, 0, 1, 2 and 3, make the byte order of the growth visible.
  town.growth_ = 0x010203;
  town.buyItemNum_ = game::IntArray{1, 4};
  town.salesNum_ = game::IntArray{2, 5};
  town.salesTotal_ = game::IntArray{3, 6};
  const orvel::ByteArray bytes = Saved(town);
  std::vector<int32_t> got;
  for (int32_t i = 0; i < bytes.Length(); ++i) got.push_back(bytes[i]);
  // State, notice, four bytes of growth with the high byte first, the row count 2, then bought,
  // stock and total of one row after the other. The values 1 to 6 show that the rows are not
  // stored array by array.
  EXPECT_EQ(got, (std::vector<int32_t>{1, 1, 0, 1, 2, 3, 2, 1, 2, 3, 4, 5, 6}));

  // The table shrank to one row: the first stored row is read, the second
  // passed over.
  TownData smaller(TownRow("7,0,0,1,0,1,-1,-1").Line());
  smaller.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
  EXPECT_EQ(smaller.state_, TownData::STATE_FINDED);
  EXPECT_TRUE(smaller.arrivalNoticeMsg_);
  EXPECT_EQ(smaller.growth_, 0x010203);
  EXPECT_EQ(V(smaller.buyItemNum_), std::vector<int32_t>{1});
  EXPECT_EQ(V(smaller.salesNum_), std::vector<int32_t>{2});
  EXPECT_EQ(V(smaller.salesTotal_), std::vector<int32_t>{3});

  // A negative growth reads as 0.
  orvel::ByteArray negative = bytes.Clone();
  // Bytes 2 to 5 are the growth; four times 0xFF reads as -1.
  for (int32_t i = 2; i < 6; ++i) negative[i] = 0xFF;
  smaller.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(negative));
  EXPECT_EQ(smaller.growth_, 0);
}

TEST(TownData, RefusesToSaveACountItsByteCannotHold) {
  TownData town(TownRow("7,0,0,1,0,1,-1,-1").Line());
  town.NewGame();
  town.buyItemNum_[0] = 200;
  auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  EXPECT_THROW(town.Serialize(os), sys::InvalidOperationException);
  EXPECT_EQ(os->ToByteArray().Length(), 0) << "nothing of the record is written";
  // The lower end of the range is checked as well: a count below zero is refused like one that is
  // too large.
  town.buyItemNum_[0] = -1;
  EXPECT_THROW(town.Serialize(os), sys::InvalidOperationException);
}

}  // namespace
}  // namespace gametest
