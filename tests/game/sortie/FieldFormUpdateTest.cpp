// The field map's frame loop: how many steps a frame runs and which of them
// read keys, the notice banner's hold, the fade's two halves, the counters'
// wrap, when the command box takes input and which soft labels show, the
// back key, the escape choice and the end it can bring, the fuel warnings
// on the way into a command, and the medal dialogs of the status panels'
// buttons.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/OtherTeam.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/data/ItemData.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"
#include "game/model/Quest.h"
#include "game/online/CoinManager.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/LetterMap.h"
#include "tests/support/game/PlaceUnit.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::CommandBox;
using game::FieldForm;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using game::SubForm;
using orvel::Canvas;
using UnitPtr = std::shared_ptr<FieldUnit>;

// The medal balance SetUp gives out. The revival test needs it to cover the recovery cost and
// asserts that first. The card reset test checks what is left against this number minus the reset
// cost.
constexpr int32_t kMedals = 25;

// Keeps a FieldForm on the form stack and drives it one frame at a time. Tests set the form's
// fields directly, call Frame() or the method under test, and read the fields back. The canvas,
// the form stack, the command box and the app data are shared singletons, so whatever a test
// leaves in them would be met by the next one.
class FieldFrame : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    CommandBox::ResetForTest();
    map_ = std::make_shared<FieldForm>();
    App().frmField_ = map_;
    Forms().Push(map_);
    // Carries out the pending push, and with it the form's own opening. The squad, the box and the
    // state are written after this point so that the opening cannot overwrite them.
    Forms().ExecuteInitAndFinish();
    // As the sortie's set-up leaves it: the squad, the box bound and
    // waiting for a command.
    squad_ = EmptyGroup(FieldGroup::TYPE_MY);
    map_->myGroup_ = squad_;
    map_->cmdBox_ = &Box();
    Box().Init(CommandBox::SCENE_FIELD);
    map_->state_ = FieldForm::STATE_COMMAND;
    GiveMedals(kMedals);
  }
  // Puts the shared singletons back as other tests expect them: no key pulse pending, an empty
  // form stack, 30 frames a second after the tests that lower it to 10, and no members or cards.
  // The base class comes last because the lines before it still use its world.
  void TearDown() override {
    Canvas::GetInstance().DecideKeyState();
    Forms().RemoveAllForms();
    Forms().ExecuteInitAndFinish();
    Forms().SetTargetFps(30);
    App().frmField_.reset();
    App().members_.clear();
    App().cards_.clear();
    CommandBox::ResetForTest();
    UnitWorld::TearDown();
  }
  static game::FormManager& Forms() { return game::FormManager::GetInstance(); }
  static CommandBox& Box() { return CommandBox::GetInstance(); }
  static void GiveMedals(int32_t n) {
    // Starting the purse anew makes the balance exactly n instead of adding n to what is left. The
    // medal tests rely on this when they call it again halfway, for example to hold one medal less
    // than a price.
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    game::MyCoin::GetInstance().AddCoin(n, nullptr);
  }
  // A unit of the squad in the slot whose pilot is one of the team's
  // members (or, with member false, a hired companion).
  UnitPtr Join(int32_t slot, bool member = true, int32_t pilotType = game::Character::TYPE_PUPIL) {
    auto fighter = PlaneUnit();
    auto pilot = Pilot();
    // Slot 0 gets pilot 20, slot 1 pilot 21 and so on, so the pilots of one squad can be told
    // apart by id. It also keeps them off id 1, which the fuel test gives to the pilot that gets
    // no warning.
    pilot->id_ = 20 + slot;
    pilot->type_ = pilotType;
    fighter->SetPilot(pilot);
    // Being listed here is what makes a pilot one of the team. The sortie's end is judged by
    // members still standing, so a unit joined with member false flies along but does not keep the
    // sortie going.
    if (member) App().members_.push_back(pilot);
    return PlaceUnit(squad_, slot, fighter, FieldUnit::TYPE_MEMBER);
  }
  // One frame with the keys clicked before it, the stack's openings and
  // closes after it.
  bool Frame(std::initializer_list<int32_t> keys = {}) {
    for (const int32_t key : keys) Canvas::GetInstance().KeyClick(key);
    // A click is seen as a pulse after the key state has been decided, so this has to stand
    // between the clicks and Update. With no keys given it still runs, and the pulse of the frame
    // before it ends.
    Canvas::GetInstance().DecideKeyState();
    const bool answer = map_->Update();
    // Forms pushed or popped during Update take their place here. That is why a test can look at
    // the top form straight after Frame().
    Forms().ExecuteInitAndFinish();
    return answer;
  }
  // Lets a clicked key go up, so that the next click is a new press.
  static void ReleaseKeys() {
    Canvas::GetInstance().DecideKeyState();
    Canvas::GetInstance().DecideKeyState();
  }
  // The labels set for the coming frame, shown.
  static void ShowLabels() { Canvas::GetInstance().UpdateSoftLabel(); }
  // The map of letter rows (LetterMap.h) as the sortie's field, every cell
  // open.
  std::shared_ptr<game::Field> Map(const std::vector<std::string>& rows) {
    auto area = std::make_shared<game::AreaData>();
    area->id_ = 0;
    auto stage = std::make_shared<game::StageData>();
    stage->area_ = 0;
    // The stage names its area by the number 0, so the area has to sit at index 0 of the app's
    // array.
    App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>{area};
    PutLetterMap(*stage, rows);
    auto field = std::make_shared<game::Field>();
    field->Init(area, stage);
    // With all cells opened here, a test that needs hidden ones closes exactly those itself and
    // knows the full set.
    for (const auto& chip : field->cellList_) chip->blind_ = 0;
    // The app data and the form must share the same field object. Otherwise a cell changed through
    // one would not be seen through the other.
    App().field_ = field;
    map_->field_ = field;
    return field;
  }
  // Puts the marker on the cell's centre.
  void PutSquad(int32_t xi, int32_t yi) {
    const auto centre = game::Field::GetCellCenter(xi, yi);
    map_->unitX_ = centre[0];
    map_->unitPosY_ = centre[1];
  }
  // The operations of the map's step queue, head first.
  std::vector<int32_t> Steps() const {
    std::vector<int32_t> ops;
    for (const auto& entry : map_->script_) ops.push_back(entry->script[0]);
    return ops;
  }
  // The answer of a dialog the map opened, read in the map's next frame.
  void Answer(const std::shared_ptr<SubForm>& dialog, int32_t result) {
    // Hands the form a dialog that already carries its result, as if the player had just closed
    // it. The dialog must not be on the stack at this point, because the map's frame runs nothing
    // while another form is on top. The form lets go of dialog_ when it has read the answer, so
    // the same dialog can be handed in again.
    dialog->result_ = result;
    map_->dialog_ = dialog;
    Frame();
  }

  std::shared_ptr<FieldForm> map_;
  std::shared_ptr<FieldGroup> squad_;
  // Time stands still unless a test advances it, which makes the key timing exact. clock_ has to
  // be declared before scoped_, since members are initialised in order of declaration and scoped_
  // is built from it.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(5'000'000);
  sys::ScopedClock scoped_{clock_};
};

// Two doublings multiply. A rate of 10 frames a second doubles the steps in any state shown, while
// 11 no longer does; game speed 1 doubles them in the move choice but not in the command or walk
// state. So 10 fps at speed 1 gives 1 x 2 x 2 = 4 in the move choice, and 11 fps gives 2.
TEST_F(FieldFrame, AFrameRunsFourStepsAtTenFramesASecondInTheMoveChoiceAtGameSpeedOne) {
  Join(0);
  const struct Case {
    int32_t fps;
    int32_t speed;
    int32_t state;
    int32_t steps;
  } cases[] = {
      {30, 0, FieldForm::STATE_MOVE_SELECT, 1}, {30, 1, FieldForm::STATE_MOVE_SELECT, 2},
      {30, 1, FieldForm::STATE_COMMAND, 1},     {30, 1, FieldForm::STATE_MOVE_EXEC, 1},
      {10, 0, FieldForm::STATE_MOVE_SELECT, 2}, {10, 1, FieldForm::STATE_COMMAND, 2},
      {10, 1, FieldForm::STATE_MOVE_SELECT, 4}, {11, 1, FieldForm::STATE_MOVE_SELECT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fps << " fps, speed " << c.speed << ", state " << c.state);
    Forms().SetTargetFps(c.fps);
    Int(AppData::SAVEI_GAME_SPEED) = c.speed;
    map_->state_ = c.state;
    // loopCounter_ goes up by one in each step, so its difference over a frame is the number of
    // steps that frame ran. Other tests here count steps the same way.
    const int32_t before = map_->loopCounter_;
    EXPECT_TRUE(Frame());
    EXPECT_EQ(map_->loopCounter_ - before, c.steps);
    EXPECT_EQ(map_->state_, c.state);
  }
}

TEST_F(FieldFrame, OnlyTheFirstStepOfAFrameReadsKeys) {
  Join(0);
  // Five cards leave room for a wrong result to show. The pulse lasts for the whole frame, so if
  // all four steps read it, the cursor could run from card 0 to card 4 instead of stopping at 1.
  for (int32_t i = 0; i < 5; ++i) App().cards_.push_back(std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1));
  Box().Init(CommandBox::SCENE_FIELD);
  Box().SetMode(CommandBox::MODE_CARD);
  Box().SetCardSelect(0);
  map_->state_ = FieldForm::STATE_MOVE_SELECT;
  Forms().SetTargetFps(10);
  Int(AppData::SAVEI_GAME_SPEED) = 1;
  // The clock is held, so the first key pass measures exactly 300 ms. A second pass in the same
  // frame would measure 0 and overwrite it, which makes diffKeyTime_ a check on the number of
  // passes.
  map_->lastKeyTime_ = clock_->NowMillis() - 300;
  const int32_t before = map_->loopCounter_;
  Frame({Canvas::KEY_RIGHT});
  ASSERT_EQ(map_->loopCounter_ - before, 4);
  EXPECT_EQ(Box().cardSelect_, 1) << "the box took the key in one of the four steps";
  EXPECT_EQ(map_->diffKeyTime_, 300) << "one key pass, 300 ms after the last";
  EXPECT_EQ(map_->lastKeyTime_, clock_->NowMillis());

  // The gap between passes is kept within a second.
  clock_->Advance(5000);
  Frame();
  EXPECT_EQ(map_->diffKeyTime_, 1000);
}

TEST_F(FieldFrame, ANoticeHoldsAtFrame19UntilTheDecideKeyAndEndsThreeFramesLater) {
  Join(0);
  map_->noticeText_ = orvel::String(u"敵と遭遇した!!");
  // Far more frames than the banner needs to reach 19, to show that it waits there for as long as
  // no key comes.
  for (int32_t i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(map_->noticeFrame_, 19);
  EXPECT_FALSE(map_->noticeText_.IsNull());
  EXPECT_FALSE(map_->IsCmdBoxEnable()) << "the box waits while the notice shows";

  // The key moves the count past the hold, from 19 to 20. After that it runs by itself: 21 and 22
  // still show the text, and the next frame sets it to null, which also gives the box its input
  // back.
  Frame({Canvas::KEY_SELECT});
  EXPECT_EQ(map_->noticeFrame_, 20);
  Frame();
  Frame();
  EXPECT_FALSE(map_->noticeText_.IsNull()) << "frames 21 and 22 still show it";
  Frame();
  EXPECT_TRUE(map_->noticeText_.IsNull());
  EXPECT_TRUE(map_->IsCmdBoxEnable());
}

TEST_F(FieldFrame, TheDecideKeyEndsANoticeOnlyFromItsFifthFrame) {
  Join(0);
  const struct Case {
    int32_t pressedAt;  // the banner's frame when the key comes
    // The count goes up before the key is looked at. Pressed at 3, the banner is at 4 and ignores
    // the key. Pressed at 4 it is at 5, accepts the key and jumps to 20. Pressed at 18 it is at 19
    // and goes to 20 as well.
    int32_t after;
  } cases[] = {{3, 4}, {4, 20}, {18, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressedAt);
    ReleaseKeys();
    map_->noticeText_ = orvel::String(u"!");
    map_->noticeFrame_ = c.pressedAt;
    // The step counts the banner before its key pass looks at it.
    Frame({Canvas::KEY_SELECT});
    EXPECT_EQ(map_->noticeFrame_, c.after);
  }
}

TEST_F(FieldFrame, AFadeTakesTwentyOneFramesEachWayWithoutASingleStep) {
  Join(0);
  Int(AppData::SAVEI_GAME_SPEED) = 1;
  // fadeType_ 1 is the half that fades out, 2 the half that fades in and -1 no fade. fadeState_
  // holds the state to enter between the halves and goes back to -1 once it has been entered. The
  // whole fade is 21 + 21 = 42 frames.
  map_->fadeType_ = 1;
  map_->fadeFrame_ = 0;
  map_->fadeState_ = FieldForm::STATE_MOVE_EXEC;
  map_->frame_ = 7;
  const int32_t steps = map_->loopCounter_;
  for (int32_t i = 1; i <= 20; ++i) {
    ASSERT_TRUE(Frame()) << i;
    ASSERT_EQ(map_->state_, FieldForm::STATE_COMMAND) << i;
  }
  EXPECT_TRUE(Frame());
  EXPECT_EQ(map_->state_, FieldForm::STATE_MOVE_EXEC) << "the state changes on the 21st frame";
  EXPECT_EQ(map_->frame_, 0);
  EXPECT_EQ(map_->fadeType_, 2);
  EXPECT_EQ(map_->fadeState_, -1);
  for (int32_t i = 1; i <= 20; ++i) ASSERT_TRUE(Frame()) << "fade-in frame " << i;
  EXPECT_EQ(map_->loopCounter_, steps) << "no step ran while the screen faded";
  // Update answers false on this one frame, the last of the fade, and true again on the next. The
  // steps start with that next frame, so neither the fade's first frame nor its last one moves
  // loopCounter_.
  EXPECT_FALSE(Frame()) << "the frame the fade ends answers false";
  EXPECT_EQ(map_->fadeType_, -1);
  EXPECT_TRUE(Frame());
  EXPECT_EQ(map_->loopCounter_ - steps, 1) << "the steps run again";
}

TEST_F(FieldFrame, TheFrameCountersWrapAfter2147483646) {
  // No unit has joined in this test. The command state would find no standing member and send the
  // sortie to its result, so the counters are watched in the walk state.
  map_->state_ = FieldForm::STATE_MOVE_EXEC;
  // The two counters start one apart so that their wraps fall in different steps. frame_ reaches
  // 2147483646 in the first step and is 0 in the second; loopCounter_ follows a step later. The
  // value 2147483647 is not reached, so the increment cannot overflow.
  map_->frame_ = 2147483645;
  map_->loopCounter_ = 2147483644;
  const int32_t frames[] = {2147483646, 0, 1};
  const int32_t loops[] = {2147483645, 2147483646, 0};
  for (size_t i = 0; i < 3; ++i) {
    map_->__update(1);
    EXPECT_EQ(map_->frame_, frames[i]) << i;
    EXPECT_EQ(map_->loopCounter_, loops[i]) << i;
  }
}

// A notice blocks the box in all cases. Without a notice, a missing box or a box in a mode other
// than its command mode is enabled whatever the map does, as the card row with a step and a turn
// pending shows. In command mode the map must be in its command state, with no step queued and no
// turn pending.
TEST_F(FieldFrame, TheBoxTakesInputOutsideItsCommandsOrWhileTheMapWaitsForOne) {
  const struct Case {
    const char* what;
    bool box;
    int32_t mode;
    int32_t state;
    bool notice;
    bool step;
    bool turn;
    bool enabled;
  } cases[] = {
      {"waiting for a command", true, CommandBox::MODE_COMMAND, FieldForm::STATE_COMMAND, false, false, false, true},
      {"a notice shows", true, CommandBox::MODE_CARD, FieldForm::STATE_COMMAND, true, false, false, false},
      {"a step is queued", true, CommandBox::MODE_COMMAND, FieldForm::STATE_COMMAND, false, true, false, false},
      {"a turn is pending", true, CommandBox::MODE_COMMAND, FieldForm::STATE_COMMAND, false, false, true, false},
      {"the squad walks", true, CommandBox::MODE_COMMAND, FieldForm::STATE_MOVE_EXEC, false, false, false, false},
      {"choosing a card", true, CommandBox::MODE_CARD, FieldForm::STATE_MOVE_SELECT, false, true, true, true},
      {"no box", false, CommandBox::MODE_COMMAND, FieldForm::STATE_MOVE_EXEC, false, true, false, true},
      {"no box, a notice", false, CommandBox::MODE_COMMAND, FieldForm::STATE_COMMAND, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    map_->cmdBox_ = c.box ? &Box() : nullptr;
    Box().SetMode(c.mode);
    map_->state_ = c.state;
    map_->noticeText_ = c.notice ? orvel::String(u"!") : orvel::String();
    map_->script_.clear();
    // The entry is empty and is not run; it is there to make the queue non-empty. The queue is
    // cleared again after the loop.
    if (c.step) map_->script_.push_back(std::make_shared<FieldForm::ScriptEntry>());
    map_->passageTurn_ = c.turn;
    EXPECT_EQ(map_->IsCmdBoxEnable(), c.enabled);
  }
  map_->script_.clear();
}

// The left label is shown in the command state alone. The right one offers retreat in the box's
// command mode and back in its card mode or in the move choice. A queued step blanks both. A fade
// leaves whatever labels were there before.
TEST_F(FieldFrame, TheSoftLabelsFollowTheStateAndTheBox) {
  const struct Case {
    const char* what;
    int32_t state;
    int32_t mode;
    bool step;
    bool fade;
    const char16_t* left;
    const char16_t* right;
  } cases[] = {
      {"a command", FieldForm::STATE_COMMAND, CommandBox::MODE_COMMAND, false, false, u"状態", u"退却"},
      {"a card in the box", FieldForm::STATE_COMMAND, CommandBox::MODE_CARD, false, false, u"状態", u"戻る"},
      {"the box busy", FieldForm::STATE_COMMAND, CommandBox::MODE_COMMAND, true, false, u"", u""},
      {"the move choice", FieldForm::STATE_MOVE_SELECT, CommandBox::MODE_CARD, false, false, u"", u"戻る"},
      {"the move choice walking", FieldForm::STATE_MOVE_SELECT, CommandBox::MODE_CARD, true, false, u"", u""},
      {"the walk", FieldForm::STATE_MOVE_EXEC, CommandBox::MODE_CARD, false, false, u"", u""},
      {"a fade keeps them", FieldForm::STATE_MOVE_SELECT, CommandBox::MODE_CARD, false, true, u"x", u"y"},
  };
  Canvas& canvas = Canvas::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets labels that no state uses, so that labels left alone during a fade can be told from
    // labels that were cleared. New labels count after ShowLabels(), which is why it is called
    // both here and after SetStateSoftLabel().
    canvas.SetSoftLabel(orvel::String(u"x"), orvel::String(u"y"), orvel::String(), orvel::String());
    ShowLabels();
    Box().SetMode(c.mode);
    map_->state_ = c.state;
    map_->script_.clear();
    if (c.step) map_->script_.push_back(std::make_shared<FieldForm::ScriptEntry>());
    map_->fadeType_ = c.fade ? 2 : -1;
    map_->SetStateSoftLabel();
    ShowLabels();
    EXPECT_EQ(canvas.GetSoftLabelL(), orvel::String(c.left));
    EXPECT_EQ(canvas.GetSoftLabelR(), orvel::String(c.right));
  }
  map_->script_.clear();
  map_->fadeType_ = -1;
}

TEST_F(FieldFrame, TheBackKeyClicksTheRightSoftKeyOnlyUnderRetreat) {
  Canvas& canvas = Canvas::GetInstance();
  const struct Case {
    const char16_t* right;
    bool clicked;
  } cases[] = {{u"退却", true}, {u"戻る", false}, {u"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << orvel::String(c.right).ToUtf8());
    canvas.SetSoftLabel(orvel::String(u"状態"), orvel::String(c.right), orvel::String(), orvel::String());
    ShowLabels();
    // The back key is answered with true in all three cases, including those where it clicks
    // nothing. The label on show decides whether the right soft key is clicked, not the state of
    // the map.
    EXPECT_TRUE(map_->ProcessBackKey());
    canvas.DecideKeyState();
    EXPECT_EQ(canvas.CheckKeyPulse(Canvas::KEY_SOFT2), c.clicked);
    EXPECT_FALSE(canvas.CheckKeyPulse(Canvas::KEY_SOFT1));
    // Ends the pulse, so that a click from the first case is not read again in the next one.
    canvas.DecideKeyState();
  }
}

// The list is packed: slot 1 is empty and slot 3 has fallen, so the unit of slot 2 moves up to
// index 1. A companion may be chosen to leave as well as a member. Entries after the last standing
// fighter are null, and code that reads the list has to allow for that.
TEST_F(FieldFrame, RetreatOpensTheEscapeChoiceOfTheFrontFighters) {
  const auto first = Join(0);
  Join(2, false);
  const auto fallen = Join(3);
  fallen->fighter_->state_ = Fighter::STATE_DEAD;
  map_->SetStateSoftLabel();
  ShowLabels();
  ASSERT_EQ(Canvas::GetInstance().GetSoftLabelR(), orvel::String(u"退却"));
  Frame({Canvas::KEY_SOFT2});
  ASSERT_NE(map_->dialog_, nullptr);
  EXPECT_EQ(map_->dialog_->type_, SubForm::TYPE_ESCAPE_SELECT);
  EXPECT_EQ(Forms().GetTopForm(), map_->dialog_);
  ASSERT_GE(map_->dialog_->fighters_.size(), 2u);
  EXPECT_EQ(map_->dialog_->fighters_[0], first->fighter_);
  EXPECT_EQ(map_->dialog_->fighters_[1], squad_->units_[2]->fighter_);
  for (size_t i = 2; i < map_->dialog_->fighters_.size(); ++i) EXPECT_EQ(map_->dialog_->fighters_[i], nullptr);
}

TEST_F(FieldFrame, TheLastMemberLeavingEndsTheSortieInRetreat) {
  const auto member = Join(0);
  const auto companion = Join(1, false);
  auto escape = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
  // fighters_ holds those who leave, and the answer 1 confirms it. The companion is not on the
  // list and keeps its normal state, so the sortie ends here for want of a member and not for want
  // of units.
  escape->fighters_ = {member->fighter_};
  Answer(escape, 1);
  EXPECT_EQ(member->fighter_->state_, Fighter::STATE_ESCAPE);
  EXPECT_EQ(companion->fighter_->state_, Fighter::STATE_NORMAL);
  EXPECT_EQ(map_->state_, FieldForm::STATE_RESULT) << "a companion alone does not carry on";
  EXPECT_EQ(map_->result_, FieldForm::RESULT_RETREAT);
}

TEST_F(FieldFrame, AUnitThatLeavesSaysGoodbyeByWhoItIs) {
  const struct Case {
    const char* what;
    bool member;
    int32_t pilotType;
    int32_t event;
  } cases[] = {
      {"the leader", true, game::Character::TYPE_PC, 141},
      {"a member", true, game::Character::TYPE_PUPIL, 142},
      {"a companion", false, game::Character::TYPE_NETWORK, 143},
  };
  // The scripts are empty, so the events do nothing but get marked as run. The mark is what the
  // test reads.
  for (const int32_t event : {141, 142, 143}) AddEvent(event, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh table forgets the marks of the case before. It is sized to have room for the event
    // numbers used here, 141 to 143.
    App().eventNum_ = game::IntArray(200);
    // Clears the slots of the previous case. The member then joined in slot 0 stays behind, which
    // keeps the sortie in its command state while the unit of slot 1 leaves.
    squad_->units_.assign(FieldGroup::UNIT_NUM, nullptr);
    Join(0);
    const auto leaving = Join(1, c.member, c.pilotType);
    auto escape = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
    escape->fighters_ = {leaving->fighter_};
    Answer(escape, 1);
    EXPECT_EQ(leaving->fighter_->state_, Fighter::STATE_ESCAPE);
    EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND) << "a member still flies";
    // The id of the one who leaves is stored as the talking character before the event runs its
    // course. Here that is 21, the pilot id Join gives slot 1.
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), leaving->fighter_->pilot_->id_);
    for (const int32_t event : {141, 142, 143}) EXPECT_EQ(App().CheckAlreadyEvent(event), event == c.event) << event;
  }
}

TEST_F(FieldFrame, ACancelledEscapeChangesNothing) {
  const auto member = Join(0);
  auto escape = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
  escape->fighters_ = {member->fighter_};
  // In the escape choice -1 is the cancel answer. The fighter is still in the list, so the answer
  // alone has to stop the escape.
  Answer(escape, -1);
  EXPECT_EQ(member->fighter_->state_, Fighter::STATE_NORMAL);
  EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
}

TEST_F(FieldFrame, ACommandWithoutAStandingMemberDestroysTheSquad) {
  const auto member = Join(0);
  Join(1, false);
  Frame();
  EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
  // The state is set behind the form's back, so nothing tells it that a unit fell. The next
  // command frame finds out by itself. A fallen last member gives the destroyed result, while one
  // that escaped gives the retreat result.
  member->fighter_->state_ = Fighter::STATE_DEAD;
  Frame();
  EXPECT_EQ(map_->state_, FieldForm::STATE_RESULT);
  EXPECT_EQ(map_->result_, FieldForm::RESULT_DESTROY);
}

TEST_F(FieldFrame, EnteringACommandWarnsOfLowAndEmptyTanksOnceAGame) {
  AddEvent(146, "");
  AddEvent(147, "");
  const auto low = Join(0);
  const auto empty = Join(1);
  const auto leader = Join(2);
  leader->fighter_->pilot_->id_ = 1;
  const int32_t limit = low->fighter_->GetStatusLimit(Fighter::STATUS_FUEL)[1];
  // Makes sure the low tank of the last case is low and not empty. With a limit of 10 it holds 10
  // x 30 / 100 - 1 = 2; with a limit of 3 it would come out below zero.
  ASSERT_GE(limit, 10);
  const struct Case {
    const char* what;
    int32_t low;
    int32_t empty;
    bool warnLow;
    bool warnEmpty;
  } cases[] = {
      {"full tanks", limit, limit, false, false},
      {"just at 30 %", limit * 30 / 100, limit, false, false},
      {"below 30 %", limit * 30 / 100 - 1, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().eventNum_ = game::IntArray(200);
    low->fighter_->status_[Fighter::STATUS_FUEL] = c.low;
    empty->fighter_->status_[Fighter::STATUS_FUEL] = c.empty;
    // The tank of pilot 1 is empty in all cases, yet the first two expect no warning. This shows
    // that the pilot with id 1 is left out of the check.
    leader->fighter_->status_[Fighter::STATUS_FUEL] = 0;
    map_->ChangeState(FieldForm::STATE_COMMAND);
    EXPECT_EQ(App().CheckAlreadyEvent(146), c.warnLow);
    EXPECT_EQ(App().CheckAlreadyEvent(147), c.warnEmpty);
  }
  // Only the command state warns.
  App().eventNum_ = game::IntArray(200);
  // The tanks are still low and empty and the marks have been wiped, so a warning would show if
  // this state gave one.
  map_->ChangeState(FieldForm::STATE_MOVE_SELECT);
  EXPECT_FALSE(App().CheckAlreadyEvent(147));
  EXPECT_EQ(map_->state_, FieldForm::STATE_MOVE_SELECT);
  EXPECT_EQ(map_->frame_, 0);
}

TEST_F(FieldFrame, AWarningNamesTheUnitAsOneArgumentWhatTabsItsNameHolds) {
  // The warnings file the arguments they ran with as news.
  App().newsTypes_ = game::IntArray{1};
  App().newsTexts_ = game::StringArray{u"<0>"};
  App().newsTitles_ = game::StringArray{u"News"};
  AddEvent(146, "4,0");
  AddEvent(147, "4,0");
  const auto low = Join(0);
  const auto empty = Join(1);
  // The tab in each name must not reach the event's arguments as a tab. It is replaced by a space,
  // so "Ace\tTwo" is filed as "Ace Two" and stays one argument.
  low->fighter_->name_ = orvel::String(u"Ace\tTwo");
  empty->fighter_->name_ = orvel::String(u"Red\tOne");
  // One unit of fuel is low but not empty, and 0 is empty, so each of the two warnings runs once.
  // They are filed in slot order, low first.
  low->fighter_->status_[Fighter::STATUS_FUEL] = 1;
  empty->fighter_->status_[Fighter::STATUS_FUEL] = 0;
  map_->ChangeState(FieldForm::STATE_COMMAND);
  std::vector<std::string> filed;
  for (const auto& [news, args] : App().backnumber_) filed.push_back(args.ToUtf8());
  EXPECT_EQ(filed, (std::vector<std::string>{"Ace Two", "Red One"}));
}

TEST_F(FieldFrame, AWarningThatFailsLeavesTheOtherUnitsWarnings) {
  // A script that builds a floor fails without a hangar.
  AddEvent(146, "23,0,0");
  AddEvent(147, "");
  App().hangar_.reset();
  const auto low = Join(0);
  const auto empty = Join(1);
  low->fighter_->status_[Fighter::STATUS_FUEL] = 1;
  empty->fighter_->status_[Fighter::STATUS_FUEL] = 0;
  // The unit in slot 0 comes first and its script fails. If that failure got out of the warning,
  // the second unit would go without its own and the change of state might not be finished. Both
  // are checked below.
  map_->ChangeState(FieldForm::STATE_COMMAND);
  EXPECT_TRUE(App().CheckAlreadyEvent(147));
  EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
}

TEST_F(FieldFrame, ATouchedPanelButtonOpensItsMedalDialog) {
  Join(0);
  const auto second = Join(1);
  Frame();
  EXPECT_TRUE(map_->SpecialButtonEnable) << "untouched, the buttons are offered";
  EXPECT_EQ(map_->dialog_, nullptr);

  // The touch field holds the slot of the touched panel, with -1 for none. The dialog carries the
  // slot on in value2_ and the price in value1_, so that the answer can be applied later without
  // the touch.
  map_->TouchRecovery = 1;
  Frame();
  ASSERT_NE(map_->dialog_, nullptr);
  EXPECT_EQ(map_->dialog_->type_, SubForm::TYPE_DIALOG_MEDAL);
  EXPECT_EQ(map_->dialog_->dialogId_, SubForm::DLGID_RECOVERY);
  EXPECT_EQ(map_->dialog_->value1_, App().GetRecoveryCost());
  EXPECT_EQ(map_->dialog_->value2_, 1);
  EXPECT_NE(map_->dialog_->GetText().IndexOf(second->GetNameP()), -1);
  EXPECT_EQ(map_->TouchRecovery, -1) << "a touch counts for one frame";
  EXPECT_FALSE(map_->SpecialButtonEnable);
}

TEST_F(FieldFrame, ACardResetTakesItsMedalsOnceAndDealsAnew) {
  Join(0);
  map_->TouchCardReset = true;
  Frame();
  ASSERT_NE(map_->dialog_, nullptr);
  EXPECT_EQ(map_->dialog_->dialogId_, SubForm::DLGID_CARDRESET);
  const auto dialog = map_->dialog_;
  Forms().Pop(dialog);
  Forms().ExecuteInitAndFinish();
  // Empties the box's queue, so that the steps found after the answer are known to come from it.
  Box().ClearScript();
  Answer(dialog, 0);
  EXPECT_EQ(App().GetMedal(), kMedals - App().GetCardResetCost());
  ASSERT_FALSE(Box().IsEmptyScript()) << "the box deals anew";
  EXPECT_EQ(Box().scripts_.back().script[0], CommandBox::SCR_ACTIVE) << "and then takes commands again";
  EXPECT_EQ(map_->dialog_, nullptr);

  Box().ClearScript();
  // One medal less than the price, the largest balance that must still be refused. A refusal
  // leaves both the balance and the box's queue as they were.
  GiveMedals(App().GetCardResetCost() - 1);
  Answer(dialog, 0);
  EXPECT_EQ(App().GetMedal(), App().GetCardResetCost() - 1) << "too few medals buy nothing";
  EXPECT_TRUE(Box().IsEmptyScript());
}

TEST_F(FieldFrame, ARevivalRestoresTheUnitThenTakesItsMedals) {
  Join(0);
  const auto down = Join(1);
  Fighter& fighter = *down->fighter_;
  fighter.status_[Fighter::STATUS_AP] = 0;
  fighter.status_[Fighter::STATUS_FUEL] = 0;
  fighter.visible_ = false;
  fighter.ChangeState(Fighter::STATE_DEAD);
  const int32_t cost = App().GetRecoveryCost();
  ASSERT_LE(cost, kMedals);
  auto revival = SubForm::MakeMedalDialogYesNo(orvel::String(u"?"), cost, SubForm::DLGID_RECOVERY);
  const struct Case {
    const char* what;
    // In a yes/no dialog 0 means yes and 1 means no. The escape choice is different: there 1
    // confirms and -1 cancels.
    int32_t answer;
    int32_t index;
    int32_t medals;
    bool revived;
  } cases[] = {
      {"no", 1, 1, kMedals, false},
      {"an empty slot", 0, 2, kMedals, false},
      {"too few medals", 0, 1, cost - 1, false},
      {"yes", 0, 1, kMedals, true},
  };
  // The cases share one fallen unit, so the order matters. The three refused ones come first and
  // leave it fallen, and the last one revives it. A case added after that would start with a unit
  // that already stands.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GiveMedals(c.medals);
    revival->value2_ = c.index;
    Answer(revival, c.answer);
    EXPECT_EQ(fighter.state_ == Fighter::STATE_NORMAL, c.revived);
    EXPECT_EQ(App().GetMedal(), c.revived ? c.medals - cost : c.medals);
  }
  // A revived unit comes back with its armour points and fuel at the upper limit, not at the
  // values it had when it fell.
  EXPECT_EQ(fighter.status_[Fighter::STATUS_AP], fighter.GetStatusLimit(Fighter::STATUS_AP)[1]);
  EXPECT_EQ(fighter.status_[Fighter::STATUS_FUEL], fighter.GetStatusLimit(Fighter::STATUS_FUEL)[1]);
  EXPECT_TRUE(fighter.visible_);
}

TEST_F(FieldFrame, AScreenOverTheMapRunsItsStepsWithoutKeys) {
  Join(0);
  for (int32_t i = 0; i < 3; ++i) App().cards_.push_back(std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1));
  Box().SetMode(CommandBox::MODE_CARD);
  Box().SetCardSelect(0);
  auto over = std::make_shared<SubForm>(SubForm::TYPE_NOTICE);
  Forms().Push(over);
  // A marker value far from the held clock's time. A key pass would overwrite it with the current
  // time, so finding 7 afterwards proves that no pass ran.
  map_->lastKeyTime_ = 7;
  Canvas::GetInstance().KeyClick(Canvas::KEY_RIGHT);
  Canvas::GetInstance().DecideKeyState();
  const int32_t before = map_->loopCounter_;
  // ExternalUpdate is the way for a form on top to keep the map moving. It runs one step and
  // leaves the keys to that form. Update, called below, does nothing while the map is covered, so
  // the steps are not run twice.
  EXPECT_TRUE(map_->ExternalUpdate());
  EXPECT_EQ(map_->loopCounter_ - before, 1);
  EXPECT_EQ(Box().cardSelect_, 0) << "the box took no key";
  EXPECT_EQ(map_->lastKeyTime_, 7) << "no key pass";
  // The map's own frame under the screen runs nothing.
  map_->Update();
  EXPECT_EQ(map_->loopCounter_ - before, 1);
}

TEST_F(FieldFrame, TheSkillCommandAsksForThePilotOnlyWhenSeveralFly) {
  const auto first = Join(0);
  const struct Case {
    int32_t command;
    int32_t pilots;
    int32_t type;
  } cases[] = {
      {CommandBox::COMMAND_SKILL, 1, SubForm::TYPE_SKILL_SELECT},
      {CommandBox::COMMAND_SKILL, 2, SubForm::TYPE_SKILL_CHARA},
      {CommandBox::COMMAND_ITEM, 2, SubForm::TYPE_USE_INVENTORY_SELECT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " with " << c.pilots);
    // The second pilot joins once, before the first case that needs two. The cases therefore have
    // to be ordered by the number of pilots.
    if (c.pilots > 1 && !squad_->units_[1]) Join(1);
    map_->dialog_.reset();
    ASSERT_TRUE(map_->OpenCommandDialog(c.command));
    ASSERT_NE(map_->dialog_, nullptr);
    EXPECT_EQ(map_->dialog_->type_, c.type);
    EXPECT_EQ(Forms().GetTopForm(), map_->dialog_);
    if (c.type == SubForm::TYPE_SKILL_CHARA) {
      ASSERT_GE(map_->dialog_->fighters_.size(), 2u);
      EXPECT_EQ(map_->dialog_->fighters_[1], squad_->units_[1]->fighter_);
    } else {
      EXPECT_EQ(map_->dialog_->fighter_, first->fighter_);
    }
    Forms().Pop(map_->dialog_);
    Forms().ExecuteInitAndFinish();
  }
  map_->dialog_.reset();
  // The move command has no dialog. The answer false tells the caller that nothing was opened.
  EXPECT_FALSE(map_->OpenCommandDialog(CommandBox::COMMAND_MOVE));
  EXPECT_EQ(map_->dialog_, nullptr);
}

TEST_F(FieldFrame, AChosenSkillOrItemPassesTheTurnAndTheItemLeavesTheBag) {
  const auto user = Join(0);
  auto item = std::make_shared<game::ItemData>();
  // The answer of the item choice is an index into this bag. Slot 0 is empty on purpose, so that
  // answer 1 can only mean the item. Using it sets the slot to null and keeps the length, so the
  // indexes of other items do not shift.
  App().advInventory_ = sys::Array<std::shared_ptr<game::ItemData>>{nullptr, item};
  const struct Case {
    int32_t type;
    int32_t answer;
    bool turn;
  } cases[] = {
      {SubForm::TYPE_SKILL_SELECT, -1, false},
      {SubForm::TYPE_SKILL_CHARA, 1, true},
      {SubForm::TYPE_USE_INVENTORY_SELECT, -1, false},
      {SubForm::TYPE_USE_INVENTORY_SELECT, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " answered " << c.answer);
    map_->passageTurn_ = false;
    auto choice = std::make_shared<SubForm>(c.type);
    choice->fighter_ = user->fighter_;
    choice->skill_ = App().skillData_[1];
    choice->result_ = c.answer;
    map_->ApplyDialogResult(choice);
    EXPECT_EQ(map_->passageTurn_, c.turn);
  }
  EXPECT_EQ(App().advInventory_[1], nullptr) << "the used item's slot is emptied";
  EXPECT_EQ(App().advInventory_.Length(), 2);
  // A turn pending becomes the turn step in the next command frame once the
  // skills' own steps have run.
  map_->script_.clear();
  Frame();
  // The pending flag is cleared in the same frame that queues the turn step, so one use passes one
  // turn.
  EXPECT_FALSE(map_->passageTurn_);
  ASSERT_FALSE(map_->script_.empty());
  EXPECT_EQ(map_->script_.front()->script[0], FieldForm::SCR_PASSAGE_TURN);
}

TEST_F(FieldFrame, TheRescueQuestionQueuesItsTalkAndTheRescueOrNot) {
  Join(0);
  Map({"SoG"});
  auto quest = std::make_shared<game::Quest>();
  quest->client_ = 5;
  map_->eventChip_ = map_->field_->GetMapChip(1, 0);
  map_->eventChip_->quest_ = quest;
  map_->state_ = FieldForm::STATE_EVENT;
  const struct Case {
    int32_t answer;
    int32_t event;
    std::vector<int32_t> steps;
  } cases[] = {
      {0, 323, {FieldForm::SCR_BIND_EVENT, FieldForm::SCR_RESCUE, FieldForm::SCR_EVENTMODE}},
      {1, 324, {FieldForm::SCR_BIND_EVENT, FieldForm::SCR_EVENTMODE}},
      {-1, 324, {FieldForm::SCR_BIND_EVENT, FieldForm::SCR_EVENTMODE}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    map_->script_.clear();
    auto question = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
    question->dialogId_ = SubForm::DLGID_RESCUE;
    question->result_ = c.answer;
    map_->ApplyDialogResult(question);
    ASSERT_EQ(Steps(), c.steps);
    EXPECT_EQ(map_->script_[0]->script[2], c.event);
    EXPECT_EQ(map_->script_[0]->script[3], 5) << "with the quest's character";
    EXPECT_EQ(map_->script_.back()->script[2], FieldForm::EVENTMODE_FINISH);
  }
  map_->script_.clear();
}

TEST_F(FieldFrame, AnEventQuestionDecidesTheOutcomeOnlyAtTheEventsStart) {
  Join(0);
  Map({"SoG"});
  map_->eventChip_ = map_->field_->GetMapChip(1, 0);
  map_->state_ = FieldForm::STATE_EVENT;
  const struct Case {
    int32_t mode;
    int32_t answer;
    bool before;
    bool after;
  } cases[] = {
      {FieldForm::EVENTMODE_START, 0, false, true},
      {FieldForm::EVENTMODE_START, 1, true, false},
      {FieldForm::EVENTMODE_EXEC, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " answer " << c.answer);
    map_->eventMode_ = c.mode;
    map_->succeedEvent_ = c.before;
    auto question = std::make_shared<SubForm>(SubForm::TYPE_DIALOG);
    question->dialogId_ = SubForm::DLGID_QUESTION;
    question->result_ = c.answer;
    map_->ApplyDialogResult(question);
    EXPECT_EQ(map_->succeedEvent_, c.after);
  }
}

TEST_F(FieldFrame, ATalkWithAnotherTeamShowsNearHiddenCellsOrGivesAGift) {
  Join(0);
  const auto field = Map({"o-o-o-o-o-o", "...........", "o-o-S-o-o-o"});
  PutSquad(4, 2);
  // Hidden: a cell 4 chips away, one 4.47 away, and the squad's own.
  for (const auto& at : std::vector<std::array<int32_t, 2>>{{0, 2}, {0, 0}, {4, 2}}) {
    field->GetMapChip(at[0], at[1])->blind_ = game::FieldChip::BLIND_CLOSED;
  }
  App().challengeContact_ = std::make_shared<game::OtherTeam>(sys::Array<std::shared_ptr<game::Character>>(4));
  int32_t maps = 0;
  int32_t gifts = 0;
  for (int32_t seed = 0; seed < 30; ++seed) {
    game::Util::Randomize(seed);
    map_->script_.clear();
    // A step that is already waiting. The help must go in front of it, and the insert index must
    // be back at -1 afterwards, or later steps would also be put in at the front.
    map_->AddScriptWait(9);
    auto contact = std::make_shared<SubForm>(SubForm::TYPE_CONTACT);
    contact->result_ = 0;
    map_->ApplyDialogResult(contact);
    ASSERT_EQ(map_->script_.size(), 2u);
    EXPECT_EQ(map_->script_[1]->script[0], FieldForm::SCR_WAIT) << "the help goes before the queued steps";
    EXPECT_EQ(map_->insertScriptIndex_, -1);
    const auto& help = *map_->script_[0];
    if (help.script[0] == FieldForm::SCR_CONTACT_MAP) {
      ++maps;
      EXPECT_EQ(help.refs.cells, (std::vector<std::array<int32_t, 2>>{{0, 2}}));
    } else {
      ++gifts;
      EXPECT_EQ(help.script[0], FieldForm::SCR_CONTACT_GIFT);
    }
  }
  // The outcome is drawn at random, so the bounds are loose. A map one time in three makes about
  // 10 of the 30 seeds; seeding with the loop counter makes the run repeatable.
  EXPECT_GT(maps, 3);
  EXPECT_GT(gifts, maps) << "two times in three a gift";

  // Without a hidden cell near, always the gift.
  field->GetMapChip(0, 2)->blind_ = 0;
  for (int32_t seed = 0; seed < 10; ++seed) {
    game::Util::Randomize(seed);
    map_->script_.clear();
    auto contact = std::make_shared<SubForm>(SubForm::TYPE_CONTACT);
    contact->result_ = 0;
    map_->ApplyDialogResult(contact);
    ASSERT_EQ(Steps(), (std::vector<int32_t>{FieldForm::SCR_CONTACT_GIFT}));
  }
  map_->script_.clear();
  App().challengeContact_.reset();
}

TEST_F(FieldFrame, AFightWithAnotherTeamTurnsItIntoTheEnemyOfABattle) {
  Join(0);
  Map({"SoG"});
  auto battle = std::make_shared<game::BattleForm>();
  App().frmBattle_ = battle;
  auto team = std::make_shared<game::OtherTeam>(sys::Array<std::shared_ptr<game::Character>>(4));
  team->group_ = EmptyGroup(FieldGroup::TYPE_OTHER);
  const auto fighter = PlaneUnit();
  const auto rival = PlaceUnit(team->group_, 0, fighter, FieldUnit::TYPE_MEMBER);
  const auto gun = AddPartModel(3, CATEGORY_ARMS, true);
  auto large = NewPart(gun);
  // The two magazines stand on both sides of the limit. A maximum of 5 is tripled along with its
  // load, 4 to 12 and 5 to 15, while a maximum of 4 is left alone.
  large->useNum_ = 4;
  large->useMax_ = 5;
  large->advUseMax_ = 5;
  auto small = NewPart(gun);
  small->useNum_ = 2;
  small->useMax_ = 4;
  small->advUseMax_ = 4;
  fighter->airplane_->parts_[game::Airplane::PARTS_ARMS] = sys::Array<game::PartsPtr>{large, small};
  // Read before the answer is applied, because the fight multiplies the maximum itself by ten and
  // then fills the tank up to it.
  const int32_t fuel = fighter->statusMax_[Fighter::STATUS_FUEL];
  ASSERT_GT(fuel, 0);
  App().challengeContact_ = team;
  auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3);
  map_->card_ = card;
  auto contact = std::make_shared<SubForm>(SubForm::TYPE_CONTACT);
  contact->result_ = 1;
  map_->ApplyDialogResult(contact);

  EXPECT_EQ(team->state_, game::OtherTeam::STATE_ESCAPE);
  EXPECT_EQ(team->group_->type_, FieldGroup::TYPE_ENEMY);
  EXPECT_EQ(rival->type_, FieldUnit::TYPE_ENEMY);
  EXPECT_EQ(fighter->statusMax_[Fighter::STATUS_FUEL], fuel * 10);
  EXPECT_EQ(fighter->status_[Fighter::STATUS_FUEL], fuel * 10);
  EXPECT_EQ(large->useNum_, 12);
  EXPECT_EQ(large->useMax_, 15);
  EXPECT_EQ(large->advUseMax_, 15);
  EXPECT_EQ(small->useNum_, 2) << "a magazine of 4 or less stays";
  EXPECT_EQ(small->useMax_, 4);
  // The order counts: the squad is group 0 and the other team group 1. The chosen card goes over
  // to the battle, and the map gives up its own hold on it.
  ASSERT_EQ(battle->groups_.size(), 2u);
  EXPECT_EQ(battle->groups_[0], squad_);
  EXPECT_EQ(battle->groups_[1], team->group_);
  EXPECT_EQ(battle->card_, card);
  EXPECT_EQ(map_->card_, nullptr);
  EXPECT_EQ(map_->encountUp_, false) << "no encounter was fought";
  EXPECT_NE(App().imgOffScreen_, nullptr);
  EXPECT_EQ(Forms().GetTopForm(), battle);
  App().challengeContact_.reset();
  App().frmBattle_.reset();
}

TEST_F(FieldFrame, TheSquadFliesInToTheStartAndTakesCommandsFromFrame60) {
  // The squad's arrival saves the game.
  PutSavableGame(App(), 0);
  AddEvent(139, "");
  Join(0);
  Map({"o-S-o-G"});
  App().frmGame_ = base_;
  const struct Case {
    int32_t left;  // pixels left of the start cell's centre
    int32_t arrival;
  } cases[] = {
      {0, 60},
      {30, 60},
      // 64 steps of 8 pixels, then a third of what is left (28, 20, 14,
      // 10, 7, 5) and single pixels: there on the 74th.
      {540, 74},
  };
  const auto centre = game::Field::GetCellCenter(2, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left);
    App().eventNum_ = game::IntArray(200);
    map_->enterEventFin_ = false;
    map_->state_ = FieldForm::STATE_START;
    map_->frame_ = 0;
    map_->unitX_ = centre[0] - c.left;
    map_->unitPosY_ = centre[1];
    Int(AppData::SAVEI_DEPATURE_STAMINA) = 3;
    int32_t frames = 0;
    bool passed = false;
    // The bound of 200 ends the test with a failure if the marker does not arrive, where it would
    // otherwise loop for good.
    while (map_->state_ == FieldForm::STATE_START && frames < 200) {
      Frame();
      ++frames;
      passed = passed || map_->unitX_ > centre[0];
      if (frames == 45) {
        EXPECT_FALSE(App().CheckAlreadyEvent(139)) << "the entry event waits for frame 45";
      }
    }
    EXPECT_FALSE(passed) << "the marker stops at the centre";
    EXPECT_EQ(frames, c.arrival);
    EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
    EXPECT_EQ(map_->unitX_, centre[0]);
    EXPECT_TRUE(App().CheckAlreadyEvent(139));
    EXPECT_TRUE(map_->enterEventFin_);
    EXPECT_EQ(Int(AppData::SAVEI_DEPATURE_STAMINA), 0);
  }
  App().frmGame_.reset();
}

TEST_F(FieldFrame, AFailedSortieShowsItsNoticeThenGoesBackToTheBase) {
  Join(0);
  App().frmGame_ = base_;
  const struct Case {
    int32_t result;
    const char16_t* text;
    int32_t arg1;
  } cases[] = {
      {FieldForm::RESULT_DESTROY, u"全滅しました…", 1},
      {FieldForm::RESULT_RETREAT, u"撤退しました", 0},
      {FieldForm::RESULT_FAILED_ESCORT, u"護衛失敗しました…", 1},
      {FieldForm::RESULT_TIMELIMIT, u"時間切れ…", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    // The case before ended on the base screen, so the map has to become the current form again.
    // The squad and the box are bound anew after that, as in SetUp.
    Forms().ChangeCurrentForm(map_, false);
    Forms().ExecuteInitAndFinish();
    map_->myGroup_ = squad_;
    map_->cmdBox_ = &Box();
    Box().SetActive(true);
    map_->ChangeResult(c.result);
    Frame();
    const auto notice = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->type_, SubForm::TYPE_NOTICE);
    EXPECT_EQ(notice->text_, orvel::String(c.text));
    EXPECT_EQ(notice->arg1_, c.arg1);
    EXPECT_EQ(notice->y_, FieldForm::VIEW_Y + (FieldForm::VIEW_H - 26) / 2);
    EXPECT_FALSE(Box().IsActive());
    Forms().Pop(notice);
    Forms().ExecuteInitAndFinish();
    Frame();
    EXPECT_EQ(Forms().GetTopForm(), map_) << "frame 2 stays";
    Frame();
    EXPECT_EQ(Forms().GetTopForm(), base_) << "frame 3 goes back to the base";
  }
  App().frmGame_.reset();
}

TEST_F(FieldFrame, AtTheGoalFireworksBurstTheResultShowsAndACompanionIsRatedBeforeTheBase) {
  Join(0);
  const auto companion = Join(1, false);
  // The rating is for companions without this flag, so it is cleared here to get the rating screen
  // on the way to the base.
  companion->fighter_->pilot_->flag_ &= ~game::Character::FLAG_SPECIAL;
  squad_->unitList_ = {squad_->units_[0], companion};
  Map({"SoG"});
  App().frmGame_ = base_;
  // A burst plays its 6 frames at half speed.
  App().resEffect_ = MakeSet(209, 0);
  PutBank(App().resEffect_, 208, FontBank(6, 1, 1));
  map_->ChangeResult(FieldForm::RESULT_GOAL);
  std::vector<size_t> bursts;
  for (int32_t frame = 1; frame <= 57; ++frame) {
    Frame();
    bursts.push_back(map_->resultFireworks_.size());
  }
  ASSERT_EQ(map_->resultFrame_, 57);
  // Frames are counted from 1 and the vector from 0. Six pictures at half speed last 12 frames, so
  // the burst lit at frame 20 is gone at 32 and the one lit at 24 is gone at 36.
  const auto shown = [&bursts](int32_t frame) { return bursts[static_cast<size_t>(frame - 1)]; };
  EXPECT_EQ(shown(19), 0u);
  EXPECT_EQ(shown(20), 1u);
  EXPECT_EQ(shown(24), 3u);
  EXPECT_EQ(shown(31), 3u);
  EXPECT_EQ(shown(32), 2u) << "the first leaves 12 frames after it was lit";
  EXPECT_EQ(shown(36), 0u);

  Frame();
  const auto result = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->type_, SubForm::TYPE_ADVENTURE_RESULT);
  EXPECT_EQ(result->fieldGroup_, squad_);
  Forms().Pop(result);
  Forms().ExecuteInitAndFinish();
  Frame();
  EXPECT_EQ(map_->state_, FieldForm::STATE_ESTIMATE) << "a companion that is not special is rated";
  // The frame before this loop entered the rating state. Fourteen more pass with the map still on
  // top, and the fifteenth opens the rating.
  for (int32_t frame = 1; frame < 15; ++frame) Frame();
  EXPECT_EQ(Forms().GetTopForm(), map_);
  Frame();
  const auto rating = std::dynamic_pointer_cast<SubForm>(Forms().GetTopForm());
  ASSERT_NE(rating, nullptr);
  EXPECT_EQ(rating->type_, SubForm::TYPE_CONSORT_RESULT);
  EXPECT_EQ(rating->unit_, companion);
  Forms().Pop(rating);
  Forms().ExecuteInitAndFinish();
  Frame();
  EXPECT_EQ(Forms().GetTopForm(), base_);
  App().frmGame_.reset();
}

TEST_F(FieldFrame, TheMenuKeyOpensTheOneMainMenuInsteadOfTheFramesSteps) {
  Join(0);
  std::shared_ptr<SubForm> first;
  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Canvas::GetInstance().SetSoftLabel(orvel::String(u"メニュー"), orvel::String(u""), orvel::String(), orvel::String());
    ShowLabels();
    const int32_t before = map_->loopCounter_;
    EXPECT_TRUE(Frame({Canvas::KEY_SOFT1}));
    ASSERT_NE(map_->menu_, nullptr);
    EXPECT_EQ(Forms().GetTopForm(), map_->menu_);
    EXPECT_EQ(map_->menu_->type_, SubForm::TYPE_MAIN_MENU);
    EXPECT_EQ(map_->menu_->x_, 5);
    EXPECT_EQ(map_->menu_->y_, 39);
    // The menu key is handled before the steps and takes the whole frame, so the map behind the
    // menu does not move on.
    EXPECT_EQ(map_->loopCounter_, before) << "no step ran";
    EXPECT_EQ(map_->errFunc_, -1);
    if (!first) first = map_->menu_;
    EXPECT_EQ(map_->menu_, first) << "made once";
    Forms().Pop(map_->menu_);
    Forms().ExecuteInitAndFinish();
    ReleaseKeys();
  }
}

TEST_F(FieldFrame, AStepThatOpensADialogEndsTheFramesSteps) {
  Join(0);
  // At 10 frames a second a frame has two steps in the command state. The first opens the dialog,
  // and the second would then run under it.
  Forms().SetTargetFps(10);
  map_->TouchCardReset = true;
  const int32_t before = map_->loopCounter_;
  Frame();
  ASSERT_NE(map_->dialog_, nullptr);
  EXPECT_EQ(Forms().GetTopForm(), map_->dialog_);
  EXPECT_EQ(map_->loopCounter_ - before, 1) << "the frame's second step did not run";
  EXPECT_FALSE(map_->TouchCardReset) << "the touch counts for one frame";
  map_->Update();
  EXPECT_EQ(map_->loopCounter_ - before, 1) << "nothing runs under the dialog";
}

}  // namespace
}  // namespace gametest
