// What the surfaces ask of the screen and the UI components: the safe-area
// insets and the notch of a bezel-less screen (the editor's window of that
// size), the editor's notch side, and the focus keypad of modal UI
// components.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Keypad.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/MaterialManager.h"
#include "framework/graphics/UIComponent.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/io/resource/SebWriter.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FormSurface.h"
#include "tests/support/ScreenPixels.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

constexpr int32_t BEZELLESS_W = 2436, BEZELLESS_H = 1125;  // 2740500 pixels, landscape

// Runs the touch step every frame, as the form manager's update does.
class TouchStepApp final : public IApplication {
 public:
  // Threads and engine are reset before the application registers itself, so it starts on a clean
  // engine. The destructor unregisters it while its members still exist.
  TouchStepApp() {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~TouchStepApp() override {
    Init(nullptr);
    JThread::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // The overrides are static because only a pointer is returned and it has to stay valid after
    // the call.
    static const Config::Overrides config{{u"OMBRA_EDITOR", true}};
    return &config;
  }
  // The start needs a screen on the stack.
  void OnCreate() override {
    // The canvas is given a pointer to a member of this application, so it must be cleared before
    // the application is destroyed, as RunWindow does at its end.
    Canvas::GetInstance().SetSurfaceManager(&surfaces);
    fm.Push(std::make_shared<FormBase>(0));
  }
  void OnUpdate() override { surfaces.DoEvents(); }
  void OnDraw() override {}
  // The order of these two members matters: the surface manager is built on the form manager, so
  // it has to be created after it and destroyed before it.
  FormManagerBase fm;
  testsupport::FormSurfaceManager surfaces{fm, BEZELLESS_W, BEZELLESS_H};
};

// Runs a few frames on a window of (w, h); a press of the left button at
// (x, y from the top) in frame 12 when x is not negative.
void RunWindow(int32_t w, int32_t h, float x, float y) {
  engine::Input::ResetForTest();
  TouchStepApp app;
  engine::InputScript script;
  if (x >= 0) {
    // The mouse is in place two frames before the press, and the release in frame 14 leaves
    // further frames for the step to react. The y is mirrored because the engine counts it from
    // the bottom.
    script.MouseMove(10, x, static_cast<float>(h) - y);
    script.MouseDown(12, engine::MouseButton::Left).MouseUp(14, engine::MouseButton::Left);
  }
  engine::Host host(app);
  engine::HeadlessOptions o;
  o.frames = 20;
  o.width = w;
  o.height = h;
  // A virtual clock supplies the time, so the result does not depend on how fast the machine runs
  // the frames.
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  o.script = std::move(script);
  // The whole run has to finish, or the scripted press and release might not have been played.
  ASSERT_EQ(host.RunHeadless(o), o.frames);
  // The application goes out of scope here, so the canvas must let go of its surface manager
  // first.
  Canvas::GetInstance().SetSurfaceManager(nullptr);
}

class SurfaceScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas::ResetForTest();
    // The housing side is static and the clicks below change it, so each test starts from the left
    // and TearDown puts it back.
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
  }
  void TearDown() override {
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
    // The automatic insets are worked out by this call and not on reading, so they are renewed
    // once the housing side is back in place.
    SurfaceManagerBase::UpdateAutoSafeArea();
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    Canvas::ResetForTest();
  }
  // As a fixture member it is built before SetUp and destroyed after TearDown, so it spans all the
  // config changes a test makes.
  testsupport::ConfigSnapshot config_;
};

}  // namespace

// A click counts when it is close to the edge that holds the notch and near the middle of the
// height, and it sends the notch to the opposite side. At x 30 and y 562.5 it moves from left to
// right; at y 100 or at x 300 nothing happens.
TEST_F(SurfaceScreenTest, TheEditorsNotchMovesToTheSideClickedNearTheMiddle) {
  struct Case {
    const char* name;
    float x, y;
    Alignment side;
  } const cases[] = {
      {"left edge, middle", 30, BEZELLESS_H / 2.0f, Alignment::Right},
      {"left edge, too high", 30, 100, Alignment::Left},
      {"away from the edge", 300, BEZELLESS_H / 2.0f, Alignment::Left},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first case leaves the notch on the right, so it is set back before each run.
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
    RunWindow(BEZELLESS_W, BEZELLESS_H, c.x, c.y);
    EXPECT_EQ(OrvelPlugin::GetSensorHousing(), c.side);
  }
  OrvelPlugin::SetSensorHousingAlignment(Alignment::Right);
  RunWindow(BEZELLESS_W, BEZELLESS_H, BEZELLESS_W - 30, BEZELLESS_H / 2.0f);
  EXPECT_EQ(OrvelPlugin::GetSensorHousing(), Alignment::Left) << "and back from the right";
}

TEST_F(SurfaceScreenTest, TheBezellessSafeAreaIsTheHousingSideAndTheLandscapeBottomInSurfaceUnits) {
  // A negative x means no press: the run only brings up a screen of this size.
  RunWindow(BEZELLESS_W, BEZELLESS_H, -1, 0);
  ASSERT_TRUE(OrvelPlugin::IsBezelless());
  SurfaceBase surface;
  surface.SetScaleRatio(150);
  // The landscape insets are {44, 0, 44, 21} points: the housing side less
  // 14, and the bottom, at 300 points per 150 %.
  struct Case {
    Alignment side;
    int32_t left, right;
  } const cases[] = {{Alignment::Left, 60, 0}, {Alignment::Right, 0, 60}};
  for (const Case& c : cases) {
    OrvelPlugin::SetSensorHousingAlignment(c.side);
    // Three pixels make a point, and at 150 % a surface unit is 1.5 pixels, so a point is 2 units.
    // The housing side gives (44 - 14) * 2 = 60 and the bottom 21 * 2 = 42. The side without the
    // housing gets 0, although its inset is 44 as well.
    const Padding area = surface.GetBezellessSafeArea();
    EXPECT_EQ(area.Left, c.left);
    EXPECT_EQ(area.Right, c.right);
    EXPECT_EQ(area.Top, 0);
    EXPECT_EQ(area.Bottom, 42);
  }

  // Portrait: the housing is at the top, which the area leaves alone, and
  // there is no bottom inset; a surface short of the bottom is not
  // bezel-less at all.
  RunWindow(BEZELLESS_H, BEZELLESS_W, -1, 0);
  // The surface is made as large as the portrait window so that it reaches the bottom of the
  // screen.
  surface.SetSize(BEZELLESS_H, BEZELLESS_W);
  // In these tests 2 is the answer for portrait, 1 for landscape with the housing on the left, and
  // 0 for an ordinary screen.
  EXPECT_EQ(surface.GetSensorHousing(), 2);
  EXPECT_EQ(surface.GetBezellessSafeArea(), Padding(0, 0, 0, 0));
  // An ordinary screen has no safe area.
  RunWindow(960, 540, -1, 0);
  ASSERT_FALSE(OrvelPlugin::IsBezelless());
  EXPECT_EQ(surface.GetBezellessSafeArea(), Padding(0, 0, 0, 0));
}

TEST_F(SurfaceScreenTest, TheSafeAreaFollowsTheBottomBarSettingOnABezellessScreen) {
  RunWindow(BEZELLESS_W, BEZELLESS_H, -1, 0);
  ASSERT_TRUE(OrvelPlugin::IsBezelless());
  struct Case {
    int32_t type;
    int32_t bottom;  // GetAutoSafeArea(3): the landscape inset 21, times 3
  } const cases[] = {{Config::SAFEAREA_B_NONE, 0},
                     {Config::SAFEAREA_B_PORTRAIT, 0},
                     {Config::SAFEAREA_B_LANDSCAPE, 63},
                     {Config::SAFEAREA_B_ALL, 63}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Config::SAFEAREA_TYPE_BOTTOM = c.type;
    // The new setting takes effect only through this call, so it has to follow the assignment.
    SurfaceManagerBase::UpdateAutoSafeArea();
    EXPECT_EQ(SurfaceManagerBase::GetAutoSafeArea(3), c.bottom);
    // The left inset is switched by the bottom setting too. Where it applies it is the full 44 * 3
    // = 132, without the 14 points that GetBezellessSafeArea takes off.
    EXPECT_EQ(SurfaceManagerBase::GetAutoSafeArea(4), c.bottom == 0 ? 0 : 132) << "index 4 is the left inset";
  }
  FormManagerBase fm;
  testsupport::FormSurface surface(fm);
  surface.SetSize(100, 100);
  EXPECT_TRUE(surface.IsBezelless()) << "a landscape canvas";
  EXPECT_EQ(surface.GetSensorHousing(), 1);
}

TEST_F(SurfaceScreenTest, AnOrdinaryScreenHasNoSafeAreaOrNotch) {
  RunWindow(960, 540, -1, 0);
  // The setting is the one that gives 63 on the bezel-less screen, so the 0 below is due to the
  // screen and not to the config.
  Config::SAFEAREA_TYPE_BOTTOM = Config::SAFEAREA_B_ALL;
  SurfaceManagerBase::UpdateAutoSafeArea();
  EXPECT_EQ(SurfaceManagerBase::GetAutoSafeArea(3), 0);
  FormManagerBase fm;
  testsupport::FormSurface surface(fm);
  surface.SetSize(100, 100);
  EXPECT_FALSE(surface.IsBezelless());
  EXPECT_EQ(surface.GetSensorHousing(), 0);
}

namespace {

using Box = std::array<int32_t, 4>;  // left, top, right, bottom (exclusive)
// The minimums start very high and the maximums at -1, so the first matching pixel replaces all
// four. A colour that is never found keeps this value, which lets a case expect NONE directly.
constexpr Box NONE{1 << 30, 1 << 30, -1, -1};

// The bounds of the screen pixels of exactly each of the colours, in one
// pass over the screen.
template <size_t N>
std::array<Box, N> ColourBounds(const std::array<std::array<uint8_t, 3>, N>& colours) {
  const auto& s = engine::RenderDevice::Instance().GetScreen();
  std::array<Box, N> boxes;
  boxes.fill(NONE);
  for (int32_t y = 0; y < s->GetHeight(); ++y) {
    for (int32_t x = 0; x < s->GetWidth(); ++x) {
      const engine::Color32 p = testsupport::ScreenAt(x, y);
      // The background is black and no searched colour is, so most of a large screen can be
      // skipped without comparing it to each colour.
      if ((p.r | p.g | p.b) == 0) continue;
      for (size_t i = 0; i < N; ++i) {
        // Only exact matches count. A pixel blended with its neighbour or with the background
        // would be missed, so the test pictures are made of plain opaque colours.
        if (p.r != colours[i][0] || p.g != colours[i][1] || p.b != colours[i][2]) continue;
        Box& box = boxes[i];
        // The right and bottom edges are exclusive, hence the + 1: a single pixel at (0, 0) gives
        // {0, 0, 1, 1}.
        box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x + 1), std::max(box[3], y + 1)};
      }
    }
  }
  return boxes;
}

}  // namespace

TEST_F(SurfaceScreenTest, TheEditorDrawsTheNotchFrameAndTheBottomBarOnABezellessScreen) {
  // The notch bank: frame f a 10 x 8 rectangle of its own colour (drawn at
  // twice its size); the bar picture a 4 x 4 square stretched over the bar.
  // The seven frames' colours, then the bar's.
  const std::array<std::array<uint8_t, 3>, 8> colours{{{255, 0, 0},
                                                       {0, 255, 0},
                                                       {0, 0, 255},
                                                       {255, 255, 0},
                                                       {255, 0, 255},
                                                       {0, 255, 255},
                                                       {128, 128, 128},
                                                       {200, 100, 50}}};
  std::vector<democontent::bank::Rec> recs;
  // Each frame gets a colour of its own, so the screen alone shows which frames were drawn and
  // where.
  for (int16_t f = 0; f < 7; ++f) {
    democontent::bank::Rec r;
    r.frame = f;
    r.tex = static_cast<int16_t>(Seb::TEXID_FRECT);
    r.w = 10;
    r.h = 8;
    const auto& c = colours[static_cast<size_t>(f)];
    // The colour is packed as alpha, red, green, blue from the top byte down: frame 3 with {255,
    // 255, 0} becomes 0xFFFFFF00.
    r.color = 0xFF000000u | (uint32_t{c[0]} << 16) | (uint32_t{c[1]} << 8) | c[2];
    recs.push_back(r);
  }
  auto texture = std::make_shared<engine::Texture2D>(4, 4);
  texture->SetPixels32(std::vector<engine::Color32>(16, engine::Color32{200, 100, 50, 255}));
  // Point sampling copies texels unchanged, so the stretched bar keeps exactly the colour that
  // ColourBounds looks for.
  texture->SetFilterMode(engine::FilterMode::Point);
  auto pack = std::make_shared<ResourceManager>();
  // The array is just long enough for the one index used. The bank array below is sized in the
  // same way by its highest index.
  pack->img = Array<std::shared_ptr<Image>>(Orvellib::SAFEAREA_BG + 1);
  pack->img[Orvellib::SAFEAREA_BG] = std::make_shared<Image>(texture);
  pack->img[Orvellib::SAFEAREA_BG]->SetAlphaType(Image::ALPHATYPE_OPAQUE);
  pack->seb = Array<std::shared_ptr<Seb>>(Orvellib::REVIEW + 1);
  pack->seb[Orvellib::IPHONEX] = std::make_shared<Seb>(democontent::bank::Bank(1, 7, {recs}));
  // The resource pack is static, so the guard takes it back on every way out, including a failed
  // ASSERT in the loop.
  const auto restore = sys::ScopeGuard([] { Orvellib::ResetForTest(); });

  struct Case {
    const char* name;
    int32_t w, h;
    Alignment housing;
    int32_t bottomBar;        // Config::SAFEAREA_TYPE_BOTTOM
    // Frames 0 to 3 are the corners: top left, bottom left, top right, bottom right. Frame 4 is
    // the housing on the left, 5 on the right, and 6 sits near the bottom centre. A 10 x 8 frame
    // at double size covers 20 x 16 pixels. In portrait frame 6 is only 14 wide, and the top
    // corners and the housing are not drawn.
    std::array<Box, 7> frames;
    Box bar;
  };
  // Both names keep their landscape meaning in every case. The portrait case swaps them as window
  // width and height, so its bottom edge is W and its bar, 102 high, starts at W - 102.
  const int32_t W = BEZELLESS_W, H = BEZELLESS_H;
  const Case cases[] = {
      {"landscape, housing left, bar everywhere", W, H, Alignment::Left, Config::SAFEAREA_B_ALL,
       {{{0, 0, 20, 16}, {0, H - 16, 20, H}, {W - 20, 0, W, 16}, {W - 20, H - 16, W, H},
         {0, 555, 20, 571}, NONE, {W / 2 - 10, H - 41, W / 2 + 10, H - 25}}},
       {0, H - 63, W, H}},
      {"landscape, housing right, no bar", W, H, Alignment::Right, Config::SAFEAREA_B_NONE,
       {{{0, 0, 20, 16}, {0, H - 16, 20, H}, {W - 20, 0, W, 16}, {W - 20, H - 16, W, H},
         NONE, {W - 20, 555, W, 571}, {W / 2 - 10, H - 41, W / 2 + 10, H - 25}}},
       NONE},
      {"portrait: bottom corners, a narrowed notch, the portrait inset", H, W, Alignment::Left,
       Config::SAFEAREA_B_PORTRAIT,
       {{NONE, {0, W - 16, 20, W}, NONE, {H - 20, W - 16, H, W}, NONE, NONE,
         {H / 2 - 7, W - 41, H / 2 + 7, W - 25}}},
       {0, W - 102, H, W}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The run leaves the engine with a screen of the case's size. The housing, the setting and the
    // insets are then set on top of it, since the run itself knows nothing of them.
    RunWindow(c.w, c.h, -1, 0);
    ASSERT_TRUE(OrvelPlugin::IsBezelless());
    OrvelPlugin::SetSensorHousingAlignment(c.housing);
    Config::SAFEAREA_TYPE_BOTTOM = c.bottomBar;
    SurfaceManagerBase::UpdateAutoSafeArea();
    Orvellib::SetResource(pack);
    MaterialManager::ResetForTest();
    Graphics::InitGUIGroup();
    Graphics g;
    g.Init();
    // Declared after g, the guard runs before g is destroyed, and it does so at the end of each
    // case.
    const auto dispose = sys::ScopeGuard([&g] { g.Dispose(false); });
    engine::RenderDevice::Instance().Clear(true, true, {0, 0, 0, 1}, true);
    FormManagerBase fm;
    testsupport::FormSurfaceManager surfaces{fm, c.w, c.h};
    surfaces.Draw(g);
    const auto found = ColourBounds(colours);
    // In the first case frames 1, 3 and 6 lie within the bar's strip and must still be found at
    // full size, so they have to be drawn after the bar.
    for (size_t f = 0; f < c.frames.size(); ++f) EXPECT_EQ(found[f], c.frames[f]) << "frame " << f;
    // The bar's bounds reach across the whole width even though the corner frames cover parts of
    // it, because its rows above them stay visible from edge to edge.
    EXPECT_EQ(found[7], c.bar) << "the bottom bar";
  }
}

namespace {

// With the defaults the component is visible, enabled and modal, so it can take the keys. The
// cases switch off one of these conditions at a time.
std::shared_ptr<UIComponent> Modal(int32_t layer, DisplayModes mode, bool visible = true, bool enable = true,
                                   KeyInputModes input = KeyInputModes::Modal) {
  auto c = std::make_shared<UIComponent>(String(u"panel"));
  c->KeyInputMode = input;
  c->Layer = layer;
  c->DisplayMode = mode;
  c->Enable = enable;
  c->SetVisible(visible);
  return c;
}

}  // namespace

TEST_F(SurfaceScreenTest, TheFocusKeypadIsTheTopmostModalComponents) {
  testsupport::TestApplication app;
  FormManagerBase fm;
  Canvas& canvas = Canvas::GetInstance();
  const auto lower = std::make_shared<FormBase>(0);
  const auto top = std::make_shared<FormBase>(1);
  fm.Push(lower);
  fm.Push(top);
  ASSERT_EQ(fm.GetTopForm(), top);
  // The canvas's own keypad is fetched while no form has a component, and is later recognised by
  // its address.
  Keypad* const own = &canvas.GetFocusKeypad();
  struct Case {
    const char* name;
    std::shared_ptr<UIComponent> onLower, onTop;
    int winner;  // 0 the canvas's own, 1 the lower form's component, 2 the top form's
  };
  // A component in Form mode counts only on the top form, while a Float one counts on either. The
  // mode ranks before the layer, so Float at layer 0 beats Form at layer 999. Among equals the
  // higher form wins, as its components come later.
  const Case cases[] = {
      {"none", nullptr, nullptr, 0},
      {"modal on top", nullptr, Modal(5, DisplayModes::Form), 2},
      {"a lower form's form component takes no keys", Modal(5, DisplayModes::Form), nullptr, 0},
      {"a lower floating one outranks the top's form one", Modal(0, DisplayModes::Float), Modal(999, DisplayModes::Form), 1},
      {"on a tie the later one wins", Modal(3, DisplayModes::Float), Modal(3, DisplayModes::Float), 2},
      {"hidden", nullptr, Modal(5, DisplayModes::Form, false), 0},
      {"disabled", nullptr, Modal(5, DisplayModes::Form, true, false), 0},
      {"modeless", nullptr, Modal(5, DisplayModes::Form, true, true, KeyInputModes::Modeless), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same two forms serve all the cases, so the components of the previous case are taken off
    // first.
    lower->Components().clear();
    top->Components().clear();
    if (c.onLower) lower->Components().push_back(c.onLower);
    if (c.onTop) top->Components().push_back(c.onTop);
    Keypad* const expected = c.winner == 0 ? own : c.winner == 1 ? c.onLower->GetKeypad() : c.onTop->GetKeypad();
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(&canvas.GetFocusKeypad(), expected);
  }
  lower->Components().clear();
  top->Components().clear();
}

}  // namespace orvel

namespace orvel {
namespace {

// Looks the touch id up while it is the current UI component.
class LookingComponent final : public UIComponent {
 public:
  // Only a reference is kept, so the component sees points added after it was built, and the list
  // has to outlive it.
  explicit LookingComponent(const std::vector<SurfaceBase::TouchPointPtr>& points)
      : UIComponent(String(u"looking")), points_(points) {}
  // The search depends on which component is current, so it is made from within the update and its
  // result is kept for the test.
  void OnUpdate() override { found = SurfaceBase::SearchTouchId(points_, 7); }
  // The start value -2 is neither an index nor the -1 for not found, so a test can tell when the
  // update never ran.
  int32_t found = -2;

 private:
  const std::vector<SurfaceBase::TouchPointPtr>& points_;
};

}  // namespace

TEST(SurfaceTouchIdTest, APointCountsOnlyInsideTheComponentItsAreaWasRegisteredUnder) {
  testsupport::TestApplication app;
  Canvas::ResetForTest();
  std::vector<SurfaceBase::TouchPointPtr> points;
  const auto inside = std::make_shared<LookingComponent>(points);
  const auto other = std::make_shared<LookingComponent>(points);
  auto point = [](std::shared_ptr<UIComponent> owner) {
    auto p = std::make_shared<SurfaceBase::TouchPoint>();
    p->id = 7;
    p->component = std::make_shared<TouchComponent>();
    p->component->id = 7;
    // The area refers to its owner weakly, so the test has to keep the component alive. A null
    // owner stands for an area registered outside every component.
    p->component->component = owner;
    return p;
  };
  points.push_back(point(inside));
  points.push_back(point(nullptr));
  // Both points have id 7, but the one at index 0 belongs to a component that is not current now,
  // so the search passes it over and returns 1.
  EXPECT_EQ(SurfaceBase::SearchTouchId(points, 7), 1) << "outside every component: the point registered outside";
  inside->Update(true);
  EXPECT_EQ(inside->found, 0);
  other->Update(true);
  // The point without an owner does not count here either: inside a component, only that
  // component's own points are found.
  EXPECT_EQ(other->found, -1) << "another component's point does not count";
  EXPECT_EQ(SurfaceBase::SearchTouchId(points, 8), -1);
  Canvas::ResetForTest();
}

}  // namespace orvel

namespace orvel {
namespace {

// Registers the scroll background while it is the current UI component.
class ScrollingComponent final : public UIComponent {
 public:
  explicit ScrollingComponent(SurfaceBase& surface) : UIComponent(String(u"scrolling")), surface_(surface) {}
  // The returned area is kept because, while the surface is touched, it cannot be looked up in the
  // surface's list.
  void OnUpdate() override { area = surface_.AddTouchComponent(3, 0, 0, 40, 200, 0, nullptr); }
  TouchComponentPtr area;

 private:
  SurfaceBase& surface_;
};

}  // namespace

TEST(SurfaceScrollBackgroundTest, WhileTouchedTheBackgroundAreaIsTiedToTheCurrentComponentAndNotRegistered) {
  testsupport::TestApplication app;
  Canvas::ResetForTest();
  SurfaceBase surface;
  // Id 3 is named as a scroll background, the same id that the component registers in its update.
  surface.SetScrollComponent(3, IntArray{4});
  // The touch has to be set before the update, since the registration behaves differently while
  // the surface is touched.
  surface.SetTouch(true);
  const auto owner = std::make_shared<ScrollingComponent>(surface);
  owner->Update(true);
  ASSERT_NE(owner->area, nullptr);
  // The owner is held weakly, so it is locked for the comparison; it must be the component whose
  // update made the call.
  EXPECT_EQ(owner->area->component.lock().get(), owner.get());
  EXPECT_TRUE(owner->area->isLock);
  ASSERT_FALSE(owner->area->option->args.IsNull());
  // The direction follows from the shape: the area is 40 wide and 200 high, so it scrolls
  // vertically, which is 0 here.
  EXPECT_EQ(owner->area->option->args[1], 0) << "taller than wide: vertical";
  // The caller still receives a usable area, locked and with its scroll arguments filled in,
  // although the surface's list stays empty.
  EXPECT_TRUE(surface.GetComponents().empty()) << "nothing is registered while touched";
  Canvas::ResetForTest();
}

}  // namespace orvel
