// Aircraft models drawn by the lotteries and the contents of cash boxes.

#include <gtest/gtest.h>

#include <set>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AirplaneData;
using game::AppData;
using game::ItemData;

// Tests add models one at a time and then collect the ids that come up over many seeds, so an id
// that stays out of the set points to a model without weight in that kind of draw.
class PlaneLottery : public StockWorld {
 protected:
  // A lottery model on the technology lines {line 0, line 1} (-1 none).
  std::shared_ptr<AirplaneData> Model(int32_t line0, int32_t line1, int32_t rare, bool found) {
    auto model = std::make_shared<AirplaneData>();
    // The id equals the model's index in the table, because the size is read before the push: the
    // first model gets 0, the second 1.
    model->id_ = static_cast<int32_t>(models_.size());
    model->appearTechnology_ = sys::Array<int8_t>{static_cast<int8_t>(line0), static_cast<int8_t>(line1)};
    model->rare_ = rare;
    model->isLottery_ = true;
    model->state_ = found ? game::BaseData::STATE_FINDED : game::BaseData::STATE_UNFINDED;
    models_.push_back(model);
    // The application's table is rebuilt from models_ on each call, so it holds the models added
    // so far in id order.
    sys::Array<std::shared_ptr<AirplaneData>> table(static_cast<int32_t>(models_.size()));
    for (size_t i = 0; i < models_.size(); ++i) table[static_cast<int32_t>(i)] = models_[i];
    App().airplaneData_ = table;
    return model;
  }
  // The ids drawn over many seeds; -1 for none.
  std::set<int32_t> Draws(bool premium, bool lucky) {
    std::set<int32_t> ids;
    for (int32_t seed = 1; seed <= 300; ++seed) {
      // Reseeding before the draw makes the result of a seed repeatable, so the collected set does
      // not change from run to run.
      game::Util::Randomize(seed);
      const auto chosen = App().RandomChoicePlane(true, premium, lucky);
      ids.insert(chosen ? chosen->id_ : -1);
    }
    return ids;
  }
  std::vector<std::shared_ptr<AirplaneData>> models_;
};

TEST_F(PlaneLottery, CommonLuckyAndPremiumDrawsTakeTheirRaritiesWithinTheReachedLevels) {
  Model(2, -1, 0, true);   // 0: common, line 0 at 2 (the highest reached)
  Model(-1, 3, 0, true);   // 1: common, line 1 at 3
  Model(5, -1, 0, false);  // 2: above the highest level of line 0
  Model(1, 1, 1, true);    // 3: rarity 1
  Model(2, 3, 2, true);    // 4: rarity 2
  EXPECT_EQ(Draws(false, false), (std::set<int32_t>{0, 1}));
  EXPECT_EQ(Draws(false, true), (std::set<int32_t>{3}));
  EXPECT_EQ(Draws(true, false), (std::set<int32_t>{3, 4}));
}

TEST_F(PlaneLottery, OnlyTheTenClosestRareModelsKeepTheirWeight) {
  // Levels 10 down to 0 and a second model at 0: twelve rare models, of
  // which the two at level 0 are the farthest from the highest level.
  for (int32_t level = 10; level >= 0; --level) Model(level, -1, 1, true);
  // Ids run against the levels: id 0 is level 10, id 9 is level 1, and ids 10 and 11 are both
  // level 0. The ten closest are therefore ids 0 to 9.
  Model(0, -1, 1, true);
  const std::set<int32_t> drawn = Draws(true, false);
  EXPECT_EQ(drawn.count(10), 0u);
  EXPECT_EQ(drawn.count(11), 0u);
  EXPECT_EQ(drawn.count(-1), 0u);
  EXPECT_EQ(drawn.count(0), 1u);
}

TEST_F(PlaneLottery, NoModelCarryingWeightGivesNone) {
  // No model has been added at this point. Later a single model of rarity 0 is there, which the
  // common draw finds while premium and lucky draws still give null.
  EXPECT_EQ(App().RandomChoicePlane(true, false, false), nullptr);
  Model(1, -1, 0, true);
  EXPECT_EQ(App().RandomChoicePlane(true, true, false), nullptr);
  EXPECT_EQ(App().RandomChoicePlane(true, false, true), nullptr);
  EXPECT_NE(App().RandomChoicePlane(true, false, false), nullptr);
}

class CashBox : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AddItemRecord(ItemData::ID_MONEY, ItemData::CATEGORY_GOLD, 0);
    AddItemRecord(ItemData::ID_POINT, ItemData::CATEGORY_ITEM, 0);
    AddItemRecord(ItemData::ID_MEDAL, ItemData::CATEGORY_ITEM, 0);
    AddItemRecord(kSeed, ItemData::CATEGORY_ITEM, ItemData::FLAG_SEED);
    // Unlike the seed, the material carries the quality flag; it is also marked as found and open
    // to the lottery. Rank 0 must not give it, rank 3 must.
    auto material = AddItemRecord(kMaterial, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY, 0, 1);
    material->state_ = game::BaseData::STATE_FINDED;
    material->isLottery_ = true;
    Int(AppData::SAVEI_RANK) = 0;
  }
  static constexpr int32_t kSeed = 30;
  static constexpr int32_t kMaterial = 31;
};

TEST_F(CashBox, RankZeroGivesHalfMoneyHalfPointsOrASeedAtQualityZero) {
  std::set<int32_t> kinds;
  for (int32_t seed = 1; seed <= 300; ++seed) {
    game::Util::Randomize(seed);
    const auto pack = App().MakeCashBoxItem(0);
    ASSERT_TRUE(pack.has_value()) << seed;
    const auto item = pack->GetItem();
    ASSERT_NE(item, nullptr) << seed;
    const int32_t id = item->itemId_;
    // The first option of the pack is the number of pieces.
    const int32_t count = pack->opt_.at(0);
    kinds.insert(id);
    EXPECT_EQ(item->GetQuality(), 0) << seed;
    if (id == ItemData::ID_MONEY) {
      // Money of rank 0 is 1200 to 1750, halved and held to steps of 50.
      EXPECT_EQ(count % 50, 0) << seed;
      // 1200 / 2 = 600 is the lower end; 1750 / 2 = 875 comes down to the next step of 50, which
      // is 850.
      EXPECT_GE(count, 600) << seed;
      EXPECT_LE(count, 850) << seed;
    } else {
      EXPECT_EQ(count, 1) << seed;  // points 1 to 3, halved, at least 1; or one seed
    }
  }
  // Equality also demands that neither the medal nor the material comes up at this rank.
  EXPECT_EQ(kinds, (std::set<int32_t>{ItemData::ID_MONEY, ItemData::ID_POINT, kSeed}));
}

TEST_F(CashBox, RankThreeHoldsQualitiesWithinTheRowAndTriplesCounts) {
  std::set<int32_t> kinds;
  for (int32_t seed = 1; seed <= 300; ++seed) {
    game::Util::Randomize(seed);
    const auto pack = App().MakeCashBoxItem(3);
    ASSERT_TRUE(pack.has_value()) << seed;
    const auto item = pack->GetItem();
    ASSERT_NE(item, nullptr) << seed;
    const int32_t count = pack->opt_.at(0);
    kinds.insert(item->itemId_);
    if (item->itemId_ == kMaterial) {
      // The row's lowest quality is 1.
      EXPECT_EQ(item->GetQuality(), 1) << seed;
      EXPECT_EQ(count, 1) << seed;
    } else if (item->itemId_ == ItemData::ID_POINT) {
      // Base counts of 2 and 3 triple to 6 and 9, while a single point stays 1, so a count of 3 is
      // a failure.
      EXPECT_TRUE(count == 1 || count == 6 || count == 9) << seed << ": " << count;
    } else {
      // What is neither material nor points must be the seed, so money fails the test at this
      // rank.
      EXPECT_EQ(item->itemId_, kSeed) << seed;
      EXPECT_EQ(item->GetQuality(), 0) << seed;
    }
  }
  EXPECT_EQ(kinds.count(kMaterial), 1u);
  EXPECT_EQ(kinds.count(ItemData::ID_POINT), 1u);
}

TEST_F(CashBox, ARankOutsideTheTableGivesNone) {
  // A rank below 0 or past the end gives an empty optional, not a pack without an item.
  EXPECT_FALSE(App().MakeCashBoxItem(-1).has_value());
  EXPECT_FALSE(App().MakeCashBoxItem(5).has_value());
}

}  // namespace
}  // namespace gametest
