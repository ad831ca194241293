// Item analysis and technology: the slots, their price and the item
// choice's free counts, the finish's rows rolling one after another, its
// bursts and its pay-out, which happens once whatever frame the finish is
// removed at, the technology list's refusals and the level-up screen's
// jingle, prompt and last-level event.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/resource/SoundOGG.h"
#include "framework/io/resource/SoundPlayer.h"
#include "game/base/LaboTask.h"
#include "game/core/FormManager.h"
#include "game/core/Main.h"
#include "game/data/TechnologyData.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "tests/game/menus/WorkshopKit.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/OggMaker.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::LaboTask;
using game::SubForm;
using orvel::Canvas;
using SubFormPtr = std::shared_ptr<SubForm>;

// The balance SetUp gives the save. The test of the start overwrites it with the price less one,
// and then with the exact price, to meet both sides of the money check.
constexpr int64_t MONEY = 1'000'000;
// The frames of the success and failure bursts' banks.
constexpr int32_t SUCCESS_FRAMES = 6;
// Kept different from SUCCESS_FRAMES, so a burst timed by the wrong bank lasts the wrong number of
// updates and fails the burst test.
constexpr int32_t FAILURE_FRAMES = 4;

// Puts one laboratory floor, the two burst banks and four kept item stacks under the menu bench. A
// test either injects an outcome with Ended and shows it through OpenFinish, or starts a real task
// through the floor or the slots. Both ways meet in lab_->laboTask_, where the finish finds its
// rows and which the tests read afterwards to see whether the pay-out has emptied it.
class Analyze : public MenuBench {
 protected:
  // The base's SetUp runs first, because all the steps after it write into the application data.
  // The sets are made one entry larger than the index they fill, 159 for bank 158 and 39 for bank
  // 38.
  void SetUp() override {
    MenuBench::SetUp();
    App().save_->lngs[AppData::SAVEL_MONEY] = MONEY;
    lab_ = WorkshopKit::Floor(game::HangarFloor::MODEL_LABORATORY);
    // The burst banks: common bank 158 and effect bank 38.
    App().resCom_ = MakeSet(159, 0);
    PutBank(App().resCom_, 158, FontBank(SUCCESS_FRAMES, 4, 4));
    App().resEffect_ = MakeSet(39, 0);
    PutBank(App().resEffect_, 38, FontBank(FAILURE_FRAMES, 4, 4));
    // The stacks analysed and the one found.
    const auto stacks = KeptStacks(4);
    first_ = stacks[0];
    second_ = stacks[1];
    third_ = stacks[2];
    // Held as int32_t, unlike the three analysed stacks, because it is handed on as the item to be
    // found, where -1 stands for none.
    found_ = static_cast<int32_t>(stacks[3]);
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static SubFormPtr TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  // Two updates pass in a tap, the one of the press and the one after it. The timing tests count
  // on this: nine taps move a screen's frame from 20 to 38.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  int64_t Stock(size_t index) { return App().items_[index]->GetStock(); }
  // An analysis ended on the laboratory with these results, its three
  // stacks taken from the stock.
  void Ended(const std::vector<LaboTask::AnalyzeRow>& results) {
    // The task is filled and started in the ordinary way first, which takes a piece of each stack.
    // Then its results are replaced, its work list emptied and end_ set by hand, so neither the
    // clock nor chance has a part in the outcome. The three stacks are added whatever the number
    // of result rows, so a test may pass a single row.
    LaboTask& task = lab_->laboTask_;
    task.Init(LaboTask::TYPE_ANALYZE, game::DataPack());
    for (const size_t index : {first_, second_, third_}) {
      task.AddWorkTaskAnalyze(std::make_shared<game::DataPack>(App().items_[index]), 1000);
    }
    task.Start();
    task.analyzeResult_ = results;
    task.workTask_.clear();
    task.end_ = true;
  }
  // The third value tells success (1) from failure (0), the fourth is the id of the found item or
  // -1, and the last is the number found. The pay-out tests see that last value as a stock risen
  // by 2.
  LaboTask::AnalyzeRow Found(size_t index) {
    const auto& item = App().items_[index];
    return {item->itemId_, item->quality_, 1, App().items_[found_]->itemId_, 0, 2};
  }
  // Differs from Succeeded in the third value alone. Both carry -1 for the found item, so neither
  // adds anything to the stock of found_.
  LaboTask::AnalyzeRow Failed(size_t index) { return {App().items_[index]->itemId_, 0, 0, -1, 0, 0}; }
  LaboTask::AnalyzeRow Succeeded(size_t index) { return {App().items_[index]->itemId_, 0, 1, -1, 0, 0}; }
  // The floor is set before the screen opens, since the results reach the finish through that
  // floor's task and by no other way.
  SubFormPtr OpenFinish() {
    auto finish = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_FINISH);
    finish->floor_ = lab_;
    return Open(finish);
  }

  game::HangarFloorPtr lab_;
  size_t first_ = 0;
  size_t second_ = 0;
  size_t third_ = 0;
  int32_t found_ = 0;
};

// Samples the rows after each update and notes the first frame at which each state is seen. One
// row of each kind is used, so the three completion times can be told apart.
TEST_F(Analyze, ThreeRowsRollAtFramesFifteenThirtyAndFortyFiveAndFinishByTheirKind) {
  for (const size_t index : {first_, second_, third_}) WorkshopKit::Analysable(index, 50, found_, 3);
  Ended({Found(first_), Failed(second_), Succeeded(third_)});
  const auto finish = OpenFinish();
  // -1 means not seen yet. It keeps the first frame, as the conditions stay true in later frames
  // and would otherwise overwrite it.
  std::vector<int32_t> rolled(3, -1), done(3, -1);
  std::vector<std::string> bursts;
  // 70 frames leave room after the last completion, expected at frame 56.
  for (int32_t frame = 1; frame <= 70; ++frame) {
    Frame();
    for (int32_t i = 0; i < 3; ++i) {
      const auto& row = finish->qlist1_[static_cast<size_t>(i)];
      if (rolled[i] == -1 && row[0] >= 2) rolled[i] = frame;
      if (done[i] == -1 && row[8] == 1) done[i] = frame;
    }
    for (const auto& b : finish->analyzeBursts_) {
      // A burst stays in the list for several updates. Taking it only while its counter b[2] is 1
      // records it once, as frame:row/kind, with kind 0 for a success and 1 for a failure.
      if (b[2] == 1) bursts.push_back(std::to_string(frame) + ":" + std::to_string(b[0]) + "/" + std::to_string(b[1]));
    }
  }
  EXPECT_EQ(rolled, (std::vector<int32_t>{15, 30, 45}));
  EXPECT_EQ(bursts, (std::vector<std::string>{"15:0/0", "30:1/1", "45:2/0"})) << "a success burst, a failure burst";
  // Counted from the rolls: 30 + 11 = 41 for the failure, 45 + 11 = 56 for the plain success and
  // 15 + 12 = 27 for the row with a found item, which here takes one frame longer.
  EXPECT_EQ(done[1], 41) << "a failure completes 11 frames after its roll";
  EXPECT_EQ(done[2], 56) << "so does a success without a found item";
  EXPECT_EQ(done[0], 27) << "the found item's text runs from two frames after the roll";
  EXPECT_TRUE(finish->switch1_);
}

// Uses a single row, so the list of bursts holds one entry and its becoming empty marks the end of
// that burst.
TEST_F(Analyze, ABurstLastsTheFramesOfItsBank) {
  const struct {
    const char* what;
    bool success;
    int32_t frames;
  } cases[] = {{"a success: common bank 158", true, SUCCESS_FRAMES},
               {"a failure: effect bank 38", false, FAILURE_FRAMES}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkshopKit::Analysable(first_, 50, -1, 3);
    Ended({c.success ? Succeeded(first_) : Failed(first_)});
    const auto finish = OpenFinish();
    // The first row rolls at frame 15, so its burst has just been made when the count begins.
    Frames(15);
    ASSERT_EQ(finish->analyzeBursts_.size(), 1u) << "the roll's burst";
    // The roll's own update counts as the first frame. A success therefore ends after five more
    // updates, 1 + 5 = 6, and a failure after three, 1 + 3 = 4. The limit of 100 turns a burst
    // that stays for good into a failed test instead of an endless loop.
    int32_t lasted = 1;  // the roll's update
    while (!finish->analyzeBursts_.empty() && lasted < 100) {
      Frame();
      ++lasted;
    }
    EXPECT_EQ(lasted, c.frames) << "gone in the update its frame reaches the bank's frame count";
    // Removal is requested and then carried out, so the next case opens its finish on an empty
    // stack of forms.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Analyze, SelectPaysOutOnlyOnceEveryRowIsDone) {
  for (const size_t index : {first_, second_, third_}) WorkshopKit::Analysable(index, 50, found_, 3);
  const int64_t found = Stock(found_);
  Ended({Found(first_), Failed(second_), Succeeded(third_)});
  const auto finish = OpenFinish();
  // 27 taps are 54 updates, two short of frame 56 at which the third row completes. Select is
  // pressed all along, so a check of the first or second row alone would close the screen here.
  for (int32_t i = 0; i < 27; ++i) Tap(Canvas::KEY_SELECT);
  EXPECT_TRUE(OnStack(finish)) << "the third row has not finished";
  EXPECT_EQ(Stock(found_), found);
  // Ten more updates bring the finish to frame 64, past the end of the last row.
  Frames(10);
  Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(finish));
  EXPECT_EQ(Stock(found_), found + 2);
  EXPECT_TRUE(App().items_[first_]->GetData()->analyzed_);
  EXPECT_FALSE(App().items_[second_]->GetData()->analyzed_) << "a failure teaches nothing";
  EXPECT_TRUE(App().items_[third_]->GetData()->analyzed_);
  EXPECT_EQ(lab_->laboTask_.type_, LaboTask::TYPE_NONE);
  // Each stack began with 3 pieces and Ended took one. The pay-out must neither return that piece
  // nor take a second, for the failed row as well.
  for (const size_t index : {first_, second_, third_}) EXPECT_EQ(Stock(index), 2) << "the analysed pieces are used up";
}

// Here the floor itself opens the finish, so the test covers the loop between floor and screen: a
// finish that goes unpaid must leave the task in a state that the floor announces again, and a
// paid one must not.
TEST_F(Analyze, AFinishTheFloorOpenedThatGoesBeforePayingOpensAgainAndPaysOnce) {
  for (const size_t index : {first_, second_, third_}) WorkshopKit::Analysable(index, 100, found_, 3);
  const int64_t found = Stock(found_);
  LaboTask& task = lab_->laboTask_;
  task.Init(LaboTask::TYPE_ANALYZE, game::DataPack());
  // The task works out its own result in this test, unlike in Ended. The stacks are therefore made
  // with 100 where the tests with injected rows mostly pass 50, as the expected gain of 2 needs a
  // success.
  task.AddWorkTaskAnalyze(std::make_shared<game::DataPack>(App().items_[first_]), 1000);
  task.Start();
  Clock().Advance(5000);
  const auto opened = [&] {
    // Waits until the floor puts a form over the base, for 20 frames at most. If none comes, the
    // base itself is on top, the cast gives null and the caller's assertion fails.
    for (int32_t i = 0; i < 20 && BaseOnTop(); ++i) Frame();
    return TopScreen();
  };
  const auto first = opened();
  ASSERT_TRUE(first);
  ASSERT_EQ(first->type_, SubForm::TYPE_ANALYZE_FINISH) << "the floor announces the end";
  // Three frames are well before the first roll at frame 15, so this finish is removed while
  // nothing can have been paid.
  Frames(3);
  Forms().Pop(first);
  Forms().ExecuteInitAndFinish();
  ASSERT_TRUE(BaseOnTop());
  const auto second = opened();
  ASSERT_TRUE(second);
  ASSERT_EQ(second->type_, SubForm::TYPE_ANALYZE_FINISH) << "the unpaid end is announced again";
  EXPECT_EQ(Stock(found_), found);
  for (int32_t i = 0; i < 30 && OnStack(second); ++i) Tap(Canvas::KEY_SELECT);
  EXPECT_FALSE(OnStack(second));
  EXPECT_EQ(Stock(found_), found + 2);
  EXPECT_EQ(task.type_, LaboTask::TYPE_NONE);
  // The same 20 frames that opened() waits for an announcement, so a third finish would have had
  // its time to appear.
  Frames(20);
  EXPECT_TRUE(BaseOnTop()) << "nothing more to announce";
  EXPECT_EQ(Stock(found_), found + 2);
}

// A stack is offered while its stock exceeds the number of other slots that hold it. With 5 pieces
// and 4 other slots one is free; with 4 pieces none is; with 1 piece held by the very slot being
// changed, no other slot counts and it is still free.
TEST_F(Analyze, TheItemChoiceOffersAStackWhileAPieceIsFreeForTheSlot) {
  const auto F = static_cast<int32_t>(first_);
  const struct {
    const char* what;
    int64_t stock;
    std::vector<int32_t> slots;
    int32_t slot;
    bool offered;
  } cases[] = {
      {"five pieces fill five slots", 5, {F, F, F, F, -1}, 4, true},
      {"four pieces do not", 4, {F, F, F, F, -1}, 4, false},
      {"the slot's own piece counts as free", 1, {F, -1, -1, -1, -1}, 0, true},
      {"no piece", 0, {-1, -1, -1, -1, -1}, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WorkshopKit::Analysable(first_, 50, found_, c.stock);
    auto choice = std::make_shared<SubForm>(SubForm::TYPE_ANALYZE_ITEM);
    // The choice gets the whole batch in list2_ and the slot to be filled in value1_. Both are set
    // before Open, since the pages it offers depend on them.
    choice->list2_ = game::IntArray(static_cast<int32_t>(c.slots.size()));
    for (size_t i = 0; i < c.slots.size(); ++i) choice->list2_[static_cast<int32_t>(i)] = c.slots[i];
    choice->value1_ = c.slot;
    Open(choice);
    const auto& pages = choice->qlist1_;
    // A page must exist even when the stack is not offered, because the checks below index the
    // page and the cursor's entry in every case.
    ASSERT_FALSE(pages.empty()) << "one page at least";
    bool listed = false;
    for (const auto& page : pages) listed = listed || std::find(page.begin(), page.end(), F) != page.end();
    EXPECT_EQ(listed, c.offered);
    if (c.offered && c.slots[static_cast<size_t>(c.slot)] == F) {
      EXPECT_EQ(pages[static_cast<size_t>(choice->page_)][choice->select_], F) << "the cursor on the slot's stack";
    }
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(choice));
    EXPECT_EQ(choice->result_, pages[static_cast<size_t>(choice->page_)][choice->select_]);
  }
}

// Walks the refusals in order: an empty batch, then one unit of money too few, then the exact
// price, which must be accepted.
TEST_F(Analyze, StartAsksForAFilledSlotAndTheMoneyThenOpensTheConfirmation) {
  WorkshopKit::Analysable(first_, 50, -1, 3);
  auto slots = Open(SubForm::TYPE_ANALYZE);
  EXPECT_EQ(slots->floor_, lab_);
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(Top(), slots) << "an empty batch starts nothing";
  // Filling the second slot and leaving the first empty shows that a batch need not begin at the
  // first slot. The price is worked out from this list, so it is read after the slot is filled.
  slots->list1_[1] = static_cast<int32_t>(first_);
  const int64_t price = App().items_[first_]->GetAnalyzeCost(slots->list1_);
  ASSERT_GT(price, 0);
  App().save_->lngs[AppData::SAVEL_MONEY] = price - 1;
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "お金が足りません");
  // Closes the message, so that the next select reaches the slots again.
  Tap(Canvas::KEY_SELECT);
  App().save_->lngs[AppData::SAVEL_MONEY] = price;
  Tap(Canvas::KEY_SELECT);
  const auto confirm = TopScreen();
  ASSERT_EQ(confirm->type_, SubForm::TYPE_ANALYZE_CONFIRM);
  EXPECT_EQ(confirm->value1_, price);
  // The batch is already on the floor's task while the confirmation is open. Going back has to
  // undo that, which the checks after it see as an idle task and the full stock of 3.
  EXPECT_EQ(lab_->laboTask_.workTask_.size(), 1u);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_EQ(lab_->laboTask_.type_, LaboTask::TYPE_NONE);
  EXPECT_EQ(Stock(first_), 3);
}

// The analysis of three stacks started through the slots and finished at
// once with medals, its finish removed after frame k (closed by select
// from frame 60), then the game saved and loaded.
class AnalyzeFinishRemoved : public Analyze, public testing::WithParamInterface<int32_t> {};

// The finish is dropped at frame k and the game goes through a save and a load. Two end states are
// accepted: paid in full with the task gone, or nothing paid with the ended task still on the
// floor and ready to be announced.
TEST_P(AnalyzeFinishRemoved, WhatWasFoundIsPaidOnceOrStillWaits) {
  const int32_t k = GetParam();
  for (const size_t index : {first_, second_, third_}) WorkshopKit::Analysable(index, 100, found_, 3);
  const int64_t found = Stock(found_);
  App().AddMedal(1, game::CoinLogType::GAME, game::IntArray(0));
  auto slots = Open(SubForm::TYPE_ANALYZE);
  slots->list1_ = game::IntArray({static_cast<int32_t>(first_), static_cast<int32_t>(second_),
                                  static_cast<int32_t>(third_), -1, -1});
  Tap(Canvas::KEY_DOWN);
  Tap(Canvas::KEY_SELECT);
  // Right and select pick the finish by medals on the confirmation, and the select after the
  // assertion accepts the medal dialog. One medal was added above for this.
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_DIALOG_MEDAL);
  Tap(Canvas::KEY_SELECT);
  const auto finish = TopScreen();
  ASSERT_EQ(finish->type_, SubForm::TYPE_ANALYZE_FINISH);
  Frames(k);
  // All three rows have a found item here, so the last completes at 45 + 12 = 57. From 60 on
  // select is accepted and the finish closes by itself instead of being removed.
  if (k >= 60) {
    Tap(Canvas::KEY_SELECT);
    EXPECT_FALSE(OnStack(finish));
  }
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();
  WorkshopKit::SaveAndLoad();
  // The floor is looked up again after the load, and the task is read from it and not through
  // lab_, so the checks see what the save kept.
  const auto labs = App().hangar_->GetFloors(game::HangarFloor::MODEL_LABORATORY, true);
  ASSERT_EQ(labs.size(), 1u);
  const LaboTask& task = labs[0]->laboTask_;
  for (const size_t index : {first_, second_, third_}) EXPECT_EQ(Stock(index), 2) << "each analysed piece taken once";
  // Three stacks give 2 pieces each, hence 6. A partial pay-out of 2 or 4 falls through to the
  // exact comparison below and fails.
  if (Stock(found_) == found + 6) {
    EXPECT_EQ(task.type_, LaboTask::TYPE_NONE) << "paid, and the task gone";
    return;
  }
  EXPECT_EQ(Stock(found_), found) << "nothing paid yet";
  EXPECT_EQ(task.type_, LaboTask::TYPE_ANALYZE);
  EXPECT_TRUE(task.end_);
  // Were endEvent_ still set after the load, the floor would take the end as announced and the
  // results would stay unpaid.
  EXPECT_FALSE(task.endEvent_) << "the floor opens the finish again";
  EXPECT_EQ(task.analyzeResult_.size(), 3u);
}

// Every fourth frame, and each frame around the rolls of frames 15, 30
// and 45.
INSTANTIATE_TEST_SUITE_P(EachFrame, AnalyzeFinishRemoved,
                         testing::Values(0, 4, 8, 12, 14, 15, 16, 20, 24, 28, 29, 30, 31, 32, 36, 40, 44, 45, 46, 48,
                                         52, 56, 60));

// Left from slot 0 gives 4, and two rights lead over 0 to 1. Up switches between the two rows and
// wraps, 0 to 1 to 0, and must keep the chosen slot, which the choice then receives as value1_.
TEST_F(Analyze, TheSlotsMoveFillAndEmpty) {
  WorkshopKit::Analysable(first_, 50, found_, 3);
  auto slots = Open(SubForm::TYPE_ANALYZE);
  Tap(Canvas::KEY_LEFT);
  EXPECT_EQ(slots->select_, 4) << "left wraps";
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_RIGHT);
  EXPECT_EQ(slots->select_, 1);
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(slots->select2_, 1);
  Tap(Canvas::KEY_UP);
  EXPECT_EQ(slots->select2_, 0);
  Tap(Canvas::KEY_SELECT);
  const auto choice = TopScreen();
  ASSERT_EQ(choice->type_, SubForm::TYPE_ANALYZE_ITEM);
  EXPECT_EQ(choice->value1_, 1);
  EXPECT_EQ(choice->list2_.Length(), 5);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(choice->result_, static_cast<int32_t>(first_)) << "the only stack on offer";
  // The slots take over the closed choice's result in an update of their own, so one more frame is
  // run before the slot is read.
  Frame();
  EXPECT_EQ(slots->list1_[1], static_cast<int32_t>(first_));
  EXPECT_TRUE(PressLabel("外す"));
  EXPECT_EQ(slots->list1_[1], -1);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(slots));
  EXPECT_EQ(slots->result_, -1);
}

// Opening the list is what marks the needed item as found. The item's state is put back to unfound
// before each case, or the second would inherit the first one's result.
TEST_F(Analyze, TheListFindsTheItemsTheNextLevelsNeed) {
  const auto& tech = App().technologyData_[0];
  const auto record = game::RecordAt(App().itemData_, tech->levelups_[0][0]);
  ASSERT_TRUE(record);
  const struct {
    const char* what;
    int32_t level;
    bool found;
  } cases[] = {{"below the maximum", 0, true}, {"at the maximum", 2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tech->level_ = c.level;
    record->state_ = game::BaseData::STATE_UNFINDED;
    auto list = Open(SubForm::TYPE_LVUP_TECHNOLOGY_LIST);
    EXPECT_EQ(!record->CheckNotFind(), c.found);
    EXPECT_EQ(list->list1_[0], 0);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(Analyze, ATechnologyAtItsMaximumOrShortOfItsItemCannotBeChosen) {
  const auto& tech = App().technologyData_[0];
  ASSERT_TRUE(tech);
  // Two level-up entries make 2 the maximum level, which the cases below rely on.
  ASSERT_EQ(tech->levelups_.Length(), 2);
  const int32_t itemId = tech->levelups_[0][0];
  const int32_t count = tech->levelups_[0][1];
  const auto record = game::RecordAt(App().itemData_, itemId);
  ASSERT_TRUE(record);
  const struct {
    const char* what;
    int32_t level;
    int64_t stock;
    int32_t opens;  // -1 nothing, 0 the message, 1 the confirmation
  } cases[] = {
      {"at its maximum", 2, count, -1},
      {"short of its item", 0, count - 1, 0},
      {"with its item", 0, count, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tech->level_ = c.level;
    // Adds the difference to the present stock, which may be negative, so the stock is exactly
    // c.stock whatever the case before left.
    App().AddStockItem(itemId, c.stock - record->GetStock());
    auto list = Open(SubForm::TYPE_LVUP_TECHNOLOGY_LIST);
    EXPECT_EQ(list->qlist1_.size(), 1u);
    EXPECT_EQ(list->qlist1_[0].Length(), SubForm::SHOW_TECHNOLOGY_H);
    Tap(Canvas::KEY_SELECT);
    if (c.opens == -1) {
      EXPECT_EQ(Top(), list);
    } else if (c.opens == 0) {
      EXPECT_EQ(TopScreen()->GetText().ToUtf8(), "進化に必要なアイテムが\n不足しています");
    } else {
      ASSERT_EQ(TopScreen()->type_, SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM);
      EXPECT_EQ(TopScreen()->technology_, tech);
      // Opening the confirmation already puts the technology on the floor's task. Removing it
      // without a start must clear the task again, which the last check of the loop sees.
      EXPECT_EQ(lab_->laboTask_.type_, LaboTask::TYPE_TECHNOLOGY);
    }
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    EXPECT_EQ(lab_->laboTask_.type_, LaboTask::TYPE_NONE) << "a confirmation removed unstarted leaves the floor idle";
  }
}

TEST_F(Analyze, TheLevelUpOpensForSelectFromFrame40AndTellsTheLastLevel) {
  const auto& tech = App().technologyData_[0];
  // A sound set with the jingle.
  App().resSound_ = std::make_shared<orvel::ResourceManager>();
  App().resSound_->sound = sys::Array<std::shared_ptr<orvel::SoundBase>>(5);
  App().resSound_->sound[4] = orvel::SoundOGG::Create(
      engine::AudioClip::Load(u"jingle", testsupport::MakeOggTone(1, 8000, 800)), orvel::SoundPlayer::TYPE_SE, 0);
  const struct {
    const char* what;
    int32_t level;
    bool debugKey;
    int32_t lastEvents;
  } cases[] = {
      {"a level below the maximum", 1, false, 0},
      {"the last level", 2, false, 1},
      {"key 6 held under DEBUG_CMD", 1, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken before DEBUG_CMD is changed and scoped to the loop's body, so the setting does not
    // leak into the next case or test.
    testsupport::ConfigSnapshot config;
    orvel::Config::DEBUG_CMD = c.debugKey;
    tech->level_ = c.level;
    // The counter goes on from case to case, so the runs of this case are measured as a
    // difference.
    const int32_t runs = App().eventNum_[548];
    auto screen = std::make_shared<SubForm>(SubForm::TYPE_TECHNOLOGY_LVUP);
    screen->technology_ = tech;
    Open(screen);
    // The count starts at -5: five updates bring it to 0, 19 more to 19 with no jingle yet, and
    // the next one to 20, where the jingle starts.
    EXPECT_EQ(screen->frame_, -5);
    const int32_t key = c.debugKey ? Canvas::KEY_6 : Canvas::KEY_SELECT;
    // The update alone counts the frames; the drawing of each adds none.
    orvel::Graphics g;
    for (int32_t i = 0; i < 5; ++i) {
      Frame();
      screen->Draw(g);
    }
    EXPECT_EQ(screen->frame_, 0);
    Frames(19);
    EXPECT_FALSE(game::Main::GetJingle());
    Frame();
    EXPECT_EQ(screen->frame_, 20);
    EXPECT_EQ(game::Main::GetJingle(), App().resSound_->sound[4]) << "the jingle at frame 20";
    // Cleared so that the next case's check for silence before frame 20 does not see this jingle.
    game::Main::SetJingle(nullptr, 0);
    // Nine taps are 18 updates, 20 + 18 = 38, so all of them come too early. The two frames after
    // them reach 40, and the next tap closes the screen.
    for (int32_t i = 0; i < 9; ++i) Tap(key);
    EXPECT_TRUE(OnStack(screen)) << "frame " << screen->frame_;
    EXPECT_FALSE(screen->switch1_);
    Frames(2);
    Tap(key);
    EXPECT_FALSE(OnStack(screen));
    EXPECT_TRUE(screen->switch1_);
    EXPECT_EQ(App().eventNum_[548] - runs, c.lastEvents);
  }
}

}  // namespace
}  // namespace gametest
