// The game view's repaint: the forms, then the automatic-save sign, then the
// touch cross-hair of the pad's hit-test switch.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/app/TouchEvent.h"
#include "framework/graphics/Font.h"
#include "game/base/GameForm.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GamePad.h"
#include "game/core/GameView.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/game/SceneKit.h"

namespace gametest {
namespace {

using game::AppData;
using game::GamePad;
using game::GameView;

// Scenes drawn by the real view with one game form on the stack. At scale 100, location (0, 0) and
// 240 x 280, screen and view coordinates are the same; a test that needs them apart sets its own.
class GameViewDraw : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    // The frame-rate box would cover the view's corner.
    orvel::Config::SHOW_FPS = false;
    game::FormManager::ResetForTest();
    GamePad::ResetForTest();
    view().SetScaleRatio(100);
    view().SetLocation(0, 0);
    view().SetSize(240, 280);
    // Three frames of 8 x 4 pixels for the save sign, which lets a test read the current frame
    // from the screen.
    SetBank(AppData::RESCOM_SAVE, FontBank(3, 8, 4));
    App().resCom_ = pack;
    auto& forms = game::FormManager::GetInstance();
    forms.Push(std::make_shared<game::GameForm>());
    // Brings the pushed form through its initialisation, so that the first Draw already finds it
    // ready.
    forms.ExecuteInitAndFinish();
    ClearScreen();
  }
  void TearDown() override {
    GamePad::ResetForTest();
    game::FormManager::ResetForTest();
    SceneWorld::TearDown();
  }
  static GameView& view() { return GameView::GetInstance(); }
  // Built before SetUp runs, so it holds the settings as they were before the frame-rate box is
  // turned off.
  testsupport::ConfigSnapshot config_;
  // Lands a finger at the screen point (x, y) on the view.
  static void TouchAt(float x, float y) {
    // One pointer with id 0. The position is given twice, as x and y and as the pointer's own
    // entry, and the two must agree.
    orvel::SurfaceBase::MotionEventRecord r;
    r.action = orvel::MotionEvent::ACTION_DOWN;
    r.x = x;
    r.y = y;
    r.pointerCount = 1;
    r.pointerIds = sys::Array<int32_t>{0};
    r.pointerPos = sys::Array<float>{x, y};
    r.pointerDelta = sys::Array<float>{0, 0, 0};
    static_cast<orvel::SurfaceBase&>(view()).OnReceiveTouchEvent(r);
  }
  // The hit-test key of the pad, clicked.
  static void ToggleHitTest() {
    orvel::TouchEvent evt;
    evt.type = orvel::TouchEvent::TYPE_CLICK;
    evt.component = std::make_shared<orvel::TouchComponent>();
    evt.component->id = GamePad::ID_HITTEST;
    GamePad::GetInstance().OnTouchEvent(evt);
  }
  // Asks for pure red, so neither the form's picture nor a blended edge passes for the cross-hair.
  static bool Red(int32_t x, int32_t y) {
    const engine::Color32 p = At(x, y);
    return p.r == 255 && p.g == 0 && p.b == 0;
  }
};

TEST_F(GameViewDraw, TheRepaintPlaysTheAutomaticSaveSignAfterTheForms) {
  view().Draw(g);
  // These bounds mean that no pixel is lit: the minimum still stands at its huge start value and
  // the maximum at -1.
  EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{1 << 30, 1 << 30, -1, -1}))
      << "no sign before a save";
  App().showSave_ = true;
  App().showSaveFrame_ = 0;
  // Three frames shown for two draws each make six draws: draws 0 and 1 show frame 0, 2 and 3
  // frame 1, 4 and 5 frame 2. The screen is cleared each time so that only the current draw is
  // measured.
  for (int32_t draw = 0; draw < 6; ++draw) {
    ClearScreen();
    view().Draw(g);
    // Half of 8 x 4 at the top right, below the base screen's bar.
    EXPECT_EQ(testsupport::ScreenLitBounds(), (std::array<int32_t, 4>{235, 41, 239, 43})) << "draw " << draw;
    EXPECT_EQ(FrameAt(236, 41), draw / 2) << "draw " << draw;
  }
  EXPECT_FALSE(App().showSave_) << "the sign plays once";
  // After the repaint the view no longer holds the graphics it was given, and each matrix pushed
  // has been popped again.
  EXPECT_EQ(view().GetGraphics(), nullptr);
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

TEST_F(GameViewDraw, TheHitTestSwitchDrawsACrossHairThroughTheLastTouch) {
  view().SetLocation(10, 20);
  view().SetSize(200, 150);
  view().SetScaleRatio(50);
  // Screen (60, 100) is local (100, 160): the cross goes back through
  // 100 x 50 / 100 + 10 and 160 x 50 / 100 + 20.
  TouchAt(60, 100);
  // Undoes location and scale: (60 - 10) * 100 / 50 = 100 and (100 - 20) * 100 / 50 = 160.
  ASSERT_EQ(view().LastTouchX(), 100);
  ASSERT_EQ(view().LastTouchY(), 160);
  const struct {
    const char* name;
    bool hitTest, hide, pause, drawn;
  } cases[] = {
      {"switch off", false, false, false, false},
      {"switch on", true, false, false, true},
      {"pad hidden", true, true, false, false},
      {"paused", true, false, true, false},
  };
  for (const auto& c : cases) {
    // The hit-test key is a toggle, so each case starts from a reset pad; otherwise the second
    // click would turn the cross off. The last touch belongs to the view and survives the reset.
    GamePad::ResetForTest();
    if (c.hitTest) ToggleHitTest();
    if (c.hide) {
      // The pad's hide key also frees memory, which waits on the clock.
      sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
      orvel::TouchEvent evt;
      evt.type = orvel::TouchEvent::TYPE_CLICK;
      evt.component = std::make_shared<orvel::TouchComponent>();
      evt.component->id = GamePad::ID_HIDE;
      GamePad::GetInstance().OnTouchEvent(evt);
      ASSERT_TRUE(GamePad::GetInstance().IsHide()) << c.name;
    }
    game::FormManager::GetInstance().SetPause(c.pause);
    ClearScreen();
    view().Draw(g);
    game::FormManager::GetInstance().SetPause(false);
    // The view covers x 10 to 209 and y 20 to 169, so these four points are the last pixels inside
    // it, and 9, 210 and 170 the first outside.
    EXPECT_EQ(Red(10, 100), c.drawn) << c.name << ": left end of the line";
    EXPECT_EQ(Red(209, 100), c.drawn) << c.name << ": right end";
    EXPECT_EQ(Red(60, 20), c.drawn) << c.name << ": top of the column";
    EXPECT_EQ(Red(60, 169), c.drawn) << c.name << ": bottom";
    EXPECT_FALSE(Red(9, 100)) << c.name << ": outside the view";
    EXPECT_FALSE(Red(210, 100)) << c.name;
    EXPECT_FALSE(Red(60, 170)) << c.name;
    // Both points lie diagonally next to the crossing at (60, 100), off either line, so a line two
    // pixels wide would reach one of them.
    EXPECT_FALSE(Red(61, 99)) << c.name << ": one pixel wide";
    EXPECT_FALSE(Red(61, 101)) << c.name;
  }
}

// A screen that keeps the font it was drawn with.
class FontProbe final : public orvel::FormBase {
 public:
  FontProbe() : orvel::FormBase(AppData::FORMID_RANK) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
  // Keeps a shared pointer and not just an address: the font stays alive, so a later font cannot
  // take its place in memory and look like the same one.
  void Draw(orvel::Graphics& g) override { drawnWith.push_back(g.GetFont()); }
  std::vector<std::shared_ptr<orvel::Font>> drawnWith;
};

TEST_F(GameViewDraw, TheFormsDrawWithTheViewsOwnFontAndTheCallersComesBack) {
  auto probe = std::make_shared<FontProbe>();
  auto& forms = game::FormManager::GetInstance();
  forms.Push(probe);
  forms.ExecuteInitAndFinish();
  const auto callers = std::make_shared<orvel::Font>();
  g.SetFont(callers);
  view().Draw(g);
  // A different caller's font for the second draw; if the view drew with the caller's font, the
  // two recorded fonts would differ.
  g.SetFont(std::make_shared<orvel::Font>());
  view().Draw(g);
  ASSERT_EQ(probe->drawnWith.size(), 2u);
  ASSERT_NE(probe->drawnWith[0], nullptr);
  EXPECT_NE(probe->drawnWith[0], callers);
  EXPECT_EQ(probe->drawnWith[1], probe->drawnWith[0]) << "one font of the view, whatever the caller's";
  // The view's font does not stay behind in the graphics after the draw.
  EXPECT_NE(g.GetFont(), probe->drawnWith[0]);
}

}  // namespace
}  // namespace gametest
