// The chance and cost of analysing an item with aids beside it.

#include <gtest/gtest.h>

#include "game/data/ItemData.h"
#include "game/model/Item.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::IntArray;
using game::Item;
using game::ItemData;

// Checks the chance and cost of an analysis, first on an ItemData record with an explicit quality,
// then on Items that supply their own. Before each test SetUp adds a target with chance 40 and
// cost 1234, an aid worth 15 to the chance and one worth 50 to the cost. Aids are handed over as
// stack indices, and each sum takes up its own kind of aid and passes over the other.
class ItemAnalyzeTest : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    target_ = AddItemRecord(1, ItemData::CATEGORY_MATERIAL, 0);
    target_->analyzeItem_ = 3;
    target_->analyzeRatio_ = 40;
    target_->analyzeCost_ = 1234;
    auto chance = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
    chance->analyzePotentType_ = ItemData::ANALYZEPOTENT_RATIO;
    chance->analyzePotentValue_ = 15;
    auto cost = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, 0);
    cost->analyzePotentType_ = ItemData::ANALYZEPOTENT_COST;
    cost->analyzePotentValue_ = 50;
    // These are indices into the stacks, not item ids. The tests also pass chance_ + 1 and cost_ +
    // 1, which count as a second aid of the same kind.
    chance_ = App().itemIndexTable_[2][0];
    cost_ = App().itemIndexTable_[3][0];
  }
  std::shared_ptr<ItemData> target_;
  int32_t chance_ = 0;
  int32_t cost_ = 0;
};

// Integer division drops the fraction: 55 x 50 / 100 adds 27, giving 82. Quality 2 would add the
// whole 55 again and reach 110, hence the cap.
TEST_F(ItemAnalyzeTest, RatioAddsTheChanceAidsAndHalfAgainPerQualityWithinAHundred) {
  const struct {
    const char* name;
    IntArray items;
    int32_t quality, ratio;
  } cases[] = {
      {"no aids", IntArray(), 0, 40},
      {"one chance aid", IntArray{chance_}, 0, 55},
      {"two chance aids, empty slot and a cost aid", IntArray{chance_, -1, chance_ + 1, cost_}, 0, 70},
      {"index past the stacks counts as empty", IntArray{chance_, 9999}, 0, 55},
      {"quality 1", IntArray{chance_}, 1, 82},  // 55 + 55 x 50 / 100
      {"quality 2 is capped", IntArray{chance_}, 2, 100},
  };
  for (const auto& c : cases) EXPECT_EQ(target_->GetAnalyzeRatio(c.items, c.quality), c.ratio) << c.name;
  target_->analyzeRatio_ = -30;
  EXPECT_EQ(target_->GetAnalyzeRatio(IntArray(), 0), 0);
}

// The division comes before the multiplication by 50: 100 x 1234 / 5000 is 24, so the cost is 1200
// and not 1234. Quality has no part in it.
TEST_F(ItemAnalyzeTest, CostRisesWithTheCostAidsInStepsOfFiftyAndNeverBelowZero) {
  EXPECT_EQ(target_->GetAnalyzeCost(IntArray(), 0), 1200);          // 100 x 1234 / 5000 x 50
  EXPECT_EQ(target_->GetAnalyzeCost(IntArray{cost_}, 2), 1850);         // 150 x 1234 / 5000 x 50
  EXPECT_EQ(target_->GetAnalyzeCost(IntArray{cost_, cost_ + 1, chance_}, 0), 2450);   // 200 x 1234 / 5000 x 50
  target_->analyzeCost_ = -500;
  EXPECT_EQ(target_->GetAnalyzeCost(IntArray(), 0), 0);
}

TEST_F(ItemAnalyzeTest, AnOwnedItemUsesItsOwnQuality) {
  Item plain(target_, 0);
  EXPECT_EQ(plain.GetAnalyzeRatio(), 40);
  EXPECT_EQ(plain.GetAnalyzeRatio(IntArray{chance_}), 55);
  Item fine(target_, 0);
  fine.quality_ = 1;
  EXPECT_EQ(fine.GetAnalyzeRatio(), 60);
  EXPECT_EQ(fine.GetAnalyzeCost(IntArray{cost_}), 1850);
  EXPECT_EQ(Item().GetAnalyzeRatio(), 0);
}

}  // namespace
}  // namespace gametest
