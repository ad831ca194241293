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
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Keypad.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/UIComponent.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FormSurface.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

constexpr int32_t BEZELLESS_W = 2436, BEZELLESS_H = 1125;  // 2740500 pixels, landscape

// Runs the touch step every frame, as the form manager's update does.
class TouchStepApp final : public IApplication {
 public:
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
    static const Config::Overrides config{{u"OMBRA_EDITOR", true}};
    return &config;
  }
  // The start needs a screen on the stack.
  void OnCreate() override {
    Canvas::GetInstance().SetSurfaceManager(&surfaces);
    fm.Push(std::make_shared<FormBase>(0));
  }
  void OnUpdate() override { surfaces.DoEvents(); }
  void OnDraw() override {}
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
    script.MouseMove(10, x, static_cast<float>(h) - y);
    script.MouseDown(12, engine::MouseButton::Left).MouseUp(14, engine::MouseButton::Left);
  }
  engine::Host host(app);
  engine::HeadlessOptions o;
  o.frames = 20;
  o.width = w;
  o.height = h;
  o.clock = std::make_shared<sys::VirtualClock>(1000);
  o.script = std::move(script);
  ASSERT_EQ(host.RunHeadless(o), o.frames);
  Canvas::GetInstance().SetSurfaceManager(nullptr);
}

class SurfaceScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas::ResetForTest();
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
  }
  void TearDown() override {
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
    SurfaceManagerBase::UpdateAutoSafeArea();
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    Canvas::ResetForTest();
  }
  testsupport::ConfigSnapshot config_;
};

}  // namespace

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
    OrvelPlugin::SetSensorHousingAlignment(Alignment::Left);
    RunWindow(BEZELLESS_W, BEZELLESS_H, c.x, c.y);
    EXPECT_EQ(OrvelPlugin::GetSensorHousing(), c.side);
  }
  OrvelPlugin::SetSensorHousingAlignment(Alignment::Right);
  RunWindow(BEZELLESS_W, BEZELLESS_H, BEZELLESS_W - 30, BEZELLESS_H / 2.0f);
  EXPECT_EQ(OrvelPlugin::GetSensorHousing(), Alignment::Left) << "and back from the right";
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
    SurfaceManagerBase::UpdateAutoSafeArea();
    EXPECT_EQ(SurfaceManagerBase::GetAutoSafeArea(3), c.bottom);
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
  Keypad* const own = &canvas.GetFocusKeypad();
  struct Case {
    const char* name;
    std::shared_ptr<UIComponent> onLower, onTop;
    int winner;  // 0 the canvas's own, 1 the lower form's component, 2 the top form's
  };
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
  explicit LookingComponent(const std::vector<SurfaceBase::TouchPointPtr>& points)
      : UIComponent(String(u"looking")), points_(points) {}
  void OnUpdate() override { found = SurfaceBase::SearchTouchId(points_, 7); }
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
    p->component->component = owner;
    return p;
  };
  points.push_back(point(inside));
  points.push_back(point(nullptr));
  EXPECT_EQ(SurfaceBase::SearchTouchId(points, 7), 1) << "outside every component: the point registered outside";
  inside->Update(true);
  EXPECT_EQ(inside->found, 0);
  other->Update(true);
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
  surface.SetScrollComponent(3, IntArray{4});
  surface.SetTouch(true);
  const auto owner = std::make_shared<ScrollingComponent>(surface);
  owner->Update(true);
  ASSERT_NE(owner->area, nullptr);
  EXPECT_EQ(owner->area->component.lock().get(), owner.get());
  EXPECT_TRUE(owner->area->isLock);
  ASSERT_FALSE(owner->area->option->args.IsNull());
  EXPECT_EQ(owner->area->option->args[1], 0) << "taller than wide: vertical";
  EXPECT_TRUE(surface.GetComponents().empty()) << "nothing is registered while touched";
  Canvas::ResetForTest();
}

}  // namespace orvel
