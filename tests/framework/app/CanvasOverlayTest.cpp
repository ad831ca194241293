// The canvas's overlays: the lifetimes of touch ripples and what feeds them,
// the records of controller-button glyphs, text on a box and the debug
// read-outs.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/sys/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/app/Joystick.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"

namespace orvel {

namespace {

using D = Canvas;

// Shows the A glyph in every repaint, as a screen beside its button would.
class GlyphApp final : public IApplication {
 public:
  // Thread and engine state left by earlier tests is cleared first, and only then is this object
  // handed to Init, so the run starts from known state.
  GlyphApp() {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  // Init(nullptr) takes back the pointer given in the constructor before the members go away; the
  // resets follow so that the next test does not inherit this run's thread or engine state.
  ~GlyphApp() override {
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // Static, because the caller gets a plain pointer that must stay valid after the return. The
    // values end up in Config's static fields, which is why the test turns JOYSTICK_ENABLE off
    // again after the run.
    static const Config::Overrides config{{u"OMBRA_EDITOR", true}, {u"JOYSTICK_ENABLE", true}};
    return &config;
  }
  void OnCreate() override {
    Canvas::GetInstance().SetSurfaceManager(&manager);
    fm.Push(std::make_shared<FormBase>(0));
  }
  SurfaceManagerBase manager;
  void OnUpdate() override { fm.Execute(); }
  void OnDraw() override {
    Canvas& canvas = Canvas::GetInstance();
    Graphics* g = canvas.BeginPaint();
    // Hides the records of the last repaint before anything draws; the call after fm.Draw shows
    // the A record again. With the two in the other order the glyph would be hidden at the end of
    // every frame.
    canvas.ResetJoystickButtonDraw();
    fm.Draw(*g);
    // The same button and register id find the same record in each repaint, so the run ends with
    // one record. A repeated call must not refill the record's life, or the releases counted by
    // the host test would not add up.
    canvas.SetJoystickButtonDraw(Canvas::JOYSTICK_INDEX_A, 10, 10, 1, 100);
    canvas.EndPaint();
    // As the form manager's repaint does: the top form updates again.
    if (const FormPtr top = fm.GetTopForm()) top->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
  }
  FormManagerBase fm;
};

class CanvasOverlayTest : public ::testing::Test {
 protected:
  // The platform is set before the canvas is reset, because a canvas settles when it is made
  // whether it keeps glyph records. The device and materials are reset before g is initialised on
  // them, and the screen ends up opaque black, which the pixel helpers take as unlit.
  void SetUp() override {
    Config::OMBRA_EDITOR = true;
    Config::editorPlatform_.store(static_cast<int32_t>(Platforms::NSwitch));  // a console: glyphs are kept
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    engine::RenderDevice::ResetForTest();
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  }
  // g is disposed while the material manager is still the one it drew with. The Config fields are
  // static and outlive the fixture, so values set by single tests are put back here; -1 stands for
  // no emulated platform.
  void TearDown() override {
    g.Dispose(false);
    MaterialManager::ResetForTest();
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    Config::editorPlatform_.store(-1);
    Config::TOUCH_EFFECT_FPS = 0;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::DEBUG = false;
  }
  // Tests count y from the top, while the screen's rows are stored from the bottom, hence the
  // flip: on a screen 280 high, y = 10 reads row 269. There is no range check, so x and y must lie
  // on the screen.
  static engine::Color32 Pixel(int32_t x, int32_t y) {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    return s->Data()[static_cast<size_t>((s->GetHeight() - 1 - y) * s->GetWidth() + x)];
  }
  // Alpha is left out, since the cleared background is opaque and would otherwise count as lit.
  static bool Lit(int32_t x, int32_t y) {
    const engine::Color32 p = Pixel(x, y);
    return (p.r | p.g | p.b) != 0;
  }
  // The right and bottom edges are exclusive, so areas that share an edge, such as 150 to 300 and
  // 300 to 450, count no pixel twice.
  static int32_t LitIn(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    int32_t n = 0;
    for (int32_t y = y0; y < y1; ++y) {
      for (int32_t x = x0; x < x1; ++x) n += Lit(x, y) ? 1 : 0;
    }
    return n;
  }
  static int32_t LitCount() {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    int32_t n = 0;
    for (int32_t i = 0; i < s->GetWidth() * s->GetHeight(); ++i) n += (s->Data()[i].r | s->Data()[i].g | s->Data()[i].b) != 0;
    return n;
  }
  Graphics g;
};

}  // namespace

// The life is half of TOUCH_EFFECT_FPS in whole repaints. At 30 the ripple survives 14 repaints
// and the 15th removes it; at 1 the half rounds down to 0 and the first repaint removes it; at 0
// no ripple is recorded.
TEST_F(CanvasOverlayTest, ARippleLastsHalfTheEffectFrames) {
  struct Case {
    int32_t fps;
    bool recorded;
    int32_t repaints;  // repaints after which it is still there
  } const cases[] = {{0, false, 0}, {1, true, 0}, {30, true, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    Canvas::ResetForTest();
    Config::TOUCH_EFFECT_FPS = c.fps;
    Canvas& canvas = Canvas::GetInstance();
    canvas.AddTouchEffect(10.7f, 20.2f);
    ASSERT_EQ(canvas.GetTouchEffects()->size(), c.recorded ? 1u : 0u);
    if (!c.recorded) continue;
    // The float position is cut to whole pixels, 10.7 to 10 and 20.2 to 20, and the frame counter
    // starts at 0.
    EXPECT_EQ(canvas.GetTouchEffects()->front(), (Canvas::TouchEffect{10, 20, 0}));
    for (int32_t r = 1; r <= c.repaints; ++r) {
      canvas.DrawTouchEffect(g);
      ASSERT_EQ(canvas.GetTouchEffects()->size(), 1u) << "repaint " << r;
      EXPECT_EQ(canvas.GetTouchEffects()->front()[Canvas::TOUCHEFFECT_WORK_FRAME], r);
    }
    // One repaint past the last surviving one. For the rate of 1 the loop above did not run, so
    // this is the first repaint.
    canvas.DrawTouchEffect(g);
    EXPECT_TRUE(canvas.GetTouchEffects()->empty());
  }
}

TEST_F(CanvasOverlayTest, AMousePressStartsARippleWhereItWent) {
  Config::TOUCH_EFFECT_FPS = 30;
  Config::JOYSTICK_ENABLE = false;
  Canvas& canvas = Canvas::GetInstance();
  engine::InputState& in = engine::Input::State();
  // The mouse position counts y from the bottom of the screen and the ripple counts it from the
  // top, so height - 60 here becomes 60 in the record.
  in.MouseMove(50, static_cast<float>(engine::Engine::GetScreenHeight()) - 60);
  in.MouseButtonDown(engine::MouseButton::Left);
  canvas.DecideKeyState();
  // The button stays down across the new frame, so the second DecideKeyState sees a held button
  // that moved instead of a fresh press. The ripple must stay at 50, 60 and not follow to the new
  // position.
  in.BeginFrame(1.0f / 60);
  in.MouseMove(70, 100);
  canvas.DecideKeyState();
  ASSERT_EQ(canvas.GetTouchEffects()->size(), 1u) << "a drag makes no ripple";
  EXPECT_EQ(canvas.GetTouchEffects()->front(), (Canvas::TouchEffect{50, 60, 0}));
}

TEST_F(CanvasOverlayTest, GlyphRecordsAreNamedByButtonAndRegisterId) {
  Canvas& canvas = Canvas::GetInstance();
  ASSERT_TRUE(canvas.GetJoystickButtonDraws().has_value());
  canvas.SetJoystickButtonDraw(D::JOYSTICK_INDEX_A, 10, 20, 1, 100);
  canvas.SetJoystickButtonDraw(D::JOYSTICK_INDEX_A, 30, 40, 1, 50);  // same record: the position moves
  canvas.SetJoystickButtonDraw(D::JOYSTICK_INDEX_A, 50, 60, 2, 100);
  // A reference to the canvas's own list, so the checks after ResetJoystickButtonDraw see the
  // changed records without fetching them again.
  const auto& draws = *canvas.GetJoystickButtonDraws();
  ASSERT_EQ(draws.size(), 2u);
  // The second call matched button A with id 1 and moved the record from 10, 20 to 30, 40, but its
  // last argument of 50 was not taken over: the record keeps the 100 it was made with. A new
  // record starts shown and with a life of 4.
  EXPECT_EQ(draws[0], (Canvas::ButtonDraw{D::JOYSTICK_INDEX_A, 1, 1, 30, 40, 4, 100}));
  EXPECT_EQ(draws[1], (Canvas::ButtonDraw{D::JOYSTICK_INDEX_A, 2, 1, 50, 60, 4, 100}));
  canvas.ResetJoystickButtonDraw();
  EXPECT_EQ(draws[0][D::JOYSTICK_BUTTONDRAW_DISP], 0);
  EXPECT_EQ(draws[1][D::JOYSTICK_BUTTONDRAW_DISP], 0);
  EXPECT_EQ(draws.size(), 2u) << "hidden records stay";
}

TEST_F(CanvasOverlayTest, WithoutAConsoleOrEmulationNoGlyphIsKept) {
  Config::editorPlatform_.store(static_cast<int32_t>(Platforms::Android));
  // The canvas must be made anew after the platform changes, because the choice to keep records is
  // taken when it is made. Without the list, setting a glyph does nothing.
  Canvas::ResetForTest();
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetJoystickButtonDraw(D::JOYSTICK_INDEX_A, 10, 20, 1, 100);
  EXPECT_FALSE(canvas.GetJoystickButtonDraws().has_value());
}

// On the desktop type X and Y are kept in any case and A is dropped. R is kept only while the
// right soft label is one of the back or menu labels, so the same button gives different results
// with 決定 and 戻る.
TEST_F(CanvasOverlayTest, TheDesktopShowsOnlyMouseAndKeyboardButtonsOffsetIntoTheWindow) {
  Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
  struct Case {
    const char* name;
    int32_t button;
    const char16_t* rightLabel;
    bool steamOffset;
    bool kept;
  } const cases[] = {
      {"X", D::JOYSTICK_INDEX_X, u"", true, true},
      {"Y", D::JOYSTICK_INDEX_Y, u"", false, true},
      {"A", D::JOYSTICK_INDEX_A, u"", true, false},
      {"R without a back label", D::JOYSTICK_INDEX_R, u"決定", true, false},
      {"R with the back label", D::JOYSTICK_INDEX_R, u"戻る", true, true},
      {"R with the menu label", D::JOYSTICK_INDEX_R, u"ﾒﾆｭｰ", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Canvas::ResetForTest();
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(u"", c.rightLabel, String(), String());
    // R is judged by the labels on show, and those set above are shown only from this call on.
    canvas.UpdateSoftLabel();
    canvas.SetSteamOffsetEnable(c.steamOffset);
    canvas.SetJoystickButtonDraw(c.button, 10, 20, 1, 100);
    const auto& draws = *canvas.GetJoystickButtonDraws();
    ASSERT_EQ(draws.size(), c.kept ? 1u : 0u);
    // No application: the application's area is the whole screen, so no offset.
    if (c.kept) {
      EXPECT_EQ(draws[0][D::JOYSTICK_BUTTONDRAW_X], 10);
    }
  }
}

TEST_F(CanvasOverlayTest, AFadeButtonPassesThroughTheContextsScaleAndOrigin) {
  Config::JOYSTICK_ENABLE = true;
  Canvas& canvas = Canvas::GetInstance();
  g.Scale(200);
  g.SetOrigin(5, 7);
  Joystick::ShowFadeButton(g, Joystick::Buttons::B, 10, 20, 3, 80);
  Config::JOYSTICK_ENABLE = false;
  ASSERT_EQ(canvas.GetJoystickButtonDraws()->size(), 1u);
  // The origin is added before the scale is applied: (10 + 5) * 2 = 30 and (20 + 7) * 2 = 54. The
  // id 3 and the value 80 pass through unchanged.
  EXPECT_EQ(canvas.GetJoystickButtonDraws()->front(), (Canvas::ButtonDraw{D::JOYSTICK_INDEX_B, 3, 1, 30, 54, 4, 80}));
  EXPECT_TRUE(canvas.IsSteamOffsetEnable()) << "the desktop offset is back on after the call";
  // None stands for no button, so the list must not grow even though the id 4 is new.
  Joystick::ShowFadeButton(g, Joystick::Buttons::None, 10, 20, 4, 80);
  EXPECT_EQ(canvas.GetJoystickButtonDraws()->size(), 1u);
}

TEST_F(CanvasOverlayTest, RaisingGivesEveryGlyphItsFullLifeBack) {
  Canvas& canvas = Canvas::GetInstance();
  canvas.SetJoystickButtonDraw(D::JOYSTICK_INDEX_A, 10, 20, 1, 100);
  canvas.SetJoystickButtonDraw(D::JOYSTICK_INDEX_B, 10, 20, 1, 100);
  // Both records are hidden first, so raising is checked on glyphs that are not on show; it has to
  // reach the whole list.
  canvas.ResetJoystickButtonDraw();
  canvas.RaiseJoystickButtonDraw();
  for (const auto& d : *canvas.GetJoystickButtonDraws()) EXPECT_EQ(d[D::JOYSTICK_BUTTONDRAW_LIFE], 4);
}

// The text is black and the box blue, so a lit pixel can only come from the box. With x = 100 the
// points 98 and 102 lie just on either side of it, and exactly one of them is lit for each anchor.
TEST_F(CanvasOverlayTest, TextOnABoxFillsLeftOfXWhenRightAligned) {
  for (const int32_t anchor : {Graphics::ANCHOR_LEFT, Graphics::ANCHOR_RIGHT}) {
    SCOPED_TRACE(anchor);
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g.ResetRender();
    Canvas::DrawStringBG(g, u"MMMM", 100, 50, 12, Graphics::BLACK, Graphics::GetColorOfRGB(0, 0, 255), anchor);
    const bool right = anchor == Graphics::ANCHOR_RIGHT;
    EXPECT_EQ(Lit(98, 56), right) << "left of x";
    EXPECT_EQ(Lit(102, 56), !right) << "right of x";
  }
}

TEST_F(CanvasOverlayTest, TheReadOutsDrawOnlyInDebugMode) {
  Canvas& canvas = Canvas::GetInstance();
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug);
    Config::DEBUG = debug;
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    g.ResetRender();
    // Taken before drawing, because the read-outs may change the context's font and have to put it
    // back for whatever is drawn next.
    const int32_t size = g.GetFontSize();
    canvas.DrawDebugInfo(g, 300, 10);
    canvas.DrawDebugForm(g);
    EXPECT_EQ(g.GetFontSize(), size) << "the font comes back";
    // Covers the whole screen, so with DEBUG off neither read-out may leave a single pixel.
    EXPECT_EQ(LitCount() > 0, debug);
    if (debug) {
      EXPECT_GT(LitIn(150, 10, 300, 48), 0) << "right-aligned lines end at x";
      EXPECT_EQ(LitIn(300, 10, 450, 48), 0);
    }
  }
}



TEST(CanvasOverlayHostTest, EachReleaseOfItsButtonTakesOneLifeFromAShownGlyph) {
  // A canvas made on a console keeps glyph records; the run itself is the
  // phone build's.
  Config::editorPlatform_.store(static_cast<int32_t>(Platforms::NSwitch));
  Canvas::ResetForTest();
  // Makes the canvas while the platform is still the console; after the next line a new canvas
  // would keep no records. Nothing may reset the canvas between here and the end of the run.
  Canvas::GetInstance();
  Config::editorPlatform_.store(-1);
  engine::Input::ResetForTest();
  KInput::SetAnyKey(false);
  KInput::SetAnyJoystick(false);
  GlyphApp app;
  engine::InputScript script;
  // Times are frame numbers. The first press comes at frame 10, well after the two frames at the
  // start in which the controller is silent, and each press is held for six frames so that its
  // release is seen as a separate event.
  script.JoystickDown(10, 0).JoystickUp(16, 0).JoystickDown(24, 0).JoystickUp(30, 0);
  script.JoystickDown(36, 1).JoystickUp(42, 1);  // another button leaves it alone
  engine::Host host(app);
  engine::HeadlessOptions o;
  o.frames = 60;
  o.width = 240;
  o.height = 280;
  // The virtual clock makes the 60 frames independent of the machine's speed.
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  o.script = std::move(script);
  host.RunHeadless(o);
  Config::JOYSTICK_ENABLE = false;
  const auto& draws = Canvas::GetInstance().GetJoystickButtonDraws();
  ASSERT_TRUE(draws.has_value());
  ASSERT_EQ(draws->size(), 1u);
  // The glyph starts with 4 lives; the releases of button 0 at frames 16 and 30 take one each and
  // leave 2. The release of button 1 at frame 42 takes none.
  EXPECT_EQ(draws->front()[D::JOYSTICK_BUTTONDRAW_LIFE], 2);
}

}  // namespace orvel
