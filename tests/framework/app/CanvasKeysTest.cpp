/*
 * Drives the one shared Canvas with simulated keypad presses, controller states and touches, and
 * checks what its key checks answer. A press from KeyDown shows in the key state once
 * DecideKeyState has run; the checks then read that state, unless an input guard silences them.
 * Guards come in three kinds: by time, until no key is held, and by a form on top. The last tests
 * add surfaces and follow touches and presses to them. As the canvas and the inputs outlive a
 * test, the fixtures reset them before and after.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "tests/framework/app/CanvasTestPeer.h"
#include "framework/app/Config.h"
#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "framework/app/KInput.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace orvel {

namespace {

class CanvasKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas::ResetForTest();
    KInput::SetAnyKey(false);
  }
  void TearDown() override {
    Canvas::ResetForTest();
    KInput::SetAnyKey(false);
  }
  Canvas& canvas() { return Canvas::GetInstance(); }
  void decide() { canvas().CurrentKeypad().DecideKeyState(); }
  // One frame with a new press: KeyDown alone does not change the key state, so the decision has
  // to follow. Calling decide() again without a KeyUp gives a later frame of the same press.
  void press(int32_t key) {
    canvas().KeyDown(key);
    decide();
  }

  // Declared before scoped_, which takes it in its initializer. Time moves only when a test calls
  // Set, so guard limits can be hit to the millisecond.
  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
};

// A 500 ms guard set at 1000000 ends at 1000500: it holds at +499 and is over at +500. An end more
// than 10000 ms ahead counts as no guard. This also covers a clock set back by 20000 ms, which
// would otherwise leave 20500 ms to wait.
TEST_F(CanvasKeysTest, ATimeGuardSilencesChecksUntilItsEndButNeverLongerThanTenSeconds) {
  const struct {
    const char* label;
    int64_t guardMs;
    int64_t advanceMs;
    bool guarded;
  } cases[] = {
      {"within 500 ms", 500, 0, true},
      {"at 499 ms", 500, 499, true},
      {"at the end", 500, 500, false},
      {"20000 ms lies too far ahead", 20000, 0, false},
      {"10000 ms holds", 10000, 0, true},
      {"a clock set back", 500, -20000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Canvas::ResetForTest();
    canvas().SetInputGuard(c.guardMs);
    clock_->Set(1'000'000 + c.advanceMs);
    press(Canvas::KEY_SELECT);
    EXPECT_EQ(canvas().CheckInputGuard(), c.guarded);
    EXPECT_EQ(canvas().CheckKeyPulse(Canvas::KEY_SELECT), !c.guarded);
    EXPECT_EQ(canvas().GetKeyState(), Canvas::KEY_SELECT) << "the decided state ignores the guard";
    // Back at the start time, the 500 ms guard would hold again if only the clock were asked. The
    // case "at the end" must still answer false, because the check that found the guard over has
    // ended it.
    clock_->Set(1'000'000);
    EXPECT_EQ(canvas().CheckInputGuard(), c.guarded && c.advanceMs >= 0)
        << "an ended guard stays ended";
  }
}

TEST_F(CanvasKeysTest, TheAnyKeyGuardHoldsUntilNothingIsHeldThenEnds) {
  press(Canvas::KEY_SELECT);
  KInput::SetAnyKey(true);
  // Set while a key is held. SELECT is already decided as pressed, so the false answers that
  // follow come from the guard and not from a missing press.
  canvas().SetInputGuardKey();
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_SELECT));
  EXPECT_FALSE(canvas().CheckKeyRepeat(Canvas::KEY_SELECT));
  KInput::SetAnyKey(false);
  EXPECT_TRUE(canvas().CheckKeyState(Canvas::KEY_SELECT));
  KInput::SetAnyKey(true);
  EXPECT_TRUE(canvas().CheckKeyPulse(Canvas::KEY_SELECT)) << "the guard is gone for good";
}

// Adds nothing to FormBase, since the guard test uses only a form's place in the manager and its
// process mode.
class PlainForm : public FormBase {
 public:
  using FormBase::FormBase;
};

TEST_F(CanvasKeysTest, AFormGuardsOnlyWhileOnTopAndLeavesWhenFinished) {
  testsupport::TestApplication app;
  FormManagerBase manager;
  auto guardForm = std::make_shared<PlainForm>(1);
  auto above = std::make_shared<PlainForm>(2);
  ASSERT_TRUE(manager.Push(guardForm));
  canvas().SetInputGuard(guardForm, true);
  // Setting the guard for a form that already has it must do no harm.
  canvas().SetInputGuard(guardForm, true);
  press(Canvas::KEY_SELECT);
  EXPECT_TRUE(canvas().CheckInputGuard());
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_SELECT));

  // The guard of guardForm is still set, but only the top form counts, so covering it is enough to
  // let input through.
  ASSERT_TRUE(manager.Push(above));
  EXPECT_FALSE(canvas().CheckInputGuard()) << "not the top form";
  canvas().SetInputGuard(above, true);
  EXPECT_TRUE(canvas().CheckInputGuard());
  // Taken back so that the last part can check setting it a second time.
  canvas().SetInputGuard(above, false);

  guardForm->SetProcessMode(FormManagerBase::MODE_FINISH);
  EXPECT_FALSE(canvas().CheckInputGuard());
  guardForm->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
  EXPECT_FALSE(canvas().CheckInputGuard()) << "a finished form left the list";

  canvas().SetInputGuard(above, true);
  above->SetProcessMode(FormManagerBase::MODE_PREUPDATE);
  EXPECT_TRUE(canvas().CheckInputGuard()) << "added again after leaving";
}

// A trigger name is answered by its soft key as well as by its own keypad bits: KEY_ZL by
// KEY_SOFT3 or bit 6, KEY_ZR by KEY_SOFT4 or bit 7. In the first frame of a press the state,
// repeat and pulse checks agree, so one expected value serves all three.
TEST_F(CanvasKeysTest, TriggersAnswerForTheirSoftKeyOrTheirOwnBits) {
  const struct {
    const char* label;
    int32_t pressed;
    int32_t name;
    bool expected;
  } cases[] = {
      {"soft key 3 for ZL", Canvas::KEY_SOFT3, Canvas::KEY_ZL, true},
      {"keypad 6 is bit 6 of ZL", Canvas::KEY_6, Canvas::KEY_ZL, true},
      {"soft key 4 for ZR", Canvas::KEY_SOFT4, Canvas::KEY_ZR, true},
      {"soft key 4 is not ZL", Canvas::KEY_SOFT4, Canvas::KEY_ZL, false},
      {"keypad 7 is bit 7 of ZR", Canvas::KEY_7, Canvas::KEY_ZR, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    Canvas::ResetForTest();
    press(c.pressed);
    EXPECT_EQ(canvas().CheckKeyState(c.name), c.expected);
    EXPECT_EQ(canvas().CheckKeyRepeat(c.name), c.expected);
    EXPECT_EQ(canvas().CheckKeyPulse(c.name), c.expected);
  }
}

TEST_F(CanvasKeysTest, ControllerNamesAskTheControllerOnly) {
  Config::JOYSTICK_ENABLE.store(true);
  // The flag is global, so it is switched off again however the test is left, including by a
  // failed ASSERT.
  sys::ScopeGuard restore([] { Config::JOYSTICK_ENABLE.store(false); });
  CanvasTestPeer::EndJoystickStartGuard(canvas());
  press(Canvas::KEY_A);  // bits 0 and 12 on the keypad
  // Release, decision and new press make two separate presses, which is what the double check
  // further down needs.
  canvas().KeyUp(Canvas::KEY_A);
  decide();
  press(Canvas::KEY_A);
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_A)) << "the keypad's bits do not answer";
  EXPECT_TRUE(canvas().CheckKeyDouble(Canvas::KEY_A, 4)) << "the double press asks the keypad";

  // Index 0 is KEY_A. A count of 3 with both marks off is a button held for some time; a count of
  // 0 with the last mark on, used below, is the frame of its release. So state and pulse are true
  // at different times, unlike on the keypad, where a new press answers both.
  CanvasTestPeer::SetJoystick(canvas(), 0, 3, false, false);
  EXPECT_TRUE(canvas().CheckKeyState(Canvas::KEY_A));
  EXPECT_FALSE(canvas().CheckKeyPulse(Canvas::KEY_A)) << "held, not yet released";
  CanvasTestPeer::SetJoystick(canvas(), 0, 0, false, true);
  EXPECT_TRUE(canvas().CheckKeyPulse(Canvas::KEY_A)) << "the pulse is the release";
  CanvasTestPeer::SetJoystick(canvas(), 1, 1, true, false);
  // Index 1 is KEY_B. The first frame of a press answers the repeat check at once, even with 99
  // passed.
  EXPECT_TRUE(canvas().CheckKeyRepeat(Canvas::KEY_B, 99));

  // The controller state set above is left as it is, so the false answer comes from the flag
  // alone.
  Config::JOYSTICK_ENABLE.store(false);
  EXPECT_FALSE(canvas().CheckKeyRepeat(Canvas::KEY_B)) << "no controller without JOYSTICK_ENABLE";
}

TEST_F(CanvasKeysTest, SelectCountsTheHeldOkButtonWhenAsked) {
  Config::JOYSTICK_ENABLE.store(true);
  sys::ScopeGuard restore([] { Config::JOYSTICK_ENABLE.store(false); });
  CanvasTestPeer::EndJoystickStartGuard(canvas());
  CanvasTestPeer::SetJoystick(canvas(), 0, 1, true, false);  // A held
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_SELECT));
  // With this option on, the state check for SELECT also accepts the controller's OK button. That
  // is A (index 0) by default and B (index 1) once the keys are swapped, so the held A then stops
  // counting.
  CanvasTestPeer::SetSelectToAButton(canvas(), true);
  EXPECT_TRUE(canvas().CheckKeyState(Canvas::KEY_SELECT));
  EXPECT_FALSE(canvas().CheckKeyPulse(Canvas::KEY_SELECT)) << "only the state check";
  canvas().SetJoystickKeyReverse(true);
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_SELECT)) << "B is OK when swapped";
  EXPECT_EQ(canvas().GetJoystickKeyOK(), 1);
}

// The type starts at 1 and goes up by one per release, wrapping from 3 to 0, so four releases in
// the editor give 2, 3, 0, 1. Outside the editor it stays 1.
TEST_F(CanvasKeysTest, ReleasingF6InTheEditorCyclesTheGlyphSets) {
  engine::Input::ResetForTest();
  engine::InputState& in = engine::Input::State();
  for (const bool editor : {false, true}) {
    SCOPED_TRACE(editor);
    Config::OMBRA_EDITOR = editor;
    Canvas::ResetForTest();
    std::vector<int32_t> types;
    for (int i = 0; i < 4; ++i) {
      in.KeyDown(engine::keycode::F6);
      in.BeginFrame(1.0f / 60);
      canvas().DecideKeyState();  // held: no change
      in.KeyUp(engine::keycode::F6);
      // Decided before the next BeginFrame, so the release is seen in the frame in which it
      // happens; each round must give exactly one step.
      canvas().DecideKeyState();
      in.BeginFrame(1.0f / 60);
      types.push_back(canvas().GetJoystickButtonType());
    }
    EXPECT_EQ(types, editor ? (std::vector<int32_t>{2, 3, 0, 1}) : (std::vector<int32_t>{1, 1, 1, 1}));
  }
  Config::OMBRA_EDITOR = true;
  engine::Input::ResetForTest();
}

// A name made of two buttons gives the index of the first: KEY_A | KEY_B gives 0, not 1. Names
// without a controller button, such as KEY_LEFT and KEY_GAMEPAD1, give -1.
TEST_F(CanvasKeysTest, ControllerIndexOfKeyNames) {
  const struct {
    int32_t key;
    int32_t index;
  } cases[] = {
      {Canvas::KEY_LEFT, -1},           {Canvas::KEY_A, 0},
      {Canvas::KEY_A | Canvas::KEY_B, 0}, {Canvas::KEY_ZR, 9},
      {Canvas::KEY_RSTICK_DOWN, 23},     {Canvas::KEY_GAMEPAD1, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(Canvas::GetJoystickIndex(c.key), c.index) << c.key;
}

TEST_F(CanvasKeysTest, PressesFromCode) {
  canvas().KeyDown(Canvas::KEY_SOFT1, true);
  decide();
  EXPECT_TRUE(canvas().CheckKeyState(Canvas::KEY_SOFT1));
  // A second decision without a KeyUp in between: a soft key pressed this way drops out by itself.
  decide();
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_SOFT1)) << "a held soft key holds one frame";

  // Skips the decision and answers the pulse check at once, but leaves the held state alone, so a
  // state check does not see it.
  canvas().KeyClickImmediate(Canvas::KEY_5);
  EXPECT_TRUE(canvas().CheckKeyPulse(Canvas::KEY_5)) << "seen before any decision";
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_5));

  // Presses between Begin and End are marked as physical. The mark outlasts EndPhysicalInput and
  // is still there after the decision; it goes when the key is released.
  canvas().BeginPhysicalInput();
  canvas().KeyClick(Canvas::KEY_9);
  canvas().EndPhysicalInput();
  decide();
  EXPECT_TRUE(canvas().CheckKeyPulse(Canvas::KEY_9));
  EXPECT_TRUE(canvas().CheckPhysicalKey());
  canvas().KeyUp(Canvas::KEY_9);
  decide();
  EXPECT_FALSE(canvas().CheckKeyState(Canvas::KEY_9));
  EXPECT_FALSE(canvas().CheckPhysicalKey());

  // -1 has every bit set, so if it were taken as a key mask it would press all keys at once.
  canvas().KeyDown(-1);
  canvas().KeyClick(Canvas::Keys::None);
  canvas().KeyClickImmediate(-1);
  decide();
  EXPECT_EQ(canvas().GetKeyState(), 0) << "-1 presses nothing";
}

// With an interval of 3 the repeat answers in frame 1, is silent in 2 and 3, and then answers in
// frames 4 and 5. KeyDown comes again in each frame, as from a key that stays held.
TEST_F(CanvasKeysTest, TheCheckUsesTheDefaultIntervals) {
  canvas().SetKeyRepeatInterval(3);
  for (int32_t f = 1; f <= 5; ++f) {
    canvas().KeyDown(Canvas::KEY_RIGHT);
    decide();
    EXPECT_EQ(canvas().CheckKeyRepeat(Canvas::Keys::Right), f == 1 || f >= 4) << "frame " << f;
  }
}

// Four of the six calls raise the counter although the guard silences the checks, so counting must
// not depend on the answer given.
TEST_F(CanvasKeysTest, UpAndDownChecksAreCountedEvenWhenGuarded) {
  canvas().SetInputGuard(500);
  canvas().CheckKeyPulse(Canvas::KEY_UP);
  canvas().CheckKeyRepeat(Canvas::KEY_DOWN);
  canvas().CheckKeyDouble(Canvas::KEY_DOWN);
  canvas().GetKeyPulse(Canvas::KEY_UP);
  canvas().CheckKeyState(Canvas::KEY_UP);
  canvas().CheckKeyPulse(Canvas::KEY_UP | Canvas::KEY_DOWN);
  EXPECT_EQ(canvas().GetCheckUpDownKeyCount(), 4);
}

TEST_F(CanvasKeysTest, ClearKeyBufferFromAWorkerWaitsForTheUiThread) {
  testsupport::TestApplication app;
  canvas().KeyDown(Canvas::KEY_SELECT);
  decide();
  std::atomic<bool> done{false};
  // ClearKeyBuffer called off the UI thread returns only after that thread has done the work. This
  // thread therefore has to keep running ExecuteUIMethods until done is set; joining the worker
  // first would leave both waiting for each other.
  std::thread worker([&] {
    canvas().ClearKeyBuffer();
    done.store(true);
  });
  ASSERT_TRUE(testsupport::SpinUntil([&] { return done.load(); }, [&] { app.ExecuteUIMethods(); }));
  worker.join();
  EXPECT_EQ(canvas().GetKeyState(), 0);
  EXPECT_EQ(canvas().GetKeypadState(), 0);
  EXPECT_TRUE(canvas().IsInvalidTouch());
}

// Notes what the canvas hands it, in one log shared by the surfaces.
class RecordingSurface : public SurfaceBase {
 public:
  // Keeps a reference to the log, which must outlive the surface.
  RecordingSurface(int32_t name, std::vector<std::vector<int32_t>>& log) : name_(name), log_(log) {}
  // An entry is the surface's name, 100 plus the action, then id, x and y for each pointer. A down
  // event of pointer 0 at the origin on surface 2 becomes {2, 100, 0, 0, 0}. Coordinates are cut
  // to whole numbers.
  void OnReceiveTouchEvent(const MotionEvent& evt) override {
    std::vector<int32_t> entry{name_, 100 + evt.GetAction()};
    for (int32_t i = 0; i < evt.GetPointerCount(); ++i) {
      entry.insert(entry.end(), {evt.GetPointerId(i), sys::ToInt(evt.GetX(i)), sys::ToInt(evt.GetY(i))});
    }
    log_.push_back(entry);
  }
  void OnKeyDown(int32_t key) override { log_.push_back({name_, key}); }

 private:
  int32_t name_;
  std::vector<std::vector<int32_t>>& log_;
};

class PadSurface : public RecordingSurface {
 public:
  using RecordingSurface::RecordingSurface;
  // Overrides the clear with nothing, so a canvas clear leaves this surface's clear mark unset.
  void ClearTouchEvent() override {}
};

class CanvasSurfacesTest : public CanvasKeysTest {
 protected:
  // The canvas is reset by the base first and gets its surfaces afterwards. It receives a plain
  // pointer to manager_, and TearDown resets the canvas while that member still exists.
  void SetUp() override {
    CanvasKeysTest::SetUp();
    engine::Engine::ResetForTest();
    engine::Input::ResetForTest();
    // The last surface in the list is the topmost, so pad_ (name 2) is served before first_ (name
    // 1).
    manager_.GetSurfaceList() = {first_, pad_};
    canvas().SetSurfaceManager(&manager_);
  }
  void TearDown() override {
    engine::Input::ResetForTest();
    CanvasKeysTest::TearDown();
  }

  // Declared before the surfaces, whose initializers take a reference to it; members are destroyed
  // in reverse order, so the log also goes after the fixture's own hold on them.
  std::vector<std::vector<int32_t>> log_;
  std::shared_ptr<RecordingSurface> first_ = std::make_shared<RecordingSurface>(1, log_);
  std::shared_ptr<PadSurface> pad_ = std::make_shared<PadSurface>(2, log_);
  SurfaceManagerBase manager_;
};

// The expected log has six entries: one touch, one KeyDown and one KeyClick, each for two
// surfaces. The trackball event answers true but reaches no surface, and neither KeyUp nor a press
// of -1 leaves an entry.
TEST_F(CanvasSurfacesTest, EventsAndPressesReachTheSurfacesTopmostFirst) {
  const MotionEvent down(MotionEvent::ACTION_DOWN, IntArray(1), FloatArray(2), FloatArray());
  EXPECT_TRUE(canvas().OnTouchEvent(down));
  EXPECT_TRUE(canvas().OnTrackballEvent(down));
  canvas().KeyDown(Canvas::KEY_1);
  canvas().KeyUp(Canvas::KEY_1);
  canvas().KeyClick(Canvas::KEY_2);
  canvas().KeyDown(-1);
  EXPECT_EQ(log_, (std::vector<std::vector<int32_t>>{
                      {2, 100, 0, 0, 0}, {1, 100, 0, 0, 0}, {2, Canvas::KEY_1}, {1, Canvas::KEY_1},
                      {2, Canvas::KEY_2}, {1, Canvas::KEY_2}}));
  canvas().SetSurfaceManager(nullptr);
  EXPECT_TRUE(canvas().OnTouchEvent(down)) << "no surfaces: still true";
}

TEST_F(CanvasSurfacesTest, ClearingDropsTouchesAndCancelsCancelledFingers) {
  auto& input = engine::Input::State();
  // This finger gives the expected entry: x 10.7 is cut to 10, and y becomes 540 - 100.2 = 439.8,
  // cut to 439. The surfaces see it as pointer 0, not 7, and 103 is 100 plus the cancel action.
  input.TouchBegin(7, 10.7f, 100.2f);
  input.BeginFrame(0.1f);
  // Still down when the buffer is cleared, but not cancelled, so it must leave no entry in the
  // log.
  input.TouchBegin(8, 50.0f, 60.0f);
  input.TouchCancel(7);
  first_->SetTouch(true);
  pad_->SetTouch(true);
  canvas().ClearKeyBuffer();
  EXPECT_FALSE(first_->IsTouch());
  EXPECT_FALSE(pad_->IsTouch());
  EXPECT_EQ(first_->GetInvalidTouchFrames(), 2);
  EXPECT_TRUE(first_->IsClearTouchEvent());
  EXPECT_FALSE(pad_->IsClearTouchEvent()) << "the pad surface ignores the clear";
  EXPECT_TRUE(canvas().IsInvalidTouch());
  // Only the cancelled finger, its y turned to a top-left origin (540 high).
  EXPECT_EQ(log_, (std::vector<std::vector<int32_t>>{{2, 103, 0, 10, 439}, {1, 103, 0, 10, 439}}));
}

}  // namespace
}  // namespace orvel
