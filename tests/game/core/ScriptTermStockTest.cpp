// Script conditions on the belongings: an item's stock over its qualities
// and the number of finished floors of a model.

#include <gtest/gtest.h>

#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::IntArray;

class ScriptTermStock : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    App().save_ = game::AppData::NewGameSave();
  }
};

TEST_F(ScriptTermStock, AnItemsStockCountsEveryQuality) {
  AddItemRecord(2, game::ItemData::CATEGORY_MATERIAL, game::ItemData::FLAG_QUALITY);
  struct Case {
    IntArray row;
    int32_t q0, q2;
    bool holds;
  };
  const Case cases[] = {
      {{0, 16, 2}, 0, 0, false},        // without bounds at least one
      {{0, 16, 2}, 0, 1, true},         // found at another quality
      {{0, 16, 2, 3}, 1, 1, false},     // 2 below the least
      {{0, 16, 2, 3}, 2, 1, true},
      {{0, 16, 2, 0, 2}, 2, 1, false},  // 3 above the most
      {{0, 16, 2, 0}, 0, 0, true},      // a bound of 0 lets an empty stock hold
      {{1, 16, 2}, 0, 0, true},         // negated
  };
  for (const auto& c : cases) {
    Stack(2, 0).stock_ = c.q0;
    Stack(2, 2).stock_ = c.q2;
    EXPECT_EQ(App().CheckTermScript(c.row), c.holds) << c.row.Length() << " " << c.q0 << "+" << c.q2;
  }
}

TEST_F(ScriptTermStock, BuildNumCountsOnlyFinishedFloorsOfTheModel) {
  EXPECT_FALSE(App().CheckTermScript(IntArray{0, 18, 4, 1}));  // no hangar: none
  const auto first = AddStoreFloor(10);
  AddStoreFloor(10, game::HangarFloor::STATE_BUILD);
  const int32_t model = first->modelId_;
  // The second floor is a model of its own and under construction.
  EXPECT_TRUE(App().CheckTermScript(IntArray{0, 18, model, 1, 1}));
  EXPECT_FALSE(App().CheckTermScript(IntArray{0, 18, model + 1, 1}));
  first->state_ = game::HangarFloor::STATE_BUILD;
  EXPECT_FALSE(App().CheckTermScript(IntArray{0, 18, model, 1}));
}

}  // namespace
}  // namespace gametest
