// The base screen's chain of checks: the first visits, the one-time story
// events and the screens the chain opens, the timed event scan with its
// pause and the periodic groups that re-arm it, the delayed events and the
// queued pop-up scripts, rank points, the bottom bar's reminders, the sock,
// lottery gifts handed out and saved in one step (a save cut anywhere
// hands them out exactly once), the debug money key and the re-arming done
// while the screen is active.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/serial/Property.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/runtime/lang/JString.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/MyConfig.h"
#include "game/core/PlayerCalendar.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/BaseData.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/WappenData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/DelayEvent.h"
#include "game/model/Item.h"
#include "game/model/Quest.h"
#include "tests/game/base/BaseScreenWorld.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/StoppingFileIo.h"
#include "game/online/MyTapjoy.h"
#include "game/online/TapjoyForm.h"
#include "engine/sys/ScopeGuard.h"
#include "tests/support/TestClocks.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameForm;
using orvel::Canvas;
using orvel::String;

// A record of the timed scan whose answers the test sets; each test of its
// terms is logged with the update it came in.
class ScanRecord : public game::BaseData {
 public:
  // The clock is kept by reference, so a record made before the updates logs the number of the
  // update in which it is tested, not the number at its construction. The tests pass the fixture's
  // updates_.
  ScanRecord(int32_t timing, const int32_t& clock) : timing_(timing), clock_(clock) {}
  int32_t GetTiming() override { return timing_; }
  bool CheckNotFind() override { return notFind; }
  // The update is logged before the answer is worked out, so tested holds refused terms as well as
  // fired ones. An empty fire counts as a refusal; calling an empty std::function would throw.
  bool CheckTerm() override {
    tested.push_back(clock_);
    return fire ? fire() : false;
  }
  // Left true, a record that fires holds the scan at its place. The pause test sets it to false to
  // let the scan move on to the record behind.
  bool notFind = true;
  std::function<bool()> fire;
  std::vector<int32_t> tested;

 private:
  int32_t timing_;
  const int32_t& clock_;
};

// Puts the base screen in the pub with empty event scripts, so a test can tell what the chain did
// from run counts, the top form and the calendar. The calendar is the measure of how far an update
// got: it steps only when no earlier check ended the update.
class BaseChecks : public BaseScreenWorld {
 protected:
  void SetUp() override {
    BaseScreenWorld::SetUp();
    // Event records with empty scripts: a run counts and takes its text
    // argument.
    for (int32_t id = 0; id < App().eventData_.Length(); ++id) {
      // Each slot gets a record of its own whose id_ equals its index, so an event can be run by
      // number without its script changing the game under test.
      App().eventData_[id] = std::make_shared<game::EventData>();
      App().eventData_[id]->id_ = id;
      App().eventData_[id]->execsScript_ = game::IntTable(0);
    }
    Int(AppData::SAVEI_GAME_SPEED) = 0;
    // 0 keeps the review request quiet; its own test sets 1 to make it due and 2 for the thanks.
    Int(AppData::SAVEI_REVIEW_STATE) = 0;
    Open(false);
    // A fatal failure in SetUp keeps the test body from running, so the tests may take the pub as
    // their starting scene.
    ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
    // The boot day was counted by the entry; the next count is 20 updates
    // away.
    base_->bootDayCheckFrame_ = 1;
    base_->keyInvalidWait_ = 0;
  }
  void Open(bool openPub) {
    ASSERT_TRUE(Enter(openPub));
  }
  // One logic update (one frame at the normal speed); counts updates.
  void Update(int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) {
      // Counted before the frame runs, so the first update is number 1 in the logs of the scan
      // records.
      ++updates_;
      Frame();
    }
  }
  // The screen on top of the base, or null; closed once read.
  std::shared_ptr<game::SubForm> TakeTop() {
    FormManager& forms = FormManager::GetInstance();
    // Pushed forms become the top only when the manager works through its queue, so the queue is
    // run before the top is read, and again after the pop so that the next update finds the base
    // on top.
    forms.ExecuteInitAndFinish();
    auto top = std::dynamic_pointer_cast<game::SubForm>(forms.GetTopForm());
    // A top form of another kind, such as the base itself, gives null and is left where it is.
    if (!top) return nullptr;
    forms.Pop(top);
    forms.ExecuteInitAndFinish();
    return top;
  }
  // Reading the type also closes the screen, so a second call tells about whatever lay beneath it.
  // -1 stands for no screen.
  int32_t TopType() {
    const auto top = TakeTop();
    return top ? top->type_ : -1;
  }
  // The calendar stepped in the last update: the chain reached its end.
  bool CalendarStepped(int32_t before) { return App().save_->ints[AppData::SAVEI_TIME] != before; }
  // Take this value right before the updates and hand it to CalendarStepped. After several updates
  // the comparison tells only that at least one of them reached the calendar, not that each did.
  int32_t Time() { return Int(AppData::SAVEI_TIME); }
  // Counts runs since the game began or since a test last wrote eventNum_. Tests write 0 to make
  // an event possible again and 1 to hold it back.
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  // Returns a reference into the save, so the tests both read and assign slots through it.
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  void Scan(int32_t group, const std::shared_ptr<ScanRecord>& record) {
    App().checkScriptData_[static_cast<size_t>(group)].push_back(record);
    // Index 0 starts the group from its first record at the next update. An index equal to the
    // group's size means the group has been scanned to its end, which is how the periodic test
    // begins.
    App().checkScriptIndex_[group] = 0;
  }
  // Item id with one stack of quality 0.
  std::shared_ptr<game::Item> AddItem(int32_t id) {
    AppData& app = App();
    auto record = std::make_shared<game::ItemData>();
    record->id_ = id;
    record->name_ = u"item" + orvel::JString::ValueOf(id);
    // The tables are indexed by item id, so they grow to id + 1 entries when the id lies past the
    // end. AddItem(647) on a shorter table makes 648 entries, and AddItem(648) after it makes 649;
    // the earlier entries are copied over.
    if (app.itemData_.Length() <= id) {
      sys::Array<std::shared_ptr<game::ItemData>> grown(id + 1);
      for (int32_t i = 0; i < app.itemData_.Length(); ++i) grown[i] = app.itemData_[i];
      app.itemData_ = grown;
      sys::Array<game::IntArray> rows(id + 1);
      for (int32_t i = 0; i < app.itemIndexTable_.Length(); ++i) rows[i] = app.itemIndexTable_[i];
      app.itemIndexTable_ = rows;
    }
    app.itemData_[id] = record;
    auto item = std::make_shared<game::Item>(record);
    item->quality_ = 0;
    // The item's id is its position in items_, so it has to be taken before the push. The index
    // table row below stores the same number to lead from the item data to this stack.
    item->id_ = static_cast<int32_t>(app.items_.size());
    item->stock_ = 0;
    app.itemIndexTable_[id] = game::IntArray({item->id_});
    app.items_.push_back(item);
    return item;
  }

  // The events the chain fires once in a new game have run: the first
  // visits, the wappens' and the first aircraft's. A load brings back no
  // run counts, so the gift tests set them again after each load.
  void StoryTold() {
    // With a count of 0, one of these could fire in an update of the gift tests and end it, and
    // the checks on the calendar and the handed-out gift would then measure the wrong thing.
    for (const int32_t id : {100, 346, 552, 553, 137}) App().eventNum_[id] = 1;
  }

  int32_t updates_ = 0;
};

// The hand-out screen must come before the rest of the chain: the update that opens it leaves the
// calendar untouched.
TEST_F(BaseChecks, AnOfferWallBalanceOpensItsHandOutFirstAndEndsTheUpdate) {
  game::MyTapjoy::ResetForTest();
  // The offer wall object is shared by the whole process. The guard resets it even when an
  // assertion leaves the test early, so a balance of 3 can't open a screen in a later test.
  const sys::ScopeGuard forget([] { game::MyTapjoy::ResetForTest(); });
  int32_t before = Time();
  Update();
  EXPECT_TRUE(CalendarStepped(before)) << "no balance, the chain goes on";
  game::MyTapjoy::GetInstance().AddBalance(3);
  before = Time();
  Update();
  EXPECT_FALSE(CalendarStepped(before));
  game::FormManager::GetInstance().ExecuteInitAndFinish();
  const auto top = std::dynamic_pointer_cast<game::TapjoyForm>(game::FormManager::GetInstance().GetTopForm());
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetType(), game::TapjoyForm::TYPE_GET_TAP_JOY);
  EXPECT_EQ(top->GetBalance(), 3);
}

// For each scene the event is made possible, one update must run it and stop there, and three more
// must leave its count at 1 while the calendar moves again.
TEST_F(BaseChecks, TheFirstVisitOfEachSceneFiresItsEventOnceAndEndsThatUpdate) {
  const struct {
    int32_t state;
    int32_t event;
  } cases[] = {{GameForm::STATE_PUB, 100}, {GameForm::STATE_HANGAR, 346}};
  for (const auto& c : cases) {
    base_->ChangeState(c.state);
    // Cleared after the scene change and before any update, so the next update is the first one
    // that can see the visit as new.
    App().eventNum_[c.event] = 0;
    int32_t before = Time();
    Update();
    EXPECT_EQ(Runs(c.event), 1) << c.event;
    EXPECT_FALSE(CalendarStepped(before)) << c.event << ": the update ends with the event";
    before = Time();
    Update(3);
    EXPECT_EQ(Runs(c.event), 1) << c.event << ": once";
    EXPECT_TRUE(CalendarStepped(before)) << c.event;
  }
  // The other scene's visit waits for that scene.
  App().eventNum_[346] = 0;
  // Event 346 was made possible while the hangar was showing, but no update ran there. Back in the
  // pub, two updates must leave it at 0.
  base_->ChangeState(GameForm::STATE_PUB);
  Update(2);
  EXPECT_EQ(Runs(346), 0);
}

TEST_F(BaseChecks, TheOneTimeStoryEventsFireOnTheirConditionsOnceEachAndEndTheUpdateWhereTheyDo) {
  AppData& app = App();
  const struct Case {
    const char* name;
    int32_t event;
    std::function<void()> arrange;
    // Whether the update stops with the event. Where it is false the chain runs on and the
    // calendar still steps in the same update.
    bool ends;
  } cases[] = {
      {"arms got under contract", 161, [&] { Int(AppData::SAVEI_GET_ARMS) = 1; app.On(AppData::FLAG_YARROW); }, true},
      {"parts got under contract", 162, [&] { Int(AppData::SAVEI_GET_PARTS) = 1; app.On(AppData::FLAG_YARROW); },
       true},
      {"points", 163, [&] { Int(AppData::SAVEI_POINT) = 1; }, true},
      {"an aircraft", 137, [&] { app.airplanes_.push_back(std::make_shared<game::Airplane>()); }, true},
      {"tech items with a laboratory", 207,
       [&] {
         Int(AppData::SAVEI_TECHITEM_TOTAL) = 2;
         app.On(AppData::FLAG_LABORATORY);
       },
       true},
      {"the store over its maximum", 278,
       [&] {
         // 11 items against room for 10, one over the maximum, is enough to fire event 278.
         Int(AppData::SAVEI_STORE_ITEM_MAX) = 10;
         Int(AppData::SAVEI_STORE_ITEM_NUM) = 11;
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every other event of the table has run, so only this one may fire.
    for (const Case& other : cases) app.eventNum_[other.event] = 1;
    // The test does not undo what earlier cases arranged, so their causes may still hold. Setting
    // the run counts of the other events to 1 is what keeps them quiet, and a new case has to be
    // in the table to be covered by that.
    app.eventNum_[c.event] = 0;
    c.arrange();
    const int32_t before = Time();
    Update();
    EXPECT_EQ(Runs(c.event), 1);
    EXPECT_EQ(CalendarStepped(before), !c.ends);
    Update(2);
    EXPECT_EQ(Runs(c.event), 1) << "once";
  }
  // Parts got once event 479 has run: no event 162.
  app.eventNum_[162] = 0;
  // The contract from the second case is still in force here, and 162 itself may run again. Event
  // 479 having run is the condition under test.
  app.eventNum_[479] = 1;
  Update();
  EXPECT_EQ(Runs(162), 0);
  // Arms got before the contract: no event 161.
  app.eventNum_[161] = 0;
  // The contract flag is taken away after event 161 was made possible, so arms alone must not fire
  // it.
  app.Off(AppData::FLAG_YARROW);
  Update();
  EXPECT_EQ(Runs(161), 0);
}

// The blocks share one game and run in order. Each one removes its cause at the end, as otherwise
// its screen would open again in the next block and hide the one expected there.
TEST_F(BaseChecks, TheChainOpensItsScreensByType) {
  AppData& app = App();
  {
    SCOPED_TRACE("the ending");
    app.On(AppData::FLAG_ENDING);
    Update();
    EXPECT_EQ(TopType(), 149);
    app.Off(AppData::FLAG_ENDING);
  }
  {
    SCOPED_TRACE("more aircraft than the hangar holds");
    // Owning an aircraft for the first time would fire event 137 and end the update before the
    // sale screen could be seen.
    app.eventNum_[137] = 1;
    // The loop includes the maximum itself, so it adds one aircraft more than fits: with a maximum
    // of 4, i runs from 0 to 4 and adds five. The screen gets that excess of 1 in arg1_.
    for (int32_t i = 0; i <= app.GetAirplaneMax(); ++i) app.airplanes_.push_back(std::make_shared<game::Airplane>());
    Update();
    const auto sale = TakeTop();
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->type_, 69);
    EXPECT_EQ(sale->arg1_, 1);
    EXPECT_EQ(Runs(551), 1);
    Update();
    EXPECT_EQ(TopType(), 69) << "again at every update until enough are sold";
    app.airplanes_.clear();
  }
  {
    SCOPED_TRACE("a mercenary without sorties");
    auto mercenary = std::make_shared<game::Character>(40);
    mercenary->type_ = game::Character::TYPE_NPC_PILOT;
    mercenary->name_ = u"Merc";
    mercenary->state_ = game::Character::STATE_MEMBER;
    // Using up every sortie leaves a remainder below 1, the state in which a contract expires. The
    // two assertions after this make sure the block tests that case.
    mercenary->sortieCount_ = mercenary->mercenarySortieMax_;
    app.members_.push_back(mercenary);
    ASSERT_TRUE(mercenary->IsMercenary());
    ASSERT_LT(mercenary->GetSortieRemain(), 1);
    // The wait is preset to 13, so the first update is the 14th and opens nothing, and the second
    // is the 15th and opens screen 87. This saves running the whole wait.
    mercenary->mercenaryExpireWait_ = 13;
    Update();
    EXPECT_EQ(TopType(), -1) << "the 14th update";
    Update();
    const auto expired = TakeTop();
    ASSERT_NE(expired, nullptr);
    EXPECT_EQ(expired->type_, 87);
    EXPECT_EQ(expired->chara_, mercenary);
    EXPECT_EQ(Runs(218), 1);
    app.members_.pop_back();
  }
  {
    SCOPED_TRACE("a finished construction");
    const auto floor = app.hangar_->floors_[0][0];
    ASSERT_NE(floor, nullptr);
    const int32_t model = floor->modelId_;
    const int32_t number = floor->number_;
    // A number other than 0 shows whether finishing the construction resets it. The model and
    // number are remembered above so that the floor can be put back.
    floor->number_ = 1;
    floor->state_ = game::HangarFloor::STATE_BUILD;
    // Begun 1000 ms ago with a length of 500 ms, the construction has been over for 500 ms when
    // the update looks at it.
    floor->buildTimeBegin_ = AppData::GetTimeMillis() - 1000;
    floor->buildTimeLength_ = 500;
    Update();
    const auto finished = TakeTop();
    ASSERT_NE(finished, nullptr);
    EXPECT_EQ(finished->type_, 186);
    ASSERT_EQ(finished->ary1_.size(), 1u);
    EXPECT_EQ(finished->ary1_[0]->GetFloor(), floor);
    EXPECT_EQ(floor->state_, game::HangarFloor::STATE_BUILT);
    EXPECT_EQ(floor->modelId_, model);
    EXPECT_EQ(floor->number_, 1) << "a second floor of its model stays the second";
    EXPECT_EQ(Runs(545), 1);
    floor->state_ = game::HangarFloor::STATE_BUILD;
    // Begun now with a length of 60 seconds: the same floor in the same state must be left alone
    // until its time is up.
    floor->buildTimeBegin_ = AppData::GetTimeMillis();
    floor->buildTimeLength_ = 60000;
    Update();
    EXPECT_EQ(TopType(), -1) << "a construction still running";
    EXPECT_EQ(floor->state_, game::HangarFloor::STATE_BUILD);
    floor->Init(model);
    // Written after Init, so the remembered number stands whatever Init sets.
    floor->number_ = number;
  }
}

// Each update moves one step from the pending points to the rank points. The step's size does not
// shrink to fit what is pending, so the pending count can end below zero as a debt that later
// points pay off.
TEST_F(BaseChecks, PendingRankPointsMoveOneStepAnUpdateEvenPastWhatIsPending) {
  const struct Case {
    // Traced for three cases: 108 points and a step of 3 make 111, which reaches the 110 of rank
    // 20 and leaves 1 point at rank 21. Pending 5 becomes 2. 230 points pay 110 for rank 20 and
    // 115 for rank 21, leaving 5 at rank 22.
    const char* name;
    int32_t rank, points, pending;
    int32_t wantRank, wantPoints, wantPending;
    bool screen;
  } cases[] = {
      {"2 pending, 110 needed: a step of 3", 20, 0, 2, 20, 3, -1, false},
      {"nothing pending below 1", 20, 3, -1, 20, 3, -1, false},
      {"a step that reaches the next rank", 20, 108, 5, 21, 1, 2, true},
      {"a small rank steps by 1", 1, 0, 4, 1, 1, 3, false},
      {"the highest rank takes all and keeps no points", 999, 40, 7, 999, 0, 0, false},
      {"points over the next rank without anything pending", 20, 230, 0, 22, 5, 0, true},
  };
  // Puts the scene well past its first 15 updates, in which no points move.
  base_->frame_ = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Int(AppData::SAVEI_RANK) = c.rank;
    Int(AppData::SAVEI_RANKPOINT) = c.points;
    Int(AppData::SAVEI_RANKPOINT_ADD) = c.pending;
    Update();
    EXPECT_EQ(Int(AppData::SAVEI_RANK), c.wantRank);
    EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT), c.wantPoints);
    EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_ADD), c.wantPending);
    const auto top = TakeTop();
    // A rise over two ranks opens one screen, not two: its values are the rank before the update
    // and the rank after it, 20 and 22 in the last case.
    ASSERT_EQ(top != nullptr, c.screen);
    if (top) {
      EXPECT_EQ(top->type_, 59);
      EXPECT_EQ(top->value1_, c.rank);
      EXPECT_EQ(top->value2_, c.wantRank);
    }
  }
  // The next point added is absorbed by the step taken ahead.
  Int(AppData::SAVEI_RANK) = 20;
  Int(AppData::SAVEI_RANKPOINT) = 3;
  Int(AppData::SAVEI_RANKPOINT_ADD) = -1;
  // The debt of -1 plus 1 new point gives 0 pending, and with nothing pending there is no step:
  // the points stay at 3.
  App().AddRankPoint(1);
  Update();
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT), 3);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_ADD), 0);
  // Nothing moves in the first 15 updates of a scene.
  base_->ChangeState(GameForm::STATE_PUB);
  Int(AppData::SAVEI_RANKPOINT_ADD) = 5;
  // Changing the scene starts the 15 quiet updates again. The 16th takes the usual step of 3 at
  // rank 20, so 5 pending become 2.
  Update(15);
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_ADD), 5);
  Update();
  EXPECT_EQ(Int(AppData::SAVEI_RANKPOINT_ADD), 2);
}

TEST_F(BaseChecks, ThePeriodicGroupsReachTheScanEvery14And109And614Updates) {
  for (int32_t i = 0; i < 3; ++i) {
    // The short, middle and long groups keep their waits and times in consecutive slots, so
    // counting up from the short one reaches all three.
    Int(AppData::SAVEI_SCRIPT_SHORT_WAIT + i) = 0;
    Long(AppData::SAVEL_SCRIPT_SHORT_TIME + i) = 0;
  }
  const auto shortRecord = std::make_shared<ScanRecord>(AppData::TIMING_SHORT, updates_);
  const auto middleRecord = std::make_shared<ScanRecord>(AppData::TIMING_MIDDLE, updates_);
  const auto longRecord = std::make_shared<ScanRecord>(AppData::TIMING_LONG, updates_);
  AppData& app = App();
  for (const auto& record : {shortRecord, middleRecord, longRecord}) {
    app.checkScriptData_[static_cast<size_t>(record->GetTiming())].push_back(record);
    // An index at the end of the group marks it as already scanned. Its record is not tested until
    // the calendar sets the group going again, so the first entry in the log gives the length of
    // the period.
    app.checkScriptIndex_[record->GetTiming()] = static_cast<int32_t>(app.checkScriptData_[record->GetTiming()].size());
  }
  // 1250 updates hold eleven middle scans, at 110, 219 and so on to 1200, and two long ones, at
  // 615 and 1229. The next long one would come at 1843.
  Update(1250);
  // A screen on top of the base would have held back its updates, and the numbers below would then
  // be off for a reason other than the periods.
  ASSERT_EQ(FormManager::GetInstance().GetTopForm(), base_) << "nothing covered the base";
  // Each group is scanned in the update after the calendar re-armed it.
  ASSERT_FALSE(shortRecord->tested.empty());
  // The calendar runs at the end of the chain, after the scan. A group re-armed in update 14 is
  // therefore tested in update 15, and later scans follow at the plain period of 14.
  EXPECT_EQ(shortRecord->tested.front(), 15);
  for (size_t i = 1; i < shortRecord->tested.size(); ++i) {
    EXPECT_EQ(shortRecord->tested[i] - shortRecord->tested[i - 1], 14) << i;
  }
  EXPECT_EQ(middleRecord->tested.size(), 11u);
  EXPECT_EQ(middleRecord->tested.front(), 110);
  EXPECT_EQ(middleRecord->tested.back() - middleRecord->tested.front(), 10 * 109);
  EXPECT_EQ(longRecord->tested, (std::vector<int32_t>{615, 1229}));
}

TEST_F(BaseChecks, AFiringThatShowsNothingKeepsItsPlaceWhereAVisibleOnePausesTheScan) {
  AppData& app = App();
  const auto first = std::make_shared<ScanRecord>(AppData::TIMING_FRAME, updates_);
  const auto behind = std::make_shared<ScanRecord>(AppData::TIMING_FRAME, updates_);
  Scan(AppData::TIMING_FRAME, first);
  Scan(AppData::TIMING_FRAME, behind);
  // Fires without any visible effect, so there is nothing for the player to look at and no reason
  // to pause. The scan stays on this record and tests it again in the next update.
  first->fire = [] { return true; };
  Update(3);
  EXPECT_EQ(first->tested, (std::vector<int32_t>{1, 2, 3})) << "tested again at each update";
  EXPECT_TRUE(behind->tested.empty()) << "the scan stops at the record that fired";
  EXPECT_EQ(app.checkScriptWait_, 0) << "no pause";

  // A firing that queues a pop-up message pauses the scan 40 to 79 updates.
  first->fire = [&app] {
    // The number is the count of messages already queued, so the text differs as the queue grows.
    app.AddPopupMessage(0, u"found " + orvel::JString::ValueOf(static_cast<int32_t>(app.popupMessages_.size())));
    return true;
  };
  Update();
  const int32_t pause = app.checkScriptWait_;
  EXPECT_GE(pause, 40);
  EXPECT_LE(pause, 79);
  const size_t tested = first->tested.size();
  // Running exactly as many updates as were drawn brings the wait down to 0 without a scan. The
  // scan resumes in the update after that.
  Update(pause);
  EXPECT_EQ(first->tested.size(), tested) << "nothing is scanned during the pause";
  EXPECT_EQ(app.checkScriptWait_, 0);
  first->notFind = false;
  Update();
  EXPECT_EQ(behind->tested.size(), 1u) << "the scan goes on once the pause is over";

  // The pause is drawn from 40 to 79, both ends reached.
  int32_t least = 1000;
  int32_t most = 0;
  first->notFind = true;
  // If all 40 values are equally likely, the chance that 600 draws miss a given end is about 1 in
  // 4 million, so the exact checks on both ends hold in practice.
  for (int32_t i = 0; i < 600; ++i) {
    // Each pass clears the wait the last one drew and goes back to the first record. With a wait
    // left standing, the scan would not run and nothing new would be drawn.
    app.checkScriptWait_ = 0;
    app.checkScriptIndex_[AppData::TIMING_FRAME] = 0;
    app.UpdateCheckScript();
    least = std::min(least, app.checkScriptWait_);
    most = std::max(most, app.checkScriptWait_);
  }
  EXPECT_EQ(least, 40);
  EXPECT_EQ(most, 79);
}

TEST_F(BaseChecks, TwoDelayedEventsDueInOneUpdateRunInListOrder) {
  AppData& app = App();
  constexpr int32_t BIT = 0x4000;  // a flag bit no rule of the base reads
  // A script is a table with one command in each row, here the flag command followed by the bit it
  // acts on.
  const game::IntTable on{game::IntArray({game::EventData::SCR_FLAG_ON, BIT})};
  const game::IntTable off{game::IntArray({game::EventData::SCR_FLAG_OFF, BIT})};
  const struct {
    const char* name;
    game::IntTable firstScript, secondScript;
    bool flagAfter;
  } cases[] = {{"on, then off", on, off, false}, {"off, then on", off, on, true}};
  // Both orders are tried because the scripts undo each other: the flag left at the end shows
  // which ran last, so one fixed result can't pass by chance.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app.delayEvents_.clear();
    // The third argument is the wait in updates, the fourth the hour it is bound to, with -1 for
    // any hour, and the fifth the character who talks. A wait of 1 makes the event due in the next
    // update.
    app.delayEvents_.push_back(
        std::make_shared<game::DelayEvent>(c.firstScript, 0, 1, -1, 3, String(), game::IntArray()));
    app.delayEvents_.push_back(
        std::make_shared<game::DelayEvent>(c.secondScript, 0, 1, -1, 4, String(), game::IntArray()));
    Update();
    EXPECT_TRUE(app.delayEvents_.empty()) << "both ran";
    EXPECT_EQ(app.Check(BIT), c.flagAfter);
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 4) << "each takes its character";
  }
  // One waiting for another hour does not count down; one of two waits
  // once more.
  const int32_t otherHour = (app.GetHour() + 5) % 24;
  // After one update the first event still has its wait of 1, as its hour is not here, and the
  // second has gone from 2 to 1. The second update runs the latter and leaves the former in the
  // list.
  app.delayEvents_.clear();
  app.delayEvents_.push_back(std::make_shared<game::DelayEvent>(on, 0, 1, otherHour, 3, String(), game::IntArray()));
  app.delayEvents_.push_back(std::make_shared<game::DelayEvent>(on, 0, 2, -1, 3, String(), game::IntArray()));
  Update();
  ASSERT_EQ(app.delayEvents_.size(), 2u);
  EXPECT_EQ(app.delayEvents_[0]->wait_, 1);
  EXPECT_EQ(app.delayEvents_[1]->wait_, 1);
  Update();
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.delayEvents_[0]->hour_, otherHour);
}

TEST_F(BaseChecks, AQueuedPopupScriptRunsWhenItsWaitIsOverAndNoMessageShows) {
  AppData& app = App();
  const int64_t money = Long(AppData::SAVEL_MONEY);
  // The arguments are the key, the script, the message id, the message text, the character and the
  // wait in updates. The checks below find them again in the message as PMSGINT_KEY 7, PMSGINT_ID
  // 3 and PMSGINT_CHARACTER 2.
  app.AddPopupScriptBuffer(7, game::IntArray({game::EventData::SCR_MONEY, 70}), 3, u"のこり", 2, 2);
  app.AddPopupScriptBuffer(8, game::IntArray({game::EventData::SCR_MONEY, 5}), 0, u"", -1, 0);
  app.popupMessages_.clear();
  app.AddPopupMessage(0, u"showing");
  // The message holds back both entries, the second too although its wait is 0. The first entry's
  // wait still counts down meanwhile, which is why it is over one update later.
  Update();
  EXPECT_EQ(app.popupScriptBuffer_.size(), 2u) << "a message shows";
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), money);
  app.popupMessages_.clear();
  Update();
  // The first entry's wait of 2 is over at the second update: it goes
  // first and its message shows.
  ASSERT_EQ(app.popupScriptBuffer_.size(), 1u);
  EXPECT_EQ(app.popupScriptBuffer_[0].info[2], 8);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), money + 70);
  ASSERT_EQ(app.popupMessages_.size(), 1u);
  EXPECT_EQ(app.popupMessages_[0].ints[AppData::PMSGINT_ID], 3);
  EXPECT_EQ(app.popupMessages_[0].ints[AppData::PMSGINT_KEY], 7);
  EXPECT_EQ(app.popupMessages_[0].ints[AppData::PMSGINT_CHARACTER], 2);
  // The first entry's own message is now showing and would hold back the second, so it is cleared
  // before the next update.
  app.popupMessages_.clear();
  Update();
  EXPECT_TRUE(app.popupScriptBuffer_.empty());
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), money + 75);
  EXPECT_TRUE(app.popupMessages_.empty()) << "an entry without a message shows none";
}

TEST_F(BaseChecks, TheRemindersStartTogetherOnceTheirCausesApplyAndStopWithThem) {
  AppData& app = App();
  // With time standing still, the remaining times stored by the base can be compared exactly with
  // the ones worked out later by the test.
  sys::ScopedClock held(std::make_shared<testsupport::HeldClock>(AppData::GetTimeMillis()));
  Int(AppData::SAVEI_STORE_OVERFLOW) = 1;
  Long(AppData::SAVEL_SWEEP_TIME) = AppData::GetTimeMillis();
  auto plane = std::make_shared<game::Airplane>();
  plane->fallTime_ = AppData::GetTimeMillis() - 1000;
  app.salvageAirplanes_.push_back(plane);
  // The first salvaged aircraft has an event of its own; marking it as run leaves only the
  // reminder to look for.
  app.eventNum_[184] = 1;
  app.popupMessages_.clear();
  app.popupScriptBuffer_.clear();
  app.AddPopupMessage(0, u"wait");
  Update();
  EXPECT_FALSE(base_->noticeGarbageShow_[0]) << "not while a message waits";
  app.popupMessages_.clear();
  Update();
  EXPECT_TRUE(base_->noticeGarbageShow_[0]);
  EXPECT_TRUE(base_->noticeGarbageShow_[1]);
  // The counter starts below zero and the reminder waits until it has run up. The 20 further
  // updates of the second keep the two from appearing on top of each other.
  EXPECT_EQ(base_->noticeGarbageFrame_[0], -10);
  EXPECT_EQ(base_->noticeGarbageFrame_[1], -30) << "the second started in the same update waits longer";
  EXPECT_EQ(base_->noticeGarbageRemaining_[0], app.GetRemainingSweepTime());
  EXPECT_EQ(base_->noticeGarbageRemaining_[1], plane->GetSalvageTimeLimit());
  // Locked: the reminder is not raised again while its cause lasts.
  base_->noticeGarbageShow_[0] = false;
  Update();
  EXPECT_FALSE(base_->noticeGarbageShow_[0]);
  app.salvageAirplanes_.clear();
  Update();
  EXPECT_FALSE(base_->noticeGarbageShow_[1]) << "its cause gone";
  EXPECT_FALSE(base_->noticeGarbageLock_[1]);
  Int(AppData::SAVEI_STORE_OVERFLOW) = 0;
  // One update without the overflow releases the lock. When the overflow returns the reminder is
  // raised once more, and being the only one to start, it gets the shorter wait of 10.
  Update();
  Int(AppData::SAVEI_STORE_OVERFLOW) = 1;
  Update();
  EXPECT_TRUE(base_->noticeGarbageShow_[0]) << "raised again once its cause came back";
  EXPECT_EQ(base_->noticeGarbageFrame_[0], -10);
}

TEST_F(BaseChecks, TheSockKeepsItsPresentUntilTheTwentyFourthOfDecember) {
  AddItem(647)->stock_ = 2;
  AddItem(648);
  // The calendar date is taken in the player's zone, so the clock has to be set with the same
  // offset for noon to fall on the intended day.
  const int64_t offset = game::detail::PlayerZoneOffset(App());
  const struct {
    // 24 and 25 December mark the edge on one side, 30 November and 1 December the edge on the
    // other. The sock stays closed only within those days of December, so a present left over from
    // an earlier year opens in January or November.
    int32_t month, day;
    bool opened;
  } cases[] = {{12, 1, false}, {12, 24, false}, {12, 25, true}, {1, 3, true}, {11, 30, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
    auto clock = std::make_shared<testsupport::HeldClock>(
        game::detail::LocalCalendarTime(2026, c.month, c.day, 12, 0, 0, 0, offset));
    sys::ScopedClock scoped(clock);
    // Opening turns the whole stack of 647 into 648, so the stocks are set back to 2 and 0 for
    // each date.
    App().GetItem(647, 0)->stock_ = 2;
    App().GetItem(648, 0)->stock_ = 0;
    App().popupMessages_.clear();
    // Only at the fifth update of every 60.
    base_->frame_ = 3;
    Update();
    EXPECT_EQ(App().GetStockItem(647), 2);
    Update();
    EXPECT_EQ(App().GetStockItem(647), c.opened ? 0 : 2);
    EXPECT_EQ(App().GetStockItem(648), c.opened ? 2 : 0);
    EXPECT_EQ(App().popupMessages_.size(), c.opened ? 1u : 0u);
  }
}

TEST_F(BaseChecks, TheDebugMoneyKeyActsOnlyWithTheDebugSwitchesOn) {
  testsupport::ConfigSnapshot config;
  Canvas& canvas = Canvas::GetInstance();
  const struct {
    const char* name;
    // The key needs moneyUp and at least one of the other two. With moneyUp alone, as in the first
    // case, it adds nothing.
    bool debug, check, moneyUp;
    int64_t added;
  } cases[] = {
      {"product build", false, false, true, 0},
      {"debug build", true, false, true, 100000},
      {"text-check build", false, true, true, 100000},
      {"debug build, key switched off", true, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    orvel::Config::DEBUG = c.debug;
    game::MyConfig::LTCHECK = c.check;
    orvel::Config::DEBUG_MONEYUP = c.moneyUp;
    const int64_t before = Long(AppData::SAVEL_MONEY);
    canvas.KeyDown(Canvas::KEY_POUND, false);
    Update();
    // The release is settled before the next case, so that case's KeyDown counts as a new press
    // rather than a key still held.
    canvas.KeyUp(Canvas::KEY_POUND);
    canvas.DecideKeyState();
    EXPECT_EQ(Long(AppData::SAVEL_MONEY) - before, c.added);
  }
  orvel::Config::DEBUG = false;
  game::MyConfig::LTCHECK = false;
}

// A wappen event that has run while its aircraft is neither acquired nor still on its way gets its
// run count set back to 0, so it can fire again and the player does not lose the aircraft.
TEST_F(BaseChecks, WhileActiveAWappenEventWhoseAircraftNeverCameIsArmedAgainAndTheBellComesBack) {
  AppData& app = App();
  auto model = std::make_shared<game::AirplaneData>();
  auto wappen = std::make_shared<game::WappenData>();
  wappen->eventId_ = 552;
  wappen->plane_ = model;
  app.wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>({wappen});
  const struct {
    const char* name;
    bool acquired;
    bool pending;
    int32_t runsAfter;
  } cases[] = {
      {"not acquired", false, false, 0},
      {"acquired", true, false, 1},
      {"its delayed rest pending", false, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    model->isAcquire_ = c.acquired;
    app.eventNum_[552] = 1;
    app.delayEvents_.clear();
    if (c.pending) {
      // A wait of 50 keeps the event in the list through the single update of this case, and
      // delayId_ ties it to event 552. While it is pending, the aircraft may still come and the
      // count must stay at 1.
      auto rest = std::make_shared<game::DelayEvent>(game::IntTable(0), 0, 50, -1, 0, String(), game::IntArray());
      rest->delayId_ = 552;
      app.delayEvents_.push_back(rest);
    }
    Update();
    EXPECT_EQ(Runs(552), c.runsAfter);
  }
  // The pending rest and the wappen are removed so that the bell is the only thing the remaining
  // updates can change.
  app.delayEvents_.clear();
  app.wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>(0);

  const int64_t now = AppData::GetTimeMillis();
  sys::ScopedClock held(std::make_shared<testsupport::HeldClock>(now));
  // 115200000 ms are 32 hours. The pair lies one millisecond to either side of the limit, which
  // needs the held clock: with a running one, 115199999 could pass the limit before the update
  // reads it.
  for (const auto& [ago, back] : {std::pair<int64_t, bool>{115199999, false}, {115200000, true}}) {
    Int(AppData::SAVEI_BELL_ABSENCE) = 1;
    Long(AppData::SAVEL_BELL_ABSENCE_TIME) = now - ago;
    Update();
    EXPECT_EQ(Int(AppData::SAVEI_BELL_ABSENCE), back ? 0 : 1) << ago;
  }
}

TEST_F(BaseChecks, ANewDayIsCountedOnEveryTwentiethUpdateAndEndsThatUpdate) {
  AppData& app = App();
  app.On(AppData::FLAG_YARROW);
  // The last boot was counted yesterday.
  Long(AppData::SAVEL_LAST_BOOT_TIME) = AppData::GetTimeMillis() - game::detail::DAY_MS;
  const int32_t total = Int(AppData::SAVEI_BOOT_DAYS_TOTAL);
  // Starts the count of 20 afresh, so 19 updates fall short and the next one makes the check.
  base_->bootDayCheckFrame_ = 1;
  Update(19);
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), total) << "not between the twentieth updates";
  const int32_t before = Time();
  Update();
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), total + 1);
  EXPECT_FALSE(CalendarStepped(before)) << "the counted day ends the update";
  // Closes a screen the new day may have opened, so that the base goes on receiving the following
  // 20 updates.
  TakeTop();
  // Exactly enough updates to reach the next check. The last boot time is now today's, so the
  // total stays as it is.
  Update(20);
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), total + 1) << "the same day again counts nothing";
}

TEST_F(BaseChecks, TheWappenEventsNameTheirWappensOneAfterTheOther) {
  AppData& app = App();
  auto gold = std::make_shared<game::WappenData>();
  gold->name_ = u"金";
  auto platinum = std::make_shared<game::WappenData>();
  platinum->name_ = u"白金";
  // The order matters: event 552 is told with the name of the first entry and 553 with that of the
  // second.
  app.wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>({gold, platinum});
  app.eventNum_[552] = 0;
  app.eventNum_[553] = 0;
  int32_t before = Time();
  // The first update stops at event 552 and the second at 553, so the calendar moves only in the
  // third.
  Update();
  EXPECT_EQ(Runs(552), 1);
  EXPECT_EQ(Runs(553), 0) << "one a update";
  EXPECT_EQ(app.scriptArgStrings_, String(u"金"));
  EXPECT_FALSE(CalendarStepped(before));
  Update();
  EXPECT_EQ(Runs(553), 1);
  EXPECT_EQ(app.scriptArgStrings_, String(u"白金"));
  before = Time();
  Update();
  EXPECT_TRUE(CalendarStepped(before));
}

TEST_F(BaseChecks, TheFirstSalvagedAircraftIsToldWithTheAreaWhereItFell) {
  AppData& app = App();
  auto area = std::make_shared<game::AreaData>();
  area->name_ = u"北の海";
  // fallField_ is an index into this table. The area sits at 1 with nothing at 0, so a wrong index
  // can't yield its name.
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>({nullptr, area});
  auto plane = std::make_shared<game::Airplane>();
  // A fall time of now keeps the aircraft within its salvage time, since one that has run out
  // opens the screen for lost aircraft.
  plane->fallTime_ = AppData::GetTimeMillis();
  plane->fallField_ = 1;
  app.salvageAirplanes_.push_back(plane);
  app.eventNum_[184] = 0;
  Update();
  EXPECT_EQ(Runs(184), 0) << "before the contract";
  app.On(AppData::FLAG_YARROW);
  Update();
  EXPECT_EQ(Runs(184), 1);
  // A script takes its text arguments as one string with a tab between them: first the aircraft's
  // name, then the area's.
  EXPECT_EQ(app.scriptArgStrings_, plane->GetName() + u"\t北の海");
  app.salvageAirplanes_.clear();
}

TEST_F(BaseChecks, AClosedChallengeOpensAgainOnceATicketIsThere) {
  AppData& app = App();
  auto area = std::make_shared<game::AreaData>();
  area->name_ = u"試練の空";
  app.challengeArea_ = area;
  const struct {
    int32_t tickets;
    bool opens;
  } cases[] = {{0, false}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tickets);
    Int(AppData::SAVEI_CHALLENGE_CLOSE) = 1;
    // The medals of the closed challenge show whether it really began anew: they go from 9 to 0
    // when it opens and stay at 9 while there is no ticket.
    Int(AppData::SAVEI_CHALLENGE_MEDAL) = 9;
    Int(AppData::SAVEI_CHALLENGE_TICKET) = c.tickets;
    Long(AppData::SAVEL_CHALLENGE_TICKET_TIME) = AppData::GetTimeMillis();
    app.popupMessages_.clear();
    Update();
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_CLOSE), c.opens ? 0 : 1);
    EXPECT_EQ(Int(AppData::SAVEI_CHALLENGE_MEDAL), c.opens ? 0 : 9);
    ASSERT_EQ(app.popupMessages_.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_NE(app.popupMessages_[0].layout->GetText().IndexOf(u"試練の空"), -1) << "the area is named";
    }
  }
}

TEST_F(BaseChecks, AnAcceptedQuestThatCanBeClearedIsToldOnceAtTheFifteenthUpdateOfSixty) {
  AppData& app = App();
  auto posted = std::make_shared<game::Quest>();
  posted->name_ = u"posted";
  posted->state_ = game::Quest::STATE_POST;
  auto accepted = std::make_shared<game::Quest>();
  accepted->name_ = u"accepted";
  accepted->state_ = game::Quest::STATE_ACCEPT;
  for (const auto& quest : {posted, accepted}) {
    quest->questType_ = game::QuestData::QUESTTYPE_INVEST;
    quest->questData_ = game::IntArray({1});
  }
  // The posted quest comes first and has the same clear condition, so the name in the event proves
  // that the search skips quests not yet accepted.
  app.questList_ = {posted, accepted};
  ASSERT_TRUE(accepted->CheckClear());
  app.eventNum_[227] = 0;
  // From 13, the two updates are the 14th and the 15th of the 60.
  base_->frame_ = 13;
  Update();
  EXPECT_EQ(Runs(227), 0) << "the fourteenth update";
  Update();
  EXPECT_EQ(Runs(227), 1);
  EXPECT_EQ(app.scriptArgStrings_, String(u"accepted")) << "the first accepted one, not the posted one";
  // The next update is the 75th, again the 15th of a block of 60, so only the run count keeps the
  // event from being told a second time.
  base_->frame_ = 74;
  Update();
  EXPECT_EQ(Runs(227), 1) << "once";
  app.questList_.clear();
}

TEST_F(BaseChecks, TheReviewRequestAsksOnceItIsDueAndThanksAfterTheStorePage) {
  Int(AppData::SAVEI_REVIEW_STATE) = 1;
  Update();
  EXPECT_EQ(Runs(555), 1);
  const auto dialog = std::dynamic_pointer_cast<game::SubForm>(base_->dialog_);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->dialogId_, 8011);
  EXPECT_EQ(dialog->GetButtons().Length(), 2);
  EXPECT_EQ(FormManager::GetInstance().GetTopForm(), base_->dialog_) << "pushed";
  // The dialog is taken off the forms and the base's own pointer to it is dropped, so the next
  // update runs as though the player had closed it.
  FormManager::GetInstance().Pop(base_->dialog_);
  FormManager::GetInstance().ExecuteInitAndFinish();
  base_->dialog_.reset();
  // 2 means the player has been to the store page. The update thanks once and sets -1, from which
  // neither event fires again.
  Int(AppData::SAVEI_REVIEW_STATE) = 2;
  const int32_t before = Time();
  Update();
  EXPECT_EQ(Int(AppData::SAVEI_REVIEW_STATE), -1);
  EXPECT_EQ(Runs(556), 1);
  EXPECT_FALSE(CalendarStepped(before));
  Update();
  EXPECT_EQ(Runs(556), 1);
  EXPECT_EQ(Runs(555), 1);
}

TEST_F(BaseChecks, PocketMoneyIsOfferedOnTheFifthUpdateWithLittleMoneyUnderContract) {
  AppData& app = App();
  app.On(AppData::FLAG_YARROW);
  const struct Case {
    const char* name;
    int64_t money;
    bool firstRun;  // event 276 has run before
    int32_t fires;  // the event that fires on the fifth update, -1 none
  } cases[] = {
      {"999 money", 999, false, 276},
      {"1000 money", 1000, false, -1},
      {"the second time", 500, true, 277},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    app.eventNum_[276] = c.firstRun ? 1 : 0;
    app.eventNum_[277] = 0;
    // The counter runs up only while money is short, so each case starts it at 0: four updates do
    // nothing and the fifth makes the offer. With 1000 money it is still 0 after five.
    base_->rackMoneyCountArbeit_ = 0;
    Long(AppData::SAVEL_MONEY) = c.money;
    Update(4);
    EXPECT_EQ(Runs(276), c.firstRun ? 1 : 0);
    EXPECT_EQ(Runs(277), 0);
    const int32_t before = Time();
    Update();
    if (c.fires == -1) {
      EXPECT_EQ(Runs(277), 0);
      EXPECT_EQ(base_->rackMoneyCountArbeit_, 0);
      continue;
    }
    EXPECT_EQ(Runs(c.fires), 1);
    // Holds for both offers: the first, event 276, also leaves 277 marked as run, so a player gets
    // one of the two and not the other later on.
    EXPECT_EQ(Runs(277), 1) << "never offered again";
    EXPECT_FALSE(CalendarStepped(before));
    // More than five updates, so a counter that had started again would have come round to another
    // offer.
    Update(6);
    EXPECT_EQ(Runs(c.fires), 1);
  }
}

TEST_F(BaseChecks, TheTrainingTalkWaitsSixtyUpdatesAfterTheSecondSortie) {
  AppData& app = App();
  const struct {
    bool contract;
    int32_t speaker;
  } cases[] = {{true, 0}, {false, 5}};
  for (const auto& c : cases) {
    app.eventNum_[155] = 0;
    if (c.contract) {
      app.On(AppData::FLAG_YARROW);
    } else {
      app.Off(AppData::FLAG_YARROW);
    }
    Int(AppData::SAVEI_ADVENTURE_COUNT) = 2;
    // From 58, the first update makes 59 and the second 60, where the talk starts.
    Int(AppData::SAVEI_TUTO_TRAINING_DEALY) = 58;
    Update();
    EXPECT_EQ(Runs(155), 0);
    Update();
    EXPECT_EQ(Runs(155), 1);
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), c.speaker);
  }
  Int(AppData::SAVEI_ADVENTURE_COUNT) = 1;
  app.eventNum_[155] = 0;
  // The wait is long over, which leaves the count of 1 sortie as the thing that holds the talk
  // back.
  Int(AppData::SAVEI_TUTO_TRAINING_DEALY) = 100;
  Update();
  EXPECT_EQ(Runs(155), 0) << "not before the second sortie";
}

TEST_F(BaseChecks, ToolsBoxesAndLostAircraftOpenTheirScreens) {
  AppData& app = App();
  app.On(AppData::FLAG_YARROW);
  const auto tool = AddItem(40);
  // Having an effect when used is what makes this item a tool. The same item then serves as the
  // box in the second block.
  tool->GetData()->toolUseEffect_ = game::IntArray({1, 2});
  tool->stock_ = 1;
  {
    SCOPED_TRACE("a cafe tool in stock");
    Int(AppData::SAVEI_GET_USETOOL) = 1;
    const int32_t before = Time();
    Update();
    EXPECT_EQ(Runs(514), 1);
    EXPECT_FALSE(CalendarStepped(before));
    Update();
    EXPECT_EQ(Runs(514), 1);
  }
  {
    SCOPED_TRACE("the box being opened");
    Int(AppData::SAVEI_OPEN_BOX_ITEM) = 40;
    Long(AppData::SAVEL_OPEN_BOX_BEGIN) = AppData::GetTimeMillis();
    Long(AppData::SAVEL_OPEN_BOX_TIME) = 600000;
    Update();
    EXPECT_EQ(TopType(), -1) << "not yet open";
    // Begun exactly its full 600000 ms, ten minutes, ago. Any time that passes before the update
    // only adds to that, so the box is due.
    Long(AppData::SAVEL_OPEN_BOX_BEGIN) = AppData::GetTimeMillis() - 600000;
    Update();
    const auto open = TakeTop();
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->type_, 158);
    EXPECT_EQ(open->itemData_, tool->GetData());
    EXPECT_EQ(open->mode_, 1);
    EXPECT_EQ(open->arg1_, 1);
    EXPECT_EQ(Runs(517), 1);
    // The item is still marked as being opened but none is in stock, so the update drops the mark
    // instead of opening the screen again.
    tool->stock_ = 0;
    Update();
    EXPECT_EQ(Int(AppData::SAVEI_OPEN_BOX_ITEM), -1) << "no box left";
  }
  {
    SCOPED_TRACE("an aircraft lost from the salvage list");
    // Under contract, an aircraft in the salvage list would first fire event 184, so that one is
    // marked as run.
    app.eventNum_[184] = 1;
    auto lost = std::make_shared<game::Airplane>();
    // A fall at time 0 lies far behind any present clock, so the salvage time has run out.
    lost->fallTime_ = 0;
    app.salvageAirplanes_.push_back(lost);
    Update();
    const auto screen = TakeTop();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->type_, 181);
    ASSERT_EQ(screen->ary1_.size(), 1u);
    EXPECT_EQ(screen->ary1_[0]->GetPlane(), lost);
    app.salvageAirplanes_.clear();
  }
  {
    SCOPED_TRACE("the arena's result screen");
    auto result = std::make_shared<game::SubForm>(206);
    base_->dialogArenaResult_ = result;
    Update();
    EXPECT_EQ(TakeTop(), result);
    // The base gives the screen up when it opens it; a pointer kept here would open it again at
    // the next update.
    EXPECT_EQ(base_->dialogArenaResult_, nullptr);
  }
}

TEST_F(BaseChecks, AScreenThatAsksForItHasTheBaseSaveAtItsNextUpdate) {
  const struct {
    int32_t type;
    bool reserves;
  } cases[] = {{5, false}, {7, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    // Cleared before each push, so the flag read afterwards comes from this screen type alone:
    // type 7 sets it and type 5 does not.
    base_->ReserveAutoSave = false;
    FormManager::GetInstance().Push(std::make_shared<game::SubForm>(c.type));
    FormManager::GetInstance().ExecuteInitAndFinish();
    EXPECT_EQ(base_->ReserveAutoSave, c.reserves);
    TakeTop();
  }
  ASSERT_TRUE(base_->ReserveAutoSave);
  Update();
  EXPECT_FALSE(base_->ReserveAutoSave);
  // The save is written in the background, so the record is read only after the writer has
  // finished.
  orvel::SaveWriter::Instance().AwaitIdle();
  const auto record = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(record.IsNull());
  EXPECT_TRUE(orvel::Property::Loads(record.Span())) << "the automatic save was written";
}

TEST_F(BaseChecks, WithTheDebugSwitchADayOfPlayAddsOneLineToTheLog) {
  testsupport::ConfigSnapshot config;
  orvel::Config::DEBUG = true;
  // A reference into the save, so the comparisons below see each line as the base adds it.
  auto& log = App().save_->strs[AppData::SAVES_LOG];
  log = u"";
  Int(AppData::SAVEI_RANK) = 7;
  // 3 days and 5 hours ago, giving 03 and 05 in the line, with the rank of 7 as 07. The extra
  // second keeps the span clear of the full hour.
  Long(AppData::SAVEL_CREATE_TIME) = AppData::GetTimeMillis() - (3 * 86400000LL + 5 * 3600000LL + 1000);
  Long(AppData::SAVEL_LOG_DAY) = 0;
  base_->loopCounter_ = 20;
  Update();
  EXPECT_EQ(log, String(u"03日 05時 07\n"));
  EXPECT_EQ(Long(AppData::SAVEL_LOG_DAY), 3);
  base_->loopCounter_ = 40;
  Update();
  EXPECT_EQ(log, String(u"03日 05時 07\n")) << "one line a day";
  orvel::Config::DEBUG = false;
  // Makes a new line due again, so that the switch alone accounts for the log staying the same.
  Long(AppData::SAVEL_LOG_DAY) = 0;
  base_->loopCounter_ = 60;
  Update();
  EXPECT_EQ(log, String(u"03日 05時 07\n")) << "nothing without the switch";
}

// Lottery gifts on a game with files: handed out with one save.
class BaseLotteryGifts : public BaseChecks {
 protected:
  void SetUp() override {
    BaseChecks::SetUp();
    item_ = AddItem(30);
    // Marked as new so that the test can see the hand-out clear the mark.
    item_->GetData()->new_ = true;
  }
  void TearDown() override {
    // Takes a stopping file layer out even when an assertion left the test while it was installed,
    // so that the teardown and later tests reach the real files.
    orvel::FileIo::Install(nullptr);
    BaseChecks::TearDown();
  }
  // The game the title's continue would load: the record, else its mirror.
  void Reload() {
    orvel::SaveWriter::Instance().AwaitIdle();
    // An empty byte array makes LoadGame read the record itself. A save cut short can leave that
    // record unreadable, and the exception then leads to the mirror, as at a real start.
    try {
      App().LoadGame(0, game::ByteArray());
    } catch (const std::exception&) {
      App().LoadGame(0, orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE_MIRROR));
    }
    StoryTold();
  }
  int64_t Held() { return App().GetStockItem(30); }
  std::shared_ptr<game::Item> item_;
};

TEST_F(BaseLotteryGifts, GiftsAreHandedOutAndSavedAtOnceAndAnAircraftShowsItsScreen) {
  AppData& app = App();
  app.lotteryGiftBuffer_.push_back(game::DataPack(item_));
  // The same item twice: the buffer holds one entry for each gift, so both must be added to the
  // stack, giving 2.
  app.lotteryGiftBuffer_.push_back(game::DataPack(item_));
  int32_t before = Time();
  Update();
  EXPECT_EQ(Held(), 2);
  EXPECT_FALSE(item_->GetData()->new_);
  EXPECT_TRUE(app.lotteryGiftBuffer_.empty());
  EXPECT_TRUE(CalendarStepped(before)) << "items alone do not end the update";
  // Drops the game in memory, so the 2 items and the empty buffer checked next can come only from
  // the files.
  Reload();
  EXPECT_EQ(Held(), 2) << "saved at once";
  EXPECT_TRUE(App().lotteryGiftBuffer_.empty());

  auto model = std::make_shared<game::AirplaneData>();
  auto plane = std::make_shared<game::Airplane>(model);
  // The new aircraft must not fire the first-aircraft event, which would also stop the calendar
  // and blur what ended the update.
  App().eventNum_[137] = 1;
  App().lotteryGiftBuffer_.push_back(game::DataPack(plane));
  const size_t planes = App().airplanes_.size();
  before = Time();
  Update();
  EXPECT_EQ(App().airplanes_.size(), planes + 1);
  EXPECT_TRUE(plane->IsRegist());
  EXPECT_FALSE(CalendarStepped(before));
  const auto top = TakeTop();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->type_, 22);
  EXPECT_EQ(top->airplane_, plane);
  EXPECT_EQ(top->arg1_, 2);
}

// Cuts the save at step 0, then 1, then 2 and so on until one run gets through uncut, once with
// failing file access and once with the process dying. After every cut a restart must end with
// exactly one gift.
TEST_F(BaseLotteryGifts, ASaveCutAtAnyStepReloadsTheGiftExactlyOnce) {
  AppData& app = App();
  app.lotteryGiftBuffer_.push_back(game::DataPack(item_));
  app.SaveGame(false, true);
  orvel::SaveWriter::Instance().AwaitIdle();
  // Kept in memory, so each pass can start from the same won but not yet handed-out gift whatever
  // the last cut did to the files.
  const game::ByteArray won = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  for (const auto how : {testsupport::StoppingIo::How::Fail, testsupport::StoppingIo::How::Die}) {
    size_t step = 0;
    for (;; ++step) {
      // Bounds the loop: if every run were stopped, the test would fail here instead of running
      // for ever.
      ASSERT_LT(step, 200u) << "the save never got through";
      SCOPED_TRACE((how == testsupport::StoppingIo::How::Die ? "killed" : "failed") + std::string(" at step ") +
                   std::to_string(step));
      // The won gift waits in the saved game.
      App().LoadGame(0, won);
      StoryTold();
      // Earlier writes must be finished before the stopping layer goes in, or they would be
      // counted among its steps.
      orvel::SaveWriter::Instance().AwaitIdle();
      ASSERT_EQ(Held(), 0);
      ASSERT_EQ(App().lotteryGiftBuffer_.size(), 1u);
      const auto io = testsupport::StoppingIo::AtStep(step, how);
      orvel::FileIo::Install(io);
      try {
        Update();
      } catch (const testsupport::Crash&) {
        // The process died in the save.
      } catch (const std::exception&) {
        // The save failed; the game goes on.
      }
      orvel::FileIo::Install(nullptr);
      // The next start, then its first update.
      Reload();
      // If the files still hold the gift in the buffer, this update hands it out; if they already
      // hold it as an item, the buffer is empty and nothing is added. Both ways lead to 1, because
      // item and buffer are saved together.
      Update();
      EXPECT_EQ(Held(), 1);
      EXPECT_TRUE(App().lotteryGiftBuffer_.empty());
      // A run that was not stopped means the step number lies past the save's last step, so every
      // step before it has been cut once.
      if (!io->Stopped()) break;
    }
    // Without this, a save that barely touched the files would end the loop at once and the test
    // would pass having proved nothing.
    EXPECT_GT(step, 5u) << "the save's steps were cut";
  }
}

}  // namespace
}  // namespace gametest
