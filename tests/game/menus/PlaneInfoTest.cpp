// The aircraft screens on the menu bench: the lists of list ids they set up
// with, paging and tabs, boarding, the free, dealer's, trunk and forced
// sales, the deposit in the trunk and its expansion for medals, the
// salvage for money and for medals, the repair and its finish, the answers
// of the screens they open, the trunk marks and the renaming.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/platform/panel/FepPanel.h"
#include "framework/platform/panel/MainPanel.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/core/MainPanel.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::Airplane;
using game::AppData;
using game::AppData2;
using game::SubForm;
using orvel::Canvas;
using orvel::String;
using PlanePtr = std::shared_ptr<Airplane>;
using SubFormPtr = std::shared_ptr<SubForm>;

// Opens aircraft screens on the game that MenuBench makes, feeds them keys and answers, and checks
// the screen's fields together with the game's lists, money and event counts. The hangar, salvage
// and trunk lists are emptied before a test, so the ids built from list places start at 0, 100 and
// 200. Helpers put aircraft straight into those lists, and Screen opens a form after a callback
// has set its inputs. Tap, Yes and Answer end with a frame, because a screen reads the answer of
// the one above it in its next update. The aircraft share one model record.
class PlaneInfo : public MenuBench {
 protected:
  // The base set-up has to run first, since everything after it reads the game through App().
  void SetUp() override {
    MenuBench::SetUp();
    AppData& app = App();
    app.airplanes_.clear();
    app.salvageAirplanes_.clear();
    app.trunkAirplanes_.clear();
    // The loop stops at the first filled entry, so empty places at the front of the model table do
    // no harm. model_ is null at the start of a test because googletest builds a new fixture for
    // each one.
    for (int32_t i = 0; i < app.airplaneData_.Length() && !model_; ++i) model_ = app.airplaneData_[i];
    ASSERT_NE(model_, nullptr) << "the demo content has an aircraft model";
    // With a capacity of at least 1, FillHangar(1) gives two or more aircraft, which the tests
    // that list the ids 0 and 1 rely on.
    ASSERT_GE(app.GetAirplaneMax(), 1) << "the new game's hangar parks an aircraft";
    // The medals outlive the game the bench makes: each test starts with
    // none and leaves as many as it found.
    medals_ = app.GetMedal();
    SetMedals(0);
  }
  // The medals go back before the base tears the game down, because SetMedals still needs App().
  void TearDown() override {
    SetMedals(medals_);
    MenuBench::TearDown();
  }
  // Reaches the wanted count by adding or taking the difference. The count is read once, so at
  // most one branch runs: from 30 to 0 it takes 30, and an equal count calls neither.
  void SetMedals(int32_t medals) {
    AppData& app = App();
    const int32_t held = app.GetMedal();
    if (held > medals) app.SubMedal(held - medals, game::CoinLogType::GAME, game::IntArray(0));
    if (held < medals) app.AddMedal(medals - held, game::CoinLogType::GAME, game::IntArray(0));
  }

  // The aircraft is in none of the game's lists yet, so it has no place and no list id until a
  // caller stores it.
  PlanePtr NewPlane(const std::string& name) const {
    auto plane = std::make_shared<Airplane>(model_);
    plane->name_ = String::FromUtf8(name);
    return plane;
  }
  // The aircraft goes in last, so its id is the number owned before the call: on an empty hangar
  // the first gets 0 and the second 1.
  PlanePtr Own(const std::string& name) {
    auto plane = NewPlane(name);
    App().airplanes_.push_back(plane);
    return plane;
  }
  // Sets the fallen state as well as the list, so the tests can later watch both change. The first
  // one gets id 100, the second 101.
  PlanePtr Crashed(const std::string& name) {
    auto plane = NewPlane(name);
    plane->state_ = Airplane::STATE_FALL;
    App().salvageAirplanes_.push_back(plane);
    return plane;
  }
  // Trunk ids start at 200 in the order of storing. The state stays as the constructor left it.
  PlanePtr Stored(const std::string& name) {
    auto plane = NewPlane(name);
    App().trunkAirplanes_.push_back(plane);
    return plane;
  }
  // Owned aircraft until the hangar holds its capacity plus extra.
  void FillHangar(int32_t extra) {
    // Aircraft already owned count towards the total, so a test may call Own first. An extra of 0
    // leaves the hangar exactly full, and 2 means that two must go before it is within its
    // capacity again.
    while (static_cast<int32_t>(App().airplanes_.size()) < App().GetAirplaneMax() + extra) {
      Own("fill" + std::to_string(App().airplanes_.size()));
    }
  }
  // The callback runs between construction and Open, so the list, aircraft or arg1_ it sets is in
  // place when the form initialises. Without a callback the form builds its own default list.
  SubFormPtr Screen(int32_t type, const std::function<void(SubForm&)>& set = {}) {
    auto form = std::make_shared<SubForm>(type);
    if (set) set(*form);
    return Open(form);
  }
  // Gives null when the form on top is not a SubForm.
  static SubFormPtr TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // The count may already be above zero when a test begins, so the tests mostly take it beforehand
  // and compare the difference.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  int64_t Money() { return App().save_->lngs[AppData::SAVEL_MONEY]; }
  // The banks of the aircraft event's animation, which the repair's finish
  // loads.
  void PutPlaneEventBanks() {
    // Two empty entries named after the event's number are enough for the finish screen to open.
    // They must be written before that screen is opened.
    const std::string id = std::to_string(SubForm::EVENT_PLANE);
    WriteResourceArchive(temp_.Path(), "event",
                         {{.name = "img" + id + ".inf", .content = {}, .flag = 0, .size = std::nullopt},
                          {.name = "seb" + id + ".inf", .content = {}, .flag = 0, .size = std::nullopt}});
  }
  static std::vector<int32_t> Ids(const SubForm& form) {
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < form.list1_.Length(); ++i) ids.push_back(form.list1_[i]);
    return ids;
  }
  // Finds the key by the text the game's label table holds, so a test names the label's index and
  // need not spell its wording.
  bool PressSoft(int32_t label) { return PressLabel(AppData::softLabels_[label].ToUtf8()); }
  // The question on top is answered with its first button ("はい") and
  // the screen below reads it in the next frame.
  void Yes() {
    // A failed ASSERT in here leaves this helper only, and the calling test goes on. The cursor is
    // checked because a question that starts on no would otherwise be answered the wrong way.
    const auto question = TopScreen();
    ASSERT_TRUE(question && (question->type_ == SubForm::TYPE_DIALOG || question->type_ == SubForm::TYPE_DIALOG_MEDAL));
    ASSERT_EQ(question->GetCursor(), 0) << question->GetText().ToUtf8();
    Press(Canvas::KEY_SELECT);
    Frame();
  }
  // The screen on top closes with result and the screen below reads it.
  void Answer(int32_t result) {
    // Stands in for playing the upper screen through, so a test first sets by hand what that
    // screen would have left behind, such as parts_ or a shortened aircraft list. The forms'
    // pending work is run before the frame, so the screen below finds the result there.
    TopScreen()->Pop(result);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
    Frame();
  }
  // The frame after the press lets the screen below react when the press closed the one on top.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // The game's own record and not a copy: a test that changes its colour pattern changes it for
  // the aircraft already made from it too.
  std::shared_ptr<game::AirplaneData> model_;
  // The medals held before the test, put back by TearDown.
  int32_t medals_ = 0;
};

// Each type's list when its opener gives none: the types that show crashed
// aircraft list the salvage list first; an aircraft at index 100 or more of
// its list has no id and is left out.
TEST_F(PlaneInfo, EachTypeListsItsAircraftByListIdsThatNameThemBack) {
  const PlanePtr a = Own("a");
  const PlanePtr b = Own("b");
  const PlanePtr c = Crashed("c");
  // The stored aircraft is there to show that none of these types lists the trunk by default, the
  // trunk's own two included.
  Stored("d");
  struct Case {
    int32_t type;
    std::vector<int32_t> ids;
  };
  // The information and the two trunk choices start with the crashed aircraft, id 100. The other
  // types leave it out.
  const Case cases[] = {
      {SubForm::TYPE_AIRPLANE_INFO, {100, 0, 1}},    {SubForm::TYPE_TRUNK_PUSH_SELECT, {100, 0, 1}},
      {SubForm::TYPE_TRUNK_POP_SELECT, {100, 0, 1}}, {SubForm::TYPE_BOARD_AIRPLANE, {0, 1}},
      {SubForm::TYPE_IMPROVE_PLANE_SELECT, {0, 1}},  {SubForm::TYPE_SALE_PLANE_SELECT, {0, 1}},
      {SubForm::TYPE_PAINT_PLANE, {0, 1}},           {SubForm::TYPE_COMPOSE_PLANE_SELECT, {0, 1}},
      {SubForm::TYPE_SALE_PLANE_SELECT2, {0, 1}},
  };
  for (const Case& c0 : cases) {
    SCOPED_TRACE(c0.type);
    const SubFormPtr form = Screen(c0.type);
    EXPECT_EQ(Ids(*form), c0.ids);
    // The two directions must agree: id 100 gives c, and c gives 100 again.
    for (const int32_t id : c0.ids) EXPECT_EQ(SubForm::GetPlaneListId(form->GetPlane(id)), id) << "id " << id;
    // The first entry is the crashed aircraft where the list starts with 100 and the first owned
    // one elsewhere. The check for an empty list keeps a failing case from indexing into nothing.
    EXPECT_EQ(Ids(*form).empty() ? nullptr : form->GetPlane(form->list1_[0]), c0.ids[0] == 100 ? c : a);
    EXPECT_EQ(form->focus_, c0.type == SubForm::TYPE_AIRPLANE_INFO ? 0 : 1);
    // The form is closed before the next case, so the screens do not pile up on the stack.
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  EXPECT_EQ(SubForm::GetPlaneListId(b), 1);
  EXPECT_EQ(SubForm::GetPlaneListId(App().trunkAirplanes_[0]), 200);
}

TEST_F(PlaneInfo, AnOwnedListPastAHundredLeavesTheRestOutRatherThanAliasTheSalvageIds) {
  // 101 aircraft take the places 0 to 100. The last would get id 100, which already names the
  // first crashed aircraft, so it has to stay out.
  for (int32_t i = 0; i < 101; ++i) Own("p" + std::to_string(i));
  const PlanePtr crashed = Crashed("c");
  const SubFormPtr form = Screen(SubForm::TYPE_AIRPLANE_INFO);
  ASSERT_EQ(form->list1_.Length(), 101) << "the salvage aircraft and the first hundred owned";
  EXPECT_EQ(form->list1_[0], 100);
  EXPECT_EQ(form->GetPlane(100), crashed);
  for (int32_t i = 1; i < form->list1_.Length(); ++i) {
    // Entry 0 is the salvage aircraft, so the owned ids are shifted by one: entry 1 holds id 0 and
    // entry 100 holds id 99.
    ASSERT_EQ(form->list1_[i], i - 1);
    EXPECT_EQ(form->GetPlane(form->list1_[i]), App().airplanes_[static_cast<size_t>(i - 1)]);
  }
}

TEST_F(PlaneInfo, TheOpenersListAndAircraftChooseTheShownPageAndTheLostListIsOfItsAircraft) {
  Own("a");
  const PlanePtr b = Own("b");
  // The order is turned round on purpose. Aircraft 0 is in the second place of the list, so page 1
  // shows that the page is a place in the list and not an id.
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO, [&](SubForm& f) {
    f.list1_ = game::IntArray{1, 0};
    f.airplane_ = App().airplanes_[0];
  });
  EXPECT_EQ(Ids(*info), (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(info->page_, 1);
  EXPECT_EQ(info->select2_, 1) << "the strengthen button is focused";
  EXPECT_EQ(info->tabs_.Length(), 3);
  EXPECT_EQ(info->qlist1_.size(), 3u);

  // No aircraft is given here, only a pilot who flies b. The form takes the aircraft from him and
  // finds it in its default list at place 1.
  auto pilot = std::make_shared<game::Character>(AppData::CHARA_LEADER);
  pilot->plane_ = b;
  const SubFormPtr board = Screen(SubForm::TYPE_BOARD_AIRPLANE, [&](SubForm& f) { f.chara_ = pilot; });
  EXPECT_EQ(board->airplane_, b) << "the pilot's aircraft";
  EXPECT_EQ(board->page_, 1);

  // x is not handed to the screen. It takes the first salvage place, so y's id is 101 and a list
  // of the whole salvage would show up as two entries.
  Crashed("x");
  const PlanePtr y = Crashed("y");
  // The count is taken before the screen opens, because the event runs during the opening.
  const int32_t confirms = Runs(AppData2::EVENT_LOST_PLANE_CONFIRM);
  const SubFormPtr lost =
      Screen(SubForm::TYPE_LOST_PLANE, [&](SubForm& f) { f.ary1_ = {std::make_shared<game::DataPack>(y)}; });
  EXPECT_EQ(Ids(*lost), std::vector<int32_t>{101});
  EXPECT_EQ(Runs(AppData2::EVENT_LOST_PLANE_CONFIRM), confirms + 1);
}

TEST_F(PlaneInfo, LeftAndRightPageRoundTheListAndUpAndDownTurnTheTabsRound) {
  Own("a");
  Own("b");
  Own("c");
  const SubFormPtr form = Screen(SubForm::TYPE_IMPROVE_PLANE_SELECT);
  // Three aircraft give the pages 0 to 2: left from 0 wraps to 2, and right from 2 wraps back to
  // 0.
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(form->page_, 2);
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(form->page_, 0);
  // scrollValue_ holds the tab, 0 to 2. Up from 0 wraps to 2, and two downs then pass 0 and end on
  // 1.
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(form->scrollValue_, 2);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_DOWN);
  EXPECT_EQ(form->scrollValue_, 1);
}

TEST_F(PlaneInfo, BoardingClosesWithTheShownListIdAndBackWithMinusOne) {
  Own("a");
  Own("b");
  const SubFormPtr board = Screen(SubForm::TYPE_BOARD_AIRPLANE);
  // The second page of the default list {0, 1} holds id 1, which is what the screen closes with.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(board));
  EXPECT_EQ(board->result_, 1);

  const SubFormPtr left = Screen(SubForm::TYPE_BOARD_AIRPLANE);
  Frame();
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(left));
  EXPECT_EQ(left->result_, -1);
}

// A free sale returns the parts to the stock, pays the purchase price and
// lowers the ids above in the same list; emptied, the screen stays.
TEST_F(PlaneInfo, AFreeSaleReturnsThePartsPaysAndStaysOpenWhenTheListEmpties) {
  const PlanePtr a = Own("a");
  const PlanePtr b = Own("b");
  auto part = std::make_shared<game::Parts>();
  a->parts_[0][0] = part;
  const int64_t money = Money();
  // The price is read before the sale, which takes the aircraft's parts off and marks it lost.
  const int64_t price = a->GetPurchasePrice();
  // Counts the filled slots and does not assume one, so the stock check also holds for an aircraft
  // that comes with parts of its own.
  size_t carried = 0;
  for (const auto& row : a->parts_) {
    for (const auto& slot : row) carried += slot ? 1 : 0;
  }
  const size_t stock = App().parts_.size();
  const int32_t sales = Runs(AppData2::EVENT_SALE_PLANE_EXEC);
  const int32_t enters = Runs(AppData2::EVENT_SALE_PLANE_ENTER);
  // arg1_ keeps its default, which makes this a free sale: it can be left and may run until
  // nothing is listed.
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [&](SubForm& f) { f.list1_ = game::IntArray{0, 1}; });
  EXPECT_EQ(Runs(AppData2::EVENT_SALE_PLANE_ENTER), enters + 1) << "a free sale tells as it opens";
  // select2_ picks the button: 0 sells and 1 deposits in the trunk.
  sale->select2_ = 0;
  Tap(Canvas::KEY_SELECT);
  // The question says that the parts are taken off first. A forced sale of the new aircraft asks
  // with a shorter text, as its parts go with it.
  ASSERT_EQ(TopScreen()->GetText().ToUtf8(), "ﾊﾟｰﾂを取り外し、\n機体を売却します");
  Yes();
  EXPECT_EQ(Money(), money + price);
  EXPECT_EQ(a->state_, Airplane::STATE_LOST);
  EXPECT_EQ(a->parts_[0][0], nullptr);
  EXPECT_EQ(App().parts_.size(), stock + carried) << "every part is back in the stock";
  // Selling a, at place 0, moves b from place 1 to 0. The listed id must follow from 1 to 0, or it
  // would name an aircraft past the end of the hangar.
  EXPECT_EQ(App().airplanes_, std::vector<PlanePtr>{b});
  EXPECT_EQ(Ids(*sale), std::vector<int32_t>{0}) << "b's id drops to its new place";
  EXPECT_EQ(Runs(AppData2::EVENT_SALE_PLANE_EXEC), sales + 1);

  // Both fields are set away from 0 by hand, so the zeros checked below prove that emptying the
  // list resets them.
  sale->mode_ = 1;
  sale->scrollValue_ = 1;
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_TRUE(OnStack(sale)) << "a free sale stays open when empty";
  EXPECT_EQ(sale->list1_.Length(), 0);
  EXPECT_EQ(sale->page_, 0);
  EXPECT_EQ(sale->mode_, 0);
  EXPECT_EQ(sale->scrollValue_, 0);
  // Paging and selecting with no entries must neither move the page nor read an aircraft.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen(), sale) << "select on an empty list asks nothing";
  const int32_t exits = Runs(AppData2::EVENT_PLANESHOP_EXIT);
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(sale));
  EXPECT_EQ(Runs(AppData2::EVENT_PLANESHOP_EXIT), exits + 1);
}

TEST_F(PlaneInfo, ASaleFromTheTrunkLowersTheTrunkIdsAboveAndLeavesTheHangarAlone) {
  const PlanePtr owned = Own("o");
  Stored("t0");
  const PlanePtr t1 = Stored("t1");
  const PlanePtr t2 = Stored("t2");
  // The ids are given because this type lists the hangar when its opener gives no list.
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT2, [](SubForm& f) {
    f.list1_ = game::IntArray{200, 201, 202};
  });
  sale->select2_ = 0;
  // Shows id 201, which is t1. After its sale 202 becomes 201 while 200, below the gap, stays.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_EQ(t1->state_, Airplane::STATE_LOST);
  EXPECT_EQ(App().trunkAirplanes_.size(), 2u);
  EXPECT_EQ(App().airplanes_, std::vector<PlanePtr>{owned});
  EXPECT_EQ(Ids(*sale), (std::vector<int32_t>{200, 201}));
  EXPECT_EQ(sale->GetPlane(201), t2) << "the id above names the same aircraft";
}

TEST_F(PlaneInfo, AForcedSaleClosesWithMinusOneOnceThereIsRoomAndWithOneWhenItsListEmpties) {
  // Two over the capacity: the first sale still leaves one too many, so the screen must stay, and
  // the second makes room.
  FillHangar(2);
  const PlanePtr fresh = App().airplanes_.back();
  auto part = std::make_shared<game::Parts>();
  fresh->parts_[0][0] = part;
  const int32_t enters = Runs(AppData2::EVENT_SALE_PLANE_ENTER);
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [&](SubForm& f) {
    // arg1_ of 1 makes the sale forced, and airplane_ tells it which aircraft is the new one.
    f.arg1_ = 1;
    f.airplane_ = fresh;
  });
  EXPECT_EQ(Runs(AppData2::EVENT_SALE_PLANE_ENTER), enters) << "a forced sale tells nothing as it opens";
  // The second soft key has an empty label, so the player cannot leave before there is room.
  EXPECT_EQ(Label(Canvas::SOFT_KEY_1 + 1), "") << "no way back";
  // The new aircraft sold first goes with its part; room is not made yet.
  Tap(Canvas::KEY_SELECT);
  // The text does not speak of removing parts, and the check after the answer finds the part still
  // fitted.
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "機体を売却します");
  Yes();
  EXPECT_EQ(fresh->parts_[0][0], part) << "the new aircraft is sold with what it carries";
  EXPECT_TRUE(OnStack(sale)) << "one more than the hangar holds";
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_FALSE(OnStack(sale));
  EXPECT_EQ(sale->result_, -1);

  App().airplanes_.clear();
  // One over the capacity, with the new aircraft as the one entry of the list. Its sale makes room
  // and empties the list at the same time, and the result shows that the empty list's 1 comes
  // before the -1 for room.
  FillHangar(1);
  const PlanePtr only = App().airplanes_.back();
  const SubFormPtr last = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [&](SubForm& f) {
    f.arg1_ = 1;
    f.airplane_ = only;
    f.list1_ = game::IntArray{static_cast<int32_t>(App().airplanes_.size()) - 1};
  });
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_FALSE(OnStack(last));
  EXPECT_EQ(last->result_, 1) << "the last listed aircraft sold";
}

TEST_F(PlaneInfo, AForcedSaleOfAnotherAircraftRegistersTheNewOne) {
  FillHangar(1);
  const PlanePtr fresh = App().airplanes_.back();
  // Checked beforehand, so that the registration seen at the end can come from the sale alone.
  ASSERT_FALSE(fresh->IsRegist());
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [&](SubForm& f) {
    f.arg1_ = 1;
    f.airplane_ = fresh;
    f.list1_ = game::IntArray{0, 1};
  });
  Tap(Canvas::KEY_SELECT);
  // The longer question shows that the aircraft on the page is handled as an old one, whose parts
  // go back to the stock.
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "ﾊﾟｰﾂを取り外し、\n機体を売却します");
  Yes();
  EXPECT_FALSE(OnStack(sale));
  EXPECT_EQ(sale->result_, -1);
  EXPECT_TRUE(fresh->IsRegist());
}

// A deposit that makes room closes the sale; one that does not ends the
// update there, so the parts tab's customisation is not tried on the next
// aircraft.
TEST_F(PlaneInfo, ADepositMovesTheAircraftToTheTrunkAndEndsTheUpdate) {
  // Two over the capacity, so after the first deposit the screen is still open and already shows
  // the next aircraft.
  FillHangar(2);
  const PlanePtr first = App().airplanes_[0];
  const PlanePtr second = App().airplanes_[1];
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [](SubForm& f) { f.arg1_ = 1; });
  // Focuses the deposit button. On the parts tab the same select key can also start the
  // customisation, which is why the update has to end with the deposit.
  sale->select2_ = 1;
  sale->scrollValue_ = 1;  // the parts tab
  const int32_t pushes = Runs(AppData2::EVENT_TRUNK_PUSH);
  // The three events are the refusals a customisation can tell here. Had the update gone on, this
  // sum would have risen or another screen would be on top.
  const int32_t refusals = Runs(AppData2::EVENT_CUSTOM_NG_FACTORY) + Runs(AppData2::EVENT_WORKSHOP_EMPTY) +
                           Runs(AppData2::EVENT_WORKSHOP_FULL);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(App().trunkAirplanes_, std::vector<PlanePtr>{first});
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_PUSH), pushes + 1);
  EXPECT_TRUE(OnStack(sale));
  EXPECT_EQ(sale->GetPlane(sale->list1_[sale->page_]), second) << "the next aircraft is shown";
  EXPECT_EQ(Runs(AppData2::EVENT_CUSTOM_NG_FACTORY) + Runs(AppData2::EVENT_WORKSHOP_EMPTY) +
                Runs(AppData2::EVENT_WORKSHOP_FULL),
            refusals)
      << "the deposit ended the update";
  EXPECT_EQ(TopScreen(), sale) << "nothing else opened";
  // The second deposit brings the hangar down to its capacity, and the forced sale closes with -1.
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(sale)) << "room is made";
  EXPECT_EQ(sale->result_, -1);
  EXPECT_EQ(App().trunkAirplanes_.size(), 2u);
}

// The dealer's sale list names the hangar's aircraft and then the trunk's:
// a deposit moves the hangar's ids above it down and leaves the trunk's,
// and a trunk aircraft shown there is never deposited a second time.
TEST_F(PlaneInfo, ADepositFromAMixedListKeepsTheTrunkIdsAndRefusesATrunkAircraft) {
  FillHangar(2);
  const PlanePtr first = App().airplanes_[0];
  const PlanePtr second = App().airplanes_[1];
  const PlanePtr stored = Stored("kept");
  // The list mixes two hangar ids with the trunk's first id, so the two ranges have to be
  // renumbered apart.
  const auto sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [](SubForm& f) {
    f.arg1_ = 9;
    f.list1_ = game::IntArray({0, 1, 200});
  });
  sale->select2_ = 1;
  Tap(Canvas::KEY_SELECT);
  // The deposited aircraft goes in behind the stored one. Entry 0 leaves the list, 1 becomes 0,
  // and 200 stays because the stored aircraft kept its place: {0, 1, 200} turns into {0, 200}.
  ASSERT_EQ(App().trunkAirplanes_, (std::vector<PlanePtr>{stored, first}));
  ASSERT_EQ(sale->list1_.Length(), 2);
  EXPECT_EQ(sale->GetPlane(sale->list1_[0]), second);
  EXPECT_EQ(sale->GetPlane(sale->list1_[1]), stored) << "the trunk's id still names its aircraft";

  // Turns to the stored aircraft and calls the deposit directly. It must return false and leave
  // both lists as they were.
  sale->page_ = 1;
  const size_t owned = App().airplanes_.size();
  EXPECT_FALSE(sale->TrunkSalePale(stored));
  EXPECT_EQ(App().trunkAirplanes_, (std::vector<PlanePtr>{stored, first})) << "no aircraft is held twice";
  EXPECT_EQ(App().airplanes_.size(), owned);
}

TEST_F(PlaneInfo, AFullTrunkExpandsEightTimesForTenMedalsEachByFivePlaces) {
  AppData& app = App();
  // Eight expansions at 10 medals take 80, so with 200 a lack of medals never decides a round.
  app.AddMedal(200, game::CoinLogType::GAME, game::IntArray(0));
  // The bound is included on purpose: the rounds 0 to 7 expand the trunk, and one more meets the
  // limit.
  for (int32_t expansion = 0; expansion <= AppData::GetTrunkExpandMax(); ++expansion) {
    SCOPED_TRACE(expansion);
    // The capacity grows from 10 by 5 in a round, so it stands at 50 after the eighth expansion.
    ASSERT_EQ(app.GetTrunkMax(), 10 + 5 * expansion);
    while (static_cast<int32_t>(app.trunkAirplanes_.size()) < app.GetTrunkMax()) Stored("t");
    // The deposit of the round before brought the hangar back to its capacity, so it is filled
    // again to one over.
    app.airplanes_.clear();
    FillHangar(1);
    const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [](SubForm& f) { f.arg1_ = 1; });
    sale->select2_ = 1;
    Tap(Canvas::KEY_SELECT);
    const auto question = TopScreen();
    // At the limit the screen gives a plain message in place of the medal question, and the sale
    // stays open with nothing deposited.
    if (expansion == AppData::GetTrunkExpandMax()) {
      EXPECT_EQ(question->type_, SubForm::TYPE_DIALOG);
      EXPECT_EQ(question->GetText().ToUtf8(), "これ以上預かれません");
      Tap(Canvas::KEY_SELECT);
      EXPECT_TRUE(OnStack(sale));
      EXPECT_EQ(app.save_->ints[AppData::SAVEI_TRUNK_EXPAND], 8);
      break;
    }
    ASSERT_EQ(question->type_, SubForm::TYPE_DIALOG_MEDAL);
    EXPECT_EQ(question->value1_, 10);
    EXPECT_EQ(question->dialogId_, SubForm::DLGID_TRUNK_EXPAND);
    const int32_t medals = app.GetMedal();
    // Counted while the trunk is full. In the first round 10 becomes 11, and the next round's
    // filling adds four more to reach the new capacity of 15.
    const size_t stored = app.trunkAirplanes_.size();
    Yes();
    EXPECT_EQ(app.GetMedal(), medals - 10);
    EXPECT_EQ(app.save_->ints[AppData::SAVEI_TRUNK_EXPAND], expansion + 1);
    EXPECT_EQ(app.trunkAirplanes_.size(), stored + 1) << "the aircraft goes in at once";
    EXPECT_FALSE(OnStack(sale)) << "the deposit made room";
  }
}

TEST_F(PlaneInfo, AnExpansionAnsweredNoChangesNothing) {
  AppData& app = App();
  // Enough medals for the expansion, so it is the answer and not their lack that stops it.
  app.AddMedal(50, game::CoinLogType::GAME, game::IntArray(0));
  while (static_cast<int32_t>(app.trunkAirplanes_.size()) < app.GetTrunkMax()) Stored("t");
  FillHangar(1);
  const int32_t medals = app.GetMedal();
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT);
  sale->select2_ = 1;
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG_MEDAL);
  // Moves the cursor from yes to no before the select.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  Frame();
  EXPECT_EQ(app.GetMedal(), medals);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_TRUNK_EXPAND], 0);
  EXPECT_EQ(static_cast<int32_t>(app.trunkAirplanes_.size()), app.GetTrunkMax());
  EXPECT_TRUE(OnStack(sale));
}

// The salvage of a crashed aircraft shown on the information: room first,
// then money; yes takes the money and brings it back with durability 1.
TEST_F(PlaneInfo, SalvageOnTheInformationChecksRoomAndMoneyThenBringsTheAircraftBack) {
  AppData& app = App();
  const PlanePtr crashed = Crashed("c");
  const PlanePtr owned = Own("o");
  // The hangar is exactly full, counting the aircraft owned above, so there is no place for the
  // crashed one to return to.
  FillHangar(0);
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO, [](SubForm& f) { f.list1_ = game::IntArray{100, 0}; });
  ASSERT_EQ(info->GetPlane(info->list1_[0]), crashed);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "格納庫が足りません");
  Tap(Canvas::KEY_SELECT);
  // A count above zero for this event adds the line about the trunk. The refusal itself is the
  // same as before.
  app.eventNum_[AppData2::EVENT_TRUNK_GREED] = 1;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "格納庫が足りません\n預かり所が利用できます");
  Tap(Canvas::KEY_SELECT);

  while (app.airplanes_.size() > 1) app.airplanes_.pop_back();
  // The hangar now holds one aircraft, so room is no longer the reason and the refusal must come
  // from the money.
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "費用が不足しています");
  Tap(Canvas::KEY_SELECT);

  const int64_t cost = crashed->GetSalvageCost();
  // The 7 on top of the cost is what must be left over, which shows that exactly the cost was
  // taken.
  app.AddMoney(cost + 7);
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_EQ(Money(), 7);
  EXPECT_EQ(crashed->state_, Airplane::STATE_NORMAL);
  EXPECT_EQ(crashed->durability_, 1);
  EXPECT_TRUE(app.salvageAirplanes_.empty());
  // The aircraft returns at the end of the hangar, at place 1. Its entry changes from 100 to 1 and
  // the other stays 0, so the list reads {1, 0} and the page still shows the same aircraft.
  EXPECT_EQ(app.airplanes_, (std::vector<PlanePtr>{owned, crashed}));
  EXPECT_EQ(TopScreen()->type_, SubForm::TYPE_SALVAGE);
  EXPECT_EQ(TopScreen()->ary1_.at(0)->GetPlane(), crashed);
  EXPECT_EQ(Ids(*info), (std::vector<int32_t>{1, 0})) << "each entry names the aircraft it named";
}

TEST_F(PlaneInfo, TheLostAircraftAreSalvagedForMedalsAndTheScreenClosesWhenNoneIsLeft) {
  AppData& app = App();
  const PlanePtr x = Crashed("x");
  const PlanePtr y = Crashed("y");
  const int32_t medal = static_cast<int32_t>(x->GetSalvageMedal());
  // The fixture starts at zero medals, so this pays for x exactly and leaves nothing over.
  app.AddMedal(medal, game::CoinLogType::GAME, game::IntArray(0));
  const int32_t medals = app.GetMedal();
  const SubFormPtr lost = Screen(SubForm::TYPE_LOST_PLANE, [&](SubForm& f) {
    f.ary1_ = {std::make_shared<game::DataPack>(x), std::make_shared<game::DataPack>(y)};
  });
  // On this screen 1 is the salvage for medals and 0 the one for money.
  lost->select2_ = 1;
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG_MEDAL);
  EXPECT_EQ(TopScreen()->value1_, medal);
  Yes();
  EXPECT_EQ(app.GetMedal(), medals - medal);
  EXPECT_EQ(x->state_, Airplane::STATE_NORMAL);
  // x leaves the salvage list, so y's place falls from 1 to 0 and its id from 101 to 100.
  EXPECT_EQ(Ids(*lost), std::vector<int32_t>{100}) << "y moved down to the salvage list's first place";
  EXPECT_EQ(lost->GetPlane(100), y);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_SALVAGE);
  // Closes the salvage screen so that the keys reach the lost screen again.
  Answer(-1);

  lost->select2_ = 0;
  // Pays for y with money this time. It is the last entry, so the lost screen goes while the
  // salvage screen it opened stays on top.
  app.AddMoney(y->GetSalvageCost());
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_FALSE(OnStack(lost)) << "none is left";
  EXPECT_EQ(TopScreen()->type_, SubForm::TYPE_SALVAGE);
}

TEST_F(PlaneInfo, TheLostScreenRefusesWithoutRoomAndItsEndConfirmationLosesEveryListedAircraft) {
  AppData& app = App();
  const PlanePtr x = Crashed("x");
  const PlanePtr y = Crashed("y");
  // This aircraft is crashed but not handed to the screen, so the end confirmation must leave it
  // in the salvage list.
  const PlanePtr kept = Crashed("kept");
  FillHangar(0);
  const SubFormPtr lost = Screen(SubForm::TYPE_LOST_PLANE, [&](SubForm& f) {
    f.ary1_ = {std::make_shared<game::DataPack>(x), std::make_shared<game::DataPack>(y)};
  });
  const int32_t guides = Runs(AppData2::EVENT_LOST_PLANE_PURCHAE_GUIDE);
  // With the hangar full the screen runs a guide event and opens no question.
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Runs(AppData2::EVENT_LOST_PLANE_PURCHAE_GUIDE), guides + 1);
  EXPECT_EQ(TopScreen(), lost);

  ASSERT_TRUE(PressLabel("終了"));
  const auto question = TopScreen();
  EXPECT_EQ(question->GetText().ToUtf8(), "未回収の機体は削除されます\nよろしいですか？");
  EXPECT_EQ(question->GetCursor(), 1) << "the cursor starts on no";
  // The question starts on no, so the cursor is moved to yes by hand. The Yes helper would fail on
  // that starting place.
  Tap(Canvas::KEY_LEFT);
  // Two aircraft are lost with the one answer, but the event must run once and not per aircraft.
  const int32_t told = Runs(AppData2::EVENT_LOST_AIRPLANE);
  Tap(Canvas::KEY_SELECT);
  Frame();
  EXPECT_FALSE(OnStack(lost));
  EXPECT_EQ(x->state_, Airplane::STATE_LOST);
  EXPECT_EQ(y->state_, Airplane::STATE_LOST);
  EXPECT_EQ(app.salvageAirplanes_, std::vector<PlanePtr>{kept});
  EXPECT_EQ(Runs(AppData2::EVENT_LOST_AIRPLANE), told + 1);
}

// The repair costs points; its finish fills the durability to the maximum
// in steps of a third of the rest from frame 18 and closes on select.
TEST_F(PlaneInfo, ARepairTakesPointsAndItsFinishFillsTheDurabilityInThirds) {
  AppData& app = App();
  const PlanePtr plane = Own("p");
  PutPlaneEventBanks();
  const int32_t full = plane->GetDurabilityMax(true);
  // A maximum of 4 or more leaves at least 3 to fill, so the first step, a third of that, is at
  // least 1.
  ASSERT_GT(full, 3);
  plane->durability_ = 1;
  const int32_t cost = plane->GetRepairCost();
  ASSERT_GE(cost, 1);
  // One point short of the cost. The check above keeps this from going below zero.
  app.save_->ints[AppData::SAVEI_POINT] = cost - 1;
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO);
  info->select2_ = 0;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "ﾏｲﾙﾎﾟｲﾝﾄが不足しています");
  Tap(Canvas::KEY_SELECT);
  // Four points more than the cost, so the 4 left over proves the exact charge.
  app.save_->ints[AppData::SAVEI_POINT] = cost + 4;
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->dialogId_, SubForm::DLGID_REPAIR);
  Yes();
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_POINT], 4);
  const SubFormPtr finish = TopScreen();
  ASSERT_EQ(finish->type_, SubForm::TYPE_REPAIR_FINISH);
  // value1_ keeps the durability at the start of the repair, and value2_, checked below, the
  // amount still missing.
  EXPECT_EQ(finish->value1_, 1);
  Frames(17);
  EXPECT_EQ(plane->durability_, 1) << "nothing before frame 18";
  EXPECT_EQ(finish->value2_, full - 1);
  Frame();
  // The first step is a third of what is missing, rounded down but at least 1. With a maximum of
  // 10 the missing 9 gives 3, and the durability goes from 1 to 4.
  EXPECT_EQ(plane->durability_, 1 + std::max((full - 1) / 3, 1));
  // Long enough for the remaining steps, after which the screen is in the mode where select closes
  // it.
  Frames(60);
  EXPECT_EQ(plane->durability_, full);
  EXPECT_EQ(finish->mode_, 2);
  EXPECT_TRUE(finish->switch1_);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
  // The information reads the finish screen's answer in this frame, before the next select reaches
  // it.
  Frame();
  EXPECT_TRUE(OnStack(info));
  // The same button now refuses, because the durability is at its maximum.
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "修理する必要はありません");
}

TEST_F(PlaneInfo, TheRepairFinishCountsItsFramesInItsUpdateAloneWhenDrawn) {
  PutPlaneEventBanks();
  const PlanePtr plane = Own("p");
  plane->durability_ = 1;
  const SubFormPtr finish = Screen(SubForm::TYPE_REPAIR_FINISH, [&](SubForm& f) { f.airplane_ = plane; });
  orvel::Graphics g;
  // Ten updates and ten draws must leave the count at 10. It would reach 20 if drawing counted
  // too.
  for (int32_t i = 0; i < 10; ++i) {
    Frame();
    finish->Draw(g);
  }
  EXPECT_EQ(finish->frame_, 10);
}

TEST_F(PlaneInfo, TheScreensItOpensAnswerIntoIt) {
  AppData& app = App();
  const PlanePtr a = Own("a");
  const PlanePtr b = Own("b");
  // A fitted weapon goes into the focused slot.
  auto weapon = std::make_shared<game::Parts>();
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO);
  // Focuses the third weapon slot, the one the chosen weapon has to go into.
  info->scrollSelect_ = 2;
  Tap(Canvas::KEY_USER1);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_EQUIP_ARMS);
  EXPECT_EQ(TopScreen()->airplane_, a);
  // The information takes the chosen part from the closed screen's parts_, so it is set before the
  // answer.
  TopScreen()->parts_ = weapon;
  Answer(0);
  EXPECT_EQ(a->parts_[Airplane::PARTS_ARMS][2], weapon);

  // The sale opened from the information rebuilds the list from what is
  // left of its aircraft.
  Tap(Canvas::KEY_RIGHT);
  info->scrollValue_ = 1;
  Frame();
  ASSERT_TRUE(PressSoft(AppData::SOFT_PURCHASE));
  const SubFormPtr sale = TopScreen();
  ASSERT_EQ(sale->type_, SubForm::TYPE_SALE_PLANE_SELECT);
  // The sale receives both aircraft of the information in ary3_, and the information remembers b,
  // the one shown, to find its page again.
  EXPECT_EQ(sale->ary3_.size(), 2u);
  EXPECT_EQ(info->airplane_, b);
  // Plays a sale of a by hand: the lost state and the removal from the hangar go together. b then
  // moves to place 0, and the page follows it from 1 to 0.
  a->state_ = Airplane::STATE_LOST;
  app.RemoveAirplane(a);
  Answer(-1);
  EXPECT_EQ(Ids(*info), std::vector<int32_t>{0});
  EXPECT_EQ(info->page_, 0);

  // A customisation or paint that did something closes the screen with its
  // result; one that did nothing keeps it.
  app.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_FACTORY;
  const SubFormPtr improve = Screen(SubForm::TYPE_IMPROVE_PLANE_SELECT);
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_IMPROVE_PLANE);
  // -1 means that nothing was done, so the choice stays open. The 3 given further down is passed
  // on as the choice's own result.
  Answer(-1);
  EXPECT_TRUE(OnStack(improve));
  Tap(Canvas::KEY_SELECT);
  Answer(3);
  EXPECT_FALSE(OnStack(improve));
  EXPECT_EQ(improve->result_, 3);
}

TEST_F(PlaneInfo, EmptyingTheInformationsListThroughItsSaleClosesItWithOne) {
  const PlanePtr a = Own("a");
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO);
  info->scrollValue_ = 1;
  Frame();
  ASSERT_TRUE(PressSoft(AppData::SOFT_PURCHASE));
  // Sells the one listed aircraft by hand, so the rebuilt list is empty and the information has
  // nothing left to show.
  a->state_ = Airplane::STATE_LOST;
  App().RemoveAirplane(a);
  Answer(-1);
  EXPECT_FALSE(OnStack(info));
  EXPECT_EQ(info->result_, 1);
}

TEST_F(PlaneInfo, WeaponLoadModeOpensTheWeaponsAndStepsTheUseMaximumWithinTheWeaponsCount) {
  const PlanePtr plane = Own("p");
  // A weapon of six pieces in a category of weapons.
  const auto& categories = App().partsCategoryData_;
  ASSERT_GT(categories.Length(), 1);
  // The flag makes the category count as weapons. The record belongs to the game's table and is
  // not a copy.
  categories[1]->flag_ |= game::PartsCategoryData::FLAG_ARMS;
  auto arms = std::make_shared<game::PartsData>();
  arms->category_ = 1;
  arms->speck_[game::PartsData::SPECK_COUNT] = 6;
  ASSERT_TRUE(arms->IsNum());
  // A part finds its model in the table by id: the weapon's own record
  // goes in under a free id, so that no content part stands in for it.
  auto& models = App().partsData_;
  // Searches for the first empty place in the parts table. The id must equal that index, or the
  // part would find another record or none.
  int32_t id = 0;
  while (id < models.Length() && models[id]) ++id;
  ASSERT_LT(id, models.Length());
  arms->id_ = id;
  models[id] = arms;
  const int32_t count = arms->GetSpeck(game::PartsData::SPECK_COUNT);
  auto weapon = std::make_shared<game::Parts>(arms);
  plane->parts_[Airplane::PARTS_ARMS][0] = weapon;
  // Makes sure that the aircraft allows the full count, so the stop seen below is the weapon's own
  // limit of 6.
  ASSERT_EQ(plane->GetUseMax(weapon), count) << "the aircraft has room for every piece";
  // Starts one below the limit, so of the two steps up the first goes from 5 to 6 and the second
  // must change nothing.
  weapon->SetUseMax(count - 1);
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO);
  Frame();
  ASSERT_TRUE(PressSoft(AppData::SOFT_MAGAZINE));
  EXPECT_EQ(info->mode_, 1);
  Tap(Canvas::KEY_USER3);
  Tap(Canvas::KEY_USER3);
  EXPECT_EQ(weapon->GetUseMax(), count) << "not past the weapon's pieces";
  // Seven steps down from 6: the sixth reaches 0 and the seventh must not go below it.
  for (int32_t i = 0; i < count + 1; ++i) Tap(Canvas::KEY_USER2);
  EXPECT_EQ(weapon->GetUseMax(), 0);
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_EQUIP_ARMS);
  // The fitted weapon is handed to the weapon screen in this mode.
  EXPECT_EQ(TopScreen()->parts_, weapon);
  Answer(-1);
  ASSERT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(info->mode_, 0) << "back only ends the mode";
  EXPECT_TRUE(OnStack(info));
}

TEST_F(PlaneInfo, TheCustomisationEntryOfThePartsTabTellsWhyItCannotStart) {
  AppData& app = App();
  Own("p");
  struct Case {
    const char* what;
    bool factory;
    int32_t event;
  };
  // The order of the checks shows here: without the unlock the missing workshop is not reported,
  // and with it that becomes the reason.
  const Case cases[] = {
      {"customisation not unlocked", false, AppData2::EVENT_CUSTOM_NG_FACTORY},
      {"no workshop built", true, AppData2::EVENT_WORKSHOP_EMPTY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.factory) {
      app.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_FACTORY;
    } else {
      // Cleared explicitly, so the case does not depend on what the new game starts with.
      app.save_->lngs[AppData::SAVEL_FLAG] &= ~AppData::FLAG_FACTORY;
    }
    const SubFormPtr info =
        Screen(SubForm::TYPE_TRUNK_POP_SELECT, [](SubForm& f) { f.selectList_ = sys::Array<bool>(1); });
    // On the parts tab one select does both things: it toggles the mark and then tries the
    // customisation.
    info->scrollValue_ = 1;
    const int32_t runs = Runs(c.event);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Runs(c.event), runs + 1);
    EXPECT_TRUE(info->selectList_[0]) << "the trunk mark toggles first";
    game::FormManager::GetInstance().Pop(info);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

TEST_F(PlaneInfo, PaintingRefusesAModelWithoutPatternAndACrashedAircraft) {
  const PlanePtr plane = Own("p");
  // Changes the shared record, so the aircraft already owned has no pattern either.
  model_->colorPattern_ = game::AirplaneData::COLORPAT_NONE;
  const SubFormPtr paint = Screen(SubForm::TYPE_PAINT_PLANE);
  int32_t runs = Runs(AppData2::EVENT_PAINT_NG);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Runs(AppData2::EVENT_PAINT_NG), runs + 1);
  EXPECT_EQ(TopScreen(), paint);
  // The same screen stays open and now accepts, so the pattern is read at the press and not kept
  // from the opening.
  model_->colorPattern_ = 1;
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_PAINT_COLOR);
  EXPECT_EQ(TopScreen()->airplane_, plane);
  // The paint screen's result closes the choice and becomes its own.
  Answer(5);
  EXPECT_FALSE(OnStack(paint));
  EXPECT_EQ(paint->result_, 5);
}

// What each screen tells as it opens and as it is left by its back label.
TEST_F(PlaneInfo, TheScreensTellTheirEventsAsTheyOpenAndAsTheyAreLeft) {
  struct Case {
    const char* what;
    int32_t type;
    int32_t arg1;
    int32_t opening;  // -1: none
    int32_t leaving;  // -1: none
  };
  // The first three cases are one type with a different arg1_, which decides whether the opening
  // tells anything and which event the leaving runs.
  const Case cases[] = {
      {"a free sale", SubForm::TYPE_SALE_PLANE_SELECT, 0, AppData2::EVENT_SALE_PLANE_ENTER,
       AppData2::EVENT_PLANESHOP_EXIT},
      {"the dealer's sale", SubForm::TYPE_SALE_PLANE_SELECT, 2, AppData2::EVENT_SALE_PLANE_ENTER,
       AppData2::EVENT_PLANESHOP_CONTINUE},
      {"the sale of the dealer's list", SubForm::TYPE_SALE_PLANE_SELECT, 9, -1, -1},
      {"the trunk's sale", SubForm::TYPE_SALE_PLANE_SELECT2, 0, AppData2::EVENT_SALE_PLANE_ENTER,
       AppData2::EVENT_PLANESHOP_EXIT},
      {"the painter", SubForm::TYPE_PAINT_PLANE, 0, -1, AppData2::EVENT_PAINT_EXIT},
      {"the workshop's choice", SubForm::TYPE_IMPROVE_PLANE_SELECT, 0, AppData2::EVENT_EXPL_IMPROVE, -1},
  };
  // All five events are watched in every case, so an event that runs where it should not fails the
  // test as well.
  const int32_t told[] = {AppData2::EVENT_SALE_PLANE_ENTER, AppData2::EVENT_PLANESHOP_EXIT,
                          AppData2::EVENT_PLANESHOP_CONTINUE, AppData2::EVENT_PAINT_EXIT, AppData2::EVENT_EXPL_IMPROVE};
  Own("a");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The explanation runs only while its count is zero, so an earlier run would hide it here.
    App().eventNum_[AppData2::EVENT_EXPL_IMPROVE] = 0;
    std::vector<int32_t> before;
    for (const int32_t event : told) before.push_back(Runs(event));
    // Counts the runs since the case began. An event outside the watched ones gives -1, which no
    // expected count equals.
    const auto ran = [&](int32_t event) {
      for (size_t i = 0; i < before.size(); ++i) {
        if (told[i] == event) return Runs(event) - before[i];
      }
      return -1;
    };
    const SubFormPtr form = Screen(c.type, [&](SubForm& f) { f.arg1_ = c.arg1; });
    for (const int32_t event : told) EXPECT_EQ(ran(event), event == c.opening ? 1 : 0) << "opening, event " << event;
    Frame();
    ASSERT_TRUE(PressLabel("戻る"));
    EXPECT_FALSE(OnStack(form));
    for (const int32_t event : told) {
      // The counts were not taken again after the opening, so the opening's event is still in the
      // sum.
      EXPECT_EQ(ran(event), (event == c.opening ? 1 : 0) + (event == c.leaving ? 1 : 0)) << "leaving, event " << event;
    }
  }
  // The workshop's explanation is told once.
  App().eventNum_[AppData2::EVENT_EXPL_IMPROVE] = 1;
  // The count is set to 1 beforehand and must still be 1 after the opening.
  Screen(SubForm::TYPE_IMPROVE_PLANE_SELECT);
  EXPECT_EQ(Runs(AppData2::EVENT_EXPL_IMPROVE), 1);
}

TEST_F(PlaneInfo, TheSaleOfTheDealersListClosesWithOneWhenItsLastAircraftIsSold) {
  const PlanePtr a = Own("a");
  const PlanePtr b = Own("b");
  // arg1_ of 9 is the mode that closes with 1 once its list is empty, where a free sale would stay
  // open. b is listed first, so its sale leaves a's id 0 unchanged.
  const SubFormPtr sale = Screen(SubForm::TYPE_SALE_PLANE_SELECT, [](SubForm& f) {
    f.arg1_ = 9;
    f.list1_ = game::IntArray{1, 0};
  });
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_TRUE(OnStack(sale)) << "one listed aircraft is left";
  EXPECT_EQ(b->state_, Airplane::STATE_LOST);
  EXPECT_EQ(Ids(*sale), std::vector<int32_t>{0});
  Tap(Canvas::KEY_SELECT);
  Yes();
  EXPECT_FALSE(OnStack(sale));
  EXPECT_EQ(sale->result_, 1);
  EXPECT_EQ(a->state_, Airplane::STATE_LOST);
}

TEST_F(PlaneInfo, ACrashedAircraftCannotBeCustomisedFromAnyTabNorPainted) {
  const PlanePtr crashed = Crashed("c");
  // The model can be painted, so the refusal must come from the crashed state.
  model_->colorPattern_ = 1;
  struct Case {
    int32_t type;
    int32_t tab;
  };
  const Case cases[] = {
      {SubForm::TYPE_IMPROVE_PLANE_SELECT, 0}, {SubForm::TYPE_IMPROVE_PLANE_SELECT, 2}, {SubForm::TYPE_PAINT_PLANE, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " tab " + std::to_string(c.tab));
    // The list is given because these types leave crashed aircraft out by default, and nothing
    // else is owned here.
    const SubFormPtr form = Screen(c.type, [](SubForm& f) { f.list1_ = game::IntArray{100}; });
    form->scrollValue_ = c.tab;
    const int32_t runs = Runs(AppData2::EVENT_NEED_SALVAGE);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(Runs(AppData2::EVENT_NEED_SALVAGE), runs + 1);
    EXPECT_EQ(TopScreen(), form) << "nothing opens";
    game::FormManager::GetInstance().Pop(form);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
  EXPECT_EQ(crashed->state_, Airplane::STATE_FALL);
}

TEST_F(PlaneInfo, TheLostScreenGuidesAPlayerWhoCanPayNeitherWayOnce) {
  const PlanePtr x = Crashed("x");
  App().save_->lngs[AppData::SAVEL_MONEY] = 0;
  // The price in medals must be out of reach too, because the guide is for a player who can pay
  // neither way.
  ASSERT_LT(App().GetMedal(), x->GetSalvageMedal());
  Screen(SubForm::TYPE_LOST_PLANE, [&](SubForm& f) { f.ary1_ = {std::make_shared<game::DataPack>(x)}; });
  // Reset after the opening, so the frames below start from zero. The guide may run in one of the
  // three frames and must not repeat in the others.
  App().eventNum_[AppData2::EVENT_LOST_PLANE_MEDAL_GUIDE] = 0;
  Frames(3);
  EXPECT_EQ(Runs(AppData2::EVENT_LOST_PLANE_MEDAL_GUIDE), 1);
}

// With customisation unlocked, the parts tab's entry opens the
// customisation on an idle workshop, or tells why it cannot.
TEST_F(PlaneInfo, ThePartsTabOpensTheCustomisationOnAnIdleWorkshopOrTellsWhyNot) {
  AppData& app = App();
  app.save_->lngs[AppData::SAVEL_FLAG] |= AppData::FLAG_FACTORY;
  const PlanePtr plane = Own("p");
  const PlanePtr other = Own("q");
  auto workshop = std::make_shared<game::HangarFloor>();
  workshop->modelId_ = game::HangarFloor::MODEL_WORKSHOP;
  auto& floors = app.hangar_->floors_;
  // Copies the hangar's floor rows into an array one longer and puts a row with the workshop alone
  // at the end. floors is a reference, so the assignment below changes the hangar itself.
  sys::Array<sys::Array<game::HangarFloorPtr>> grown(floors.Length() + 1);
  for (int32_t i = 0; i < floors.Length(); ++i) grown[i] = floors[i];
  grown[floors.Length()] = sys::Array<game::HangarFloorPtr>{workshop};
  floors = grown;
  struct Case {
    const char* what;
    PlanePtr worked;  // null: the workshop is idle
    int32_t event;    // -1: the customisation opens
  };
  // The workshop's task decides the outcome. The shown aircraft in work and another one in work
  // tell different events.
  const Case cases[] = {
      {"an idle workshop", nullptr, -1},
      {"the workshop busy with another aircraft", other, AppData2::EVENT_WORKSHOP_FULL},
      {"the aircraft in the workshop", plane, AppData2::EVENT_CUSTOMIZING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh task makes the workshop idle again, so no case inherits the work of the one before.
    workshop->laboTask_ = game::LaboTask();
    if (c.worked) workshop->laboTask_.Init(game::LaboTask::TYPE_IMPROVE, game::DataPack(c.worked));
    const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO, [](SubForm& f) { f.list1_ = game::IntArray{0}; });
    info->scrollValue_ = 1;
    // The -1 stands for no event and must not be used as an index into the counts.
    const int32_t runs = c.event == -1 ? 0 : Runs(c.event);
    Tap(Canvas::KEY_SELECT);
    if (c.event == -1) {
      ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_IMPROVE_PLANE);
      EXPECT_EQ(TopScreen()->airplane_, plane);
      // Closed as having done nothing, so the information is still on the stack for the clean-up
      // below.
      Answer(-1);
    } else {
      EXPECT_EQ(Runs(c.event), runs + 1);
      EXPECT_EQ(TopScreen(), info);
    }
    game::FormManager::GetInstance().Pop(info);
    game::FormManager::GetInstance().ExecuteInitAndFinish();
  }
}

// The trunk marks: the flags are the opener's; a mark past the capacity is
// kept in ary3_ in marking order and unmarking takes its own out.
TEST_F(PlaneInfo, TrunkMarksToggleAndKeepThoseOverTheCapacity) {
  AppData& app = App();
  // The hangar is exactly full, so the first aircraft marked for it is already over its capacity.
  FillHangar(0);
  const int32_t owned = static_cast<int32_t>(app.airplanes_.size());
  sys::Array<bool> flags(owned);
  const SubFormPtr push = Screen(SubForm::TYPE_TRUNK_POP_SELECT, [&](SubForm& f) {
    f.list1_ = game::IntArray(owned);
    for (int32_t i = 0; i < owned; ++i) f.list1_[i] = i;
    f.selectList_ = flags;
  });
  // Reads the marks over the capacity as numbers, in the order in which they were made.
  const auto over = [&] {
    std::vector<int32_t> marks;
    for (const auto& pack : push->ary3_) marks.push_back(pack->GetInteger()->IntValue());
    return marks;
  };
  Tap(Canvas::KEY_SELECT);
  // The form was given the array by assignment and still changes the test's flags: the two share
  // their elements.
  EXPECT_TRUE(flags[0]) << "the opener's flags change";
  EXPECT_EQ(over(), std::vector<int32_t>{0}) << "the hangar is full: one more is over";
  // A second mark needs a second aircraft, which a hangar of one place does not hold.
  if (owned > 1) {
    Tap(Canvas::KEY_RIGHT);
    Tap(Canvas::KEY_SELECT);
    EXPECT_EQ(over(), (std::vector<int32_t>{0, 1}));
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(flags[1]);
    EXPECT_EQ(over(), std::vector<int32_t>{0}) << "its own mark leaves";
  }

  // With the trunk emptied a single mark stays within its capacity. It sets the flag but must not
  // be kept in ary3_.
  app.trunkAirplanes_.clear();
  sys::Array<bool> trunkFlags(2);
  const SubFormPtr store = Screen(SubForm::TYPE_TRUNK_PUSH_SELECT, [&](SubForm& f) {
    f.list1_ = game::IntArray{0, 1};
    f.selectList_ = trunkFlags;
  });
  Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(trunkFlags[0]);
  EXPECT_TRUE(store->ary3_.empty()) << "the trunk has room";
}

TEST_F(PlaneInfo, RenamingTakesTheTypedNameAndKeepsTheOldOneWhenCancelled) {
  const PlanePtr plane = Own("Old");
  const SubFormPtr info = Screen(SubForm::TYPE_AIRPLANE_INFO);
  // Plays one use of the name entry: the key opens the panel, its first button accepts and its
  // second cancels, and the frame at the end lets the screen take the answer and drop the panel.
  const auto type = [&](const std::u16string& text, bool ok) {
    Press(Canvas::KEY_USER4);
    const auto& panel = info->GetPanel();
    ASSERT_NE(panel, nullptr) << "the text-entry panel is open";
    if (ok) panel->txtBox->SetText(String(text));
    panel->ComponentAction(ok ? panel->btn : panel->btn2, orvel::panel::FepPanel::BUTTON_PRESSED, 0);
    // The host's poll lets go of an answered panel; keys reach the forms
    // again.
    orvel::panel::FepPanel::ResetForTest();
    Canvas::GetInstance().SetInputGuard(0);
    Frame();
    EXPECT_EQ(info->GetPanel(), nullptr);
  };
  // The panel gives the name with the player's end mark.
  type(u"Swift", true);
  // The text typed was Swift alone, so the last character is the mark the panel added. The
  // cancelled second entry has to leave this name as it is.
  EXPECT_EQ(plane->name_, String(u"Swift\b"));
  type(u"Other", false);
  EXPECT_EQ(plane->name_, String(u"Swift\b"));
}

}  // namespace
}  // namespace gametest
