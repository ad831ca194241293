/*
 * Runs script rows through AppData::ExecuteScript and checks what they change in the save slots,
 * the data records and the stack of forms. A row is an int array: element 0 picks the command and
 * the rest are its arguments, where a missing trailing argument often has a default. The fixture
 * supplies the texts that rows refer to by index and hands the rows to the game, getting back the
 * form a row opened or null. Rows of one test act on the same game, so their order matters, and
 * form counts are compared with one taken just before.
 */
#include <gtest/gtest.h>

#include "framework/graphics/TextLayout.h"

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/EventData.h"
#include "game/data/PartsData.h"
#include "game/data/ResidentTalkData.h"
#include "game/data/StageData.h"
#include "game/data/TrainingData.h"
#include "game/menus/SubForm.h"
#include "game/model/Parts.h"
#include "game/sortie/FieldForm.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/model/Airplane.h"
#include "game/model/DataPack.h"
#include "game/model/Fighter.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using game::IntTable;
using game::SubForm;

// Gives the tests a small set of texts with known indices, and shortcuts to run one row with the
// string argument "Wing". That argument replaces <0> in texts unless the row names another
// filling.
class ScriptCommands : public ScriptWorld {
 protected:
  void SetUp() override {
    ScriptWorld::SetUp();
    // Lines are indexed from 0: row {41, 4, 0} shows "Wing says hi", {45, 2, 1} takes
    // "shop.example" and {24, 0, 3, 2} fills in "plain". Reordering them breaks these tests.
    game::EventData::LoadStringTable(u"<0> says hi\nshop.example\nplain");
    // Entries are split at tabs. Field 0 is the speaking character, 3 in the first entry, and the
    // texts start at field 4. The second entry stops after four fields, so it has no text to show.
    App().talks_ = game::StringArray{u"3\t-1\t0\t-1\tfirst <0>\tsecond", u"2\t-1\t0\t-1"};
  }
  // The second argument allows pop-ups. The last one, the script's int arguments, is a null array,
  // so a row that needs one of them throws.
  orvel::FormPtr Run(const IntArray& row) { return App().ExecuteScript(row, true, orvel::String(u"Wing"), IntArray()); }
  // Null both when the row opened nothing and when its form is not a SubForm, so check the result
  // before using it.
  std::shared_ptr<SubForm> RunSub(const IntArray& row) { return std::dynamic_pointer_cast<SubForm>(Run(row)); }
  int64_t Flags() { return Long(AppData::SAVEL_FLAG); }
};

// Element 1 gives the low bits and element 2 the bits from 31 up, so the two words meet at bit 31.
// For example {8, 0, 2} sets 2 << 31, which is bit 32, and {8, 1, 1} sets bits 0 and 31.
TEST_F(ScriptCommands, FlagRowsShiftTheHighWordBy31) {
  // {row, flag word after it from 0}.
  const std::pair<IntArray, int64_t> cases[] = {
      {{8, 0, 2}, AppData::FLAG_CUSTOM_SHOP},
      {{8, 16}, AppData::FLAG_QUEST},
      {{8, 1, 1}, AppData::FLAG_DROP | AppData::FLAG_BASE_EXPAND},
      {{8, 0, 0x20000}, AppData::FLAG_ARENA},
      // The low word is zero-extended: -1 is bits 0 to 31.
      {{8, -1}, 0xFFFFFFFFLL},
  };
  for (const auto& [row, word] : cases) {
    SCOPED_TRACE(row[1]);
    Long(AppData::SAVEL_FLAG) = 0;
    EXPECT_EQ(Run(row), nullptr);
    EXPECT_EQ(Flags(), word);
    // Command 9 takes the same words and clears their bits. The high word is written out as 0 when
    // the case has none, and the whole flag slot must return to 0.
    Run(IntArray{9, row[1], row.Length() > 2 ? row[2] : 0});
    EXPECT_EQ(Flags(), 0);
  }
}

TEST_F(ScriptCommands, MoneyPointsStaminaAndLevelCap) {
  AppData& app = App();
  Run({0, 500});
  // Spending is a negative amount, with the report category in element 2. The report keeps it as a
  // positive 200 on the outgoing side, while the 500 without a category went to REPORT_ETC as
  // income.
  Run({0, -200, AppData::REPORT_MAGAZINE});
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 300);
  EXPECT_EQ(app.recordReports_[0][AppData::REPORTTYPE_IN][AppData::REPORT_ETC], 500);
  EXPECT_EQ(app.recordReports_[0][AppData::REPORTTYPE_OUT][AppData::REPORT_MAGAZINE], 200);
  // The sum is cut off at POINT_MAX instead of being stored as 20000.
  Run({30, 20000});
  EXPECT_EQ(Int(AppData::SAVEI_POINT), AppData::POINT_MAX);
  Int(AppData::SAVEI_STAMINA) = 2;
  Run({28});
  EXPECT_EQ(Int(AppData::SAVEI_STAMINA), app.GetStaminaMax());
  Int(AppData::SAVEI_LEVELCAP) = 12;
  // The cap can only be raised: 10 against the present 12 changes nothing, while 15 is taken.
  Run({46, 10});
  EXPECT_EQ(Int(AppData::SAVEI_LEVELCAP), 12);
  Run({46, 15});
  EXPECT_EQ(Int(AppData::SAVEI_LEVELCAP), 15);
}

// The announcement is observed through an event whose script is {30, 1}: if it runs, the points go
// from 0 to 1. Only an explicit 0 in element 1 silences it; leaving the element out announces.
TEST_F(ScriptCommands, StaminaRefillAnnouncesUnlessTold) {
  // With a virtual clock the time does not move on by itself, so the stored refill time can be
  // compared for equality with GetTimeMillis().
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
  orvel::ClockTime::ResetForTest();
  // Runs even if the test ends early, and before the virtual clock is taken down, because locals
  // are destroyed in reverse order.
  sys::ScopeGuard resetClock([] { orvel::ClockTime::ResetForTest(); });
  AddEvent(AppData::EVENT_STAMINA_HEAL, "30,1");
  // {row, announced}.
  const std::pair<IntArray, bool> cases[] = {{{17}, true}, {{17, 1}, true}, {{17, 0}, false}};
  for (const auto& [row, announced] : cases) {
    SCOPED_TRACE(row.Length());
    // All three slots are reset for each case, as the refill and the event's point would otherwise
    // carry over and hide a row that did nothing.
    Int(AppData::SAVEI_STAMINA) = 0;
    Int(AppData::SAVEI_POINT) = 0;
    Long(AppData::SAVEL_STAMINA_TIME) = -1;
    Run(row);
    EXPECT_EQ(Int(AppData::SAVEI_STAMINA), App().GetStaminaMax());
    EXPECT_EQ(Long(AppData::SAVEL_STAMINA_TIME), AppData::GetTimeMillis());
    EXPECT_EQ(Int(AppData::SAVEI_POINT), announced ? 1 : 0);
  }
}

TEST_F(ScriptCommands, RankUpOpensItsScreenWithTheRanksAndRaisesByExactlyOne) {
  Int(AppData::SAVEI_RANK) = 4;
  // Without an argument the rank goes up by one. The screen gets the rank before and after, 4 and
  // 5, and the save already holds the new rank when the row returns.
  auto screen = RunSub({16});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, SubForm::TYPE_RANKUP);
  EXPECT_EQ(screen->value1_, 4);
  EXPECT_EQ(screen->value2_, 5);
  EXPECT_EQ(Int(AppData::SAVEI_RANK), 5);
  EXPECT_EQ(Top(), screen);
  // The argument is an increase and not a target: rank 5 with 3 gives 8.
  screen = RunSub({16, 3});
  EXPECT_EQ(screen->value2_, 8);
  EXPECT_EQ(Int(AppData::SAVEI_RANK), 8);
}

TEST_F(ScriptCommands, TalkDialogsAndQuestionsTakeTheirTexts) {
  // A talk of entry 0 with the texts from element 2.
  auto talk = RunSub({2, 0, 0});
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->type_, SubForm::TYPE_TALK);
  EXPECT_EQ(talk->humanCharaIndex_, 3);
  EXPECT_EQ(talk->talkArg_, orvel::String(u"Wing says hi"));

  // Each line from field 4 on is a dialog; the last is returned.
  const int32_t before = forms_.GetFormsNum();
  auto last = RunSub({3, 0});
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(forms_.GetFormsNum(), before + 2);
  EXPECT_EQ(last->type_, SubForm::TYPE_DIALOG);
  EXPECT_EQ(last->text_, orvel::String(u"second"));
  // Entry 1 has no texts, so no dialog is pushed and there is no form to return.
  EXPECT_EQ(Run({3, 1}), nullptr);

  // A question: yes/no, the dialog id 8001 unless given.
  const std::pair<IntArray, int32_t> questions[] = {{{24, 0}, 8001}, {{24, 0, 7}, 7}, {{24, 0, -1}, 8001}};
  for (const auto& [row, id] : questions) {
    auto q = RunSub(row);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->dialogId_, id);
    EXPECT_EQ(q->text_, orvel::String(u"first Wing"));
    ASSERT_EQ(q->selectButtons_.Length(), 2);
    EXPECT_EQ(q->selectButtons_[0], orvel::String(u"はい"));
  }
  auto filled = RunSub({24, 0, 3, 2});
  EXPECT_EQ(filled->text_, orvel::String(u"first plain"));
}

// The form at the bottom of the stack keeps a pointer to the question in dialog_, but only if it
// is one of the main screens; a sub screen there must be left untouched.
TEST_F(ScriptCommands, QuestionIsHandedToTheMainScreenBelow) {
  // {form id of the bottom screen, it keeps the question}.
  const std::pair<int32_t, bool> cases[] = {{AppData::FORMID_GAME, true},
                                            {AppData::FORMID_FIELD, true},
                                            {AppData::FORMID_BATTLE, true},
                                            {AppData::FORMID_SUB, false}};
  for (const auto& [id, keeps] : cases) {
    SCOPED_TRACE(id);
    auto bottom = std::make_shared<game::MyFormBase>(id);
    forms_.Push(nullptr, bottom, true);
    // The push has to leave the new form at index 0. Otherwise the question would go to a form of
    // an earlier case and the comparison below would test the wrong one.
    ASSERT_EQ(forms_.GetForm(0), bottom);
    auto question = RunSub({24, 0});
    EXPECT_EQ(bottom->dialog_ == question, keeps);
  }
}

// Entry 0 has type 0 and opens two forms, its news screen and an announcement. Entry 1 has type 1
// and opens only the screen, which brings the count from 2 to 3. Both are filed as back numbers,
// each with its index and the script's string argument, so that the text can be filled in again.
TEST_F(ScriptCommands, NewsIsFiledAndAnnouncedOnlyForNewspapers) {
  AppData& app = App();
  app.newsTypes_ = IntArray{0, 1};
  app.newsTexts_ = game::StringArray{u"<0> flies", u"notice"};
  app.newsTitles_ = game::StringArray{u"Headline", u"Notice"};
  const int32_t before = forms_.GetFormsNum();
  auto news = RunSub({4, 0});
  ASSERT_NE(news, nullptr);
  EXPECT_EQ(news->type_, SubForm::TYPE_NEWS);
  EXPECT_EQ(news->object_, orvel::String(u"Headline"));
  EXPECT_EQ(news->text_, orvel::String(u"Wing flies"));
  EXPECT_EQ(forms_.GetFormsNum(), before + 2);
  ASSERT_EQ(app.backnumber_.size(), 1u);
  EXPECT_EQ(app.backnumber_[0].first, 0);
  EXPECT_EQ(app.backnumber_[0].second, orvel::String(u"Wing"));
  RunSub({4, 1});
  EXPECT_EQ(forms_.GetFormsNum(), before + 3);
  EXPECT_EQ(app.backnumber_.size(), 2u);
}

TEST_F(ScriptCommands, WaitEventMessageInstallAndDirectTalkScreens) {
  App().eventMsgs_ = game::StringArray{u"0&<0>"};
  auto wait = RunSub({7, 30, 1});
  EXPECT_EQ(wait->type_, SubForm::TYPE_WAIT);
  EXPECT_EQ(wait->wait_, 30);
  EXPECT_EQ(wait->waitArg_, 1);
  EXPECT_EQ(RunSub({7, 30})->waitArg_, 0);
  // Element 1 picks the event message and element 2 the string-table line for its <0>, so the text
  // becomes "plain" and not "Wing".
  auto message = RunSub({5, 0, 2});
  EXPECT_EQ(message->type_, SubForm::TYPE_EVENT);
  ASSERT_EQ(message->eventIds_.Length(), 1);
  EXPECT_EQ(message->eventIds_[0], 0);
  EXPECT_EQ(message->eventTexts_[0], orvel::String(u"plain"));
  auto install = RunSub({45, 2, 1});
  EXPECT_EQ(install->type_, SubForm::TYPE_DIALOG_INSTALL);
  EXPECT_EQ(install->object_, orvel::String(u"shop.example"));
  // Here the row itself names the speaker, character 4, and no talk entry is consulted.
  auto direct = RunSub({41, 4, 0});
  EXPECT_EQ(direct->humanCharaIndex_, 4);
  ASSERT_EQ(direct->textAry_.Length(), 1);
  EXPECT_EQ(direct->textAry_[0], orvel::String(u"Wing says hi"));
}

TEST_F(ScriptCommands, SpecialActionsOpenTheirScreensAndTheArenaLetsTheScriptGoOn) {
  EXPECT_EQ(RunSub({42, 3})->type_, SubForm::TYPE_TEAM_REGIST);
  EXPECT_EQ(RunSub({42, 5})->type_, SubForm::TYPE_ARENA_EXPLAIN);
  // Two rows joined by "&": the first opens the arena and the second sets flag bit 0. The flag is
  // checked right after the call, while the arena is still on top, which proves that the script
  // did not wait for the screen to close.
  const IntTable script = Rows("42,6&8,1");
  EXPECT_EQ(App().ExecuteScript(script, true, orvel::String(), IntArray(), 0), nullptr);
  auto arena = std::dynamic_pointer_cast<SubForm>(Top());
  ASSERT_NE(arena, nullptr);
  EXPECT_EQ(arena->type_, SubForm::TYPE_ARENA);
  EXPECT_EQ(arena->delayEvent_, nullptr);
  EXPECT_TRUE(App().Check(AppData::FLAG_DROP));
  const int32_t before = forms_.GetFormsNum();
  // An action that opens no screen returns null and leaves the stack as it was.
  EXPECT_EQ(Run({42, 1}), nullptr);
  EXPECT_EQ(forms_.GetFormsNum(), before);
}

// Command 40 carries no character number. It looks for the character whose own script table is the
// one being run, so the test must pass that very table and not an equal copy.
TEST_F(ScriptCommands, SpecialTalkSpeaksTheCharactersOwnLines) {
  AppData& app = App();
  AddCharacters(3);
  // With -1 the speaker is the owner of the script, here character 2.
  app.characters_[2]->execTalkChara_ = -1;
  // The texts end at the first empty one: "a<0>" and "b" are spoken, "c" is not.
  app.characters_[2]->execTalkText_ = game::StringArray{u"a<0>", u"b", u"", u"c"};
  app.characters_[2]->execsScript_ = Rows("40");
  auto talk = std::dynamic_pointer_cast<SubForm>(
      app.ExecuteScript(app.characters_[2]->execsScript_, true, orvel::String(), IntArray(), 0));
  ASSERT_NE(talk, nullptr);
  EXPECT_EQ(talk->humanCharaIndex_, 2);
  ASSERT_EQ(talk->textAry_.Length(), 2);
  EXPECT_EQ(talk->textAry_[0], orvel::String(u"aWing"));

  testsupport::ConfigSnapshot config;
  // The failure is reported only as printed text, so printing has to be on for the capture to see
  // it.
  orvel::Config::PRINT = true;
  testsupport::ConsoleCapture console;
  // Equal in content to character 2's script but a different table, so no owner is found: the row
  // returns null and prints the message.
  EXPECT_EQ(app.ExecuteScript(Rows("40"), true, orvel::String(), IntArray(), 0), nullptr);
  EXPECT_TRUE(console.Contains(u"特殊会話の実行に失敗:-1 が見つからない"));
}

// The event's script opens the screen and command 1 passes it on. One more form on the stack shows
// that the outer row does not push it a second time, and the event's run count goes to 1.
TEST_F(ScriptCommands, EventCommandReturnsTheEventsScreenWithoutPushingItAgain) {
  AddEvent(2, "36");
  const int32_t before = forms_.GetFormsNum();
  auto screen = RunSub({1, 2});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, SubForm::TYPE_RATING_UP);
  EXPECT_EQ(forms_.GetFormsNum(), before + 1);
  EXPECT_EQ(App().eventNum_[2], 1);
}

TEST_F(ScriptCommands, RecordsFoundByCommands) {
  AppData& app = App();
  AddCharacters(2);
  app.characters_[1]->execsScript_ = Rows("30,3");
  // Finding a character also runs that character's own script, which adds the 3 points.
  Run({11, 1});
  EXPECT_EQ(app.characters_[1]->state_, game::Character::STATE_FINDED);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 3);

  sys::Array<std::shared_ptr<game::DecorationData>> decos(1);
  decos[0] = std::make_shared<game::DecorationData>();
  app.decorationData_ = decos;
  // A 0 in element 2 leaves out the screen, but the decoration is still found and marked as
  // obtainable. Without it, as below, the screen opens even for a decoration found before.
  EXPECT_EQ(Run({35, 0, 0}), nullptr);
  EXPECT_EQ(decos[0]->state_, 1);
  EXPECT_TRUE(decos[0]->acquireOk_);
  auto shown = RunSub({35, 0});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->decoration_, decos[0]);

  sys::Array<std::shared_ptr<game::StageData>> stages(1);
  stages[0] = std::make_shared<game::StageData>();
  stages[0]->name_ = u"North Cape";
  sys::Array<std::shared_ptr<game::StageData>> more(2);
  // Both tables share this record, so its state can be read through either one.
  more[0] = stages[0];
  more[1] = std::make_shared<game::StageData>();
  app.stageData_ = more;
  // With pop-ups a found stage announces itself once; a stage found before
  // stays silent, and without pop-ups nothing is queued.
  EXPECT_EQ(Run({19, 0}), nullptr);
  EXPECT_EQ(stages[0]->state_, 1);
  ASSERT_EQ(app.popupMessages_.size(), 1u);
  EXPECT_EQ(app.popupMessages_[0].ints[AppData::PMSGINT_ID], AppData::POPUP_ASSIST);
  EXPECT_EQ(app.popupMessages_[0].layout->GetText(),
            orvel::String(u"探検先『<co=60,100,200>North Cape</co>』が追加"));
  EXPECT_EQ(Run({19, 0}), nullptr);
  EXPECT_EQ(app.popupMessages_.size(), 1u);
  // The false turns pop-ups off. The stage is still found, but the queue stays at the one message
  // of stage 0.
  app.ExecuteScript(IntArray{19, 1}, false, orvel::String(), IntArray());
  EXPECT_EQ(more[1]->state_, 1);
  EXPECT_EQ(app.popupMessages_.size(), 1u);
  // Only characters 0 and 1 exist, so index 5 is refused with an exception and not ignored.
  EXPECT_THROW(Run({11, 5}), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptCommands, TrainingsResidentTalksAndEnergy) {
  AppData& app = App();
  sys::Array<std::shared_ptr<game::TrainingData>> trainings(1);
  trainings[0] = std::make_shared<game::TrainingData>();
  trainings[0]->name_ = u"Loop";
  trainings[0]->execsScript_ = Rows("0,-2147483648");
  app.trainingData_ = trainings;
  // The training's script runs with its name and no int arguments.
  EXPECT_THROW(Run({33, 0}), sys::NullReferenceException);
  EXPECT_EQ(trainings[0]->state_, 1);
  EXPECT_TRUE(trainings[0]->new_);
  trainings[0]->execsScript_ = Rows("30,2");
  // Cleared by hand to show that the mark is set only on the first find. The second run finds
  // state 1, leaves new_ false, but still runs the script and opens the screen.
  trainings[0]->new_ = false;
  auto screen = RunSub({33, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, SubForm::TYPE_NEW_TRAINING);
  EXPECT_EQ(screen->training_, trainings[0]);
  EXPECT_FALSE(trainings[0]->new_);
  EXPECT_EQ(Int(AppData::SAVEI_POINT), 2);
  EXPECT_EQ(app.scriptArgStrings_, orvel::String(u"Loop"));

  sys::Array<std::shared_ptr<game::ResidentTalkData>> talks(2);
  // Slot 0 is left null on purpose: a gap in the table throws below just like an index past its
  // end.
  talks[1] = std::make_shared<game::ResidentTalkData>();
  app.residentTalkData_ = talks;
  EXPECT_EQ(Run({39, 1}), nullptr);
  EXPECT_EQ(talks[1]->state_, 1);
  EXPECT_THROW(Run({39, 0}), sys::ArgumentOutOfRangeException);

  // {level, energy after a heal}.
  const std::pair<int32_t, int32_t> levels[] = {{1, 26}, {61, 86}, {62, 86}, {63, 87}, {87, 99}, {200, 99}};
  AddCharacters(static_cast<int32_t>(std::size(levels)));
  for (size_t i = 0; i < std::size(levels); ++i) app.characters_[static_cast<int32_t>(i)]->level_ = levels[i].first;
  Run({29});
  for (size_t i = 0; i < std::size(levels); ++i) {
    EXPECT_EQ(app.characters_[static_cast<int32_t>(i)]->energy_, levels[i].second) << levels[i].first;
  }
}

// A 1 in element 2 means once: the counter goes from 0 to 1 and a repeat leaves it there. Without
// it the guide is shown again and the counter reaches 2.
TEST_F(ScriptCommands, TouchGuideOnceSkipsAShownGuide) {
  AppData& app = App();
  Run({44, 3, 1});
  EXPECT_EQ(app.touchGuide_[3][1], 1);
  Run({44, 3, 1});
  EXPECT_EQ(app.touchGuide_[3][1], 1);
  Run({44, 3});
  EXPECT_EQ(app.touchGuide_[3][1], 2);
  Run({44, 40, 1});  // outside the guides: nothing
}

// Without a save, commands and conditions throw instead of working on nothing. An empty row is
// turned away before the save is looked at, so it still returns null.
TEST_F(ScriptCommands, RowsAndConditionsNeedAGame) {
  App().save_.reset();
  EXPECT_THROW(Run({16}), sys::InvalidOperationException);
  EXPECT_THROW(App().CheckTermScript(IntArray{0, 10, 1}), sys::InvalidOperationException);
  EXPECT_EQ(Run(IntArray(0)), nullptr);
}

TEST_F(ScriptCommands, RowsThatDoNothing) {
  AppData& app = App();
  const int32_t before = forms_.GetFormsNum();
  // IntArray() is a null row and IntArray(0) an empty one; both must be accepted. The other rows
  // have unknown commands or codes outside the handled ranges, and they are skipped without an
  // exception, a form or a delayed event.
  const IntArray rows[] = {IntArray(), IntArray(0), IntArray{6, 3}, IntArray{48}, IntArray{-7, 1},
                           IntArray{20, 3500}, IntArray{20, -1}, IntArray{21, 3000}, IntArray{25}};
  for (const IntArray& row : rows) {
    EXPECT_EQ(Run(row), nullptr);
  }
  EXPECT_EQ(forms_.GetFormsNum(), before);
  EXPECT_TRUE(app.delayEvents_.empty());
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 0);
}

// The thousands of the code choose the table and the remainder the record: 2005 is aircraft type 5
// and 1005 is part 5. Goods are appended in the order the rows run.
TEST_F(ScriptCommands, ArrivalsOfPartsAndAircraftTypesGoToTheShop) {
  AppData& app = App();
  app.partsData_ = sys::Array<std::shared_ptr<game::PartsData>>(6);
  app.partsData_[5] = std::make_shared<game::PartsData>();
  app.partsData_[5]->id_ = 5;
  app.airplaneData_ = sys::Array<std::shared_ptr<game::AirplaneData>>(6);
  app.airplaneData_[5] = std::make_shared<game::AirplaneData>();
  app.shopGoods_.clear();
  EXPECT_EQ(Run({20, 2005}), nullptr);
  // Element 3 becomes the part's attribute, 3. The 4 before it does not show up as a quantity,
  // since the goods entry still says 1.
  EXPECT_EQ(Run({20, 1005, 4, 3}), nullptr);
  ASSERT_EQ(app.shopGoods_.size(), 2u);
  EXPECT_EQ(app.shopGoods_[0].GetPlaneData(), app.airplaneData_[5]);
  EXPECT_EQ(app.shopGoods_[0].opt_, (std::vector<int32_t>{1, 0}));
  const auto parts = app.shopGoods_[1].GetParts();
  ASSERT_NE(parts, nullptr);
  EXPECT_EQ(parts->modelId_, 5);
  EXPECT_EQ(parts->GetAttribute(), 3);
  EXPECT_EQ(app.shopGoods_[1].opt_, (std::vector<int32_t>{1, 0}));  // a part is one piece
  // A code naming no record is an error of the data and adds nothing.
  EXPECT_THROW(Run({20, 1004}), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(Run({20, 2100}), sys::ArgumentOutOfRangeException);
  EXPECT_EQ(app.shopGoods_.size(), 2u);
}

TEST_F(ScriptCommands, AFieldIsFoundOnceWithItsScreen) {
  AppData& app = App();
  app.areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{std::make_shared<game::AreaData>()};
  auto shown = RunSub({18, 0});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->type_, SubForm::TYPE_NEW_FIELD);
  EXPECT_EQ(shown->area_, app.areaData_[0]);
  EXPECT_NE(app.areaData_[0]->state_, 0);
  const int32_t forms = forms_.GetFormsNum();
  // The first run left a state other than 0, so the repeat neither returns nor pushes a screen.
  EXPECT_EQ(Run({18, 0}), nullptr);
  EXPECT_EQ(forms_.GetFormsNum(), forms);
}

TEST_F(ScriptCommands, AJoiningCharacterIsEmployedForTwelveSorties) {
  AppData& app = App();
  AddCharacters(2);
  auto shown = RunSub({13, 1});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->type_, SubForm::TYPE_EMPLOY);
  EXPECT_EQ(shown->chara_, app.characters_[1]);
  EXPECT_EQ(app.characters_[1]->mercenarySortieMax_, 12);
  EXPECT_NE(std::find(app.members_.begin(), app.members_.end(), app.characters_[1]), app.members_.end());
  EXPECT_THROW(Run({13, 2}), sys::ArgumentOutOfRangeException);
}

TEST_F(ScriptCommands, AJoiningCharacterOnTheFieldMapTakesTheFirstFreePlace) {
  AppData& app = App();
  AddCharacters(4);
  PutAircraftModelZero(app);
  // Only characters 1 and 3 get an aircraft model. Character 2 is left without one for the case
  // further down.
  app.characters_[1]->planeModel_ = 0;
  app.characters_[3]->planeModel_ = 0;
  for (int32_t i = 0; i < 4; ++i) app.statusBox_[static_cast<size_t>(i)] = std::make_shared<game::StatusBox>(i);
  // The field form must be at the bottom of the stack for a joining character to be placed on the
  // map as well as employed.
  auto field = std::make_shared<game::FieldForm>();
  forms_.Push(nullptr, field, true);
  ASSERT_EQ(forms_.GetForm(0), field);
  // The same character fills places 0 and 2 merely to occupy them, which leaves 1 and 3 free.
  app.battleTeam_[0] = app.characters_[0];
  app.battleTeam_[2] = app.characters_[0];

  auto shown = RunSub({13, 1});
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->type_, SubForm::TYPE_EMPLOY);
  EXPECT_EQ(shown->chara_, app.characters_[1]);
  EXPECT_EQ(app.characters_[1]->mercenarySortieMax_, 12);
  // Place 1 is the first free one: the character, its own aircraft and its
  // unit in front slot 1 of the field's group and in status panel 1.
  EXPECT_EQ(app.battleTeam_[1], app.characters_[1]);
  ASSERT_EQ(app.airplanes_.size(), 1u);
  const auto plane = app.airplanes_[0];
  EXPECT_EQ(plane->modelId_, 0);
  EXPECT_EQ(app.characters_[1]->plane_, plane);
  ASSERT_GE(field->myGroup_->units_.size(), 2u);
  const auto unit = field->myGroup_->units_[1];
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->index_, 1);
  EXPECT_FALSE(unit->rear_);
  // The unit refers to its group through a weak pointer, so it has to be locked before comparing.
  EXPECT_EQ(unit->group_.lock(), field->myGroup_);
  ASSERT_NE(unit->fighter_, nullptr);
  EXPECT_EQ(unit->fighter_->airplane_, plane);
  EXPECT_EQ(unit->fighter_->pilot_, app.characters_[1]);
  EXPECT_EQ(unit->fighter_->GetH(), 3000);
  EXPECT_EQ(app.statusBox_[1]->unit_, unit);
  EXPECT_EQ(app.statusBox_[0]->unit_, nullptr);

  // A character without an aircraft of its own is employed but stays off
  // the field; with every place taken nobody more joins.
  RunSub({13, 2});
  EXPECT_EQ(app.battleTeam_[3], nullptr);
  EXPECT_EQ(app.airplanes_.size(), 1u);
  // Takes the last free place. Character 3 has an aircraft model, so a full team is now the only
  // reason why it gets no aircraft; it still becomes a member.
  app.battleTeam_[3] = app.characters_[0];
  RunSub({13, 3});
  EXPECT_EQ(app.airplanes_.size(), 1u);
  EXPECT_NE(std::find(app.members_.begin(), app.members_.end(), app.characters_[3]), app.members_.end());
  EXPECT_EQ(app.characters_[3]->plane_, nullptr);
}

}  // namespace
}  // namespace gametest
