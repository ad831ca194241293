// The battle's frame: how many steps a frame runs, a menu opened by a step
// ending the frame's steps, the fade's two halves, the notice line, the
// reinforcements' staggered entrances, a paid revival that keeps every
// gauge and the medals it must take first, and the field's time running out.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"
#include "game/online/CoinManager.h"
#include "tests/game/battle/screen/BattleKit.h"
#include "tests/support/game/FighterKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::BattleForm;
using game::CommandBox;
using game::FieldGroup;
using game::FieldUnit;
using game::Fighter;
using orvel::Canvas;
using UnitPtr = std::shared_ptr<FieldUnit>;

// Between the two revival prices used below: 10 can be paid, and MEDALS + 1 is one medal too many.
constexpr int32_t MEDALS = 25;

class BattleFrame : public BattleOnStack {
 protected:
  void SetUp() override {
    BattleOnStack::SetUp();
    GiveMedals(MEDALS);
  }
  // Puts a plane into a slot of either group with a chosen turn gauge. Enemies joined this way are
  // TYPE_MEMBER as well; it is the group that makes the side.
  UnitPtr Join(const std::shared_ptr<FieldGroup>& group, int32_t slot, int32_t gauge) {
    UnitPtr unit = PlaceUnit(group, slot, PlaneUnit(), FieldUnit::TYPE_MEMBER);
    unit->activeGauge_ = gauge;
    return unit;
  }
};

TEST_F(BattleFrame, AFrameRunsOneStepTwiceForSpeedOrTheHeldSelectKeyAndTwiceThatAtALowRate) {
  // A reference into the save, so each assignment in the loop changes the setting that
  // GetUpdateCount reads.
  auto& speed = App().save_->ints[AppData::SAVEI_GAME_SPEED];
  // The speed setting and the held key share a single doubling, and a low frame rate doubles the
  // outcome once more: speed 1 with the key held at 10 frames a second gives 1 x 2 x 2 = 4.
  const struct Case {
    int32_t speed;
    int32_t state;
    bool select;
    int32_t fps;
    int32_t steps;
  } cases[] = {
      {0, BattleForm::STATE_IDLE, false, 30, 1},
      {1, BattleForm::STATE_IDLE, false, 30, 2},
      {0, BattleForm::STATE_BATTLE, true, 30, 2},
      {1, BattleForm::STATE_BATTLE, true, 30, 2},  // never four
      {0, BattleForm::STATE_BATTLE_FAST, true, 30, 1},  // only the full scene hurries
      {0, BattleForm::STATE_IDLE, false, 10, 2},
      {1, BattleForm::STATE_BATTLE, true, 10, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " state " << c.state << " select " << c.select
                                    << " fps " << c.fps);
    speed = c.speed;
    battle_->state_ = c.state;
    Forms().SetTargetFps(c.fps);
    if (c.select) {
      Canvas::GetInstance().KeyDown(Canvas::KEY_SELECT);
    } else {
      // The canvas is shared between the cases, so a key pressed in an earlier row has to be
      // lifted explicitly.
      Canvas::GetInstance().KeyUp(Canvas::KEY_SELECT);
    }
    // Key presses count only once the key state has been decided, so this comes between the key
    // change and the question.
    Canvas::GetInstance().DecideKeyState();
    EXPECT_EQ(battle_->GetUpdateCount(), c.steps);
  }
  speed = 0;
}

TEST_F(BattleFrame, TheFastSpeedRunsTwoWholeStepsInAFrame) {
  App().save_->ints[AppData::SAVEI_GAME_SPEED] = 1;
  Open(BattleForm::STATE_FINISH);
  // Both counters are read after Open, so whatever opening the battle adds to them is not counted.
  const int32_t frame = battle_->frame_;
  const int32_t steps = battle_->battleFrame_;
  EXPECT_TRUE(Frame());
  EXPECT_EQ(battle_->frame_ - frame, 2);
  EXPECT_EQ(battle_->battleFrame_ - steps, 2);
}

TEST_F(BattleFrame, AMenuOpenedByAStepEndsTheFramesSteps) {
  App().save_->ints[AppData::SAVEI_GAME_SPEED] = 1;
  Join(mine_, 0, 0);
  Open(BattleForm::STATE_COMMAND);
  // A request for the card reset. The first step of the frame answers it by opening a medal
  // dialog, which is the menu this test needs.
  battle_->TouchCardReset = true;
  const int32_t frame = battle_->frame_;
  Frame();
  ASSERT_NE(battle_->dialog_, nullptr) << "the card reset's medal dialog opened";
  EXPECT_EQ(Forms().GetTopForm(), battle_->dialog_);
  EXPECT_EQ(battle_->frame_ - frame, 1) << "the second step of the frame did not run";
  EXPECT_FALSE(battle_->TouchCardReset) << "the request lasts one frame";
  // While the dialog is open no step runs.
  Frame();
  // Still 1 in total since the battle was opened: the frame under the dialog added nothing.
  EXPECT_EQ(battle_->frame_ - frame, 1);
}

TEST_F(BattleFrame, AFadeOutAndAFadeInTakeTwentyOneFramesEachWithoutSteps) {
  App().save_->ints[AppData::SAVEI_GAME_SPEED] = 1;  // the speed does not shorten a fade
  Open(BattleForm::STATE_COMMAND);
  battle_->SetFade(BattleForm::STATE_EXEC);
  const int32_t before = battle_->frame_;
  // The first 20 frames leave state and counter alone, and the change comes with the 21st. An
  // assertion stops at the first wrong frame, whose number the message gives.
  for (int32_t i = 1; i <= 20; ++i) {
    EXPECT_TRUE(Frame());
    ASSERT_EQ(battle_->state_, BattleForm::STATE_COMMAND) << "frame " << i;
    ASSERT_EQ(battle_->frame_, before) << "no step runs while the fade lasts";
  }
  EXPECT_TRUE(Frame());
  EXPECT_EQ(battle_->state_, BattleForm::STATE_EXEC) << "the state changes at the 21st frame";
  // 2 marks the fade-in half, and -1 further down means that no fade is running.
  EXPECT_EQ(battle_->fadeType_, 2);
  // The loop counter is not reset by the change of state.
  const int32_t entered = battle_->loopCounter_;
  for (int32_t i = 1; i <= 20; ++i) {
    ASSERT_TRUE(Frame()) << "fade-in frame " << i;
    ASSERT_EQ(battle_->loopCounter_, entered) << "no step runs while the fade lasts";
  }
  EXPECT_FALSE(Frame()) << "the frame in which the fade-in ends answers false";
  EXPECT_EQ(battle_->fadeType_, -1);
  Frame();
  // The speed set at the start applies again once the fade is over, so one frame adds two steps.
  EXPECT_EQ(battle_->loopCounter_ - entered, 2) << "the steps resume";
}

TEST_F(BattleFrame, ANoticeHoldsAfterItsTenthStepUntilTheSelectKeyEndsIt) {
  Open(BattleForm::STATE_FINISH);
  battle_->noticeText_ = orvel::String(u"Notice");
  // Thirty steps go well past the tenth, which shows that the counter stays at 10 and does not
  // merely pass through it.
  for (int32_t i = 0; i < 30; ++i) battle_->__update(1);
  EXPECT_EQ(battle_->noticeFrame_, 10);
  EXPECT_FALSE(battle_->noticeText_.IsNull());
  battle_->noticeFrame_ = 20;  // what the select key does
  battle_->__update(1);
  EXPECT_TRUE(battle_->noticeText_.IsNull());
}

TEST_F(BattleFrame, ReinforcementsEnterStaggeredThenTheBattleIsIdle) {
  Join(mine_, 0, 0);
  Join(enemies_, 0, 0);
  Open(BattleForm::STATE_REINFORCE);
  // The second number of an entry counts up by one each step, and a negative start delays the
  // entrance. From -1, -4 and -7 the entries pass 25 after 27, 30 and 33 steps.
  battle_->reinforseMoveUnits_ = {{3, -1}, {0, -4}, {1, -7}};
  battle_->reinforseStandUnits_ = {{2, -1}};
  int32_t steps = 0;
  // The limit of 100 keeps a list that fails to empty from hanging the test; the loops below are
  // bounded for the same reason.
  while (!battle_->reinforseMoveUnits_.empty() && steps < 100) {
    battle_->UpdateState(1);
    ++steps;
  }
  EXPECT_EQ(steps, 33) << "the last moving entry passes 25 from -7";
  EXPECT_EQ(battle_->reinforseStandUnits_.size(), 1u) << "standing entries wait for the moving ones";
  int32_t stand = 0;
  while (!battle_->reinforseStandUnits_.empty() && stand < 100) {
    battle_->UpdateState(1);
    ++stand;
  }
  // Eleven steps take the entry from -1 to 10, so its count had not moved during the 33 steps
  // before.
  EXPECT_EQ(stand, 11);
  // The step that empties the second list does not change the state; that is left to the next
  // step.
  EXPECT_EQ(battle_->state_, BattleForm::STATE_REINFORCE);
  battle_->UpdateState(1);
  EXPECT_NE(battle_->state_, BattleForm::STATE_REINFORCE) << "with both lists empty the battle goes on";
}

TEST_F(BattleFrame, TheEncounterSpeaksInItsSixteenthStepAndTheStartLastsAtLeast35Steps) {
  // Event 168 is the first battle's guide. It is registered before the battle opens, and the last
  // check sees whether it ran.
  AddEvent(168, "");
  Join(mine_, 0, 0);
  Join(enemies_, 0, 0);
  Open(BattleForm::STATE_ENCOUNT);
  enemies_->name_ = orvel::String(u"Bandits");
  // Counted from zero, so the step total below is the encounter's full length.
  battle_->battleFrame_ = 0;
  int32_t steps = 0;
  while (battle_->state_ == BattleForm::STATE_ENCOUNT && steps < 100) {
    battle_->__update(1);
    ++steps;
  }
  EXPECT_EQ(steps, 16);
  ASSERT_EQ(battle_->state_, BattleForm::STATE_START);
  ASSERT_FALSE(battle_->script_.empty());
  EXPECT_EQ(battle_->script_.front().items[0], BattleForm::SCR_MESSAGE);
  EXPECT_EQ(battle_->script_.front().refs.text, orvel::String(u"Banditsがあらわれた!"));
  steps = 0;
  while (battle_->state_ == BattleForm::STATE_START && steps < 500) {
    battle_->__update(1);
    ++steps;
  }
  // Only a lower bound, as the length depends on the queued message and guide. The upper limit
  // catches a start phase that does not end.
  EXPECT_GE(steps, 35);
  EXPECT_LT(steps, 500);
  EXPECT_TRUE(battle_->script_.empty() || battle_->state_ != BattleForm::STATE_START);
  EXPECT_TRUE(App().CheckAlreadyEvent(168)) << "the first battle's guide ran";
}

class BattleRevival : public BattleFrame {
 protected:
  // The player's unit at slot 1 is down; the active unit is at slot 0.
  void SetUp() override {
    // The units join before the battle opens, but their gauges and the dead state are set
    // afterwards, so nothing done while opening can disturb them. The gauges of the downed unit
    // and the enemy are not zero, so that a reset or a shift shows.
    BattleFrame::SetUp();
    active_ = Join(mine_, 0, 0);
    downed_ = Join(mine_, 1, 0);
    other_ = Join(enemies_, 0, 0);
    Open(BattleForm::STATE_COMMAND);
    downed_->fighter_->state_ = Fighter::STATE_DEAD;
    active_->activeGauge_ = 0;
    downed_->activeGauge_ = 3000;
    other_->activeGauge_ = 7000;
    battle_->activeUnit_ = active_;
  }
  // The revival dialog for slot 1, answered yes.
  void AnswerRevival(int32_t cost) {
    // Stands in for the player's answer: the finished dialog is handed to the battle and
    // UpdateMenuAnswer reads it. value2_ is the slot to revive and result_ 0 means yes.
    auto dialog = game::SubForm::MakeMedalDialogYesNo(orvel::String(u"?"), cost, game::SubForm::DLGID_RECOVERY);
    dialog->value2_ = 1;
    dialog->result_ = 0;
    battle_->dialog_ = dialog;
    battle_->UpdateMenuAnswer();
  }
  UnitPtr active_, downed_, other_;
};

TEST_F(BattleRevival, APaidRevivalKeepsTheTurnAndMovesNoGauge) {
  AnswerRevival(10);
  EXPECT_EQ(App().GetMedal(), MEDALS - 10);
  EXPECT_EQ(downed_->fighter_->state_, Fighter::STATE_NORMAL);
  EXPECT_EQ(active_->activeGauge_, 0);
  EXPECT_EQ(downed_->activeGauge_, 0) << "a revived unit starts with an empty gauge";
  EXPECT_EQ(other_->activeGauge_, 7000);
  EXPECT_EQ(battle_->activeUnit_, active_);
  EXPECT_EQ(battle_->dialog_, nullptr);
  ASSERT_FALSE(battle_->script_.empty());
  // The wait for the turn display is the last thing queued, after whatever else the revival adds
  // to the script.
  EXPECT_EQ(battle_->script_.back().items[0], BattleForm::SCR_TURNOBJ_WAIT);
}

TEST_F(BattleRevival, WithoutTheMedalsNobodyIsRevived) {
  // One medal more than the player has, the smallest price that cannot be paid.
  AnswerRevival(MEDALS + 1);
  EXPECT_EQ(App().GetMedal(), MEDALS) << "nothing was spent";
  EXPECT_EQ(downed_->fighter_->state_, Fighter::STATE_DEAD);
  EXPECT_TRUE(battle_->script_.empty());
}

TEST_F(BattleFrame, PastTheTimeLimitTheResultIsTimeLimit) {
  auto field = std::make_shared<game::Field>();
  field->timeLimit_ = 3;
  // The turn already equals the limit, so the next turn to come up should end the battle by time.
  field->turn_ = 3;
  field->turnDecimal_ = 75;
  App().field_ = field;
  Join(mine_, 0, 9000);
  Join(enemies_, 0, 0);
  Open(BattleForm::STATE_IDLE);
  battle_->field_ = field;
  battle_->showTurnObjects_ = true;
  battle_->UpdateTurnOrder();
  // Lets the turn display finish moving first. Otherwise the steps it needs would be added to the
  // 12 counted below.
  for (int32_t i = 0; i < 100 && battle_->CheckTurnObjectUpdating(); ++i) battle_->UpdateTurnObjects();
  int32_t steps = 0;
  while (battle_->battleResult_ == BattleForm::BATTLERESULT_NONE && steps < 100) {
    battle_->__update(1);
    ++steps;
  }
  EXPECT_EQ(battle_->battleResult_, BattleForm::BATTLERESULT_TIMELIMIT);
  // 1 step to queue, 1 in which the focus runs and 10 more make 12.
  EXPECT_EQ(steps, 12) << "one step queues the focus, which runs in the next; ten steps later the result is set";
  EXPECT_EQ(App().save_->ints[AppData::SAVEI_ADVENTURE_RESULT], 2);
}

}  // namespace
}  // namespace gametest
