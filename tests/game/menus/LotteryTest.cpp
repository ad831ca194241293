// The lottery on the menu bench, over prize pools of its own: the
// selection handing over to the lottery, which removes it once its samples
// are in; a draw paid with points, medals or tickets from the choice
// through the roulette, the fall and the hand-over; the refusals; backing
// out before the roulette and of a free draw; the lucky and rare marks;
// the aircraft lot's one prize at a time; the carousel's rotation and its
// weights; every save a draw writes, and a draw's save failing at any
// step of its files, holding its payment together with its prizes; and,
// on real workers, the sample draw stopped by the loading.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/LotData.h"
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

constexpr int32_t kItemLot = 0;
constexpr int32_t kPlaneLot = 1;
constexpr int32_t kPartsLot = 2;
constexpr int32_t kDeluxeLot = 3;

class LotteryScreen : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    Pools::Install(App());
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  std::shared_ptr<LotData> Lot(int32_t id) { return App().lotData_[id]; }
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  static std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // The lottery of lot opened over the base, run until its samples are in.
  std::shared_ptr<SubForm> OpenLottery(int32_t lot) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_LOTTERY);
    form->lot_ = Lot(lot);
    Open(form);
    Loaded(*form);
    return form;
  }
  void Loaded(SubForm& form) {
    EXPECT_TRUE(testsupport::SpinUntil([&] {
      Frame();
      return form.mode_ != 0;
    })) << "the samples never came in";
  }
  // The payment row of kind.
  static int32_t Row(const SubForm& form, int32_t kind) {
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
    Touch(game::GameView::VALUE_SELECTS, row);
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
    Frames(10);
    ASSERT_EQ(form.mode_, 3);
    Press(Canvas::KEY_SELECT);
    ASSERT_EQ(form.mode_, 4);
  }
  // Frames each drawn once, until the mode leaves from (at most limit).
  void RunWhile(SubForm& form, int32_t from, int32_t limit = 400) {
    orvel::Graphics g;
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
  int64_t PrizesHeld() {
    return ItemsHeld() + static_cast<int64_t>(App().parts_.size()) + static_cast<int64_t>(App().airplanes_.size());
  }
  static std::set<std::pair<int32_t, int32_t>> Models(const std::vector<SubForm::LotteryDrop>& drops) {
    std::set<std::pair<int32_t, int32_t>> models;
    for (const auto& d : drops) {
      if (const auto parts = d.prize->GetParts()) models.insert({0, parts->modelId_});
      if (const auto item = d.prize->GetItem()) models.insert({1, item->GetItemId()});
      if (const auto plane = d.prize->GetPlane()) models.insert({2, plane->modelId_});
    }
    return models;
  }
  game::ByteArray SavedRecord() {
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
  EXPECT_EQ(select->qlist1_[0][1], kPartsLot);
  EXPECT_EQ(select->qlist1_[1][0], kPlaneLot);
  for (const int32_t key : {Canvas::KEY_RIGHT, Canvas::KEY_DOWN, Canvas::KEY_DOWN, Canvas::KEY_LEFT}) {
    Press(key);
    Frame();
  }
  EXPECT_EQ(select->selects_, (std::array<int32_t, 2>{0, 0})) << "the cursor wraps round the grid";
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
  EXPECT_TRUE(lottery->lotSampleList_.empty());
  for (int32_t slot = 0; slot < 6; ++slot) {
    const int32_t index = lottery->lotSampleIndices_[slot];
    EXPECT_TRUE(index >= 0 && index < static_cast<int32_t>(lottery->lotSampleItems_.size())) << "slot " << slot;
  }
  EXPECT_EQ(lottery->lotSampleUpdateCount_, 1);
  // The second row moves up once its row has shown for 150 steps of 50 ms
  // (the 250 ms before it included), and the row below is weighed anew.
  const game::IntArray before = game::IntArray{lottery->lotSampleIndices_[3], lottery->lotSampleIndices_[4],
                                               lottery->lotSampleIndices_[5]};
  Clock().Advance(250 + 150 * 50 - 2 * MenuBench::FRAME_MILLIS);
  Frame();
  EXPECT_EQ(lottery->lotSampleUpdateCount_, 1) << "not yet past the row's end";
  Clock().Advance(2 * MenuBench::FRAME_MILLIS);
  Frame();
  EXPECT_EQ(lottery->lotSampleUpdateCount_, 2);
  EXPECT_EQ(lottery->lotSampleFrame_, -5);
  for (int32_t slot = 0; slot < 3; ++slot) EXPECT_EQ(lottery->lotSampleIndices_[slot], before[slot]);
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
    form.lotSampleIndices_ = game::IntArray{0, -1, -1, -1, -1, -1};
    for (int32_t round = 0; round < 20; ++round) {
      for (int32_t slot = 1; slot < 6; ++slot) form.lotSampleIndices_[slot] = -1;
      Lottery{form}.UpdateLotterySampleIndices();
      ASSERT_EQ(form.lotSampleIndices_[1], 2) << "round " << round;
    }
  }
}

TEST_F(LotteryScreen, APointDrawPaysItsGrowingCostHandsOverDistinctPrizesAndEmptiesTheGiftBuffer) {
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
    Choose(*form, Lottery::PAY_POINT, c.count + 2);
    EXPECT_EQ(Lottery{*form}.count(), c.count) << "the count stops at the lot's most";
    Roll(*form);
    EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000 - c.count * c.costEach);
    EXPECT_EQ(Lot(c.lot)->pointCount_, c.pointDraws + c.count);
    EXPECT_EQ(Lot(c.lot)->totalCount_, c.count);
    EXPECT_EQ(App().lotteryGiftBuffer_.size(), static_cast<size_t>(c.count));
    size_t prizes = 0;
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
        EXPECT_EQ(App().lotteryGiftBuffer_.size(), static_cast<size_t>(c.count - k));
        RunWhile(*form, 4);
        const auto shown = TopScreen();
        ASSERT_TRUE(shown && shown->type_ == SubForm::TYPE_GET_AIRPLANE);
        EXPECT_EQ(shown->arg1_, 1);
        ASSERT_TRUE(shown->airplane_);
        EXPECT_TRUE(shown->airplane_->GetData()->isAcquire_);
        EXPECT_EQ(PrizesHeld(), held + k + 1);
        Forms().Pop(shown);
        Forms().ExecuteInitAndFinish();
      }
    } else {
      RunWhile(*form, 4);
      ASSERT_EQ(form->mode_, 5);
      EXPECT_EQ(Models(form->lotteryFalling_).size(), static_cast<size_t>(c.count)) << "no model twice in a draw";
      EXPECT_FALSE(form->switch1_) << "the window is still opening";
      orvel::Graphics g;
      for (int32_t i = 0; i < 10 && !form->switch1_; ++i) {
        Frame();
        form->Draw(g);
      }
      EXPECT_TRUE(form->switch1_) << "set once the window has opened";
      EXPECT_GE(form->frame_, 5);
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
    Choose(*form, Lottery::PAY_TICKET, 4);
    EXPECT_EQ(Lottery{*form}.count(), 2) << "no more than the tickets held";
    EXPECT_EQ(form->mode_, 2) << "two tickets pay two draws";
    EXPECT_TRUE(PressLabel("戻る"));
    EXPECT_EQ(form->mode_, 1) << "backed out before the roulette";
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
    while (static_cast<int32_t>(app.airplanes_.size()) < app.GetAirplaneMax()) {
      app.AddAirplane(std::make_shared<game::Airplane>(app.airplaneData_[app.airplaneData_.Length() - 1]));
    }
    const auto form = OpenLottery(kPlaneLot);
    Choose(*form, Lottery::PAY_POINT, 1);
    const auto question = TopScreen();
    ASSERT_TRUE(question && question != form);
    EXPECT_EQ(question->GetText().ToUtf8(), "格納庫に空きがありません\n機体の売却が必要です");
    EXPECT_EQ(form->dialog_, question);
    EXPECT_EQ(form->mode_, 1);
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
  form->qlist3_[static_cast<size_t>(ticketRow)][1] = 5;
  Choose(*form, Lottery::PAY_MEDAL, 1);
  ASSERT_EQ(form->mode_, 2);
  Frames(10);
  ASSERT_EQ(form->mode_, 3);
  // The ticket row, set to five draws, is touched between the check and the stop.
  Touch(game::GameView::VALUE_SELECTS, ticketRow);
  Frame();
  EXPECT_EQ(form->list2_.Length(), 1) << "the roulette keeps the decided count";
  Press(Canvas::KEY_SELECT);
  ASSERT_EQ(form->mode_, 4);
  EXPECT_EQ(App().lotteryGiftBuffer_.size(), 1u);
  EXPECT_EQ(ticket->GetStock(), 1) << "no ticket spent for a medal draw";
  EXPECT_EQ(App().GetMedal(), medals - price);
}

TEST_F(LotteryScreen, BackingOutBeforeTheStopPaysNothingAndAFreeDrawBackedOutLeavesTheScreen) {
  Int(AppData::SAVEI_POINT) = 1000;
  const auto form = OpenLottery(kItemLot);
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

  Lot(kItemLot)->free_ = true;
  const auto free = OpenLottery(kItemLot);
  EXPECT_EQ(free->mode_, 2) << "a free draw is decided as the samples come in";
  EXPECT_EQ(Lottery{*free}.count(), 1);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(free->mode_, 99);
  Frames(15);
  EXPECT_FALSE(OnStack(free));
  EXPECT_TRUE(Lot(kItemLot)->free_) << "the free draw is still there";
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1000);

  const auto again = OpenLottery(kItemLot);
  Roll(*again);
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
    Lot(c.lot)->free_ = true;
    const auto form = OpenLottery(c.lot);
    ASSERT_EQ(form->mode_, 2);
    int32_t lucky = 0;
    for (const auto& container : form->qlist1_) {
      lucky += container[Lottery::CONTAINER_LUCKY];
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
    std::set<int32_t> containers(form->list2_.begin(), form->list2_.end());
    ASSERT_EQ(containers.size(), 5u) << "frame " << i;
  }
  Press(Canvas::KEY_SELECT);
  ASSERT_EQ(form->mode_, 4);
  ASSERT_EQ(form->lotteryGroups_.size(), 1u);
  EXPECT_EQ(form->lotteryGroups_[0].size(), 5u) << "five prizes, a model repeated when the pool runs short";
  EXPECT_EQ(ticket.GetStock(), 0);
  // Holding select runs five steps a frame.
  const int32_t steps = form->list1_[3];
  Canvas::GetInstance().KeyDown(Canvas::KEY_SELECT);
  Frame();
  Frame();
  Canvas::GetInstance().KeyUp(Canvas::KEY_SELECT);
  EXPECT_EQ(form->list1_[3], steps + 10);
}

TEST_F(LotteryScreen, EverySaveADrawWritesHoldsItsPaymentWithItsPrizes) {
  AppData& app = App();
  Int(AppData::SAVEI_POINT) = 1000;
  const int64_t held = PrizesHeld();
  app.SaveGame(false, true);
  std::vector<game::ByteArray> records{SavedRecord()};
  ASSERT_FALSE(records[0].IsNull());
  const auto same = [](const game::ByteArray& a, const game::ByteArray& b) {
    return a.Length() == b.Length() && std::equal(a.begin(), a.end(), b.begin());
  };
  const auto form = OpenLottery(kItemLot);
  Choose(*form, Lottery::PAY_POINT, 3);
  orvel::Graphics g;
  for (int32_t i = 0; (i < 400 && form->mode_ != 1) || i < 12; ++i) {
    // The got-item window takes the select once it has opened.
    if (form->mode_ == 3 || (form->mode_ == 5 && form->switch1_)) Canvas::GetInstance().KeyClick(Canvas::KEY_SELECT);
    Frame();
    form->Draw(g);
    const auto record = SavedRecord();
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
    const int64_t prizes = PrizesHeld() + static_cast<int64_t>(app.lotteryGiftBuffer_.size());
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
  for (size_t step = 0; step < 200 && !completed; ++step) {
    SCOPED_TRACE("write stopped at file step " + std::to_string(step));
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    app.LoadGame(0, start);
    const auto form = OpenLottery(kItemLot);
    Choose(*form, Lottery::PAY_POINT, 2);
    Frames(8);
    ASSERT_EQ(form->mode_, 3);
    const auto io = testsupport::StoppingIo::AtStep(step, testsupport::StoppingIo::How::Fail);
    orvel::FileIo::Install(io);
    // The draw's save reports its failure out of the update that drew.
    try {
      Press(Canvas::KEY_SELECT);
      orvel::SaveWriter::Instance().AwaitIdle();
    } catch (const std::exception&) {
      EXPECT_TRUE(io->Stopped());
    }
    orvel::FileIo::Install(nullptr);
    ASSERT_EQ(form->mode_, 4);
    completed = !io->Stopped();
    stopped += completed ? 0 : 1;
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    app.LoadGame(0, game::ByteArray());
    const bool paid = Int(AppData::SAVEI_POINT) == 1000 - 2 * 4;
    EXPECT_TRUE(paid || Int(AppData::SAVEI_POINT) == 1000) << Int(AppData::SAVEI_POINT);
    EXPECT_EQ(PrizesHeld() + static_cast<int64_t>(app.lotteryGiftBuffer_.size()), held + (paid ? 2 : 0));
    if (completed) {
      EXPECT_TRUE(paid) << "a write that went through holds the draw";
    }
  }
  EXPECT_TRUE(completed) << "the save's file steps ran out";
  EXPECT_GE(stopped, 3u) << "the draw's save goes through its files";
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
  std::atomic<int32_t> polls{0};
  const auto sample = std::make_shared<DataPack>(std::make_shared<game::Item>(App().itemData_[Pools::FIRST_TOOL]));
  SubForm::SetThreadBody(SubForm::THMODE_LOTTERY_SAMPLE, [&polls, sample](SubForm::ThreadFrame& frame) {
    while (!frame.StopRequested()) {
      polls.fetch_add(1);
      std::this_thread::yield();
    }
    frame.WithScreen([&sample](SubForm& s) { s.lotSampleList_[Lottery::SampleKey(*sample)] = sample; });
  });
  const auto form = OpenLottery(kItemLot);
  ASSERT_TRUE(form->th_);
  for (int32_t update = 1; update <= 13; ++update) {
    Step(form);
    ASSERT_FALSE(form->thInterrupt_.load()) << "update " << update;
    ASSERT_EQ(form->mode_, 0);
  }
  ASSERT_TRUE(testsupport::SpinUntil([&polls] { return polls.load() > 0; }));
  EXPECT_EQ(form->thState_.load(), SubForm::THSTATE_RUN) << "the draw runs until it is stopped";
  Step(form);
  EXPECT_TRUE(form->thInterrupt_.load()) << "the 14th update stops it";
  Await();
  for (int32_t i = 0; i < 3 && form->mode_ == 0; ++i) Step(form);
  EXPECT_EQ(form->mode_, 1);
  EXPECT_FALSE(form->th_);
  ASSERT_EQ(form->lotSampleItems_.size(), 1u);
  EXPECT_EQ(form->lotSampleIndices_[0], 0);
  EXPECT_EQ(form->lotSampleIndices_[5], 0);
  EXPECT_FALSE(TopDialog()) << "the draw's end shows nothing";
}

TEST_F(WorkerLottery, TheBuiltInSampleDrawFillsTheCarouselWhileTheScreenUpdates) {
  for (const int32_t lot : {kItemLot, kDeluxeLot}) {
    SCOPED_TRACE("lot " + std::to_string(lot));
    const auto form = OpenLottery(lot);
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
  second->appearTechnology_ = sys::Array<int8_t>{-1, 12};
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
  worker.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace gametest
