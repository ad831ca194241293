// Touch surfaces driven through the headless host: scripted touches become
// motion events, the surface manager's touch step turns them into touch
// events on the areas registered in the previous paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/Joystick.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

namespace {

// Surfaces and the headless screen share this height, and Ey() flips against it, so the three must
// stay equal for a scripted touch to land where the areas are.
constexpr int32_t SCREEN_H = 280;

// One delivered event copied into plain numbers, so a test can read it after the event object is
// gone. `frame` is the frame of delivery, not the one the script named.
struct Seen {
  int32_t frame;
  int32_t type;
  int32_t id;
  int32_t x;
  int32_t pinch;
};

struct Area {
  int32_t id, x, y, w, h;
  std::function<TouchOption::Ptr()> option;  // none: no option
};

// Registers its areas at every paint while `registering` says so, and
// keeps every touch event it is handed.
class AreaSurface final : public SurfaceBase {
 public:
  void OnTouchEvent(TouchEvent& e) override {
    // The callback runs before the event is stored, so an event whose callback throws never
    // appears in `seen`. The failing-handler test depends on this order.
    if (onEvent) onEvent(*this, e);
    seen.push_back({IApplication::TotalFrames(), e.type, e.component ? e.component->id : -1, e.x, e.pinch});
  }
  void Draw(Graphics& /*g*/) override {
    for (const Area& a : areas) {
      // The option function runs again at every paint, so a function that calls
      // TouchOption::Create() asks for an option per paint, while one that captures an option
      // hands back the same one.
      if (!registering || registering(a.id)) AddTouchComponent(a.id, a.x, a.y, a.w, a.h, 0, a.option ? a.option() : nullptr);
    }
  }
  bool IsGameSurface() override { return true; }
  void RotateClear() override {}
  // Event types of one area, in order.
  std::vector<int32_t> Types(int32_t id, int32_t fromFrame = 0, int32_t toFrame = 1 << 30) const {
    // Both frame bounds are inclusive: Types(1, 17, 17) gives the events of frame 17 alone, and
    // the default upper bound lies far past any run in these tests.
    std::vector<int32_t> out;
    for (const Seen& s : seen) {
      if (s.id == id && s.frame >= fromFrame && s.frame <= toFrame) out.push_back(s.type);
    }
    return out;
  }
  std::vector<Area> areas;
  std::function<bool(int32_t)> registering;
  std::function<void(AreaSurface&, TouchEvent&)> onEvent;  // runs before an event is kept
  std::vector<Seen> seen;
};

// The touch step the form stack runs once per frame, left out in the frames
// `skipStep` names (so that two motions fall into one step).
class StepManager final : public SurfaceManagerBase {
 public:
  void DoEvents() override {
    // A skipped frame only leaves out the step. Motions still arrive in it, so the next step finds
    // those of two frames together.
    if (!skipStep || !skipStep(IApplication::TotalFrames())) SurfaceManagerBase::DoEvents();
  }
  std::function<bool(int32_t)> skipStep;
};

// Records the terminate flag of every back key it offers to the forms.
class WatchManager final : public FormManagerBase {
 public:
  using FormManagerBase::ProcessBackKey;
  void ProcessBackKey(bool terminate) override {
    // Noted before the forms see the key, so the list holds what was offered, whether or not a
    // form takes it.
    backKeys.push_back(terminate);
    FormManagerBase::ProcessBackKey(terminate);
  }
  std::vector<bool> backKeys;
};

class TouchApp final : public IApplication {
 public:
  // The resets come before Init(this), so that clearing the thread and engine state left by an
  // earlier app cannot undo this app's own setup. The destructor goes the other way round and
  // detaches the app first.
  explicit TouchApp(bool joystick = false) : joystick_(joystick) {
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~TouchApp() override {
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // Both maps are static because the caller receives a pointer that has to stay valid after the
    // return. They differ only in the joystick switch.
    static const Config::Overrides config{{u"OMBRA_EDITOR", false}};
    static const Config::Overrides withJoystick{{u"OMBRA_EDITOR", false}, {u"JOYSTICK_ENABLE", true}};
    return joystick_ ? &withJoystick : &config;
  }
  void OnCreate() override {
    // The canvas is given the address of a member, so the app has to outlive every use of that
    // manager. Tests declare the app as a local, and TearDown() resets the canvas after it is
    // gone.
    Canvas::GetInstance().SetSurfaceManager(&manager);
    // `form` is read here, so a test must set it before Run(). Without one, a plain form is
    // pushed, because the touch step runs as part of the form stack.
    fm.Push(form ? form : std::make_shared<FormBase>(0));
  }
  // The form stack runs the touch step before the forms' update; a
  // handler's HandlerFailure is counted, as the host would report it.
  void OnUpdate() override {
    // Only HandlerFailure is swallowed; any other exception leaves OnUpdate(). `onFailure` runs
    // once the stack has unwound, so it sees the surface as the broken step left it, before the
    // next motion arrives.
    try {
      fm.Execute();
    } catch (const HandlerFailure&) {
      ++failures;
      if (onFailure) onFailure();
    }
  }
  struct HandlerFailure {};
  int32_t failures = 0;
  std::function<void()> onFailure;
  // The form stack's repaint runs the registration bracket around the
  // surfaces' drawing.
  void OnDraw() override { fm.OnDraw(); }
  StepManager manager;
  WatchManager fm;
  FormPtr form;

 private:
  bool joystick_ = false;
};

class TouchSurfaceTest : public ::testing::Test {
 protected:
  // The table-driven tests also call this by hand for each case, since gtest runs it once per test
  // and the canvas, input and option pool would otherwise carry over from the previous case.
  void SetUp() override {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    TouchOption::ResetForTest();
  }
  void TearDown() override {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    TouchOption::ResetForTest();
    // These are static settings which the app's configuration overrides, so they are put back for
    // the tests that run later in the same process.
    Config::OMBRA_EDITOR = true;
    Config::JOYSTICK_ENABLE = false;
  }
  // Runs `frames` frames with the given surfaces on the manager.
  void Run(TouchApp& app, const std::vector<std::shared_ptr<AreaSurface>>& surfaces, engine::InputScript script,
           int32_t frames) {
    // Surfaces join the list in the order given. That order decides which of two overlapping areas
    // with equal priority gets the touch.
    for (const auto& s : surfaces) {
      s->SetSize(240, SCREEN_H);
      app.manager.GetSurfaceList().push_back(s);
    }
    engine::Host host(app);
    engine::HeadlessOptions o;
    o.frames = frames;
    o.width = 240;
    o.height = SCREEN_H;
    // A virtual clock keeps the timing independent of how fast the machine runs, which the exact
    // frame numbers in the tests need.
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    o.script = std::move(script);
    host.RunHeadless(o);
  }
  // The script counts y from the bottom and the areas count it from the top. Ey(50) is 280 - 50 =
  // 230, which reaches the surface as y 50 again.
  static float Ey(float y) { return static_cast<float>(SCREEN_H) - y; }  // screen y to engine y
};

using T = TouchEvent;

}  // namespace

// Reads private state of SurfaceBase, so it has to be the very class that is named there as a
// friend. It therefore stands outside the unnamed namespace, where it would be a different type.
// QueueLength() is the size of the storage, Queued() the number of entries in use.
class SurfaceBaseTestPeer {
 public:
  static size_t QueueLength(const SurfaceBase& s) { return s.delay_.size(); }
  static size_t Queued(const SurfaceBase& s) { return s.delayNum_; }
  static bool Locked(const SurfaceBase& s) { return s.lock_; }
};

// With the step of frame 14 left out, the step of 15 meets a touch that has already ended. The
// whole list is compared, so it also shows that no ENTER or ON is sent for a finger that was never
// resting on the area at a step.
TEST_F(TouchSurfaceTest, ATapWithinOneStepGivesDownClickUpLeaveLostAndNothingAfter) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 100, 100, nullptr}};
  // The press arrives in frame 13 and the release in 14; frame 14 has no step.
  app.manager.skipStep = [](int32_t frame) { return frame == 14; };
  engine::InputScript script;
  script.TouchBegin(12, 0, 50, Ey(50)).TouchEnd(12, 0, 50, Ey(50));
  Run(app, {s}, script, 20);
  EXPECT_EQ(s->Types(1), (std::vector<int32_t>{T::TYPE_DOWN, T::TYPE_CLICK, T::TYPE_UP, T::TYPE_LEAVE, T::TYPE_LOST}));
}

// The limit itself counts as a drag: from x 50, a release at 64 is 14 units away and clicks, while
// one at 65 is exactly 15 away and drags. UP, LEAVE and LOST follow in both cases.
TEST_F(TouchSurfaceTest, AReleaseWithinFifteenUnitsIsAClickAndFurtherADrag) {
  struct Case {
    float releaseX;
    std::vector<int32_t> atRelease;
  } const cases[] = {
      {64, {T::TYPE_CLICK, T::TYPE_UP, T::TYPE_LEAVE, T::TYPE_LOST}},
      {65, {T::TYPE_DRAG, T::TYPE_UP, T::TYPE_LEAVE, T::TYPE_LOST}},
  };
  for (const Case& c : cases) {
    SetUp();
    TouchApp app;
    auto s = std::make_shared<AreaSurface>();
    s->areas = {{1, 0, 0, 200, 100, nullptr}};
    engine::InputScript script;
    script.TouchBegin(12, 0, 50, Ey(50)).TouchEnd(15, 0, c.releaseX, Ey(50));
    Run(app, {s}, script, 22);
    // The release reaches the surfaces in frame 16 and the step in 17.
    EXPECT_EQ(s->Types(1, 17, 17), c.atRelease) << c.releaseX;
    EXPECT_TRUE(s->Types(1, 18).empty()) << c.releaseX;
  }
}

// The finger is never lifted, so the run ends with the touch still on. A scripted touch of frame
// 12 arrives in 13 and is handled by the step of 14, the two-frame delay that the other tests
// count with as well.
TEST_F(TouchSurfaceTest, AHeldFingerGivesOneOnPerStepAtItsPosition) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 100, 100, nullptr}};
  engine::InputScript script;
  script.TouchBegin(12, 0, 30, Ey(40));
  Run(app, {s}, script, 20);
  // Down in the step of frame 14, the hold right after the first positive
  // event, then one hold per step.
  EXPECT_EQ(s->Types(1, 14, 14), (std::vector<int32_t>{T::TYPE_ENTER, T::TYPE_ON, T::TYPE_DOWN}));
  // The upper bound equals the number of frames run. Comparing frame by frame catches a doubled or
  // missing hold that a total would hide.
  for (int32_t frame = 15; frame <= 20; ++frame) {
    EXPECT_EQ(s->Types(1, frame, frame), std::vector<int32_t>{T::TYPE_ON}) << frame;
  }
  ASSERT_FALSE(s->seen.empty());
  EXPECT_EQ(s->seen.back().x, 30);
}

// Area 1 covers x 0 to 50 and area 2 starts at 50, so the move to 70 scripted for frame 14 changes
// areas in the step of 16.
TEST_F(TouchSurfaceTest, SlidingFromOneAreaOntoAnotherLeavesTheFirstAndMovesOnTheSecond) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 50, 100, nullptr}, {2, 50, 0, 100, 100, nullptr}};
  engine::InputScript script;
  script.TouchBegin(12, 0, 20, Ey(50));
  script.TouchMove(14, 0, 70, Ey(50)).TouchMove(15, 0, 75, Ey(50)).TouchMove(16, 0, 80, Ey(50));
  script.TouchEnd(17, 0, 80, Ey(50));
  Run(app, {s}, script, 22);
  EXPECT_EQ(s->Types(1, 16), (std::vector<int32_t>{T::TYPE_LEAVE, T::TYPE_LOST}));
  // The finger rests on area 2 in three steps, hence three ONs, but the first of the three moves
  // shows up as ENTER and leaves two MOVEs. There is no LOST at the end, since that went to area
  // 1, where the touch began.
  EXPECT_EQ(s->Types(2), (std::vector<int32_t>{T::TYPE_ENTER, T::TYPE_ON, T::TYPE_MOVE, T::TYPE_ON, T::TYPE_MOVE,
                                                T::TYPE_ON, T::TYPE_UP, T::TYPE_LEAVE}))
      << "no drag and no click on the area the touch did not go down on";
}

TEST_F(TouchSurfaceTest, AnAreaThatStopsBeingRegisteredWhileTouchedIsCancelled) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 100, 100, nullptr}};
  // A step tests against the areas of the paint before it. The paint of frame 15 still registers
  // the area, so the step of 16 sends ON; the paint of 16 registers none, so the step of 17
  // cancels.
  s->registering = [](int32_t) { return IApplication::TotalFrames() < 16; };
  engine::InputScript script;
  script.TouchBegin(12, 0, 50, Ey(50));
  Run(app, {s}, script, 20);
  // The step of frame 17 finds no area of the touch lists registered: each
  // list (went down on, is on) cancels its point; nothing follows.
  EXPECT_EQ(s->Types(1, 17, 17), (std::vector<int32_t>{T::TYPE_CANCEL, T::TYPE_CANCEL}));
  EXPECT_TRUE(s->Types(1, 18).empty());
  EXPECT_EQ(s->Types(1, 16, 16), std::vector<int32_t>{T::TYPE_ON});
}

TEST_F(TouchSurfaceTest, TwoFingersSpreadingFortyPixelsPinch) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 240, 200, nullptr}};
  // Both fingers move in frame 16 (they form the pair) and spread by 40 in
  // 17; the step of frame 18 sees both.
  app.manager.skipStep = [](int32_t frame) { return frame == 18; };
  engine::InputScript script;
  script.TouchBegin(12, 0, 100, Ey(100)).TouchBegin(13, 1, 140, Ey(100));
  // The fingers are 141 - 101 = 40 apart after the first pair of moves and 161 - 81 = 80 after the
  // second, so the pinch value expected below is the growth of 40.
  script.TouchMove(16, 0, 101, Ey(100)).TouchMove(16, 1, 141, Ey(100));
  script.TouchMove(17, 0, 81, Ey(100)).TouchMove(17, 1, 161, Ey(100));
  Run(app, {s}, script, 22);
  std::vector<Seen> pinches;
  for (const Seen& e : s->seen) {
    if (e.type == T::TYPE_PINCH_START || e.type == T::TYPE_PINCH) pinches.push_back(e);
  }
  // An assertion that stops the test, because the lines below index both entries.
  ASSERT_EQ(pinches.size(), 2u);
  EXPECT_EQ(pinches[0].type, T::TYPE_PINCH_START);
  EXPECT_EQ(pinches[1].type, T::TYPE_PINCH);
  EXPECT_EQ(pinches[1].pinch, 40);
}

// Guards against picking the pair by position in the motion's list instead of by finger id.
TEST_F(TouchSurfaceTest, AThirdFingerAheadOfFingerZeroLeavesThePairToFingersZeroAndOne) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 240, 200, nullptr}};
  app.manager.skipStep = [](int32_t frame) { return frame == 18; };
  engine::InputScript script;
  // Fingers 0, 1 and 2 go down; finger 0 lifts and a fourth touch takes id
  // 0, so the moves list the fingers as 1, 2, 0.
  script.TouchBegin(10, 10, 100, Ey(100)).TouchBegin(11, 11, 140, Ey(100)).TouchBegin(11, 12, 200, Ey(150));
  // The numbers 10 to 13 belong to the script, while the surface sees small ids that are reused:
  // touch 13 takes id 0, which touch 10 has just given up.
  script.TouchEnd(12, 10, 100, Ey(100)).TouchBegin(13, 13, 100, Ey(100));
  script.TouchMove(16, 13, 101, Ey(100)).TouchMove(16, 11, 141, Ey(100)).TouchMove(16, 12, 201, Ey(150));
  // Finger 2 barely moves, so a wrong pair shows. Fingers 1 and 2 go from 60 to 41 apart in x and
  // draw closer, whereas fingers 0 and 1 go from 40 to 80.
  script.TouchMove(17, 13, 81, Ey(100)).TouchMove(17, 11, 161, Ey(100)).TouchMove(17, 12, 202, Ey(150));
  Run(app, {s}, script, 22);
  std::vector<int32_t> pinches;
  for (const Seen& e : s->seen) {
    if (e.type == T::TYPE_PINCH) pinches.push_back(e.pinch);
  }
  ASSERT_FALSE(pinches.empty()) << "fingers 0 and 1 form the pair wherever they stand in the motion";
  EXPECT_EQ(pinches.back(), 40);
}

// The very first event throws, and the tests below look at three things: the surface is unlocked,
// the lost press does not come back, and a second tap behaves like a normal one.
TEST_F(TouchSurfaceTest, AFailingHandlerEndsItsStepAndLaterTouchesWorkOnce) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 100, 100, nullptr}};
  int32_t failedIn = -1;
  s->onEvent = [&failedIn](AreaSurface&, TouchEvent&) {
    // Fails once only. The stored frame both disarms the handler and marks where the window of the
    // first tap starts.
    if (failedIn == -1) {
      failedIn = IApplication::TotalFrames();
      throw TouchApp::HandlerFailure{};
    }
  };
  // Starts as true so that the expectation also fails when `onFailure` never runs.
  bool lockedAfterFailure = true;
  app.onFailure = [&] { lockedAfterFailure = SurfaceBaseTestPeer::Locked(*s); };
  engine::InputScript script;
  script.TouchBegin(12, 0, 50, Ey(50)).TouchEnd(12, 0, 50, Ey(50));
  script.TouchBegin(17, 0, 60, Ey(60)).TouchEnd(17, 0, 60, Ey(60));
  Run(app, {s}, script, 24);
  ASSERT_EQ(app.failures, 1);
  EXPECT_FALSE(lockedAfterFailure) << "motions between steps are taken at once, not queued";
  // The failed step's press is not offered again; its release still ends
  // the touch.
  const std::vector<int32_t> first = s->Types(1, failedIn, 16);
  EXPECT_EQ(std::count(first.begin(), first.end(), T::TYPE_DOWN), 0) << ::testing::PrintToString(first);
  // Zero clicks or one are both accepted for the interrupted tap; what must not happen is a
  // repeat.
  EXPECT_LE(std::count(first.begin(), first.end(), T::TYPE_CLICK), 1) << ::testing::PrintToString(first);
  // The second tap is scripted for frame 17, so this window starts after the one above, which ends
  // at 16.
  const std::vector<int32_t> later = s->Types(1, 17);
  EXPECT_EQ(std::count(later.begin(), later.end(), T::TYPE_CLICK), 1) << "the second tap clicks once";
  EXPECT_EQ(std::count(later.begin(), later.end(), T::TYPE_DOWN), 1);
}

// Feeding from inside a handler is what makes the surface queue: the step is still running, so the
// motions cannot be taken at once.
TEST_F(TouchSurfaceTest, MotionsFedDuringAStepWaitInABoundedQueueAndTheLatestMoveWins) {
  TouchApp app;
  auto s = std::make_shared<AreaSurface>();
  s->areas = {{1, 0, 0, 240, 200, nullptr}};
  bool fed = false;
  size_t queuedDuringStep = 0;
  s->onEvent = [&](AreaSurface& surface, TouchEvent&) {
    if (fed) return;
    // Set before the loop, so that later events, including those the fed moves cause, do not feed
    // another 5000.
    fed = true;
    for (int32_t i = 0; i < 5000; ++i) {
      // These motions go straight to the surface and skip the host, so the y of 70 is already a
      // screen coordinate and needs no Ey().
      surface.OnReceiveTouchEvent(MotionEvent(MotionEvent::ACTION_MOVE, IntArray{0},
                                              FloatArray{static_cast<float>(i % 200), 70.0f}, FloatArray{0, 0, 0}));
    }
    queuedDuringStep = SurfaceBaseTestPeer::Queued(surface);
    EXPECT_LE(SurfaceBaseTestPeer::QueueLength(surface), 256u);
  };
  engine::InputScript script;
  script.TouchBegin(12, 0, 50, Ey(50));
  Run(app, {s}, script, 18);
  ASSERT_TRUE(fed);
  // 5000 moves against a limit of 256 fill the queue exactly. The later moves still have to be
  // kept somewhere, which the check for x 199 covers.
  EXPECT_EQ(queuedDuringStep, 256u);
  EXPECT_EQ(SurfaceBaseTestPeer::Queued(*s), 0u) << "the queue is received once the step ends";
  // The last queued entry held the last move fed (x 4999 % 200 = 199).
  bool sawLatest = false;
  for (const Seen& e : s->seen) sawLatest = sawLatest || (e.frame > 12 && e.id == 1 && e.x == 199);
  EXPECT_TRUE(sawLatest);
}

// Both areas cover the same square, so only order and flags decide. The expected result for the
// second area is `!firstWins || secondToo`: true, false and true for the three rows.
TEST_F(TouchSurfaceTest, AreasCompeteByPriorityAcrossSurfaces) {
  struct Case {
    const char* name;
    int32_t firstFlag;
    int32_t secondFlag;
    bool firstWins;
    bool secondToo;
  } const cases[] = {
      {"equal priorities: the second surface", 0, 0, false, false},
      {"top priority on the first surface", TouchOption::FLAG_TOP_PRIORITY, 0, true, false},
      {"the second area lets the touch through", 0, TouchOption::FLAG_THROUGH, true, true},
  };
  for (const Case& c : cases) {
    SetUp();
    TouchApp app;
    auto first = std::make_shared<AreaSurface>();
    auto second = std::make_shared<AreaSurface>();
    // A flag of 0 means no option at all, so the area competes with its default priority. `f` is
    // captured by value because the function runs later, at each paint.
    first->areas = {{1, 0, 0, 100, 100, [f = c.firstFlag] { return f ? TouchOption::Create(f) : nullptr; }}};
    second->areas = {{2, 0, 0, 100, 100, [f = c.secondFlag] { return f ? TouchOption::Create(f) : nullptr; }}};
    engine::InputScript script;
    script.TouchBegin(12, 0, 50, Ey(50)).TouchEnd(14, 0, 50, Ey(50));
    Run(app, {first, second}, script, 18);
    // Any event counts here, not just a click, so a losing area must have received nothing
    // whatsoever.
    const bool firstClicked = !first->Types(1).empty();
    const bool secondClicked = !second->Types(2).empty();
    EXPECT_EQ(firstClicked, c.firstWins) << c.name;
    EXPECT_EQ(secondClicked, !c.firstWins || c.secondToo) << c.name;
  }
}

// The script holds no touches, so a click can only come from the bound button. The button goes
// down twice, in frames 5 and 9, and the total must still be one.
TEST_F(TouchSurfaceTest, ABoundControllerButtonClicksItsAreaOnceWithoutAFinger) {
  TouchApp app(true);
  auto s = std::make_shared<AreaSurface>();
  int32_t clicks = 0;
  int32_t clickType = -1;
  // One option kept across passes (held), so the binding is set up once.
  auto option = TouchOption::Create();
  option->hasCount = 1;
  // The handler sits on the option, not on the surface, so the count does not depend on what
  // AreaSurface records.
  option->Button(static_cast<int32_t>(Joystick::Buttons::A), 0, 0, 0, 100).OnTouchEvent([&](TouchEvent& e) {
    ++clicks;
    clickType = e.type;
  });
  s->areas = {{1, 0, 0, 100, 100, [option] { return option; }}};
  engine::InputScript script;
  script.JoystickDown(5, 0).JoystickUp(6, 0).JoystickDown(9, 0).JoystickUp(10, 0);
  Run(app, {s}, script, 14);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clickType, T::TYPE_CLICK);
}

namespace {

// What a form saw in each of its updates.
class WatchForm final : public FormBase {
 public:
  WatchForm() : FormBase(7) {}
  // The label is taken from `right` here, so a test has to set it before the form is pushed.
  bool Init() override {
    Canvas& c = Canvas::GetInstance();
    c.SetSoftLabel(String(u""), String(right), String(), String());
    c.UpdateSoftLabel();
    return true;
  }
  // One sample per update goes into all five lists, so index i in any of them belongs to update i
  // + 1.
  bool Update() override {
    Canvas& c = Canvas::GetInstance();
    soft2.push_back(c.CheckKeyState(Canvas::KEY_SOFT2));
    back.push_back(c.CheckKeyPulse(Canvas::KEY_BACK));
    down.push_back(c.GetJoystickDown(0));
    up.push_back(c.GetJoystickUp(0));
    press.push_back(c.GetJoystickPress(0));
    return true;
  }
  // Returning true claims the key, so this form's count matches the number of keys offered to the
  // stack.
  bool ProcessBackKey() override {
    ++backKeysTaken;
    return true;
  }
  const char16_t* right = u"";
  std::vector<bool> soft2, back, down, up, press;
  size_t backKeysTaken = 0;
};

// Keeps the raw key rows the merge reports.
class KeySurface final : public SurfaceBase {
 public:
  void OnKeyDown(int32_t keyCode, const KeyEvent& /*evt*/) override { downs.push_back(keyCode); }
  using SurfaceBase::OnKeyDown;
  std::vector<int32_t> downs;
};

}  // namespace

// The two keys overlap: Return is held from 3 to 7 and Space from 5 to 9. Both count as the
// keypad's Enter, so Space going down while Return is held must not report a second press.
TEST_F(TouchSurfaceTest, HoldingReturnThenSpaceIsOneEnterDownAndUp) {
  TouchApp app;
  auto keys = std::make_shared<KeySurface>();
  // Added by hand because Run() takes only AreaSurface objects; it is given an empty list instead.
  app.manager.GetSurfaceList().push_back(keys);
  auto form = std::make_shared<WatchForm>();
  app.form = form;
  engine::InputScript script;
  script.KeyDown(3, engine::keycode::RETURN).KeyDown(5, engine::keycode::SPACE);
  script.KeyUp(7, engine::keycode::RETURN).KeyUp(9, engine::keycode::SPACE);
  Run(app, {}, script, 14);
  EXPECT_EQ(keys->downs, std::vector<int32_t>{engine::keycode::KEYPAD_ENTER});
}

// The label of the right soft key decides what Escape does. With "Back" it presses that soft key
// and the forms are offered no back key; with another label the forms get a back key with the
// terminate flag. Backspace offers one without the flag.
TEST_F(TouchSurfaceTest, EscapePressesTheBackSoftKeyOrRunsTheBackKeyOfTheForms) {
  struct Case {
    const char16_t* right;
    int32_t keyCode;
    bool soft2;
    std::vector<bool> backKeys;  // terminate flags of the back keys offered to the forms
  } const cases[] = {
      {u"Back", engine::keycode::ESCAPE, true, {}},
      {u"OK", engine::keycode::ESCAPE, false, {true}},
      {u"", engine::keycode::BACKSPACE, false, {false}},
  };
  for (const Case& c : cases) {
    SetUp();
    TouchApp app;
    auto form = std::make_shared<WatchForm>();
    form->right = c.right;
    app.form = form;
    engine::InputScript script;
    script.KeyDown(4, c.keyCode).KeyUp(5, c.keyCode);
    Run(app, {}, script, 9);
    // Searches every update, since the test cares that the press was seen, not in which frame.
    const bool anySoft2 = std::find(form->soft2.begin(), form->soft2.end(), true) != form->soft2.end();
    const bool anyBack = std::find(form->back.begin(), form->back.end(), true) != form->back.end();
    EXPECT_EQ(anySoft2, c.soft2) << c.keyCode;
    EXPECT_TRUE(anyBack) << "the back press is set; " << c.keyCode;
    EXPECT_EQ(app.fm.backKeys, c.backKeys) << c.keyCode;
    EXPECT_EQ(form->backKeysTaken, c.backKeys.size()) << "the top form takes each; " << c.keyCode;
  }
}

// The down signal repeats for a held button: once at the press, then again from the 11th decision
// on. The release scripted for frame 17, twelve after the press, makes decision 13 the first one
// without it.
TEST_F(TouchSurfaceTest, AButtonHeldForTwelveDecisionsIsDownInOneElevenAndTwelveAndUpInThirteen) {
  TouchApp app(true);
  auto form = std::make_shared<WatchForm>();
  app.form = form;
  engine::InputScript script;
  script.JoystickDown(5, 0).JoystickUp(17, 0);
  Run(app, {}, script, 22);
  // The press reaches the decision of frame 6 (the form's 6th update).
  ASSERT_GE(form->down.size(), 19u);
  for (size_t d = 1; d <= 14; ++d) {
    // Decision 1 is the 6th update, hence index 5 = 1 + 4.
    const size_t i = d + 4;
    const bool expectDown = d == 1 || d == 11 || d == 12;
    EXPECT_EQ(form->down[i], expectDown) << "decision " << d;
    EXPECT_EQ(form->up[i], d == 13) << "decision " << d;
    EXPECT_EQ(form->press[i], d <= 12) << "decision " << d;
  }
}

// A line needs a numeric button, a key and a numeric visibility. Of the stored text, the lines
// with too few fields, the empty one, the one starting with x and the one ending in ? are dropped;
// the leading spaces before 0 are tolerated.
TEST(JoystickOnceButtons, DamagedStoredLinesAreSkipped) {
  Joystick::ResetForTest();
  PlayerPrefs::SetString(String(Joystick::ONCEBUTTON_PREF_KEY),
                         String(u"  0,Title_start,1\nbroken\n\n1,Menu_x\nx,Menu_y,1\n3,Menu_z,0\n2,Menu_w,?\n"));
  const std::vector<Joystick::OnceButton>& hints = Joystick::GetOnceButtons();
  ASSERT_EQ(hints.size(), 2u);
  EXPECT_EQ(hints[0].button_, Joystick::Buttons::A);
  EXPECT_EQ(hints[0].key_, String(u"Title_start"));
  EXPECT_TRUE(hints[0].visible_);
  EXPECT_EQ(hints[1].button_, Joystick::Buttons::Y);
  EXPECT_FALSE(hints[1].visible_);
  // Saved back, only the sound lines remain.
  Joystick::SaveOnceButtons();
  // Writing back normalizes the text: the leading spaces and the final line break are gone as
  // well.
  EXPECT_EQ(PlayerPrefs::GetString(String(Joystick::ONCEBUTTON_PREF_KEY)), String(u"0,Title_start,1\n3,Menu_z,0"));
  // The list is read again after a further reset, so the empty result shows that the stored text
  // is cleared too and not just the list in memory.
  Joystick::ResetOnceButtons();
  Joystick::ResetForTest();
  EXPECT_TRUE(Joystick::GetOnceButtons().empty());
  Joystick::ResetForTest();
}

}  // namespace orvel
