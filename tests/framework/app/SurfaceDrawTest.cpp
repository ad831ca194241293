// The surface manager's drawing and developer tools: the drawing order and
// state of each surface, the touch-area view, the paint tool's rectangles
// (input and drawing) and the scaled windows of a surface.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MaterialManager.h"

namespace orvel {

namespace {

// Notes what it saw while drawing; may fail or change the context.
class DrawSurface final : public SurfaceBase {
 public:
  // The state is recorded first and only then changed, so the fields hold what the manager handed
  // over and not what this surface did to it.
  void Draw(Graphics& g) override {
    currentSeen = SurfaceManagerBase::CurrentSurface();
    scaleSeen = g.GetScale();
    glSeen = g.IsGLRender();
    // The scale is left at 50 on purpose: unless the manager resets the context between surfaces,
    // the next one records 50 in scaleSeen.
    g.Scale(50);
    if (stretch) g.BeginStretchArea(stretch->x, stretch->width, stretch->widthMin);
    for (const auto& a : areas) AddTouchComponent(a[0], a[1], a[2], a[3], a[4], 0);
    if (stretch) g.EndStretchArea();
    // The failure comes after the areas are registered and the stretch area is closed, so what is
    // left to undo is the manager's own state.
    if (fail) throw std::runtime_error("draw failed");
  }
  std::vector<std::array<int32_t, 5>> areas;  // id, x, y, w, h
  struct Stretch {
    int32_t x, width, widthMin;
  };
  std::optional<Stretch> stretch;  // a stretch area around the registration
  SurfaceBase* currentSeen = nullptr;
  float scaleSeen = 0;
  bool glSeen = false;
  bool fail = false;
};

class SurfaceDrawTest : public ::testing::Test {
 protected:
  // Device, input, materials and touch options are shared by the whole process, so they are reset
  // before the context is initialised.
  void SetUp() override {
    engine::RenderDevice::ResetForTest();
    engine::Input::ResetForTest();
    MaterialManager::ResetForTest();
    TouchOption::ResetForTest();
    Graphics::InitGUIGroup();
    g.Init();
    // The screen starts as opaque black, so a pixel with a colour sum of 0 is one that nothing was
    // drawn on.
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  }
  void TearDown() override {
    g.Dispose(false);
    MaterialManager::ResetForTest();
    SurfaceManagerBase::SetAutoGLRender(false, false);
    engine::Input::ResetForTest();
    // The preference goes before the paint mode is reset, the same order as in PaintMode(), so
    // that a later look at the mode does not meet the old setting.
    engine::PreferenceStore::DeleteKey(u"DEVCMD_PAINTMODE");
    IApplication::ResetPaintModeForTest();
    Config::DEBUG = false;
    Config::OMBRA_EDITOR = true;
  }
  // The screen pixel at (x, y) from the top left.
  static engine::Color32 Pixel(int32_t x, int32_t y) {
    const auto& s = engine::RenderDevice::Instance().GetScreen();
    // The screen's rows are stored from the bottom up, so the row is mirrored: on a screen 280
    // high, y 25 from the top reads row 254.
    return s->Data()[static_cast<size_t>((s->GetHeight() - 1 - y) * s->GetWidth() + x)];
  }
  std::shared_ptr<DrawSurface> Add(int32_t x, int32_t y, int32_t w, int32_t h, float scale = 100) {
    auto s = std::make_shared<DrawSurface>();
    s->SetLocation(x, y);
    s->SetSize(w, h);
    s->SetScaleRatio(scale);
    // Surfaces are drawn in list order, so the one added first draws first. The manager and the
    // test share ownership, and the recorded fields stay readable after the draw.
    manager.GetSurfaceList().push_back(s);
    return s;
  }
  static void PaintMode() {
    Config::OMBRA_EDITOR = true;
    engine::PreferenceStore::SetString(u"DEVCMD_PAINTMODE", u"on");
    IApplication::ResetPaintModeForTest();
  }
  // Mouse at a local point of a surface at (0, 0) and scale 100; the
  // engine's y grows upwards.
  static void Mouse(float x, float y) {
    // The mirroring keeps the test's coordinates counted from the top: with a screen height of
    // 280, a local y of 20 is sent as 260.
    engine::Input::State().MouseMove(x, static_cast<float>(engine::Engine::GetScreenHeight()) - y);
  }
  // Starting a new input frame turns a fresh press into a held button, which is how the tests tell
  // a click from a drag.
  static void NextFrame() { engine::Input::State().BeginFrame(1.0f / 60); }

  Graphics g;  // the frame context
  SurfaceManagerBase manager;
};

}  // namespace

TEST_F(SurfaceDrawTest, EachSurfaceDrawsAsTheCurrentOneFromAResetState) {
  for (const bool gl : {false, true}) {
    SCOPED_TRACE(gl ? "auto GL render" : "immediate");
    // Both passes share one manager, so the surfaces of the first pass are removed before new ones
    // are added.
    manager.GetSurfaceList().clear();
    SurfaceManagerBase::SetAutoGLRender(gl, false);
    auto a = Add(0, 0, 10, 10), b = Add(10, 0, 10, 10);
    manager.Draw(g);
    EXPECT_EQ(a->currentSeen, a.get());
    EXPECT_EQ(b->currentSeen, b.get());
    // Surface a leaves the context at 50, so the 100 seen by b can only come from a reset between
    // the two draws.
    EXPECT_EQ(b->scaleSeen, 100) << "the first surface's scale does not reach the second";
    EXPECT_EQ(a->glSeen, gl);
    EXPECT_EQ(SurfaceManagerBase::CurrentSurface(), nullptr);
    EXPECT_EQ(g.GetGLRenderNest(), 0);
  }
}

// The exception reaches the caller of Draw, yet the current surface, the GL nesting and the
// surface's context must be given back on the way out. A later frame would otherwise start inside
// an unfinished bracket.
TEST_F(SurfaceDrawTest, AFailingSurfaceEndsTheDrawingWithTheBracketClosed) {
  SurfaceManagerBase::SetAutoGLRender(true, true);
  auto a = Add(0, 0, 10, 10), b = Add(10, 0, 10, 10);
  a->fail = true;
  EXPECT_THROW(manager.Draw(g), std::runtime_error);
  EXPECT_EQ(b->currentSeen, nullptr) << "the later surface is not drawn";
  EXPECT_EQ(SurfaceManagerBase::CurrentSurface(), nullptr);
  EXPECT_EQ(g.GetGLRenderNest(), 0);
  EXPECT_FALSE(g.IsGLRender());
  EXPECT_EQ(a->GetGraphics(), nullptr);
}

TEST_F(SurfaceDrawTest, TheAreaViewFillsAndOutlinesEachAreaInScreenPixels) {
  auto s = Add(5, 5, 200, 200, 200);
  // At scale 200, x 10 becomes 20 and the surface's own offset of 5 is added unscaled, which gives
  // 25. The width 20 becomes 40, so the right edge is 65 and the last covered column is 64.
  s->areas = {{1, 10, 10, 20, 10}};
  // Areas are registered while the surface draws between these two calls, and DrawComponents
  // further down shows the result of that registration.
  manager.BeginTouchRegist(g);
  manager.Draw(g);
  manager.EndTouchRegist(g);
  // Whatever the registering draw left on the screen is wiped, so the pixels checked below come
  // from the area view alone.
  engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
  g.ResetRender();
  manager.DrawComponents(g);
  // At scale 200 the area covers (25, 25) to (65, 45) exclusive.
  const engine::Color32 corner = Pixel(25, 25), farCorner = Pixel(64, 44), inside = Pixel(40, 35);
  EXPECT_EQ((std::array<int, 3>{corner.r, corner.g, corner.b}), (std::array<int, 3>{255, 0, 0}));
  EXPECT_EQ((std::array<int, 3>{farCorner.r, farCorner.g, farCorner.b}), (std::array<int, 3>{255, 0, 0}));
  // Over black, a translucent cyan fill leaves red at 0 and raises green and blue by the same
  // small amount.
  EXPECT_EQ(inside.r, 0);
  EXPECT_GT(inside.g, 0) << "a faint cyan";
  EXPECT_LT(inside.g, 64);
  EXPECT_EQ(inside.g, inside.b);
  // The outline ends at column 64, so column 66 has to be untouched black.
  const engine::Color32 outside = Pixel(66, 35);
  EXPECT_EQ(outside.r + outside.g + outside.b, 0);
}

TEST_F(SurfaceDrawTest, AnAreaRegisteredInAStretchAreaIsScaledAndShiftedAcrossOnly) {
  struct Case {
    int32_t x, width, widthMin;      // the stretch area
    std::array<int32_t, 4> want;     // registered x, y, w, h of the area (10, 20, 30, 40)
  };
  // The factor is width / widthMin and applies to x and width only. With 100 of 200, x 10 becomes
  // 5 and width 30 becomes 15. The stretch area's own x is then added to the position, 5 + 7 = 12,
  // but not to the width.
  const Case cases[] = {
      {0, 200, 200, {10, 20, 30, 40}},    // no shrink: no stretch area
      {0, 100, 200, {5, 20, 15, 40}},     // half
      {7, 100, 200, {12, 20, 15, 40}},    // half, shifted
      {3, 150, 200, {10, 20, 22, 40}},    // 7.5 + 3 and 22.5 truncated
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stretch " << c.x << ", " << c.width << " of " << c.widthMin);
    // Manager and surface are new for each case, so the single component counted below belongs to
    // this case.
    SurfaceManagerBase fresh;
    auto s = std::make_shared<DrawSurface>();
    s->SetSize(240, 280);
    s->SetScaleRatio(100);
    fresh.GetSurfaceList().push_back(s);
    s->areas = {{1, 10, 20, 30, 40}};
    s->stretch = DrawSurface::Stretch{c.x, c.width, c.widthMin};
    fresh.BeginTouchRegist(g);
    fresh.Draw(g);
    fresh.EndTouchRegist(g);
    ASSERT_EQ(s->GetComponentLength(), 1);
    const TouchComponentPtr a = s->GetComponent(0);
    EXPECT_EQ((std::array<int32_t, 4>{a->x, a->y, a->width, a->height}), c.want);
    // The stretch area is static state, so one left open would also distort surfaces drawn later.
    EXPECT_EQ(Graphics::GetStretchArea(), nullptr);
  }
  // Outside the stretch area the rectangle is kept.
  auto plain = Add(0, 0, 240, 280);
  plain->areas = {{2, 10, 20, 30, 40}};
  manager.BeginTouchRegist(g);
  manager.Draw(g);
  manager.EndTouchRegist(g);
  const TouchComponentPtr a = plain->GetComponentId(2);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ((std::array<int32_t, 4>{a->x, a->y, a->width, a->height}), (std::array<int32_t, 4>{10, 20, 30, 40}));
}

TEST_F(SurfaceDrawTest, APaintToolClickStartsARectangleThatTheHeldButtonDrawsOut) {
  PaintMode();
  Add(0, 0, 240, 280);
  engine::InputState& in = engine::Input::State();
  // The tool takes the mouse only while a shift key is held, so shift has to be down before the
  // click.
  in.KeyDown(engine::keycode::LEFT_SHIFT);
  Mouse(10, 20);
  in.MouseButtonDown(engine::MouseButton::Left);
  manager.DoEvents();
  ASSERT_EQ(manager.GetPaintRects().size(), 1u);
  // The new rectangle becomes the current one, and while the button stays down its second corner
  // follows the mouse.
  EXPECT_EQ(manager.GetCurrentPaintRect(), 0);
  NextFrame();
  Mouse(50, 60);
  manager.DoEvents();
  EXPECT_EQ(SurfaceManagerBase::GetPaintRect(manager.GetPaintRects()[0]), (std::array<int32_t, 4>{10, 20, 40, 40}));
  NextFrame();
  // The far corner stops at (240, 280), so the size is 240 - 10 = 230 by 280 - 20 = 260.
  Mouse(500, 400);  // clamped into the game area
  manager.DoEvents();
  EXPECT_EQ(SurfaceManagerBase::GetPaintRect(manager.GetPaintRects()[0]), (std::array<int32_t, 4>{10, 20, 230, 260}));
  // The release is seen by the next DoEvents, which lets go of the rectangle: the index returns to
  // -1 but the rectangle stays in the list.
  in.MouseButtonUp(engine::MouseButton::Left);
  NextFrame();
  manager.DoEvents();
  EXPECT_EQ(manager.GetCurrentPaintRect(), -1);

  in.KeyUp(engine::keycode::LEFT_SHIFT);
  NextFrame();
  in.MouseButtonDown(engine::MouseButton::Left);
  manager.DoEvents();
  EXPECT_EQ(manager.GetPaintRects().size(), 1u) << "without shift the mouse is the game's";
  in.MouseButtonUp(engine::MouseButton::Left);
  // The right shift key has to enable the tool just as the left one did above.
  in.KeyDown(engine::keycode::RIGHT_SHIFT);
  NextFrame();
  in.MouseButtonDown(engine::MouseButton::Right);
  manager.DoEvents();
  EXPECT_TRUE(manager.GetPaintRects().empty()) << "a right click removes the last rectangle";
}

// Handles count clockwise from the top left. The corner jumps to the mouse and does not keep the
// grab offset: grabbed at 9 and moved to 4, the left edge becomes 4, not 5. The right edge stays
// at 50, so the width is 46.
TEST_F(SurfaceDrawTest, AGrabbedHandleMovesItsCornerAndKeepsTheOppositeOne) {
  PaintMode();
  Add(0, 0, 240, 280);
  struct Case {
    int32_t handle;
    float grabX, grabY, toX, toY;
    std::array<int32_t, 4> want;
  } const cases[] = {
      {0, 9, 19, 4, 14, {4, 14, 46, 46}},
      {1, 50, 19, 55, 14, {10, 14, 45, 46}},
      {2, 50, 60, 55, 65, {10, 20, 45, 45}},
      {3, 9, 60, 4, 65, {4, 20, 46, 45}},
  };
  engine::InputState& in = engine::Input::State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle);
    // A rectangle is held as its start and end corners, while GetPaintRect gives position and
    // size: (10, 20) to (50, 60) reads as {10, 20, 40, 40}.
    manager.GetPaintRects() = {{{{10, 20}, {50, 60}}}};
    int32_t rect = -1, handle = -1;
    // The hit test is asked directly first, to show that the point, up to one pixel outside the
    // corner, belongs to the expected handle before the drag relies on it.
    ASSERT_TRUE(manager.GetSelectPaintPoint(static_cast<int32_t>(c.grabX), static_cast<int32_t>(c.grabY), rect, handle));
    EXPECT_EQ(handle, c.handle);
    in.KeyDown(engine::keycode::LEFT_SHIFT);
    Mouse(c.grabX, c.grabY);
    in.MouseButtonDown(engine::MouseButton::Left);
    manager.DoEvents();
    ASSERT_EQ(manager.GetPaintRects().size(), 1u) << "a grab adds no rectangle";
    NextFrame();
    Mouse(c.toX, c.toY);
    manager.DoEvents();
    EXPECT_EQ(SurfaceManagerBase::GetPaintRect(manager.GetPaintRects()[0]), c.want);
    // Releasing and running one more step ends the grab, so the next case begins with a new press.
    in.MouseButtonUp(engine::MouseButton::Left);
    NextFrame();
    manager.DoEvents();
  }
}

TEST_F(SurfaceDrawTest, PaintRectanglesAreOutlinedInRedOnlyInDebugMode) {
  PaintMode();
  Add(0, 0, 240, 280);
  manager.GetPaintRects() = {{{{10, 20}, {50, 60}}}};
  for (const bool debug : {false, true}) {
    SCOPED_TRACE(debug ? "debug" : "no debug");
    Config::DEBUG = debug;
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    manager.Draw(g);
    // The rectangle covers columns 10 to 49 and its outline lies just around it, at columns 9 and
    // 50, so the inside stays black.
    const engine::Color32 left = Pixel(9, 40), right = Pixel(50, 40), inside = Pixel(30, 40);
    // Comparing with debug checks both directions: red must be there in debug mode and must be
    // missing without it.
    EXPECT_EQ(left.r == 255 && left.g == 0, debug);
    EXPECT_EQ(right.r == 255 && right.g == 0, debug);
    EXPECT_EQ(inside.r + inside.g + inside.b, 0);
    if (!debug) continue;
    EXPECT_EQ(g.GetScale(), 100) << "the tool gives the scale back";
    EXPECT_EQ(g.GetRenderRectangle(), (std::array<int32_t, 4>{0, 0, g.GetWidth(), g.GetHeight()}));
  }
}

TEST_F(SurfaceDrawTest, AScaledWindowShrinksTheContextUntilItEnds) {
  // A surface of 480 at scale 200 offers 240 x 240 units. The tighter side sets the shrink: a view
  // 480 wide needs 240 / 480, so 200 becomes 100; a view 960 high needs 240 / 960, so 200 becomes
  // 50. The game width follows from the new scale: 480 pixels at 50 are 960 units.
  struct Case {
    const char* name;
    int32_t viewW, viewH;
    float scale;  // the context's scale inside the window; 0: no window
    int32_t gameWidth;
  } const cases[] = {
      {"view fits", 240, 240, 0, 240},
      {"view twice as wide", 480, 240, 100, 480},
      {"view taller", 240, 960, 50, 960},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g.Scale(200);
    Graphics* seen = nullptr;
    float scaleInside = 0;
    int32_t widthInside = 0;
    bool windowInside = false;
    // The body is a function so that each case can open the window inside the drawing, where the
    // surface has its context, and store what it saw in the test's locals.
    struct Windowed final : SurfaceBase {
      std::function<void(Graphics&)> body;
      void Draw(Graphics& gg) override { body(gg); }
    } w;
    w.SetSize(480, 480);
    w.SetScaleRatio(200);
    w.body = [&](Graphics& gg) {
      w.BeginWindow(gg, c.viewW, c.viewH);
      seen = &gg;
      scaleInside = gg.GetScale();
      windowInside = w.IsWindowMode();
      widthInside = w.GetGameWidth();
      w.EndWindow();
      EXPECT_EQ(gg.GetScale(), 200) << "the window gives the scale back";
      w.EndWindow();  // nothing open: nothing happens
    };
    // OnDraw is called and not Draw, because it wraps the drawing and gives the surface its
    // context.
    w.OnDraw(g);
    EXPECT_EQ(seen, &g);
    EXPECT_EQ(windowInside, c.scale != 0);
    EXPECT_EQ(scaleInside, c.scale != 0 ? c.scale : 200);
    EXPECT_EQ(widthInside, c.gameWidth);
    // With no context the width comes from the surface alone: 480 * 100 / 200 = 240.
    EXPECT_EQ(w.GetGameWidth(), 240) << "outside drawing the surface's own scale decides";
  }
}

TEST_F(SurfaceDrawTest, AFailingDrawLeavesNoWindowOpen) {
  struct Failing final : SurfaceBase {
    void Draw(Graphics& gg) override {
      // A view of 1000 is far larger than the surface, so a window opens, and the throw skips any
      // EndWindow. Closing it is then up to OnDraw.
      BeginWindow(gg, 1000, 1000);
      throw std::runtime_error("draw failed");
    }
  } s;
  s.SetSize(240, 240);
  EXPECT_THROW(s.OnDraw(g), std::runtime_error);
  EXPECT_FALSE(s.IsWindowMode());
  EXPECT_EQ(s.GetGraphics(), nullptr);
}

}  // namespace orvel
