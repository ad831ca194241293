// The lottery on the menu bench, over prize pools of its own: the
// selection handing over to the lottery, which removes it once its samples
// are in; a draw paid with points, medals or tickets from the choice
// through the roulette, the fall and the hand-over; the refusals; backing
// out before the roulette and of a free draw; the lucky and rare marks;
// the aircraft lot's one prize at a time; the carousel's rotation and its
// weights; every save a draw writes, and a draw's save failing at any
// step of its files, holding its payment together with its prizes; the
// prize rule (the bonus, the pools, the lucky grade, the sample keys), the
// draw's worker taking the slots in order and its failure paying nothing;
// the sample loop's ends; and, on real workers, the sample draw stopped by
// the loading.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
#include "game/data/PartsData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormThread.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/game/menus/WorkerWorld.h"
#include "framework/io/store/FileIo.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/LotteryPools.h"
#include "tests/support/game/MenuBench.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::LotData;
using game::SubForm;
using orvel::Canvas;
using Lottery = SubForm::Lottery;
using Pools = testsupport::LotteryPools;

// Indices into App().lotData_. The plane and deluxe lots draw aircraft; the item lot draws items
// and parts, and the parts lot parts alone.
constexpr int32_t kItemLot = 0;
constexpr int32_t kPlaneLot = 1;
constexpr int32_t kPartsLot = 2;
constexpr int32_t kDeluxeLot = 3;

// Fixture that takes a lottery form through its modes: 0 loading samples, 1 the choice, 2 a
// decided draw, 3 the roulette, 4 the fall, 5 the got-item window, 6 the closing of the draw,
// which returns to 1, and 99 leaving the screen. The helpers follow that path: OpenLottery ends in
// 1 (2 for a free lot), Choose in 2 when the draw is accepted, and Roll and Drawn in 4.
class LotteryScreen : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // Comes after the bench's set-up, because the pools are put into the tables of the App it has
    // prepared.
    Pools::Install(App());
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  std::shared_ptr<LotData> Lot(int32_t id) { return App().lotData_[id]; }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  // Gives null when the top form is not a SubForm, so callers check the result before using it.
  static std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // The lottery of lot opened over the base, run until its samples are in.
  std::shared_ptr<SubForm> OpenLottery(int32_t lot) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
    // The lot has to be set before the form is opened, since the sample draw started in its set-up
    // reads it.
    form->lot_ = Lot(lot);
    Open(form);
    Loaded(*form);
    return form;
  }
  void Loaded(SubForm& form) {
    // Frames go on running while the test waits, because it is the form's own update that takes
    // the worker's samples and leaves mode 0.
    EXPECT_TRUE(testsupport::SpinUntil([&] {
      Frame();
      return form.mode_ != 0;
    })) << "the samples never came in";
  }
  // The payment row of kind.
  static int32_t Row(const SubForm& form, int32_t kind) {
    // Position 0 of a payment row is its kind and position 1 its count of draws. Which rows exist
    // depends on the lot, so they are found by kind; -1 means the lot doesn't offer that payment.
    for (size_t i = 0; i < form.qlist3_.size(); ++i) {
      if (form.qlist3_[i][0] == kind) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // The row of kind chosen, its count raised to count with the right key,
  // the draw button tapped.
  void Choose(SubForm& form, int32_t kind, int32_t count) {
    const int32_t row = Row(form, kind);
    ASSERT_GE(row, 0) << "no payment row of kind " << kind;
    // A plain row number selects the row. With bit 8 set, the same value means the row's draw
    // button: for row 1 that is 256 + 1 = 257.
    Touch(game::GameView::VALUE_SELECTS, row);
    // Starts at 1 because a row begins with one draw, so a count of 3 takes two presses. Asking
    // for more than is allowed does no harm, as the form stops the count at its limit.
    for (int32_t i = 1; i < count; ++i) {
      Press(Canvas::KEY_RIGHT);
      Frame();
    }
    Touch(game::GameView::VALUE_SELECTS, (1 << 8) | row);
    Press(Canvas::KEY_SELECT);
  }
  // From the decided draw through the roulette to the stop.
  void Roll(SubForm& form) {
    ASSERT_EQ(form.mode_, 2);
    // Ten frames are enough for the move from the decided draw to the turning roulette.
    Frames(10);
    ASSERT_EQ(form.mode_, 3);
    // Select stops the roulette and starts the draw's worker. Nothing is paid until the prizes
    // have been taken.
    Press(Canvas::KEY_SELECT);
    Drawn(form);
  }
  // Frames while the draw's worker runs, until the screen takes its prizes
  // and the fall begins.
  void Drawn(SubForm& form) {
    ASSERT_TRUE(testsupport::SpinUntil([&] {
      // The mode is checked before each frame, so no frame is spent once the form has left the
      // roulette. That way the caller sees the fall from its beginning.
      if (form.mode_ == 3) Frame();
      return form.mode_ != 3;
    }));
    // A draw that failed also leaves mode 3, but back to 1, so leaving alone doesn't prove that
    // prizes were taken.
    ASSERT_EQ(form.mode_, 4) << "the draw's prizes were taken";
  }
  // Frames each drawn once, until the mode leaves from (at most limit).
  void RunWhile(SubForm& form, int32_t from, int32_t limit = 400) {
    orvel::Graphics g;
    // Also stops when another form comes on top. The aircraft lot needs this, because it stays in
    // mode 4 while the screen of a received aircraft covers it. The limit keeps a stuck mode from
    // hanging the test.
    for (int32_t i = 0; i < limit && form.mode_ == from && OnStack(Top()) && Top().get() == &form; ++i) {
      Frame();
      form.Draw(g);
    }
  }
  // The pieces held of the pools' items, and the parts and aircraft held.
  int64_t ItemsHeld() {
    int64_t held = 0;
    for (int32_t i = 0; i < Pools::ITEMS; ++i) {
      held += App().itemData_[Pools::FIRST_MATERIAL + i]->GetStock() + App().itemData_[Pools::FIRST_TOOL + i]->GetStock();
    }
    return held;
  }
  // Prizes still in the gift buffer are not counted here. Tests that look at the game between
  // payment and hand-over add the buffer's size themselves.
  int64_t PrizesHeld() {
    return ItemsHeld() + static_cast<int64_t>(App().parts_.size()) + static_cast<int64_t>(App().airplanes_.size());
  }
  game::ByteArray SavedRecord() {
    // Without the wait the record read could be the one from before a write that is still running.
    orvel::SaveWriter::Instance().AwaitIdle();
    return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  }
};

TEST_F(LotteryScreen, TheSelectionOpensTheChosenLotAndIsRemovedOnceTheSamplesAreIn) {
  auto select = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY_SELECT);
  select->arg1_ = 1;
  Open(select);
  EXPECT_EQ(select->mode_, 1) << "from the banner: no opening";
  ASSERT_EQ(select->qlist1_.size(), 2u);
  // The selection is a grid of two rows: the parts lot is second in the first row, and the plane
  // lot first in the second.
  EXPECT_EQ(select->qlist1_[0][1], kPartsLot);
  EXPECT_EQ(select->qlist1_[1][0], kPlaneLot);
  // Right and left cancel out, and in a grid of two rows the second down comes back to the first
  // row, so the cursor ends where it began.
  for (const int32_t key : {Canvas::KEY_RIGHT, Canvas::KEY_DOWN, Canvas::KEY_DOWN, Canvas::KEY_LEFT}) {
    Press(key);
    Frame();
  }
  EXPECT_EQ(select->selects_, (std::array<int32_t, 2>{0, 0})) << "the cursor wraps round the grid";
  // One step right of the start is qlist1_[0][1], the parts lot.
  Press(Canvas::KEY_RIGHT);
  Frame();
  Press(Canvas::KEY_SELECT);
  const auto lottery = TopScreen();
  ASSERT_TRUE(lottery && lottery->type_ == SubForm::TYPE_LOTTERY);
  EXPECT_EQ(lottery->lot_, Lot(kPartsLot));
  EXPECT_EQ(select->mode_, 2);
  EXPECT_TRUE(OnStack(select)) << "the selection stays while the samples load";
  Loaded(*lottery);
  EXPECT_FALSE(OnStack(select));
  EXPECT_FALSE(lottery->dialog_);
  EXPECT_GE(lottery->lotSampleItems_.size(), 3u) << "the worker drew samples";
  // The worker's keyed list is emptied when its samples move to lotSampleItems_, which is the list
  // the slots index.
  EXPECT_TRUE(lottery->lotSampleList_.empty());
  // The slots are two rows of three: 0 to 2 the upper row, 3 to 5 the lower. Each must point at a
  // real sample.
  for (int32_t slot = 0; slot < 6; ++slot) {
    const int32_t index = lottery->lotSampleIndices_[slot];
    EXPECT_TRUE(index >= 0 && index < static_cast<int32_t>(lottery->lotSampleItems_.size())) << "slot " << slot;
  }
  EXPECT_EQ(lottery->lotSampleUpdateCount_, 1);
  // The second row moves up once its row has shown for 150 steps of 50 ms
  // (the 250 ms before it included), and the row below is weighed anew.
  const game::IntArray before = game::IntArray{lottery->lotSampleIndices_[3], lottery->lotSampleIndices_[4],
                                               lottery->lotSampleIndices_[5]};
  // The row's time is 250 + 7500 = 7750 ms. Stopping two frames short and then adding them puts
  // one update on each side of the end.
  Clock().Advance(250 + 150 * 50 - 2 * MenuBench::FRAME_MILLIS);
  Frame();
  EXPECT_EQ(lottery->lotSampleUpdateCount_, 1) << "not yet past the row's end";
  Clock().Advance(2 * MenuBench::FRAME_MILLIS);
  Frame();
  EXPECT_EQ(lottery->lotSampleUpdateCount_, 2);
  // The new row starts its count at -5, which is the 250 ms lead-in at 50 ms a step.
  EXPECT_EQ(lottery->lotSampleFrame_, -5);
  for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(lottery->lotSampleIndices_[slot], before[slot]);
  // The new lower row is picked by weighted chance, so the test asks only that its slots are
  // filled, while the upper row must be exactly the former lower one.
  for (int32_t slot = 3; slot < 6; ++slot) EXPECT_NE(lottery->lotSampleIndices_[slot], -1);
}

TEST_F(LotteryScreen, ASampleLikeOneShownWeighsLittleAgainstAnother) {
  AppData& app = App();
  const auto tool = app.itemData_[Pools::FIRST_TOOL];
  const auto other = app.itemData_[Pools::FIRST_TOOL + 1];
  const auto plane = app.airplaneData_[app.airplaneData_.Length() - 1];
  const auto otherPlane = app.airplaneData_[app.airplaneData_.Length() - 2];
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<DataPack>> samples;
  } cases[] = {
      {"items of one icon",
       {std::make_shared<DataPack>(std::make_shared<game::Item>(tool)),
        std::make_shared<DataPack>(std::make_shared<game::Item>(tool, 1)),
        std::make_shared<DataPack>(std::make_shared<game::Item>(other))}},
      {"aircraft of one picture and colour",
       {std::make_shared<DataPack>(std::make_shared<game::Airplane>(plane)),
        std::make_shared<DataPack>(std::make_shared<game::Airplane>(plane)),
        std::make_shared<DataPack>(std::make_shared<game::Airplane>(otherPlane))}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SubForm form(SubForm::TYPE_LOTTERY);
    form.lot_ = Lot(kItemLot);
    form.lotSampleItems_ = c.samples;
    // Slot 0 already shows sample 0. Sample 1 looks the same and sample 2 doesn't, so slot 1 has
    // to get sample 2.
    form.lotSampleIndices_ = game::IntArray{0, -1, -1, -1, -1, -1};
    // The pick involves chance, so it is repeated: a weight that merely leaned towards sample 2
    // would be likely to miss within 20 rounds.
    for (int32_t round = 0; round < 20; ++round) {
      // The slots after the first are emptied again, because the update fills empty slots and
      // would otherwise keep the last round's picks.
      for (int32_t slot = 1; slot < 6; ++slot) form.lotSampleIndices_[slot] = -1;
      Lottery{form}.UpdateLotterySampleIndices();
      ASSERT_EQ(form.lotSampleIndices_[1], 2) << "round " << round;
    }
  }
}

TEST_F(LotteryScreen, APointDrawPaysItsGrowingCostHandsOverItsPrizesAndEmptiesTheGiftBuffer) {
  // The cost depends on the point draws already made on the lot. After 7 draws the item lot asks 6
  // a draw, so five cost 30 and leave 970; the plane lot after 2 draws asks 14, so three cost 42
  // and leave 958.
  struct Case {
    int32_t lot;
    int32_t pointDraws;
    int32_t count;
    int32_t costEach;
  } cases[] = {{kItemLot, 7, 5, 6}, {kPlaneLot, 2, 3, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lot " + std::to_string(c.lot));
    Lot(c.lot)->pointCount_ = c.pointDraws;
    Int(AppData::SAVEI_POINT) = 1000;
    const int64_t held = PrizesHeld();
    const auto form = OpenLottery(c.lot);
    ASSERT_EQ(form->mode_, 1);
    ASSERT_EQ(Row(*form, Lottery::PAY_POINT), 0);
    // Asks for two more than the lot allows, so that the limit is what ends the count.
    Choose(*form, Lottery::PAY_POINT, c.count + 2);
    EXPECT_EQ(Lottery{*form}.count(), c.count) << "the count stops at the lot's most";
    Roll(*form);
    EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000 - c.count * c.costEach);
    // pointCount_ goes on from the draws made before, while totalCount_ started at 0 and shows
    // this draw's count alone.
    EXPECT_EQ(Lot(c.lot)->pointCount_, c.pointDraws + c.count);
    EXPECT_EQ(Lot(c.lot)->totalCount_, c.count);
    EXPECT_EQ(App().lotteryGiftBuffer_.size(), static_cast<size_t>(c.count));
    size_t prizes = 0;
    // Summed over the groups, because the item lot puts its prizes in one group and the aircraft
    // lot makes a group for each.
    for (const auto& group : form->lotteryGroups_) prizes += group.size();
    EXPECT_EQ(prizes, static_cast<size_t>(c.count));
    int32_t opened = 0;
    for (const auto& container : form->qlist1_) opened += container[Lottery::CONTAINER_OPEN] > 0 ? 1 : 0;
    EXPECT_EQ(opened, c.count);
    if (c.lot == kPlaneLot) {
      // One aircraft at a time: each falls, is handed over and shown.
      for (int32_t k = 0; k < c.count; ++k) {
        SCOPED_TRACE("aircraft " + std::to_string(k));
        ASSERT_EQ(form->mode_, 4);
        // The buffer shrinks by one with each aircraft handed over, so before aircraft k it still
        // holds count - k.
        EXPECT_EQ(App().lotteryGiftBuffer_.size(), static_cast<size_t>(c.count - k));
        RunWhile(*form, 4);
        const auto shown = TopScreen();
        ASSERT_TRUE(shown && shown->type_ == SubForm::TYPE_GET_AIRPLANE);
        EXPECT_EQ(shown->arg1_, 1);
        ASSERT_TRUE(shown->airplane_);
        EXPECT_TRUE(shown->airplane_->GetData()->isAcquire_);
        EXPECT_EQ(PrizesHeld(), held + k + 1);
        // The next aircraft falls only after the screen of this one has gone, so it is taken off
        // by hand.
        Forms().Pop(shown);
        Forms().ExecuteInitAndFinish();
      }
    } else {
      RunWhile(*form, 4);
      ASSERT_EQ(form->mode_, 5);
      EXPECT_FALSE(form->switch1_) << "the window is still opening";
      orvel::Graphics g;
      // The form is both updated and drawn until switch1_ tells that the window is open. Ten
      // rounds are the limit, and the check below fails if it has not opened by then.
      for (int32_t i = 0; i < 10 && !form->switch1_; ++i) {
        Frame();
        form->Draw(g);
      }
      EXPECT_TRUE(form->switch1_) << "set once the window has opened";
      EXPECT_GE(form->frame_, 5);
      // In this lot the prizes wait in the buffer through the fall and the window, and select
      // hands over the whole draw at once.
      EXPECT_FALSE(App().lotteryGiftBuffer_.empty()) << "not handed over before select";
      Press(Canvas::KEY_SELECT);
    }
    EXPECT_EQ(form->mode_, 6);
    EXPECT_TRUE(App().lotteryGiftBuffer_.empty());
    EXPECT_EQ(PrizesHeld(), held + c.count);
    RunWhile(*form, 6);
    EXPECT_EQ(form->mode_, 1);
    EXPECT_TRUE(form->lotteryFalling_.empty());
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_EQ(form->mode_, 99);
    // Leaving takes some frames of its own in mode 99 before the form is removed.
    Frames(15);
    EXPECT_FALSE(OnStack(form));
    EXPECT_TRUE(BaseOnTop());
  }
}

TEST_F(LotteryScreen, TooFewPointsMedalsOrTicketsOrAFullHangarRefuseAndPayNothing) {
  AppData& app = App();
  const auto ticket = Lot(kPartsLot)->GetTicket();
  ASSERT_TRUE(ticket);
  ticket->AddStock(2);
  {
    SCOPED_TRACE("points");
    // The item lot's first point draws cost 4 each. With 7 points a single draw could be paid, but
    // two cost 8, so the check has to be made on the whole price.
    Int(AppData::SAVEI_POINT) = 7;
    const auto form = OpenLottery(kItemLot);
    Choose(*form, Lottery::PAY_POINT, 2);
    EXPECT_EQ(form->mode_, 1);
    const auto notice = TopScreen();
    ASSERT_TRUE(notice && notice != form);
    EXPECT_EQ(notice->GetText().ToUtf8(), "ﾏｲﾙﾎﾟｲﾝﾄが足りません");
    EXPECT_EQ(Int(AppData::SAVEI_POINT), 7);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  {
    SCOPED_TRACE("medals");
    const auto form = OpenLottery(kPartsLot);
    const int32_t medals = app.GetMedal();
    // The test needs a player too poor for one medal draw, so it makes sure of that instead of
    // trusting the bench's starting amount.
    ASSERT_LT(medals, 10);
    Choose(*form, Lottery::PAY_MEDAL, 1);
    EXPECT_EQ(form->mode_, 1);
    const auto dialog = TopScreen();
    ASSERT_TRUE(dialog && dialog != form);
    EXPECT_EQ(dialog->GetText().ToUtf8(), "ルミナメダルが足りません");
    EXPECT_EQ(app.GetMedal(), medals);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  {
    SCOPED_TRACE("tickets");
    const auto form = OpenLottery(kPartsLot);
    // Four draws are asked for with two tickets held, so the count stops at 2 and the draw is
    // accepted.
    Choose(*form, Lottery::PAY_TICKET, 4);
    EXPECT_EQ(Lottery{*form}.count(), 2) << "no more than the tickets held";
    EXPECT_EQ(form->mode_, 2) << "two tickets pay two draws";
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_EQ(form->mode_, 1) << "backed out before the roulette";
    // A ticket is taken away after the count was settled. The row still says 2, so the next select
    // has to check the stock again and refuse.
    ticket->AddStock(-1);
    Press(Canvas::KEY_SELECT);
    const auto notice = TopScreen();
    ASSERT_TRUE(notice && notice != form);
    EXPECT_EQ(notice->GetText().ToUtf8(), ticket->name_.ToUtf8() + "が\n不足しています");
    EXPECT_EQ(ticket->GetStock(), 1);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  {
    SCOPED_TRACE("a full hangar");
    Int(AppData::SAVEI_POINT) = 1000;
    // Filled up to the limit the game reports, so the test holds for whatever maximum applies.
    while (static_cast<int32_t>(app.airplanes_.size()) < app.GetAirplaneMax()) {
      app.AddAirplane(std::make_shared<game::Airplane>(app.airplaneData_[app.airplaneData_.Length() - 1]));
    }
    const auto form = OpenLottery(kPlaneLot);
    Choose(*form, Lottery::PAY_POINT, 1);
    const auto question = TopScreen();
    ASSERT_TRUE(question && question != form);
    // A full hangar is a question and not a refusal: the form stays in mode 1 behind the dialog
    // until it is answered.
    EXPECT_EQ(question->GetText().ToUtf8(), "格納庫に空きがありません\n機体の売却が必要です");
    EXPECT_EQ(form->dialog_, question);
    EXPECT_EQ(form->mode_, 1);
    // The answer selected when the dialog opens is the one that goes on, so a bare select is
    // enough.
    Press(Canvas::KEY_SELECT);
    Frame();
    EXPECT_EQ(form->mode_, 2) << "続行 goes on with the draw";
    EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000) << "nothing paid before the roulette stops";
  }
}

TEST_F(LotteryScreen, ARowTouchedWhileTheRouletteTurnsChangesNeitherTheDrawNorItsPayment) {
  const auto ticket = Lot(kPartsLot)->GetTicket();
  ASSERT_TRUE(ticket);
  ticket->AddStock(1);
  const int32_t price = Lot(kPartsLot)->medal_;
  App().AddMedal(price, game::CoinLogType::GAME, game::IntArray(0));
  const int32_t medals = App().GetMedal();
  const auto form = OpenLottery(kPartsLot);
  const int32_t ticketRow = Row(*form, Lottery::PAY_TICKET);
  ASSERT_GE(ticketRow, 0);
  // Five draws on a row with one ticket behind it. If the touch below took effect, it would show
  // in the count as well as in the payment.
  form->qlist3_[static_cast<size_t>(ticketRow)][1] = 5;
  Choose(*form, Lottery::PAY_MEDAL, 1);
  ASSERT_EQ(form->mode_, 2);
  Frames(10);
  ASSERT_EQ(form->mode_, 3);
  // The ticket row, set to five draws, is touched between the check and the stop.
  Touch(game::GameView::VALUE_SELECTS, ticketRow);
  Frame();
  // list2_ holds the containers the roulette has picked, one for each draw, so its length is the
  // number of draws decided on.
  EXPECT_EQ(form->list2_.Length(), 1) << "the roulette keeps the decided count";
  Press(Canvas::KEY_SELECT);
  Drawn(*form);
  EXPECT_EQ(App().lotteryGiftBuffer_.size(), 1u);
  // Payment kind and count must be those fixed at the decision: one medal draw paid, and the
  // ticket still there.
  EXPECT_EQ(ticket->GetStock(), 1) << "no ticket spent for a medal draw";
  EXPECT_EQ(App().GetMedal(), medals - price);
}

TEST_F(LotteryScreen, BackingOutBeforeTheStopPaysNothingAndAFreeDrawBackedOutLeavesTheScreen) {
  Int(AppData::SAVEI_POINT) = 1000;
  const auto form = OpenLottery(kItemLot);
  // With no frames the draw is backed out of while decided, in mode 2; after 8 frames the roulette
  // is already turning, in mode 3. Neither has paid yet.
  for (const int32_t frames : {0, 8}) {
    SCOPED_TRACE("after " + std::to_string(frames) + " frames");
    Choose(*form, Lottery::PAY_POINT, 1);
    ASSERT_EQ(form->mode_, 2);
    Frames(frames);
    EXPECT_EQ(form->mode_, frames == 0 ? 2 : 3);
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_EQ(form->mode_, 1);
    EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000);
    EXPECT_TRUE(App().lotteryGiftBuffer_.empty());
  }
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  // The flag is set before the form is opened, because a free draw skips the choice and goes
  // straight to mode 2.
  Lot(kItemLot)->free_ = true;
  const auto free = OpenLottery(kItemLot);
  EXPECT_EQ(free->mode_, 2) << "a free draw is decided as the samples come in";
  EXPECT_EQ(Lottery{*free}.count(), 1);
  EXPECT_TRUE(PressLabel("戻る"));
  // There was no choice to return to, so backing out leaves the screen through mode 99 instead of
  // going to mode 1.
  EXPECT_EQ(free->mode_, 99);
  Frames(15);
  EXPECT_FALSE(OnStack(free));
  EXPECT_TRUE(Lot(kItemLot)->free_) << "the free draw is still there";
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000);

  const auto again = OpenLottery(kItemLot);
  Roll(*again);
  // The free draw is used up only once the roulette has been stopped and the prizes taken.
  EXPECT_FALSE(Lot(kItemLot)->free_);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000) << "the free draw costs nothing";
  EXPECT_EQ(App().lotteryGiftBuffer_.size(), 1u);
}

TEST_F(LotteryScreen, LuckyAndRareMarksAndTheRoulettesDistinctContainers) {
  struct Case {
    int32_t lot;
    int32_t rare;
    int32_t lucky;
  } cases[] = {{kItemLot, 0, 2}, {kPartsLot, 0, 4}, {kItemLot, 1, 2}};
  Int(AppData::SAVEI_POINT) = 1000;
  for (const Case& c : cases) {
    SCOPED_TRACE("lot " + std::to_string(c.lot) + " rare " + std::to_string(c.rare));
    Lot(c.lot)->rare_ = c.rare;
    // A free draw opens already decided, so the containers are marked without any payment being
    // chosen.
    Lot(c.lot)->free_ = true;
    const auto form = OpenLottery(c.lot);
    ASSERT_EQ(form->mode_, 2);
    int32_t lucky = 0;
    for (const auto& container : form->qlist1_) {
      lucky += container[Lottery::CONTAINER_LUCKY];
      // A lucky container is marked rare too, and a lot with rare_ above 0 marks all of them. In
      // an ordinary lot the other containers stay unmarked.
      if (container[Lottery::CONTAINER_LUCKY] == 1 || c.rare > 0) {
        EXPECT_EQ(container[Lottery::CONTAINER_RARE], 1);
      } else {
        EXPECT_EQ(container[Lottery::CONTAINER_RARE], 0);
      }
    }
    EXPECT_EQ(lucky, c.lucky);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
  // Five draws of the parts lot, whose pool holds fewer models: the
  // roulette's containers stay distinct and the draw takes a repeat.
  game::ItemData& ticket = *Lot(kPartsLot)->GetTicket();
  ticket.AddStock(5);
  Lot(kPartsLot)->free_ = false;
  const auto form = OpenLottery(kPartsLot);
  Choose(*form, Lottery::PAY_TICKET, 5);
  Frames(8);
  ASSERT_EQ(form->mode_, 3);
  for (int32_t i = 0; i < 30; ++i) {
    Frame();
    ASSERT_EQ(form->list2_.Length(), 5);
    // A set drops duplicates, so a size of 5 proves that no container was picked twice in this
    // frame.
    std::set<int32_t> containers(form->list2_.begin(), form->list2_.end());
    ASSERT_EQ(containers.size(), 5u) << "frame " << i;
  }
  Press(Canvas::KEY_SELECT);
  Drawn(*form);
  ASSERT_EQ(form->lotteryGroups_.size(), 1u);
  EXPECT_EQ(form->lotteryGroups_[0].size(), 5u) << "five prizes, a model repeated when the pool runs short";
  EXPECT_EQ(ticket.GetStock(), 0);
  // Holding select runs five steps a frame.
  const int32_t steps = form->list1_[3];
  Canvas::GetInstance().KeyDown(Canvas::KEY_SELECT);
  Frame();
  Frame();
  // Released again, because the canvas is shared and the held key would otherwise still be down
  // afterwards.
  Canvas::GetInstance().KeyUp(Canvas::KEY_SELECT);
  EXPECT_EQ(form->list1_[3], steps + 10);
}

TEST_F(LotteryScreen, EverySaveADrawWritesHoldsItsPaymentWithItsPrizes) {
  AppData& app = App();
  Int(AppData::SAVEI_POINT) = 1000;
  const int64_t held = PrizesHeld();
  // The state before the draw is saved as record 0, so the list begins with an unpaid game.
  app.SaveGame(false, true);
  std::vector<game::ByteArray> records{SavedRecord()};
  ASSERT_FALSE(records[0].IsNull());
  const auto same = [](const game::ByteArray& a, const game::ByteArray& b) {
    return a.Length() == b.Length() && std::equal(a.begin(), a.end(), b.begin());
  };
  const auto form = OpenLottery(kItemLot);
  Choose(*form, Lottery::PAY_POINT, 3);
  orvel::Graphics g;
  // Runs at least 12 frames and otherwise until the form is back at the choice, with 400 as the
  // limit.
  for (int32_t i = 0; (i < 400 && form->mode_ != 1) || i < 12; ++i) {
    // The got-item window takes the select once it has opened.
    if (form->mode_ == 3 || (form->mode_ == 5 && form->switch1_)) Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    Frame();
    form->Draw(g);
    const auto record = SavedRecord();
    // Kept only when it differs from the last one, so the list holds the successive states and not
    // one copy for each frame.
    if (!record.IsNull() && !same(record, records.back())) records.push_back(record);
  }
  ASSERT_EQ(form->mode_, 1) << "the draw ran to its end";
  EXPECT_GE(records.size(), 3u) << "before, at the draw and at the hand-over";
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  for (size_t k = 0; k < records.size(); ++k) {
    SCOPED_TRACE("save " + std::to_string(k));
    app.LoadGame(0, records[k]);
    const int32_t points = Int(AppData::SAVEI_POINT);
    // Between the payment and the hand-over the prizes are in the buffer, afterwards among the
    // things held. The sum is the same in both, so one check serves the save of either moment.
    const int64_t prizes = PrizesHeld() + static_cast<int64_t>(app.lotteryGiftBuffer_.size());
    // Three draws at 4 points leave 988. The points decide whether this record is a paid one, and
    // prizes and count must follow.
    const bool paid = points == 1000 - 3 * 4;
    EXPECT_TRUE(paid || points == 1000) << points;
    EXPECT_EQ(prizes, held + (paid ? 3 : 0)) << "paid " << paid;
    EXPECT_EQ(Lot(kItemLot)->pointCount_, paid ? 3 : 0);
  }
}

TEST_F(LotteryScreen, ADrawsSaveFailingAtAnyFileStepLoadsWithItsPaymentAndPrizesTogether) {
  AppData& app = App();
  Int(AppData::SAVEI_POINT) = 1000;
  const int64_t held = PrizesHeld();
  app.SaveGame(false, true);
  const game::ByteArray start = SavedRecord();
  ASSERT_FALSE(start.IsNull());
  bool completed = false;
  size_t stopped = 0;
  // Each round stops the write one file step later, until a round in which nothing was stopped
  // shows that the save has no further steps.
  for (size_t step = 0; step < 200 && !completed; ++step) {
    SCOPED_TRACE("write stopped at file step " + std::to_string(step));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // Goes back to the unpaid game, since the round before may have paid and handed over.
    app.LoadGame(0, start);
    const auto form = OpenLottery(kItemLot);
    Choose(*form, Lottery::PAY_POINT, 2);
    Frames(8);
    ASSERT_EQ(form->mode_, 3);
    // Installed only once the roulette turns, so the steps counted are those of the draw's save
    // and not of anything written earlier.
    const auto io = testsupport::StoppingIo::AtStep(step, testsupport::StoppingIo::How::Fail);
    orvel::FileIo::Install(io);
    // The draw's save reports its failure out of the update that takes the
    // prizes.
    try {
      Press(Canvas::KEY_SELECT);
      Drawn(*form);
      orvel::SaveWriter::Instance().AwaitIdle();
    } catch (const std::exception&) {
      EXPECT_TRUE(io->Stopped());
    }
    // The normal file layer has to be back before the load below, or reading would go through the
    // stopped one.
    orvel::FileIo::Install(nullptr);
    // The form goes on to the fall even when the save failed: the prizes were taken in memory, and
    // only the stored game may be the older one.
    ASSERT_EQ(form->mode_, 4);
    completed = !io->Stopped();
    stopped += completed ? 0 : 1;
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    // Loaded from the stored files and not from a record held in memory, so this sees what the
    // stopped write left behind.
    app.LoadGame(0, game::ByteArray());
    const bool paid = Int(AppData::SAVEI_POINT) == 1000 - 2 * 4;
    EXPECT_TRUE(paid || Int(AppData::SAVEI_POINT) == 1000) << Int(AppData::SAVEI_POINT);
    EXPECT_EQ(PrizesHeld() + static_cast<int64_t>(app.lotteryGiftBuffer_.size()), held + (paid ? 2 : 0));
    // An unpaid game is a fair result of a stopped write, but not of one that ran to its end.
    if (completed) {
      EXPECT_TRUE(paid) << "a write that went through holds the draw";
    }
  }
  EXPECT_TRUE(completed) << "the save's file steps ran out";
  // If the first step already went through, the loop would have tested nothing, so several stopped
  // rounds are required.
  EXPECT_GE(stopped, 3u) << "the draw's save goes through its files";
}

// --- the prize rule and the draw's worker --------------------------------------

// The marks of the prizes (long option 2 for a bonus draw) in their order.
std::vector<int64_t> Marks(const std::vector<SubForm::LotteryDrop>& drops) {
  std::vector<int64_t> marks;
  // A prize without a mark gives -1, which keeps it apart from 0, the mark of an ordinary draw.
  for (const auto& d : drops) marks.push_back(d.prize->optL_.empty() ? -1 : d.prize->optL_[0]);
  return marks;
}

TEST_F(LotteryScreen, TheDrawTakesItsSlotsInAscendingOrderEachWithItsLuckyMark) {
  struct Case {
    int32_t lot;
    int32_t luckySlot;
    std::vector<int64_t> marks;
  } cases[] = {
      {kItemLot, 2, {2, 0, 0}}, {kItemLot, 5, {0, 2, 0}}, {kItemLot, 7, {0, 0, 2}},
      {kPlaneLot, 2, {2, 0, 0}}, {kPlaneLot, 7, {0, 0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("lot " + std::to_string(c.lot) + ", lucky slot " + std::to_string(c.luckySlot));
    SubForm form(SubForm::TYPE_LOTTERY);
    form.lot_ = Lot(c.lot);
    // The containers are built by hand, since no set-up runs on this form: four numbers each, with
    // the lucky mark set on one of them below.
    for (int32_t i = 0; i < Lottery::CONTAINERS; ++i) form.qlist1_.push_back(game::IntArray{16 * i, 0, 0, 0});
    form.qlist1_[static_cast<size_t>(c.luckySlot)][Lottery::CONTAINER_LUCKY] = 1;
    // Given out of order on purpose. Taken as 2, 5, 7, a lucky slot 5 marks the second prize and
    // gives {0, 2, 0}; in the given order it would be the first.
    form.list2_ = game::IntArray{5, 2, 7};
    // A drop left over from an earlier draw, which the new draw must clear away.
    form.lotteryFalling_.push_back({std::make_shared<DataPack>(1), {}, nullptr});
    // With a frame made by hand the worker's body runs on the test's own thread, so its results
    // can be read right after the call.
    SubForm::ThreadFrame frame(&form, SubForm::THMODE_LOTTERY, nullptr);
    Lottery::DrawLottery(frame);
    EXPECT_TRUE(form.lotteryFalling_.empty());
    std::vector<SubForm::LotteryDrop> drops;
    for (const auto& group : form.lotteryGroups_) {
      if (c.lot == kPlaneLot) {
        EXPECT_EQ(group.size(), 1u) << "one aircraft a group";
      }
      drops.insert(drops.end(), group.begin(), group.end());
    }
    EXPECT_EQ(form.lotteryGroups_.size(), c.lot == kPlaneLot ? 3u : 1u);
    EXPECT_EQ(Marks(drops), c.marks);
    for (const auto& d : drops) EXPECT_EQ(d.prize->GetPlane() != nullptr, c.lot == kPlaneLot);
  }
}

TEST_F(LotteryScreen, EveryPrizeOfAPremiumLotAndTheLuckyOnesOfAnOrdinaryLotAreBonusDraws) {
  // The mark is 2 when the lot is premium or the container lucky, and 0 only when neither holds.
  struct Case {
    int32_t rare;
    bool lucky;
    int64_t mark;
  } cases[] = {{0, false, 0}, {0, true, 2}, {1, false, 2}, {1, true, 2}};
  for (const int32_t lot : {kItemLot, kPlaneLot}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("lot " + std::to_string(lot) + " rare " + std::to_string(c.rare) + " lucky " +
                   std::to_string(c.lucky));
      Lot(lot)->rare_ = c.rare;
      // Which model comes out is a matter of chance, so the mark is checked over several draws.
      for (int32_t i = 0; i < 20; ++i) {
        const auto prize = Lottery::MakeLotteryItem(*Lot(lot), c.lucky, false);
        ASSERT_FALSE(prize->optL_.empty());
        ASSERT_EQ(prize->optL_[0], c.mark) << "draw " << i;
      }
    }
  }
}

TEST_F(LotteryScreen, ThePartsLotDrawsPartsAloneWhereTheItemLotDrawsItemsAndParts) {
  struct Case {
    int32_t lot;
    bool items;
  } cases[] = {{kItemLot, true}, {kPartsLot, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("lot " + std::to_string(c.lot));
    // The seed is fixed, so the same 200 draws come each time and the counts below can't vary
    // between runs.
    game::Util::Randomize(MenuBench::SEED);
    int32_t parts = 0;
    int32_t items = 0;
    for (int32_t i = 0; i < 200; ++i) {
      // Any six draws in a row go through the four combinations of the two flags.
      const auto prize = Lottery::MakeLotteryItem(*Lot(c.lot), i % 2 == 0, i % 3 == 0);
      parts += prize->GetParts() ? 1 : 0;
      items += prize->GetItem() ? 1 : 0;
      ASSERT_TRUE(prize->GetParts() || prize->GetItem()) << "draw " << i;
      if (const auto part = prize->GetParts()) {
        ASSERT_EQ(prize->opt_.size(), 1u);
        EXPECT_EQ(prize->opt_[0], part->quality_);
      }
    }
    EXPECT_GT(parts, 0);
    EXPECT_EQ(items > 0, c.items) << items << " items";
  }
}

TEST_F(LotteryScreen, ALuckyPrizeRisesAGradeOnlyWhenNoRarerThanItsLotAndOfAValueReached) {
  AppData& app = App();
  // Turned off so that the grade is decided by the model, the lot and the luck alone.
  app.Off(AppData::FLAG_RANDOM_PARAM);
  // The pools' aircraft are the last ones in the table, the common models before the rare ones.
  const int32_t firstPlane = app.airplaneData_.Length() - (Pools::COMMON_PLANES + Pools::RARE_PLANES);
  const auto plane = app.airplaneData_[firstPlane];
  const auto otherPlane = app.airplaneData_[firstPlane + 1];
  const auto material = app.itemData_[Pools::FIRST_MATERIAL];
  const auto otherMaterial = app.itemData_[Pools::FIRST_MATERIAL + 1];
  // A lottery part, its category given material slots so that its grade
  // shows.
  std::shared_ptr<game::PartsData> part;
  for (const auto& row : app.partsDataTable_) {
    for (int32_t i = 0; !part && !row.IsNull() && i < row.Length(); ++i) {
      if (row[i] && row[i]->isLottery_) part = row[i];
    }
  }
  ASSERT_TRUE(part);
  const auto category = game::Parts(part).GetCategory();
  ASSERT_TRUE(category);
  category->materialSlot_ = 1;
  game::Parts probe(part);
  // Without a material slot a part's grade would not show, and the part cases would compare
  // nothing. The probe makes sure the slot works first.
  probe.SetQuality(1);
  ASSERT_EQ(probe.quality_, 1) << "the part's grade does not show";
  enum Kind { PLANE, PART, MATERIAL };
  // An aircraft starts at its model's rarity. Luck adds one if the model is no rarer than the lot,
  // is found or within the values reached, and is not yet at grade 3. Model 1 in lot 1 becomes 2;
  // model 1 in lot 0 stays 1; model 3 in lot 3 stays 3. Parts and materials follow the same
  // pattern here: an ordinary one goes from 0 to 1, a rare one in an ordinary lot stays at 1.
  struct Case {
    const char* what;
    Kind kind;
    int32_t lotRare;
    int32_t modelRare;
    bool lucky;
    // The model unfound and above the values the player has reached.
    bool beyond;
    int32_t quality;
  } cases[] = {
      {"aircraft, plain draw", PLANE, 0, 0, false, false, 0},
      {"aircraft rarer than its ordinary lot", PLANE, 0, 1, true, false, 1},
      {"aircraft as rare as its premium lot", PLANE, 1, 1, true, false, 2},
      {"aircraft of a premium lot, not lucky", PLANE, 1, 1, false, false, 1},
      {"aircraft at the top grade", PLANE, 3, 3, true, false, 3},
      {"aircraft beyond the values reached", PLANE, 1, 1, true, true, 1},
      {"part, lucky", PART, 0, 0, true, false, 1},
      {"part, plain draw", PART, 0, 0, false, false, 0},
      {"rare part, lucky", PART, 0, 1, true, false, 1},
      {"material, lucky", MATERIAL, 0, 0, true, false, 1},
      {"material, plain draw", MATERIAL, 0, 0, false, false, 0},
      {"rare material, lucky", MATERIAL, 0, 1, true, false, 1},
      {"material beyond the values reached", MATERIAL, 0, 0, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The model alone in its pool (with a found helper setting the values
    // reached where the model is beyond them).
    for (const auto& d : app.airplaneData_) {
      if (d) d->isLottery_ = c.kind == PLANE && (d == plane || (c.beyond && d == otherPlane));
    }
    for (const auto& row : app.partsDataTable_) {
      for (const auto& d : row) {
        // For the other kinds the parts pool is left full, because the item lot draws parts as
        // well as items and needs something to give.
        if (d) d->isLottery_ = c.kind == PART ? d == part : true;
      }
    }
    for (const auto& d : app.itemData_) {
      if (d) d->isLottery_ = c.kind == MATERIAL && (d == material || (c.beyond && d == otherMaterial));
    }
    plane->rare_ = c.modelRare;
    plane->type_ = game::AirplaneData::TYPE_FIGHTER;
    plane->state_ = c.beyond ? game::BaseData::STATE_UNFINDED : game::BaseData::STATE_FINDED;
    plane->appearTechnology_ = c.beyond ? sys::Array<int8_t>{2, -1} : sys::Array<int8_t>{-1, -1};
    otherPlane->rare_ = 0;
    otherPlane->type_ = game::AirplaneData::TYPE_BOMBER;
    otherPlane->state_ = game::BaseData::STATE_FINDED;
    otherPlane->appearTechnology_ = sys::Array<int8_t>{2, -1};
    part->rare_ = c.modelRare;
    material->rare_ = c.modelRare;
    material->flag_ |= game::ItemData::FLAG_QUALITY;
    // The materials' reached value is at least 1: a value of 2 is beyond it.
    material->value_ = c.beyond ? 2 : 0;
    material->state_ = c.beyond ? game::BaseData::STATE_UNFINDED : game::BaseData::STATE_FINDED;
    otherMaterial->value_ = 0;
    const int32_t lotId = c.kind == PLANE ? kPlaneLot : c.kind == PART ? kPartsLot : kItemLot;
    Lot(lotId)->rare_ = c.lotRare;
    int32_t seen = 0;
    // The item lot may give a part instead of the material under test, so draws go on until the
    // model has come up five times or 200 draws are spent.
    for (int32_t i = 0; i < 200 && seen < 5; ++i) {
      const auto prize = Lottery::MakeLotteryItem(*Lot(lotId), c.lucky, false);
      int32_t quality = -1;
      if (const auto p = prize->GetPlane(); p && p->GetData() == plane) quality = p->quality_;
      if (const auto p = prize->GetParts(); p && p->GetData() == part) quality = p->quality_;
      if (const auto p = prize->GetItem(); p && p->GetData() == material) quality = p->GetQuality();
      // Some other prize was drawn; it says nothing about this case.
      if (quality == -1) continue;
      ++seen;
      EXPECT_EQ(quality, c.quality) << "draw " << i;
      ASSERT_FALSE(prize->opt_.empty());
      EXPECT_EQ(prize->opt_[0], quality) << "option 1 is the grade";
      // An aircraft carries a second option after its grade, while parts and items carry the grade
      // alone.
      EXPECT_EQ(prize->opt_.size(), c.kind == PLANE ? 2u : 1u);
    }
    EXPECT_GT(seen, 0) << "the model was never drawn";
  }
}

TEST_F(LotteryScreen, ARaisedPartHoldsTheBonusesOfItsGradeAlone) {
  AppData& app = App();
  // Switched on because this test is about the bonuses a grade brings, which the grade test above
  // leaves out.
  app.On(AppData::FLAG_RANDOM_PARAM);
  // The lottery parts' categories given material slots, so that grades
  // carry bonuses.
  for (const auto& row : app.partsDataTable_) {
    for (const auto& d : row) {
      if (d && d->isLottery_) {
        if (const auto category = game::Parts(d).GetCategory()) category->materialSlot_ = 1;
      }
    }
  }
  game::Util::Randomize(MenuBench::SEED);
  int32_t graded = 0;
  for (int32_t i = 0; i < 300; ++i) {
    const auto prize = Lottery::MakeLotteryItem(*Lot(kPartsLot), true, false);
    const auto part = prize->GetParts();
    ASSERT_TRUE(part);
    // Grades 0 and 1 are passed over: a part that reached grade 2 is one where bonuses of a lower
    // grade could have been left in.
    if (part->quality_ < 2) continue;
    ++graded;
    // A new part of the same model set straight to the grade shows what that grade should bring.
    // If the raised part had kept its earlier bonuses, the two lists would differ.
    game::Parts probe(part->GetData());
    probe.SetQuality(part->quality_);
    ASSERT_EQ(std::vector<int32_t>(part->bonusSpeck_.begin(), part->bonusSpeck_.end()),
              std::vector<int32_t>(probe.bonusSpeck_.begin(), probe.bonusSpeck_.end()))
        << "draw " << i << ", grade " << part->quality_;
  }
  EXPECT_GT(graded, 0) << "no part rose past grade 1";
}

TEST_F(LotteryScreen, ADrawWhosePoolsGiveNothingEndsWithAMessageAndPaysNothing) {
  Int(AppData::SAVEI_POINT) = 1000;
  // Opened while the pool still has models, so the samples come in as usual and it is the draw
  // itself that finds nothing.
  const auto form = OpenLottery(kPlaneLot);
  for (const auto& d : App().airplaneData_) {
    if (d) d->isLottery_ = false;
  }
  // Called directly, an empty pool throws. In the draw below the same failure happens on the
  // worker and has to reach the player as a message.
  EXPECT_THROW(Lottery::MakeLotteryItem(*Lot(kPlaneLot), true, false), sys::InvalidOperationException);
  Choose(*form, Lottery::PAY_POINT, 2);
  ASSERT_EQ(form->mode_, 2);
  Frames(10);
  ASSERT_EQ(form->mode_, 3);
  Press(Canvas::KEY_SELECT);
  // Drawn can't be used here, because it expects the fall to begin, and this draw ends back in
  // mode 1.
  ASSERT_TRUE(testsupport::SpinUntil([&] {
    if (form->mode_ == 3) Frame();
    return form->mode_ != 3;
  }));
  EXPECT_EQ(form->mode_, 1) << "back to the choice";
  const auto message = TopScreen();
  ASSERT_TRUE(message && message != form);
  EXPECT_EQ(message->GetText().ToUtf8(), "エラーが発生しました");
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000);
  EXPECT_EQ(Lot(kPlaneLot)->totalCount_, 0);
  EXPECT_TRUE(App().lotteryGiftBuffer_.empty());
  EXPECT_TRUE(form->lotteryGroups_.empty());
  // Containers must stay closed too, or the roulette would show an opening for prizes that don't
  // exist.
  for (const auto& container : form->qlist1_) EXPECT_EQ(container[Lottery::CONTAINER_OPEN], 0);
}

TEST_F(LotteryScreen, ASamplesKeyIsItsModelAPartsSetApartByAThousand) {
  AppData& app = App();
  const auto model = app.airplaneData_[app.airplaneData_.Length() - 1];
  std::shared_ptr<game::PartsData> part;
  for (const auto& row : app.partsDataTable_) {
    for (const auto& d : row) {
      if (!part && d && d->isLottery_) part = d;
    }
  }
  ASSERT_TRUE(part);
  const auto tool = app.itemData_[Pools::FIRST_TOOL + 3];
  // The added 1000 keeps a part from sharing a key with an aircraft or item of the same id. For
  // the item, the id equals its index in the table. A pack holding a plain number has no model and
  // gives 0.
  struct Case {
    const char* what;
    DataPack prize;
    int32_t key;
  } cases[] = {
      {"aircraft", DataPack(std::make_shared<game::Airplane>(model)), model->id_},
      {"part", DataPack(std::make_shared<game::Parts>(part)), part->id_ + 1000},
      {"item", DataPack(std::make_shared<game::Item>(tool)), Pools::FIRST_TOOL + 3},
      {"a number", DataPack(9), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Lottery::SampleKey(c.prize), c.key) << c.what;
}

// The sample draw's loop over draws of a test's own: prizes keyed by the
// number a draw gives (an aircraft of that model id), -1 failing the draw.
TEST(LotterySamples, TheRunEndsOnlyWhenStoppedWithEnoughSamplesOrAfterAThousandDraws) {
  // A stop is obeyed at once when 8 models are in. After a long run three are enough: with one
  // model for 150 draws, draws 151 and 152 bring the second and third. Two models never suffice,
  // so that case runs to 1000. Failed draws count as draws but give no sample: the eighth success
  // is draw 15.
  struct Case {
    const char* what;
    bool interrupted;
    std::function<int32_t(int32_t)> key;
    int32_t draws;
    size_t samples;
  } cases[] = {
      {"never stopped, a new model each draw", false, [](int32_t i) { return i; }, 1000, 1000},
      {"never stopped, one model", false, [](int32_t) { return 7; }, 1000, 1},
      {"stopped, a new model each draw", true, [](int32_t i) { return i; }, 8, 8},
      {"stopped, one model for 150 draws", true, [](int32_t i) { return i < 150 ? 7 : i; }, 152, 3},
      {"stopped, two models", true, [](int32_t i) { return i % 2; }, 1000, 2},
      {"stopped, every other draw failing", true, [](int32_t i) { return i % 2 == 1 ? -1 : i; }, 15, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int32_t draws = 0;
    std::map<int32_t, std::shared_ptr<DataPack>> first;
    const auto draw = [&]() -> std::shared_ptr<DataPack> {
      // The counter goes up before a failing draw throws, so draws includes the failures.
      const int32_t k = c.key(draws++);
      if (k == -1) throw sys::InvalidOperationException(orvel::String(u"no prize"));
      auto plane = std::make_shared<game::Airplane>();
      plane->modelId_ = k;
      auto prize = std::make_shared<DataPack>(plane);
      // emplace leaves an existing entry alone, so first remembers the earliest prize of each key.
      // The pointer comparison below then shows that DrawSamples doesn't replace a sample with a
      // later one.
      first.emplace(k, prize);
      return prize;
    };
    const auto samples = Lottery::DrawSamples(draw, [&c] { return c.interrupted; });
    EXPECT_EQ(draws, c.draws);
    EXPECT_EQ(samples.size(), c.samples);
    for (const auto& [key, prize] : samples) EXPECT_EQ(prize, first.at(key)) << "a key keeps its first sample";
  }
}

// The sample draw on real workers: the loading asks it to stop at its
// 14th update and goes on once it has ended.
class WorkerLottery : public WorkerWorld {
 protected:
  void SetUp() override {
    WorkerWorld::SetUp();
    Pools::Install(App());
  }
  game::SubFormPtr OpenLottery(int32_t lot) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
    // Falls back to null when the table is absent or too short, and a lot with the right id and
    // type is then made so that the form has one to draw from.
    form->lot_ = App().lotData_.IsNull() || lot >= App().lotData_.Length() ? nullptr : App().lotData_[lot];
    if (!form->lot_) {
      auto made = std::make_shared<LotData>();
      made->id_ = lot;
      made->type_ = lot == kPlaneLot || lot == kDeluxeLot ? LotData::TYPE_AIRPLANE : LotData::TYPE_ITEM;
      form->lot_ = made;
    }
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    frames_.push_back(form->threadFrame_.Get());
    return form;
  }
};

TEST_F(WorkerLottery, TheLoadingStopsTheSampleDrawAtItsFourteenthUpdateAndTakesItsSamples) {
  // Raised on the worker and read by the test, hence atomic.
  std::atomic<int32_t> polls{0};
  const auto sample = std::make_shared<DataPack>(std::make_shared<game::Item>(App().itemData_[Pools::FIRST_TOOL]));
  // Set before the form is opened, because opening it starts the worker. This body draws nothing
  // by itself: it runs until asked to stop, so the moment of the request can be seen.
  SubForm::SetThreadBody(SubForm::THMODE_LOTTERY_SAMPLE, [&polls, sample](SubForm::ThreadFrame& frame) {
    while (!frame.StopRequested()) {
      polls.fetch_add(1);
      std::this_thread::yield();
    }
    // The sample goes into the form through WithScreen, since the form is in use on the other
    // thread.
    frame.WithScreen([&sample](SubForm& s) { s.lotSampleList_[Lottery::SampleKey(*sample)] = sample; });
  });
  const auto form = OpenLottery(kItemLot);
  ASSERT_TRUE(form->th_);
  // Thirteen updates must pass with no request to stop, which leaves the real draw that much time
  // to collect samples.
  for (int32_t update = 1; update <= 13; ++update) {
    Step(form);
    ASSERT_FALSE(form->thInterrupt_.load()) << "update " << update;
    ASSERT_EQ(form->mode_, 0);
  }
  // Waits until the body has really begun, so the state checked next is that of a running worker
  // and not of one about to start.
  ASSERT_TRUE(testsupport::SpinUntil([&polls] { return polls.load() > 0; }));
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_RUN) << "the draw runs until it is stopped";
  Step(form);
  EXPECT_TRUE(form->thInterrupt_.load()) << "the 14th update stops it";
  Await();
  // The worker's end is noticed in an update, so a few steps are allowed for the form to take the
  // samples.
  for (int32_t i = 0; i < 3 && form->mode_ == 0; ++i) Step(form);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_FALSE(form->th_);
  ASSERT_EQ(form->lotSampleItems_.size(), 1u);
  // With one sample there is nothing else to show, so the first and last slot both repeat index 0
  // and none is left at -1.
  EXPECT_EQ(form->lotSampleIndices_[0], 0);
  EXPECT_EQ(form->lotSampleIndices_[5], 0);
  EXPECT_FALSE(TopDialog()) << "the draw's end shows nothing";
}

TEST_F(WorkerLottery, TheBuiltInSampleDrawFillsTheCarouselWhileTheScreenUpdates) {
  for (const int32_t lot : {kItemLot, kDeluxeLot}) {
    SCOPED_TRACE("lot " + std::to_string(lot));
    const auto form = OpenLottery(lot);
    // The 14th step asks the draw to stop. Without it the worker would go on until its limit of
    // draws.
    for (int32_t i = 0; i < 14; ++i) Step(form);
    Await();
    for (int32_t i = 0; i < 3 && form->mode_ == 0; ++i) Step(form);
    EXPECT_EQ(form->mode_, 1);
    EXPECT_GE(form->lotSampleItems_.size(), 3u);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

// A pool of three models, fewer than the carousel wants: the draw meets
// each of them many times and keeps one sample of each, whatever the
// draw's rare option or luck.
TEST_F(WorkerLottery, ASampleDrawOverAPoolSmallerThanTheCarouselHoldsEachModelOnce) {
  auto& planes = App().airplaneData_;
  const int32_t first = planes.Length() - (Pools::COMMON_PLANES + Pools::RARE_PLANES);
  // Two common models for the plain draws, a rare one for the lucky ones.
  const std::set<int32_t> pool = {first, first + 1, first + Pools::COMMON_PLANES};
  for (int32_t i = 0; i < planes.Length(); ++i) {
    if (planes[i]) planes[i]->isLottery_ = pool.count(i) > 0;
  }
  const auto form = OpenLottery(kPlaneLot);
  for (int32_t i = 0; i < 14; ++i) Step(form);
  Await();
  for (int32_t i = 0; i < 3 && form->mode_ == 0; ++i) Step(form);
  ASSERT_EQ(form->mode_, 1);
  // A multiset keeps repeats, so a model sampled twice would make the comparison fail where a set
  // would hide it.
  std::multiset<int32_t> models;
  for (const auto& sample : form->lotSampleItems_) {
    const auto plane = sample ? sample->GetPlane() : nullptr;
    ASSERT_TRUE(plane) << "the aircraft lot's samples are aircraft";
    models.insert(plane->modelId_);
  }
  EXPECT_EQ(models, (std::multiset<int32_t>(pool.begin(), pool.end()))) << "every model of the pool, each once";
}

TEST_F(WorkerLottery, TheLevelsOfTwoModelsReadOnTwoThreadsAreEachTheirOwn) {
  // The sample worker reads models' levels while the UI thread reads others.
  auto first = std::make_shared<game::AirplaneData>();
  first->appearTechnology_ = sys::Array<int8_t>{3, -1};
  auto second = std::make_shared<game::AirplaneData>();
  // The stored level 12 reads back as 10, so the value is held at 10 on the way out. Each model
  // has -1 where the other has its level, which makes a result mixed up between the threads easy
  // to tell.
  second->appearTechnology_ = sys::Array<int8_t>{-1, 12};
  // Both threads can raise it, so it is atomic.
  std::atomic<int32_t> wrong{0};
  std::thread worker([&] {
    for (int32_t i = 0; i < 2000; ++i) {
      const game::IntArray v = first->GetValues();
      if (v[0] != 3 || v[1] != -1) ++wrong;
    }
  });
  for (int32_t i = 0; i < 2000; ++i) {
    const game::IntArray v = second->GetValues();
    if (v[0] != -1 || v[1] != 10) ++wrong;
  }
  // Joined before the count is read, so the worker's last additions are in, and before the locals
  // it refers to go out of scope.
  worker.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace gametest
