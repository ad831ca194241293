// The field steps that move the marker and the camera, pace the queue and
// drive what the player sees: each run through the map's step queue as
// its builder queues it.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/core/AppData.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldStepsKit.h"

namespace gametest {
namespace {

using game::CommandBox;
using game::Field;
using game::FieldChip;
using game::FieldForm;

class FieldMoveSteps : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    Map({"SoooG",
         "o-o-o",
         "ooBoo"});
    PutMarker(0, 0);
  }
  // The frame loop's fog: every clearing cell loses 25.
  void ClearFog() {
    for (const auto& cell : field_->cellList_) {
      if (cell->blind_ > 0 && cell->blind_ < FieldChip::BLIND_CLOSED) cell->blind_ = std::max(cell->blind_ - 25, 0);
    }
  }
};

TEST_F(FieldMoveSteps, AJumpEasesTheMarkerInFramesOfItsDistanceAndSpeed) {
  struct Case {
    int32_t dx, dy, frames;
  };
  // 20 pixels a frame at speed 100, never fewer than 4 frames.
  const Case cases[] = {{100, 0, 5}, {0, 160, 8}, {30, 40, 4}, {10, 0, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    PutMarker(0, 0);
    const int32_t x0 = form_->unitX_, y0 = form_->unitPosY_;
    form_->AddScriptCellJump(x0 + c.dx, y0 + c.dy);
    Frame();
    EXPECT_NE(form_->unitX_ + form_->unitPosY_, x0 + y0 + c.dx + c.dy) << "the first frame is under way";
    EXPECT_EQ(FramesUntilEmpty(20) + 1, c.frames);
    EXPECT_EQ(form_->unitX_, x0 + c.dx);
    EXPECT_EQ(form_->unitPosY_, y0 + c.dy);
  }
}

TEST_F(FieldMoveSteps, TheAltitudeMovesOneUnitAFrameAndTheNextStepRunsOnTheFrameItArrives) {
  struct Case {
    int32_t from, to;
    std::vector<int32_t> seen;
  };
  const Case cases[] = {{20, 17, {19, 18, 17}}, {5, 7, {6, 7}}, {9, 9, {9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    form_->unitH_ = c.from;
    form_->AddScriptAltitude(c.to);
    form_->AddScriptSe(3);
    std::vector<int32_t> seen;
    while (!form_->script_.empty() && seen.size() < 10) {
      Frame();
      seen.push_back(form_->unitH_);
    }
    EXPECT_EQ(seen, c.seen) << "the sound step behind ran on the last of these frames";
  }
}

TEST_F(FieldMoveSteps, AMessageWaitBeforeAPushLeavesTheReadingToThePush) {
  form_->AddScriptMessage(u"line", 0);
  form_->AddScriptMessageWait();
  form_->AddScriptMessagePush();
  form_->ExecFieldScript();
  ASSERT_EQ(Box().scripts_.size(), 2u);
  EXPECT_EQ(Box().scripts_[0].script[0], CommandBox::SCR_MESSAGE);
  EXPECT_EQ(Box().scripts_[1].script[0], CommandBox::SCR_MSGPUSH) << "no wait was queued on the box";
  EXPECT_EQ(Ops(), std::vector<int32_t>{FieldForm::SCR_MSGPUSH}) << "the push waits for the box";
}

TEST_F(FieldMoveSteps, AMessageWaitHoldsTheQueueWhileTheBoxShowsItsLine) {
  struct Case {
    int32_t wait;
    int32_t boxWait;
  };
  // -1 is the box's own reading time.
  const Case cases[] = {{-1, 30}, {7, 7}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    Box().SetMode(CommandBox::MODE_MESSAGE);
    form_->AddScriptMessage(u"line", 0);
    form_->AddScriptMessageWait(c.wait);
    form_->AddScriptSe(1);
    form_->ExecFieldScript();
    ASSERT_EQ(Box().scripts_.size(), 2u);
    EXPECT_EQ(Box().scripts_[1].script[0], CommandBox::SCR_MSGWAIT);
    EXPECT_EQ(Box().scripts_[1].script[2], c.boxWait);
    const int32_t frames = FramesUntilEmpty(100);
    EXPECT_GE(frames, c.boxWait - 1);
    EXPECT_LE(frames, c.boxWait + 2);
    EXPECT_TRUE(Box().IsEmptyScript());
    Box().ClearMessage();
  }
}

TEST_F(FieldMoveSteps, APushHoldsTheQueueUntilTheBoxLetsTheLinesGo) {
  form_->AddScriptMessagePush();
  form_->AddScriptSe(1);
  for (int32_t i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_MSGPUSH, FieldForm::SCR_SE}));
  Box().ClearScript();
  Frame();
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldMoveSteps, TheCommandBoxStepSetsWhatItNamesAndLeavesTheRest) {
  struct Case {
    int32_t mode, active, visible, init;
    int32_t wantMode;
    bool wantActive, wantVisible;
  };
  const Case cases[] = {
      {CommandBox::MODE_MESSAGE, 1, 0, 1, CommandBox::MODE_MESSAGE, true, false},
      {-1, 0, -1, 1, CommandBox::MODE_COMMAND, false, true},
      {-1, -1, -1, 1, CommandBox::MODE_COMMAND, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Box().SetMode(CommandBox::MODE_COMMAND);
    Box().SetActive(true);
    Box().SetVisible(true);
    form_->AddScriptCommandBox(c.mode, c.active, c.visible, c.init);
    Frame();
    EXPECT_TRUE(form_->script_.empty());
    EXPECT_EQ(Box().mode_, c.wantMode);
    EXPECT_EQ(Box().IsActive(), c.wantActive);
    EXPECT_EQ(Box().IsVisible(), c.wantVisible);
  }
  // Without initialisation the mode keeps the lines it shows.
  Box().SetMode(CommandBox::MODE_MESSAGE);
  Box().messageLines_.push_back({0, u"kept"});
  form_->AddScriptCommandBox(CommandBox::MODE_MESSAGE, -1, -1, 0);
  Frame();
  EXPECT_EQ(Box().messageLines_.size(), 1u);
  form_->AddScriptCommandBox(CommandBox::MODE_MESSAGE, -1, -1, 1);
  Frame();
  EXPECT_TRUE(Box().messageLines_.empty());
}

TEST_F(FieldMoveSteps, TheBoxWaitHoldsWhileTheBoxHasAStep) {
  Box().AddScriptWait(3);
  form_->AddScriptWaitCommandBox();
  form_->AddScriptSe(1);
  int32_t frames = 0;
  while (!form_->script_.empty() && frames < 10) {
    Frame();
    ++frames;
    EXPECT_EQ(form_->script_.empty(), Box().IsEmptyScript()) << "frame " << frames;
  }
  EXPECT_GE(frames, 3);
  EXPECT_LT(frames, 10);
}

TEST_F(FieldMoveSteps, AnEffectStepHandsItsRecordToTheGamesEffects) {
  App().objects_.clear();
  form_->AddScriptEffect(nullptr, 7, 30, 40, 5, 900);
  Frame();
  ASSERT_EQ(App().objects_.size(), 1u);
  EXPECT_EQ(App().objects_[0][0], 7);
  EXPECT_EQ(App().objects_[0][3], 30);
  EXPECT_EQ(App().objects_[0][10], 900);
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldMoveSteps, TheSurpriseMarkHoldsItsFramesOverTheMarkersCell) {
  PutMarker(2, 1);
  form_->AddScriptEventSurprise();
  Frame();
  EXPECT_EQ(form_->eventChip_, field_->GetMapChip(2, 1));
  EXPECT_EQ(FramesUntilEmpty(40) + 1, 21) << "20 frames held, gone on the 21st";
}

TEST_F(FieldMoveSteps, ANoticeShowsOnItsFirstFrameAndHoldsUntilTheBannerIsGone) {
  form_->AddScriptNotice(u"敵だ", true, nullptr, 42);
  form_->AddScriptSe(1);
  Frame();
  EXPECT_EQ(form_->noticeText_, orvel::String(u"敵だ"));
  EXPECT_TRUE(form_->noticeWarn_);
  for (int32_t i = 0; i < 3; ++i) Frame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_NOTICE, FieldForm::SCR_SE}));
  form_->noticeText_ = orvel::String();
  Frame();
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldMoveSteps, AScreenEffectStartsAndAWaitHoldsTheQueueThatLong) {
  struct Case {
    int32_t type, wait, held;
  };
  const Case cases[] = {{0, 0, 0}, {-1, 5, 0}, {2, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.wait));
    form_->screenEffectFrame_ = 9;
    form_->AddScriptScreenEffect(c.type, c.wait);
    Frame();
    EXPECT_EQ(form_->screenEffectType_, c.type);
    EXPECT_EQ(form_->screenEffectFrame_, 0);
    EXPECT_EQ(FramesUntilEmpty(10), c.held);
  }
}

TEST_F(FieldMoveSteps, ARevealSeesTheFogClearAndEndsWhenItIsGone) {
  struct Case {
    int32_t wait;
    std::vector<int32_t> seen;
  };
  // The fog the step sees on each frame it is the head.
  const Case cases[] = {{1, {99, 74, 49, 24, 0}}, {0, {99}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    Chip(3, 0).blind_ = FieldChip::BLIND_CLOSED;
    form_->AddScriptOpenMapChip(3, 0, c.wait);
    std::vector<int32_t> seen;
    while (!form_->script_.empty() && seen.size() < 10) {
      Frame();
      seen.push_back(Chip(3, 0).blind_);
      ClearFog();
    }
    EXPECT_EQ(seen, c.seen);
    Chip(3, 0).blind_ = 0;
  }
}

TEST_F(FieldMoveSteps, ARevealOfNoCellWaitsForEveryClearingCell) {
  Chip(1, 0).blind_ = 60;
  Chip(2, 2).blind_ = FieldChip::BLIND_CLOSED;
  form_->AddScriptOpenMapChip();
  int32_t frames = 0;
  while (!form_->script_.empty() && frames < 10) {
    Frame();
    ++frames;
    ClearFog();
  }
  EXPECT_EQ(frames, 4) << "60 clears in three frames; a hidden cell is not clearing";
  EXPECT_EQ(Chip(2, 2).blind_, FieldChip::BLIND_CLOSED);
}

}  // namespace
}  // namespace gametest
