// The work speed-up: the time it opens with, the medal count input, the
// question and what answering "はい" takes and gives, spreading the hours
// over a task's rows, finishing a construction or a task at once, and
// applying a finished task of each type.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/TextLayout.h"
#include "framework/lang/Language.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/EventData.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "game/online/CoinManager.h"
#include "tests/game/base/HangarWorld.h"
#include "tests/game/menus/ScreenWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DataPack;
using game::HangarFloor;
using game::LaboTask;
using game::SubForm;
using orvel::Canvas;

// Times are in milliseconds, as AppData::GetTimeMillis gives them, so HOUR is 3,600,000. One medal
// buys one HOUR throughout these tests.
constexpr int64_t MINUTE = 60000;
constexpr int64_t HOUR = 60 * MINUTE;
constexpr int32_t MATERIAL = 5;
// The balance a test starts with. The tables that spend medals add them back at the end of a case,
// so the next case starts from ten again.
constexpr int32_t MEDALS = 10;

// Fixture with a workshop, a laboratory and a known medal balance. A test puts a construction or a
// task on a floor, opens the screen with Open, drives it with Frame or Spend, then reads the
// floor, the medals and the form stack.
class WorkSpeedup : public HangarWorld {
 protected:
  void SetUp() override {
    SetUpWorld(1'000'000'000, MATERIAL);
    engine::Engine::ResetForTest();
    orvel::Language::SetPriorityLanguage(orvel::Language::JAPANESE);
    AppData& app = App();
    app.InitSystemSaveData();
    // Both tables are indexed by event number, so they need their full length before a finished
    // technology can look up and count its level-up event.
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(700);
    app.eventNum_ = game::IntArray(700);
    // The medal manager is a singleton. Without the reset, the balance and log of an earlier test
    // would mix with the ten medals given here.
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    game::MyCoin::GetInstance().AddCoin(MEDALS, nullptr);
    NewHangar();
    // Both floors are built through the hangar, so NewHangar has to come first.
    workshop_ = app.hangar_->BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
    lab_ = app.hangar_->BuildFloor(HangarFloor::MODEL_LABORATORY, nullptr, true, 0);
  }
  void TearDown() override {
    // Open forms still hold floors of this world, so they are removed and finished before the
    // singletons are reset and the base class takes the world down.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    game::MyCoin::ResetForTest();
    engine::Engine::ResetForTest();
    HangarWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Null when the stack is empty, and also when the top form is no SubForm; a test that expects no
  // screen relies on the first.
  static std::shared_ptr<SubForm> Top() { return std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm()); }
  static bool Shown(const std::shared_ptr<SubForm>& form) { return Forms().GetFormIndex(form) >= 0; }

  std::shared_ptr<SubForm> Open(const game::HangarFloorPtr& floor) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_WORK_SPEEDUP);
    // The floor is set before the push because the time left is worked out from it while the form
    // opens: valueL1_ is already filled when Open returns.
    form->floor_ = floor;
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // One update of form with key clicked in it (-1: none).
  static void Frame(const std::shared_ptr<SubForm>& form, int32_t key = -1) {
    Canvas& canvas = Canvas::GetInstance();
    canvas.KeyClick(key);
    canvas.DecideKeyState();
    form->Update();
    // Decided a second time with no new click, so that a press belongs to one update and does not
    // reach into the next frame.
    canvas.DecideKeyState();
    // Forms that the update opened or closed are settled here, so a test can look at the stack
    // right after Frame.
    Forms().ExecuteInitAndFinish();
  }
  // Chooses medals, asks, and answers the question with button answer.
  static void Spend(const std::shared_ptr<SubForm>& form, int32_t medals, int32_t answer) {
    // One press counts one medal only up to the tenth repeat; the eleventh would add two. Medals
    // must therefore not exceed ten for the count to match.
    for (int32_t i = 0; i < medals; ++i) Frame(form, Canvas::KEY_RIGHT);
    Frame(form);
    Frame(form, Canvas::KEY_SELECT);
    // A fatal assertion returns from this helper alone. The calling test goes on after it, so its
    // own checks run even when no question came up.
    ASSERT_TRUE(form->dialog_);
    ASSERT_EQ(Top(), form->dialog_);
    // Popping with a result stands for pressing a button: 0 is yes, 1 is no and -1 leaves without
    // an answer. The form reads the result in the update that follows.
    form->dialog_->Pop(answer);
    Forms().ExecuteInitAndFinish();
    Frame(form);
  }
  // A running task on floor of rows of the given times, time worked on its
  // first row.
  static LaboTask& Busy(const game::HangarFloorPtr& floor, int32_t type, const std::vector<int64_t>& rows,
                        int64_t worked) {
    // A reference to the floor's own task, so the test sees the changes the screen makes to it.
    // The fields are set directly instead of letting the clock run.
    LaboTask& task = floor->laboTask_;
    task.Init(type, DataPack());
    int64_t total = 0;
    for (const int64_t time : rows) {
      task.AddWorkTask(-1, -1, static_cast<int32_t>(time));
      total += time;
    }
    task.start_ = true;
    task.totalTime_ = total;
    // Both counters get the same value. The time left is the total less the time worked: a row of
    // 5 hours with 1 worked opens with 4.
    task.passageTime_ = worked;
    task.workTime_ = worked;
    return task;
  }
  static int32_t Medals() { return game::MyCoin::GetInstance().GetCoin(); }
  // The index must be below the number of messages, so callers assert the size first.
  std::string Popup(size_t i) { return App().popupMessages_[i].layout->GetText().ToUtf8(); }

  game::HangarFloorPtr workshop_;
  game::HangarFloorPtr lab_;
};

TEST_F(WorkSpeedup, ItOpensWithTheTimeLeftOfTheConstructionOrTheTask) {
  const int64_t now = AppData::GetTimeMillis();
  workshop_->state_ = HangarFloor::STATE_BUILD;
  // Begun one hour ago with a length of three, which leaves two.
  workshop_->buildTimeBegin_ = now - HOUR;
  workshop_->buildTimeLength_ = 3 * HOUR;
  EXPECT_EQ(Open(workshop_)->valueL1_, 2 * HOUR) << "a construction";
  Busy(lab_, LaboTask::TYPE_ANALYZE, {5 * HOUR}, HOUR);
  EXPECT_EQ(Open(lab_)->valueL1_, 4 * HOUR) << "a task";
}

TEST_F(WorkSpeedup, RepeatsOfRightAndLeftCountTheMedalsFasterTheLongerTheyLast) {
  const int32_t R = Canvas::KEY_RIGHT, L = Canvas::KEY_LEFT, NONE = -1;
  const auto repeat = [](int32_t key, int32_t times) { return std::vector<int32_t>(static_cast<size_t>(times), key); };
  const auto join = [](std::vector<int32_t> a, const std::vector<int32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Repeats 1 to 10 add one, 11 to 60 add two, later ones five: 60 repeats give 10 + 50 * 2 = 110.
  // Twenty rights give 30, and twelve lefts at repeats 21 to 32 take two each, leaving 6. The pace
  // counter keeps rising when the direction changes or the count rests at zero; a frame without a
  // key ends the series.
  const struct {
    const char* what;
    std::vector<int32_t> keys;
    int32_t count;
    int32_t pressFrame;
  } cases[] = {
      {"ten repeats step by one", repeat(R, 10), 10, 10},
      {"the eleventh steps by two", repeat(R, 11), 12, 11},
      {"the sixtieth still by two", repeat(R, 60), 110, 60},
      {"the sixty-first by five", repeat(R, 61), 115, 61},
      {"a frame without a repeat starts again by one", join(join(repeat(R, 12), {NONE}), {R}), 15, 1},
      {"left counts down, keeping the pace of right", join(repeat(R, 20), repeat(L, 12)), 30 - 24, 32},
      {"never below zero", join(repeat(R, 3), repeat(L, 5)), 0, 8},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Ten hours of work and ten medals do not cap the input: the table expects counts up to 115.
    Busy(lab_, LaboTask::TYPE_ANALYZE, {10 * HOUR}, 0);
    const auto form = Open(lab_);
    for (const int32_t key : c.keys) Frame(form, key);
    EXPECT_EQ(form->value3_, c.count);
    EXPECT_EQ(form->pressFrame_, c.pressFrame);
    // The count and the pace live in the form, so a case needs a new one to start from zero.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(WorkSpeedup, SelectAsksOnlyForSomeMedalsAndNoOrBackSpendsNothing) {
  Busy(lab_, LaboTask::TYPE_ANALYZE, {10 * HOUR}, 0);
  const auto form = Open(lab_);
  Frame(form, Canvas::KEY_SELECT);
  EXPECT_FALSE(form->dialog_) << "no medals chosen";
  EXPECT_EQ(Top(), form);

  Spend(form, 2, 1);  // "いいえ"
  EXPECT_FALSE(form->dialog_) << "the answer is forgotten";
  EXPECT_TRUE(Shown(form));
  EXPECT_EQ(Medals(), MEDALS);
  EXPECT_EQ(lab_->laboTask_.workTask_[0][LaboTask::WORKTASK_TIME], 10 * HOUR);

  // The two medals are still chosen after the refusal, so a select alone asks again.
  Frame(form, Canvas::KEY_SELECT);
  ASSERT_TRUE(form->dialog_);
  EXPECT_NE(form->dialog_->GetText().ToUtf8().find("ルミナメダルを使って作業を\nスピードアップします"), std::string::npos);
  EXPECT_EQ(form->dialog_->value1_, 2);
  EXPECT_EQ(form->dialog_->dialogId_, -1);
  // Closing the question with -1 is treated like a no: the screen stays and no medal is taken.
  form->dialog_->Pop(-1);
  Forms().ExecuteInitAndFinish();
  Frame(form);
  EXPECT_TRUE(Shown(form)) << "a question left without an answer";

  // Frame updates without painting, so the test puts the back label on the soft key itself before
  // pressing it.
  Canvas::GetInstance().SetSoftLabel(1, AppData::softLabels_[SubForm::SOFTLABEL_BACK]);
  Frame(form, Canvas::KEY_SOFT2);
  EXPECT_FALSE(Shown(form));
  // Leaving reports -1, while a spend reports 0, so a caller can tell the two apart.
  EXPECT_EQ(form->result_, -1);
  EXPECT_EQ(Medals(), MEDALS);
}

TEST_F(WorkSpeedup, TheHoursSpreadOverTheRowsShortestFirstInTwoPasses) {
  // One medal over rows of 60 and 120 minutes: half of the hour, 30, comes off the longer row,
  // then the other 30 are split 15 and 15, giving 45 and 75. With 30 of 90 minutes worked, the
  // first row counts as 60 and loses 15 as well, but its stored time goes from 90 to 75.
  const struct {
    const char* what;
    std::vector<int64_t> rows;
    int64_t worked;
    int32_t medals;
    std::vector<int64_t> after;
    int64_t used;
  } cases[] = {
      {"the longer row comes down first, then both share", {60 * MINUTE, 120 * MINUTE}, 0, 1,
       {45 * MINUTE, 75 * MINUTE}, HOUR},
      {"rows keep their places whatever their order", {120 * MINUTE, 60 * MINUTE}, 0, 1,
       {75 * MINUTE, 45 * MINUTE}, HOUR},
      {"the time worked counts off the first row and stays on it", {90 * MINUTE, 120 * MINUTE}, 30 * MINUTE, 1,
       {75 * MINUTE, 75 * MINUTE}, HOUR},
      {"one row takes it all", {5 * HOUR}, 0, 2, {3 * HOUR}, 2 * HOUR},
      // Pass 1: the long row loses 20 min, then each a third of the 40 left
      // (the short ones all they have); pass 2 places a third and a third of
      // the rest on the long row; what remains goes unused.
      {"what two passes cannot place is lost", {10 * MINUTE, 10 * MINUTE, 200 * MINUTE}, 0, 1,
       {0, 0, 12000000 - 1200000 - 800000 - 133333 - 88889}, HOUR - 177778},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LaboTask& task = Busy(lab_, LaboTask::TYPE_ANALYZE, c.rows, c.worked);
    const int64_t total = task.totalTime_;
    // Read before the spend, so the later check measures what this case adds, whatever count the
    // task already had.
    const int32_t medal = task.medal_;
    const auto form = Open(lab_);
    App().ClearPopupMessages();
    Spend(form, c.medals, 0);
    EXPECT_FALSE(Shown(form));
    EXPECT_EQ(form->result_, 0);
    std::vector<int64_t> after;
    for (const auto& row : task.workTask_) after.push_back(row[LaboTask::WORKTASK_TIME]);
    EXPECT_EQ(after, c.after);
    // The total falls by the time really placed on the rows, not by the hours bought. In the last
    // case a full medal is paid although 177,778 ms find no place.
    EXPECT_EQ(task.totalTime_, total - c.used);
    EXPECT_EQ(task.medal_, medal + c.medals);
    EXPECT_EQ(task.type_, LaboTask::TYPE_ANALYZE) << "the task runs on";
    ASSERT_EQ(App().popupMessages_.size(), 1u);
    EXPECT_NE(Popup(0).find("がｽﾋﾟｰﾄﾞｱｯﾌﾟ!!"), std::string::npos);
    EXPECT_EQ(Medals(), MEDALS - c.medals);
    // A reference to the live log. The checks on its last entry must come before the refund at the
    // end of the case, which changes the balance again.
    const auto& log = game::MyCoin::GetInstance().GetLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().Type, game::CoinLogType::GAME);
    EXPECT_EQ(log.back().Before - log.back().After, c.medals);
    game::MyCoin::GetInstance().AddCoin(c.medals, nullptr);
  }
}

TEST_F(WorkSpeedup, HoursThatCoverAConstructionFinishItAndOpenItsFinishScreen) {
  // The boundary counts as finished: two medals against exactly two hours left complete the
  // construction. With 30 minutes left both medals are still taken, and the surplus is not paid
  // back.
  const struct {
    const char* what;
    int64_t left;  // of a construction of 5 hours
    int32_t medals;
    bool finished;
  } cases[] = {
      {"one hour short", 3 * HOUR, 2, false},
      {"exactly covered", 2 * HOUR, 2, true},
      {"more than covered", 30 * MINUTE, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int64_t now = AppData::GetTimeMillis();
    // Set again in each case, since a finished construction leaves the floor in its normal state.
    workshop_->state_ = HangarFloor::STATE_BUILD;
    workshop_->buildTimeLength_ = 5 * HOUR;
    workshop_->buildTimeBegin_ = now - (5 * HOUR - c.left);
    // Counted from zero, so 2 is the third workshop. Finishing must not number the floor anew.
    workshop_->number_ = 2;
    const auto form = Open(workshop_);
    App().ClearPopupMessages();
    Spend(form, c.medals, 0);
    EXPECT_FALSE(Shown(form));
    EXPECT_EQ(form->result_, 0);
    if (c.finished) {
      EXPECT_EQ(workshop_->state_, HangarFloor::STATE_NORMAL);
      EXPECT_EQ(workshop_->modelId_, HangarFloor::MODEL_WORKSHOP);
      EXPECT_EQ(workshop_->number_, 2) << "the third workshop stays the third";
      const auto top = Top();
      ASSERT_TRUE(top);
      EXPECT_EQ(top->type_, SubForm::TYPE_BUILD_FINISH);
      ASSERT_EQ(top->ary1_.size(), 1u);
      EXPECT_EQ(top->ary1_[0]->GetFloor(), workshop_);
      EXPECT_TRUE(App().popupMessages_.empty());
    } else {
      EXPECT_EQ(workshop_->state_, HangarFloor::STATE_BUILD);
      // The hours come off the length. Begun two hours ago and cut from five hours to three, the
      // construction has one hour left.
      EXPECT_EQ(workshop_->buildTimeLength_, 5 * HOUR - c.medals * HOUR);
      EXPECT_FALSE(Top());
      ASSERT_EQ(App().popupMessages_.size(), 1u);
      EXPECT_NE(Popup(0).find("の工期が短縮!!"), std::string::npos);
    }
    EXPECT_EQ(Medals(), MEDALS - c.medals);
    game::MyCoin::GetInstance().AddCoin(c.medals, nullptr);
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(WorkSpeedup, HoursThatReachTheTimeLeftFinishTheTaskAtOnce) {
  AddItemRecord(7, 0, 0);
  const auto part = NewParts(3);
  LaboTask& task = workshop_->laboTask_;
  task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
  // This row puts item 7 into slot 1 of the part. Its 90 minutes need a second medal, since the
  // first one covers 60.
  task.AddWorkTask(std::make_shared<DataPack>(App().GetItem(7, 0)), 1, static_cast<int32_t>(90 * MINUTE));
  task.start_ = true;
  task.totalTime_ = 90 * MINUTE;
  const auto form = Open(workshop_);
  Spend(form, 1, 0);  // 60 minutes: not enough
  EXPECT_EQ(task.type_, LaboTask::TYPE_PARTS_REINFORCE);
  EXPECT_EQ(task.workTask_[0][LaboTask::WORKTASK_TIME], 30 * MINUTE);

  // A new form reads the time from the task again and so opens with the 30 minutes that the first
  // spend left.
  const auto again = Open(workshop_);
  EXPECT_EQ(again->valueL1_, 30 * MINUTE);
  Spend(again, 1, 0);
  EXPECT_FALSE(Shown(again));
  EXPECT_EQ(again->result_, 0);
  EXPECT_EQ(part->reinforceSlot_[1].itemId_, 7);
  // Finishing clears the rows and the work data together, so the workshop is free for its next
  // task.
  EXPECT_TRUE(task.workTask_.empty());
  EXPECT_TRUE(task.workData_.empty());
  const auto top = Top();
  ASSERT_TRUE(top);
  EXPECT_EQ(top->type_, SubForm::TYPE_REINFORCE_FINISH);
  EXPECT_EQ(top->floor_, workshop_);
  EXPECT_EQ(Medals(), MEDALS - 2);
}

// A screen that finishes the tasks it is given.
class LaboTaskFinish : public WorkSpeedup {
 protected:
  std::shared_ptr<SubForm> Finisher() {
    // A plain dialog will do, because the tests call LaboTaskFinish on it directly. What opens
    // afterwards can be told from this form by its pointer.
    auto form = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
    Forms().Push(form);
    Forms().ExecuteInitAndFinish();
    return form;
  }
  // An owned aircraft with empty part and weapon rows.
  std::shared_ptr<game::Airplane> Plane() {
    auto plane = EmptyRowsPlane();
    App().airplanes_.push_back(plane);
    return plane;
  }
};

TEST_F(LaboTaskFinish, AReinforcementFillsAndEmptiesItsSlotsGivingBackTheKeptItems) {
  AddItemRecord(7, 0, 0);
  AddItemRecord(8, 0, 0);
  const auto part = NewParts(3);
  // The two items of kind 8 differ in quality, 1 and 2, so the stock shows which of them came
  // back.
  part->SetReinforceSlot(0, App().GetItem(8, 1));
  part->SetReinforceSlot(2, App().GetItem(8, 2));
  LaboTask& task = workshop_->laboTask_;
  // Rows are applied in the order they were added. Slot 0 is emptied by the first row and filled
  // by the third; the other way round, the new item would be taken out again.
  task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
  task.AddWorkTask(0, -1, 60000, 1);                                               // kept: back to stock
  task.AddWorkTask(2, -1, 60000, 0);                                               // used up
  task.AddWorkTask(std::make_shared<DataPack>(App().GetItem(7, 2)), 0, 60000);      // into the emptied slot
  task.AddWorkTask(3, -1, 60000, 1);                                               // an empty slot gives nothing
  const auto form = Finisher();
  form->LaboTaskFinish(workshop_);
  EXPECT_EQ(part->reinforceSlot_[0].itemId_, 7);
  EXPECT_EQ(part->reinforceSlot_[0].quality_, 2);
  EXPECT_EQ(part->reinforceSlot_[2].itemId_, -1);
  EXPECT_EQ(Stock(8, 1), 1);
  EXPECT_EQ(Stock(8, 2), 0);
  EXPECT_EQ(Stock(7, 2), 0);
  EXPECT_TRUE(task.workTask_.empty());
  EXPECT_TRUE(task.workData_.empty());
  const auto top = Top();
  ASSERT_NE(top, form);
  EXPECT_EQ(top->type_, SubForm::TYPE_REINFORCE_FINISH);
  EXPECT_EQ(top->floor_, workshop_);
}

TEST_F(LaboTaskFinish, ACustomisationFitsRemovesAndExchangesParts) {
  const auto plane = Plane();
  const auto fitted = NewParts(3), removed = NewParts(3), a = NewParts(3), b = NewParts(3);
  plane->parts_[0][1] = removed;
  plane->parts_[0][2] = a;
  plane->parts_[0][3] = b;
  LaboTask& task = workshop_->laboTask_;
  // Three shapes of row follow: a part with a slot fits it, a slot with -1 removes what is there,
  // and two slots exchange their parts.
  task.Init(LaboTask::TYPE_IMPROVE, DataPack(plane));
  task.AddWorkTask(std::make_shared<DataPack>(fitted), 0, 60000);
  task.AddWorkTask(1, -1, 60000);
  task.AddWorkTask(2, 3, 60000);
  const auto form = Finisher();
  form->LaboTaskFinish(workshop_);
  EXPECT_EQ(plane->parts_[0][0], fitted);
  EXPECT_EQ(plane->parts_[0][1], nullptr);
  EXPECT_EQ(plane->parts_[0][2], b);
  EXPECT_EQ(plane->parts_[0][3], a);
  EXPECT_TRUE(task.workTask_.empty());
  EXPECT_TRUE(task.workData_.empty());
  const auto top = Top();
  ASSERT_NE(top, form);
  EXPECT_EQ(top->type_, SubForm::TYPE_IMPROVE_FINISH);
  EXPECT_EQ(top->floor_, workshop_);
}

TEST_F(LaboTaskFinish, AnAnalysisOpensItsResultsAndATechnologyRunsItsLevelUpEvent) {
  Busy(lab_, LaboTask::TYPE_ANALYZE, {HOUR}, 0);
  auto form = Finisher();
  form->LaboTaskFinish(lab_);
  auto top = Top();
  ASSERT_NE(top, form);
  EXPECT_EQ(top->type_, SubForm::TYPE_ANALYZE_FINISH);
  EXPECT_EQ(top->floor_, lab_);
  EXPECT_EQ(lab_->laboTask_.type_, LaboTask::TYPE_ANALYZE) << "its screen stops it";
  Forms().RemoveAllForms();
  Forms().ExecuteInitAndFinish();

  AppData& app = App();
  auto event = std::make_shared<game::EventData>();
  // An event with an empty script does nothing, but its run is still counted, which is enough to
  // see that it was started.
  event->execsScript_ = game::IntTable(0);
  app.eventData_[game::AppData2::EVENT_TECHNOLOGY_LEVELUP_SKIP] = event;
  auto tech = std::make_shared<game::TechnologyData>();
  tech->id_ = 4;
  tech->name_ = orvel::String(u"Radar");
  tech->level_ = 2;
  // The analysis was left on the floor above, so Init replaces it with the technology.
  lab_->laboTask_.Init(LaboTask::TYPE_TECHNOLOGY, DataPack(tech));
  lab_->laboTask_.AddWorkTaskTechnology(static_cast<int32_t>(HOUR));
  form = Finisher();
  form->LaboTaskFinish(lab_);
  EXPECT_EQ(app.eventNum_[game::AppData2::EVENT_TECHNOLOGY_LEVELUP_SKIP], 1);
  // The script receives the name and the level being reached, split by a tab: level 2 becomes 3.
  // The id goes into the integer arguments.
  EXPECT_EQ(app.scriptArgStrings_.ToUtf8(), "Radar\t3");
  ASSERT_EQ(app.scriptArgInts_.Length(), 1);
  EXPECT_EQ(app.scriptArgInts_[0], 4);
  EXPECT_EQ(lab_->laboTask_.type_, LaboTask::TYPE_NONE);
  EXPECT_EQ(Top(), form) << "no screen of its own";
}

}  // namespace
}  // namespace gametest
