// The key merge's pointer emulations driven through the headless host: the
// desktop mouse becomes one pointer's motion events, the zoom keys and the
// wheel become a two-finger pinch, and a surface's view cursor follows the
// application's mouse cursor.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/app/TouchOption.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/type/Point.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestApplication.h"

namespace orvel {

namespace {

namespace kc = engine::keycode;

// The surface in each run is given this same size, so a point on the screen and a point on the
// surface have equal coordinates and expected positions need no conversion.
constexpr int32_t SCREEN_W = 240;
constexpr int32_t SCREEN_H = 280;

// Scripted mouse positions count y upward from the bottom edge, while events count it downward
// from the top. Ey(60) is 280 - 60 = 220, which a surface receives as 60 again; a scripted y of
// -20 arrives as 280 + 20 = 300.
float Ey(float y) { return static_cast<float>(SCREEN_H) - y; }  // screen y to engine y

// One motion event as a surface received it.
struct Motion {
  // The frame and the time are recorded for the lift check of the pinch test and play no part in
  // equality.
  int32_t frame;
  int32_t action;
  std::vector<float> pos;
  bool mouse;
  bool right;
  int64_t time;
  // Leaves out frame and time, so expected lists write 0 for both. Positions are compared exactly,
  // and because the vector holds two values per pointer, a wrong number of pointers fails as well.
  bool operator==(const Motion& o) const {
    return action == o.action && pos == o.pos && mouse == o.mouse && right == o.right;
  }
};

// Renders a list for failure messages only. It includes the frame, which equality ignores, so that
// a failure also shows when each event came.
std::string Describe(const std::vector<Motion>& ms) {
  std::string out;
  for (const Motion& m : ms) {
    out += "[f" + std::to_string(m.frame) + " a" + std::to_string(m.action);
    for (const float v : m.pos) out += " " + std::to_string(v);
    out += m.mouse ? " mouse" : "";
    out += m.right ? " right" : "";
    out += "]";
  }
  return out;
}

// Keeps every motion event it is handed; may register one right-click area.
class MotionSurface final : public SurfaceBase {
 public:
  void OnReceiveTouchEvent(const MotionEvent& evt) override {
    std::vector<float> pos;
    // Flattens the pointers in index order: one finger gives {x, y}, two give {x0, y0, x1, y1}.
    // The expected lists rely on this layout.
    for (int32_t i = 0; i < evt.GetPointerCount(); ++i) pos.insert(pos.end(), {evt.GetX(i), evt.GetY(i)});
    // The time comes from the current clock, the same source that MouseApp uses for its frame
    // times, so the two can be subtracted from each other.
    got.push_back({IApplication::TotalFrames(), evt.GetAction(), pos, evt.IsMousePointer(), evt.isRightClick,
                   sys::Clock::Current().NowMillis()});
  }
  void Draw(Graphics& /*g*/) override {
    // The area is registered while drawing, so the flag has to be set before the run starts. It
    // spans (0, 0) to (100, 100) and therefore holds the test's click at (40, 40).
    if (rightClickArea) AddTouchComponent(1, 0, 0, 100, 100, 0, TouchOption::Create(TouchOption::FLAG_RIGHT_CLICK));
  }
  // The pinch tests set 2. With 1 the wheel drives the arrow keys and no pinch is expected, not
  // even from the zoom keys.
  int32_t GetMouseWheelMode() override { return wheelMode; }
  bool IsGameSurface() override { return true; }
  void RotateClear() override {}
  std::vector<Motion> got;
  int32_t wheelMode = 0;
  bool rightClickArea = false;
};

// Notes, per update, the frame's time and whether keypad 4's key is held.
class KeyForm final : public FormBase {
 public:
  KeyForm() : FormBase(0) {}
  bool Update() override {
    // Every update in which the key reads as held adds its frame, so a key held over two updates
    // leaves two entries, not one.
    if (Canvas::GetInstance().CheckKeyState(Canvas::KEY_4)) key4Frames.push_back(IApplication::TotalFrames());
    return true;
  }
  std::vector<int32_t> key4Frames;
};

// Application under the headless host: it sets the platform switches, owns the surface manager and
// the form stack, and logs per frame what the tests compare afterwards. Declare one per case,
// after Reset(), because its constructor and destructor reset engine-wide state.
class MouseApp final : public IApplication {
 public:
  MouseApp(int32_t appliType, bool editor, bool joystick) : appliType_(appliType) {
    // Threads and engine state left by an earlier application are dropped before this one is
    // installed.
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    // Desktop builds here start without the splash, so input reaches the game at once.
    config_ = {{u"OMBRA_EDITOR", editor}, {u"JOYSTICK_ENABLE", joystick}, {u"SPLASH", int32_t{0}}};
    // Comes after config_ is filled, because GetConfiguration() hands out a pointer to that member
    // and a reader must find the overrides complete.
    Init(this);
  }
  ~MouseApp() override {
    // Withdraws the pointer given in the constructor while the members still exist; the resets
    // then follow in the constructor's order.
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override { return &config_; }
  void OnCreate() override {
    // The build type is written directly to the field here, while the editor, joystick and splash
    // settings travel through the configuration overrides.
    Config::APPLI_TYPE = appliType_;
    Canvas::GetInstance().SetSurfaceManager(&manager);
    fm.Push(form);
  }
  void OnUpdate() override {
    // Logged before anything else in the update, once per frame, so frame n is found at index n -
    // 1.
    frameTimes.push_back(sys::Clock::Current().NowMillis());
    if (TotalFrames() == captureAt) {
      // The stack is paused before the request, so that a capture can only show up if the request
      // also resumes the stack.
      fm.SetPause(true);
      Canvas::GetInstance().CaptureStart();
    }
    // Read after the request but before Execute(), so the requesting frame itself still logs false
    // and a capture appears in a later entry at the earliest.
    capturing.push_back(fm.IsCapturing());
    fm.Execute();
  }
  // The form stack's repaint runs the registration bracket around the
  // surfaces' drawing.
  void OnDraw() override { fm.OnDraw(); }
  SurfaceManagerBase manager;
  FormManagerBase fm;
  std::shared_ptr<KeyForm> form = std::make_shared<KeyForm>();
  std::vector<int64_t> frameTimes;  // index: frame - 1
  int32_t captureAt = -1;           // the frame that asks for a screenshot, after pausing the stack
  std::vector<bool> capturing;      // the stack's capture flag, per frame

 private:
  int32_t appliType_;
  Config::Overrides config_;
};

class CanvasMouseTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  // Clears the process-wide canvas, input, touch option and key flags. The table-driven tests also
  // call it at the top of each case, since SetUp and TearDown run only once around the whole
  // table.
  static void Reset() {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    TouchOption::ResetForTest();
    KInput::SetAnyKey(false);
    KInput::SetAnyJoystick(false);
  }
  // Plays one script against one surface for a fixed number of frames. When it returns the host is
  // gone, but the application and the surface still hold their logs for the checks.
  static void Run(MouseApp& app, const std::shared_ptr<MotionSurface>& s, engine::InputScript script, int32_t frames) {
    s->SetSize(SCREEN_W, SCREEN_H);
    // The surface joins the list before the host starts, so it is present from the first frame. It
    // is the only one added, which makes it the first surface.
    app.manager.GetSurfaceList().push_back(s);
    engine::Host host(app);
    engine::HeadlessOptions o;
    o.frames = frames;
    o.width = SCREEN_W;
    o.height = SCREEN_H;
    // A virtual clock keeps the frame times independent of the speed of the machine, which the
    // half-second lift check needs.
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    o.script = std::move(script);
    host.RunHeadless(o);
  }
  // The applications' configurations set fields (the splash among them):
  // every field goes back after each case.
  testsupport::ConfigSnapshot config_;
};

using M = MotionEvent;

}  // namespace

// Checks that the emulation works in the desktop store build and in the editor, and that a phone
// build ignores the same script. The device the canvas ends up with is checked too.
TEST_F(CanvasMouseTest, TheDesktopMouseIsOnePointerPressedDraggedAndReleased) {
  engine::InputScript press;
  // The move comes before the press in the same frame, so the press already lands at (50, 60).
  press.MouseMove(12, 50, Ey(60)).MouseDown(12, engine::MouseButton::Left);
  press.MouseMove(13, 55, Ey(60));
  // Both 55 and 55.7 come down to pixel 55, so the five scripted steps after positioning the mouse
  // yield four events: down, two moves and up.
  press.MouseMove(14, 55.7f, Ey(60));  // less than a whole pixel: no event
  press.MouseMove(15, 55, Ey(70));
  press.MouseUp(16, engine::MouseButton::Left);
  // Scripted y -20 becomes 300 on a surface 280 high. The press and release are still delivered,
  // but the canvas reports the keyboard as the current device instead of the mouse.
  engine::InputScript outside;  // below the first surface
  outside.MouseMove(12, 50, -20).MouseDown(12, engine::MouseButton::Left).MouseUp(13, engine::MouseButton::Left);
  struct Case {
    const char* name;
    int32_t appliType;
    bool editor;
    engine::InputScript script;
    std::vector<Motion> want;
    Canvas::InputDevices device;
  } const cases[] = {
      {"desktop store build", Config::APPLITYPE_STEAM, false, press,
       {{0, M::ACTION_DOWN, {50, 60}, true, false, 0},
        {0, M::ACTION_MOVE, {55, 60}, true, false, 0},
        {0, M::ACTION_MOVE, {55, 70}, true, false, 0},
        {0, M::ACTION_UP, {55, 70}, true, false, 0}},
       Canvas::InputDevices::Mouse},
      {"editor", Config::APPLITYPE_ANDROID, true, press,
       {{0, M::ACTION_DOWN, {50, 60}, true, false, 0},
        {0, M::ACTION_MOVE, {55, 60}, true, false, 0},
        {0, M::ACTION_MOVE, {55, 70}, true, false, 0},
        {0, M::ACTION_UP, {55, 70}, true, false, 0}},
       Canvas::InputDevices::Mouse},
      {"phone: the mouse is left out", Config::APPLITYPE_ANDROID, false, press, {}, Canvas::InputDevices::Unknown},
      {"outside the game view", Config::APPLITYPE_STEAM, false, outside,
       {{0, M::ACTION_DOWN, {50, 300}, true, false, 0}, {0, M::ACTION_UP, {50, 300}, true, false, 0}},
       Canvas::InputDevices::Keyboard},
  };
  for (const Case& c : cases) {
    Reset();
    MouseApp app(c.appliType, c.editor, false);
    auto s = std::make_shared<MotionSurface>();
    // The last scripted step is at frame 16; the frames after it would reveal a surplus event,
    // since the lists must match in full.
    Run(app, s, c.script, 20);
    EXPECT_EQ(s->got, c.want) << c.name << ": " << Describe(s->got);
    EXPECT_EQ(Canvas::GetInstance().GetCurrentInputDevice(), c.device) << c.name;
  }
}

// Runs the same right click three times. The press carries the right-click mark and the release
// does not; with a controller the click becomes a key and no motion event arrives.
TEST_F(CanvasMouseTest, TheRightButtonClicksOnlyRightClickAreasAndIsKeypadFourWithAController) {
  struct Case {
    const char* name;
    bool area;
    bool joystick;
    std::vector<Motion> want;
    // Pressed at script frame 13 and released at 15, the button is seen as held in the updates of
    // frames 14 and 15.
    std::vector<int32_t> key4Frames;
  } const cases[] = {
      {"over a right-click area", true, false,
       {{0, M::ACTION_DOWN, {40, 40}, true, true, 0}, {0, M::ACTION_UP, {40, 40}, true, false, 0}}, {}},
      {"over no such area", false, false, {}, {}},
      {"with a controller", false, true, {}, {14, 15}},
  };
  for (const Case& c : cases) {
    Reset();
    MouseApp app(Config::APPLITYPE_STEAM, false, c.joystick);
    auto s = std::make_shared<MotionSurface>();
    s->rightClickArea = c.area;
    engine::InputScript script;
    // The move at frame 12 has no button down, and no case expects an event for it.
    script.MouseMove(12, 40, Ey(40)).MouseDown(13, engine::MouseButton::Right).MouseUp(15, engine::MouseButton::Right);
    Run(app, s, script, 20);
    EXPECT_EQ(s->got, c.want) << c.name << ": " << Describe(s->got);
    EXPECT_EQ(app.form->key4Frames, c.key4Frames) << c.name;
  }
}

TEST_F(CanvasMouseTest, ZoomInputIsATwoFingerPinchThatLiftsHalfASecondAfterItsLastStep) {
  // Screen 240 x 280: the centre is (120, 140), the fingers start 62 pixels
  // apart and one zoom step moves the second one by 20 * 240 / 1920 = 2.5.
  struct Case {
    const char* name;
    int32_t appliType;
    bool editor;
    int32_t wheelMode;
    // A key held from frame 12 to 14 counts as two zoom steps, just like two wheel turns in
    // successive frames, so all the pinch cases share one expected sequence.
    std::function<void(engine::InputScript&)> input;  // two merges of zoom input
    // Zooming in starts with the first finger on the centre and the second at 120 + 62 = 182.
    // Zooming out starts with the first finger at 120 - 62 = 58, which leaves the fingers room to
    // approach each other.
    std::vector<float> start;                          // x0, y, x1, y; empty: no pinch
    float step;
  } const cases[] = {
      {"plus zooms in from the centre", Config::APPLITYPE_ANDROID, false, 2,
       [](engine::InputScript& s) { s.KeyDown(12, kc::PLUS).KeyUp(14, kc::PLUS); }, {120, 140, 182, 140}, 2.5f},
      {"keypad minus zooms out from both sides", Config::APPLITYPE_ANDROID, false, 2,
       [](engine::InputScript& s) { s.KeyDown(12, kc::KEYPAD_MINUS).KeyUp(14, kc::KEYPAD_MINUS); },
       {58, 140, 182, 140}, -2.5f},
      {"colon on the phone", Config::APPLITYPE_ANDROID, false, 2,
       [](engine::InputScript& s) { s.KeyDown(12, kc::COLON).KeyUp(14, kc::COLON); }, {120, 140, 182, 140}, 2.5f},
      {"caret in the editor", Config::APPLITYPE_ANDROID, true, 2,
       [](engine::InputScript& s) { s.KeyDown(12, kc::CARET).KeyUp(14, kc::CARET); }, {120, 140, 182, 140}, 2.5f},
      {"colon is no zoom key on the desktop", Config::APPLITYPE_STEAM, false, 2,
       [](engine::InputScript& s) { s.KeyDown(12, kc::COLON).KeyUp(14, kc::COLON); }, {}, 0},
      {"the phone's wheel", Config::APPLITYPE_ANDROID, false, 2,
       [](engine::InputScript& s) { s.Wheel(12, 1).Wheel(13, 1); }, {120, 140, 182, 140}, 2.5f},
      {"no pinch while the wheel drives the arrow keys", Config::APPLITYPE_ANDROID, false, 1,
       [](engine::InputScript& s) { s.KeyDown(12, kc::PLUS).KeyUp(14, kc::PLUS); }, {}, 0},
  };
  for (const Case& c : cases) {
    Reset();
    MouseApp app(c.appliType, c.editor, false);
    auto s = std::make_shared<MotionSurface>();
    s->wheelMode = c.wheelMode;
    engine::InputScript script;
    c.input(script);
    // The run is far longer than the input so that it also covers the wait of half a second before
    // the fingers lift.
    Run(app, s, script, 90);
    if (c.start.empty()) {
      EXPECT_TRUE(s->got.empty()) << c.name << ": " << Describe(s->got);
      continue;
    }
    const float x0 = c.start[0], y = c.start[1], x1 = c.start[2];
    // Only the second finger moves: 182, 184.5, 187 when zooming in and 182, 179.5, 177 when
    // zooming out. The sequence ends with the second finger's lift; no separate ACTION_UP follows.
    const std::vector<Motion> want = {
        {0, M::ACTION_DOWN, {x0, y}, true, false, 0},
        {0, M::ACTION_POINTER_2_DOWN, {x0, y, x1, y}, true, false, 0},
        {0, M::ACTION_MOVE, {x0, y, x1 + c.step, y}, true, false, 0},
        {0, M::ACTION_MOVE, {x0, y, x1 + 2 * c.step, y}, true, false, 0},
        {0, M::ACTION_POINTER_2_UP, {x0, y, x1 + 2 * c.step, y}, true, false, 0},
    };
    // Has to stop the test on a mismatch, because the lines below index events 3 and 4.
    ASSERT_EQ(s->got, want) << c.name << ": " << Describe(s->got);
    // The fingers lift in the first frame at least 500 ms after the last step.
    const int64_t lastStep = s->got[3].time;
    int32_t liftFrame = 0;
    // Finds the first frame whose time is at least 500 ms after the second move. Index i is frame
    // i + 1; if no frame qualifies, liftFrame stays 0 and the comparison below fails.
    for (size_t i = 0; i < app.frameTimes.size() && liftFrame == 0; ++i) {
      if (app.frameTimes[i] - lastStep > 499) liftFrame = static_cast<int32_t>(i) + 1;
    }
    EXPECT_EQ(s->got[4].frame, liftFrame) << c.name;
  }
}

// Covers the editor's own starting points for a wheel pinch: the first finger sits at x 0 and half
// the screen's height, 280 / 2 = 140.
TEST_F(CanvasMouseTest, TheEditorsWheelZoomsFromTheLeftEdgeOfTheApplication) {
  // The second finger starts 500 pixels to the right, but no nearer than 200
  // to the right edge; each wheel notch (0.1 on the axis) moves it 20.
  struct Case {
    const char* name;
    float notches;
    // The second finger starts at 39, which is 200 left of the last column, 239, because 500 would
    // lie off this narrow screen. Three notches down would give 39 - 60 = -21, and the result is
    // held at 0.
    float x1After;
  } const cases[] = {
      {"turned up", 1, 39 + 20},
      {"turned down", -1, 39 - 20},
      {"turned down further: never left of the first finger", -3, 0},
  };
  for (const Case& c : cases) {
    Reset();
    MouseApp app(Config::APPLITYPE_ANDROID, true, false);
    auto s = std::make_shared<MotionSurface>();
    s->wheelMode = 2;
    engine::InputScript script;
    script.Wheel(12, c.notches);
    Run(app, s, script, 16);
    const std::vector<Motion> want = {
        {0, M::ACTION_DOWN, {0, 140}, true, false, 0},
        {0, M::ACTION_POINTER_2_DOWN, {0, 140, 39, 140}, true, false, 0},
        {0, M::ACTION_MOVE, {0, 140, c.x1After, 140}, true, false, 0},
    };
    // What may follow is the lift, half a second after the step.
    ASSERT_GE(s->got.size(), want.size()) << c.name << ": " << Describe(s->got);
    // Only the first three events are compared, since whether the lift falls within the 16 frames
    // is left open; the size check above keeps the iterator range valid.
    EXPECT_EQ(std::vector<Motion>(s->got.begin(), s->got.begin() + 3), want) << c.name << ": " << Describe(s->got);
    EXPECT_TRUE(s->got.size() == 3 || s->got[3].action == M::ACTION_POINTER_2_UP) << c.name;
  }
}

// The press at frame 14 comes before the half second is over. The second finger's lift is then
// dropped, and the mouse begins a fresh one-pointer sequence at its own position.
TEST_F(CanvasMouseTest, ThePinchEndsWithoutLiftingWhenAButtonGoesDown) {
  MouseApp app(Config::APPLITYPE_STEAM, false, false);
  auto s = std::make_shared<MotionSurface>();
  s->wheelMode = 2;
  engine::InputScript script;
  // Held for one frame only, so there is a single step: 182 + 2.5 = 184.5.
  script.KeyDown(12, kc::PLUS).KeyUp(13, kc::PLUS);
  script.MouseMove(14, 30, Ey(30)).MouseDown(14, engine::MouseButton::Left).MouseUp(15, engine::MouseButton::Left);
  // The run continues long after the release, and the full comparison would fail on any lift that
  // still came within it.
  Run(app, s, script, 60);
  const std::vector<Motion> want = {
      {0, M::ACTION_DOWN, {120, 140}, true, false, 0},
      {0, M::ACTION_POINTER_2_DOWN, {120, 140, 182, 140}, true, false, 0},
      {0, M::ACTION_MOVE, {120, 140, 184.5f, 140}, true, false, 0},
      {0, M::ACTION_DOWN, {30, 30}, true, false, 0},
      {0, M::ACTION_UP, {30, 30}, true, false, 0},
  };
  EXPECT_EQ(s->got, want) << Describe(s->got);
}

// Calls the surface directly without a host, so the test sets the device, the button and the
// application's cursor by hand.
TEST_F(CanvasMouseTest, TheViewCursorFollowsTheMouseOutsideADrag) {
  struct Case {
    const char* name;
    Canvas::InputDevices device;
    bool leftHeld;
    int32_t surfaceX, scale;
    Point want;
  } const cases[] = {
      // Mouse (70, 50) on a surface at x 10 drawn at 200 %: local (30, 25);
      // view at (5, 5), camera at (100, 200), zoom 50 %: 100 + 25 * 2, 200 + 20 * 2.
      {"mouse point", Canvas::InputDevices::Mouse, false, 10, 200, Point(150, 240, 0)},
      {"no mouse point: the given cursor", Canvas::InputDevices::Touch, false, 10, 200, Point(7, 9, 0)},
      {"left button held", Canvas::InputDevices::Mouse, true, 10, 200, Point::Null},
  };
  for (const Case& c : cases) {
    Reset();
    testsupport::TestApplication app;
    Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
    Canvas& canvas = Canvas::GetInstance();
    if (c.leftHeld) engine::Input::State().MouseButtonDown(engine::MouseButton::Left);
    canvas.SetCurrentInputDevice(c.device);
    // Called once in place of a running frame loop, after the button and the device are set, so
    // that the canvas takes them into its key state before the cursor is asked for.
    canvas.DecideKeyState();
    app.SetMouseCursor(Point(70, 50, 0));
    MotionSurface s;
    s.SetLocation(c.surfaceX, 0);
    s.SetScaleRatio(static_cast<float>(c.scale));
    // The arguments are the view's corner (5, 5), the fallback cursor (7, 9), the camera (100,
    // 200) and the zoom in percent. The fallback comes back unchanged, without the camera or zoom
    // applied.
    const Point got = s.GetMouseCursor(5, 5, 7, 9, 100, 200, 50);
    EXPECT_TRUE(got.Equals(c.want)) << c.name << ": " << got.X << "," << got.Y << " empty " << got.IsEmpty();
  }
}

// The application pauses its stack and asks for a screenshot in frame 3. Where the mouse step
// runs, the request leads to a capture; on the phone it has no effect.
TEST_F(CanvasMouseTest, AScreenshotRequestResumesTheStackAndCapturesTheFirstSurfaceOnce) {
  struct Case {
    const char* name;
    int32_t appliType;
    bool editor;
    bool captures;
  } const cases[] = {
      {"editor", Config::APPLITYPE_ANDROID, true, true},
      {"desktop store build", Config::APPLITYPE_STEAM, false, true},
      {"phone: no mouse step", Config::APPLITYPE_ANDROID, false, false},
  };
  for (const Case& c : cases) {
    Reset();
    MouseApp app(c.appliType, c.editor, false);
    app.captureAt = 3;
    auto s = std::make_shared<MotionSurface>();
    Run(app, s, {}, 6);
    ASSERT_EQ(app.capturing.size(), 6u) << c.name;
    // Frame 3 belongs to the false entries because the flag is logged in the very update that
    // makes the request, before the stack executes.
    for (size_t i = 0; i < 3; ++i) EXPECT_FALSE(app.capturing[i]) << c.name << ": frame " << i + 1;
    EXPECT_EQ(app.capturing.back(), c.captures) << c.name;
    // The capture pauses the game again; without it the stack stays paused.
    EXPECT_TRUE(app.fm.IsPause()) << c.name;
  }
}

}  // namespace orvel
