// The medal shops on the menu bench: the pages and their order, opening a
// page and coming back, the top page's stamina recovery and its refusals,
// the keeper's events, and buying: the medals paid, the price rising after
// a run of purchases (in 64 bits, capped) and falling back an hour later,
// a sold-out good's successor, the usage counter a purchase reports to,
// and a purchase whose script fails giving its medals back.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormMedalShop.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::ItemData;
using game::SubForm;
using orvel::Canvas;
using Shop = game::SubForm::MedalShop;

// An hour in milliseconds, the unit in which the bench's clock is advanced.
constexpr int64_t kHour = 3'600'000;
// The goods and page rows this file adds.
constexpr int32_t kGood = 700;
// Stands for the successor in the sold-out test and for an ordinary good elsewhere.
constexpr int32_t kNext = 701;
constexpr int32_t kOther = 702;
// The ids of the two rows that open pages; the tests choose which page each of them leads to.
constexpr int32_t kItemsRow = 710;
constexpr int32_t kBuildRow = 711;

// Runs a real shop screen on the menu bench. Goods are added to the game's tables first and
// adjusted through the returned pointer, then OpenShop builds the pages from them, OpenPage enters
// one and Buy purchases a row. The tests read the shop's own fields between frames, so the number
// of frames each helper runs matters.
class MedalShopScreen : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // Enough for every purchase made in any one test; the longest runs, in the price test, take 42
    // and 43.
    App().AddMedal(200, game::CoinLogType::ETC, game::IntArray());
  }
  game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  // Null when the top form is not a SubForm, hence the checks for both null and the shop itself
  // before a notice is used.
  std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // A reference count kept by the game per event id; it is also what tells the shop that the
  // greeting has been given.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }

  // A good on page at base medals, on show (found, sold by the shop's
  // phone), whose script grants one point.
  std::shared_ptr<ItemData> Good(int32_t id, int32_t page, int32_t base) {
    // The state and the flag are what put the good on show, and changing the state to unfound
    // hides it again. Base and current cost start equal, so a later difference comes from a rise
    // or from the test. The point granted lets a test count script runs in the save. No limit is
    // set, which the page reports as -1 pieces left.
    auto model = std::make_shared<ItemData>();
    model->id_ = id;
    model->category_ = ItemData::CATEGORY_MEDALSHOP;
    model->name_ = orvel::String(u"品") + orvel::String(std::to_string(id).c_str());
    model->medalshopGroup_ = page;
    model->medalshopBaseCost_ = base;
    model->medalCost_ = base;
    model->state_ = game::BaseData::STATE_FINDED;
    model->flag_ = ItemData::FLAG_WAIROPHONE;
    model->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_POINT, 1}};
    Add(model);
    return model;
  }
  // A row of the top page that opens page.
  std::shared_ptr<ItemData> PageRow(int32_t id, int32_t page, int32_t sort) {
    // A page row is an ordinary good of the top page at cost 0; the page number in data_ is what
    // makes selecting it open that page.
    auto row = Good(id, ItemData::MSGROUP_MAIN, 0);
    row->data_ = game::IntTable{game::IntArray{page}};
    row->sort_ = sort;
    return row;
  }
  void Add(const std::shared_ptr<ItemData>& model) {
    // The model has to be in both tables: the one looked up by id and the one listing the goods of
    // the medal-shop category.
    Put(App().itemData_, model->id_, model);
    auto& table = App().itemDataTable_;
    auto& rows = table[ItemData::CATEGORY_MEDALSHOP];
    // The arrays have a fixed length, so the rows are copied into one that is longer by one. A
    // category without rows yet is a null array, which the length and the loop both allow for.
    // rows is a reference, so the last assignment replaces the table's entry.
    sys::Array<std::shared_ptr<ItemData>> grown(rows.IsNull() ? 1 : rows.Length() + 1);
    for (int32_t i = 0; !rows.IsNull() && i < rows.Length(); ++i) grown[i] = rows[i];
    grown[grown.Length() - 1] = model;
    rows = grown;
  }
  static std::vector<int32_t> Ids(const game::DataList& page) {
    std::vector<int32_t> ids;
    for (const auto& row : page) ids.push_back(row->GetItemData(true)->id_);
    return ids;
  }
  void Tap(int32_t key) {
    // The additional frame lets a step that the key left for the next update run, such as the one
    // after a purchase.
    Press(key);
    Frame();
  }
  // Opens the page of the top page's row, its two frames run.
  void OpenPage(SubForm& shop, int32_t row) {
    // An ASSERT in a helper leaves only the helper, so the test goes on after a failure here.
    ASSERT_EQ(shop.mode_, Shop::MODE_TOP);
    // The row is set directly, without moving the cursor with keys; select then starts MODE_OPEN,
    // and two frames later the page is shown.
    shop.select_ = row;
    Press(Canvas::KEY_SELECT);
    EXPECT_EQ(shop.mode_, Shop::MODE_OPEN);
    Frames(2);
    ASSERT_EQ(shop.mode_, Shop::MODE_PAGE);
  }
  // Buys the row of the page shown; the medals it took.
  int32_t Buy(SubForm& shop, int32_t row) {
    // The result is the difference in the balance, so a purchase that is refunded within the same
    // step gives 0.
    const int32_t before = App().GetMedal();
    shop.select_ = row;
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(shop.switch1_) << "the after-step ran";
    return before - App().GetMedal();
  }
  std::shared_ptr<SubForm> OpenShop() {
    auto shop = Open(SubForm::TYPE_MEDAL_SHOP2);
    // The first frame is run here, so the keeper's opening event has already been counted when a
    // test gets the shop.
    Frame();
    return shop;
  }
};

TEST_F(MedalShopScreen, ThePagesListTheGoodsOnShowNewOnesFirstEachInItsOrder) {
  // Added in the opposite order to their sort_ values, so the expected order of the top page
  // cannot come from the order of adding.
  PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 1);
  PageRow(kBuildRow, ItemData::MSGROUP_BUILD, 0);
  Good(kGood, ItemData::MSGROUP_ITEM, 10)->sort_ = 1;
  const auto limited = Good(kNext, ItemData::MSGROUP_ITEM, 10);
  limited->sort_ = 3;
  // With the highest sort_ of its page, this good can lead only because it is new. Three of its
  // five pieces remain after the two bought, which is the 3 expected in opt_.
  limited->new_ = true;
  limited->medalshopMax_ = 5;
  limited->buyNum_ = 2;
  Good(kOther, ItemData::MSGROUP_ITEM, 10)->sort_ = 2;
  Good(720, ItemData::MSGROUP_BUILD, 10);
  // Shares the page with three goods on show and differs from them by being unfound, so its
  // absence tests the state alone.
  Good(721, ItemData::MSGROUP_ITEM, 10)->state_ = game::BaseData::STATE_UNFINDED;
  const auto shop = OpenShop();
  ASSERT_EQ(shop->aryList_.size(), static_cast<size_t>(Shop::PAGES));
  EXPECT_EQ(Ids(shop->aryList_[0]), (std::vector<int32_t>{kBuildRow, kItemsRow})) << "by order alone";
  EXPECT_EQ(Ids(shop->aryList_[ItemData::MSGROUP_ITEM]), (std::vector<int32_t>{kNext, kGood, kOther}))
      << "the new good leads; an unfound one is not on show";
  EXPECT_EQ(shop->aryList_[ItemData::MSGROUP_ITEM][0]->opt_, (std::vector<int32_t>{3})) << "the pieces left";
  EXPECT_EQ(shop->aryList_[ItemData::MSGROUP_ITEM][1]->opt_, (std::vector<int32_t>{-1})) << "unlimited";
  EXPECT_EQ(shop->SHOW_MEDALSHOP_H, 4);
  EXPECT_EQ(shop->chara_, game::RecordAt(App().characters_, 31));
  // The first shop is closed before the second type opens; the two share the goods but differ in
  // the number of rows shown and in the keeper.
  Forms().Pop(shop);
  Forms().ExecuteInitAndFinish();
  const auto first = Open(SubForm::TYPE_MEDAL_SHOP);
  EXPECT_EQ(first->SHOW_MEDALSHOP_H, 7);
  EXPECT_EQ(first->chara_, game::RecordAt(App().characters_, 9));
}

TEST_F(MedalShopScreen, OpeningAPageAndGoingBackRestoresTheTopPagesCursor) {
  PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 0);
  PageRow(kBuildRow, ItemData::MSGROUP_BUILD, 1);
  Good(kGood, ItemData::MSGROUP_ITEM, 10);
  Good(kOther, ItemData::MSGROUP_BUILD, 10);
  // The second good on this page gives the cursor somewhere to move, so its position on the page
  // and on the top page are both exercised.
  Good(kNext, ItemData::MSGROUP_BUILD, 10)->sort_ = 1;
  const auto shop = OpenShop();
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(shop->select_, 1);
  OpenPage(*shop, 1);
  EXPECT_EQ(shop->page_, ItemData::MSGROUP_BUILD);
  EXPECT_EQ(shop->select_, 0);
  // value1_ keeps the top page's row while select_ is used for the page; closing the page takes
  // the cursor back from it.
  EXPECT_EQ(shop->value1_, 1);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(shop->select_, 1);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(shop->mode_, Shop::MODE_CLOSE);
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1 + 1), Label(Canvas::SOFT_KEY_1)) << "no back while the page closes";
  // Closing takes two frames, as opening does, and only then are the mode, page and cursor those
  // of the top page.
  Frames(2);
  EXPECT_EQ(shop->mode_, Shop::MODE_TOP);
  EXPECT_EQ(shop->page_, 0);
  EXPECT_EQ(shop->select_, 1) << "on the row that opened the page";
  EXPECT_TRUE(OnStack(shop));
  // The top page's cursor wraps.
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(shop->select_, 0);
}

TEST_F(MedalShopScreen, ThePriceRisesAfterARunOfPurchasesAndFallsBackAnHourLaterUnlessPermanent) {
  // paid holds the price each purchase took, after the price it left behind, so a rise shows in
  // after one purchase earlier than in paid. With a base of 10 and a revise of 60, the third
  // purchase gives 10 * 60 / 50 = 12 and the fourth 12 * 60 / 50 = 14, the fraction dropped. The
  // permanent rise adds 10 * 60 / 200 = 3 each time, giving 13 and 16.
  const struct {
    bool permanent;
    std::vector<int32_t> paid, after;
    int32_t hourLater;
  } cases[] = {{false, {10, 10, 10, 12}, {10, 10, 12, 14}, 10}, {true, {10, 10, 10, 13}, {10, 10, 13, 16}, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.permanent ? "permanent" : "for an hour");
    PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 0);
    const auto good = Good(kGood, ItemData::MSGROUP_ITEM, 10);
    good->medalshopRaiseBuyNum_ = 3;
    good->medalshopRaiseRevise_ = 60;
    good->medalshopRaisePermanence_ = c.permanent;
    const int32_t points = Int(AppData::SAVEI_POINT);
    auto shop = OpenShop();
    OpenPage(*shop, 0);
    std::vector<int32_t> paid, after;
    for (int32_t i = 0; i < 4; ++i) {
      paid.push_back(Buy(*shop, 0));
      after.push_back(good->medalCost_);
    }
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(good->buyNum_, 4);
    EXPECT_EQ(Int(AppData::SAVEI_POINT), points + 4) << "each purchase ran the good's script";
    // The shop is closed because the fall is tested on opening: each reopening below is a fresh
    // look at the time of the last purchase.
    Forms().Pop(shop);
    Forms().ExecuteInitAndFinish();
    // One second short of the hour. The further second below completes it, which also shows that
    // merely opening the shop in between does not start the hour again.
    Clock().Advance(kHour - 1000);
    shop = OpenShop();
    EXPECT_EQ(good->medalCost_, c.after.back()) << "within the hour";
    Forms().Pop(shop);
    Forms().ExecuteInitAndFinish();
    Clock().Advance(1000);
    OpenShop();
    EXPECT_EQ(good->medalCost_, c.hourLater) << "an hour after the last purchase";
    // When the price falls back the run is forgotten too, so the next rise needs three new
    // purchases; a permanent good keeps its count of 4.
    EXPECT_EQ(good->buyContinues_, c.permanent ? 4 : 0);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(MedalShopScreen, ARiseIsTakenIn64BitsAndCappedAtTheLargestInt) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // The rise is called on a bare model, so prices no wallet in these tests could pay can be tried.
  // In the second row 20000000 * 200 is 4000000000, beyond int32_t, yet dividing by 50 gives
  // 80000000, which fits: a product taken in 32 bits would go wrong there. The third row's result
  // of 4000000000 is itself too large and is capped. In the fourth 7 * 1 / 50 gives 0, which is
  // lifted to 1.
  const struct {
    int32_t cost, base, revise;
    bool permanent;
    int32_t continues, after;
  } cases[] = {
      {10, 10, 60, false, 2, 10},                  // the run is not long enough
      {20'000'000, 10, 200, false, 3, 80'000'000},  // 20000000 * 200 passes 2^31 on the way
      {1'000'000'000, 10, 200, false, 3, kMax},
      {7, 7, 1, false, 3, 1},  // never below 1
      {100, 2'000'000'000, 10'000, true, 3, kMax},
      {100, 1, 1, true, 3, 101},  // a permanent rise adds at least 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cost) + " by " + std::to_string(c.revise));
    ItemData model;
    model.category_ = ItemData::CATEGORY_MEDALSHOP;
    model.medalCost_ = c.cost;
    model.medalshopBaseCost_ = c.base;
    model.medalshopRaiseRevise_ = c.revise;
    model.medalshopRaisePermanence_ = c.permanent;
    model.medalshopRaiseBuyNum_ = 3;
    model.buyContinues_ = c.continues;
    model.RaiseMedalCost();
    EXPECT_EQ(model.medalCost_, c.after);
  }
}

TEST_F(MedalShopScreen, APurchaseWhoseScriptFailsGivesTheMedalsBackAndCountsNothing) {
  PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 0);
  const auto good = Good(kGood, ItemData::MSGROUP_ITEM, 10);
  // Chosen so that a counted purchase would show everywhere: one purchase would raise the price
  // from 10 to 20, and with a limit of 1 it would also sell the good out and take it off the page.
  good->medalshopRaiseBuyNum_ = 1;
  good->medalshopRaiseRevise_ = 100;
  good->medalshopMax_ = 1;
  // A floor the table does not hold.
  good->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_BUILD, 99999}};
  const auto shop = OpenShop();
  OpenPage(*shop, 0);
  EXPECT_EQ(Buy(*shop, 0), 0) << "the medals came back";
  EXPECT_EQ(good->buyNum_, 0);
  EXPECT_EQ(good->buyContinues_, 0);
  EXPECT_EQ(good->medalCost_, 10);
  EXPECT_EQ(good->lastBuyTime_, -1);
  ASSERT_EQ(Ids(shop->aryList_[shop->page_]), (std::vector<int32_t>{kGood})) << "still on sale";
  // One piece left, the whole limit, since the failed purchase used none of it.
  EXPECT_EQ(shop->aryList_[shop->page_][0]->opt_, (std::vector<int32_t>{1}));
  EXPECT_TRUE(OnStack(shop));
}

TEST_F(MedalShopScreen, ASoldOutGoodGivesItsRowToItsSuccessorAtItsBaseCost) {
  PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 0);
  const auto good = Good(kGood, ItemData::MSGROUP_ITEM, 10);
  good->medalshopMax_ = 1;
  // The good's script itself puts the successor on sale, so by the time the sold-out row is to be
  // filled kNext is no longer unfound.
  good->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_SALE, kNext}};
  // A second good under the first, so that the successor's place can be told from the end of the
  // page.
  Good(kOther, ItemData::MSGROUP_ITEM, 10)->sort_ = 1;
  const auto next = Good(kNext, ItemData::MSGROUP_ITEM, 30);
  // Unfound at the opening, so it is missing from the first list and can get onto the page only
  // through the purchase. Its cost of 45 stands for an earlier rise, which has to give way to the
  // base of 30.
  next->state_ = game::BaseData::STATE_UNFINDED;
  next->medalCost_ = 45;
  const auto shop = OpenShop();
  OpenPage(*shop, 0);
  ASSERT_EQ(Ids(shop->aryList_[shop->page_]), (std::vector<int32_t>{kGood, kOther}));
  EXPECT_EQ(Buy(*shop, 0), 10);
  EXPECT_EQ(Ids(shop->aryList_[shop->page_]), (std::vector<int32_t>{kNext, kOther})) << "in the sold-out good's row";
  EXPECT_EQ(next->medalCost_, 30);
  EXPECT_EQ(shop->aryList_[shop->page_][0]->opt_, (std::vector<int32_t>{-1}));
  for (const auto& page : shop->aryList_) {
    const auto ids = Ids(page);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kGood), 0) << "gone from every page";
  }
  EXPECT_EQ(Buy(*shop, 0), 30) << "the successor sells at its base cost";
}

TEST_F(MedalShopScreen, TheTopPagesRecoveryAsksWhileStaminaIsShortAndRefusesOtherwise) {
  // On the top page this id is not a page row: selecting it offers the recovery on the spot.
  const auto stamina = Good(ItemData::ID_STAMINA_HEAL, ItemData::MSGROUP_MAIN, 5);
  const int32_t max = App().GetStaminaMax();
  const auto shop = OpenShop();
  ASSERT_EQ(Ids(shop->aryList_[shop->page_]), (std::vector<int32_t>{ItemData::ID_STAMINA_HEAL}));

  Int(AppData::SAVEI_STAMINA) = max;
  Tap(Canvas::KEY_SELECT);
  auto notice = TopScreen();
  ASSERT_TRUE(notice && notice != shop);
  EXPECT_EQ(notice->GetText().ToUtf8(), "スタミナが満タンです");
  Forms().Pop(notice);
  Forms().ExecuteInitAndFinish();

  Int(AppData::SAVEI_STAMINA) = 0;
  // One medal more than is held, with the stamina now short, so it is the price that is refused
  // and not the need.
  stamina->medalCost_ = App().GetMedal() + 1;
  Tap(Canvas::KEY_SELECT);
  notice = TopScreen();
  ASSERT_TRUE(notice && notice != shop);
  EXPECT_EQ(notice->GetText().ToUtf8(), "ルミナメダルが足りません");
  Forms().Pop(notice);
  Forms().ExecuteInitAndFinish();

  // The cost is changed while the shop stays open; the question shows 5, so the price is read when
  // the row is chosen.
  stamina->medalCost_ = 5;
  const int32_t medals = App().GetMedal();
  Tap(Canvas::KEY_SELECT);
  const auto question = TopScreen();
  ASSERT_TRUE(question && question != shop);
  EXPECT_EQ(question->GetText().ToUtf8(), "ルミナメダルを5枚使って、\nスタミナを回復します");
  EXPECT_EQ(App().GetMedal(), medals) << "nothing paid before the answer";
  // Answers "はい" on the question. The shop takes the result in its own update once it is on top
  // again, which the further frame makes sure of.
  Tap(Canvas::KEY_SELECT);
  Frame();
  EXPECT_TRUE(Top() == shop);
  EXPECT_EQ(App().GetMedal(), medals - 5);
  EXPECT_EQ(stamina->buyNum_, 1);
}

TEST_F(MedalShopScreen, TheKeeperGreetsOnceThenWelcomesUnlessOpenedQuietlyAndSaysGoodbye) {
  // Ids of the keeper's events, used as indexes into the game's run counts.
  const int32_t greeting = 537;
  const int32_t enter = 538;
  const int32_t exit = 539;
  auto shop = OpenShop();
  EXPECT_EQ(Runs(greeting), 1);
  EXPECT_EQ(Runs(enter), 0);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(shop));
  EXPECT_EQ(Runs(exit), 1);
  // With a run already on record the greeting is over, so this opening plays the welcome instead.
  App().eventNum_[greeting] = 1;
  shop = OpenShop();
  EXPECT_EQ(Runs(enter), 1);
  // Popped directly rather than left with the back key, so no farewell is played and exit stays at
  // 1 for the last check.
  Forms().Pop(shop);
  Forms().ExecuteInitAndFinish();
  auto quiet = std::make_shared<SubForm>(SubForm::TYPE_MEDAL_SHOP2);
  // A nonzero arg1_ opens the shop quietly, which leaves out both the welcome and the farewell.
  quiet->arg1_ = 1;
  Open(quiet);
  Frame();
  EXPECT_EQ(Runs(enter), 1) << "opened quietly";
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(Runs(exit), 1) << "left quietly";
}

TEST_F(MedalShopScreen, APurchaseReportsItsMedalsToTheCounterOfWhatItBuys) {
  // The two items are what the scripts below hand out, not goods of the shop, so they go into the
  // table by id alone.
  auto point = std::make_shared<ItemData>();
  point->id_ = 730;
  point->category_ = ItemData::CATEGORY_DATA;
  Put(App().itemData_, point->id_, point);
  auto gold = std::make_shared<ItemData>();
  gold->id_ = 731;
  gold->category_ = ItemData::CATEGORY_GOLD;
  Put(App().itemData_, gold->id_, gold);
  // Makes a script that gives one of item. The counter follows the category of the item packed in
  // it, so CATEGORY_DATA leads to Point and CATEGORY_GOLD to Money.
  const auto bribe = [](int32_t item) {
    return game::IntTable{game::IntArray{game::EventData::SCR_FENNO, AppData::PackElementsInfo({0, -1, 0, item}), 1}};
  };
  // The rows differ by id, by page and by script. The last has the same script as "points" but
  // stands on the free page and goes to Item, so the page is decided before the script is looked
  // at.
  const struct {
    const char* what;
    int32_t id, page;
    game::IntTable script;
    int32_t counter;
  } cases[] = {
      {"stamina", ItemData::ID_STAMINA_HEAL, 0, {}, game::Counter::Stamina},
      {"a floor", kGood, ItemData::MSGROUP_BUILD, {}, game::Counter::Building},
      {"the gold tool", ItemData::ID_GOLD_TOOL_TRADE, ItemData::MSGROUP_ITEM, {}, game::Counter::GoldTool},
      {"points", kGood, ItemData::MSGROUP_ITEM, bribe(point->id_), game::Counter::Point},
      {"money", kGood, ItemData::MSGROUP_ITEM, bribe(gold->id_), game::Counter::Money},
      {"another item", kGood, ItemData::MSGROUP_ITEM, {}, game::Counter::Item},
      {"the free page", kGood, ItemData::MSGROUP_FREE, bribe(point->id_), game::Counter::Item},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ItemData model;
    model.id_ = c.id;
    model.category_ = ItemData::CATEGORY_MEDALSHOP;
    model.execsScript_ = c.script;
    EXPECT_EQ(Shop::CounterType(model, c.page), c.counter);
  }
}

TEST_F(MedalShopScreen, AGoodCostingMoreThanTheMedalsHeldIsRefused) {
  PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 0);
  const auto good = Good(kGood, ItemData::MSGROUP_ITEM, 10);
  const auto shop = OpenShop();
  OpenPage(*shop, 0);
  // Raised after the page was opened, so the refusal has to come from comparing with the balance
  // at the press.
  good->medalCost_ = App().GetMedal() + 1;
  const int32_t medals = App().GetMedal();
  Tap(Canvas::KEY_SELECT);
  const auto notice = TopScreen();
  ASSERT_TRUE(notice && notice != shop);
  EXPECT_EQ(notice->GetText().ToUtf8(), "ルミナメダルが足りません");
  EXPECT_EQ(App().GetMedal(), medals);
  EXPECT_EQ(good->buyNum_, 0);
}

TEST_F(MedalShopScreen, TheFreePagesGoodsOpenTheirScreensAndSpendNothing) {
  PageRow(kItemsRow, ItemData::MSGROUP_FREE, 0);
  Good(ItemData::ID_FREE_FRIEND, ItemData::MSGROUP_FREE, 1)->sort_ = 0;
  Good(ItemData::ID_FREE_ORVELCLUB, ItemData::MSGROUP_FREE, 1)->sort_ = 1;
  Good(ItemData::ID_FREE_TAPJOY, ItemData::MSGROUP_FREE, 1)->sort_ = 2;
  // Counted through a reference because the offer wall pushes no form: the call itself is all
  // there is to see.
  int32_t walls = 0;
  SubForm::OnlineScreens screens;
  // This one returns a form for the shop to push, recognisable by its text; it stands in for the
  // online layer's screen.
  screens.installBonus = []() -> orvel::FormPtr { return SubForm::MakeDialog(orvel::String(u"ボーナス")); };
  screens.offerwall = [&walls] { ++walls; };
  SubForm::SetOnlineScreens(screens);
  const int32_t medals = App().GetMedal();
  const auto shop = OpenShop();
  OpenPage(*shop, 0);
  ASSERT_EQ(Ids(shop->aryList_[shop->page_]),
            (std::vector<int32_t>{ItemData::ID_FREE_FRIEND, ItemData::ID_FREE_ORVELCLUB, ItemData::ID_FREE_TAPJOY}));
  Press(Canvas::KEY_SELECT);
  auto opened = TopScreen();
  ASSERT_TRUE(opened && opened != shop);
  EXPECT_EQ(opened->type_, SubForm::TYPE_FRIEND_INVITE);
  EXPECT_EQ(opened->chara_, shop->chara_) << "the keeper sends the invitation";
  Forms().Pop(opened);
  Forms().ExecuteInitAndFinish();
  // Gives the shop an update of its own after the popup has gone, before the next row is chosen.
  Frame();
  shop->select_ = 1;
  Press(Canvas::KEY_SELECT);
  opened = TopScreen();
  ASSERT_TRUE(opened && opened != shop);
  EXPECT_EQ(opened->GetText().ToUtf8(), "ボーナス") << "the install-bonus screen";
  Forms().Pop(opened);
  Forms().ExecuteInitAndFinish();
  Frame();
  shop->select_ = 2;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(walls, 1) << "the offer wall shown";
  EXPECT_TRUE(Top() == shop);
  EXPECT_EQ(App().GetMedal(), medals);
  // Also needed for the tests that follow: the callbacks are shared state, and one of them refers
  // to the local walls.
  SubForm::SetOnlineScreens({});
  // Without the online layer's screens the entries open nothing.
  shop->select_ = 1;
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(Top() == shop);
}

TEST_F(MedalShopScreen, WhileTheOfferWallsBalanceIsCollectedTheShopWaits) {
  bool collecting = true;
  SubForm::OnlineScreens screens;
  screens.offerwallBalance = [&collecting] { return collecting; };
  SubForm::SetOnlineScreens(screens);
  PageRow(kItemsRow, ItemData::MSGROUP_ITEM, 0);
  Good(kGood, ItemData::MSGROUP_ITEM, 10);
  const auto shop = OpenShop();
  // The pages are already filled while the balance is collected; what waits is the handling of
  // keys and frames.
  ASSERT_EQ(shop->aryList_[0].size(), 1u);
  // Taken while collecting, so an equal value after the key's frames shows that the shop's own
  // count stood still.
  const int32_t frame = shop->frame_;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(shop->mode_, Shop::MODE_TOP) << "keys wait";
  EXPECT_EQ(shop->frame_, frame);
  collecting = false;
  Tap(Canvas::KEY_SELECT);
  // Checks just that the top page was left, as the same key was ignored a moment earlier and only
  // collecting has changed.
  EXPECT_NE(shop->mode_, Shop::MODE_TOP);
  // The callback refers to the local collecting, so it must not outlive this test.
  SubForm::SetOnlineScreens({});
}

}  // namespace
}  // namespace gametest
