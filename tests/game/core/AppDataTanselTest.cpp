/*
 * Checks the weighted draws of AppData and the restocking of its tansel shop against small sets of
 * records made in each test. The lottery tests seed Util, make the expected draw themselves, seed
 * it again with the same number and let AppData draw, so both sides see one random sequence. The
 * shop tests fill the item, parts, attribute and category tables in SetUp, put a rank and a seed
 * in the save, call ResetTanselShop and read the result from shopGoods_. Goods left in that list
 * take part in the next restock, so tests that compare or count fresh stock clear it first.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/core/AppData.h"
#include "game/core/rules/AppDataLotCandidate.h"
#include "game/core/Util.h"
#include "game/data/AttributeData.h"
#include "game/data/PartsCategoryData.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::ItemData;
using Candidates = std::vector<AppData::LotCandidate>;

class LotteryPoolTest : public StockWorld {
 protected:
  // Record ids restart at 0 on each call, so two lists made in one test share ids. ExpectWeights
  // is not misled by that, because it compares data_ and not the id.
  Candidates Items(std::initializer_list<std::pair<int32_t, int32_t>> levelsAndRarity) {
    Candidates out;
    int32_t id = 0;
    for (const auto& [level, rare] : levelsAndRarity) {
      auto d = AddItemRecord(id++, ItemData::CATEGORY_MATERIAL, 0);
      d->rare_ = rare;
      out.push_back({DataPack(d), level});
    }
    return out;
  }
  Candidates Parts(std::initializer_list<std::array<int32_t, 3>> levelRareAttribute) {
    Candidates out;
    int32_t id = 0;
    for (const auto& c : levelRareAttribute) {
      auto d = AddPartsModel(id++, true);
      d->rare_ = c[1];
      d->attribute_ = c[2];
      out.push_back({DataPack(d), c[0]});
    }
    return out;
  }
  // Over many seeds the choice is the one the given weights make over the
  // entries, in their order.
  void ExpectWeights(const Candidates& mainList, const Candidates& subList, int32_t min,
                     const std::vector<const DataPack*>& entries, std::vector<int32_t> weights) {
    game::IntArray ratio(static_cast<int32_t>(weights.size()));
    for (size_t i = 0; i < weights.size(); ++i) ratio[static_cast<int32_t>(i)] = weights[i];
    // One draw could hit the right entry by luck, so 300 seeds are tried. Both sides start from
    // the same seed, which means RandomChoiceData has to make its choice with the first number it
    // draws and with the weights in the same order as here.
    for (int64_t seed = 1; seed <= 300; ++seed) {
      game::Util::Randomize(seed);
      const int32_t expected = game::Util::RandomChoice(ratio);
      game::Util::Randomize(seed);
      const auto got = App().RandomChoiceData(mainList, subList, min);
      ASSERT_TRUE(got.has_value());
      ASSERT_EQ(got->data_, entries[static_cast<size_t>(expected)]->data_) << "seed " << seed;
    }
  }
};

TEST_F(LotteryPoolTest, ItemsFadeTwoLevelsBelowTheTopAndHalveByRarity) {
  // The entries are weighed from the highest level down, whatever order they came in. Levels 10, 9
  // and 8 keep the full 1000; below that each level takes a fifth off, so 7 weighs 800 and 6
  // weighs 640.
  const Candidates list = Items({{6, 0}, {10, 0}, {8, 0}, {9, 0}, {7, 0}});
  ExpectWeights(list, {}, 1, {&list[1].pack, &list[3].pack, &list[2].pack, &list[4].pack, &list[0].pack},
                {1000, 1000, 1000, 800, 640});
  // Each step of rarity halves the weight: rarity 2 at the top level gives 1000 / 2 / 2 = 250.
  const Candidates rare = Items({{10, 2}, {10, 0}});
  ExpectWeights(rare, {}, 1, {&rare[0].pack, &rare[1].pack}, {250, 1000});
}

TEST_F(LotteryPoolTest, PartsFadeFastAndBeamWeaponsWeighDouble) {
  // For parts a level of 9 under a top of 10 already drops to 800, and 8 to 200. The last entry
  // has level 9, rarity 1 and attribute 7: 800 is halved for the rarity and doubled for the
  // attribute, which gives 800 again. It comes after the other level 9 entry, so equal levels keep
  // their given order.
  const Candidates list = Parts({{10, 0, 0}, {9, 0, 0}, {8, 0, 0}, {9, 1, 7}});
  ExpectWeights(list, {}, 1, {&list[0].pack, &list[1].pack, &list[3].pack, &list[2].pack}, {1000, 800, 800, 200});
}

TEST_F(LotteryPoolTest, TheLowerListFillsUpByWholeLevels) {
  const Candidates sub = Parts({{3, 0, 0}, {5, 0, 0}, {5, 0, 0}});
  // A minimum of 1 would be met by one entry of level 5, but a level is taken whole, so both come
  // in. Level 3 is then no longer needed and stays out.
  ExpectWeights({}, sub, 1, {&sub[1].pack, &sub[2].pack}, {1000, 1000});
  // With both lists empty there is nothing to choose, and the answer is an empty optional whatever
  // the minimum asks for.
  EXPECT_FALSE(App().RandomChoiceData({}, {}, 10).has_value());
}

TEST_F(LotteryPoolTest, SeedsAreEquallyLikelyAndNoSeedGivesNone) {
  AppData& app = App();
  EXPECT_EQ(app.RandomChoiceSeed(false, false), nullptr);
  AddItemRecord(0, ItemData::CATEGORY_ITEM, ItemData::FLAG_SEED);
  AddItemRecord(1, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_SEED);  // not a tool
  AddItemRecord(2, ItemData::CATEGORY_ITEM, 0);
  AddItemRecord(3, ItemData::CATEGORY_ITEM, ItemData::FLAG_SEED);
  for (int64_t seed = 1; seed <= 50; ++seed) {
    game::Util::Randomize(seed);
    // Two records qualify, 0 and 3, so a plain draw of 0 or 1 tells which one must come back.
    const int32_t index = game::Util::Random(2);
    game::Util::Randomize(seed);
    EXPECT_EQ(app.RandomChoiceSeed(false, false)->id_, index == 0 ? 0 : 3);
  }
}

TEST_F(LotteryPoolTest, EggsComeFromFoundEggMaterialsUnderTheBestMaterial) {
  AppData& app = App();
  EXPECT_EQ(app.RandomChoiceEgg(false, false, false), nullptr);
  auto material = AddItemRecord(0, ItemData::CATEGORY_MATERIAL, 0, 0, 4);
  material->state_ = 1;
  material->isLottery_ = true;  // the best material value is 4
  auto egg = AddItemRecord(1, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_EGG, 0, 3);
  egg->state_ = 1;
  // Its value 6 lies over the best material value of 4, so it stays out although it is found and
  // flagged as an egg.
  auto high = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_EGG, 0, 6);  // above the band
  high->state_ = 1;
  auto unfound = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_EGG, 0, 2);
  for (int64_t seed = 1; seed <= 20; ++seed) {
    game::Util::Randomize(seed);
    EXPECT_EQ(app.RandomChoiceEgg(false, false, false), egg);
  }
  // With the first argument true, isLottery_ decides instead of state_. Record 1 is found but
  // lacks that mark, so record 3 is the one egg left to draw.
  unfound->isLottery_ = true;
  game::Util::Randomize(3);
  EXPECT_EQ(app.RandomChoiceEgg(true, false, false), unfound);  // lottery takes lottery records
}

class TanselTest : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AppData& app = App();
    app.On(AppData::FLAG_RANDOM_PARAM | AppData::FLAG_FACTORY);
    // Gives the egg or seed part of a restock something to pick. The shop tests leave record 0 out
    // of their counts for that reason.
    AddItemRecord(0, ItemData::CATEGORY_ITEM, ItemData::FLAG_SEED)->state_ = 1;
    for (int32_t id = 1; id <= 9; ++id) {
      // Odd ids become tools and even ids materials, with values running 1, 2, 3, 4, 0 and round
      // again, so each kind is offered at several values.
      auto d = AddItemRecord(id, id % 2 == 0 ? ItemData::CATEGORY_MATERIAL : ItemData::CATEGORY_ITEM, 0, 0, id % 5);
      d->isSaleTansel_ = true;
      d->state_ = 1;
      d->rare_ = id == 9 ? 1 : 0;
    }
    app.attributeData_ = sys::Array<std::shared_ptr<game::AttributeData>>(3);
    for (int32_t i = 0; i < 3; ++i) {
      app.attributeData_[i] = std::make_shared<game::AttributeData>();
      app.attributeData_[i]->flag_ = game::AttributeData::FLAG_ATTACK;
    }
    sys::Array<std::shared_ptr<game::PartsData>> row(5);
    for (int32_t id = 0; id < 5; ++id) {
      auto m = AddPartsModel(id, id < 2, 0, id);
      m->isSaleTansel_ = true;
      m->state_ = 1;
      m->isAttributeChange_ = id == 0;
      row[id] = m;
    }
    app.partsDataTable_ = sys::Array<sys::Array<std::shared_ptr<game::PartsData>>>{row};
    app.partsCategoryData_ = sys::Array<std::shared_ptr<game::PartsCategoryData>>{
        std::make_shared<game::PartsCategoryData>()};
  }
  // The goods as {type, record id, quality, attribute, count, important}.
  std::vector<std::array<int32_t, 6>> Goods() {
    // Flattens the goods to plain numbers so that two restocks can be compared with ==. Each entry
    // needs both opt_ values, the count and the important mark. Items have no attribute here and
    // report 0.
    std::vector<std::array<int32_t, 6>> out;
    for (const DataPack& g : App().shopGoods_) {
      if (auto item = g.GetItem()) {
        out.push_back({g.type_, item->itemId_, item->quality_, 0, g.opt_[0], g.opt_[1]});
      } else if (auto parts = g.GetParts()) {
        out.push_back({g.type_, parts->modelId_, parts->quality_, parts->attribute_, g.opt_[0], g.opt_[1]});
      }
    }
    return out;
  }
  int32_t Count(int32_t type) {
    int32_t n = 0;
    for (const auto& g : Goods()) n += g[0] == type ? 1 : 0;
    return n;
  }
};

TEST_F(TanselTest, OneSeedGivesOneRestock) {
  AppData& app = App();
  Int(AppData::SAVEI_RANK) = 7;
  Int(AppData::SAVEI_TANSEL_SEED) = 12345;
  app.ResetTanselShop();
  const auto first = Goods();
  const int32_t next = Int(AppData::SAVEI_TANSEL_SEED);
  game::Util::Randomize(12345);
  // The first number drawn after seeding becomes the seed for the next visit. A draw put in front
  // of it in ResetTanselShop would change the saved seed and with it each later stock.
  EXPECT_EQ(next, game::Util::Random(2147483647));
  EXPECT_FALSE(first.empty());

  // Without this the important goods of the first restock would stay in the list, and the same
  // seed would not lead to the same goods.
  app.shopGoods_.clear();
  Int(AppData::SAVEI_TANSEL_SEED) = 12345;
  app.ResetTanselShop();
  EXPECT_EQ(Goods(), first);

  // The next visit follows from the seed saved at this one.
  app.ResetTanselShop();
  EXPECT_NE(Goods(), first);
  EXPECT_NE(Int(AppData::SAVEI_TANSEL_SEED), next);
}

TEST_F(TanselTest, ImportantGoodsStayAndTheRestIsDrawnAnew) {
  AppData& app = App();
  auto kept = std::make_shared<game::Item>(app.itemData_[3]);
  auto dropped = std::make_shared<game::Item>(app.itemData_[5]);
  app.AddShopGoods(DataPack(kept), 4, true);
  app.AddShopGoods(DataPack(dropped), 2, false);
  DataPack bare(std::make_shared<game::Item>(app.itemData_[7]));
  app.shopGoods_.push_back(bare);  // no options: not important
  app.ResetTanselShop();
  ASSERT_FALSE(app.shopGoods_.empty());
  EXPECT_EQ(app.shopGoods_[0].GetItem(), kept);
  // The count may have grown past 4, because a fresh entry of the same record and quality is
  // merged into the kept one.
  EXPECT_GE(app.shopGoods_[0].opt_[0], 4);
  for (const DataPack& g : app.shopGoods_) {
    // The comparison is by object: records 5 and 7 may well be offered again, but as newly made
    // items.
    EXPECT_NE(g.data_, dropped);
    EXPECT_NE(g.data_, bare.data_);
  }
}

TEST_F(TanselTest, TheGuildRankSetsHowManyRecordsAreDrawn) {
  AppData& app = App();
  // Records 1 to 9 are offered; entries of one record and quality merge, so
  // count the distinct item records apart from the egg or seed (record 0).
  const struct {
    int32_t rank;
    int32_t itemsMin, itemsMax, partsMin, partsMax;
  } cases[] = {{0, 2, 3, 1, 1}, {20, 6, 6, 2, 3}, {45, 6, 6, 2, 3}};
  for (const auto& c : cases) {
    for (int32_t seed = 1; seed <= 15; ++seed) {
      SCOPED_TRACE(testing::Message() << "rank " << c.rank << " seed " << seed);
      app.shopGoods_.clear();
      Int(AppData::SAVEI_RANK) = c.rank;
      Int(AppData::SAVEI_TANSEL_SEED) = seed;
      app.ResetTanselShop();
      std::set<int32_t> records;
      for (const auto& g : Goods()) {
        // A set is used because one record can appear at several qualities, which would count it
        // more than once.
        if (g[0] == DataPack::TYPE_ITEM && g[1] != 0) records.insert(g[1]);
      }
      EXPECT_GE(static_cast<int32_t>(records.size()), c.itemsMin);
      EXPECT_LE(static_cast<int32_t>(records.size()), c.itemsMax);
      EXPECT_GE(Count(DataPack::TYPE_PARTS), c.partsMin);
      EXPECT_LE(Count(DataPack::TYPE_PARTS), c.partsMax);
      for (const auto& g : Goods()) {
        if (g[0] == DataPack::TYPE_PARTS) {
          EXPECT_EQ(g[4], 1);
        }
      }
    }
  }
}

TEST_F(TanselTest, RunsOutWhenEveryOfferedRecordIsTaken) {
  AppData& app = App();
  for (int32_t id = 3; id <= 9; ++id) app.itemData_[id]->isSaleTansel_ = false;
  app.partsDataTable_[0][1]->state_ = 0;
  for (int32_t id = 2; id < 5; ++id) app.partsDataTable_[0][id]->isSaleTansel_ = false;
  // At this rank more records would be drawn than are left: items 1 and 2, and parts model 0. The
  // restock has to stop when they run out, without looping on or offering model 0 a second time.
  Int(AppData::SAVEI_RANK) = 30;
  Int(AppData::SAVEI_TANSEL_SEED) = 99;
  app.ResetTanselShop();
  std::set<int32_t> records;
  for (const auto& g : Goods()) {
    if (g[0] == DataPack::TYPE_ITEM && g[1] != 0) records.insert(g[1]);
  }
  EXPECT_EQ(records, (std::set<int32_t>{1, 2}));
  EXPECT_EQ(Count(DataPack::TYPE_PARTS), 1);
}

}  // namespace
}  // namespace gametest
