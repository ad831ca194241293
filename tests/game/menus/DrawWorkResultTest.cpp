// The work confirmation, the customisation's result and the adventure's
// result drawn over the base on the menu bench: the worker's time or "done
// at once" inside the box, the medal arrows and the start command the same
// for every job type; the slots' parts dropping out and in with the specs'
// changes in their colours; the result's outcome, the record only below
// the best time, the rows growing open and the pause without a touch.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/runtime/math/Graph.h"
#include "game/base/HangarFloor.h"
#include "game/base/LaboTask.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameText.h"
#include "game/core/GameView.h"
#include "game/data/StageData.h"
#include "game/menus/SubForm.h"
#include "game/model/DataPack.h"
#include "game/model/Parts.h"
#include "tests/game/menus/DrawCreateKit.h"
#include "tests/game/menus/WorkshopKit.h"

namespace gametest {
namespace {

namespace ck = drawcreatekit;
using game::AppData;
using game::GameText;
using game::GameView;
using game::HangarFloor;
using game::IntArray;
using game::LaboTask;
using game::SubForm;

// One hour in milliseconds. The tests cast multiples of it to int32 for the work task; two hours
// make 7,200,000, far inside that range, which ends at about 596 hours.
constexpr int64_t kCkHour = 3'600'000;

// Shared ground of the three groups of tests here. A test opens a form, overwrites the fields that
// decide its look, draws it once and reads the recorded calls back, so a state in the middle of an
// animation is reached without running the updates before it.
class WorkResultDraw : public drawcreatekit::Bench {
 protected:
  // Pops the form and runs the manager's init and finish step at once. The tests loop over cases
  // inside one fixture, so a form left on the stack would still be there when the next case opens
  // its own.
  static void Close(const SubFormPtr& form) {
    game::FormManager& forms = game::FormManager::GetInstance();
    forms.Pop(form);
    forms.ExecuteInitAndFinish();
  }
};

// --- the work confirmation ---

TEST_F(WorkResultDraw, TheConfirmationSaysHowLongTheJobTakesOrThatItIsDoneAtOnce) {
  // The job lasts two hours and each medal takes one hour off, so one medal leaves (2 - 1) hours
  // and two leave nothing. The case of three medals checks that a surplus reads as done at once
  // and not as a negative time.
  struct Case {
    const char* what;
    int32_t medals;
    bool atOnce;
  } const cases[] = {
      {"no medals", 0, false},
      {"one medal short", 1, false},
      {"enough medals", 2, true},
      {"more than enough", 3, true},
  };
  const ck::Box b = drawcreatekit::BoxOf(198, 176, 8, 8, 21);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new floor for each case, because the job is added to its task below and a shared floor
    // would carry the job of the case before.
    const auto floor = WorkshopKit::Floor(HangarFloor::MODEL_WORKSHOP);
    floor->laboTask_.Init(LaboTask::TYPE_TECHNOLOGY, game::DataPack());
    floor->laboTask_.AddWorkTaskTechnology(static_cast<int32_t>(2 * kCkHour));
    auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_CONFIRM);
    form->floor_ = floor;
    Open(form);
    // Shown without an update: the update refuses a floor whose work is
    // not the screen's own.
    form->untilActiveHide_ = false;
    form->value3_ = c.medals;
    ck::Seen seen;
    Draw(form);
    // The expected words go through the same text and time functions the game offers, so the test
    // does not fix the wording of a duration. The time is worked out only when work is left, so
    // three medals never ask for a duration of minus one hour.
    const std::string text =
        c.atOnce ? GameText::LT(u"すぐ出来ます").ToUtf8()
                 : GameText::LT(u"完了まで <0> 必要", AppData::GetTimeText((2 - c.medals) * kCkHour, false)).ToUtf8();
    const auto said = seen.Texts(text);
    // Fatal, since the lines below read said[0]. Exactly one match also rules out a text drawn
    // twice.
    ASSERT_EQ(said.size(), 1u) << text;
    EXPECT_EQ(said[0].rgb, c.atOnce ? ck::Rgb(0, 0, 255) : ck::Rgb(30, 30, 30));
    // The balloon is kept inside the box, and the text in the balloon.
    EXPECT_GE(said[0].args[0], b.L + 8);
    EXPECT_LE(said[0].args[0], b.R - 8);
    // The invitation to use medals is expected in every case, also when the medals already finish
    // the job.
    EXPECT_EQ(seen.Texts(GameText::LT(u"ﾒﾀﾞﾙを使ってｽﾋﾟｰﾄﾞｱｯﾌﾟ!!").ToUtf8()).size(), 1u);
    Close(form);
  }
}

// Gives the same one-hour job to four confirmation types and compares everything they register for
// touch. A new type that shares this layout belongs in the types list; one that moves an arrow or
// the start command fails against the first type.
TEST_F(WorkResultDraw, TheFourConfirmationsRegisterTheSameArrowsAndStart) {
  std::vector<std::vector<Area>> drawn;
  const int32_t types[] = {SubForm::TYPE_IMPROVE_CONFIRM, SubForm::TYPE_REINFORCE_CONFIRM,
                           SubForm::TYPE_ANALYZE_CONFIRM, SubForm::TYPE_LVUP_TECHNOLOGY_CONFIRM};
  for (const int32_t type : types) {
    SCOPED_TRACE(type);
    const auto floor = WorkshopKit::Floor(HangarFloor::MODEL_LABORATORY);
    floor->laboTask_.Init(LaboTask::TYPE_TECHNOLOGY, game::DataPack());
    floor->laboTask_.AddWorkTaskTechnology(static_cast<int32_t>(kCkHour));
    auto form = std::make_shared<SubForm>(type);
    form->floor_ = floor;
    Open(form);
    form->untilActiveHide_ = false;
    ck::Seen seen;
    const auto areas = Draw(form);
    const auto arrows = Of(areas, GameView::ID_ARROWPRESS);
    // The count is fatal because both arrows are indexed next. The order matters too: the arrow
    // for fewer medals has to be registered before the one for more.
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_EQ(arrows[0].value, 16) << "fewer medals";
    EXPECT_EQ(arrows[1].value, 18) << "more medals";
    EXPECT_LT(arrows[0].x, 77) << "the margin widens the area outward";
    // The right edge of the first area must stay left of the second, so widening the areas by
    // their margin can never make one touch hit both arrows.
    EXPECT_LT(arrows[0].x + arrows[0].w, arrows[1].x);
    const auto start = Of(areas, GameView::ID_DLGCMD);
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].value, 0);
    EXPECT_EQ(seen.Texts(GameText::LT(u"作業スタート").ToUtf8()).size(), 1u);
    // Keeps the complete list of areas, not only the arrows and the start, so the comparison at
    // the end also notices an extra area or another order.
    drawn.push_back(areas);
    Close(form);
  }
  // Compares each later type with the first. The index i is good for both lists, because a round
  // either adds exactly one entry to drawn or leaves the test through a fatal assertion.
  for (size_t i = 1; i < drawn.size(); ++i) EXPECT_EQ(drawn[i], drawn[0]) << "type " << types[i];
}

// --- the customisation's result ---

class FinishDraw : public WorkResultDraw {
 protected:
  void SetUp() override {
    WorkResultDraw::SetUp();
    // A fatal assertion in the base's set-up returns only from that function. Without this check
    // the parts would be taken from a world that is not there.
    if (HasFatalFailure()) return;
    oldPart = WorkshopKit::Loose(0);
    newPart = WorkshopKit::Loose(1);
    kept = WorkshopKit::Loose(2);
  }
  // Makes the result form at a chosen mode and frame. The fields are written after Open, so they
  // stand whatever the opening put there, and each call builds a new form with no trace of an
  // earlier frame.
  SubFormPtr Finish(int32_t mode, int32_t frame) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_IMPROVE_FINISH);
    Open(form);
    form->untilActiveHide_ = false;
    form->floor_ = WorkshopKit::Idle(HangarFloor::MODEL_WORKSHOP);
    form->airplane_ = WorkshopKit::Plane(2);
    // The first list is the slots before the work, the second the slots after it. Slot 0 goes from
    // oldPart to newPart and has to animate; slot 1 holds the same pointer in both lists and has
    // to stay still.
    form->improveSlots_ = {std::vector<game::PartsPtr>{oldPart, kept}, std::vector<game::PartsPtr>{newPart, kept}};
    form->qlist1_.clear();
    // Seven rows of five values, one per spec. The fourth value is the change that gets written
    // out and the fifth how far its text has slid in; with zeros here a test sets only the specs
    // it is about.
    for (int32_t speck = 0; speck < 7; ++speck) form->qlist1_.push_back(IntArray{100, 100, 100, 0, 0});
    form->mode_ = mode;
    form->frame_ = frame;
    return form;
  }
  // Slot i's place.
  std::array<float, 2> Slot(int32_t i) const {
    // Centres two slots of 17 in the inner width. With integer division h is (34 - 17) / 2 = 8, so
    // slot 0 starts 9 left of the middle and slot 1 follows 17 to the right, 8 right of the
    // middle.
    const int32_t vw = b.R - b.L - 14;
    const int32_t h = (17 * 2 - 17) / 2;
    return {static_cast<float>(b.L + 7 + vw / 2 - h - 1 + 17 * i), static_cast<float>(b.T + 43)};
  }
  ck::Box b = drawcreatekit::BoxOf(218, 186, 8, 8, 21);
  game::PartsPtr oldPart, newPart, kept;
};

TEST_F(FinishDraw, TheOldPartFallsOutByFrame15AndIsGoneAt16WhenTheNewOneIsIn) {
  const auto [x, y] = Slot(0);
  // Each row is one moment of the exchange. The three flags tell whether the old part is in place
  // or at the end of its fall and whether the new one waits at its start; between those points a
  // part is at neither place, as at frame 14.
  struct Case {
    int32_t mode, frame;
    bool oldInPlace, oldFallen, newLifted;
    int32_t atSlot;  // pictures at the slot's place: frame, backgrounds, icons
  } const cases[] = {
      {0, 0, true, false, false, 3},   // frame, the old background and icon
      {1, 8, true, false, false, 3},   // the new one not yet shown
      {1, 9, true, false, true, 3},    // the new one waits above
      {1, 14, false, false, false, 2}, // both on their way: neither at its end
      {1, 15, false, true, false, 2},  // the old one 15 lower, the new one in place
      {1, 16, false, false, false, 3}, // the new background and icon
      {2, 0, false, false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + " frame " + std::to_string(c.frame));
    auto form = Finish(c.mode, c.frame);
    ck::Seen seen;
    Draw(form);
    // SpritesAt matches an exact position, so a part one pixel on its way no longer counts here.
    // That is what tells frame 14 from the frames around it.
    EXPECT_EQ(seen.SpritesAt(x, y), c.atSlot);
    // The fall ends 15 below the slot and the new part starts 15 above it. Both are compared as
    // yes or no, so the number of pictures a part is made of does not matter at these two places.
    EXPECT_EQ(seen.SpritesAt(x, y + 15) > 0, c.oldFallen);
    EXPECT_EQ(seen.SpritesAt(x, y - 15) > 0, c.newLifted);
    Close(form);
  }
}

TEST_F(FinishDraw, ASlotWhosePartStaysNeverAnimates) {
  const auto [x, y] = Slot(1);
  // A count of -1 stands for not counted yet. The first round stores its number and the following
  // rounds must match it, so the test does not depend on how many pictures a resting slot needs.
  int shown = -1;
  for (const auto& [mode, frame] : std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {1, 9}, {1, 14}, {1, 15}, {1, 16}, {2, 3}}) {
    SCOPED_TRACE("mode " + std::to_string(mode) + " frame " + std::to_string(frame));
    auto form = Finish(mode, frame);
    ck::Seen seen;
    Draw(form);
    EXPECT_GE(seen.SpritesAt(x, y), 2) << "its frame and its icon";
    // The same frame, background and icon on every frame of the exchange.
    if (shown < 0) shown = seen.SpritesAt(x, y);
    EXPECT_EQ(seen.SpritesAt(x, y), shown);
    // Searches the whole path of a changing part, from 15 above to 15 below, and leaves out 0,
    // where the slot itself is. Slot 0 moves during the same frames, but its x is 17 to the left
    // and so it is not counted.
    for (int32_t dy = -15; dy <= 15; ++dy) {
      if (dy != 0) {
        EXPECT_EQ(seen.SpritesAt(x, y + static_cast<float>(dy)), 0) << "moved by " << dy;
      }
    }
    Close(form);
  }
}

// One spec falls and one rises, at different points of their slide: a last value of 5 has arrived,
// while 0 is still at the start. The fall carries its own minus sign and the rise gets a plus
// added.
TEST_F(FinishDraw, SpecChangesSlideInBlueWithAPlusOrRedWhenTheyHurt) {
  auto form = Finish(2, 0);
  form->qlist1_[game::AirplaneData::SPECK_AP] = IntArray{95, 100, 95, -5, 5};
  form->qlist1_[game::AirplaneData::SPECK_FUEL] = IntArray{103, 100, 103, 3, 0};
  ck::Seen seen;
  Draw(form);
  const auto down = seen.Texts("-5");
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].rgb, ck::Rgb(255, 0, 0));
  const auto ap = AppData::GetEvenlyDivisionArea(b.L + 20, b.R - 20, 15, 0, 2);
  // The two expected places differ only in the slide: 22 from the column's right end once it has
  // arrived, 32 at the start, which are the 10 points the second check speaks of.
  EXPECT_EQ(down[0].args[0], ap[1] - 22 + 4) << "slid in";
  EXPECT_EQ(down[0].args[1], b.T + 68);
  const auto up = seen.Texts("+3");
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].rgb, ck::Rgb(0, 0, 255));
  const auto fp = AppData::GetEvenlyDivisionArea(b.L + 20, b.R - 20, 15, 1, 2);
  EXPECT_EQ(up[0].args[0], fp[1] - 32 + 4) << "still 10 points left";
  EXPECT_EQ(seen.Texts(GameText::LT(u"機体のｶｽﾀﾏｲｽﾞが完了しました").ToUtf8()).size(), 1u);
}

// --- the adventure's result ---

class AdventureDraw : public WorkResultDraw {
 protected:
  // Opens a result with the outcome already in arg1_, so that the opening can read it, and writes
  // the rest afterwards. Every call replaces the fixture's stage, so a test may change that stage
  // only after calling this.
  SubFormPtr Result(int32_t mode, int32_t outcome) {
    auto form = std::make_shared<SubForm>(SubForm::TYPE_ADVENTURE_RESULT);
    form->arg1_ = outcome;
    Open(form);
    form->untilActiveHide_ = false;
    stage = std::make_shared<game::StageData>();
    stage->name_ = orvel::String(u"北の岬");
    form->stage_ = stage;
    form->qlist2_.assign(SubForm::ADVRESULT_END, IntArray(10));
    // Puts column 5 of every row at -5. The record test passes the same -5 to Graph::Easing to
    // find where the increment stands, so the two values have to change together.
    for (auto& row : form->qlist2_) row[5] = -5;
    form->mode_ = mode;
    return form;
  }
  std::shared_ptr<game::StageData> stage;
  ck::Box b = drawcreatekit::BoxOf(218, 189, 4, 37, 21);
};

// Outcomes 0 and 2 share the blue outline and only 1 is red. The rows also fix which number stands
// for which word, since the outcome is passed as a bare number.
TEST_F(AdventureDraw, TheOutcomeIsOutlinedInItsColour) {
  struct Case {
    int32_t outcome;
    const char16_t* text;
    int32_t outline;
  } const cases[] = {
      {0, u"ｸﾘｱ!!", ck::Rgb(60, 100, 200)},
      {2, u"救助", ck::Rgb(60, 100, 200)},
      {1, u"失敗", ck::Rgb(255, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.outcome);
    auto form = Result(1, c.outcome);
    ck::Seen seen;
    Draw(form);
    const auto shown = seen.Texts(GameText::LT(c.text).ToUtf8());
    ASSERT_FALSE(shown.empty());
    // An outlined text is drawn several times, in the outline's colour and in white. The test asks
    // for at least one of each and not for a number of copies or an order.
    bool outlined = false, inside = false;
    for (const auto& t : shown) {
      outlined = outlined || t.rgb == c.outline;
      inside = inside || t.rgb == ck::Rgb(255, 255, 255);
    }
    EXPECT_TRUE(outlined);
    EXPECT_TRUE(inside);
    EXPECT_FALSE(seen.Texts("北の岬").empty()) << "the stage's name on the bar";
    Close(form);
  }
}

// Fewer turns are better, and -1 stands for no best time yet. A plain comparison would find 12
// turns worse than -1, so the first case guards the special treatment; the case of 12 against 12
// guards the strict less-than.
TEST_F(AdventureDraw, AClearTimeIsARecordOnlyBelowTheBest) {
  struct Case {
    const char* what;
    int32_t best, turns;
    bool record;
  } const cases[] = {
      {"no best yet", -1, 12, true},
      {"one turn less", 12, 11, true},
      {"equal to the best", 12, 12, false},
      {"slower", 12, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Result(1, 0);
    // Works after the form is open because the form and the fixture share this stage through the
    // pointer.
    stage->highscoreTurn_ = c.best;
    form->qlist2_[SubForm::ADVRESULT_CLEARTIME][0] = c.turns;
    form->select_ = 1;
    ck::Seen seen;
    Draw(form);
    const auto turns = seen.Texts(GameText::LT(u"<0> ﾀｰﾝ", c.turns).ToUtf8());
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0].rgb, c.record ? ck::Rgb(30, 30, 255) : ck::Rgb(30, 30, 30));
    EXPECT_EQ(turns[0].args[1], b.T + 12 + 2);
    // The record mark stands right-aligned where the increment would.
    const float ix = static_cast<float>(b.L + 10 + (b.R - b.L - 20) - 5 - orvel::Graph::Easing(10, 0, 5, -5, 80));
    int32_t marks = 0;
    for (const auto& call : seen.calls) {
      // A right-aligned sprite starts left of that edge by its own width, which the test leaves
      // open, so any start within 40 of the edge on this row's height counts.
      if (ck::Seen::IsSprite(call) && call.args[1] == b.T + 16 && call.args[0] <= ix && call.args[0] >= ix - 40) ++marks;
    }
    EXPECT_EQ(marks > 0, c.record);
    Close(form);
  }
}

// The four moments show that rows and touch are separate: at the first frame there are no rows but
// the command already takes a touch, while in the pause there are neither rows nor touch.
TEST_F(AdventureDraw, TheRowsGrowOpenAndThePauseTakesNoTouch) {
  struct Case {
    const char* what;
    int32_t mode, frame;
    size_t rowFaces;
    bool touch;
  } const cases[] = {
      {"the opening's first frame", 0, 0, 0, true},
      {"the opening, rows growing", 0, 8, 4, true},
      {"the rows", 1, 0, 4, true},
      {"the pause", 2, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto form = Result(c.mode, 0);
    form->frame_ = c.frame;
    ck::Seen seen;
    const auto areas = Draw(form);
    // The rows are recognised by their face colour alone. Another fill in this colour on the same
    // form would be counted as a row.
    const auto faces = seen.Fills(ck::Rgb(247, 255, 231));
    EXPECT_EQ(faces.size(), c.rowFaces);
    // Places are compared only in the mode where the rows stand open; during the opening their
    // size is still changing and just their number is checked.
    if (c.mode == 1) {
      ASSERT_EQ(faces.size(), 4u);
      for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(faces[k].args[0], b.L + 10 - 2);
        // Rows are 25 apart and each face reaches 2 beyond its row on every side. The last one, k
        // = 3, starts at b.T + 12 + 75 - 2, and the width gains 4 for the two sides.
        EXPECT_EQ(faces[k].args[1], b.T + 12 + 25 * static_cast<int32_t>(k) - 2);
        EXPECT_EQ(faces[k].args[2], b.R - b.L - 20 + 4);
      }
    }
    EXPECT_EQ(Of(areas, GameView::ID_DLGCMD).size(), c.touch ? 1u : 0u);
    Close(form);
  }
}

}  // namespace
}  // namespace gametest
