// The shops: the town's prices under its ratio, the merchant's pieces and
// goods list, the tabs a shop builds, the sell and lottery rows, the pawn
// shop's event row and buy-back, the town's sold-out goods, and the
// after-purchase step that waits for the BUY talk.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/TownData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/ShopBench.h"

namespace gametest {
namespace {

using game::TownData;

// Drives the shop screens with key presses and frames, then checks what a player would notice:
// money, stock, rows, tabs, the screen on top and how often an event has run. A test first sets
// sale flags, flags, stock or a town in the shared game data, then opens the shop, since opening
// is what builds its list. Choosing a row runs the deal, and a further frame gives the shop its
// turn for what follows it. The game data outlives a single screen, so tests that loop over cases
// set their values anew and take the old shop off the stack before the next one opens.
class Shop : public ShopBench {
 protected:
  // A town selling one row per {element, infinity, count, ratio}, each with
  // 5 in stock and none bought.
  struct TownRow {
    // The packed reference to the good on sale, as Element() makes it for an item.
    int32_t element;
    // Decides what becomes of a row bought to its last number: with 1 it is still listed at the
    // next opening, behind the available goods; with 0 it is left out.
    int32_t infinity;
    // How many of the good the town will sell; with 1, the first purchase brings the row's count
    // to 0.
    int32_t count;
    // Percent of the model's price, before the cut to a multiple of 50.
    int32_t ratio;
  };
  // Builds the row table and its two counters as parallel arrays, so index i means the same good
  // in all three. An empty list gives a town with nothing to sell, which is enough for testing how
  // the shop is left.
  static std::shared_ptr<TownData> Town(const std::vector<TownRow>& rows) {
    auto town = std::make_shared<TownData>();
    town->chara_ = 3;
    town->items_ = game::IntTable(static_cast<int32_t>(rows.size()));
    town->salesNum_ = game::IntArray(static_cast<int32_t>(rows.size()));
    town->buyItemNum_ = game::IntArray(static_cast<int32_t>(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
      const TownRow& r = rows[i];
      // The count goes into two slots of the row. It stays below the 5 in stock in these tests, so
      // a good runs out by its count while the town still has stock: a count of 1 leaves 4.
      town->items_[static_cast<int32_t>(i)] =
          game::IntArray({r.element, r.infinity, 0, r.count, 0, r.count, r.ratio, 0});
      town->salesNum_[static_cast<int32_t>(i)] = 5;
    }
    // Raised here so that a test can see the opening of the shop clear it.
    town->arrivalNoticeMsg_ = true;
    return town;
  }
  // The town is set before the screen is opened, because the opening already works on it: it lists
  // the rows and clears the arrival notice.
  SubFormPtr OpenTown(const std::shared_ptr<TownData>& town) {
    auto shop = std::make_shared<SubForm>(SubForm::TYPE_TOWN_SHOP);
    shop->town_ = town;
    return Open(shop);
  }
  // The tool model sold at price 1000.
  std::shared_ptr<game::ItemData> Tool() {
    // This is the model in the game's own table, not a copy, so the price of 1000 holds for
    // whatever shop sells it. The content must hold an item of this category.
    auto tool = ItemOf(game::ItemData::CATEGORY_ITEM);
    tool->price_ = 1000;
    return tool;
  }
  // Only the item's id differs from one item to the next; the other three parts are the same for
  // all of them.
  static int32_t Element(const game::ItemData& item) { return AppData::PackElementsInfo({0, -1, -1, item.id_}); }
};

TEST_F(Shop, ATownGoodCostsItsPriceTimesTheRowsRatioCutToFifty) {
  struct Case {
    int32_t ratio;
    int64_t price;
  };
  // With a price of 1000, ratio 87 gives 870, cut down to 850, and 149 gives 1490, cut to 1450.
  // Ratio 1 gives 10, which is cut to 0, so the good costs nothing. 85 and 100 land on a multiple
  // of 50 and stay as they are.
  for (const Case& c : {Case{85, 850}, Case{87, 850}, Case{100, 1000}, Case{149, 1450}, Case{1, 0}}) {
    // Each case starts from the model's own price: a purchase raises it.
    const auto tool = Tool();
    tool->buyNum_ = 0;
    const auto shop = OpenTown(Town({{Element(*tool), 0, 3, c.ratio}}));
    ASSERT_EQ(shop->aryList_.size(), 1u) << "a town shop has the all-goods tab alone";
    ASSERT_EQ(shop->aryList_.front().size(), 1u);
    EXPECT_EQ(shop->GetPrice(*shop->aryList_.front().front()), c.price) << "ratio " << c.ratio;
    // Put back to the full sum for each case, so that the check below compares one purchase and
    // not the total of several.
    Long(AppData::SAVEL_MONEY) = MONEY;
    Choose(*shop, 0);
    EXPECT_EQ(Money(), MONEY - c.price) << "ratio " << c.ratio << ": the deal takes the shown price";
    Remove(shop);
  }
}

TEST_F(Shop, ATownGoodBoughtOutStaysListedExplainsItselfAndComesLastNextTime) {
  const auto tool = Tool();
  const auto other = ItemOf(game::ItemData::CATEGORY_MATERIAL);
  // Both kinds behave alike until the good is bought out; then they differ in the event that
  // explains it and in the list of the next opening.
  for (const int32_t infinity : {1, 0}) {
    // One purchase exhausts the first row, while the second stays available. Two rows are needed
    // to see the order change.
    const auto town = Town({{Element(*tool), infinity, 1, 100}, {Element(*other), 0, 3, 100}});
    auto shop = OpenTown(town);
    EXPECT_FALSE(town->arrivalNoticeMsg_) << "opening clears the arrival notice";
    ASSERT_EQ(shop->aryList_.front().size(), 2u);
    Choose(*shop, 0);
    Frame();
    ASSERT_EQ(shop->aryList_.front().size(), 2u) << "the bought-out good stays";
    EXPECT_EQ(shop->aryList_.front()[0]->opt_[0], 0);
    EXPECT_EQ(town->buyItemNum_[0], 1);
    EXPECT_EQ(town->salesNum_[0], 4);
    const int64_t money = Money();
    // Counted after the purchase and before the second try, so that the rise of one belongs to
    // choosing the sold-out row.
    const int32_t explained = Runs(infinity == 1 ? 294 : 295);
    Choose(*shop, 0);
    EXPECT_EQ(Runs(infinity == 1 ? 294 : 295), explained + 1) << "infinity " << infinity;
    EXPECT_EQ(Money(), money) << "nothing is bought";
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), town->chara_);
    Remove(shop);

    // The same town is opened again, so its counters still hold the purchase and the new list is
    // built from them.
    shop = OpenTown(town);
    if (infinity == 1) {
      ASSERT_EQ(shop->aryList_.front().size(), 2u);
      EXPECT_EQ(shop->aryList_.front()[0]->GetItemData(true), other) << "the available good comes first";
      EXPECT_EQ(shop->aryList_.front()[1]->opt_[0], 0);
    } else {
      ASSERT_EQ(shop->aryList_.front().size(), 1u) << "a limited row bought to its last number is not listed";
      EXPECT_EQ(shop->aryList_.front()[0]->GetItemData(true), other);
    }
    Remove(shop);
  }
}

TEST_F(Shop, AMerchantItemOfThreePiecesLeavesWithTheThirdAndSoDoesItsEntry) {
  const auto item = std::make_shared<game::Item>(Tool());
  App().AddShopGoods(DataPack(item), 3);
  // Besides being tested itself, the part keeps the merchant from selling out when the item's last
  // piece goes, which would close the shop.
  const auto part = std::make_shared<game::Parts>(App().partsData_[0]);
  App().AddShopGoods(DataPack(part), 1);
  const auto shop = OpenShop(SubForm::TYPE_TANSEL_SHOP);
  for (int32_t bought = 1; bought <= 3; ++bought) {
    // Looked up anew before each purchase, by the identity of the item object, as the list may
    // have changed.
    const int32_t row = RowOf(*shop, item);
    ASSERT_GE(row, 0) << "before purchase " << bought;
    // RowOf searches the first tab, so the shop is put on that tab before the row number is used.
    shop->page_ = 0;
    Choose(*shop, row);
    Frame();
    const bool gone = bought == 3;
    EXPECT_EQ(RowOf(*shop, item) == -1, gone) << "after purchase " << bought;
    const auto entry = std::find_if(App().shopGoods_.begin(), App().shopGoods_.end(),
                                    [&](const DataPack& g) { return g.data_ == item; });
    EXPECT_EQ(entry == App().shopGoods_.end(), gone) << "the merchant's entry after purchase " << bought;
    // A failed EXPECT lets the test run on, so the end iterator is ruled out here before the entry
    // is read.
    if (!gone && entry != App().shopGoods_.end()) {
      // Three pieces count down to 2 and then 1; at the third purchase the entry is gone rather
      // than left at 0.
      EXPECT_EQ(entry->opt_[0], 3 - bought);
    }
  }
  Choose(*shop, RowOf(*shop, part));
  EXPECT_TRUE(App().shopGoods_.empty()) << "a merchant part leaves the goods list at once";
}

TEST_F(Shop, TheMerchantSoldOutSaysSoClearsTheGuestAndCloses) {
  // A single piece of a single good, so the first purchase sells the merchant out.
  App().AddShopGoods(DataPack(std::make_shared<game::Item>(Tool())), 1);
  // The guest is the one who speaks in this shop; the sell-out must set the slot back to -1.
  Int(AppData::SAVEI_GUEST_CHARA) = 4;
  const auto shop = OpenShop(SubForm::TYPE_TANSEL_SHOP);
  Frame();
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 4) << "the merchant speaks";
  const int32_t soldOut = Runs(270);
  const int32_t continued = Runs(271);
  // Row 0 is the good itself here: the merchant's list has no sell row at its head.
  Choose(*shop, 0);
  Frame();
  EXPECT_FALSE(OnStack(shop));
  EXPECT_EQ(Runs(270), soldOut + 1);
  EXPECT_EQ(Runs(271), continued) << "a sell-out does not go on";
  EXPECT_EQ(Int(AppData::SAVEI_GUEST_CHARA), -1);
}

TEST_F(Shop, ASingleCategoryGivesTheAllGoodsTabAloneAndMoreGiveOneTabEach) {
  struct Case {
    const char* what;
    // Types given to the first aircraft in table order, one each; the aircraft beyond the list are
    // taken off sale.
    std::vector<int32_t> planeTypes;
    // The expected tab ids: -1 for all goods, and 2000 plus the type for a type's own tab. Types 0
    // and 3 thus give -1, 2000 and 2003, while two aircraft of type 0 give -1 alone.
    std::vector<int32_t> tabs;
  };
  const auto planes = Planes();
  ASSERT_GE(planes.size(), 2u);
  for (const Case& c : {Case{"one type", {0, 0}, {-1}}, Case{"two types", {0, 3}, {-1, 2000, 2003}},
                        Case{"one model", {5}, {-1}}}) {
    for (size_t i = 0; i < planes.size(); ++i) {
      planes[i]->shopSale_ = i < c.planeTypes.size();
      if (i < c.planeTypes.size()) planes[i]->type_ = c.planeTypes[i];
    }
    const auto shop = OpenShop(SubForm::TYPE_PLANE_SHOP);
    std::vector<int32_t> tabs(shop->list1_.Length());
    for (int32_t i = 0; i < shop->list1_.Length(); ++i) tabs[static_cast<size_t>(i)] = shop->list1_[i];
    EXPECT_EQ(tabs, c.tabs) << c.what;
    ASSERT_EQ(shop->aryList_.size(), c.tabs.size()) << c.what;
    // Starts behind the all-goods tab. Each type's tab holds two rows: the sell row and the one
    // aircraft of that type.
    for (size_t t = 1; t < shop->aryList_.size(); ++t) {
      ASSERT_EQ(shop->aryList_[t].size(), 2u) << c.what;
      EXPECT_EQ(shop->aryList_[t][0]->type_, DataPack::TYPE_NONE) << c.what << ": the sell row heads every tab";
      EXPECT_EQ(shop->aryList_[t][1]->GetPlaneData(true)->type_, c.tabs[t] - 2000) << c.what;
    }
    Remove(shop);
  }
}

TEST_F(Shop, TheLotteryRowIsSecondOnceEvent202HasRun) {
  for (const auto& plane : Planes()) plane->shopSale_ = true;
  for (const bool ran : {false, true}) {
    // The row depends on the event's run count, so the count is written directly and the shop
    // opened afresh for each case.
    App().eventNum_[202] = ran ? 1 : 0;
    const auto shop = OpenShop(SubForm::TYPE_PLANE_SHOP);
    const auto& all = shop->aryList_.front();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0]->type_, DataPack::TYPE_NONE) << "the sell row is first";
    EXPECT_EQ(all[1]->type_ == DataPack::TYPE_INTEGER, ran) << "event 202 run: " << ran;
    // All aircraft are on sale, so the list is one longer than their number for the sell row, and
    // two longer with the lottery row.
    EXPECT_EQ(all.size(), Planes().size() + (ran ? 2 : 1));
    Remove(shop);
  }
}

// The sort menu orders its own copy of the tab; the shop shows that order
// once the menu closes.
TEST_F(Shop, TheAircraftShopShowsItsGoodsInTheOrderTheSortMenuChose) {
  const auto planes = Planes();
  ASSERT_GE(planes.size(), 2u);
  for (const auto& plane : planes) plane->shopSale_ = true;
  const auto shop = OpenShop(SubForm::TYPE_PLANE_SHOP);
  // Reads the levels in the order shown. Rows without an aircraft, such as the sell row, are
  // passed over, so only the goods are compared.
  const auto levels = [&shop] {
    std::vector<int32_t> shown;
    for (const auto& good : shop->aryList_.front()) {
      if (const auto plane = good ? good->GetPlane() : nullptr) shown.push_back(plane->level_);
    }
    return shown;
  };
  ASSERT_TRUE(PressLabel(AppData::softLabels_[21].ToUtf8()));
  const auto menu = TopScreen();
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->type_, SubForm::TYPE_PLANE_SORT_MENU);
  // The goods stand against the direction the level's sort takes first.
  constexpr int32_t levelSlot = 7;
  const bool ascending = menu->list2_[levelSlot] == 1;
  int32_t n = 0;
  for (const auto& good : shop->aryList_.front()) {
    // Distinct levels in the opposite order to the coming sort: three goods get 50, 49, 48 before
    // an ascending sort, or 0, 1, 2 before a descending one. The sorted list is then exactly the
    // reverse. The levels are set with the menu already open, which works because its copy of the
    // tab points at the same aircraft.
    if (const auto plane = good ? good->GetPlane() : nullptr) plane->level_ = ascending ? 50 - n++ : n++;
  }
  const std::vector<int32_t> before = levels();
  // Bounded by the number of menu rows, so a menu without the level row fails the check below
  // instead of looping for ever.
  for (int32_t i = 0; i < menu->menus_.Length() && menu->menus_[menu->select_][0] != SubForm::MENU_SORT_LEVEL; ++i) {
    Tap(Canvas::KEY_DOWN);
  }
  ASSERT_EQ(menu->menus_[menu->select_][0], SubForm::MENU_SORT_LEVEL);
  Tap(Canvas::KEY_SELECT);
  Remove(menu);
  // The shop takes over the chosen order in a frame of its own, after the menu has left the stack.
  Frame();
  std::vector<int32_t> expected = before;
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(levels(), expected);
  Remove(shop);
}

TEST_F(Shop, TheLotteryRowOpensTheAircraftLotteryInTheAircraftShopAndThePartsOneElsewhere) {
  // Without a run of this event there is no lottery row, and row 1 would be a good.
  App().eventNum_[202] = 1;
  struct Case {
    int32_t type;
    // Index into the lottery table; the screen must hold that very object.
    int32_t lot;
  };
  for (const Case& c : {Case{SubForm::TYPE_PLANE_SHOP, 3}, Case{SubForm::TYPE_WEAPON_SHOP, 2},
                        Case{SubForm::TYPE_CUSTOM_SHOP, 2}}) {
    const auto shop = OpenShop(c.type);
    ASSERT_EQ(shop->aryList_.front().at(1)->type_, DataPack::TYPE_INTEGER) << c.type;
    Choose(*shop, 1);
    const auto lottery = TopScreen();
    ASSERT_TRUE(lottery) << c.type;
    EXPECT_EQ(lottery->type_, SubForm::TYPE_LOTTERY) << c.type;
    ASSERT_TRUE(lottery->lot_) << c.type << ": the demo content holds lottery " << c.lot;
    EXPECT_EQ(lottery->lot_, App().lotData_[c.lot]) << c.type;
    // The lottery lies on top of the shop, so it is removed first.
    Remove(lottery);
    Remove(shop);
  }
}

TEST_F(Shop, TheWeaponAndCustomShopsListTheEnabledOnSaleAcquirableModelsOfTheirKind) {
  // Category 0 holds weapons, category 4 other parts.
  App().partsCategoryData_[0]->flag_ |= game::PartsCategoryData::FLAG_ARMS;
  // Which shop lists a part is decided by its category's weapon flag, so both categories are set
  // explicitly rather than left to the content.
  App().partsCategoryData_[4]->flag_ &= ~game::PartsCategoryData::FLAG_ARMS;
  std::vector<std::shared_ptr<game::PartsData>> models;
  for (int32_t i = 0; i < App().partsData_.Length(); ++i) {
    if (App().partsData_[i]) models.push_back(App().partsData_[i]);
  }
  ASSERT_GE(models.size(), 4u);
  // The last two columns are the expected listing in the weapon shop and in the custom shop. Only
  // the custom shop's part waits for the factory flag; a weapon is listed without it.
  struct Case {
    const char* what;
    int32_t category;
    bool enabled;
    bool factory;
    bool weapons;
    bool custom;
  };
  for (const Case& c : {Case{"a weapon", 0, true, false, true, false},
                        Case{"a disabled weapon", 0, false, false, false, false},
                        Case{"a part before the factory", 4, true, false, false, false},
                        Case{"a part with the factory", 4, true, true, false, true}}) {
    for (const auto& m : models) m->shopSale_ = false;
    const auto& model = models.front();
    model->category_ = c.category;
    model->isEnable_ = c.enabled;
    model->shopSale_ = true;
    // Set or cleared in every case, since the flag stays in the game data from one case to the
    // next.
    if (c.factory) {
      App().On(AppData::FLAG_FACTORY);
    } else {
      App().Off(AppData::FLAG_FACTORY);
    }
    for (const int32_t type : {SubForm::TYPE_WEAPON_SHOP, SubForm::TYPE_CUSTOM_SHOP}) {
      const auto shop = OpenShop(type);
      const auto& all = shop->aryList_.front();
      // The rows hold the model itself, so it can be found by identity; for the merchant's goods
      // it is the single piece that is looked for.
      const bool listed = RowOf(*shop, model) != -1;
      EXPECT_EQ(listed, type == SubForm::TYPE_WEAPON_SHOP ? c.weapons : c.custom) << c.what << " in " << type;
      ASSERT_FALSE(all.empty());
      EXPECT_EQ(all.front()->type_, DataPack::TYPE_NONE) << "the sell row heads the list";
      if (listed) {
        EXPECT_EQ(all[static_cast<size_t>(RowOf(*shop, model))]->opt_[0], -1) << "a model sells without end";
      }
      Remove(shop);
    }
    model->shopSale_ = false;
  }
}

TEST_F(Shop, ThePawnShopListsTheStoreItemsHeldThenEveryPart) {
  App().parts_.clear();
  for (const auto& stack : App().items_) {
    // The stacks stay in the list with a stock of 0, and the pawn shop must not show those.
    if (stack) stack->stock_ = 0;
  }
  // Two stacks of different counted items: the first kept in the store, the other not.
  std::shared_ptr<game::Item> stored;
  std::shared_ptr<game::Item> kept;
  for (const auto& stack : App().items_) {
    if (!stack || !stack->GetData() || IsPurse(*stack->GetData())) continue;
    if (!stored) {
      // The store flag belongs to the model, not to the stack. The second stack must therefore be
      // of another model, or clearing the flag for one would clear it for both.
      stored = stack;
    } else if (stack->GetData() != stored->GetData()) {
      kept = stack;
      break;
    }
  }
  ASSERT_TRUE(stored && kept);
  stored->GetData()->flag_ |= game::ItemData::FLAG_STORE;
  kept->GetData()->flag_ &= ~game::ItemData::FLAG_STORE;
  stored->stock_ = 4;
  kept->stock_ = 2;
  const auto part = std::make_shared<game::Parts>(App().partsData_[0]);
  App().AddStockParts(part, false);
  auto pawn = std::make_shared<SubForm>(SubForm::TYPE_PAWN_SHOP);
  // Keeper 26 brings the pawn shop's BUY event 513, which is counted below.
  pawn->chara_ = std::make_shared<game::Character>(26);
  Open(pawn);
  const auto& all = pawn->aryList_.front();
  ASSERT_EQ(all.size(), 2u) << "the store item and the part, no sell row";
  const int32_t itemRow = RowOf(*pawn, stored);
  ASSERT_NE(itemRow, -1);
  EXPECT_EQ(all[static_cast<size_t>(itemRow)]->opt_[0], 4) << "the count is the stock";
  EXPECT_NE(RowOf(*pawn, part), -1);
  EXPECT_EQ(RowOf(*pawn, kept), -1) << "an item the pawn shop does not buy";
  // Asked before the sale, while the row still stands as the player sees it.
  const int64_t price = pawn->GetPrice(*all[static_cast<size_t>(itemRow)]);
  const int32_t bought = Runs(513);
  Choose(*pawn, itemRow);
  EXPECT_EQ(Runs(513), bought + 1);
  EXPECT_EQ(Money(), MONEY + price);
  EXPECT_EQ(stored->stock_, 3);
  // The row is looked up again after the sale: its count has followed the stock from 4 to 3.
  EXPECT_EQ(all[static_cast<size_t>(RowOf(*pawn, stored))]->opt_[0], 3);
}

TEST_F(Shop, AShortfallPaidInMedalsBuysTheItemWithoutTakingMoney) {
  const auto tool = Tool();
  tool->shopSale_ = true;
  // Far below the tool's price of 1000, so choosing it opens the money dialog instead of closing
  // the deal.
  Long(AppData::SAVEL_MONEY) = 100;
  const auto shop = OpenShop(SubForm::TYPE_TOOL_SHOP);
  const int64_t stock = App().GetStockItem(tool->id_);
  const int32_t bought = Runs(510);
  Choose(*shop, RowOf(*shop, tool));
  const auto money = TopScreen();
  ASSERT_TRUE(money && money->type_ == SubForm::TYPE_DIALOG_MONEY);
  // The dialog has taken the medals and answers 1.
  money->Pop(1);
  // Carries out the dialog's removal from the stack; the frame after it lets the shop act on the
  // answer and finish the purchase.
  Forms().ExecuteInitAndFinish();
  Frame();
  EXPECT_EQ(App().GetStockItem(tool->id_), stock + 1);
  EXPECT_EQ(Money(), 100) << "no money is taken";
  EXPECT_EQ(Runs(510), bought + 1);
}

TEST_F(Shop, ThePawnShopsEventRowFollowsTheKeepersThatHaveOne) {
  struct Case {
    int32_t keeper;
    int32_t enter;
    int32_t buy;
  };
  // Keeper 4 has no row of its own: it keeps the one before it.
  for (const Case& c : {Case{26, 512, 513}, Case{4, 512, 513}, Case{25, 263, 264}, Case{13, 261, 262},
                        Case{12, 261, 262}}) {
    auto keeper = std::make_shared<game::Character>(c.keeper);
    auto pawn = std::make_shared<SubForm>(SubForm::TYPE_PAWN_SHOP);
    pawn->chara_ = keeper;
    // Read before the opening, because the ENTER event runs as part of it.
    const int32_t entered = Runs(c.enter);
    Open(pawn);
    EXPECT_EQ(pawn->chara_, keeper) << "the pawn shop keeps its opener's keeper";
    EXPECT_EQ(SubForm::SHOPEVENTTABLE[SubForm::SHOPTYPE_PAWN][SubForm::SHOPEVENT_ENTER], c.enter) << c.keeper;
    EXPECT_EQ(SubForm::SHOPEVENTTABLE[SubForm::SHOPTYPE_PAWN][SubForm::SHOPEVENT_BUY], c.buy) << c.keeper;
    EXPECT_EQ(Runs(c.enter), entered + 1) << c.keeper << ": its ENTER event runs";
    Remove(pawn);
  }
}

TEST_F(Shop, SellingTheLastPartEmptiesThePawnShopWhichStaysOpen) {
  App().parts_.clear();
  for (const auto& stack : App().items_) {
    if (stack) stack->stock_ = 0;
  }
  const auto part = std::make_shared<game::Parts>(App().partsData_[0]);
  App().AddStockParts(part, false);
  // Keeper 13 has an event row of its own, 261 and 262, so the result does not depend on which
  // pawn shop was opened earlier.
  auto keeper = std::make_shared<game::Character>(13);
  auto pawn = std::make_shared<SubForm>(SubForm::TYPE_PAWN_SHOP);
  pawn->chara_ = keeper;
  Open(pawn);
  ASSERT_EQ(pawn->aryList_.front().size(), 1u);
  const int64_t price = pawn->GetPrice(*pawn->aryList_.front().front());
  // Integer division cuts the price down to a multiple of 50: 1230 / 50 is 24, which gives 1200.
  EXPECT_EQ(price, part->GetPurchasePrice() / 50 * 50) << "the pawn shop pays the buy-back price";
  const int32_t bought = Runs(262);
  Choose(*pawn, 0);
  EXPECT_EQ(Runs(262), bought + 1) << "the keeper's BUY event";
  EXPECT_EQ(Money(), MONEY + price);
  EXPECT_TRUE(App().parts_.empty());
  EXPECT_TRUE(pawn->aryList_.front().empty());
  // Gives the shop the frame in which it could close itself, as the merchant's shop does once it
  // is empty.
  Frame();
  EXPECT_TRUE(OnStack(pawn)) << "an empty pawn shop stays open";
  EXPECT_EQ(pawn->select_, 0);
}

TEST_F(Shop, TheSellRowOpensThePawnShopWithTheKeeperOrSaysThereIsNothing) {
  Tool()->shopSale_ = true;
  // The same row is chosen with nothing to sell and with one part held; only the second case leads
  // to the pawn shop.
  for (const bool holds : {false, true}) {
    App().parts_.clear();
    for (const auto& stack : App().items_) {
      if (stack) stack->stock_ = 0;
    }
    if (holds) App().AddStockParts(std::make_shared<game::Parts>(App().partsData_[0]), false);
    const auto shop = OpenShop(SubForm::TYPE_TOOL_SHOP);
    EXPECT_TRUE(App().Check(AppData::FLAG_TOOL_SHOP_OK));
    ASSERT_EQ(shop->aryList_.front()[0]->type_, DataPack::TYPE_NONE);
    Choose(*shop, 0);
    const auto top = TopScreen();
    ASSERT_TRUE(top);
    if (holds) {
      EXPECT_EQ(top->type_, SubForm::TYPE_PAWN_SHOP);
      EXPECT_EQ(top->chara_, shop->chara_);
      // Counted while the pawn shop is still open, since the keeper goes on only when the player
      // comes back.
      const int32_t continued = Runs(511);
      EXPECT_TRUE(PressLabel("戻る"));
      Frame();
      EXPECT_EQ(Runs(511), continued + 1) << "back from the pawn shop the keeper goes on";
    } else {
      EXPECT_EQ(top->GetText().ToUtf8(), "売れる持ち物がありません");
      // Closes the message, so that the tool shop is on top again when it is removed.
      Tap(Canvas::KEY_SELECT);
    }
    Remove(shop);
  }
}

TEST_F(Shop, TheKeeperGoesOnOnlyAfterTheBuyTalkHasClosed) {
  const auto tool = Tool();
  tool->shopSale_ = true;
  const auto shop = OpenShop(SubForm::TYPE_TOOL_SHOP);
  const int32_t row = RowOf(*shop, tool);
  ASSERT_GE(row, 0);
  const int64_t stock = App().GetStockItem(tool->id_);
  const int32_t bought = Runs(510);
  const int32_t continued = Runs(511);
  shop->select_ = row;
  // Press and not Choose: Choose would run a second frame, and the talk has to be on the stack
  // before that frame comes.
  Press(Canvas::KEY_SELECT);
  // The BUY event's talk, as a script would open it.
  const auto talk = Open(SubForm::MakeDialog(orvel::String(u"まいど")));
  // The purchase is complete by now, with money, stock and purchase count changed; only the
  // keeper's next event is held back by the talk.
  Frame();
  EXPECT_EQ(Runs(510), bought + 1);
  EXPECT_EQ(App().GetStockItem(tool->id_), stock + 1);
  EXPECT_EQ(Money(), MONEY - 1000);
  EXPECT_EQ(tool->buyNum_, 1);
  EXPECT_EQ(Runs(511), continued) << "not while the talk is open";
  Tap(Canvas::KEY_SELECT);
  ASSERT_FALSE(OnStack(talk));
  // With the talk gone the shop is on top again, and this frame runs the step that was waiting.
  Frame();
  EXPECT_EQ(Runs(511), continued + 1);
  EXPECT_FALSE(shop->switch1_);
  // Further frames show that the step does not repeat once it has run.
  Frames(3);
  EXPECT_EQ(Runs(511), continued + 1) << "once";
  // The sell row and the tool.
  EXPECT_EQ(shop->aryList_.front().size(), 2u) << "unlimited goods stay";
}

TEST_F(Shop, TooLittleMoneyOffersTheMedalsAndBuysNothing) {
  const auto tool = Tool();
  tool->shopSale_ = true;
  // One short of the price of 1000, the closest sum that must still be refused.
  Long(AppData::SAVEL_MONEY) = 999;
  const auto shop = OpenShop(SubForm::TYPE_TOOL_SHOP);
  const int64_t stock = App().GetStockItem(tool->id_);
  Choose(*shop, RowOf(*shop, tool));
  const auto top = TopScreen();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->type_, SubForm::TYPE_DIALOG_MONEY);
  EXPECT_EQ(App().GetStockItem(tool->id_), stock);
  EXPECT_EQ(Money(), 999);
}

TEST_F(Shop, BackRunsTheExitEventOrTheTownsLeaveEventOnce) {
  struct Case {
    int32_t type;
    int32_t event;
  };
  // The last case has to follow the one before it: event 291 has run by then and must not run
  // again. Each case gets a new town, so it is not the town object that remembers this. Here -1
  // stands for no event expected.
  for (const Case& c : {Case{SubForm::TYPE_WEAPON_SHOP, 258}, Case{SubForm::TYPE_TOWN_SHOP, 291},
                        Case{SubForm::TYPE_TOWN_SHOP, -1}}) {
    auto shop = std::make_shared<SubForm>(c.type);
    if (c.type == SubForm::TYPE_TOWN_SHOP) shop->town_ = Town({});
    Open(shop);
    // Read after the opening and before leaving, so that only the press of the back key can change
    // the count.
    const int32_t runs = c.event == -1 ? Runs(291) : Runs(c.event);
    Frame();
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(shop));
    if (c.event == -1) {
      EXPECT_EQ(Runs(291), runs) << "the town's leave event runs once";
    } else {
      EXPECT_EQ(Runs(c.event), runs + 1) << c.type;
    }
  }
}

}  // namespace
}  // namespace gametest
