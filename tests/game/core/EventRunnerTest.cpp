/*
 * Runs small command scripts through AppData and checks where a run stops, what is kept of it and
 * how it goes on. A delay row or a row that opens a screen cuts the run, and the rest is kept as a
 * DelayEvent, in delayEvents_ or on the screen. UpdateDelayEvents counts the queued ones down;
 * closing the screen, or the next Routines step after a scene, resumes the other kind. Scripts
 * that belong to a record can have a number, which decides whether a paused run is saved by that
 * number or with its rows.
 */
#include <gtest/gtest.h>

#include <climits>
#include <tuple>

#include "framework/app/Dialog.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/core/Routines.h"
#include "game/data/Character.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/DelayEvent.h"
#include "game/sortie/RunwayForm.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::DelayEvent;
using game::IntArray;
using game::IntTable;
using game::SubForm;

// In the script texts & separates rows and commas separate ints, the first being the command.
// Those used most here are 0 for money, 1 to run an event, 6 to delay, 8 to set flags, 30 to add
// points and 36 to open a screen.
class EventRunner : public ScriptWorld {
 protected:
  bool Flag(int64_t bit) { return App().Check(bit); }
  std::shared_ptr<SubForm> AsSub(const orvel::FormPtr& form) { return std::dynamic_pointer_cast<SubForm>(form); }
};

// The run stops at row {6, 4}: wait_ takes the 4, line_ 1 is the row to go on with, and hour_ -1
// means no set hour. The event is counted as run already, though its rest has not been executed.
TEST_F(EventRunner, FirstRowDelayQueuesTheWholeScriptAndRunsNothing) {
  AddEvent(3, "6,4&8,1&8,2");
  AppData& app = App();
  EXPECT_EQ(app.ExecEvent(3), nullptr);
  EXPECT_FALSE(Flag(AppData::FLAG_DROP));
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  const DelayEvent& e = *app.delayEvents_[0];
  EXPECT_EQ(e.delayId_, 3);
  EXPECT_EQ(e.line_, 1);
  EXPECT_EQ(e.wait_, 4);
  EXPECT_EQ(e.hour_, -1);
  EXPECT_EQ(e.args_, orvel::String(u"Wing"));
  EXPECT_TRUE(ReferenceEquals(e.script_, app.eventData_[3]->execsScript_));
  EXPECT_EQ(app.eventNum_[3], 1);
}

TEST_F(EventRunner, DelayResumesAfterItsWaitInBaseFrames) {
  // {wait, the base frame at which the rest runs}: 0 and 1 both resume on
  // the next frame.
  const std::pair<int32_t, int32_t> cases[] = {{0, 1}, {1, 1}, {2, 2}, {5, 5}, {-3, 1}};
  for (const auto& [wait, frame] : cases) {
    SCOPED_TRACE(wait);
    AppData& app = App();
    app.delayEvents_.clear();
    // The flag is the sign that the rest ran, so one left from the case before would make the next
    // case look resumed too early.
    app.Off(AppData::FLAG_DROP);
    AppData& a = app;
    a.ExecuteScript(IntTable{IntArray{6, wait}, IntArray{8, 1}}, true, orvel::String(), IntArray(), 0);
    for (int32_t f = 1; f < frame; ++f) {
      a.UpdateDelayEvents();
      EXPECT_FALSE(Flag(AppData::FLAG_DROP)) << "frame " << f;
    }
    a.UpdateDelayEvents();
    EXPECT_TRUE(Flag(AppData::FLAG_DROP));
    EXPECT_TRUE(a.delayEvents_.empty());
  }
}

TEST_F(EventRunner, DelayWithAnHourCountsOnlyFromThatHour) {
  AppData& app = App();
  // Week 0, time 0: hour 0.
  app.ExecuteScript(Rows("6,2,3&8,1"), true, orvel::String(), IntArray(), 0);
  for (int32_t f = 0; f < 5; ++f) app.UpdateDelayEvents();
  EXPECT_FALSE(Flag(AppData::FLAG_DROP));
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.delayEvents_[0]->wait_, 2);
  Int(AppData::SAVEI_TIME) = 3 * 3600 * 4;  // hour 3 of the day
  // The first update in hour 3 clears hour_ and already counts one frame of the two; the next
  // update ends the wait, whatever the hour.
  app.UpdateDelayEvents();
  EXPECT_EQ(app.delayEvents_[0]->hour_, -1);
  EXPECT_FALSE(Flag(AppData::FLAG_DROP));
  Int(AppData::SAVEI_TIME) = 0;  // the count goes on in other hours
  app.UpdateDelayEvents();
  EXPECT_TRUE(Flag(AppData::FLAG_DROP));
}

TEST_F(EventRunner, ResumedRunRestoresTheTalkingCharacterAndArguments) {
  AppData& app = App();
  Int(AppData::SAVEI_TALK_CHARA) = 4;
  // -2147483648 stands for int argument 0, so the resumed row adds 25. The talking character is
  // noted at the pause, and the 9 set meanwhile gives way to that 4 when the rest runs.
  app.ExecuteScript(Rows("6,1&30,-2147483648"), true, orvel::String(u"x"), IntArray{25}, 0);
  Int(AppData::SAVEI_TALK_CHARA) = 9;
  app.UpdateDelayEvents();
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 4);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 25);
  EXPECT_EQ(app.scriptArgStrings_, orvel::String(u"x"));
}

// Waits 1 and 0 both end at the next frame. Finished entries leave the list, and the removal of
// the first must not make the pass miss the second.
TEST_F(EventRunner, TwoDelaysDueInOneFrameBothRunInListOrder) {
  AppData& app = App();
  app.ExecuteScript(Rows("6,1&30,5"), true, orvel::String(), IntArray(), 0);
  app.ExecuteScript(Rows("6,0&0,7"), true, orvel::String(), IntArray(), 0);
  app.UpdateDelayEvents();
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 5);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 7);
  EXPECT_TRUE(app.delayEvents_.empty());
}

// Row 1 opens the screen, so the screen keeps line_ 2 with no wait. The rest is not in
// delayEvents_, where it would be counted down while the screen is still open.
TEST_F(EventRunner, ScreenOpeningRowHandsTheRestToItsScreen) {
  AppData& app = App();
  const IntTable script = Rows("8,1&36&8,2");
  const auto screen = AsSub(app.ExecuteScript(script, true, orvel::String(), IntArray(), 0));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, SubForm::TYPE_RATING_UP);
  EXPECT_EQ(Top(), screen);
  EXPECT_TRUE(Flag(AppData::FLAG_DROP));
  EXPECT_FALSE(Flag(int64_t{2}));
  ASSERT_NE(screen->delayEvent_, nullptr);
  EXPECT_EQ(screen->delayEvent_->line_, 2);
  EXPECT_EQ(screen->delayEvent_->wait_, 0);
  EXPECT_TRUE(ReferenceEquals(screen->delayEvent_->script_, script));
  EXPECT_TRUE(app.delayEvents_.empty());

  // The last row's screen is returned and holds nothing.
  const auto last = AsSub(app.ExecuteScript(Rows("8,4&36"), true, orvel::String(), IntArray(), 0));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->delayEvent_, nullptr);
}

// A screen holds one paused run. If the outer script has a row left after the event row, its rest
// is the one held and not the event's; if the event row was its last, the outer run has nothing to
// keep and the event's rest, number 2, stays.
TEST_F(EventRunner, EventRowPausedInAScreenTakesTheOuterRestUnlessItWasLast) {
  AppData& app = App();
  AddEvent(2, "36&8,1");
  const IntTable outer = Rows("1,2&8,4");
  auto screen = AsSub(app.ExecuteScript(outer, true, orvel::String(), IntArray(), 0));
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->delayEvent_, nullptr);
  EXPECT_TRUE(ReferenceEquals(screen->delayEvent_->script_, outer));
  EXPECT_EQ(screen->delayEvent_->line_, 1);

  const IntTable outerLast = Rows("8,4&1,2");
  screen = AsSub(app.ExecuteScript(outerLast, true, orvel::String(), IntArray(), 0));
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->delayEvent_, nullptr);
  EXPECT_TRUE(ReferenceEquals(screen->delayEvent_->script_, app.eventData_[2]->execsScript_));
  EXPECT_EQ(screen->delayEvent_->delayId_, 2);
}

TEST_F(EventRunner, PlaceholdersTakeTheRunsIntArgumentsOnACopy) {
  AppData& app = App();
  // A placeholder is INT_MIN plus the argument's index: these two are INT_MIN + 1 and INT_MIN +
  // 99, which give 40 and 300. The replacement is made on a copy, because a record's script is
  // shared and has to keep its placeholders for the next run.
  const IntTable script = Rows("30,-2147483647&0,-2147483549");
  IntArray argi(100);
  argi[1] = 40;
  argi[99] = 300;
  app.ExecuteScript(script, true, orvel::String(), argi, 0);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 40);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 300);
  EXPECT_EQ(script[0][1], INT_MIN + 1);
  EXPECT_EQ(script[1][1], INT_MIN + 99);

  // A missing argument array and an index past its end are separate failures: here null, then
  // index 2 of an array of length 2.
  EXPECT_THROW(app.ExecuteScript(Rows("30,-2147483648"), true, orvel::String(), IntArray(), 0),
               sys::NullReferenceException);
  EXPECT_THROW(app.ExecuteScript(Rows("30,-2147483646"), true, orvel::String(), IntArray{1, 2}, 0),
               sys::IndexOutOfRangeException);
  // The command number itself is never a placeholder.
  EXPECT_EQ(app.ExecuteScript(IntArray{INT_MIN, INT_MIN}, true, orvel::String(), IntArray{1}), nullptr);
}

TEST_F(EventRunner, DebugBuildsShowThePlaceholderFailureBeforeFailing) {
  testsupport::ConfigSnapshot config;
  orvel::Config::DEBUG = true;
  orvel::Config::GUI_DIALOG = true;  // the game's setting: the in-game dialog
  AppData& app = App();
  // {row, int arguments, the text shown}.
  const std::tuple<IntArray, IntArray, const char16_t*> cases[] = {
      {IntArray{30, INT_MIN}, IntArray(), u"スクリプトの実行に失敗しました。整数引数への参照が null です。(scrId=30)"},
      {IntArray{0, INT_MIN + 2}, IntArray{1, 2},
       u"スクリプトの実行に失敗しました。整数引数への参照番号が範囲外です。2/2 (scrId=0)"},
  };
  for (const auto& [row, argi, text] : cases) {
    SCOPED_TRACE(row[0]);
    EXPECT_ANY_THROW(app.ExecuteScript(row, true, orvel::String(), argi));
    const auto dialog = orvel::Dialog::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetTitle(), orvel::String(u"ｴﾗｰ"));
    EXPECT_EQ(dialog->GetText(), orvel::String(text));
    dialog->Finish();
  }
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 0);
}

// The arguments live in AppData and not in the single run, so a nested run leaves its own behind.
// Money becomes 12, the item's id, and the text becomes the item's name.
TEST_F(EventRunner, NestedEventRunsReplaceTheArgumentsOfTheRowsAfterThem) {
  AppData& app = App();
  AddEvent(AppData::EVENT_RECIPE_LUNCH, "30,1");
  sys::Array<std::shared_ptr<game::ItemData>> items(1);
  items[0] = std::make_shared<game::ItemData>();
  items[0]->id_ = 12;
  items[0]->name_ = u"Pie";
  app.itemData_ = items;
  // The recipe runs its event with the item's id as the only int argument;
  // the outer row after it reads that, not the outer run's 9.
  app.ExecuteScript(Rows("32,0&0,-2147483648"), true, orvel::String(u"a"), IntArray{9}, 0);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 12);
  EXPECT_EQ(app.scriptArgStrings_, orvel::String(u"Pie"));
}

// Event 5 and character 5 both have a paused run, told apart by the number: 5 for the event, 10000
// + 5 for the character. EndEvent drops only the first and sets the run count to 1, though it was
// 7 before.
TEST_F(EventRunner, EndEventDropsTheEventsPausedRunsButNotTheCharactersOfTheSameNumber) {
  AppData& app = App();
  AddEvent(5, "6,9&8,1");
  AddCharacters(6);
  app.characters_[5]->execsScript_ = Rows("6,9&8,2");
  app.ExecEvent(5);
  app.ExecuteScript(app.characters_[5]->execsScript_, true, orvel::String(), IntArray(), 0);
  ASSERT_EQ(app.delayEvents_.size(), 2u);
  EXPECT_EQ(app.delayEvents_[1]->delayId_, 10005);
  EXPECT_TRUE(app.CheckDelayEvent(5));
  app.eventNum_[5] = 7;
  app.EndEvent(5);
  EXPECT_EQ(app.eventNum_[5], 1);
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.delayEvents_[0]->delayId_, 10005);
  EXPECT_FALSE(app.CheckDelayEvent(5));
  EXPECT_FALSE(app.CheckDelayEvent(-1));
  EXPECT_FALSE(app.CheckDelayEvent(6));
  app.EndEvent(6);  // outside the table: nothing
  EXPECT_EQ(app.delayEvents_.size(), 1u);
}

TEST_F(EventRunner, ExecEventOutsideTheTableCountsNothing) {
  AppData& app = App();
  AddEvent(1, "30,3");
  EXPECT_EQ(app.ExecEvent(-1), nullptr);
  EXPECT_EQ(app.ExecEvent(2), nullptr);
  EXPECT_EQ(app.eventNum_[0] + app.eventNum_[1], 0);
  EXPECT_FALSE(app.CheckAlreadyEvent(1));
  app.ExecEvent(1);
  app.ExecEvent(1);
  EXPECT_EQ(app.eventNum_[1], 2);
  EXPECT_TRUE(app.CheckAlreadyEvent(1));
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 6);
  // A missing record counts its run and runs nothing.
  EXPECT_EQ(app.ExecEvent(0), nullptr);
  EXPECT_EQ(app.eventNum_[0], 1);
}

TEST_F(EventRunner, MissingEventIsLoggedWhilePrinting) {
  testsupport::ConfigSnapshot config;
  orvel::Config::PRINT = true;
  AddEvent(2, "");
  testsupport::ConsoleCapture console;
  App().ExecEvent(2);
  EXPECT_TRUE(console.Contains(u"ID[2] のイベントは存在しません"));
}

// Each level adds a point before it starts the next, so the points count the depth reached:
// SCRIPT_NEST_MAX of them when the limit throws. If the exception left the depth raised, event 2
// would fail too; its extra point shows that the depth was unwound.
TEST_F(EventRunner, ScriptThatRunsItselfFailsAtTheNestingLimit) {
  AppData& app = App();
  AddEvent(1, "30,1&1,1");
  EXPECT_THROW(app.ExecEvent(1), sys::InvalidOperationException);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), AppData::SCRIPT_NEST_MAX);
  // The depth is given back however the run ended.
  AddEvent(2, "30,1");
  app.ExecEvent(2);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), AppData::SCRIPT_NEST_MAX + 1);
  // A character whose script finds the character again.
  AddCharacters(1);
  app.characters_[0]->execsScript_ = Rows("11,0");
  EXPECT_THROW(app.characters_[0]->Find(), sys::InvalidOperationException);
  app.ExecEvent(2);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), AppData::SCRIPT_NEST_MAX + 2);
}

TEST_F(EventRunner, DelayIdsNumberTheRecordsScriptsAndComeBack) {
  AppData& app = App();
  AddEvent(7, "8,1");
  AddCharacters(3);
  sys::Array<std::shared_ptr<game::ItemData>> items(2);
  items[1] = std::make_shared<game::ItemData>();
  items[1]->findsScript_ = Rows("8,1");
  items[1]->getScript_ = Rows("8,2");
  items[1]->execsScript_ = Rows("8,3");
  app.itemData_ = items;
  sys::Array<std::shared_ptr<game::QuestData>> quests(5);
  quests[4] = std::make_shared<game::QuestData>();
  app.questData_ = quests;
  // The number is a base for the kind of script plus the record's index: events from 0, characters
  // from 10000, an item's three scripts from 20000, 21000 and 22000, the two quest scripts used
  // here from 50000 and 57000.
  const std::pair<IntTable, int32_t> cases[] = {
      {app.eventData_[7]->execsScript_, 7},    {app.characters_[2]->execsScript_, 10002},
      {items[1]->findsScript_, 20001},         {items[1]->getScript_, 21001},
      {items[1]->execsScript_, 22001},         {quests[4]->findsScript_, 50004},
      {quests[4]->goalScript_, 57004},
  };
  for (const auto& [script, id] : cases) {
    SCOPED_TRACE(id);
    EXPECT_EQ(app.GetDelayId(script), id);
    EXPECT_TRUE(ReferenceEquals(app.GetDelayScript(id), script));
  }
  // Equal rows held by no record, and numbers naming nothing.
  EXPECT_EQ(app.GetDelayId(Rows("8,1")), -1);
  EXPECT_EQ(app.GetDelayId(IntTable()), -1);
  for (int32_t id : {-1, 70000, 10003, 23001, 8}) EXPECT_TRUE(app.GetDelayScript(id).IsNull()) << id;
}

// Each base leaves room for 1000 records. Beyond that numbers would collide: findsScript_ of item
// 1001 would be 21001, which is getScript_ of item 1. Character 999 is still 10999; character 1001
// gets -1.
TEST_F(EventRunner, RecordsFromIndex1000AreNotNumbered) {
  AppData& app = App();
  AddCharacters(1002);
  EXPECT_EQ(app.GetDelayId(app.characters_[999]->execsScript_), 10999);
  EXPECT_EQ(app.GetDelayId(app.characters_[1001]->execsScript_), -1);
  // Such a paused run keeps its own rows.
  app.ExecuteScript(app.characters_[1001]->execsScript_, true, orvel::String(), IntArray(), 0);
  app.AddDelayScript(app.characters_[1001]->execsScript_, orvel::String(u"a"), IntArray{1}, 3);
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  EXPECT_EQ(app.delayEvents_[0]->delayId_, -1);
  EXPECT_EQ(app.delayEvents_[0]->line_, 0);
  EXPECT_EQ(app.delayEvents_[0]->wait_, 3);
}

// The caller may reuse its array while the run waits; the 9 written after queuing must not reach
// the stored 1.
TEST_F(EventRunner, DelayEventCopiesTheIntArguments) {
  IntArray argi{1, 2};
  App().AddDelayScript(Rows("8,1"), orvel::String(u"a"), argi, 0);
  argi[0] = 9;
  EXPECT_EQ(App().delayEvents_[0]->argi_[0], 1);
}

TEST_F(EventRunner, TouchGuidesOutsideTheTableAreIgnored) {
  AppData& app = App();
  app.SetTouchGuide(3);
  app.SetTouchGuide(3);
  EXPECT_EQ(app.touchGuide_[3][0], 1);
  EXPECT_EQ(app.touchGuide_[3][1], 2);
  app.SetTouchGuide(31);
  app.SetTouchGuide(-1);
  for (int32_t i = 0; i < AppData::TGUIDE_END; ++i) {
    if (i != 3) {
      EXPECT_EQ(app.touchGuide_[i][1], 0) << i;
    }
  }
}

TEST_F(EventRunner, PopupScriptEntriesNeverHoldNulls) {
  AppData& app = App();
  // The null script becomes an empty array and the null text an empty string, so readers need no
  // null check. info holds the last two arguments and then the first: 12, 40, 7.
  app.AddPopupScriptBuffer(7, IntArray(), 3, orvel::String(), 12, 40);
  ASSERT_EQ(app.popupScriptBuffer_.size(), 1u);
  const auto& e = app.popupScriptBuffer_[0];
  EXPECT_EQ(e.script.Length(), 0);
  EXPECT_EQ(e.popMsg, orvel::String(u""));
  EXPECT_EQ(e.popId, 3);
  EXPECT_EQ(e.info, (std::array<int32_t, 3>{12, 40, 7}));
}

TEST_F(EventRunner, CheckScriptTableGroupsRecordsByTiming) {
  AppData& app = App();
  AddEvent(0, "")->timing_ = AppData::TIMING_FRAME;
  AddEvent(1, "")->timing_ = AppData::TIMING_NONE;
  AddEvent(2, "")->timing_ = AppData::TIMING_RANKUP;
  AddCharacters(2);
  app.characters_[1]->timing_ = AppData::TIMING_FRAME;
  app.checkScriptWait_ = 30;
  // The build also sets the pause back to 0 and leaves the indices at the end of their rows, 2 for
  // two records and 1 for one, so a row counts as scanned until its index is set back to 0.
  app.InitCheckScriptData();
  EXPECT_EQ(app.checkScriptWait_, 0);
  EXPECT_TRUE(app.checkScriptData_[0].empty());
  // Characters come before events, as in the save's table list.
  ASSERT_EQ(app.checkScriptData_[AppData::TIMING_FRAME].size(), 2u);
  EXPECT_EQ(app.checkScriptData_[AppData::TIMING_FRAME][0], app.characters_[1]);
  EXPECT_EQ(app.checkScriptData_[AppData::TIMING_FRAME][1], app.eventData_[0]);
  ASSERT_EQ(app.checkScriptData_[AppData::TIMING_RANKUP].size(), 1u);
  EXPECT_EQ(app.checkScriptIndex_[AppData::TIMING_FRAME], 2);
  EXPECT_EQ(app.checkScriptIndex_[AppData::TIMING_RANKUP], 1);
  EXPECT_EQ(app.checkScriptIndex_[AppData::TIMING_SHORT], 0);
  for (int32_t frame : app.fukidashiHideFrame_) EXPECT_EQ(frame, 10000);
}

TEST_F(EventRunner, CheckScriptScanFiresOneRecordAFrameAndPausesAfterAScreen) {
  AppData& app = App();
  app.frmGame_ = base_;
  AddEvent(0, "30,1", "0,1,100")->timing_ = AppData::TIMING_FRAME;
  AddEvent(1, "36")->timing_ = AppData::TIMING_FRAME;
  AddEvent(2, "30,10")->timing_ = AppData::TIMING_SHORT;
  app.InitCheckScriptData();
  Long(AppData::SAVEL_MONEY) = 100;
  // The frame row starts over each frame; event 0 fires and opens nothing.
  EXPECT_TRUE(app.UpdateCheckScript());
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 1);
  EXPECT_EQ(app.checkScriptWait_, 0);
  // Event 0 has run; event 1 fires and opens a screen, so the scan pauses.
  EXPECT_TRUE(app.UpdateCheckScript());
  EXPECT_EQ(app.eventNum_[1], 1);
  EXPECT_EQ(app.checkScriptIndex_[AppData::TIMING_FRAME], 1);
  EXPECT_NE(Top(), base_);
  const int32_t pause = app.checkScriptWait_;
  EXPECT_GE(pause, 40);
  EXPECT_LE(pause, 79);
  for (int32_t f = 0; f < pause; ++f) EXPECT_FALSE(app.UpdateCheckScript());
  EXPECT_EQ(app.checkScriptWait_, 0);
  // The short row is scanned only after a reset of its own.
  EXPECT_FALSE(app.UpdateCheckScript());
  EXPECT_EQ(app.eventNum_[2], 0);
  app.checkScriptIndex_[AppData::TIMING_SHORT] = 0;
  EXPECT_TRUE(app.UpdateCheckScript());
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 11);
}

TEST_F(EventRunner, CheckScriptScanPausesAfterAPopupMessage) {
  AppData& app = App();
  app.frmGame_ = base_;
  sys::Array<std::shared_ptr<game::StageData>> stages(1);
  stages[0] = std::make_shared<game::StageData>();
  app.stageData_ = stages;
  // Row {19, 0} puts up a message and opens no screen, so the top form stays the same, yet the
  // scan pauses as well. Event 1 has no terms and still does not run: one record fires per call.
  AddEvent(0, "19,0")->timing_ = AppData::TIMING_FRAME;
  AddEvent(1, "30,1")->timing_ = AppData::TIMING_FRAME;
  app.InitCheckScriptData();
  EXPECT_TRUE(app.UpdateCheckScript());
  EXPECT_EQ(app.popupMessages_.size(), 1u);
  EXPECT_EQ(Top(), base_);
  EXPECT_GE(app.checkScriptWait_, 40);
  EXPECT_LE(app.checkScriptWait_, 79);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 0);
}

TEST_F(EventRunner, ScriptSpeakerIsTheLastTalkBeforeTheRow) {
  AppData& app = App();
  AddCharacters(8);
  // The first field of a talk entry is the speaker. Row 1 of the script follows talk 0 and so
  // belongs to character 3; row 3 follows talk 1, whose -1 leads to the talking character, 6.
  app.talks_ = game::StringArray{u"3\ta\tb\tc\thello", u"-1\ta\tb\tc\thi"};
  AddEvent(0, "2,0&34,5&2,1&34,6");
  const IntTable& script = app.eventData_[0]->execsScript_;
  Int(AppData::SAVEI_TALK_CHARA) = 6;
  EXPECT_EQ(app.GetScriptChara(script[1], script), app.characters_[3]);
  // Talk entry -1 is the talking character.
  EXPECT_EQ(app.GetScriptChara(script[3], script), app.characters_[6]);
  // A character's own script is spoken by the character.
  EXPECT_EQ(app.GetScriptChara(IntArray{34}, app.characters_[2]->execsScript_), app.characters_[2]);
  // No record: the talking character, or none.
  EXPECT_EQ(app.GetScriptChara(IntArray{34}, Rows("34")), app.characters_[6]);
  Int(AppData::SAVEI_TALK_CHARA) = -1;
  EXPECT_EQ(app.GetScriptChara(IntArray{34}, Rows("34")), nullptr);
}

// CheckTerm is more than a question: when the terms hold it also finds the record, which runs its
// script. With money below 100 it does nothing; at 100 it adds the 4 points and CheckNotFind turns
// false.
TEST_F(EventRunner, RecordTermsFindTheRecordWhenTheyHold) {
  AppData& app = App();
  const auto event = AddEvent(2, "30,4", "0,1,100");
  EXPECT_FALSE(event->CheckTerm());
  EXPECT_EQ(app.eventNum_[2], 0);
  Long(AppData::SAVEL_MONEY) = 100;
  EXPECT_TRUE(event->CheckNotFind());
  EXPECT_TRUE(event->CheckTerm());
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 4);
  EXPECT_FALSE(event->CheckNotFind());

  AddCharacters(1);
  app.characters_[0]->termsScript_ = Rows("0,10,3");
  app.characters_[0]->execsScript_ = Rows("30,1");
  EXPECT_FALSE(app.characters_[0]->CheckTerm());
  Int(AppData::SAVEI_RANK) = 3;
  EXPECT_TRUE(app.characters_[0]->CheckTerm());
  EXPECT_EQ(app.characters_[0]->state_, game::Character::STATE_FINDED);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 5);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

using game::AppData;
using game::DelayEvent;
using game::IntArray;
using game::IntTable;
using game::SubForm;

// Write and Read take a DelayEvent through its byte form and back. Read needs the records of App()
// in place, since a numbered script is looked up there.
class PausedRuns : public ScriptWorld {
 protected:
  static game::ByteArray Write(const DelayEvent& e) {
    auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    e.Serialize(os);
    return os->ToByteArray();
  }
  static DelayEvent Read(const game::ByteArray& bytes) {
    DelayEvent e;
    e.Deserialize(std::make_shared<orvel::ByteArrayInputStream>(bytes));
    return e;
  }
};

// Closing brings back character 3, who was talking at the pause, and adds the 2 points. The second
// Finish adds none, so the screen gives up its paused run when it resumes it.
TEST_F(PausedRuns, ClosingTheScreenResumesTheRestOnce) {
  AppData& app = App();
  Int(AppData::SAVEI_TALK_CHARA) = 3;
  auto screen = std::dynamic_pointer_cast<SubForm>(
      app.ExecuteScript(Rows("36&30,2"), true, orvel::String(), IntArray(), 0));
  ASSERT_NE(screen, nullptr);
  Int(AppData::SAVEI_TALK_CHARA) = 7;
  EXPECT_TRUE(screen->Finish());
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 3);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 2);
  screen->Finish();
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 2);
}

TEST_F(PausedRuns, EndingTheDeliverySceneResumesTheRestOnTheNextRoutineStep) {
  // Routines are shared between tests, and one left over would run in the Step below.
  game::Routines::ResetForTest();
  game::RunwayForm scene(game::RunwayForm::TYPE_DELIVER);
  scene.delayEvent_ = std::make_shared<DelayEvent>(Rows("30,1&30,2"), 1, 0, -1, 5, orvel::String(), IntArray());
  const int32_t before = Int(AppData::SAVEI_POINT);
  EXPECT_TRUE(scene.Finish());
  EXPECT_EQ(scene.delayEvent_, nullptr);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), before) << "nothing runs inside the form change";
  game::Routines::Step();
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 2);
  EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), 5);
  game::Routines::Step();
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 2) << "the rest runs once";
}

TEST_F(PausedRuns, NumberedScriptIsSavedByItsNumberAndReadInItsCurrentForm) {
  AppData& app = App();
  AddEvent(4, "6,3&30,1");
  app.ExecEvent(4);
  ASSERT_EQ(app.delayEvents_.size(), 1u);
  const game::ByteArray bytes = Write(*app.delayEvents_[0]);
  // Five ints, the text "Wing", a zero count: no rows.
  EXPECT_EQ(bytes.Length(), 20 + 8 + 4);
  app.eventData_[4]->execsScript_ = Rows("6,3&30,5");
  DelayEvent back = Read(bytes);
  EXPECT_EQ(back.delayId_, 4);
  EXPECT_EQ(back.line_, 1);
  EXPECT_EQ(back.wait_, 3);
  EXPECT_EQ(back.args_, orvel::String(u"Wing"));
  EXPECT_EQ(back.argi_.Length(), 0);
  app.ExecuteScript(back.script_, true, back.args_, back.argi_, back.line_);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 5);
}

TEST_F(PausedRuns, UnnumberedScriptKeepsItsRows) {
  const IntTable script = Rows("8,1&0,-2147483648,3");
  const DelayEvent e(script, 1, 2, 5, 9, orvel::String(), IntArray{7});
  const DelayEvent back = Read(Write(e));
  EXPECT_EQ(back.delayId_, -1);
  EXPECT_EQ(back.hour_, 5);
  EXPECT_EQ(back.chara_, 9);
  EXPECT_EQ(back.args_, orvel::String(u""));
  ASSERT_EQ(back.argi_.Length(), 1);
  EXPECT_EQ(back.argi_[0], 7);
  ASSERT_EQ(back.script_.Length(), 2);
  EXPECT_TRUE(SequenceEqual(back.script_[1], script[1]));
  // No script at all reads back empty.
  EXPECT_EQ(Read(Write(DelayEvent())).script_.Length(), 0);
}

TEST_F(PausedRuns, ScriptsBeyondTheByteCountsFailToSaveAndDamageFailsToRead) {
  // Row count and row length are single signed bytes, which end at 127. A table of 128 rows and a
  // row of 128 ints both throw on writing instead of being stored as -128.
  IntTable rows(128);
  for (int32_t i = 0; i < rows.Length(); ++i) rows[i] = IntArray{30, 1};
  EXPECT_THROW(Write(DelayEvent(rows, 0, 0, -1, -1, orvel::String(), IntArray())), sys::InvalidOperationException);
  EXPECT_THROW(Write(DelayEvent(IntTable{IntArray(128)}, 0, 0, -1, -1, orvel::String(), IntArray())),
               sys::InvalidOperationException);
  game::ByteArray bytes = Write(DelayEvent(Rows("8,1"), 0, 0, -1, -1, orvel::String(), IntArray()));
  // The last 10 bytes are the row count, the row's length and its two ints of 4 bytes. 0x80 reads
  // as -128 rows.
  bytes[bytes.Length() - 10] = 0x80;  // the row count, read as a signed byte
  EXPECT_THROW(Read(bytes), orvel::IllegalFileException);
  game::ByteArray counted = Write(DelayEvent(Rows("8,1"), 0, 0, -1, -1, orvel::String(), IntArray()));
  // After the five ints and the length of the empty text comes the argument count; this is its low
  // byte. 100 ints would need 400 bytes, far more than are left.
  counted[20 + 4 + 3] = 100;  // an int argument count past the end
  EXPECT_THROW(Read(counted), orvel::IllegalFileException);
}

}  // namespace
}  // namespace gametest
