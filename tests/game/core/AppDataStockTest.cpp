/*
 * Drives the item stacks, shop goods, parts and store capacity kept by one AppData object. Stock
 * and parts calls change the stacks or the parts list; while updating is switched on, a change
 * that concerns the store also recomputes the belongings count, the overflow mark and the list of
 * goods over capacity. That list is a proposal only: goods stay in stock until they are taken out.
 * Shop goods are a separate list whose entries carry a number and an importance mark. The tests
 * read the results from the save's ints and longs as well as from the object's own lists.
 */
#include <gtest/gtest.h>

#include "game/core/AppData.h"
#include "game/data/SpecialEffectData.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::ItemData;

// Items with this flag count towards the store's capacity; items without it can pile up freely.
constexpr int32_t kStore = ItemData::FLAG_STORE;

class StockTest : public StockWorld {};

// A failed lookup differs by call: GetItem gives null, GetStockItem gives 0. Without a quality
// GetStockItem sums the whole row, here 4 + 3 = 7.
TEST_F(StockTest, StacksAreFoundByIdAndQuality) {
  AppData& app = App();
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, kStore);
  Stack(2, 0).stock_ = 4;
  Stack(2, 2).stock_ = 3;
  EXPECT_EQ(app.GetItem(-1, 0), nullptr);
  EXPECT_EQ(app.GetItem(3, 0), nullptr);  // beyond the table
  EXPECT_EQ(app.GetItem(1, 0), nullptr);  // an id without a row
  EXPECT_EQ(app.GetItem(2, 3), nullptr);  // a quality outside the row
  ASSERT_NE(app.GetItem(2, 2), nullptr);
  EXPECT_EQ(app.GetItem(2, 2)->quality_, 2);
  EXPECT_EQ(app.GetStockItem(2), 7);
  EXPECT_EQ(app.GetStockItem(2, 1), 0);
  EXPECT_EQ(app.GetStockItem(1, 0), 0);
  EXPECT_EQ(app.GetStockItem(-5), 0);
}

// With two arguments the calls take id and number and work on quality 0; with three they take id,
// quality and number. So the first stack ends at 5 - 2 = 3, while quality 2 receives 4.
TEST_F(StockTest, StockChangesTheStackOrTheCountItStandsFor) {
  AppData& app = App();
  AddItemRecord(1, ItemData::CATEGORY_ITEM, 0);
  AddItemRecord(3, ItemData::CATEGORY_DATA, 0);
  AddItemRecord(5, ItemData::CATEGORY_GOLD, 0);
  app.AddStockItem(1, 5);
  app.AddStockItem(1, 2, 4);
  app.SubStockItem(1, 2);
  EXPECT_EQ(Stock(1, 0), 3);
  EXPECT_EQ(Stock(1, 2), 4);
  app.SubStockItem(1, 2, 10);  // a stack never holds fewer than none
  EXPECT_EQ(Stock(1, 2), 0);
  app.AddStockItem(1, 7, 9);  // no such stack: nothing
  app.AddStockItem(9, 9);
  EXPECT_EQ(app.GetStockItem(1), 3);

  // For this category the stack is a view of the points counter, so both readings must move
  // together: 30, then 30 - 10 = 20.
  app.AddStockItem(3, 30);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 30);
  EXPECT_EQ(Stock(3, 0), 30);
  app.SubStockItem(3, 10);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 20);
  app.AddStockItem(5, 1000);
  app.SubStockItem(5, 1, 1);  // any stack of money is the money
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 999);
  EXPECT_EQ(app.GetStockItem(5, 2), 999);
}

// An entry's opt_ holds {number, important}. Items merge when record and quality match: 1 + 1
// gives {2, 0}, while the quality 1 item opens its own entry.
TEST_F(StockTest, EqualItemsShareOneShopEntryAndPartsNever) {
  AppData& app = App();
  auto record = AddItemRecord(4, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  AddItemRecord(6, ItemData::CATEGORY_MATERIAL, 0);
  AddPartsModel(0, false);
  auto first = std::make_shared<game::Item>(record);
  auto second = std::make_shared<game::Item>(record);
  auto better = std::make_shared<game::Item>(record);
  better->SetQuality(1);
  app.AddShopGoods(DataPack(first));
  app.AddShopGoods(DataPack(second), 1);
  app.AddShopGoods(DataPack(better), 2, true);
  ASSERT_EQ(app.shopGoods_.size(), 2u);
  EXPECT_EQ(app.shopGoods_[0].GetItem(), first);
  EXPECT_EQ(app.shopGoods_[0].opt_, (std::vector<int32_t>{2, 0}));
  EXPECT_EQ(app.shopGoods_[1].opt_, (std::vector<int32_t>{2, 1}));
  // Merging adds the number, 2 + 3 = 5, and raises the importance mark of an entry that did not
  // have it.
  app.AddShopGoods(DataPack(std::make_shared<game::Item>(record)), 3, true);  // makes the entry important
  EXPECT_EQ(app.shopGoods_[0].opt_, (std::vector<int32_t>{5, 1}));

  auto parts = NewParts(0);
  const DataPack pack(parts);
  // A part is a single object, so the number 5 is ignored and each call appends an entry of one,
  // even for the same pack.
  app.AddShopGoods(pack, 5);
  app.AddShopGoods(pack);
  ASSERT_EQ(app.shopGoods_.size(), 4u);
  EXPECT_EQ(app.shopGoods_[2].opt_, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(app.shopGoods_[3].opt_, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(app.shopGoods_[3].GetParts(), parts);
  EXPECT_TRUE(pack.opt_.empty());  // the caller's pack keeps its options
}

// The entry starts at 3. Taking 1 or 2 leaves 2 or 1; taking 3 or more removes it instead of
// leaving a zero or negative number. A left of 0 in the table therefore means there is no entry to
// read.
TEST_F(StockTest, DeletingLowersTheCountAndRemovesAnEntryBelowOne) {
  const struct {
    int32_t num;
    size_t entries;
    int32_t left;
  } cases[] = {{1, 2, 2}, {2, 2, 1}, {3, 1, 0}, {5, 1, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.num);
    AppData& app = App();
    app.shopGoods_.clear();
    auto record = AddItemRecord(4, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
    auto item = std::make_shared<game::Item>(record);
    auto other = std::make_shared<game::Item>(record);
    other->SetQuality(2);
    app.AddShopGoods(DataPack(item), 3);
    app.AddShopGoods(DataPack(other), 1);
    app.DelShopGoods(DataPack(item), c.num);
    ASSERT_EQ(app.shopGoods_.size(), c.entries);
    if (c.left > 0) {
      EXPECT_EQ(app.shopGoods_[0].opt_[0], c.left);
    }
    // The entry of quality 2 must survive each round, whichever number was deleted from its
    // neighbour.
    EXPECT_EQ(app.shopGoods_.back().GetItem(), other);
  }
  // An equal item that is another object is not the entry.
  AppData& app = App();
  const size_t before = app.shopGoods_.size();
  app.DelShopGoods(DataPack(std::make_shared<game::Item>(app.itemData_[4])), 9);
  EXPECT_EQ(app.shopGoods_.size(), before);
}

TEST_F(StockTest, AcquiringPartsMarksTheirKindEffectsAndCount) {
  AppData& app = App();
  auto arms = AddPartsModel(0, true);
  auto wing = AddPartsModel(1, false);
  auto effect = std::make_shared<game::SpecialEffectData>();
  effect->id_ = 2;
  app.specialEffectData_ = sys::Array<std::shared_ptr<game::SpecialEffectData>>(3);
  app.specialEffectData_[2] = effect;
  // One below the limit: the first wing brings the count to 999 and the second must not push it
  // further.
  wing->haveCount_ = 998;

  // With false the part still joins the list, as the size of 4 below shows, but neither its kind
  // nor its model's count is marked.
  app.AddStockParts(NewParts(0), false);
  EXPECT_EQ(Int(AppData::SAVEI_GET_ARMS), 0);
  EXPECT_EQ(arms->haveCount_, 0);
  app.AddStockParts(NewParts(0));
  EXPECT_EQ(Int(AppData::SAVEI_GET_ARMS), 1);
  EXPECT_EQ(Int(AppData::SAVEI_GET_PARTS), 0);
  EXPECT_EQ(arms->haveCount_, 1);

  auto carrying = NewParts(1);
  // Only the first row names an existing effect. Id 9 lies outside the table of 3 and the last row
  // is empty; both have to be skipped without failing.
  carrying->specialEffects_ = game::IntTable{game::IntArray{2, 50}, game::IntArray{9, 1}, game::IntArray(0)};
  app.AddStockParts(carrying);
  app.AddStockParts(NewParts(1));
  EXPECT_EQ(Int(AppData::SAVEI_GET_PARTS), 1);
  EXPECT_EQ(wing->haveCount_, 999);  // stays at the limit
  EXPECT_EQ(effect->state_, game::BaseData::STATE_FINDED);
  EXPECT_TRUE(effect->new_);
  EXPECT_EQ(app.parts_.size(), 4u);

  app.SubStockParts(carrying);
  EXPECT_EQ(app.parts_.size(), 3u);
  EXPECT_EQ(std::count(app.parts_.begin(), app.parts_.end(), carrying), 0);
}

// Two parts acquired with the flag set give 7 points, not 14, because the event is remembered as
// run. The attempt without the flag must not use it up.
TEST_F(StockTest, AFirePartRunsItsEventOnceWhileTheFlagIsSet) {
  AppData& app = App();
  AddPartsModel(0, false);
  AddEvent(225, "30,7");  // a row that adds 7 points
  // Builds a new part per call, so the limit of one run comes from the event and not from the
  // part.
  auto fire = [&] {
    auto parts = NewParts(0);
    parts->attribute_ = 1;
    app.AddStockParts(parts);
  };
  fire();
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 0);  // without the flag
  app.On(AppData::FLAG_YARROW);
  fire();
  fire();
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 7);
  EXPECT_TRUE(app.CheckAlreadyEvent(225));
}

TEST_F(StockTest, AFailingFireEventStillKeepsThePart) {
  AppData& app = App();
  AddPartsModel(0, false);
  AddEvent(225, "12,0");  // a command this build lacks
  app.On(AppData::FLAG_YARROW);
  auto parts = NewParts(0);
  parts->attribute_ = 1;
  // With updating on, the count of 1 below shows that the store is still recomputed after the
  // event's script has failed.
  app.updateStoreEnable_ = true;
  EXPECT_NO_THROW(app.AddStockParts(parts));
  EXPECT_EQ(app.parts_.size(), 1u);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), 1);
}

// Store tests run with a capacity of 60 + 40 = 100; the floor of 500 adds nothing while it is
// under construction.
class StoreTest : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AddStoreFloor(60);
    AddStoreFloor(40);
    AddStoreFloor(500, 1);  // still being built
  }
  // The goods over capacity as {item id or -1 for a part, number}.
  std::vector<std::pair<int32_t, int32_t>> Overflow() {
    // Reading the number with at(0) makes goods that lack their options throw instead of passing
    // unnoticed.
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const DataPack& goods : App().overflowGoods_) {
      out.emplace_back(goods.GetItem() ? goods.GetItem()->itemId_ : -1, goods.opt_.at(0));
    }
    return out;
  }
};

// Belongings are 50 + 3 + 52 = 105, since item 4 is not counted, so 5 must go. Both materials
// share a rank, so price decides: all 3 of material 2, then 2 of material 1. The tool is not
// touched while materials suffice.
TEST_F(StoreTest, TheCheapestLowRankMaterialsGoFirst) {
  AppData& app = App();
  // Material 1: rank 0 (value 1, quality 0), price 500; material 2: rank 0,
  // price 100; tool 3: a store item that is no material.
  AddItemRecord(1, ItemData::CATEGORY_MATERIAL, kStore, 500, 1);
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, kStore, 100, 1);
  AddItemRecord(3, ItemData::CATEGORY_ITEM, kStore, 0, 1);
  AddItemRecord(4, ItemData::CATEGORY_MATERIAL, 0, 0, 1);  // not kept in the store
  Stack(1, 0).stock_ = 50;
  Stack(2, 0).stock_ = 3;
  Stack(3, 0).stock_ = 52;
  Stack(4, 0).stock_ = 900;
  // True is returned only when an overflow begins. A repeated call during the same overflow
  // returns false and leaves the sweep time as it was.
  EXPECT_TRUE(app.UpdateStore());
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), 105);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_MAX), 100);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_OVERFLOW), 1);
  EXPECT_EQ(Overflow(), (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {1, 2}}));
  // The goods are copies: the stacks keep their stock until swept.
  EXPECT_NE(app.overflowGoods_[0].GetItem(), app.GetItem(2, 0));
  EXPECT_EQ(Stock(2, 0), 3);

  const int64_t stamped = Long(AppData::SAVEL_SWEEP_TIME);
  EXPECT_FALSE(app.UpdateStore());  // the overflow began before
  EXPECT_EQ(Long(AppData::SAVEL_SWEEP_TIME), stamped);
  // 50 + 3 + 47 = 100, exactly the capacity, which clears both the mark and the list.
  Stack(3, 0).stock_ = 47;
  EXPECT_FALSE(app.UpdateStore());  // belongings equal to the capacity fit
  EXPECT_EQ(Int(AppData::SAVEI_STORE_OVERFLOW), 0);
  EXPECT_TRUE(app.overflowGoods_.empty());
}

TEST_F(StoreTest, PartsComeAfterMaterialsByValueAndThoseInALabTaskLast) {
  AppData& app = App();
  AddItemRecord(1, ItemData::CATEGORY_MATERIAL, kStore, 100, 1);
  AddItemRecord(2, ItemData::CATEGORY_ITEM, kStore);
  AddPartsModel(0, false, 900, 2);
  // The last argument orders the parts, 2 before 3, although the argument before it is far higher
  // for model 0 (900 against 100).
  AddPartsModel(1, false, 100, 3);
  Stack(1, 1).stock_ = 90;  // rank 1
  Stack(2, 0).stock_ = 8;
  auto busy = NewParts(0);
  auto costly = NewParts(1);
  auto cheap = NewParts(0);
  app.parts_ = {busy, costly, cheap};
  auto floor = app.hangar_->floors_[0][0];
  floor->laboTask_.type_ = 1;
  floor->laboTask_.target_ = DataPack(busy);
  // 101 belongings: the one over is the material, cheaper than any part.
  app.itemData_[2]->flag_ = 0;
  Stack(1, 1).stock_ = 98;
  app.UpdateStore();
  EXPECT_EQ(Overflow(), (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));

  // With no room at all everything goes: parts by value level, the tool,
  // and the part in the lab task last.
  Stack(1, 1).stock_ = 0;
  app.itemData_[2]->flag_ = kStore;
  Stack(2, 0).stock_ = 1;
  // Sets the capacity of both finished floors to 0, so all 4 belongings, three parts and one tool,
  // are over.
  app.hangar_->floors_[0][0]->GetData()->data_[0][0] = 0;
  app.hangar_->floors_[1][0]->GetData()->data_[0][0] = 0;
  app.UpdateStore();
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), 4);
  ASSERT_EQ(app.overflowGoods_.size(), 4u);
  EXPECT_EQ(app.overflowGoods_[0].GetParts(), cheap);
  EXPECT_EQ(app.overflowGoods_[1].GetParts(), costly);
  EXPECT_EQ(app.overflowGoods_[2].GetItem()->itemId_, 2);
  EXPECT_EQ(app.overflowGoods_[3].GetParts(), busy);

  // Once the task ends, equal keys keep the order the parts were got in.
  floor->laboTask_.type_ = -1;
  app.UpdateStore();
  ASSERT_EQ(app.overflowGoods_.size(), 4u);
  EXPECT_EQ(app.overflowGoods_[0].GetParts(), busy);
  EXPECT_EQ(app.overflowGoods_[1].GetParts(), cheap);
  EXPECT_EQ(app.overflowGoods_[2].GetParts(), costly);
}

// 60 + 41 is one over 100, and the two materials are alike in price and value. Item 1 is the box
// to be opened, so the one to go is taken from item 2.
TEST_F(StoreTest, TheBoxWaitingToBeOpenedIsNamedByItsItemId) {
  AppData& app = App();
  AddItemRecord(1, ItemData::CATEGORY_MATERIAL, kStore, 100, 1);
  AddItemRecord(2, ItemData::CATEGORY_MATERIAL, kStore, 100, 1);
  Stack(1, 0).stock_ = 60;
  Stack(2, 0).stock_ = 41;
  Int(AppData::SAVEI_OPEN_BOX_ITEM) = 1;
  app.UpdateStore();
  EXPECT_EQ(Overflow(), (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
}

TEST_F(StoreTest, ChangesRecomputeTheStoreOnlyWhileUpdatingIsOn) {
  AppData& app = App();
  EXPECT_TRUE(app.updateStoreEnable_) << "the store is kept up to date from the start";
  app.SetUpdateStore(false);
  AddItemRecord(1, ItemData::CATEGORY_MATERIAL, kStore, 100, 1);
  AddItemRecord(2, ItemData::CATEGORY_ITEM, 0);
  AddPartsModel(0, false);
  app.AddStockItem(1, 99);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), 0);
  // Switching updating on recomputes at once, which catches up on the 99 added while it was off.
  app.SetUpdateStore(true);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), 99);
  auto parts = NewParts(0);
  app.AddStockParts(parts);
  // The first part fills the store to 100; this one makes 101 and starts the overflow. Taking one
  // part out ends it again.
  app.AddStockParts(NewParts(0));
  EXPECT_EQ(Int(AppData::SAVEI_STORE_OVERFLOW), 1);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), 101);
  app.SubStockParts(parts);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_OVERFLOW), 0);
  // No recompute can yield -1, so the value staying in place proves that none ran, neither for the
  // item outside the store nor after switching updating off.
  Int(AppData::SAVEI_STORE_ITEM_NUM) = -1;
  app.AddStockItem(2, 5);  // no store item: no recompute
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), -1);
  app.SetUpdateStore(false);
  app.AddStockItem(1, 5);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_ITEM_NUM), -1);
}

// The script row is {20, item id, number}, and a missing number counts as 1. The two arrivals
// merge into one entry of 3 + 1 = 4.
TEST_F(StockTest, AnItemArrivalIsOfferedInTheShop) {
  AppData& app = App();
  AddItemRecord(5, ItemData::CATEGORY_MATERIAL, 0);
  app.ExecuteScript(game::IntArray{20, 5, 3}, false, orvel::String(), game::IntArray());
  app.ExecuteScript(game::IntArray{20, 5}, false, orvel::String(), game::IntArray());
  ASSERT_EQ(app.shopGoods_.size(), 1u);
  EXPECT_EQ(app.shopGoods_[0].GetItem()->itemId_, 5);
  EXPECT_EQ(app.shopGoods_[0].GetItem()->quality_, 0);  // no random qualities yet
  EXPECT_EQ(app.shopGoods_[0].opt_, (std::vector<int32_t>{4, 0}));
  // Unlike GetItem, which answers null for an unknown id, the script command throws for an id that
  // was never added.
  EXPECT_THROW(app.ExecuteScript(game::IntArray{20, 7}, false, orvel::String(), game::IntArray()),
               sys::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace gametest
