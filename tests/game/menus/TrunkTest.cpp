// The trunk room on the menu bench: its entries and their refusals, the
// deposit and withdrawal of the aircraft a list marked, leaving over the
// capacity, and an expansion: its price, its places, and its save, which a
// write failing or the process dying at any step leaves after a load with
// the medals paid and the places bought, or neither.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/SaveWriter.h"
#include "framework/service/OrvelBase.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/FormManager.h"
#include "game/data/AirplaneData.h"
#include "game/data/EventData.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormTrunk.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/online/OrvelService.h"
#include "tests/support/StoppingFileIo.h"
#include "tests/support/game/MenuBench.h"
#include "tests/support/game/SaveStopKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::AppData2;
using game::SubForm;
using orvel::Canvas;

// The helpers write the app's state directly, then drive the real screens by keys and soft labels.
// A usual test fills the hangar or the trunk, makes an event speak if its argument matters, opens
// the room, chooses an entry and looks at the form on top.
class TrunkRoom : public MenuBench {
 protected:
  void SetUp() override {
    MenuBench::SetUp();
    // The wallet travels in the service's block of the game save.
    orvel::OrvelBase::SetInstance(std::make_shared<game::OrvelService>());
  }
  // File access goes back first, so that a test that ended early leaves no stopping one to the
  // bench or to the next test. The service goes last, after the bench that ran with it.
  void TearDown() override {
    orvel::FileIo::Install(nullptr);
    MenuBench::TearDown();
    orvel::OrvelBase::SetInstance(nullptr);
  }
  game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  // Returns a reference, so tests both set and read a slot through it. The save is looked up on
  // each call, so a read after a load sees the current one.
  int32_t& Int(int32_t slot) { return App().save_->ints[slot]; }
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
  // Null when the form on top is no SubForm, so callers check it before use.
  std::shared_ptr<SubForm> TopScreen() { return std::dynamic_pointer_cast<SubForm>(Top()); }
  int32_t Runs(int32_t event) { return App().eventNum_[event]; }
  // The extra update lets what the press opened or closed settle before the caller looks at the
  // stack.
  void Tap(int32_t key) {
    Press(key);
    Frame();
  }
  // Each call makes a separate object, so tests can tell aircraft apart by pointer although their
  // data is alike.
  static std::shared_ptr<game::Airplane> NewPlane() {
    return std::make_shared<game::Airplane>(std::make_shared<game::AirplaneData>());
  }
  void Hangar(size_t n) {
    App().airplanes_.clear();
    for (size_t i = 0; i < n; ++i) App().AddAirplane(NewPlane());
  }
  // Fills the list directly, past the capacity if asked: the leaving test stores 12 where 10 fit.
  void Stored(size_t n) {
    App().trunkAirplanes_.clear();
    for (size_t i = 0; i < n; ++i) App().trunkAirplanes_.push_back(NewPlane());
  }
  // The event speaks its text argument: it opens a talk that holds it.
  void Speaking(int32_t event) {
    auto record = std::make_shared<game::EventData>();
    record->execsScript_ = game::IntTable{game::IntArray{game::EventData::SCR_TALK, 0}};
    App().eventData_[event] = record;
  }
  // The text argument the talk on top was given, and the talk closed.
  std::string Spoken() {
    const auto talk = TopScreen();
    if (!talk || talk->type_ != SubForm::TYPE_TALK) return "<no talk>";
    const std::string arg = talk->talkArg_.IsNull() ? "<null>" : talk->talkArg_.ToUtf8();
    Forms().Pop(talk);
    Forms().ExecuteInitAndFinish();
    Canvas::GetInstance().UpdateSoftLabel();
    return arg;
  }
  // Moves right until the entry is selected, at most once for each entry, so a selection that
  // never arrives ends in a failure and not in an endless loop. A failed ASSERT here leaves only
  // this helper; the calling test goes on.
  void ChooseEntry(SubForm& room, int32_t entry) {
    for (int32_t i = 0; i < SubForm::Trunk::ENTRIES && room.select_ != entry; ++i) Tap(Canvas::KEY_RIGHT);
    ASSERT_EQ(room.select_, entry);
    Tap(Canvas::KEY_SELECT);
  }
  // The expansion question answered "はい".
  void BuyPlaces(SubForm& room) {
    ChooseEntry(room, SubForm::Trunk::ENTRY_EXPAND);
    const auto question = TopScreen();
    ASSERT_TRUE(question);
    ASSERT_EQ(question->dialogId_, SubForm::DLGID_TRUNK_EXPAND);
    // The question opens on "はい", so select alone buys; a refusal has to move right first.
    Tap(Canvas::KEY_SELECT);
  }
};

TEST_F(TrunkRoom, TheCapacityGrowsByFivePlacesForTenMedalsUpToEightExpansions) {
  // The capacity is 10 places and five more for each expansion: 3 give 25, 4 give 30 and the limit
  // of 8 gives 50.
  Int(AppData::SAVEI_TRUNK_EXPAND) = 3;
  EXPECT_EQ(App().GetTrunkMax(), 25);
  // Enough for two expansions, so when the second question is declined a lack of medals cannot be
  // the reason that nothing was bought.
  App().AddMedal(25, game::CoinLogType::ETC, game::IntArray());
  const int32_t medals = App().GetMedal();
  const auto room = Open(SubForm::TYPE_TRUNK_ROOM);
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_ENTER), 1);
  ChooseEntry(*room, SubForm::Trunk::ENTRY_EXPAND);
  const auto question = TopScreen();
  ASSERT_TRUE(question);
  EXPECT_EQ(question->type_, SubForm::TYPE_DIALOG_MEDAL);
  EXPECT_EQ(question->value1_, 10) << "the price asked";
  EXPECT_EQ(question->GetText().ToUtf8(),
            "ルミナメダルを<co=60,100,200>10枚</co>使って、\n契約台数を<co=60,100,200>5台</co>増やします");
  Tap(Canvas::KEY_SELECT);
  // Compares pointers: the question is gone and the same room is on top again.
  EXPECT_TRUE(Top() == room);
  EXPECT_EQ(App().GetMedal(), medals - 10);
  EXPECT_EQ(Int(AppData::SAVEI_TRUNK_EXPAND), 4);
  EXPECT_EQ(App().GetTrunkMax(), 30);
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_EXPAND), 1);

  // "いいえ" buys nothing.
  ChooseEntry(*room, SubForm::Trunk::ENTRY_EXPAND);
  Tap(Canvas::KEY_RIGHT);
  Tap(Canvas::KEY_SELECT);
  EXPECT_EQ(App().GetMedal(), medals - 10);
  EXPECT_EQ(Int(AppData::SAVEI_TRUNK_EXPAND), 4);

  // Set while the room is open, so the limit has to be read when the entry is chosen and not when
  // the room opens.
  Int(AppData::SAVEI_TRUNK_EXPAND) = 8;
  EXPECT_EQ(App().GetTrunkMax(), 50);
  ChooseEntry(*room, SubForm::Trunk::ENTRY_EXPAND);
  const auto notice = TopScreen();
  ASSERT_TRUE(notice);
  EXPECT_EQ(notice->type_, SubForm::TYPE_DIALOG) << "a message, no question";
  EXPECT_EQ(notice->GetText().ToUtf8(), "これ以上拡張出来ません");
}

TEST_F(TrunkRoom, AnEntryWithNothingToMoveTellsSoAndOpensNothing) {
  // Each case empties the side its entry takes from and puts two aircraft on the other, so a check
  // of the wrong list would open a screen instead of the message.
  const struct {
    int32_t entry;
    size_t hangar, stored;
    const char* message;
  } cases[] = {{SubForm::Trunk::ENTRY_DEPOSIT, 0, 2, "飛行機を所有していません"},
               {SubForm::Trunk::ENTRY_WITHDRAW, 2, 0, "飛行機を預けていません"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Hangar(c.hangar);
    Stored(c.stored);
    const auto room = Open(SubForm::TYPE_TRUNK_ROOM);
    ChooseEntry(*room, c.entry);
    const auto notice = TopScreen();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->GetText().ToUtf8(), c.message);
    EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_PUSH_BEGIN) + Runs(AppData2::EVENT_TRUNK_POP_BEGIN), 0);
    // Clears the message and the room, so the next case opens on an empty stack.
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
  }
}

TEST_F(TrunkRoom, TheMarkedAircraftMoveAllAtOnceAndTheEventTellsHowMany) {
  Hangar(4);
  Stored(0);
  // Row 1 is the one left unmarked; its pointer is kept to prove that exactly this aircraft stays.
  const auto kept = App().airplanes_[1];
  Speaking(AppData2::EVENT_TRUNK_PUSH_END);
  Speaking(AppData2::EVENT_TRUNK_POP_END);
  const auto room = Open(SubForm::TYPE_TRUNK_ROOM);
  ChooseEntry(*room, SubForm::Trunk::ENTRY_DEPOSIT);
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_PUSH_BEGIN), 1);
  auto list = TopScreen();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->type_, SubForm::TYPE_TRUNK_PUSH_LIST);
  ASSERT_EQ(list->selectList_.Length(), 4);
  // The marks have gaps on purpose: if removing row 0 shifted the rows that follow, marks 2 and 3
  // would take the wrong aircraft and the check on the kept one would fail.
  for (const int32_t row : {0, 2, 3}) list->selectList_[row] = true;
  EXPECT_TRUE(PressLabel("完了"));
  Frame();
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_PUSH_END), 1) << "one event for the three";
  // Reading the argument also closes the talk, which puts the room back on top for the next entry.
  EXPECT_EQ(Spoken(), "3");
  EXPECT_EQ(App().airplanes_, (std::vector<std::shared_ptr<game::Airplane>>{kept}));
  EXPECT_EQ(App().trunkAirplanes_.size(), 3u);

  ChooseEntry(*room, SubForm::Trunk::ENTRY_WITHDRAW);
  list = TopScreen();
  ASSERT_TRUE(list);
  ASSERT_EQ(list->type_, SubForm::TYPE_TRUNK_POP_LIST);
  ASSERT_EQ(list->selectList_.Length(), 3);
  list->selectList_[1] = true;
  // Taken before the list is confirmed, since afterwards row 1 holds another aircraft.
  const auto back = App().trunkAirplanes_[1];
  EXPECT_TRUE(PressLabel("完了"));
  Frame();
  EXPECT_EQ(Spoken(), "1");
  EXPECT_EQ(App().trunkAirplanes_.size(), 2u);
  EXPECT_EQ(App().airplanes_.size(), 2u);
  // A withdrawn aircraft joins the end of the hangar, behind the one that never left.
  EXPECT_EQ(App().airplanes_.back(), back);

  // A list closed with nothing marked moves nothing and says nothing.
  ChooseEntry(*room, SubForm::Trunk::ENTRY_WITHDRAW);
  EXPECT_TRUE(PressLabel("完了"));
  Frame();
  // The room directly on top means that no talk opened; the event's count of 1 is still that of
  // the withdrawal before.
  EXPECT_TRUE(Top() == room);
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_POP_END), 1);
}

TEST_F(TrunkRoom, LeavingOverTheCapacityKeepsTheCounterOpenAndSaysTheCapacity) {
  Int(AppData::SAVEI_TRUNK_EXPAND) = 0;
  Stored(12);
  Speaking(AppData2::EVENT_TRUNK_OVER);
  const auto room = Open(SubForm::TYPE_TRUNK_ROOM);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_TRUE(OnStack(room));
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_OVER), 1);
  // The argument is the capacity, not the 12 stored or the 2 too many.
  EXPECT_EQ(Spoken(), "10");
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_EXIT), 0);
  // Exactly full is not over: with 10 aircraft in 10 places the same open room lets the player
  // leave.
  Stored(10);
  EXPECT_TRUE(PressLabel("戻る"));
  EXPECT_FALSE(OnStack(room));
  EXPECT_EQ(Runs(AppData2::EVENT_TRUNK_EXIT), 1);
}

TEST_F(TrunkRoom, TheSaleLabelShowsWithStoredAircraftAndListsThemAll) {
  Stored(3);
  const auto room = Open(SubForm::TYPE_TRUNK_ROOM);
  Frame();
  // The label is read from the table by its index, so the test does not depend on its wording.
  EXPECT_TRUE(PressLabel(AppData::softLabels_[SubForm::Trunk::SOFT_SALE].ToUtf8()));
  const auto sale = TopScreen();
  ASSERT_TRUE(sale);
  EXPECT_EQ(sale->type_, SubForm::TYPE_SALE_PLANE_SELECT2);
  ASSERT_EQ(sale->list1_.Length(), 3);
  // The sale list numbers stored aircraft from 200 in trunk order: three of them give 200, 201 and
  // 202.
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(sale->list1_[i], 200 + i);
}

// For every step of the expansion's save, failed or killed there: after a
// load the medals are paid with the places bought, or neither.
TEST_F(TrunkRoom, AnExpansionSurvivesAWriteStoppedAtAnyStepWithItsMedalsAndPlacesOrNeither) {
  Int(AppData::SAVEI_TRUNK_EXPAND) = 2;
  App().AddMedal(30, game::CoinLogType::ETC, game::IntArray());
  const int32_t medals = App().GetMedal();
  // The save every run starts from: two expansions and the medals counted above. The wait comes
  // before the record is read, as the writer may still be at work when SaveGame returns.
  App().SaveGame(false, true);
  orvel::SaveWriter::Instance().AwaitIdle();
  const game::ByteArray start = orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1);
  ASSERT_FALSE(start.IsNull());
  for (const auto how : {testsupport::StoppingIo::How::Fail, testsupport::StoppingIo::How::Die}) {
    const SaveStopCount count = StopSaveAtEachStep({
        .start = start,
        .how = how,
        .prepare =
            [&] {
              // Shows that the run began from the starting save and not from the purchase of an
              // earlier run.
              ASSERT_EQ(App().GetMedal(), medals);
              const auto room = Open(SubForm::TYPE_TRUNK_ROOM);
              // Stops at the open question, so the purchase and its save fall wholly within the
              // act step.
              ChooseEntry(*room, SubForm::Trunk::ENTRY_EXPAND);
            },
        .act =
            [this] {
              Press(Canvas::KEY_SELECT);
              Frame();
            },
        .held =
            [&] {
              // The medals decide which outcome is expected and the places must agree with it: ten
              // fewer medals go with 3 expansions, the full sum with 2. Any other sum counts as
              // unpaid and fails the next check.
              const bool paid = App().GetMedal() == medals - 10;
              EXPECT_EQ(App().GetMedal(), paid ? medals - 10 : medals) << "ten medals or none";
              EXPECT_EQ(Int(AppData::SAVEI_TRUNK_EXPAND), paid ? 3 : 2) << "the places exactly when paid";
              return paid;
            },
    });
    // Keeps the test from passing when hardly a step was cut. The two checks below ask for both
    // outcomes, since a save that never reached the record would satisfy the either-or on its own.
    EXPECT_GT(count.cut, 5u) << "the save's steps were cut";
    EXPECT_GT(count.held, 0);
    EXPECT_GT(count.undone, 0) << "some cuts give back the game from before";
  }
}

}  // namespace
}  // namespace gametest
