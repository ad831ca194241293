// The canvas's overlays on the software device's screen, drawn with a small
// framework pack: ripples, controller glyphs (shown, faded, scaled), the
// screen cursor and its jump highlight, and the glyphs the form manager's
// repaint draws for its screens.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Joystick.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/util/Profiler.h"
#include "tests/framework/app/CanvasTestPeer.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/FormSurface.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

using Px = engine::Color32;
using democontent::bank::Bank;
using democontent::bank::Img;
using Bounds = std::array<int32_t, 4>;
// A box is left, top, right, bottom, with right minus left equal to the size: an 8-pixel square at
// 40 runs from 40 to 48. With nothing lit, the minimums stay huge and the maximums stay at -1,
// which no drawn shape can produce.
constexpr Bounds NOTHING{1 << 30, 1 << 30, -1, -1};

// Shows the A glyph at (40, 40) in the repaints in which it is asked to.
class GlyphForm final : public FormBase {
 public:
  GlyphForm() : FormBase(0) {}
  void Draw(Graphics& /*g*/) override {
    // The request has to be repeated in each repaint. Once the form stops asking, the glyph is
    // expected to disappear although its record remains in the canvas.
    if (show) Canvas::GetInstance().SetJoystickButtonDraw(Canvas::JOYSTICK_INDEX_A, 40, 40, 1, 100);
  }
  bool show = true;
};

// Builds a clean software screen and a pack made of plain white pictures, so that every check
// comes down to which pixels are lit and how brightly.
class CanvasOverlayDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::OMBRA_EDITOR = true;
    Config::editorPlatform_.store(static_cast<int32_t>(Platforms::NSwitch));  // a console: glyphs are kept
    // The device, the materials, the canvas and the library are reset before the graphics object
    // is set up, so that it starts from fresh state.
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    Orvellib::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    Clear();
    app.SetScaleRatio(100);
    // The pack is filled here but not installed; each test that needs it calls
    // Orvellib::SetResource itself, which lets the ripple test begin without one. The array
    // reaches just far enough for the highest picture index used.
    pack->img = Array<std::shared_ptr<Image>>(Orvellib::IMG_TOUCH_EFFECT + 1);
    for (int32_t i = 0; i < pack->img.Length(); ++i) pack->img[i] = resourcetest::WhitePicture(80, 80);
    // Only the two banks set below are filled in; the array is sized so that both indexes fit.
    pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::REVIEW + 1);
    // Glyph A (frame 0) is an 8-pixel square at the glyph's position.
    SetBank(Orvellib::BUTTONS_SWITCH, Bank(1, 2, {{Img(0, 0, 0, 8, 8), Img(1, 0, 0, 8, 8)}}));
    // Cursor layer 1: frame 0 a 4-pixel square, frame 1 (pressed) 6 pixels.
    SetBank(Orvellib::SCREEN_CURSOR, Bank(1, 2, {{}, {Img(0, 0, 0, 4, 4), Img(1, 0, 0, 6, 6)}}));
  }
  void TearDown() override {
    // The graphics object is let go before the material manager is reset, the reverse of the order
    // in SetUp.
    g.Dispose(false);
    MaterialManager::ResetForTest();
    Orvellib::ResetForTest();
    Canvas::ResetForTest();
    Config::editorPlatform_.store(-1);
    Config::TOUCH_EFFECT_FPS = 0;
    Config::JOYSTICK_ENABLE = false;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
  }
  // The bank is given the pack as its picture source before it is stored in that pack, so it is
  // ready to draw as soon as the pack is installed.
  void SetBank(int32_t index, const sys::ByteArray& bytes) {
    auto bank = std::make_shared<Seb>(bytes);
    bank->SetResource(pack);
    pack->seb[index] = bank;
  }
  // Clears to opaque black, against which the white test pictures stand out as lit pixels.
  static void Clear() { engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true); }
  static Px Pixel(int32_t x, int32_t y) { return testsupport::ScreenAt(x, y); }
  static Bounds LitBounds() { return testsupport::ScreenLitBounds(); }

  testsupport::TestApplication app;
  std::shared_ptr<ResourceManager> pack = std::make_shared<ResourceManager>();
  Graphics g;
};

}  // namespace

// Draws the same ripple twice, first without the pack and then with it. Both draws age the ripple,
// so the visible one is at its frame 2.
TEST_F(CanvasOverlayDrawTest, ARippleIsDrawnWhereTheTouchBeganAndNothingWithoutThePack) {
  // Ripples need a frame rate here; TearDown puts it back to 0.
  Config::TOUCH_EFFECT_FPS = 30;
  Canvas& canvas = Canvas::GetInstance();
  canvas.AddTouchEffect(100, 100);
  canvas.DrawTouchEffect(g);
  EXPECT_EQ(LitBounds(), NOTHING) << "without the pack nothing is drawn";
  ASSERT_EQ(canvas.GetTouchEffects()->size(), 1u) << "the ripple still ages";
  Orvellib::SetResource(pack);
  canvas.DrawTouchEffect(g);
  const Bounds b = LitBounds();
  EXPECT_NE(b, NOTHING);
  // The middle of the box is tested, not its edges, because the ripple grows with its age while
  // its centre stays on the touch point.
  EXPECT_EQ((b[0] + b[2]) / 2, 100) << "centred on the touch";
  EXPECT_EQ((b[1] + b[3]) / 2, 100);
  EXPECT_GT(b[2] - b[0], 80) << "grown past its natural 80 pixels at frame 2";
  EXPECT_LT(Pixel(100, 100).r, 255) << "faded";
}

// Sets the remaining life directly instead of repainting until it runs down, which tests each
// brightness on its own.
TEST_F(CanvasOverlayDrawTest, AGlyphFadesWithItsLife) {
  Orvellib::SetResource(pack);
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetJoystickButtonDraw(Canvas::JOYSTICK_INDEX_A, 40, 40, 1, 100);
  // The brightness is 255 times life / 4 with the fraction dropped: life 3 gives 191.25, so 191,
  // and life 1 gives 63.75, so 63. At life 0 nothing is drawn.
  struct Case {
    int32_t life;
    int32_t level;  // the glyph's brightness on black; 0 = not drawn
  } const cases[] = {{4, 255}, {3, 191}, {2, 127}, {1, 63}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.life);
    Clear();
    CanvasTestPeer::SetGlyphLife(canvas, 0, c.life);
    canvas.DrawJoystickButtons(g);
    // Pixel (44, 44) is the middle of the square from 40 to 48, away from its edges. White on
    // black makes the red channel equal to the opacity.
    EXPECT_NEAR(Pixel(44, 44).r, c.level, 1);
    if (c.level != 0) {
      EXPECT_EQ(LitBounds(), (Bounds{40, 40, 48, 48}));
    }
    EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL) << "the render mode is reset";
  }
  // Full life is restored first, so that the empty screen below can only come from the glyph not
  // being asked for.
  CanvasTestPeer::SetGlyphLife(canvas, 0, 4);
  canvas.ResetJoystickButtonDraw();
  Clear();
  canvas.DrawJoystickButtons(g);
  EXPECT_EQ(LitBounds(), NOTHING) << "a glyph not asked for in this repaint is not drawn";
}

// The size depends on two things, the percentage kept in the glyph's record and the screen
// cursor's frame counter. Frame 167 still shows the plain size, here 8 * 50 % = 4, while at 168
// the 8-pixel glyph covers 9.
TEST_F(CanvasOverlayDrawTest, AGlyphIsScaledByItsRecordAndByTheCursorPulse) {
  Orvellib::SetResource(pack);
  struct Case {
    const char* name;
    int32_t scale;
    int32_t cursorFrame;
    Bounds bounds;
  } const cases[] = {
      {"natural", 100, 0, {40, 40, 48, 48}},
      {"half", 50, 167, {40, 40, 44, 44}},
      {"pulse", 100, 168, {40, 40, 49, 49}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh canvas for each case keeps the previous case's glyph record from being drawn as
    // well.
    Canvas::ResetForTest();
    Canvas& canvas = Canvas::GetInstance();
    Clear();
    canvas.SetJoystickButtonDraw(Canvas::JOYSTICK_INDEX_A, 40, 40, 1, c.scale);
    CanvasTestPeer::SetScreenCursorDrawFrame(canvas, c.cursorFrame);
    canvas.DrawJoystickButtons(g);
    EXPECT_EQ(LitBounds(), c.bounds);
  }
}

TEST_F(CanvasOverlayDrawTest, ShowButtonDrawsAThirdOfTheGlyphByDefaultAndItsNaturalSizeAt295) {
  Orvellib::SetResource(pack);
  Config::JOYSTICK_ENABLE = true;
  struct Case {
    int32_t scaleRatio;
    // For 295 the factor gives 100.3 percent and for 297 it gives 100.98; both are expected at the
    // natural 8 pixels.
    float size;  // of the 8-pixel glyph
  } const cases[] = {{295, 8}, {297, 8}, {100, 8 * 0.34f}, {200, 8 * 0.68f}, {300, 8 * 1.02f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scaleRatio);
    Clear();
    Joystick::ShowButton(g, Joystick::Buttons::A, 100, 100, c.scaleRatio);
    const Bounds b = LitBounds();
    EXPECT_EQ(b[0], 100);
    EXPECT_EQ(b[1], 100);
    // One pixel of tolerance is needed because the box has whole-pixel edges while the expected
    // sizes are fractions, such as 5.44 for a ratio of 200.
    EXPECT_NEAR(static_cast<float>(b[2] - b[0]), c.size, 1);
    EXPECT_NEAR(static_cast<float>(b[3] - b[1]), c.size, 1);
  }
  Clear();
  // Button None must leave the screen untouched, even at the ratio that draws other glyphs at full
  // size.
  Joystick::ShowButton(g, Joystick::Buttons::None, 100, 100, 295);
  EXPECT_EQ(LitBounds(), NOTHING);
}

// A hint is kept as a record under its name. The first call adds the record and draws it; a later
// call with the same name obeys the record's visible flag.
TEST_F(CanvasOverlayDrawTest, AVisibleOnceHintIsDrawnAndARetiredOneIsNot) {
  Orvellib::SetResource(pack);
  Config::JOYSTICK_ENABLE = true;
  // The hint list is shared by the whole process and the fixture does not clear it, so this test
  // does so both at its start and at its end.
  Joystick::ResetForTest();
  Joystick::ResetOnceButtons();
  Joystick::ShowOnceButton(g, Joystick::Buttons::A, 100, 100, u"start", 295);
  EXPECT_EQ(LitBounds(), (Bounds{100, 100, 108, 108}));
  ASSERT_EQ(Joystick::GetOnceButtons().size(), 1u);
  // Hides the hint by hand, leaving its record in the list, which is why the size check further
  // down counts it.
  Joystick::GetOnceButtons()[0].visible_ = false;
  Clear();
  Joystick::ShowOnceButton(g, Joystick::Buttons::A, 100, 100, u"start", 295);
  EXPECT_EQ(LitBounds(), NOTHING);
  Clear();
  // Adds one record for each of the two buttons: the retired hint plus these two makes three, with
  // ZL at index 1 and ZR at index 2.
  Joystick::ShowOnceButtonZLZR(g, 100, 100, 50, u"tabs", 295);
  ASSERT_EQ(Joystick::GetOnceButtons().size(), 3u);
  EXPECT_EQ(Joystick::GetOnceButtons()[1].button_, Joystick::Buttons::ZL);
  EXPECT_EQ(Joystick::GetOnceButtons()[2].button_, Joystick::Buttons::ZR);
  Joystick::ResetOnceButtons();
  Joystick::ResetForTest();
}

// The cursor appears only when the controller is enabled and the controller type is the screen
// cursor; either condition alone leaves the screen black.
TEST_F(CanvasOverlayDrawTest, TheScreenCursorIsDrawnOnlyInScreenCursorPlay) {
  Orvellib::SetResource(pack);
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetScreenCursor(50, 60);
  struct Case {
    const char* name;
    bool joystickEnable;
    int32_t type;
    bool drawn;
  } const cases[] = {
      {"controller off", false, Canvas::CONTROLLER_TYPE_SCREENCURSOR, false},
      {"plain joystick", true, Canvas::CONTROLLER_TYPE_JOYSTICK, false},
      {"screen cursor", true, Canvas::CONTROLLER_TYPE_SCREENCURSOR, true},
  };
  // Taken before the loop and raised once per case, so the check also covers the cases in which
  // nothing is drawn.
  int32_t frame = canvas.GetScreenCursorDrawFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clear();
    Config::JOYSTICK_ENABLE = c.joystickEnable;
    canvas.SetControllerType(c.type);
    canvas.DrawScreenCursor(g);
    EXPECT_EQ(canvas.GetScreenCursorDrawFrame(), ++frame) << "the pulse counter always advances";
    EXPECT_EQ(LitBounds(), c.drawn ? (Bounds{50, 60, 54, 64}) : NOTHING);
  }
  // 191 is the last value of the cycle, so a single draw has to bring the counter back to 0
  // instead of 192.
  CanvasTestPeer::SetScreenCursorDrawFrame(canvas, 191);
  canvas.DrawScreenCursor(g);
  EXPECT_EQ(canvas.GetScreenCursorDrawFrame(), 0) << "the counter cycles through 192 frames";
}

// A jump starts a countdown of 12 that drops by one with each draw of the cursor. The enlarged
// copy is shown while it runs.
TEST_F(CanvasOverlayDrawTest, TheJumpHighlightShrinksOverTwelveRepaints) {
  Orvellib::SetResource(pack);
  Config::JOYSTICK_ENABLE = true;
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetControllerType(Canvas::CONTROLLER_TYPE_SCREENCURSOR);
  canvas.JumpScreenCursor(10, 10);
  ASSERT_EQ(canvas.GetScreenCursorResumptionFrame(), 12);
  canvas.DrawScreenCursor(g);
  // Twelve times 4 pixels is 48, which from 10 would reach 58; the expected box is one pixel
  // larger on each side.
  EXPECT_EQ(LitBounds(), (Bounds{9, 9, 59, 59})) << "a copy 12 times the cursor's size";
  EXPECT_EQ(g.GetRenderModeOperator(), Graphics::OP_REPL);
  // One draw is already done, so 11 more follow, from 11 down to 1, and bring the countdown to 0.
  // The screen is not cleared in between because only the counter is checked here.
  for (int32_t k = 11; k >= 1; --k) {
    EXPECT_EQ(canvas.GetScreenCursorResumptionFrame(), k);
    canvas.DrawScreenCursor(g);
  }
  EXPECT_EQ(canvas.GetScreenCursorResumptionFrame(), 0);
  // Removes the enlarged copies left by the earlier draws, which would otherwise hide the box of
  // the small cursor.
  Clear();
  canvas.DrawScreenCursor(g);
  EXPECT_EQ(LitBounds(), (Bounds{10, 10, 14, 14})) << "the cursor alone once the highlight ended";
}

// Goes through the form manager's whole repaint instead of calling the canvas, so it covers hiding
// the old glyphs, drawing the screens and then drawing the glyphs they asked for.
TEST_F(CanvasOverlayDrawTest, TheRepaintDrawsOnlyTheGlyphsItsScreensAskFor) {
  Orvellib::SetResource(pack);
  FormManagerBase fm;
  testsupport::FormSurfaceManager surfaces{fm, 240, 280};
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetSurfaceManager(&surfaces);
  const auto form = std::make_shared<GlyphForm>();
  fm.Push(form);
  // The stack executes before it draws, the order in which MouseApp's frames run as well, so the
  // form just pushed takes part in the repaint.
  fm.Execute();
  fm.OnDraw();
  EXPECT_EQ(LitBounds(), (Bounds{40, 40, 48, 48}));
  form->show = false;
  Clear();
  fm.Execute();
  fm.OnDraw();
  EXPECT_EQ(LitBounds(), NOTHING) << "hidden at the start of the repaint";
  // The record outlives the repaint that hid it; what keeps it off the screen is that the form no
  // longer asks for it.
  ASSERT_EQ(canvas.GetJoystickButtonDraws()->size(), 1u);
  // The surface manager is a local object, so the canvas must give up its address before the test
  // returns.
  canvas.SetSurfaceManager(nullptr);
}

// The cursor looks pressed only if the held button is the one mapped to OK and the top screen
// gives that button the matching key. It is drawn at 4 pixels when idle and at 6 when pressed.
TEST_F(CanvasOverlayDrawTest, TheScreenCursorShowsItsPressedFrameWhileTheScreensOkButtonIsHeld) {
  Orvellib::SetResource(pack);
  Config::JOYSTICK_ENABLE = true;
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetControllerType(Canvas::CONTROLLER_TYPE_SCREENCURSOR);
  canvas.SetScreenCursor(50, 60);
  FormManagerBase fm;
  const auto form = std::make_shared<FormBase>(0);
  fm.Push(form);
  fm.Execute();
  // The key codes are set on this form, so the cases mean nothing unless it really is the screen
  // on top.
  ASSERT_EQ(fm.GetTopForm(), form);
  namespace kc = engine::keycode;
  struct Case {
    const char* name;
    int32_t held;                     // engine button held (A 0, B 1, Y 2), -1 none
    int32_t aKey, bKey, yKey;         // the screen's key of its A, B and Y buttons
    // While swapped, the B button's back space counts as the press and the A button's enter does
    // not.
    bool reverse;                     // OK and cancel swapped
    bool pressed;
  } const cases[] = {
      {"nothing held", -1, kc::KEYPAD_ENTER, 0, 0, false, false},
      {"A held, A is the screen's enter", 0, kc::KEYPAD_ENTER, 0, 0, false, true},
      {"A held, A is some other key", 0, kc::RETURN, 0, 0, false, false},
      {"Y held, Y is the screen's enter", 2, 0, 0, kc::KEYPAD_ENTER, false, true},
      {"swapped: B held, B is the screen's back space", 1, 0, kc::BACKSPACE, 0, true, true},
      {"swapped: A held does not count", 0, kc::KEYPAD_ENTER, kc::BACKSPACE, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the button held by the previous case, since no case releases it.
    engine::Input::ResetForTest();
    form->SetJoystickAKeycode(c.aKey);
    form->SetJoystickBKeycode(c.bKey);
    form->SetJoystickYKeycode(c.yKey);
    canvas.SetJoystickKeyReverse(c.reverse);
    if (c.held >= 0) engine::Input::State().JoystickButtonDown(c.held);
    Clear();
    canvas.DrawScreenCursor(g);
    EXPECT_EQ(LitBounds(), c.pressed ? (Bounds{50, 60, 56, 66}) : (Bounds{50, 60, 54, 64}));
  }
  // Returned to normal by hand, together with the input state, so that a swapped mapping does not
  // carry over into another test.
  canvas.SetJoystickKeyReverse(false);
  engine::Input::ResetForTest();
}

// Repaints once with the table hidden and once with it visible, and reads one pixel inside the 240
// x 280 surface and one to the right of it.
TEST_F(CanvasOverlayDrawTest, TheRepaintDrawsTheVisibleProfilerTableOverTheFirstSurface) {
  FormManagerBase fm;
  testsupport::FormSurfaceManager surfaces{fm, 240, 280};
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetSurfaceManager(&surfaces);
  // Runs on every way out of the test. It is declared after the surface manager and so is
  // destroyed first, detaching the canvas while the manager still exists.
  const auto restore = sys::ScopeGuard([&canvas] {
    canvas.SetSurfaceManager(nullptr);
    Profiler::SetVisible(false);
  });
  fm.Push(std::make_shared<FormBase>(0));
  fm.Execute();
  for (const bool visible : {false, true}) {
    SCOPED_TRACE(visible ? "visible" : "hidden");
    Profiler::SetVisible(visible);
    // White makes the dark box measurable: half-transparent black over 255 leaves about 128, while
    // a hidden table leaves 255.
    engine::RenderDevice::Instance().Clear(true, true, {1, 1, 1, 1}, true);
    fm.Execute();
    fm.OnDraw();
    // The table lies on a half-transparent black box of the surface's size.
    const Px inside = Pixel(200, 270);
    EXPECT_NEAR(inside.r, visible ? 128 : 255, 2);
    EXPECT_EQ(Pixel(250, 270).r, 255) << "nothing beyond the surface";
  }
}

namespace {

// A surface whose drawing takes 2 ms of the test clock and notes the open
// profiler samples.
class SampledSurface final : public SurfaceBase {
 public:
  explicit SampledSurface(sys::VirtualClock& clock) : clock_(clock) {}
  void Draw(Graphics&) override {
    open = Profiler::GetOpenCount();
    clock_.Advance(2);
  }
  // The initial -1 means the surface was never drawn, which keeps that apart from a draw with 0
  // open samples.
  int32_t open = -1;

 private:
  // Held by reference, so the clock has to outlive the surface; in the test the shared pointer
  // declared first takes care of that.
  sys::VirtualClock& clock_;
};

}  // namespace

// Draws the same surface with the profiler off and then on, and looks at the open samples during
// the draw, after it, and at the time booked under the class name.
TEST_F(CanvasOverlayDrawTest, EachSurfaceIsDrawnInsideAProfilerSampleOfItsClassName) {
  auto clock = std::make_shared<sys::VirtualClock>(1'000'000);
  // Makes the test clock the current one for this scope, so that the surface's own Advance shows
  // up in the measured time.
  sys::ScopedClock scoped(clock);
  struct OneSurface final : SurfaceManagerBase {
    explicit OneSurface(sys::VirtualClock& c) : surface(std::make_shared<SampledSurface>(c)) {
      // The list and the member share one surface, so the test can read what the surface noted
      // after the manager has drawn it.
      GetSurfaceList().push_back(surface);
    }
    std::shared_ptr<SampledSurface> surface;
  };
  // The profiler is shared by the whole process; it is switched off and emptied even if a check
  // fails.
  const auto restore = sys::ScopeGuard([] {
    Profiler::SetEnabled(false);
    Profiler::Reset();
  });
  OneSurface surfaces(*clock);
  surfaces.Draw(g);
  EXPECT_EQ(surfaces.surface->open, 0) << "no sample while the profiler is off";
  Profiler::SetEnabled(true);
  surfaces.Draw(g);
  EXPECT_EQ(surfaces.surface->open, 1);
  EXPECT_EQ(Profiler::GetOpenCount(), 0) << "closed after the surface";
  // The sample is first closed into a frame and then into a second, in that order, before its time
  // is read.
  Profiler::FrameUpdate();
  Profiler::SecondUpdate();
  // The surface spends 2 ms inside its draw, so the sample cannot be shorter. The name must be
  // spelled exactly like the class, because that is the key of the sample.
  EXPECT_GE(Profiler::GetSampleTime(u"SampledSurface"), 2.0);
}

}  // namespace orvel
