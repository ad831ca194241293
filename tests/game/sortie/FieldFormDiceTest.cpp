// The die of the field map's events: a throw lands three faces on from the
// face it left the hand at, a forced success reaches the lock from every
// face, picking adds pips up to the lock and no further, and the medal
// unlock is offered and paid only while a lock judge's die waits in the
// hand.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldEventWorld.h"

namespace gametest {
namespace {

using game::FieldForm;
using orvel::Canvas;

class FieldDice : public FieldEventWorld {
 protected:
  void SetUp() override {
    FieldEventWorld::SetUp();
    Map({"oUo"});
    EventOn(1, 0);
  }

  // A new die in the hand, thrown on the next frame at face: the hand
  // turns the face once before the throw.
  void ThrowAt(int32_t face) {
    form_->InitDice();
    form_->diceNumber_ = (face + 5) % 6;
    DiceFrame(Canvas::KEY_SELECT);
    ASSERT_EQ(form_->diceState_, FieldForm::DICESTATE_ROLL);
    ASSERT_EQ(form_->diceNumber_, face);
  }
  // Frames until the die stops rolling; false when it never does.
  bool RollToRest() {
    for (int32_t i = 0; i < 500; ++i) {
      if (form_->diceState_ != FieldForm::DICESTATE_ROLL) return true;
      DiceFrame();
    }
    return false;
  }
  // The lock judge of a lock with picking, its die thrown at face, run to
  // the judgement; the frames (counted from the die's stop) at which a pick
  // added a pip.
  std::vector<int32_t> Judge(int32_t lock, int32_t picking, int32_t face) {
    form_->eventMode_ = FieldForm::EVENTMODE_JUDGE_DICE;
    form_->judgeDiceTerms_ = lock;
    form_->judgeDicePicking_ = picking;
    form_->judgeDiceForceSuccess_ = false;
    ThrowAt(face);
    EXPECT_TRUE(RollToRest());
    std::vector<int32_t> picks;
    for (int32_t frame = 1; frame < 200 && form_->eventMode_ == FieldForm::EVENTMODE_JUDGE_DICE; ++frame) {
      const int32_t before = form_->diceNumber_;
      EventFrame();
      if (form_->diceNumber_ != before) picks.push_back(frame);
    }
    return picks;
  }
};

TEST_F(FieldDice, AThrowWithoutOwedTurnsComesToRestThreeFacesOnAfterFiveBounces) {
  for (int32_t face = 0; face < 6; ++face) {
    SCOPED_TRACE("thrown at face " + std::to_string(face));
    ThrowAt(face);
    ASSERT_TRUE(RollToRest());
    EXPECT_EQ(form_->diceNumber_, (face + 3) % 6);
    EXPECT_EQ(form_->diceBound_, 5);
    EXPECT_EQ(form_->diceObject_[FieldForm::DICE_H], 0.0f) << "it lies on the ground";
    EXPECT_LT(form_->diceObject_[FieldForm::DICE_Y], 0.0f) << "the first bounce sent it sliding up";
    EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_WAIT) << "an event die has no picking";
  }
}

TEST_F(FieldDice, TheDieInTheHandTurnsEachFrameAndStopsShowingAfterItsWait) {
  form_->InitDice();
  EXPECT_EQ(form_->diceObject_[FieldForm::DICE_H], 20.0f);
  const int32_t start = form_->diceNumber_;
  for (int32_t i = 1; i <= 7; ++i) {
    DiceFrame();
    EXPECT_EQ(form_->diceNumber_, (start + i) % 6) << "frame " << i;
  }
  EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_KEY) << "only the decide key throws it";
  ThrowAt(2);
  ASSERT_TRUE(RollToRest());
  int32_t frames = 0;
  while (form_->diceState_ == FieldForm::DICESTATE_WAIT && frames < 50) {
    DiceFrame();
    ++frames;
  }
  EXPECT_EQ(frames, 6);
  EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_FIN);
  DiceFrame();
  DiceFrame();
  EXPECT_EQ(form_->diceFrame_, 2) << "the finished die counts its frames for the modes";
  EXPECT_EQ(form_->diceNumber_, 5);
}

TEST_F(FieldDice, AForcedSuccessReachesTheLockFromEveryFace) {
  for (int32_t lock = 1; lock <= 6; ++lock) {
    for (int32_t face = 0; face < 6; ++face) {
      SCOPED_TRACE("lock " + std::to_string(lock) + ", thrown at face " + std::to_string(face));
      form_->eventMode_ = FieldForm::EVENTMODE_JUDGE_DICE;
      form_->judgeDiceTerms_ = lock;
      form_->judgeDicePicking_ = 0;
      form_->judgeDiceForceSuccess_ = true;
      ThrowAt(face);
      ASSERT_TRUE(RollToRest());
      const int32_t landing = (face + 3) % 6 + 1;
      EXPECT_EQ(form_->diceNumber_ + 1, std::max(landing, lock)) << "a die already past the lock is left alone";
      EXPECT_FALSE(form_->judgeDiceForceSuccess_) << "the force is spent on this die";
    }
  }
}

TEST_F(FieldDice, AForcedSuccessHoldsWhenTheDieStopsWithTurnsStillOwed) {
  for (int32_t face = 0; face < 6; ++face) {
    SCOPED_TRACE("thrown at face " + std::to_string(face));
    form_->eventMode_ = FieldForm::EVENTMODE_JUDGE_DICE;
    form_->judgeDiceTerms_ = 6;
    form_->judgeDiceForceSuccess_ = true;
    ThrowAt(face);
    // The turns it was owed are lost on the way.
    form_->diceRevise_ = 0;
    ASSERT_TRUE(RollToRest());
    EXPECT_EQ(form_->diceNumber_ + 1, 6);
  }
}

TEST_F(FieldDice, PickingAddsPipsUpToTheLockAndTheJudgeReadsThePips) {
  // Thrown at face f, a die lands on face f + 3.
  const struct Case {
    const char* what;
    int32_t face;  // thrown at
    int32_t picking;
    int32_t pips;  // at the judgement
    bool open;
    std::vector<int32_t> picks;
  } cases[] = {
      {"2 pips picked up twice to 4 fail", 4, 2, 4, false, {10, 17}},
      {"4 pips need one pick to open", 0, 2, 5, true, {10}},
      {"5 pips open without a pick", 1, 2, 5, true, {}},
      {"6 pips open without a pick", 2, 2, 6, true, {}},
      {"no picking leaves 2 pips", 4, 0, 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_->succeedEvent_ = !c.open;
    const auto picks = Judge(5, c.picking, c.face);
    EXPECT_EQ(picks, c.picks) << "picks 7 frames apart from the 10th frame after the stop";
    EXPECT_EQ(form_->diceNumber_ + 1, c.pips);
    EXPECT_EQ(form_->succeedEvent_, c.open);
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_EXEC);
  }
}

TEST_F(FieldDice, PicksNeverTurnTheDiePastItsLastFace) {
  // A lock of 9 pips: a die on 5 pips may take one pick, not four.
  const auto picks = Judge(9, 4, 1);
  EXPECT_EQ(picks.size(), 1u);
  EXPECT_EQ(form_->diceNumber_, 5);
  EXPECT_FALSE(form_->succeedEvent_);
}

TEST_F(FieldDice, TheMedalUnlockIsOfferedOnlyWhileALockJudgesDieWaits) {
  const struct Case {
    const char* what;
    int32_t mode;
    int32_t lock;
    bool offered;
    int32_t cost;
  } cases[] = {
      {"a lock of 5", FieldForm::EVENTMODE_JUDGE_DICE, 5, true, 3},
      {"a lock of 6", FieldForm::EVENTMODE_JUDGE_DICE, 6, true, 5},
      {"the event die", FieldForm::EVENTMODE_EVENT_DICE, 5, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    form_->dialog_.reset();
    form_->eventMode_ = c.mode;
    form_->judgeDiceTerms_ = c.lock;
    form_->InitDice();
    DiceFrame(Canvas::KEY_USER1);
    ASSERT_EQ(form_->dialog_ != nullptr, c.offered);
    EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_KEY) << "the die stays in the hand";
    if (!c.offered) continue;
    EXPECT_EQ(form_->dialog_->type_, game::SubForm::TYPE_DIALOG_MEDAL);
    EXPECT_EQ(form_->dialog_->dialogId_, game::SubForm::DLGID_MEDALPICK);
    EXPECT_EQ(form_->dialog_->value1_, c.cost);
    EXPECT_EQ(form_->dialog_->GetText().ToUtf8(), "ルミナメダルを使って\n鍵を開けますか？");
  }
}

TEST_F(FieldDice, AnAcceptedMedalUnlockPaysOnceAndOpensTheLock) {
  const struct Case {
    const char* what;
    int32_t lock;
    int32_t face;  // shown once the lock is open
  } cases[] = {{"a lock of 4", 4, 3}, {"a lock past the die's faces", 8, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMedals(12);
    const int64_t counted = std::max<int64_t>(Count("pick"), 0);
    form_->eventMode_ = FieldForm::EVENTMODE_JUDGE_DICE;
    form_->judgeDiceTerms_ = c.lock;
    form_->succeedEvent_ = false;
    form_->InitDice();
    const int32_t cost = game::AppData::GetPickMedalCost(stage_->id_, c.lock);
    form_->UseMedalPick();
    form_->UseMedalPick();
    EXPECT_EQ(App().GetMedal(), 12 - cost) << "spent once";
    EXPECT_EQ(Count("pick"), counted + cost);
    EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_MEDAL);
    for (int32_t i = 0; i < 14; ++i) EventFrame();
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_JUDGE_DICE) << "the lock opens after 15 frames";
    EventFrame();
    EXPECT_EQ(form_->eventMode_, FieldForm::EVENTMODE_EXEC);
    EXPECT_TRUE(form_->succeedEvent_);
    EXPECT_EQ(form_->diceNumber_, c.face);
    EXPECT_EQ(form_->diceState_, FieldForm::DICESTATE_FIN);
  }
}

TEST_F(FieldDice, AMedalUnlockIsRefusedWithoutTheMedalsOrOutsideAWaitingJudge) {
  const struct Case {
    const char* what;
    int32_t medals;
    int32_t mode;
    bool thrown;
  } cases[] = {
      {"too few medals", 2, FieldForm::EVENTMODE_JUDGE_DICE, false},
      {"the event die", 10, FieldForm::EVENTMODE_EVENT_DICE, false},
      {"a die already thrown", 10, FieldForm::EVENTMODE_JUDGE_DICE, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetMedals(c.medals);
    form_->eventMode_ = c.mode;
    form_->judgeDiceTerms_ = 5;
    form_->InitDice();
    if (c.thrown) ThrowAt(0);
    const int32_t state = form_->diceState_;
    form_->UseMedalPick();
    EXPECT_EQ(App().GetMedal(), c.medals);
    EXPECT_EQ(form_->diceState_, state);
  }
}

}  // namespace
}  // namespace gametest
