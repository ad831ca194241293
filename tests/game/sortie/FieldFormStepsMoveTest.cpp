// The field steps that move the marker and the camera, pace the queue and
// drive what the player sees: each run through the map's step queue as
// its builder queues it.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/OtherTeam.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldStepsKit.h"

namespace gametest {
namespace {

using game::CommandBox;
using game::Field;
using game::FieldChip;
using game::FieldForm;

// A small map with a blocked-looking corner left aside: the marker waits on the start cell, and
// most tests below queue steps through the AddScript calls and then run them with Frame, or with
// ExecFieldScript when the box's own queue has to stay readable.
class FieldMoveSteps : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    Map({"SoooG",
         "o-o-o",
         "ooBoo"});
    PutMarker(0, 0);
  }
  // One logic step of the frame loop while a move plays out: it clears the
  // fog a little, then runs the queue.
  void LoopStep() {
    // The box and the state are set again on each call, so a step that changed the state in the
    // last pass cannot take the next one out of the move.
    form_->cmdBox_ = &Box();
    form_->state_ = FieldForm::STATE_MOVE_EXEC;
    form_->__update(1);
  }
};

// A walk onto the boss from the row above, and the cells around it.
class FieldWalk : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    Map({"ooooo",
         "SoBoG",
         "ooooo"});
  }
  // The expected figures below rest on this spacing: neighbours in a row are 30 pixels apart, and
  // one row down is 16 pixels lower and 8 further left.
  std::array<int32_t, 2> Centre(int32_t xi, int32_t yi) { return Field::GetCellCenter(xi, yi); }
  // Frames until the queue is empty, the marker's place after each.
  std::vector<std::array<int32_t, 2>> Walk() {
    // There is one entry per frame, so the size is also the frame count. The cap of 40 ends the
    // loop for a queue that never drains, and the size and place checks then fail instead of the
    // test hanging.
    std::vector<std::array<int32_t, 2>> seen;
    while (!form_->script_.empty() && seen.size() < 40) {
      Frame();
      seen.push_back({form_->unitX_, form_->unitPosY_});
    }
    return seen;
  }
};

TEST_F(FieldWalk, OntoTheBossFromAboveTheLastMoveStopsBesideIt) {
  PutMarker(2, 0);
  const auto boss = Centre(2, 1);
  // Nothing is queued behind this move, which is what makes it the last one and lets it stop short
  // of the centre.
  form_->AddScriptMove(boss[0], boss[1], -1, true);
  const auto seen = Walk();
  EXPECT_EQ(seen.size(), 2u) << "half a row's walk";
  // A walk down starts 8 right of and 16 above the centre and goes 2 left and 4 down a frame. Two
  // frames leave it 4 right and 8 above, where a full walk would need four.
  EXPECT_EQ(seen.back(), (std::array<int32_t, 2>{boss[0] + 4, boss[1] - 8}));
  EXPECT_EQ(form_->script_.size(), 0u);
}

TEST_F(FieldWalk, AWalkWithAMoveBehindItOrNotFromAboveKeepsItsTarget) {
  const auto boss = Centre(2, 1);
  struct Case {
    const char* name;
    int32_t fromX, fromY;
    bool moveBehind;
    std::array<int32_t, 2> end;
  };
  // A walk along a row passes the centre by what its last step leaves over
  // (30 pixels in steps of 4).
  const Case cases[] = {{"a move behind", 2, 0, true, boss},
                        {"from below", 2, 2, false, boss},
                        {"from the side", 1, 1, false, {boss[0] + 2, boss[1]}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutMarker(c.fromX, c.fromY);
    form_->AddScriptMove(boss[0], boss[1], -1, false);
    // The second move has the same target; it is there only so that the first is no longer the
    // last in the queue.
    if (c.moveBehind) form_->AddScriptMove(boss[0], boss[1], -1, false);
    Frame();
    while (form_->script_.size() == (c.moveBehind ? 2u : 1u)) Frame();
    // The loop above stops in the frame the first move leaves the queue. A move behind it starts a
    // frame later, so the place read here is still where the first one ended.
    EXPECT_EQ((std::array<int32_t, 2>{form_->unitX_, form_->unitPosY_}), c.end);
    // Drops the move that may still be queued, so that it does not run in the next case.
    form_->ClearScript();
  }
}

// Facing 0 is right and 1 is left. Going up a column drifts right and so turns the marker right,
// while going down drifts left and leaves the facing as it was.
TEST_F(FieldWalk, AWalkSetsTheFacingByItsDirection) {
  struct Case {
    const char* name;
    int32_t fromX, fromY, toX, toY;
    int32_t before, after;
    std::array<int32_t, 2> step;
    // Added to x alone, since y meets the target in each case: 8 frames of 4 make 32 of a row's 30
    // pixels, so the sign follows the direction walked.
    int32_t overshoot;
  };
  // A row's 30 pixels end 2 past the centre; a column's 16 rows meet it.
  const Case cases[] = {
      {"up a column faces right", 1, 2, 1, 1, 1, 0, {2, -4}, 0},
      {"down a column keeps the facing", 1, 0, 1, 1, 1, 1, {-2, 4}, 0},
      {"left along a row", 3, 0, 2, 0, 0, 1, {-4, 0}, -2},
      {"right along a row", 1, 0, 2, 0, 1, 0, {4, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PutMarker(c.fromX, c.fromY);
    // Where a turn is expected, the marker starts out facing the other way, so a walk that never
    // touched the facing would fail.
    form_->unitDir_ = c.before;
    const auto to = Centre(c.toX, c.toY);
    form_->AddScriptMove(to[0], to[1], -1, false);
    const auto start = Centre(c.fromX, c.fromY);
    const auto seen = Walk();
    ASSERT_FALSE(seen.empty());
    // The first frame already moves the marker by a whole step; no frame goes to starting the
    // walk.
    EXPECT_EQ(seen.front(), (std::array<int32_t, 2>{start[0] + c.step[0], start[1] + c.step[1]}));
    EXPECT_EQ(form_->unitDir_, c.after);
    EXPECT_EQ(seen.back(), (std::array<int32_t, 2>{to[0] + c.overshoot, to[1]})) << "it is not snapped";
  }
}

TEST_F(FieldWalk, EachWalkedCellOfAChainTakesAFrameOfItsOwn) {
  PutMarker(0, 1);
  // Counted from the start cell, the targets lie at 30 and 60 pixels.
  const auto a = Centre(1, 1), b = Centre(2, 1);
  form_->AddScriptMove(a[0], a[1], -1, false);
  form_->AddScriptMove(b[0], b[1], -1, false);
  form_->AddScriptSe(1);
  const auto seen = Walk();
  // 30 pixels at 4 a frame: 8 frames a cell, the second starting from where
  // the first stopped.
  ASSERT_GE(seen.size(), 15u);
  EXPECT_EQ(seen[7], (std::array<int32_t, 2>{Centre(0, 1)[0] + 32, a[1]})) << "the first walk ends past the centre";
  EXPECT_EQ(seen[8], (std::array<int32_t, 2>{Centre(0, 1)[0] + 36, a[1]})) << "the second begins on the next frame";
  // The second walk starts at 32, so 28 pixels are left: 7 frames of 4, which meet 60 exactly.
  // With the first walk's 8 that makes 15, and a sound needing its own frame would make 16.
  EXPECT_EQ(seen.size(), 15u) << "and ends at its target; the sound ran in that frame";
}

TEST_F(FieldWalk, OnAChallengeFieldWithOtherTeamsAWalkTellsOfThemOncePerGame) {
  AddEvent(563, "");
  struct Case {
    int32_t areaType;
    bool teams;
    bool told;
  };
  // The case that tells comes last. What has been told is remembered by the application across
  // cases, so an earlier telling would make the other two read as told.
  const Case cases[] = {{game::AreaData::TYPE_NORMAL, true, false},
                        {game::AreaData::TYPE_CHALLENGE, false, false},
                        {game::AreaData::TYPE_CHALLENGE, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.areaType) + (c.teams ? " with teams" : ""));
    area_->type_ = c.areaType;
    form_->otherTeams_.clear();
    if (c.teams) form_->otherTeams_.push_back(std::make_shared<game::OtherTeam>());
    PutMarker(0, 1);
    const auto to = Centre(1, 1);
    form_->AddScriptMove(to[0], to[1], -1, false);
    Walk();
    EXPECT_EQ(App().CheckAlreadyEvent(563), c.told);
  }
  // The area type and the team of the last case are still set, so the walk below meets the same
  // conditions and only the memory of the telling can keep the count from rising.
  const int32_t runs = App().eventNum_[563];
  PutMarker(0, 1);
  form_->AddScriptMove(Centre(1, 1)[0], Centre(1, 1)[1], -1, false);
  Walk();
  EXPECT_EQ(App().eventNum_[563], runs) << "once per game";
}

TEST_F(FieldWalk, AnEasedMoveTakesItsFramesAndEndsExactlyOnTheTarget) {
  PutMarker(0, 1);
  const auto start = Centre(0, 1);
  form_->unitDir_ = 0;
  // This three-argument form lands on its target, unlike the walks above that step 4 pixels at a
  // time and may pass it.
  form_->AddScriptMove(start[0] - 31, start[1], false);
  const auto seen = Walk();
  ASSERT_EQ(seen.size(), 3u);
  // The 31 pixels are shared over 3 frames: a third is 10.33 and two thirds 20.67, cut to 10 and
  // 20, and the last frame takes the full 31.
  EXPECT_EQ(seen[0][0], start[0] - 10);
  EXPECT_EQ(seen[1][0], start[0] - 20);
  EXPECT_EQ(seen[2], (std::array<int32_t, 2>{start[0] - 31, start[1]}));
  EXPECT_EQ(form_->unitDir_, 1) << "it faced the way it went";
}

TEST_F(FieldWalk, TheCameraFollowsOnlyAMoveThatAsksForIt) {
  for (const bool follow : {false, true}) {
    SCOPED_TRACE(follow);
    PutMarker(0, 1);
    // Parks the camera away from the expected place, so that matching it below can only come from
    // the move itself.
    form_->camX_ = -999;
    form_->camY_ = -999;
    const auto to = Centre(1, 1);
    form_->AddScriptMove(to[0], to[1], follow);
    Walk();
    // The camera aims a quarter of the view to the right of the target and 20 pixels above it, the
    // same offset that the camera tests use to set their cursor.
    const auto expected = form_->GetCameraPosition(to[0] + FieldForm::VIEW_W / 4, to[1] - 20);
    // One comparison serves both cases: with follow the two coordinates must match, without it
    // they must not.
    EXPECT_EQ(form_->camX_ == expected[0] && form_->camY_ == expected[1], follow);
  }
}

// A map wide and tall enough for the camera to move freely.
class FieldCamera : public FieldStepsWorld {
 protected:
  void SetUp() override {
    FieldStepsWorld::SetUp();
    Map(std::vector<std::string>(20, std::string(40, 'o')));
  }
};

TEST_F(FieldCamera, APanTakesFramesOfItsDistanceAndSpeedAndEndsOnTheGoal) {
  // Worked through: 50 pixels at 20 a frame is 2.5, cut to 2; 10 and 0 pixels are raised to the
  // least of 2; 200 pixels take 10 frames, or 20 at speed 50, which covers 10 pixels a frame.
  struct Case {
    int32_t dx, speed, frames;
  };
  // 20 pixels a frame at speed 100, at least 2 frames.
  const Case cases[] = {{50, 100, 2}, {10, 100, 2}, {200, 100, 10}, {200, 50, 20}, {0, 100, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + " at " + std::to_string(c.speed));
    const int32_t x = 500, y = 150;
    // Puts the camera where a pan to (x, y) would leave it. The offset has to match the pan's own,
    // or the distance travelled would not be exactly dx.
    form_->SetCursor(x + FieldForm::VIEW_W / 4, y - 20);
    const int32_t startX = form_->camX_, startY = form_->camY_;
    form_->AddScriptCamera(x + c.dx, y, c.speed);
    Frame();
    // The one added is the frame already run above.
    EXPECT_EQ(FramesUntilEmpty(40) + 1, c.frames);
    EXPECT_EQ(form_->camX_, startX + c.dx);
    EXPECT_EQ(form_->camY_, startY);
  }
}

TEST_F(FieldMoveSteps, ALandingHandsTheTurnBackToTheCommandBox) {
  auto card = std::make_shared<game::Card>(game::Card::TYPE_ATTACK, 3);
  form_->card_ = card;
  form_->state_ = FieldForm::STATE_MOVE_EXEC;
  // A count other than zero, so that the reset to 0 checked below can be seen.
  form_->frame_ = 40;
  form_->AddScriptLanding();
  // The sound behind shows that a landing does not hold the queue: one run takes both steps.
  form_->AddScriptSe(1);
  // Runs the map's queue alone. Frame plays the box's steps as well and would use up the ones
  // examined below.
  form_->ExecFieldScript();
  EXPECT_TRUE(form_->script_.empty());
  EXPECT_EQ(form_->state_, FieldForm::STATE_COMMAND);
  EXPECT_EQ(form_->frame_, 0);
  std::vector<int32_t> box;
  // The first entry of a step's script is its kind; its argument sits at index 2, as the mode does
  // here.
  for (const auto& step : Box().scripts_) box.push_back(step.script[0]);
  EXPECT_EQ(box, (std::vector<int32_t>{CommandBox::SCR_MODE, CommandBox::SCR_VISIBLE, CommandBox::SCR_CARD_USE}));
  EXPECT_EQ(Box().scripts_[0].script[2], CommandBox::MODE_COMMAND);
  EXPECT_EQ(Box().scripts_.back().cards, std::vector<std::shared_ptr<game::Card>>{card});

  // Without a card nothing is used up.
  Box().ClearScript();
  // Only the mode and visibility steps are left then, hence the two below.
  form_->card_.reset();
  form_->AddScriptLanding();
  form_->ExecFieldScript();
  EXPECT_EQ(Box().scripts_.size(), 2u);
}

TEST_F(FieldMoveSteps, AStateStepChangesTheScreensState) {
  form_->state_ = FieldForm::STATE_COMMAND;
  form_->AddScriptState(FieldForm::STATE_MOVE_EXEC);
  form_->ExecFieldScript();
  EXPECT_EQ(form_->state_, FieldForm::STATE_MOVE_EXEC);
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldMoveSteps, AJumpEasesTheMarkerInFramesOfItsDistanceAndSpeed) {
  // At 20 pixels a frame, 100 gives 5 frames and 160 gives 8. The slanted jump of 30 by 40 is 50
  // pixels long, which is too short to pass the least of 4, as is the one of 10.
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
    // No case moves left or up, so until the marker arrives the sum of its coordinates stays short
    // of the target's, and one check covers both axes.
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
  // Going down, going up and no change at all: a step whose altitude is already right still takes
  // the one frame in which it is looked at.
  const Case cases[] = {{20, 17, {19, 18, 17}}, {5, 7, {6, 7}}, {9, 9, {9}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    form_->unitH_ = c.from;
    form_->AddScriptAltitude(c.to);
    form_->AddScriptSe(3);
    std::vector<int32_t> seen;
    while (!form_->script_.empty() && seen.size() < 10) {
      Frame();
      // A sound that waited for a frame of its own would show up as a repeated last altitude, such
      // as a second 17 in the first case.
      seen.push_back(form_->unitH_);
    }
    EXPECT_EQ(seen, c.seen) << "the sound step behind ran on the last of these frames";
  }
}

// The wait step looks at what is queued behind it. With a push there it drops out without giving
// the box a wait, because the push already holds the line until it is answered.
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
    // Set again for each case, so that both start with the box in the mode that shows lines.
    Box().SetMode(CommandBox::MODE_MESSAGE);
    form_->AddScriptMessage(u"line", 0);
    form_->AddScriptMessageWait(c.wait);
    form_->AddScriptSe(1);
    // This run hands the line and the wait to the box and stops there, with the sound still held;
    // the frames counted below let the box play them out.
    form_->ExecFieldScript();
    ASSERT_EQ(Box().scripts_.size(), 2u);
    EXPECT_EQ(Box().scripts_[1].script[0], CommandBox::SCR_MSGWAIT);
    EXPECT_EQ(Box().scripts_[1].script[2], c.boxWait);
    const int32_t frames = FramesUntilEmpty(100);
    // The count is bounded, not exact: 29 to 32 frames for the box's own time of 30, and 6 to 9
    // for a wait of 7.
    EXPECT_GE(frames, c.boxWait - 1);
    EXPECT_LE(frames, c.boxWait + 2);
    EXPECT_TRUE(Box().IsEmptyScript());
    Box().ClearMessage();
  }
}

// Frames alone never release a push, which is why the queue is unchanged after five of them.
TEST_F(FieldMoveSteps, APushHoldsTheQueueUntilTheBoxLetsTheLinesGo) {
  form_->AddScriptMessagePush();
  form_->AddScriptSe(1);
  for (int32_t i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(Ops(), (std::vector<int32_t>{FieldForm::SCR_MSGPUSH, FieldForm::SCR_SE}));
  // Emptying the box's queue stands in for the push being answered; on the next frame the push and
  // the sound both go.
  Box().ClearScript();
  Frame();
  EXPECT_TRUE(form_->script_.empty());
}

// An argument of -1 leaves that setting alone. The second case changes only the active flag, and
// the third changes nothing.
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
    // All three settings are put back first, so whatever a case leaves out must come through with
    // these values.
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
  // The box is already in this mode, so the last argument alone decides: 0 keeps the line and 1
  // clears it.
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
    // The two queues must run empty in the same frame: the wait ends as soon as the box has no
    // step left, and the sound behind it goes without a further frame.
    EXPECT_EQ(form_->script_.empty(), Box().IsEmptyScript()) << "frame " << frames;
  }
  EXPECT_GE(frames, 3);
  // Reaching the cap of 10 would mean that the wait never let go.
  EXPECT_LT(frames, 10);
}

TEST_F(FieldMoveSteps, AnEffectStepHandsItsRecordToTheGamesEffects) {
  // Clears effects left from earlier, so that the record at index 0 is the one queued here.
  App().objects_.clear();
  form_->AddScriptEffect(nullptr, 7, 30, 40, 5, 900);
  Frame();
  ASSERT_EQ(App().objects_.size(), 1u);
  // The record spreads the arguments out: the 7 goes to index 0, the 30 to index 3 and the closing
  // 900 to index 10.
  EXPECT_EQ(App().objects_[0][0], 7);
  EXPECT_EQ(App().objects_[0][3], 30);
  EXPECT_EQ(App().objects_[0][10], 900);
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldMoveSteps, TheSurpriseMarkHoldsItsFramesOverTheMarkersCell) {
  PutMarker(2, 1);
  form_->AddScriptEventSurprise();
  Frame();
  // The mark is tied to the cell the marker stands on when the step runs, and is set from the
  // first frame.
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
  // The step takes an emptied notice text as the sign that the banner has gone. Clearing it by
  // hand spares the test the banner's full run.
  form_->noticeText_ = orvel::String();
  Frame();
  EXPECT_TRUE(form_->script_.empty());
}

TEST_F(FieldMoveSteps, AScreenEffectStartsAndAWaitHoldsTheQueueThatLong) {
  struct Case {
    int32_t type, wait, held;
  };
  // The held frames are those after the first. A wait of 3 holds 3 more, while an effect of type
  // -1 ignores its wait of 5 and holds none.
  const Case cases[] = {{0, 0, 0}, {-1, 5, 0}, {2, 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.wait));
    // A leftover frame count, to show that the step starts the effect from 0.
    form_->screenEffectFrame_ = 9;
    form_->AddScriptScreenEffect(c.type, c.wait);
    Frame();
    EXPECT_EQ(form_->screenEffectType_, c.type);
    EXPECT_EQ(form_->screenEffectFrame_, 0);
    EXPECT_EQ(FramesUntilEmpty(10), c.held);
  }
}

// The reveal takes a closed cell to 99, and from then on each loop step clears 25, with the last
// 24 stopping at 0. Fog clears before the queue runs, so the reveal sees the 0 in that same step
// and ends after five. With a wait of 0 it only starts the clearing and leaves at once.
TEST_F(FieldMoveSteps, ARevealSeesTheFogClearAndEndsWhenItIsGone) {
  struct Case {
    int32_t wait;
    std::vector<int32_t> seen;
  };
  // The fog after each step of the frame loop while the reveal is queued.
  const Case cases[] = {{1, {99, 74, 49, 24, 0}}, {0, {99}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wait);
    Chip(3, 0).blind_ = FieldChip::BLIND_CLOSED;
    form_->AddScriptOpenMapChip(3, 0, c.wait);
    std::vector<int32_t> seen;
    while (!form_->script_.empty() && seen.size() < 10) {
      LoopStep();
      seen.push_back(Chip(3, 0).blind_);
    }
    EXPECT_EQ(seen, c.seen);
    // The case without a wait ends with the cell still at 99, so the fog is taken off by hand.
    Chip(3, 0).blind_ = 0;
  }
}

// With no cell named, the reveal watches the whole map but counts only fog that is already
// clearing. A closed cell does not clear by itself, so waiting for it would hold the queue for
// good.
TEST_F(FieldMoveSteps, ARevealOfNoCellWaitsForEveryClearingCell) {
  Chip(1, 0).blind_ = 60;
  Chip(2, 2).blind_ = FieldChip::BLIND_CLOSED;
  form_->AddScriptOpenMapChip();
  int32_t steps = 0;
  while (!form_->script_.empty() && steps < 10) {
    LoopStep();
    ++steps;
  }
  // The fog goes from 60 to 35, to 10 and then to 0, since it does not fall below zero.
  EXPECT_EQ(steps, 3) << "60 clears in three steps; a hidden cell is not clearing";
  EXPECT_EQ(Chip(2, 2).blind_, FieldChip::BLIND_CLOSED);
}

}  // namespace
}  // namespace gametest
