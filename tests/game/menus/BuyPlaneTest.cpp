// The aircraft purchase: the game's first aircraft handed to its story
// event, a later one shown by the got-aircraft pop-up or the delivery, the
// question, the full hangar, and paging over the shop's aircraft.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/base/GameForm.h"
#include "game/base/RoomObject.h"
#include "game/core/FormManager.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/model/Airplane.h"
#include "game/sortie/RunwayForm.h"
#include "tests/game/menus/ShopBench.h"

namespace gametest {
namespace {

using game::Airplane;

// Fixture for the purchase, built on ShopBench. OpenPurchase goes through the shop to the purchase
// screen and Buy answers its question with yes. The tests then read the money, the hangar, the run
// counts of events 251 and 252, and which of the two screens is still on the stack.
class BuyPlane : public ShopBench {
 protected:
  // Puts each model on sale with the same type and price. The shared type gathers them in the
  // shop's first tab, where OpenPurchase looks, and the fixed price lets the tests expect exactly
  // 2000 less money.
  void SetUp() override {
    ShopBench::SetUp();
    for (const auto& plane : Planes()) {
      plane->shopSale_ = true;
      plane->type_ = 0;
      plane->price_ = 2000;
    }
  }
  // The aircraft shop, and its purchase screen opened on the row of model.
  SubFormPtr OpenPurchase(const std::shared_ptr<game::AirplaneData>& model) {
    // Kept in the fixture because the tests check afterwards whether the shop closed with the
    // purchase or stayed.
    shop_ = OpenShop(SubForm::TYPE_PLANE_SHOP);
    const auto& rows = shop_->aryList_.front();
    // The row is found by the model object itself, not by its position, since the shop decides the
    // order of its rows.
    for (size_t i = 0; i < rows.size(); ++i) {
      if (rows[i]->GetPlaneData(true) == model) shop_->select_ = static_cast<int32_t>(i);
    }
    Tap(Canvas::KEY_SELECT);
    const auto purchase = TopScreen();
    // A non-fatal check, as the function returns a value. The result can be null, so the callers
    // assert it before they use it.
    EXPECT_TRUE(purchase && purchase->type_ == SubForm::TYPE_BUY_PLANE_SELECT);
    return purchase;
  }
  // Select, then "はい" on the question.
  void Buy() {
    // The first select opens the question and the second takes "はい", where the cursor starts. The
    // frame after that lets the purchase screen act on the answer. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    Tap(Canvas::KEY_SELECT);
    const auto question = TopScreen();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG);
    Tap(Canvas::KEY_SELECT);
    Frame();
  }
  SubFormPtr shop_;
};

TEST_F(BuyPlane, TheShopHandsTheShownAircraftAndItsPlaceInTheTab) {
  const auto planes = Planes();
  // Opened on the last model, so that a page_ simply left at 0 would show the wrong aircraft.
  const auto purchase = OpenPurchase(planes.back());
  ASSERT_TRUE(purchase);
  ASSERT_EQ(purchase->ary1_.size(), planes.size());
  // ary1_ holds the aircraft of the tab and page_ the one shown, so this proves the position
  // handed over as well as the list.
  EXPECT_EQ(purchase->ary1_[static_cast<size_t>(purchase->page_)]->GetPlane()->GetData(), planes.back());
  EXPECT_EQ(purchase->list1_.Length(), static_cast<int32_t>(planes.size()));
  EXPECT_EQ(purchase->tabs_.Length(), 3);
  EXPECT_EQ(purchase->focus_, 1);
  const auto shownBefore = purchase->page_;
  // Worked out from page_, so it holds wherever the shop placed the model. The modulo covers the
  // wrap: with 3 models, page 2 is followed by page 0.
  const auto other = (shownBefore + 1) % static_cast<int32_t>(planes.size());
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(purchase->page_, other);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(purchase));
  // -1 is the result without a first purchase, and it leaves the shop open.
  EXPECT_EQ(purchase->result_, -1);
  Frame();
  EXPECT_TRUE(OnStack(shop_)) << "leaving the purchase keeps the shop";
  const auto& rows = shop_->aryList_.front();
  // Compares the aircraft objects: the shop's row and the purchase's entry refer to the same one.
  EXPECT_EQ(rows[static_cast<size_t>(shop_->select_)]->GetPlane(),
            purchase->ary1_[static_cast<size_t>(other)]->GetPlane())
      << "the shop's cursor follows the aircraft shown last";
}

TEST_F(BuyPlane, TheFirstAircraftTakesTheMoneyAddsNoneRunsItsEventAndClosesBoth) {
  // The whole test depends on this being the first purchase. With the flag set, the aircraft would
  // join the hangar directly.
  ASSERT_FALSE(App().Check(AppData::FLAG_FIRST_PLANE));
  const auto model = Planes().front();
  const size_t owned = App().airplanes_.size();
  const int32_t handed = Runs(251);
  const auto purchase = OpenPurchase(model);
  ASSERT_TRUE(purchase);
  Buy();
  Frame();
  EXPECT_EQ(Money(), MONEY - 2000);
  EXPECT_EQ(App().airplanes_.size(), owned) << "the story event hands it over";
  EXPECT_EQ(Runs(251), handed + 1);
  EXPECT_TRUE(App().Check(AppData::FLAG_FIRST_PLANE));
  // The story event learns from this saved value which model to hand over.
  EXPECT_EQ(Int(AppData::SAVEI_DELIVER_PLANE), model->id_);
  EXPECT_FALSE(OnStack(purchase));
  // 1 marks the first aircraft and goes with the closing of the shop. A later purchase ends with
  // -1 and the shop stays.
  EXPECT_EQ(purchase->result_, 1);
  EXPECT_FALSE(OnStack(shop_)) << "the shop closes with it";
  // The dealers are counted so that the test cannot pass by finding nobody to check. The dealer is
  // the shop character with id 12.
  int32_t dealers = 0;
  for (const auto& obj : game::GameForm::GetRoomObjects(game::RoomObject::TYPE_SHOP)) {
    const auto keeper = obj->GetChara();
    if (keeper && keeper->id_ == 12) {
      ++dealers;
      EXPECT_NE(obj->flag_ & game::RoomObject::FLAG_INVISIBLE, 0) << "the dealer leaves";
    }
  }
  EXPECT_GE(dealers, 1) << "the pub seats the dealer";
}

TEST_F(BuyPlane, AFirstAircraftWhoseHandOverFailsGivesTheMoneyBackAndStaysTheFirst) {
  // With no rare model in the table, the delivery scripted below has nothing to deliver and
  // throws.
  for (const auto& plane : Planes()) plane->rare_ = 0;
  // A delivery of the rare model, which no model is: the script fails.
  App().eventData_[251]->execsScript_ = game::IntTable({game::IntArray({42, 0})});
  // A known value to come back to: the purchase writes the model's id here before the event, and
  // the check at the end shows it undone.
  Int(AppData::SAVEI_DELIVER_PLANE) = -1;
  const size_t owned = App().airplanes_.size();
  const auto purchase = OpenPurchase(Planes().front());
  ASSERT_TRUE(purchase);
  // Buy is not used here, because the exception would leave it from inside its own Tap. The last
  // key is only pressed, so that the update that throws is the Frame inside the EXPECT.
  Tap(Canvas::KEY_SELECT);
  ASSERT_TRUE(TopScreen() && TopScreen()->type_ == SubForm::TYPE_DIALOG);
  Press(Canvas::KEY_SELECT);
  EXPECT_ANY_THROW(Frame()) << "the failure is not hidden";
  // The exception reaches the caller, but money, flag, saved model and hangar are all as before
  // the purchase, so the player can buy again.
  EXPECT_EQ(Money(), MONEY) << "the money comes back";
  EXPECT_FALSE(App().Check(AppData::FLAG_FIRST_PLANE)) << "the next purchase is the first again";
  EXPECT_EQ(Int(AppData::SAVEI_DELIVER_PLANE), -1);
  EXPECT_EQ(App().airplanes_.size(), owned);
}

TEST_F(BuyPlane, ALaterAircraftJoinsAndShowsItselfThenThePurchaseCloses) {
  App().On(AppData::FLAG_FIRST_PLANE);
  // First a model already acquired, which only gets the pop-up, then the same model as not yet
  // acquired, which gets the delivery on the runway.
  for (const bool acquired : {true, false}) {
    const auto model = Planes().front();
    model->isAcquire_ = acquired;
    // Read anew in each pass, because the aircraft bought in the first pass stays in the hangar.
    const size_t owned = App().airplanes_.size();
    const int32_t after = Runs(252);
    // The first pass spent 2000, so the money is reset to keep the expected sum the same.
    Long(AppData::SAVEL_MONEY) = MONEY;
    const auto purchase = OpenPurchase(model);
    ASSERT_TRUE(purchase);
    Buy();
    EXPECT_EQ(Money(), MONEY - 2000);
    ASSERT_EQ(App().airplanes_.size(), owned + 1) << "acquired " << acquired;
    const auto added = App().airplanes_.back();
    EXPECT_TRUE(added->IsRegist());
    EXPECT_EQ(added->GetData(), model);
    if (acquired) {
      const auto popup = TopScreen();
      ASSERT_TRUE(popup);
      EXPECT_EQ(popup->type_, SubForm::TYPE_GET_AIRPLANE);
      // The pop-up shows the very aircraft that joined the hangar, not another one of the same
      // model.
      EXPECT_EQ(popup->airplane_, added);
    } else {
      const auto runway = std::dynamic_pointer_cast<game::RunwayForm>(Top());
      ASSERT_TRUE(runway) << "a model got for the first time is delivered";
      EXPECT_EQ(runway->airplane_, added);
      EXPECT_TRUE(model->isAcquire_);
    }
    // The purchase waits under the pop-up or the runway. Event 252 must not run until that screen
    // is gone.
    EXPECT_TRUE(OnStack(purchase));
    EXPECT_EQ(Runs(252), after);
    // Takes away whichever screen is on top. In the next frame the purchase runs event 252 and
    // closes.
    Remove(Top());
    Frame();
    EXPECT_EQ(Runs(252), after + 1);
    EXPECT_FALSE(OnStack(purchase));
    EXPECT_EQ(purchase->result_, -1);
    EXPECT_TRUE(OnStack(shop_)) << "a later aircraft keeps the shop open";
    // The shop stayed open, so it is removed before the next pass opens its own.
    Remove(shop_);
  }
}

TEST_F(BuyPlane, TheQuestionNamesTheModelAndPriceAndNoBuysNothing) {
  const auto model = Planes().front();
  const auto purchase = OpenPurchase(model);
  ASSERT_TRUE(purchase);
  Tap(Canvas::KEY_SELECT);
  const auto question = TopScreen();
  ASSERT_TRUE(question);
  // The price is written with a thousands separator: 2000 appears as 2,000.
  EXPECT_EQ(question->GetText().ToUtf8(), model->GetName().ToUtf8() + "を\n2,000Ｇで購入します");
  // Right moves the cursor from yes to no, so the select after it declines.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  Frame();
  EXPECT_TRUE(OnStack(purchase));
  EXPECT_EQ(Money(), MONEY);
  EXPECT_FALSE(App().Check(AppData::FLAG_FIRST_PLANE));
}

TEST_F(BuyPlane, AFullHangarSaysSoAndNamesTheTrunkRoomWhenItHelps) {
  struct Case {
    const char* what;
    // Whether event 582 has run, which is how the game knows that the trunk room is available.
    bool trunkKnown;
    int32_t trunkHeld;
    std::string text;
  };
  const std::string full = "格納庫が足りません";
  // The hint about the trunk room needs both conditions: it is known and it still has space. At
  // GetTrunkMax the plain text returns.
  for (const Case& c : {Case{"trunk room unknown", false, 0, full},
                        Case{"trunk room with room", true, 0, full + "\n預かり所が利用できます"},
                        Case{"trunk room full", true, App().GetTrunkMax(), full}}) {
    // The pass before filled both lists, so they are emptied first. Otherwise the hangar would
    // hold more than its maximum from the second pass on.
    App().airplanes_.clear();
    App().trunkAirplanes_.clear();
    for (int32_t i = 0; i < App().GetAirplaneMax(); ++i) App().airplanes_.push_back(std::make_shared<Airplane>());
    for (int32_t i = 0; i < c.trunkHeld; ++i) App().trunkAirplanes_.push_back(std::make_shared<Airplane>());
    App().eventNum_[582] = c.trunkKnown ? 1 : 0;
    const auto purchase = OpenPurchase(Planes().front());
    ASSERT_TRUE(purchase);
    Tap(Canvas::KEY_SELECT);
    const auto message = TopScreen();
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetText().ToUtf8(), c.text) << c.what;
    // Closes the message. No question followed it, so the money must be untouched.
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Money(), MONEY) << c.what;
    Remove(purchase);
    Remove(shop_);
  }
}

TEST_F(BuyPlane, LeftOnTheFirstAircraftShowsTheLastAndTheInformationPagesWrap) {
  // Built without a shop: the paging needs only the aircraft in ary1_, and page_ starts at 0.
  auto purchase = std::make_shared<SubForm>(SubForm::TYPE_BUY_PLANE_SELECT);
  for (int32_t i = 0; i < 3; ++i) {
    purchase->ary1_.push_back(std::make_shared<DataPack>(std::make_shared<Airplane>(Planes().front())));
  }
  Open(purchase);
  struct Step {
    int32_t key;
    int32_t page;
    int32_t info;
  };
  // The steps build on each other. From page 0 left goes to 2 and right back to 0, then up takes
  // the information page from 0 to 2 and down back to 0. Each key moves only its own counter.
  for (const Step& s : {Step{Canvas::KEY_LEFT, 2, 0}, Step{Canvas::KEY_RIGHT, 0, 0}, Step{Canvas::KEY_UP, 0, 2},
                        Step{Canvas::KEY_DOWN, 0, 0}, Step{Canvas::KEY_RIGHT, 1, 0}}) {
    Tap(s.key);
    EXPECT_EQ(purchase->page_, s.page) << "key " << s.key;
    EXPECT_EQ(purchase->scrollValue_, s.info) << "key " << s.key;
  }
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// The demo content as a new game has it, nothing changed by the test.
class FirstPlaneOfTheDemo : public MenuBench {};

// Walks the whole path of a new game, from the dealer in the pub to the finished hand-over, with
// the content's own prices and scripts, which the tests above replace or bypass.
TEST_F(FirstPlaneOfTheDemo, ANewGameBuysItsFirstAircraftFromTheDealer) {
  game::AppData& app = App();
  app.save_->lngs[game::AppData::SAVEL_MONEY] = 1'000'000;
  // The player taps the dealer seated in the pub.
  std::shared_ptr<game::RoomObject> dealer;
  for (const auto& obj : game::GameForm::GetRoomObjects(game::RoomObject::TYPE_SHOP)) {
    if (obj->GetChara() && obj->GetChara()->id_ == 12) dealer = obj;
  }
  ASSERT_TRUE(dealer) << "the pub seats the dealer";
  // The tap reaches the dealer in the base's update; the form stack then
  // sets the screen it opened up.
  dealer->Talk();
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  const auto shop = std::dynamic_pointer_cast<game::SubForm>(Top());
  ASSERT_TRUE(shop);
  ASSERT_EQ(shop->type_, game::SubForm::TYPE_PLANE_SHOP);
  const auto& rows = shop->aryList_.front();
  // -1 means not found. It also ends the loop at the first aircraft, since the tab may hold rows
  // of other kinds.
  int32_t row = -1;
  for (size_t i = 0; i < rows.size() && row == -1; ++i) {
    if (rows[i]->type_ == game::DataPack::TYPE_PLANE) row = static_cast<int32_t>(i);
  }
  ASSERT_NE(row, -1) << "the dealer has an aircraft on sale";
  const auto model = rows[static_cast<size_t>(row)]->GetPlaneData(true);
  // Model and price are read now, because the shop has closed by the time they are compared.
  const int64_t price = shop->GetPrice(*rows[static_cast<size_t>(row)]);
  shop->select_ = row;
  // The first select opens the purchase and the second its question. The third, after the loop,
  // answers yes, and the three frames let the hand-over run and the screens close.
  for (int32_t i = 0; i < 2; ++i) {
    Press(orvel::Canvas::KEY_SELECT);
    Frame();
  }
  Press(orvel::Canvas::KEY_SELECT);
  Frames(3);
  EXPECT_FALSE(OnStack(shop));
  EXPECT_TRUE(app.Check(game::AppData::FLAG_FIRST_PLANE));
  EXPECT_EQ(app.save_->lngs[game::AppData::SAVEL_MONEY], 1'000'000 - price);
  EXPECT_EQ(app.save_->ints[game::AppData::SAVEI_DELIVER_PLANE], model->id_);
  // Nothing of the shop, the purchase or the event is left over the base.
  EXPECT_TRUE(BaseOnTop());
}

}  // namespace
}  // namespace gametest
