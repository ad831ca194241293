// The application component and the canvas together: key presses reach the
// forms' key checks through the once-per-frame decision, every repaint runs
// inside the paint bracket, pointer events become motion events, and the
// application's switches and queries that read the canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/KInput.h"
#include "framework/app/MotionEvent.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/framework/app/CanvasTestPeer.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/FormSurface.h"
#include "tests/support/TestApplication.h"

namespace orvel {

namespace {

namespace kc = engine::keycode;

// What a form saw of the canvas in one update.
struct Seen {
  // Taken from IApplication::TotalFrames(), which counts from 1, while the script of a headless
  // run counts from 0. An input scripted for frame 3 is therefore seen here with frame 4.
  int32_t frame;
  bool state;
  bool pulse;
  bool secondPulse;
  bool paintOpen;
};

// Checks keys in its update and notes the drawing context in its draw.
class KeyForm final : public FormBase {
 public:
  // Keeps a reference to the vector, so the owner must let it outlive the form. CanvasApp does
  // this by declaring seen before form.
  KeyForm(int32_t key, std::vector<Seen>& seen) : FormBase(0), key_(key), seen_(seen) {}
  bool Update() override {
    Canvas& c = Canvas::GetInstance();
    const bool state = c.CheckKeyState(key_);
    const bool pulse = c.CheckKeyPulse(key_);
    // Asks for the same key again within one update. The first check has already used up the
    // pulse, so the two results together show that a press is handed out once.
    const bool second = c.CheckKeyPulse(key_);
    // A non-null graphics instance means a paint is open, which is how the update records the
    // state of the bracket.
    seen_.push_back({IApplication::TotalFrames(), state, pulse, second, c.GetGraphicsInstance() != nullptr});
    return true;
  }
  void Draw(Graphics& g) override {
    Canvas& c = Canvas::GetInstance();
    drawnWithCanvas.push_back(&g == c.GetGraphicsInstance() && Graphics::Current() == &g);
    // BeginPaint must return null while a bracket is open. Calling it from inside a draw shows
    // both that the bracket is open and that it does not nest.
    nestedPaintRefused.push_back(c.BeginPaint(nullptr, -1) == nullptr);
    contexts.push_back(&g);
  }
  std::vector<bool> drawnWithCanvas;
  std::vector<bool> nestedPaintRefused;
  std::vector<const Graphics*> contexts;

 private:
  int32_t key_;
  std::vector<Seen>& seen_;
};

// Application for the whole-frame tests: it pushes one KeyForm that watches KEY_SELECT, and passes
// updates and draws on to the form manager. The recorded data stays readable after the host has
// run, because the test owns the application.
class CanvasApp final : public IApplication {
 public:
  CanvasApp() {
    // The thread and engine state is static, so it is cleared before Init registers this
    // application. The destructor unregisters first and then clears the same state for the next
    // application.
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
    Init(this);
  }
  ~CanvasApp() override {
    Init(nullptr);
    JThread::ResetForTest();
    engine::Engine::ResetForTest();
  }
  const Config::Overrides* GetConfiguration() const override {
    // Static, because the caller gets a pointer that must stay valid after the function returns.
    // The override turns the editor switch off, so these tests run as the phone build.
    static const Config::Overrides config{{u"OMBRA_EDITOR", false}};
    return &config;
  }
  // A test that brings its own surfaces keeps them.
  void OnCreate() override {
    // Tests that record touches set their own manager before RunHeadless, and replacing it here
    // would leave their surfaces without events.
    if (Canvas::GetInstance().GetSurfaceManager() == nullptr) Canvas::GetInstance().SetSurfaceManager(&surfaces);
    fm.Push(form);
  }
  // Remembers the translation switch before scripted keys can change it, so the Q key test
  // compares against this value and not against an assumed default.
  void OnStart() override { translateAtStart = Language::TranslateEnable(); }
  void OnUpdate() override { fm.Execute(); }
  void OnDraw() override { fm.OnDraw(); }

  bool translateAtStart = false;
  // The order of these members matters: the form refers to seen, and surfaces refers to fm.
  // Members are built from top to bottom and destroyed in reverse, so both referred objects exist
  // for as long as they are needed.
  std::vector<Seen> seen;
  std::shared_ptr<KeyForm> form = std::make_shared<KeyForm>(Canvas::KEY_SELECT, seen);
  FormManagerBase fm;
  testsupport::FormSurfaceManager surfaces{fm, 240, 280};
};

// A surface that keeps the actions of the motion events it receives.
class RecordingSurface final : public SurfaceBase {
 public:
  void OnReceiveTouchEvent(const MotionEvent& evt) override {
    // Action and pointer count are added together, so the same index in both vectors describes the
    // same event.
    actions.push_back(evt.GetAction());
    pointers.push_back(evt.GetPointerCount());
  }
  void OnTouchEvent(TouchEvent& /*evt*/) override {}
  void Draw(Graphics& /*g*/) override {}
  bool IsGameSurface() override { return true; }
  void RotateClear() override {}
  std::vector<int32_t> actions;
  std::vector<int32_t> pointers;
};

// Fixture that clears the static canvas and input state around a test. An application made in a
// test body is destroyed before TearDown runs, so the canvas is reset after the application is
// gone.
class ApplicationCanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    KInput::SetAnyKey(false);
    KInput::SetAnyJoystick(false);
  }
  void TearDown() override {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    // CanvasApp's configuration and some tests turn these static switches off. They are turned on
    // again here so that later tests start with the same values.
    Config::OMBRA_EDITOR = true;
    IApplication::TerminateCheckEnable = true;
  }
  testsupport::ConfigSnapshot config_;
  static engine::HeadlessOptions Options(int32_t frames) {
    engine::HeadlessOptions o;
    o.frames = frames;
    o.width = 240;
    o.height = 280;
    // A new virtual clock per call makes a run independent of real time and of the runs before it.
    o.clock = std::make_shared<sys::VirtualClock>(1000);
    return o;
  }
};

}  // namespace

// Return goes down in script frame 3 and up in 6, so the form sees it held in frames 4, 5 and 6
// with one pulse, in frame 4. Space goes down in frame 5 as the form counts, while the row is
// already held, and must not cause a second pulse there.
TEST_F(ApplicationCanvasTest, AKeyPressReachesTheFormsChecksOnceDecidedPerFrame) {
  CanvasApp app;
  engine::Host host(app);
  engine::HeadlessOptions o = Options(10);
  o.script.KeyDown(3, kc::RETURN).KeyUp(6, kc::RETURN);
  // Space is in the same key row: pressing it while return is held makes no
  // second press.
  o.script.KeyDown(4, kc::SPACE).KeyUp(5, kc::SPACE);
  host.RunHeadless(o);

  // An assertion, not an expectation, because the loop below would pass without checking anything
  // if no update had been recorded.
  ASSERT_EQ(app.seen.size(), 10u);
  for (const Seen& s : app.seen) {
    const bool held = s.frame >= 4 && s.frame <= 6;  // frames count from 1; the press arrives in the 4th
    EXPECT_EQ(s.state, held) << "frame " << s.frame;
    EXPECT_EQ(s.pulse, s.frame == 4) << "frame " << s.frame;
    EXPECT_FALSE(s.secondPulse) << "the first check of a frame consumes the pulse; frame " << s.frame;
    EXPECT_FALSE(s.paintOpen) << "no paint is open during an update; frame " << s.frame;
  }
}

TEST_F(ApplicationCanvasTest, EveryRepaintDrawsInsideOnePaintBracketOnTheSharedContext) {
  CanvasApp app;
  engine::Host host(app);
  host.RunHeadless(Options(5));

  const KeyForm& f = *app.form;
  ASSERT_EQ(f.contexts.size(), 5u);
  // Draw adds one entry to all three vectors, so one index is valid for contexts, drawnWithCanvas
  // and nestedPaintRefused.
  for (size_t i = 0; i < f.contexts.size(); ++i) {
    EXPECT_TRUE(f.drawnWithCanvas[i]) << "repaint " << i << " draws on the canvas's open paint";
    EXPECT_TRUE(f.nestedPaintRefused[i]) << "repaint " << i << " has the bracket open";
    EXPECT_EQ(f.contexts[i], f.contexts[0]) << "one shared context";
  }
  EXPECT_EQ(Canvas::GetInstance().GetGraphicsInstance(), nullptr) << "the bracket is closed after the frame";
  // Each update saw the bracket closed again (checked in the update).
  for (const Seen& s : app.seen) EXPECT_FALSE(s.paintOpen);
}

// The soft key is found by comparing label texts, not by position: M presses the left key because
// it shows メニュー, even though the right one shows Back. The back pulse does not depend on a label,
// as the last case shows: escape still gives KEY_BACK while no soft key is pressed.
TEST_F(ApplicationCanvasTest, BackAndMenuKeysPressTheSoftKeyThatShowsTheirLabel) {
  struct Case {
    const char* name;
    int32_t keyCode;
    const char16_t* left;
    const char16_t* right;
    int32_t softKey;  // -1: none
    bool back;
  } const cases[] = {
      {"escape with Back on the right", kc::ESCAPE, u"", u"Back", Canvas::KEY_SOFT2, true},
      {"backspace with 戻る on the left", kc::BACKSPACE, u"戻る", u"", Canvas::KEY_SOFT1, true},
      {"M with メニュー on the left", kc::M, u"メニュー", u"Back", Canvas::KEY_SOFT1, false},
      {"escape with no back label", kc::ESCAPE, u"OK", u"", -1, true},
  };
  for (const Case& c : cases) {
    // The key of the previous case is not released, so without these resets it would still be down
    // in the next one.
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    testsupport::TestApplication app;
    Canvas& canvas = Canvas::GetInstance();
    canvas.SetSoftLabel(Canvas::SOFT_KEY_1, String(c.left));
    canvas.SetSoftLabel(Canvas::SOFT_KEY_2, String(c.right));
    engine::Input::State().KeyDown(c.keyCode);
    canvas.DecideKeyState();
    // The key state may hold other bits, such as the one for the back key, so the comparison is
    // limited to the two soft keys.
    const int32_t softKeys = Canvas::KEY_SOFT1 | Canvas::KEY_SOFT2;
    EXPECT_EQ(canvas.GetKeyState() & softKeys, c.softKey == -1 ? 0 : c.softKey) << c.name;
    EXPECT_EQ(canvas.CheckKeyPulse(Canvas::KEY_BACK), c.back) << c.name;
  }
}

// Checks the direct table from key codes to ids, where -1 means no id. Escape and M give -1 here
// although they can press a soft key: that goes through the labels when the key state is decided.
// The keypad digits give their own number, while ALPHA0 gives -1.
TEST(CanvasKeyIds, KeyCodesToKeyIds) {
  Config::OMBRA_EDITOR = false;  // the meta-key switch is on: shifts are soft keys
  // This test does not use the fixture, so no TearDown restores the switch. The guard does it when
  // the scope ends.
  sys::ScopeGuard restore([] { Config::OMBRA_EDITOR = true; });
  const std::pair<int32_t, int32_t> cases[] = {
      {kc::KEYPAD0, 0},   {kc::KEYPAD0 + 9, 9}, {kc::ASTERISK, Canvas::KEYID_ASTERISK},
      {kc::KEYPAD_MULTIPLY, Canvas::KEYID_ASTERISK}, {kc::HASH, Canvas::KEYID_POUND},
      {kc::KEYPAD_DIVIDE, Canvas::KEYID_POUND}, {kc::LEFT_ARROW, Canvas::KEYID_LEFT},
      {kc::UP_ARROW, Canvas::KEYID_UP}, {kc::RIGHT_ARROW, Canvas::KEYID_RIGHT},
      {kc::DOWN_ARROW, Canvas::KEYID_DOWN}, {kc::RETURN, Canvas::KEYID_SELECT},
      {kc::SPACE, Canvas::KEYID_SELECT}, {kc::KEYPAD_ENTER, Canvas::KEYID_SELECT},
      {kc::LEFT_SHIFT, Canvas::KEYID_SOFT1}, {kc::RIGHT_SHIFT, Canvas::KEYID_SOFT2},
      {kc::LEFT_CONTROL, -1}, {kc::Z, Canvas::KEYID_SOFT3}, {kc::F11, Canvas::KEYID_SOFT3},
      {kc::C, Canvas::KEYID_SOFT4}, {kc::F12, Canvas::KEYID_SOFT4},
      {kc::BACKSPACE, Canvas::KEYID_B_BACK}, {kc::ALPHA0, -1}, {kc::ESCAPE, -1}, {kc::M, -1}, {kc::X, -1},
  };
  for (const auto& [code, id] : cases) EXPECT_EQ(Canvas::GetKeyID(code), id) << "key code " << code;
}

// Only the editor without a controller and with the meta key off uses Z and X as soft keys. In the
// other three cases the shifts take that part; the first of them shows that an enabled controller
// outweighs the editor's "off".
TEST_F(ApplicationCanvasTest, TheSoftKeyRowsFollowTheControllerAndTheMetaKeySwitches) {
  struct Case {
    const char* name;
    bool joystick;
    bool editor;
    const char16_t* metaKey;
    std::vector<int32_t> left, right, select;
  } const cases[] = {
      {"controller", true, true, u"off", {kc::LEFT_SHIFT}, {kc::RIGHT_SHIFT},
       {kc::KEYPAD_ENTER, kc::SPACE, kc::Z, kc::RETURN}},
      {"phone build", false, false, u"off", {kc::LEFT_SHIFT}, {kc::RIGHT_SHIFT},
       {kc::KEYPAD_ENTER, kc::SPACE, kc::Z, kc::RETURN}},
      {"editor, meta key on", false, true, u"on", {kc::LEFT_SHIFT}, {kc::RIGHT_SHIFT},
       {kc::KEYPAD_ENTER, kc::SPACE, kc::Z, kc::RETURN}},
      {"editor, meta key off", false, true, u"off", {kc::Z}, {kc::X}, {kc::KEYPAD_ENTER, kc::SPACE, kc::RETURN}},
  };
  // The fixture's TearDown puts OMBRA_EDITOR back but does not remove the stored preference, so
  // the guard deletes it.
  sys::ScopeGuard restore([] {
    Config::JOYSTICK_ENABLE = false;
    engine::PreferenceStore::DeleteKey(u"DEVCMD_METAKEY");
  });
  for (const Case& c : cases) {
    Config::JOYSTICK_ENABLE = c.joystick;
    Config::OMBRA_EDITOR = c.editor;
    engine::PreferenceStore::SetString(u"DEVCMD_METAKEY", c.metaKey);
    // The switches and the preference must be set before this point: the canvas is reset and
    // obtained again so that the key rows follow the case. GetInstance is called for that effect,
    // and its result is not needed.
    Canvas::ResetForTest();
    Canvas::GetInstance();
    const auto& rows = Canvas::ValidKeys();
    // Stops the test before rows 24 to 26 are read if the table is shorter. Those rows belong to
    // the left soft key, the right soft key and select.
    ASSERT_EQ(rows.size(), 27u) << c.name;
    EXPECT_EQ(rows[24], c.left) << c.name;
    EXPECT_EQ(rows[25], c.right) << c.name;
    // Z may belong to one row only: when it is the left soft key, it is missing from the select
    // row.
    EXPECT_EQ(rows[26], c.select) << c.name;
  }
}

// The touch in frames 2 and 3 must leave no trace in the list. Finger 7 then gives down, move and
// up. Fingers 8 and 9 go down together in frame 16, as the first finger and the second pointer. In
// frame 17 the second pointer's up comes before the final up, although the script ends finger 8
// first.
TEST_F(ApplicationCanvasTest, TouchesBecomeMotionEventsAfterTheFirstTenFrames) {
  CanvasApp app;
  auto surface = std::make_shared<RecordingSurface>();
  SurfaceManagerBase manager;
  manager.GetSurfaceList().push_back(surface);
  engine::Host host(app);
  engine::HeadlessOptions o = Options(20);
  o.script.TouchBegin(2, 1, 10, 10).TouchEnd(3, 1, 10, 10);  // ignored: too early
  o.script.TouchBegin(12, 7, 50, 60).TouchMove(13, 7, 55, 60).TouchEnd(14, 7, 55, 60);
  o.script.TouchBegin(16, 8, 20, 20).TouchBegin(16, 9, 30, 30).TouchEnd(17, 8, 20, 20).TouchEnd(17, 9, 30, 30);
  // Must come before RunHeadless, because OnCreate installs the application's own surfaces if it
  // finds no manager.
  Canvas::GetInstance().SetSurfaceManager(&manager);
  host.RunHeadless(o);

  const std::vector<int32_t> want = {
      MotionEvent::ACTION_DOWN, MotionEvent::ACTION_MOVE, MotionEvent::ACTION_UP,
      MotionEvent::ACTION_DOWN, MotionEvent::ACTION_POINTER_2_DOWN,  // second finger (id 1)
      MotionEvent::ACTION_POINTER_2_UP, MotionEvent::ACTION_UP,
  };
  EXPECT_EQ(surface->actions, want);
}

// The script's ids start at 100, but the event carries the index of the finger, from 0. Finger 0
// gives the plain down, and the other 25 are reported in a single event.
TEST_F(ApplicationCanvasTest, PointerActionsCarryTheFingerIndexEvenForHighFingerIds) {
  CanvasApp app;
  auto surface = std::make_shared<RecordingSurface>();
  SurfaceManagerBase manager;
  manager.GetSurfaceList().push_back(surface);
  Canvas::GetInstance().SetSurfaceManager(&manager);
  engine::Host host(app);
  engine::HeadlessOptions o = Options(20);
  // Fingers 0 .. 25 down in one frame; 25 of them (ids 1 .. 25) share one
  // pointer-down event, whose indices OR together to 31.
  for (int32_t f = 0; f < 26; ++f) o.script.TouchBegin(12, 100 + f, 10.0f + static_cast<float>(f), 10);
  for (int32_t f = 0; f < 26; ++f) o.script.TouchEnd(14, 100 + f, 10.0f + static_cast<float>(f), 10);
  host.RunHeadless(o);

  ASSERT_GE(surface->actions.size(), 2u);
  EXPECT_EQ(surface->actions[0], MotionEvent::ACTION_DOWN);
  // The index sits in the bits above the lowest eight. 1 | 2 | ... | 25 sets the five lowest bits,
  // because 16 | 15 is already 31, so the index part is 31 << 8.
  EXPECT_EQ(surface->actions[1], MotionEvent::ACTION_POINTER_DOWN | (31 << 8));
  EXPECT_EQ(surface->pointers[1], 25);
}

// Finger 3 arrives in frame 14 and turns that frame into one cancel, so neither its own down nor
// the move of finger 1 is delivered. The move in frame 15 and the three ups in frame 16 give no
// event either. Once all are up, the touch in frame 19 starts again with a plain down.
TEST_F(ApplicationCanvasTest, ThreeFingersInDebugCancelTouchesUntilEveryFingerIsUp) {
  Config::DEBUG = true;
  CanvasApp app;
  auto surface = std::make_shared<RecordingSurface>();
  SurfaceManagerBase manager;
  manager.GetSurfaceList().push_back(surface);
  Canvas::GetInstance().SetSurfaceManager(&manager);
  engine::Host host(app);
  engine::HeadlessOptions o = Options(24);
  o.script.TouchBegin(12, 1, 10, 10).TouchBegin(13, 2, 20, 20).TouchMove(13, 1, 12, 10);
  o.script.TouchBegin(14, 3, 30, 30).TouchMove(14, 1, 14, 10);  // the third finger: cancel
  o.script.TouchMove(15, 2, 25, 20);                           // ignored while cancelled
  o.script.TouchEnd(16, 1, 14, 10).TouchEnd(16, 2, 25, 20).TouchEnd(16, 3, 30, 30);
  o.script.TouchBegin(19, 4, 40, 40);  // a fresh touch counts again
  host.RunHeadless(o);

  const std::vector<int32_t> want = {
      MotionEvent::ACTION_DOWN,                                 // finger 0
      MotionEvent::ACTION_POINTER_2_DOWN, MotionEvent::ACTION_MOVE,  // finger 1 with a move
      MotionEvent::ACTION_CANCEL,                               // the two fingers that were down
      MotionEvent::ACTION_DOWN,                                 // after every finger is up
  };
  EXPECT_EQ(surface->actions, want);
  ASSERT_EQ(surface->pointers.size(), want.size());
  // The cancel covers the two fingers the surface already knew, not the third one that caused it.
  EXPECT_EQ(surface->pointers[3], 2);
  EXPECT_FALSE(Canvas::GetInstance().IsTouchCancel());
}

TEST_F(ApplicationCanvasTest, KeyQTogglesTranslationInDebugBuildsOfThePhone) {
  struct Case {
    bool debug;
    int presses;
    bool flipped;
  } const cases[] = {{true, 1, true}, {true, 2, false}, {false, 1, false}};
  for (const Case& c : cases) {
    Canvas::ResetForTest();
    engine::Input::ResetForTest();
    CanvasApp app;
    Config::DEBUG = c.debug;
    engine::Host host(app);
    engine::HeadlessOptions o = Options(8);
    // Press i goes down in frame 2 + 2i and up in the next, so two presses use frames 2 to 5 of
    // the 8. The release between them makes the second a new press, which switches translation
    // back.
    for (int i = 0; i < c.presses; ++i) o.script.KeyDown(2 + 2 * i, kc::Q).KeyUp(3 + 2 * i, kc::Q);
    host.RunHeadless(o);
    EXPECT_EQ(Language::TranslateEnable() != app.translateAtStart, c.flipped) << c.debug << " " << c.presses;
    // The switch is static and a single press leaves it changed, so it is set before the next case
    // starts.
    Language::SetTranslateEnable(true);
  }
}

TEST_F(ApplicationCanvasTest, TheMouseCursorShowsOnlyOnDesktopBuildsWithTheMouse) {
  testsupport::TestApplication app;
  Canvas& canvas = Canvas::GetInstance();
  struct Case {
    int32_t appliType;
    Canvas::InputDevices device;
    bool shown;
  } const cases[] = {
      {Config::APPLITYPE_STEAM, Canvas::InputDevices::Mouse, true},
      {Config::APPLITYPE_STEAM, Canvas::InputDevices::Touch, false},
      {Config::APPLITYPE_ANDROID, Canvas::InputDevices::Mouse, false},
  };
  for (const Case& c : cases) {
    Config::APPLI_TYPE = c.appliType;
    canvas.SetCurrentInputDevice(c.device);
    // The chosen device is followed by a key decision before the cursor is set and read, in the
    // same order a frame would use.
    canvas.DecideKeyState();
    app.SetMouseCursor(Point(12, 34, 0));
    const Point got = app.GetMouseCursor();
    EXPECT_EQ(got.IsEmpty(), !c.shown) << c.appliType;
    if (c.shown) {
      EXPECT_EQ(got, Point(12, 34, 0));
    }
  }
  // A key of the keyboard forgets the cursor at the next decision.
  Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
  canvas.SetCurrentInputDevice(Canvas::InputDevices::Mouse);
  engine::Input::State().KeyDown(kc::RETURN);
  canvas.DecideKeyState();
  // The mouse is made the current device again before the read, because another device, such as
  // touch in the cases above, leaves the cursor empty by itself.
  canvas.SetCurrentInputDevice(Canvas::InputDevices::Mouse);
  canvas.DecideKeyState();
  EXPECT_TRUE(app.GetMouseCursor().IsEmpty());
}

// Calls the component's steps directly instead of running a host, so the test can check the guard
// between two frames. With the release in frame n, the guard still holds in n and n + 1 and is
// gone in n + 2.
TEST_F(ApplicationCanvasTest, TheControllerGuardHoldsUntilReleasedAndTwoFramesMore) {
  CanvasApp app;
  IApplication::TerminateCheckEnable = false;
  app.OnComponentCreate();
  app.OnComponentStart();
  Canvas& canvas = Canvas::GetInstance();
  EXPECT_TRUE(canvas.CheckJoystickGuard()) << "silent at start";
  app.OnFrameUpdate();
  app.OnFrameUpdate();
  EXPECT_FALSE(canvas.CheckJoystickGuard());

  // The guard from the start has run out by now, so this begins a second one that depends on the
  // controller being held.
  canvas.SetInputGuardJoystick();
  KInput::SetAnyJoystick(true);
  EXPECT_TRUE(canvas.CheckJoystickGuard()) << "while the controller is held";
  KInput::SetAnyJoystick(false);
  EXPECT_TRUE(canvas.CheckJoystickGuard()) << "the frame of the release";
  app.OnFrameUpdate();
  EXPECT_TRUE(canvas.CheckJoystickGuard()) << "and the next";
  app.OnFrameUpdate();
  EXPECT_FALSE(canvas.CheckJoystickGuard());
}

}  // namespace orvel
