/*
 * Runs components through Host::RunHeadless and compares what they wrote down with what the run
 * should have done. Callbacks are listed by Recorder, time comes from a VirtualClock that the
 * fixture shares with the host, and keys, touches, focus and quits come from options.script. A
 * test fills in options, may hook a lambda into the recorder, runs the host and then checks the
 * results. Engine and Input hold state for the whole process, so the fixture resets both around
 * every test.
 */
#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/host/Png.h"
#include "engine/input/Input.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Writes down every callback with the frame it came in.
class Recorder : public Component {
 public:
  // An entry reads "1:update", or plain "create" while the frame count is still negative.
  std::vector<std::string> calls;
  // Optional hooks, run after the call is noted, so a hook that throws still leaves its entry in
  // calls.
  std::function<void(int32_t frame)> onUpdate;
  std::function<void(const GuiEvent&)> onGui;

  void OnComponentCreate() override { Note("create"); }
  void OnComponentStart() override { Note("start"); }
  void OnFrameUpdate() override {
    Note("update");
    if (onUpdate) onUpdate(Engine::GetFrameCount());
  }
  void OnAfterFrame() override { Note("after"); }
  void OnPreRender() override { Note("prerender"); }
  void OnGuiEvent(const GuiEvent& e) override {
    // Indexed by the number of the event type, so the order has to follow GuiEventType. Other
    // tests here print the same numbers: 0 for down, 1 for drag, 2 for up.
    static const char* names[] = {"mousedown", "mousedrag", "mouseup", "repaint"};
    Note(names[static_cast<int>(e.type)]);
    if (onGui) onGui(e);
  }
  void OnFocusChange(bool f) override { Note(f ? "focus" : "blur"); }
  void OnPauseChange(bool p) override { Note(p ? "pause" : "resume"); }
  // Skips Note, so the entry is a plain "quit" whatever the frame count is at that point.
  void OnQuit() override { calls.push_back("quit"); }

 private:
  void Note(const std::string& what) {
    const int32_t frame = Engine::GetFrameCount();
    calls.push_back(frame < 0 ? what : std::to_string(frame) + ":" + what);
  }
};

class HeadlessHost : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetForTest();
    Input::ResetForTest();
    // The name of a parameterised test ends in a slash and an index, which makes the path one
    // folder deeper; create_directories makes both levels.
    dir_ = fs::temp_directory_path() /
           ("host_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    options.width = 64;
    options.height = 32;
    options.clock = clock;
    options.log = [this](const std::string& line) { log.push_back(line); };
  }
  void TearDown() override {
    fs::remove_all(dir_);
    Engine::ResetForTest();
    Input::ResetForTest();
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The same clock object is in options, so a callback can move the host's time by advancing it
  // here.
  std::shared_ptr<sys::VirtualClock> clock = std::make_shared<sys::VirtualClock>(1000);
  HeadlessOptions options;
  std::vector<std::string> log;
  Recorder app;
  fs::path dir_;
};

TEST_F(HeadlessHost, CallsTheCallbacksInTheEngineOrderEveryFrame) {
  options.frames = 3;
  EXPECT_EQ(Host(app).RunHeadless(options), 3);
  const std::vector<std::string> expected = {
      "create",      "start",        "0:update", "0:after",      "0:prerender", "0:repaint",
      "1:update",    "1:after",      "1:prerender", "1:repaint", "2:update",    "2:after",
      "2:prerender", "2:repaint",    "quit"};
  EXPECT_EQ(app.calls, expected);
  EXPECT_TRUE(log.empty());
}

TEST_F(HeadlessHost, CallbacksRunOnTheUiThreadThatRunsTheHost) {
  options.frames = 2;
  std::vector<bool> onUi, fromWorker;
  app.onUpdate = [&](int32_t) {
    onUi.push_back(Engine::IsUiThread());
    // Starts as true so that the expected false must come from the worker; the join makes it ready
    // to read on the next line.
    bool worker = true;
    std::thread([&] { worker = Engine::IsUiThread(); }).join();
    fromWorker.push_back(worker);
  };
  // The host runs on a second thread to show that the UI thread is the one inside RunHeadless, not
  // the thread the process began on.
  std::thread runner([&] { Host(app).RunHeadless(options); });
  runner.join();
  EXPECT_EQ(onUi, (std::vector<bool>{true, true}));
  EXPECT_EQ(fromWorker, (std::vector<bool>{false, false}));
  EXPECT_FALSE(Engine::IsUiThread());  // this thread is not the host's
}

TEST_F(HeadlessHost, ZeroFramesStillCreatesStartsAndQuits) {
  options.frames = 0;
  EXPECT_EQ(Host(app).RunHeadless(options), 0);
  EXPECT_EQ(app.calls, (std::vector<std::string>{"create", "start", "quit"}));
}

TEST_F(HeadlessHost, RefusesBadOptions) {
  HeadlessOptions bad = options;
  bad.frames = -1;
  EXPECT_THROW(Host(app).RunHeadless(bad), sys::ArgumentOutOfRangeException);
  bad = options;
  bad.height = 0;
  EXPECT_THROW(Host(app).RunHeadless(bad), sys::ArgumentOutOfRangeException);
  // Options are checked before the component is created, so not even "create" is noted.
  EXPECT_TRUE(app.calls.empty());
}

// One rate to try and the time its frames should take. n frames have n - 1 gaps: 50 fps over 5
// frames is 4 * 20 = 80 ms.
struct PacingCase {
  int32_t fps;       // set by the component in its first update; 0 keeps the default
  int32_t frames;
  int64_t elapsed;   // virtual milliseconds from the first frame's start to the last's
};

class Pacing : public HeadlessHost, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(Pacing, FramesAreSpacedByTheTargetRateOnTheVirtualClock) {
  const PacingCase c = GetParam();
  options.frames = c.frames;
  std::vector<int64_t> starts;
  std::vector<float> steps;
  app.onUpdate = [&](int32_t frame) {
    if (frame == 0 && c.fps != 0) Engine::SetTargetFrameRate(c.fps);
    starts.push_back(sys::Clock::Current().NowMillis());
    steps.push_back(Engine::GetDeltaTime());
  };
  Host(app).RunHeadless(options);
  ASSERT_EQ(static_cast<int32_t>(starts.size()), c.frames);
  EXPECT_EQ(starts.front(), 1000);  // the run's clock is the process clock
  // At the default rate three gaps must come to 50 ms. Gaps all cut to 16 ms would give 48 and
  // gaps all rounded to 17 would give 51, so the fraction has to carry over from frame to frame.
  EXPECT_EQ(starts.back() - starts.front(), c.elapsed);
  const int32_t fps = c.fps != 0 ? c.fps : Engine::DEFAULT_FRAME_RATE;
  // Frame 0 has no frame before it to measure from, so its step is left out. The tolerance of 2 ms
  // covers steps of 16 or 17 ms where the rate asks for 16.67.
  for (size_t i = 1; i < steps.size(); ++i) {
    EXPECT_NEAR(steps[i], 1.0f / fps, 0.002f) << "frame " << i;
  }
  // The run gives the real clock back.
  EXPECT_EQ(dynamic_cast<sys::VirtualClock*>(&sys::Clock::Current()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rates, Pacing,
                         ::testing::Values(PacingCase{50, 5, 80}, PacingCase{10, 3, 200},
                                           PacingCase{0, 4, 50},  // 60 fps: 16.7 ms a frame
                                           PacingCase{1000, 6, 5}));

TEST_F(HeadlessHost, ALateFrameIsFollowedAtOnceWithoutCatchingUp) {
  options.frames = 5;
  std::vector<int64_t> starts;
  app.onUpdate = [&](int32_t frame) {
    if (frame == 0) Engine::SetTargetFrameRate(50);
    starts.push_back(clock->NowMillis());
    if (frame == 1) clock->Advance(100);  // a slow frame: five frame times
  };
  Host(app).RunHeadless(options);
  // Frame 1 starts at 1020 and ends at 1120, past the 1040 at which frame 2 was due. Frame 2
  // starts at once and the 20 ms spacing counts on from there; keeping to the old times would have
  // started frames 3 and 4 at 1120 as well.
  EXPECT_EQ(starts, (std::vector<int64_t>{1000, 1020, 1120, 1140, 1160}));
}

TEST_F(HeadlessHost, ScriptedInputReachesTheInputStateInItsFrame) {
  options.frames = 5;
  options.script.KeyDown(2, keycode::SPACE).KeyUp(3, keycode::SPACE);
  options.script.Axis(1, std::string(axis::LEFT_STICK_HORIZONTAL), 0.5f);
  options.script.JoystickDown(4, 1);
  std::vector<std::string> seen;
  app.onUpdate = [&](int32_t frame) {
    const InputState& in = Input::State();
    seen.push_back(std::to_string(frame) + (in.GetKey(keycode::SPACE) ? " held" : "") +
                   (in.GetKeyDown(keycode::SPACE) ? " down" : "") +
                   (in.GetKeyUp(keycode::SPACE) ? " up" : "") +
                   (in.GetAxis(axis::LEFT_STICK_HORIZONTAL) != 0 ? " stick" : "") +
                   (in.GetKey(keycode::JoystickButton(1)) ? " button1" : ""));
  };
  Host(app).RunHeadless(options);
  // Down and up last one frame: 2 is both held and down, 3 has up and is no longer held. The stick
  // keeps its value until it is set again. Joystick button 1 is read through the key codes, like a
  // key.
  EXPECT_EQ(seen, (std::vector<std::string>{"0", "1 stick", "2 held down stick", "3 up stick",
                                            "4 stick button1"}));
}

TEST_F(HeadlessHost, TouchesMakeOnePointerEventPerFrameInGuiCoordinates) {
  options.frames = 5;
  options.script.TouchBegin(1, 0, 10, 30)   // y up: GUI y = 32 - 30 = 2
      .TouchMove(2, 0, 12, 20)
      .TouchBegin(3, 1, 40, 16)
      .TouchMove(3, 0, 14, 20)
      .TouchEnd(4, 0, 14, 20);
  std::vector<std::string> events;
  app.onGui = [&](const GuiEvent& e) {
    if (!e.IsPointer()) return;
    const InputState& in = Input::State();
    events.push_back(std::to_string(Engine::GetFrameCount()) + " " +
                     std::to_string(static_cast<int>(e.type)) + " " + std::to_string(int(e.x)) +
                     "," + std::to_string(int(e.y)) + " touches " + std::to_string(in.TouchCount()));
  };
  Host(app).RunHeadless(options);
  // Down (0) at frame 1, drag (1) at 2, the second finger's down wins over the
  // first's drag at 3, up (2) at 4.
  EXPECT_EQ(events, (std::vector<std::string>{"1 0 10,2 touches 1", "2 1 12,12 touches 1",
                                              "3 0 40,16 touches 2", "4 2 14,12 touches 2"}));
}

TEST_F(HeadlessHost, MouseMakesPointerEventsOnlyForPressesAndDrags) {
  options.frames = 5;
  options.script.MouseMove(0, 5, 5)  // a move without a button: no event
      .MouseDown(1, MouseButton::Left)
      .MouseMove(2, 8, 30)
      .MouseUp(3, MouseButton::Left)
      .MouseMove(4, 1, 1);
  std::vector<std::string> events;
  app.onGui = [&](const GuiEvent& e) {
    if (e.IsPointer()) {
      events.push_back(std::to_string(Engine::GetFrameCount()) + " " +
                       std::to_string(static_cast<int>(e.type)) + " " + std::to_string(int(e.y)));
    }
  };
  Host(app).RunHeadless(options);
  // The press at frame 1 uses the position left by the move at frame 0: 32 - 5 = 27. The release
  // carries the last position, y 30, as GUI y 2, and the move after it makes no event.
  EXPECT_EQ(events, (std::vector<std::string>{"1 0 27", "2 1 2", "3 2 2"}));
}

TEST_F(HeadlessHost, FocusAndPauseArriveBeforeTheFrameUpdate) {
  options.frames = 3;
  // Within a frame the changes arrive in script order, so frame 2 resumes before it regains focus.
  // The key is pressed at 0 and has no release in the script.
  options.script.KeyDown(0, keycode::A).Focus(1, false).Pause(1, true).Pause(2, false).Focus(2, true);
  bool heldAfterBlur = true;
  app.onUpdate = [&](int32_t frame) {
    if (frame == 1) heldAfterBlur = Input::State().GetKey(keycode::A);
  };
  Host(app).RunHeadless(options);
  const std::vector<std::string> expected = {
      "create",      "start",   "0:update",   "0:after",  "0:prerender", "0:repaint",
      "1:blur",      "1:pause", "1:update",   "1:after",  "1:prerender", "1:repaint",
      "2:resume",    "2:focus", "2:update",   "2:after",  "2:prerender", "2:repaint",
      "quit"};
  EXPECT_EQ(app.calls, expected);
  EXPECT_FALSE(heldAfterBlur);  // losing focus lets go of held keys
}

TEST_F(HeadlessHost, QuitEndsTheRunAfterTheFrameOrAtTheScriptedFrame) {
  options.frames = 10;
  app.onUpdate = [](int32_t frame) {
    if (frame == 1) Engine::Quit();
  };
  EXPECT_EQ(Host(app).RunHeadless(options), 2);
  EXPECT_EQ(app.calls.back(), "quit");
  EXPECT_EQ(app.calls[app.calls.size() - 2], "1:repaint");  // the frame runs to its end

  Recorder second;
  options.script.Quit(1);
  // A scripted quit takes effect before its frame, so frame 1 does not run and the count is 1, not
  // 2 as above.
  EXPECT_EQ(Host(second).RunHeadless(options), 1);
  EXPECT_EQ(std::count(second.calls.begin(), second.calls.end(), "1:update"), 0);
  EXPECT_EQ(second.calls.back(), "quit");
}

// A player's Ctrl-C or a supervisor's SIGTERM ends a headless run as a quit
// does, also when the process was started ignoring SIGINT (in the background
// of a script); the dispositions the run found are back after it.
TEST_F(HeadlessHost, AStopSignalEndsTheRunAfterItsFrameAndTheDispositionComesBack) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    Engine::ResetForTest();
    // With the signal ignored beforehand, the raise below would do nothing unless the host puts in
    // a handler of its own.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction before {};
    // before keeps what the test process had, and goes back in the second sigaction call below.
    // That same call reads into after what the run left behind.
    ASSERT_EQ(sigaction(signal, &ignore, &before), 0);
    Recorder recorder;
    options.frames = 10;
    recorder.onUpdate = [signal](int32_t frame) {
      // The handler has run by the time raise returns, yet frame 2 still goes on to its repaint,
      // hence 3 frames.
      if (frame == 2) std::raise(signal);
    };
    EXPECT_EQ(Host(recorder).RunHeadless(options), 3);
    EXPECT_EQ(Host::StopSignal(), signal);
    EXPECT_EQ(recorder.calls[recorder.calls.size() - 2], "2:repaint") << "the frame runs to its end";
    EXPECT_EQ(recorder.calls.back(), "quit");
    struct sigaction after {};
    ASSERT_EQ(sigaction(signal, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
  }
  // A run no signal ends reports none.
  Engine::ResetForTest();
  Recorder quiet;
  options.frames = 2;
  EXPECT_EQ(Host(quiet).RunHeadless(options), 2);
  EXPECT_EQ(Host::StopSignal(), 0);
}

TEST_F(HeadlessHost, AFailingCallbackIsLoggedAndTheLoopGoesOn) {
  options.frames = 3;
  app.onUpdate = [](int32_t frame) {
    if (frame == 1) throw sys::InvalidOperationException(sys::String("update broke"));
  };
  EXPECT_EQ(Host(app).RunHeadless(options), 3);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("OnFrameUpdate"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("update broke"), std::string::npos) << log[0];
  // The throw ends that one callback: frame 1 goes on to OnAfterFrame and frame 2 runs as usual.
  EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "1:after"), 1);
  EXPECT_EQ(std::count(app.calls.begin(), app.calls.end(), "2:update"), 1);
}

TEST_F(HeadlessHost, ResolutionRequestTakesEffectAtTheNextFrame) {
  options.frames = 3;
  std::vector<std::string> sizes;
  app.onUpdate = [&](int32_t frame) {
    sizes.push_back(std::to_string(Engine::GetScreenWidth()) + "x" +
                    std::to_string(Engine::GetScreenHeight()));
    if (frame == 0) Engine::SetResolution(32, 16, false);
  };
  Host(app).RunHeadless(options);
  EXPECT_EQ(sizes, (std::vector<std::string>{"64x32", "32x16", "32x16"}));
  EXPECT_THROW(Engine::SetResolution(0, 10, false), sys::ArgumentOutOfRangeException);
}

// Presents a frame whose colour tells the frame number.
class Painter : public Recorder {
 public:
  void OnGuiEvent(const GuiEvent& e) override {
    Recorder::OnGuiEvent(e);
    if (e.type != GuiEventType::Repaint) return;
    const int32_t w = Engine::GetScreenWidth(), h = Engine::GetScreenHeight();
    FrameImage image(w, h);
    const auto frame = static_cast<uint8_t>(Engine::GetFrameCount());
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) {
        uint8_t* p = image.Row(y) + x * 4;
        // Red tells the frame, green the column and blue the row. At 64x32 the largest values are
        // 63 * 4 = 252 and 31 * 8 = 248, so neither wraps; red would wrap at frame 7, where 7 * 40
        // = 280.
        p[0] = static_cast<uint8_t>(frame * 40);
        p[1] = static_cast<uint8_t>(x * 4);
        p[2] = static_cast<uint8_t>(y * 8);
        p[3] = 255;
      }
    }
    Engine::Present(image.View());
  }
};

TEST_F(HeadlessHost, WritesTheScreenshotsItWasAskedFor) {
  Painter painter;
  options.frames = 4;
  options.screenshots = {{1, Path("one.png")}, {-1, Path("end.png")}};
  Host(painter).RunHeadless(options);
  const FrameImage one = ReadPng(Path("one.png"));
  const FrameImage end = ReadPng(Path("end.png"));
  ASSERT_EQ(one.Width(), 64);
  ASSERT_EQ(one.Height(), 32);
  EXPECT_EQ(one.PixelAt(0, 0), 0x280000FFu);   // frame 1
  // Frame 1 gives 1 * 40 = 0x28, column 10 gives 10 * 4 = 0x28 and row 3 gives 3 * 8 = 0x18. In
  // frame 3 red is 120 = 0x78.
  EXPECT_EQ(one.PixelAt(10, 3), 0x282818FFu);
  EXPECT_EQ(end.PixelAt(10, 3), 0x782818FFu);  // frame 3, the last
}

TEST_F(HeadlessHost, AScreenshotThatCannotBeTakenFailsTheRunAfterItEnds) {
  struct Case {
    const char* name;
    bool paints;
    ScreenshotRequest request;
  };
  const Case cases[] = {
      {"frame never reached", true, {7, Path("late.png")}},
      {"nothing presented", false, {0, Path("none.png")}},
      {"unwritable path", true, {0, Path("no/such/dir/x.png")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Painter painter;
    Recorder plain;
    Component& component = c.paints ? static_cast<Component&>(painter) : plain;
    options.frames = 2;
    options.screenshots = {c.request};
    // The exception leaves RunHeadless after OnQuit has run, so a component gets its normal end
    // even when a picture is lost.
    EXPECT_THROW(Host(component).RunHeadless(options), sys::IOException);
    const auto& calls = c.paints ? painter.calls : plain.calls;
    EXPECT_EQ(calls.back(), "quit");
    EXPECT_FALSE(fs::exists(c.request.path));
  }
}

}  // namespace
}  // namespace engine
