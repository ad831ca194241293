// The material and part-model pools: found records up to the best value the
// player owns, eggs, composed materials and parts the player cannot get
// left out.

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;

class LotteryPools : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    App().itemDataTable_ = sys::Array<sys::Array<std::shared_ptr<ItemData>>>(ItemData::CATEGORY_END);
    for (int32_t c = 0; c < ItemData::CATEGORY_END; ++c) {
      App().itemDataTable_[c] = sys::Array<std::shared_ptr<ItemData>>(0);
    }
  }

  // A found material of the value in the category table.
  std::shared_ptr<ItemData> Material(int32_t id, int32_t value, int32_t flag = 0) {
    auto record = AddItemRecord(id, ItemData::CATEGORY_MATERIAL, flag, 0, value);
    record->state_ = game::BaseData::STATE_FINDED;
    Append(App().itemDataTable_[ItemData::CATEGORY_MATERIAL], record);
    return record;
  }

  // A found part model of the value in its category's row.
  std::shared_ptr<game::PartsData> Model(int32_t id, bool arms, int32_t value) {
    auto model = AddPartsModel(id, arms, 0, value);
    model->state_ = game::BaseData::STATE_FINDED;
    auto& table = App().partsDataTable_;
    if (table.Length() < 2) {
      table = sys::Array<sys::Array<std::shared_ptr<game::PartsData>>>{sys::Array<std::shared_ptr<game::PartsData>>(0),
                                                                       sys::Array<std::shared_ptr<game::PartsData>>(0)};
    }
    Append(table[model->category_], model);
    return model;
  }

  template <class T>
  static void Append(sys::Array<std::shared_ptr<T>>& row, const std::shared_ptr<T>& record) {
    sys::Array<std::shared_ptr<T>> grown(row.Length() + 1);
    for (int32_t i = 0; i < row.Length(); ++i) grown[i] = row[i];
    grown[row.Length()] = record;
    row = grown;
  }
};

TEST_F(LotteryPools, AMaterialComesFromTheFoundPlainMaterialsUpToTheBestOwned) {
  Material(30, 2)->isLottery_ = true;  // the best owned lottery material: ceiling 2
  Material(31, 1);
  Material(32, 5);                      // above the ceiling
  Material(33, 1, ItemData::FLAG_EGG);  // an egg
  Material(34, 1)->composeDurability_ = 3;
  Material(35, 1)->state_ = game::BaseData::STATE_UNFINDED;
  std::set<int32_t> drawn;
  for (int32_t i = 0; i < 100; ++i) {
    const auto chosen = App().RandomChoiceMaterial(false, false);
    ASSERT_NE(chosen, nullptr);
    drawn.insert(chosen->id_);
  }
  EXPECT_EQ(drawn, (std::set<int32_t>{30, 31}));
  // With the lottery's records, only those marked for it.
  for (int32_t i = 0; i < 20; ++i) EXPECT_EQ(App().RandomChoiceMaterial(true, false)->id_, 30);
}

TEST_F(LotteryPools, APartModelComesFromACategoryOfTheTypeThatHoldsOne) {
  Model(50, true, 2)->isLottery_ = true;
  Model(51, true, 1);
  Model(52, true, 9);  // above the ceiling
  Model(53, false, 1)->isLottery_ = true;
  std::set<int32_t> drawn;
  for (int32_t i = 0; i < 100; ++i) {
    const auto chosen = App().RandomChoiceParts(-1, false, false);
    ASSERT_NE(chosen, nullptr);
    drawn.insert(chosen->id_);
  }
  // Parts (not weapons) need the factory.
  EXPECT_EQ(drawn, (std::set<int32_t>{50, 51}));
  EXPECT_EQ(App().RandomChoiceParts(0, false, false), nullptr);
  App().On(AppData::FLAG_FACTORY);
  EXPECT_EQ(App().RandomChoiceParts(0, false, false)->id_, 53);
  for (int32_t i = 0; i < 20; ++i) EXPECT_TRUE(App().RandomChoiceParts(1, false, false)->IsArms());
}

}  // namespace
}  // namespace gametest
