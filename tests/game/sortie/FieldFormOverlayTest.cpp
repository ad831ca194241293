// The field map's frame over the software screen: the map's touch area,
// the shake of a field step with its flash and its still, the balloons'
// timer, the aura gauge and turns giving way to the bands that ask for a
// touch, the lock judge's medal button, the goal's banner and fireworks,
// the evaluation's darkening and the fade; and the snapshots the battle
// and the base take, which register nothing and move no counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Field.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/sortie/FieldForm.h"
#include "tests/game/sortie/FieldScreenWorld.h"
#include "tests/support/game/DrawKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::FieldForm;
using game::GameView;

// Top edge of the map's view in screen points. The tests add it to heights measured inside the
// view, so a probe 60 points down the view reads screen row 114, and the touch test compares the
// registered area's y with it.
constexpr int32_t kViewY = 54;

// Works on the inherited map_ and g: a test writes the form's state and counters directly, calls
// Draw, then reads pixels, registered touches or the counters back. No game is played to reach a
// state, so a test has to set each field its case depends on.
class FieldOverlay : public FieldScreenWorld {
 protected:
  // The map layer as a screen-sized offscreen that shows a red square at
  // (100, 74), 10 points across.
  void RedSquareMap() {
    // The old layer is disposed before its pointer is replaced. The new one is as large as the
    // screen, not the view, so the square's (100, 74) is already a screen position and kViewY must
    // not be added to it.
    map_->offField_->Dispose();
    map_->offField_ = orvel::Offscreen::CreateOffscreen(
        [](orvel::Graphics& gg, orvel::Offscreen& o) {
          // Opaque black around the square lets the shake test read a colour sum of exactly 0 at
          // an open spot once the flash has gone.
          o.Clear(0, 0, 0, 255);
          gg.SetColor(255, 0, 0);
          gg.FillRect(100, 74, 10, 10);
          return true;
        },
        nullptr,
        [](int32_t& w, int32_t& h, int32_t& f, int32_t& m) {
          w = kWidth;
          h = kHeight;
          f = static_cast<int32_t>(orvel::Image::Format::RGB24);
          m = 0;
        },
        -1, 1);
    map_->offField_->Render();
  }
  // Low green and blue are required as well as high red, so a square whitened by the flash does
  // not count as red.
  static bool Red(engine::Color32 p) { return p.r > 200 && p.g < 60 && p.b < 60; }
  // The event state with a die in the given mode and state.
  void Event(int32_t mode, int32_t die) {
    // Sets only the state, the mode and the die. The gauge's eventState_ and the judge's
    // judgeDiceTerms_ stay as they were, and tests that depend on them set them after this call.
    map_->state_ = FieldForm::STATE_EVENT;
    map_->eventMode_ = mode;
    map_->diceState_ = die;
  }
};

// --- the shake ---

TEST_F(FieldOverlay, TheShakeRunsZeroPlusZeroMinusItsReachFallingFromTenToNoneOver16Frames) {
  // A = 10 - 10 f / 16, whole points toward zero.
  const int32_t want[] = {0, 9, 0, -8, 0, 6, 0, -5, 0, 4, 0, -3, 0, 1, 0, 0, 0, 0, 0, 0};
  // Only odd frames move, with alternating sign. Frame 5 gives 10 - 50 / 16 = 6.875, cut to 6;
  // frame 7 gives 5.625, cut to 5 and negated to -5; frame 15 gives 0.625, which is already 0.
  // Frames 16 to 19 are a still tail, because the effect lasts 20 frames.
  for (int32_t f = 0; f < 20; ++f) EXPECT_EQ(FieldForm::GetShakeOffset(f), want[f]) << "frame " << f;
}

TEST_F(FieldOverlay, AShakeMovesAStillOfTheMapUnderAFlashAndLetsItGoAfter20Frames) {
  RedSquareMap();
  map_->state_ = FieldForm::STATE_MOVE_EXEC;
  // Type 0 at frame 0 starts the shake, and -1 means none is running. The loop never touches the
  // frame counter again: Draw moves it on by itself, so exactly one Draw per pass keeps f in step
  // with it.
  map_->screenEffectType_ = 0;
  map_->screenEffectFrame_ = 0;
  for (int32_t f = 0; f < 20; ++f) {
    SCOPED_TRACE(f);
    ClearScreen();
    map_->Draw(g);
    // The twentieth Draw, at f = 19, already lets the still go as it ends, so the image can be
    // checked only up to f = 18.
    if (f < 19) {
      ASSERT_NE(map_->imgScreenEffect_, nullptr) << "the still lives through the shake";
      EXPECT_EQ(map_->imgScreenEffect_->GetWidth(), FieldForm::VIEW_W);
      EXPECT_EQ(map_->imgScreenEffect_->GetHeight(), FieldForm::VIEW_H);
    }
    const int32_t sx = FieldForm::GetShakeOffset(f);
    // The flash whitens the view for 3 frames; the still stands where the
    // map stood, moved by the shake.
    const engine::Color32 open = At(50, kViewY + 60);
    // The flash weakens: the black spot must sum to more than 150 on frames 0 and 1, but only to
    // more than 0 on frame 2. The square is looked for only afterwards, when its red is no longer
    // whitened.
    if (f < 3) {
      EXPECT_GT(open.r + open.g + open.b, f < 2 ? 150 : 0) << "the flash";
    } else {
      EXPECT_EQ(open.r + open.g + open.b, 0) << "no flash";
      // The probe is 5 points inside the square both ways, so it follows the offset: at f = 3 the
      // shake is -8 and the probe reads x = 97. The check below it reads 54 rows lower, where the
      // square would land if the view's top were added a second time.
      EXPECT_TRUE(Red(At(100 + sx + 5, 79))) << "the square, moved by " << sx;
      EXPECT_FALSE(Red(At(100 + sx + 5, 79 + kViewY))) << "not a view's top lower";
    }
  }
  EXPECT_EQ(map_->screenEffectType_, -1);
  EXPECT_EQ(map_->imgScreenEffect_, nullptr);
  ClearScreen();
  map_->Draw(g);
  EXPECT_TRUE(Red(At(105, 79))) << "the map itself again";
}

TEST_F(FieldOverlay, ALeavingScreenLetsAShakesStillGo) {
  map_->screenEffectType_ = 0;
  map_->screenEffectFrame_ = 0;
  map_->Draw(g);
  ASSERT_NE(map_->imgScreenEffect_, nullptr);
  map_->Finish();
  // The image and the type have to go together. With the type still at 0 and the frame past its
  // start, a later Draw would be in the middle of a shake that has no still.
  EXPECT_EQ(map_->imgScreenEffect_, nullptr);
  EXPECT_EQ(map_->screenEffectType_, -1) << "the next frame draws the map";
}

// --- balloons, darkening and fade ---

TEST_F(FieldOverlay, BalloonsCountUpWhileTheyMayShowAndStartAgainAfterAnyFrameWithout) {
  const struct {
    const char* what;
    int32_t state;
    bool notice;
    bool menu;
    bool visible;
  } cases[] = {
      {"flying in", FieldForm::STATE_START, false, false, true},
      {"a command", FieldForm::STATE_COMMAND, false, false, true},
      {"the route", FieldForm::STATE_MOVE_SELECT, false, false, true},
      {"the walk", FieldForm::STATE_MOVE_EXEC, false, false, true},
      {"an event", FieldForm::STATE_EVENT, false, false, true},
      {"the result", FieldForm::STATE_RESULT, false, false, false},
      {"the evaluation", FieldForm::STATE_ESTIMATE, false, false, false},
      {"a notice", FieldForm::STATE_COMMAND, true, false, false},
      {"a menu over the map", FieldForm::STATE_COMMAND, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map_->state_ = c.state;
    map_->noticeText_ = c.notice ? orvel::String(u"宝箱だ!!") : orvel::String();
    auto menu = std::make_shared<game::SubForm>(game::SubForm::TYPE_DIALOG);
    // The menu really goes onto the form stack, and ExecuteInitAndFinish carries the push out
    // before visibility is asked. The same pair of steps after the checks takes it off again, so
    // that it cannot hide the balloons of a later row.
    if (c.menu) {
      Forms().Push(menu);
      Forms().ExecuteInitAndFinish();
    }
    EXPECT_EQ(map_->CheckFukidashiVisible(), c.visible);
    // Starting from 7 tells the outcomes apart: 8 is a counted frame, 0 is a restart, and a 7 left
    // standing would fail either way.
    map_->fukidashiVisibleFrame_ = 7;
    map_->Draw(g);
    EXPECT_EQ(map_->fukidashiVisibleFrame_, c.visible ? 8 : 0);
    if (c.menu) {
      Forms().Pop(menu);
      Forms().ExecuteInitAndFinish();
    }
  }
}

TEST_F(FieldOverlay, TheEvaluationDarkensTheScreenToHalfIn10Frames) {
  map_->state_ = FieldForm::STATE_ESTIMATE;
  for (const int32_t f : {0, 5, 10, 30}) {
    SCOPED_TRACE(f);
    map_->frame_ = f;
    map_->fukidashiVisibleFrame_ = 50;
    // On a white screen the green channel shows the darkening alone. At frame 5 the cover is 5 *
    // 128 / 10 = 64, leaving 191; at frame 10 it is 128, leaving 127, and frame 30 gives the same
    // because the count stops at 10.
    engine::RenderDevice::Instance().Clear(true, true, {1, 1, 1, 1}, true);
    map_->Draw(g);
    const int32_t want = 255 - std::min(f, 10) * 128 / 10;
    EXPECT_NEAR(At(120, 150).g, want, 2);
    EXPECT_EQ(map_->fukidashiVisibleFrame_, 0) << "no balloons";
  }
}

TEST_F(FieldOverlay, AFadeEmptiesTheSoftLabelsAndCoversTheScreenByItsFrames) {
  map_->state_ = FieldForm::STATE_COMMAND;
  map_->SetFade(FieldForm::STATE_MOVE_SELECT);
  EXPECT_EQ(map_->fadeState_, FieldForm::STATE_MOVE_SELECT);
  EXPECT_EQ(map_->fadeType_, 1);
  EXPECT_EQ(map_->fadeFrame_, 0);
  EXPECT_EQ(map_->GetLeftSoftLabel(), AppData::softLabels_[AppData::SOFT_NONE]);
  EXPECT_EQ(map_->GetRightSoftLabel(), AppData::softLabels_[AppData::SOFT_NONE]);
  const struct {
    int32_t type, frame, grey;
  } cases[] = {{1, 0, 255}, {1, 10, 127}, {1, 20, 0}, {2, 0, 0}, {2, 20, 255}};
  // Type 1 darkens and type 2 brightens again, each over 20 frames, so type 1 at frame 10 leaves
  // about half of 255. The rows overwrite what SetFade stored, which is why its results are
  // checked before this loop.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + ", " + std::to_string(c.frame));
    map_->fadeType_ = c.type;
    map_->fadeFrame_ = c.frame;
    engine::RenderDevice::Instance().Clear(true, true, {1, 1, 1, 1}, true);
    map_->Draw(g);
    EXPECT_NEAR(At(120, 150).g, c.grey, 2);
  }
}

// --- touch areas ---

TEST_F(FieldOverlay, TheMapTakesTouchesOverTheViewWhileAMoveMayBeChosen) {
  const struct {
    int32_t state;
    bool area;
  } cases[] = {{FieldForm::STATE_COMMAND, true},
               {FieldForm::STATE_MOVE_SELECT, true},
               {FieldForm::STATE_START, false},
               {FieldForm::STATE_MOVE_EXEC, false},
               {FieldForm::STATE_EVENT, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    map_->state_ = c.state;
    const auto areas = WithId(RecordTouches(g, [&](orvel::Graphics& gg) { map_->Draw(gg); }), GameView::ID_CAMERA);
    if (!c.area) {
      EXPECT_TRUE(areas.empty());
      continue;
    }
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].x, FieldForm::VIEW_X);
    EXPECT_EQ(areas[0].y, kViewY);
    EXPECT_EQ(areas[0].w, kWidth);
    EXPECT_EQ(areas[0].value, 0);
  }
}

TEST_F(FieldOverlay, ANoticeTakesATapAnywhereOnceItIsFullyShown) {
  map_->state_ = FieldForm::STATE_MOVE_EXEC;
  map_->noticeText_ = orvel::String(u"宝箱だ!!");
  // The tap opens at frame 2 and is still there at 19, but gone at 21. Frames 0 and 1 register
  // nothing, so a tap that early cannot dismiss the notice. The walk's state is used because the
  // map takes no touches of its own in it.
  for (const auto& [frame, tap] : std::vector<std::pair<int32_t, bool>>{{0, false}, {1, false}, {2, true}, {19, true}, {21, false}}) {
    SCOPED_TRACE(frame);
    map_->noticeFrame_ = frame;
    const auto areas = WithId(RecordTouches(g, [&](orvel::Graphics& gg) { map_->Draw(gg); }), GameView::ID_DLGCMD);
    EXPECT_EQ(areas.size(), tap ? 1u : 0u);
  }
}

// --- the aura gauge and the die ---

TEST_F(FieldOverlay, TheAuraGaugeAndTurnsGiveWayWhileADieWaitsAndWhileTheTimingGaugeRuns) {
  const auto field = TurnsOf();
  const struct {
    const char* what;
    int32_t mode, die, gauge;
    bool shown;
  } cases[] = {
      {"the event die waits", FieldForm::EVENTMODE_EVENT_DICE, FieldForm::DICESTATE_KEY, 0, false},
      {"the event die rolls", FieldForm::EVENTMODE_EVENT_DICE, FieldForm::DICESTATE_ROLL, 0, true},
      {"the judge's die waits", FieldForm::EVENTMODE_JUDGE_DICE, FieldForm::DICESTATE_KEY, 0, false},
      {"the gauge grows in", FieldForm::EVENTMODE_TARGET, FieldForm::DICESTATE_FIN, 0, true},
      {"the gauge runs", FieldForm::EVENTMODE_TARGET, FieldForm::DICESTATE_FIN, 1, false},
      {"the gauge has stopped", FieldForm::EVENTMODE_TARGET, FieldForm::DICESTATE_FIN, 2, true},
      {"the outcome", FieldForm::EVENTMODE_EXEC, FieldForm::DICESTATE_FIN, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Event(c.mode, c.die);
    // In the target mode the die is finished in all three rows, so this value alone decides: 0 and
    // 2 show the gauge and turns, 1 hides them.
    map_->eventState_ = c.gauge;
    // The turns' roll moves only as the counter is drawn.
    field->turnChangeFrame_ = 0;
    map_->Draw(g);
    EXPECT_EQ(field->turnChangeFrame_, c.shown ? 1 : 0);
  }
}

TEST_F(FieldOverlay, TheMedalButtonShowsOnLockJudgesWhileTheDieWaitsOrTheMedalsOpenItTouchableOnlyWhileItWaits) {
  FieldBank(FieldForm::RESFIELD_MEDAL_PICK, 6, 8, 8);
  const int32_t e = kHeight;
  const struct {
    const char* what;
    int32_t mode, die;
    bool shown, touchable;
  } cases[] = {
      {"the judge's die waits", FieldForm::EVENTMODE_JUDGE_DICE, FieldForm::DICESTATE_KEY, true, true},
      {"the medals open the lock", FieldForm::EVENTMODE_JUDGE_DICE, FieldForm::DICESTATE_MEDAL, true, false},
      {"the judge's die rolls", FieldForm::EVENTMODE_JUDGE_DICE, FieldForm::DICESTATE_ROLL, false, false},
      {"the judge picks pips", FieldForm::EVENTMODE_JUDGE_DICE, FieldForm::DICESTATE_PICK, false, false},
      {"an event die waits", FieldForm::EVENTMODE_EVENT_DICE, FieldForm::DICESTATE_KEY, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Event(c.mode, c.die);
    // Set for every row, including the event die's. That last row shows no button, so the terms
    // alone are not enough: the judge's mode is needed too.
    map_->judgeDiceTerms_ = 4;
    ClearScreen();
    const auto areas = RecordTouches(g, [&](orvel::Graphics& gg) { map_->Draw(gg); });
    // At half scale from its corner on (GW - 30, GH - 82).
    EXPECT_EQ(FrameAt(kWidth - 29, e - 81) != -1, c.shown);
    bool pick = false;
    // The options are read from the components GameView holds after the draw. While the judge's
    // die waits, the button and the tap-anywhere area are both registered, so the button needs the
    // highest priority and a key of its own to be told apart from a throw.
    for (const auto& component : GameView::GetInstance().GetComponents()) {
      if (component->id != GameView::ID_DLGSEL || component->value != GameView::VALUE_DUMMY) continue;
      pick = true;
      ASSERT_TRUE(component->option);
      EXPECT_TRUE(component->option->Check(orvel::TouchOption::FLAG_MAX_PRIORITY));
      ASSERT_FALSE(component->option->keys.IsNull());
      EXPECT_EQ(component->option->keys[0], orvel::Canvas::KEY_USER1) << "a tap is the medal pick";
    }
    EXPECT_EQ(pick, c.touchable);
    EXPECT_EQ(WithId(areas, GameView::ID_DLGCMD).size(), c.die == FieldForm::DICESTATE_KEY ? 1u : 0u)
        << "a tap anywhere throws a waiting die";
  }
}

// --- the goal ---

TEST_F(FieldOverlay, TheGoalAloneGetsTheBannerAndTheFireworks) {
  FieldBank(FieldForm::RESFIELD_GOAL, 1, 6, 6);
  App().resEffect_ = MakeSet(216, 0);
  PutBank(App().resEffect_, FieldForm::RESEFFECT_FIREWORK + 1, FontBank(8, 4, 4));
  map_->state_ = FieldForm::STATE_RESULT;
  map_->resultFrame_ = 30;
  // The first value picks the bank, here the one put at RESEFFECT_FIREWORK + 1, and the next two
  // are the offset from the banner's position, which the second probe below repeats as -80 and
  // -30.
  map_->resultFireworks_ = {{1, -80, -30, 6}};
  const int32_t cx = FieldForm::VIEW_W / 2;
  const int32_t cy = kViewY + (kHeight - kViewY - FieldForm::CMDBOX_HEIGHT) / 2 + 20;
  for (const int32_t result : {FieldForm::RESULT_GOAL, FieldForm::RESULT_DESTROY, FieldForm::RESULT_RETREAT}) {
    SCOPED_TRACE(result);
    // The firework list and the result frame stay filled for all three results, so only result_
    // can keep the banner and the fireworks away from a destroyed or retreating party.
    map_->result_ = result;
    ClearScreen();
    map_->Draw(g);
    const bool goal = result == FieldForm::RESULT_GOAL;
    EXPECT_EQ(FrameAt(cx + 1, cy + 1), goal ? 0 : -1) << "the banner";
    EXPECT_EQ(FrameAt(cx - 80 + 1, cy - 30 + 1), goal ? 3 : -1) << "the firework at half its age";
  }
}

// --- snapshots ---

TEST_F(FieldOverlay, ASnapshotRegistersNoTouchAndMovesNoCounter) {
  const auto field = TurnsOf();
  auto panel = std::make_shared<game::StatusBox>(0);
  App().statusBox_[0] = panel;
  map_->state_ = FieldForm::STATE_COMMAND;
  map_->noticeText_ = orvel::String(u"宝箱だ!!");
  map_->noticeFrame_ = 10;
  // Puts every counter at a value a drawn frame would change. It is called before each draw, since
  // the frame before may have moved them, and it supplies the still by hand because the shake is
  // set to frame 4, past its start.
  const auto set = [&] {
    map_->fukidashiVisibleFrame_ = 5;
    map_->draw_ = 9;
    map_->screenEffectType_ = 0;
    map_->screenEffectFrame_ = 4;
    map_->imgScreenEffect_ = orvel::Image::CreateImage(kWidth, 166, orvel::Image::Format::RGB24,
                                                       orvel::Image::Filter::Default);
    panel->effType_ = game::StatusBox::EFFTYPE_HEAL;
    panel->effFrame_ = 2;
    field->turnChangeFrame_ = 3;
  };
  const auto moved = [&] {
    std::vector<std::string> out;
    if (map_->fukidashiVisibleFrame_ != 5) out.push_back("balloons");
    if (map_->draw_ != 9) out.push_back("draws");
    if (map_->screenEffectFrame_ != 4) out.push_back("shake");
    if (panel->effFrame_ != 2) out.push_back("panel");
    if (field->turnChangeFrame_ != 3) out.push_back("turns");
    return out;
  };
  // A frame drawn as the game draws it registers and moves all of them.
  set();
  // This ordinary frame is the control: it proves that the setup has touches to register and
  // counters to move, so the empty results below mean something. The command state brings the
  // map's area, and notice frame 10 lies within the span that takes a tap.
  const auto drawn = RecordTouches(g, [&](orvel::Graphics& gg) { map_->Draw(gg); });
  EXPECT_FALSE(WithId(drawn, GameView::ID_CAMERA).empty());
  EXPECT_FALSE(WithId(drawn, GameView::ID_DLGCMD).empty());
  EXPECT_EQ(moved(), (std::vector<std::string>{"balloons", "draws", "shake", "panel", "turns"}));
  // The battle's and the base's pictures do neither.
  for (const bool battle : {true, false}) {
    SCOPED_TRACE(battle ? "the battle's picture" : "the base's picture");
    set();
    const auto areas = RecordTouches(g, [&](orvel::Graphics& gg) {
      EXPECT_TRUE(battle ? map_->RenderBattlePicture(gg, *map_->offscreen_) : map_->RenderReturnPicture(gg, *map_->offscreen_));
    });
    EXPECT_TRUE(areas.empty()) << Describe(areas.empty() ? TouchArea{} : areas[0]);
    EXPECT_EQ(moved(), std::vector<std::string>{});
    // The flag has to be down again once the picture is made, and the shake's still must survive,
    // since the running shake at frame 4 goes on needing it.
    EXPECT_FALSE(map_->snapshot_);
    EXPECT_NE(map_->imgScreenEffect_, nullptr) << "the shake goes on after it";
  }
}

TEST_F(FieldOverlay, ASnapshotThatFailsStillGivesItsPicture) {
  // Without the aura gauge's banks the overlays fail part way.
  App().resField_ = MakeSet(70, 0);
  map_->state_ = FieldForm::STATE_COMMAND;
  // Draw is tried first to prove that the missing banks really raise an exception in this state.
  // The two picture calls meet the same failure but must keep it inside and return true, with the
  // snapshot flag lowered on that path as well.
  EXPECT_THROW(map_->Draw(g), std::exception) << "a frame's failure passes on";
  EXPECT_TRUE(map_->RenderBattlePicture(g, *map_->offscreen_));
  EXPECT_TRUE(map_->RenderReturnPicture(g, *map_->offscreen_));
  EXPECT_FALSE(map_->snapshot_);
}

}  // namespace
}  // namespace gametest
