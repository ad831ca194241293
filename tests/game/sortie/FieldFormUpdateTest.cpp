// The field map's frame loop: how many steps a frame runs and which of them
// read keys, the notice banner's hold, the fade's two halves, the counters'
// wrap, when the command box takes input and which soft labels show, the
// back key, the escape choice and the end it can bring, the fuel warnings
// on the way into a command, and the medal dialogs of the status panels'
// buttons.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/data/Character.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"
#include "game/online/CoinManager.h"
#include "game/sortie/FieldForm.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/FighterKit.h"
#include "tests/support/game/PlaceUnit.h"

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

constexpr int32_t kMedals = 25;

class FieldFrame : public UnitWorld {
 protected:
  void SetUp() override {
    UnitWorld::SetUp();
    game::GameView::GetInstance().SetSize(240, 280);
    CommandBox::ResetForTest();
    map_ = std::make_shared<FieldForm>();
    App().frmField_ = map_;
    Forms().Push(map_);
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
    game::MyCoin::ResetForTest();
    game::MyCoin::GetInstance().NewGame(0);
    game::MyCoin::GetInstance().AddCoin(n, nullptr);
  }
  // A unit of the squad in the slot whose pilot is one of the team's
  // members (or, with member false, a hired companion).
  UnitPtr Join(int32_t slot, bool member = true, int32_t pilotType = game::Character::TYPE_PUPIL) {
    auto fighter = PlaneUnit();
    auto pilot = Pilot();
    pilot->id_ = 20 + slot;
    pilot->type_ = pilotType;
    fighter->SetPilot(pilot);
    if (member) App().members_.push_back(pilot);
    return PlaceUnit(squad_, slot, fighter, FieldUnit::TYPE_MEMBER);
  }
  // One frame with the keys clicked before it, the stack's openings and
  // closes after it.
  bool Frame(std::initializer_list<int32_t> keys = {}) {
    for (const int32_t key : keys) Canvas::GetInstance().KeyClick(key);
    Canvas::GetInstance().DecideKeyState();
    const bool answer = map_->Update();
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
  // The answer of a dialog the map opened, read in the map's next frame.
  void Answer(const std::shared_ptr<SubForm>& dialog, int32_t result) {
    dialog->result_ = result;
    map_->dialog_ = dialog;
    Frame();
  }

  std::shared_ptr<FieldForm> map_;
  std::shared_ptr<FieldGroup> squad_;
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(5'000'000);
  sys::ScopedClock scoped_{clock_};
};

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
    const int32_t before = map_->loopCounter_;
    EXPECT_TRUE(Frame());
    EXPECT_EQ(map_->loopCounter_ - before, c.steps);
    EXPECT_EQ(map_->state_, c.state);
  }
}

TEST_F(FieldFrame, OnlyTheFirstStepOfAFrameReadsKeys) {
  Join(0);
  for (int32_t i = 0; i < 5; ++i) App().cards_.push_back(std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 1));
  Box().Init(CommandBox::SCENE_FIELD);
  Box().SetMode(CommandBox::MODE_CARD);
  Box().SetCardSelect(0);
  map_->state_ = FieldForm::STATE_MOVE_SELECT;
  Forms().SetTargetFps(10);
  Int(AppData::SAVEI_GAME_SPEED) = 1;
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
  for (int32_t i = 0; i < 40; ++i) Frame();
  EXPECT_EQ(map_->noticeFrame_, 19);
  EXPECT_FALSE(map_->noticeText_.IsNull());
  EXPECT_FALSE(map_->IsCmdBoxEnable()) << "the box waits while the notice shows";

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
  EXPECT_FALSE(Frame()) << "the frame the fade ends answers false";
  EXPECT_EQ(map_->fadeType_, -1);
  EXPECT_TRUE(Frame());
  EXPECT_EQ(map_->loopCounter_ - steps, 1) << "the steps run again";
}

TEST_F(FieldFrame, TheFrameCountersWrapAfter2147483646) {
  map_->state_ = FieldForm::STATE_MOVE_EXEC;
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
    if (c.step) map_->script_.push_back(std::make_shared<FieldForm::ScriptEntry>());
    map_->passageTurn_ = c.turn;
    EXPECT_EQ(map_->IsCmdBoxEnable(), c.enabled);
  }
  map_->script_.clear();
}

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
    EXPECT_TRUE(map_->ProcessBackKey());
    canvas.DecideKeyState();
    EXPECT_EQ(canvas.CheckKeyPulse(Canvas::KEY_SOFT2), c.clicked);
    EXPECT_FALSE(canvas.CheckKeyPulse(Canvas::KEY_SOFT1));
    canvas.DecideKeyState();
  }
}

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
  for (const int32_t event : {141, 142, 143}) AddEvent(event, "");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    App().eventNum_ = game::IntArray(200);
    squad_->units_.assign(FieldGroup::UNIT_NUM, nullptr);
    Join(0);
    const auto leaving = Join(1, c.member, c.pilotType);
    auto escape = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
    escape->fighters_ = {leaving->fighter_};
    Answer(escape, 1);
    EXPECT_EQ(leaving->fighter_->state_, Fighter::STATE_ESCAPE);
    EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND) << "a member still flies";
    EXPECT_EQ(Int(AppData::SAVEI_TALK_CHARA), leaving->fighter_->pilot_->id_);
    for (const int32_t event : {141, 142, 143}) EXPECT_EQ(App().CheckAlreadyEvent(event), event == c.event) << event;
  }
}

TEST_F(FieldFrame, ACancelledEscapeChangesNothing) {
  const auto member = Join(0);
  auto escape = std::make_shared<SubForm>(SubForm::TYPE_ESCAPE_SELECT);
  escape->fighters_ = {member->fighter_};
  Answer(escape, -1);
  EXPECT_EQ(member->fighter_->state_, Fighter::STATE_NORMAL);
  EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
}

TEST_F(FieldFrame, ACommandWithoutAStandingMemberDestroysTheSquad) {
  const auto member = Join(0);
  Join(1, false);
  Frame();
  EXPECT_EQ(map_->state_, FieldForm::STATE_COMMAND);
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
    leader->fighter_->status_[Fighter::STATUS_FUEL] = 0;
    map_->ChangeState(FieldForm::STATE_COMMAND);
    EXPECT_EQ(App().CheckAlreadyEvent(146), c.warnLow);
    EXPECT_EQ(App().CheckAlreadyEvent(147), c.warnEmpty);
  }
  // Only the command state warns.
  App().eventNum_ = game::IntArray(200);
  map_->ChangeState(FieldForm::STATE_MOVE_SELECT);
  EXPECT_FALSE(App().CheckAlreadyEvent(147));
  EXPECT_EQ(map_->state_, FieldForm::STATE_MOVE_SELECT);
  EXPECT_EQ(map_->frame_, 0);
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
  Box().ClearScript();
  Answer(dialog, 0);
  EXPECT_EQ(App().GetMedal(), kMedals - App().GetCardResetCost());
  ASSERT_FALSE(Box().IsEmptyScript()) << "the box deals anew";
  EXPECT_EQ(Box().scripts_.back().script[0], CommandBox::SCR_ACTIVE) << "and then takes commands again";
  EXPECT_EQ(map_->dialog_, nullptr);

  Box().ClearScript();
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GiveMedals(c.medals);
    revival->value2_ = c.index;
    Answer(revival, c.answer);
    EXPECT_EQ(fighter.state_ == Fighter::STATE_NORMAL, c.revived);
    EXPECT_EQ(App().GetMedal(), c.revived ? c.medals - cost : c.medals);
  }
  EXPECT_EQ(fighter.status_[Fighter::STATUS_AP], fighter.GetStatusLimit(Fighter::STATUS_AP)[1]);
  EXPECT_EQ(fighter.status_[Fighter::STATUS_FUEL], fighter.GetStatusLimit(Fighter::STATUS_FUEL)[1]);
  EXPECT_TRUE(fighter.visible_);
}

}  // namespace
}  // namespace gametest
