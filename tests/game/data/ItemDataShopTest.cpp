// Item records in the shop and in the game state: prices after purchases and
// under the calendar's ratios, what the shop pays, the pieces held per
// quality, the tool's skill, equipment comparisons, the analysis aid's text
// and the row's appearance score.

#include <gtest/gtest.h>

#include <climits>

#include "framework/lang/Language.h"
#include "game/data/ItemData.h"
#include "game/data/SkillData.h"
#include "game/model/Item.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;

class ItemShopTest : public StockWorld {
 protected:
  // A material of the given flags whose price starts at base and rises by
  // raise per purchase.
  std::shared_ptr<ItemData> Priced(int32_t id, int64_t base, int32_t raise, int32_t flag = 0,
                                   int32_t category = ItemData::CATEGORY_MATERIAL) {
    auto record = AddItemRecord(id, category, flag, base);
    // The base is narrowed to 32 bits here, so callers must pass one that fits.
    record->priceBase_ = static_cast<int32_t>(base);
    record->raise_ = raise;
    return record;
  }
  // Buys one piece as the shop does: the purchase is counted, then the
  // price rises.
  static void Buy(ItemData& record) {
    // The order matters because the rise depends on the count. The sixth purchase has to see 6 and
    // raise by 800; counted afterwards, it would see 5 and raise by 900.
    ++record.buyNum_;
    record.RaisePrice();
  }
  void Ratios(bool sale, bool purchase) {
    // The constants are bit positions, hence the shifts. The whole mask is replaced, so a false
    // argument also switches off a bonus set by an earlier case.
    App().calendarBonus_ = (sale ? 1 << AppData::CALBONUS_SALE : 0) | (purchase ? 1 << AppData::CALBONUS_PURCHASE : 0);
  }
};

TEST_F(ItemShopTest, EachPurchaseRaisesTheShopPriceLessTheMoreWereBought) {
  const auto record = Priced(2, 1000, 1000);
  const auto seed = Priced(3, 1000, 1000, ItemData::FLAG_SEED);
  const auto capped = Priced(4, ItemData::PRICE_MAX - 100, 1000);
  // Each started group of five purchases takes a tenth off the raise, and a fifth of it always
  // remains. Purchase 35 is in the seventh group and adds 300, purchase 36 in the eighth adds 200,
  // and purchase 60 still adds 200.
  const struct {
    int32_t purchase;
    int64_t rise;
  } cases[] = {{1, 900},  {2, 900},  {5, 900},  {6, 800},  {10, 800},
               {11, 700}, {35, 300}, {36, 200}, {37, 200}, {60, 200}};
  int32_t bought = 0;
  for (const auto& c : cases) {
    // Buys up to the one before the purchase being measured. The records keep their state between
    // cases, so the purchase numbers must ascend.
    while (bought < c.purchase - 1) {
      Buy(*record);
      Buy(*seed);
      ++bought;
    }
    const int64_t before = record->GetPrice();
    const int64_t seedBefore = seed->GetPrice();
    Buy(*record);
    Buy(*seed);
    ++bought;
    EXPECT_EQ(record->GetPrice() - before, c.rise) << "purchase " << c.purchase;
    EXPECT_EQ(seed->GetPrice() - seedBefore, 1000) << "seed, purchase " << c.purchase;  // always the full raise
  }
  // The first rise of 900 would pass the limit by 800 and is cut to it. The next purchase must
  // leave the price there.
  Buy(*capped);
  EXPECT_EQ(capped->GetPrice(), ItemData::PRICE_MAX);
  Buy(*capped);
  EXPECT_EQ(capped->GetPrice(), ItemData::PRICE_MAX);
}

TEST_F(ItemShopTest, ShopPriceIsCutToFiftyThenScaledAndALunchCostsMoreByRank) {
  const auto plain = Priced(2, 1234, 0);
  const auto lunch = Priced(8, 1234, 0, 0, ItemData::CATEGORY_LUNCH);
  // The last lunch price shows the order of the steps. The rank comes first and gives 1550, then
  // the sale gives 1550 x 70 / 5000 = 21, times 50 = 1050. With the sale first, 800 x 130 / 100 =
  // 1040 would be cut to 1000.
  const struct {
    bool sale;
    int32_t rank;
    int64_t plain, lunch;
  } cases[] = {
      {false, 0, 1200, 1200},
      {true, 0, 800, 800},   // 1200 x 70 / 5000 x 50
      {false, 3, 1200, 1550},  // 1200 x 130 / 100 = 1560, cut to 50
      {true, 3, 800, 1050},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "sale " << c.sale << " rank " << c.rank);
    Ratios(c.sale, false);
    Int(AppData::SAVEI_RANK) = c.rank;
    EXPECT_EQ(plain->GetPrice(), c.plain);
    EXPECT_EQ(lunch->GetPrice(), c.lunch);
  }
}

TEST_F(ItemShopTest, ThePurchasePriceIsAShareOfTheBaseAtLeastFifty) {
  Priced(2, 1234, 0);
  Priced(3, 1234, 0, ItemData::FLAG_CASH);
  Priced(4, 60, 0);
  // The bonus doubles the share before it is cut to fifty: 240 becomes 480 and then 450, whereas
  // doubling the cut price would give 400.
  const struct {
    int32_t itemId;
    bool purchaseBonus;
    int64_t price;
  } cases[] = {
      {2, false, 200},   // 1200 / 5 = 240, cut to 50
      {2, true, 450},    // twice that, 480
      {3, false, 1200},  // a cash item fetches its base
      {3, true, 2400},
      {4, false, 50},  // 10 is raised to the least
  };
  for (const auto& c : cases) {
    Ratios(false, c.purchaseBonus);
    EXPECT_EQ(App().itemData_[c.itemId]->GetPurchasePrice(), c.price) << c.itemId << " " << c.purchaseBonus;
    // The owned stack of quality 0 follows the same rule from its base.
    EXPECT_EQ(Stack(c.itemId, 0).GetPurchasePrice(), c.price) << c.itemId << " " << c.purchaseBonus;
  }
  EXPECT_EQ(App().itemData_[2]->GetMedalCost(), 0);
  App().itemData_[2]->medalCost_ = 35;
  EXPECT_EQ(App().itemData_[2]->GetMedalCost(), 35);
}

TEST_F(ItemShopTest, ATakenCountEmptiesQualitiesInOrderAndStopsWhenAllAreEmpty) {
  const auto record = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  // The start is 2, 1 and 1 pieces. Taking three uses both of quality 0 and the one of quality 1,
  // leaving 0, 0, 1. Taking five removes the four there are, and the rest of the request is
  // dropped.
  const struct {
    int64_t take;
    std::array<int64_t, 3> left;
  } cases[] = {{-5, {0, 0, 0}}, {-4, {0, 0, 0}}, {-3, {0, 0, 1}}, {-2, {0, 1, 1}}, {-1, {1, 1, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.take);
    for (int32_t q = 0; q < 3; ++q) Stack(2, q).stock_ = 0;
    // With two arguments the quality comes first and then the count; with one, the argument is the
    // count. This call adds two pieces of quality 0.
    record->AddStock(0, 2);
    record->AddStock(1, 1);
    record->AddStock(2, 1);
    ASSERT_EQ(record->GetStock(), 4);
    record->AddStock(c.take);
    for (int32_t q = 0; q < 3; ++q) EXPECT_EQ(record->GetStock(q), c.left[static_cast<size_t>(q)]) << "quality " << q;
  }
  // A gain goes to quality 0; a quality without a holder holds and takes nothing.
  record->AddStock(3);
  EXPECT_EQ(record->GetStock(0), 4);
  record->AddStock(3, 5);
  EXPECT_EQ(record->GetStock(3), 0);
  EXPECT_EQ(record->GetStock(), 6);

  // An item of one holder takes the whole count from it, never below none.
  const auto plain = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, 0);
  plain->AddStock(2);
  plain->AddStock(-5);
  EXPECT_EQ(plain->GetStock(0), 0);
}

TEST_F(ItemShopTest, ANewGameHoldsTheTablesFirstPiecesAndCollectsThemForQuests) {
  const auto given = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_QUALITY);
  const auto none = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, 0);
  given->firstStock_ = 3;
  // Emptied first, so that the three pieces found below can only come from NewGame.
  Stack(2, 0).stock_ = 0;
  given->NewGame();
  none->NewGame();
  EXPECT_EQ(given->GetStock(0), 3);
  EXPECT_EQ(given->GetStock(), 3);
  EXPECT_TRUE(given->isCollectRandomQuest_);
  EXPECT_EQ(none->GetStock(), 0);
  EXPECT_FALSE(none->isCollectRandomQuest_);
}

TEST_F(ItemShopTest, ASeedHasNoRank) {
  const auto seed = AddItemRecord(3, ItemData::CATEGORY_MATERIAL, ItemData::FLAG_SEED);
  EXPECT_EQ(seed->GetRank(), -1);
}

TEST_F(ItemShopTest, AToolIsUsableWhereItsSkillIs) {
  auto skill = std::make_shared<game::SkillData>();
  skill->id_ = 1;
  // The first entry stands for the field and the second for battle, as the two checks on the tool
  // show.
  skill->usableScene_ = sys::Array<bool>{true, false};
  App().skillData_ = sys::Array<std::shared_ptr<game::SkillData>>{nullptr, skill};
  const auto tool = AddItemRecord(2, ItemData::CATEGORY_ITEM, 0);
  const struct {
    // The skill id is used as an index. No skill results from -1, from the empty entry 0 or from
    // 9, which is past the end, and such a tool is usable nowhere.
    int32_t skillId;
    bool found, battle, field;
  } cases[] = {{1, true, false, true}, {-1, false, false, false}, {0, false, false, false}, {9, false, false, false}};
  for (const auto& c : cases) {
    tool->toolSkilId_ = c.skillId;
    EXPECT_EQ(tool->GetSkill() != nullptr, c.found) << c.skillId;
    EXPECT_EQ(tool->IsBattle(), c.battle) << c.skillId;
    EXPECT_EQ(tool->IsField(), c.field) << c.skillId;
  }
  tool->toolSkilId_ = 1;
  EXPECT_EQ(tool->GetSkill(), skill);
  // The tool asks its skill on each call, so a change in the skill record shows at once without
  // touching the tool.
  skill->usableScene_ = sys::Array<bool>{false, true};
  EXPECT_TRUE(tool->IsBattle());
  EXPECT_FALSE(tool->IsField());
}

TEST_F(ItemShopTest, EquipmentComparesTheRowOfTheStatusAndItsPercentFlag) {
  const auto plus5 = AddItemRecord(2, ItemData::CATEGORY_ARMS, 0);
  // A row holds the status, the percent mark and the value: 5 flat on status 6, and 10 percent on
  // status 7.
  plus5->equipStatus_ = game::IntTable{game::IntArray{6, 0, 5}, game::IntArray{7, 1, 10}};
  const auto minus3 = AddItemRecord(3, ItemData::CATEGORY_ARMS, 0);
  minus3->equipStatus_ = game::IntTable{game::IntArray{6, 0, -3}};
  const auto bare = AddItemRecord(4, ItemData::CATEGORY_ARMS, 0);
  const std::shared_ptr<ItemData> none;
  // The result is the sign of the change from before to after. A missing piece or a missing row
  // counts as 0, so taking off -3 for a bare piece is a gain and gives 1.
  const struct {
    const char* what;
    std::shared_ptr<ItemData> before, after;
    int32_t status;
    bool percent;
    int32_t result;
  } cases[] = {
      {"nothing worn, +5 put on", none, plus5, 6, false, 1},
      {"-3 taken off for a piece without the row", minus3, bare, 6, false, 1},
      {"+5 for -3", plus5, minus3, 6, false, -1},
      {"+5 taken off", plus5, none, 6, false, -1},
      {"the same piece", plus5, plus5, 6, false, 0},
      {"a flat row is no percent row", plus5, bare, 6, true, 0},
      {"a percent row is no flat row", bare, plus5, 7, false, 0},
      {"the percent row", bare, plus5, 7, true, 1},
      {"nothing either side", none, none, 6, false, 0},
  };
  // Turns a record into its owned stack of quality 0 and keeps "nothing worn" as a null pointer,
  // so that the overloads can be given the same cases.
  const auto stack = [this](const std::shared_ptr<ItemData>& record) {
    return record ? App().GetItem(record->id_, 0) : game::ItemPtr();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The overloads for two records, two stacks and a stack against a record must agree in every
    // case.
    EXPECT_EQ(ItemData::EquipTest(c.before, c.after, c.status, c.percent), c.result);
    EXPECT_EQ(ItemData::EquipTest(stack(c.before), stack(c.after), c.status, c.percent), c.result);
    EXPECT_EQ(ItemData::EquipTest(stack(c.before), c.after, c.status, c.percent), c.result);
  }
}

TEST_F(ItemShopTest, OnlyAnAidOfTheChanceTellsItsRaise) {
  orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
  const auto aid = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
  aid->analyzePotentType_ = ItemData::ANALYZEPOTENT_RATIO;
  aid->analyzePotentValue_ = 15;
  EXPECT_EQ(aid->GetAnalyzePotenceText(), orvel::String(u"成功率 <co=60,100,200>15%</co> ｱｯﾌﾟ"));
  // The value of 15 is still set here, so it is the type alone that leaves the text empty.
  for (const int32_t type : {ItemData::ANALYZEPOTENT_COST, -1}) {
    aid->analyzePotentType_ = type;
    EXPECT_EQ(aid->GetAnalyzePotenceText(), orvel::String(u"")) << type;
  }
}

TEST_F(ItemShopTest, TheRowsAppearScoreCountsThirdsOfTheRankStillMissing) {
  const auto record = AddItemRecord(2, ItemData::CATEGORY_MATERIAL, 0);
  record->appearGuildRank_ = 10;
  record->isAppearTerm_ = true;
  // The missing ranks are divided by three and rounded up. Rank 9 lacks one and scores 1, rank 4
  // lacks six and scores 2. Rank 20 is ten past the need, and -10 / 3 rounds up to -3.
  const struct {
    int32_t rank, score;
  } cases[] = {{4, 2}, {9, 1}, {10, 0}, {13, -1}, {20, -3}};
  for (const auto& c : cases) {
    Int(AppData::SAVEI_RANK) = c.rank;
    EXPECT_EQ(record->GetAppearTermScore(), c.score) << c.rank;
  }
  // A row without the term gets the lowest integer, which is below any score a rank can give.
  record->isAppearTerm_ = false;
  EXPECT_EQ(record->GetAppearTermScore(), INT_MIN);
}

}  // namespace
}  // namespace gametest
