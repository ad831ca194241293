// A run recorded and replayed sees the same frames: the recorder of a
// headless run with scripted input, and of a window's run with the SDL
// input a person makes, read back from its text and replayed headless (and
// in a window); the shots a run's screen changes make.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/host/Recording.h"
#include "engine/host/RunMarks.h"
#include "engine/host/RunRecorder.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/sys/Clock.h"
#include "tests/engine/host/VirtualDisplay.h"
#include "tests/support/Requires.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

// Writes down at each repaint what the frame saw: its clock and time step,
// keys, mouse, touches, text and pointer events, exactly (floats in hex).
// Screens change by the script of `screens` (frame -> name; -1 at creation).
class Probe : public Component {
 public:
  // One line per repaint. Two runs are taken as the same when these lists are equal, so anything a
  // frame can see and a replay could get wrong belongs in the line.
  std::vector<std::string> frames;
  std::function<void(int32_t frame)> onUpdate;
  std::vector<std::pair<int32_t, std::string>> screens;
  std::vector<bool> focusChanges;

  void OnFocusChange(bool focused) override { focusChanges.push_back(focused); }

  // Text input is on before frame 0, so text and composition of any later frame fall inside it.
  // Frame -1 stands for this moment in screens.
  void OnComponentCreate() override {
    Input::State().StartTextInput();
    announce(-1);
  }
  void OnFrameUpdate() override {
    announce(Engine::GetFrameCount());
    if (onUpdate) onUpdate(Engine::GetFrameCount());
  }
  void OnGuiEvent(const GuiEvent& e) override {
    if (e.IsPointer()) {
      // Pointer events wait in gui_ for the next repaint, which writes them at the end of its line
      // and clears them.
      gui_ += " gui" + std::to_string(static_cast<int>(e.type)) + "@" + hex(e.x) + "," + hex(e.y);
      return;
    }
    const InputState& in = Input::State();
    std::string line = std::to_string(Engine::GetFrameCount()) + " t" +
                       std::to_string(sys::Clock::Current().NowMillis()) + " dt" + hex(Engine::GetDeltaTime());
    for (int32_t k = 0; k < keycode::KEY_CODE_LIMIT; ++k) {
      if (in.GetKey(k)) line += " k" + std::to_string(k);
    }
    line += " m" + hex(in.MouseX()) + "," + hex(in.MouseY()) + (in.GetMouseButton(MouseButton::Left) ? "L" : "") +
            " w" + hex(in.MouseWheelNotches());
    for (const Touch& t : in.Touches()) {
      line += " f" + std::to_string(t.fingerId) + ":" + hex(t.x) + "," + hex(t.y) + "p" +
              std::to_string(static_cast<int>(t.phase));
    }
    line += " a" + hex(in.GetAxis(axis::LEFT_STICK_HORIZONTAL)) + "," + hex(in.GetAxis(axis::DPAD_HORIZONTAL));
    line += " text[" + in.InputString() + "] comp[" + in.CompositionString() + "]" + gui_;
    gui_.clear();
    frames.push_back(line);
    // A picture of the frame: its number in the first pixel.
    pixels_.assign(4 * 4 * 4, 0);
    pixels_[0] = static_cast<uint8_t>(Engine::GetFrameCount());
    pixels_[3] = 255;
    Engine::Present(FrameView{4, 4, 16, pixels_.data()});
  }

 private:
  // %a writes the exact binary value, so two floats that differ in the last bit give different
  // text where rounded decimals could look alike.
  static std::string hex(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%a", static_cast<double>(v));
    return buf;
  }
  void announce(int32_t frame) {
    for (const auto& [at, name] : screens) {
      if (at == frame) RunMarks::ScreenChanged(name);
    }
  }
  std::string gui_;
  std::vector<uint8_t> pixels_;
};

class RecordReplay : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }
  static void Reset() {
    Engine::ResetForTest();
    Input::ResetForTest();
  }
  // Replays `run` headless and answers the frames the probe saw.
  static std::vector<std::string> ReplayHeadless(const RecordedRun& run) {
    // Clears what the recorded run left, since Engine and Input are shared by the whole process.
    // The new probe has no hook and no screens, so its input comes from the recording alone.
    Reset();
    Probe probe;
    HeadlessOptions o;
    o.frames = run.frames;
    o.width = run.width;
    o.height = run.height;
    // Probe lines hold the clock's absolute time, so the replay has to begin at the same
    // millisecond. Screen size matters in the same way, as GUI y is counted from the height.
    o.clockStartMillis = run.clockMillis;
    o.script = run.Script();
    Host(probe).RunHeadless(o);
    return probe.frames;
  }
};

TEST_F(RecordReplay, AHeadlessRunWithTapsKeysAndTextReplaysToTheSameFrames) {
  Probe probe;
  HeadlessOptions o;
  o.frames = 40;
  o.width = 64;
  o.height = 32;
  o.clockStartMillis = 46000;
  o.script.TouchBegin(3, 0, 10, 30).TouchMove(4, 0, 12.25f, 29).TouchEnd(5, 0, 12.25f, 29);
  // Touch ids of a script's own choosing are recorded as the lowest free.
  o.script.TouchBegin(6, 70000, 1, 1).TouchBegin(6, -4, 63, 31).TouchEnd(8, -4, 63, 31).TouchEnd(9, 70000, 2, 2);
  o.script.TouchBegin(22, 9, 3, 3).TouchCancel(23, 9).TouchMove(24, 9, 4, 4);  // a move after the cancel: none
  o.script.KeyDown(10, keycode::RETURN).KeyDown(10, keycode::HASH).KeyUp(12, keycode::RETURN).KeyUp(13, keycode::HASH);
  o.script.Text(15, "ルミナ").Composition(16, "る").Composition(17, "");
  o.script.MouseMove(18, 5, 6).MouseDown(18, MouseButton::Left).MouseUp(19, MouseButton::Left).Wheel(20, 1.5f);
  o.script.Axis(21, std::string(axis::DPAD_HORIZONTAL), 0.5f);
  RunRecorder recorder(1, o.clockStartMillis);
  o.recorder = &recorder;
  EXPECT_EQ(Host(probe).RunHeadless(o), 40);
  ASSERT_TRUE(recorder.IsEnded());
  const RecordedRun& run = recorder.Run();
  EXPECT_EQ(run.frames, 40);
  EXPECT_EQ(run.clockMillis, 46000);
  EXPECT_GT(run.endClockMillis, 46000);
  // All scripted calls but the move at 24: 9 for touches, 4 for keys, 3 for text and composition,
  // 4 for the mouse and 1 for the axis.
  EXPECT_EQ(run.events.size(), 21u);
  std::vector<int32_t> fingers;
  for (const RecordedEvent& e : run.events) {
    if (e.frame == 6 || e.frame == 22 || e.frame == 23) fingers.push_back(e.code);
  }
  // At frame 6 ids 70000 and -4 become 0 and 1. Both have ended by frame 9, so id 9 gets 0 again
  // at frame 22, and its cancel at 23 uses the same number.
  EXPECT_EQ(fingers, (std::vector<int32_t>{0, 1, 0, 0}));
  Recording recording;
  recording.runs.push_back(run);
  const Recording read = Recording::Parse(recording.ToText());
  ASSERT_EQ(read.runs.size(), 1u);
  EXPECT_EQ(ReplayHeadless(read.runs[0]), probe.frames);
  // The run saw its input at all: a replay of nothing differs.
  RecordedRun empty = read.runs[0];
  empty.events.clear();
  EXPECT_NE(ReplayHeadless(empty), probe.frames);
}

TEST_F(RecordReplay, EachScreenTheInputActsOnOrThatStaysOnTopIsShotOnce) {
  struct Case {
    const char* what;
    int32_t runNumber;
    std::vector<std::pair<int32_t, std::string>> screens;
    std::vector<int32_t> taps;  // frames
    std::vector<RecordedShot> shots;
    int32_t frames = 20;
    // Extra frames to shoot, whether or not input follows. Such a shot uses up a waiting change:
    // with 8 asked for, MenuForm from frame 6 is shot at 8 and not again before the tap at 12.
    std::vector<int32_t> shootAt = {};  // RunRecorder::ShootAt
  };
  // The held cases sit on this limit. On top from 3 to 3 + H is H frames, enough for a shot in the
  // middle at 3 + H / 2; from 3 to 2 + H is H - 1 frames, and that screen gets none.
  constexpr int32_t H = RunRecorder::HELD_FRAMES;
  // A change waits until input arrives and is shot in the frame before it: a tap at 5 gives a shot
  // at 4. The tap at 0 has no frame before it, so that change is spent without a shot. The number
  // in a name counts the shots of the run, and for run 2 the run number goes in front.
  const Case cases[] = {
      {"a screen from the creation, shot before the first tap", 1, {{-1, "TitleForm"}}, {5}, {{4, "01-TitleForm"}}},
      {"of two changes before one input only the last", 1, {{-1, "TitleForm"}, {7, "MenuForm"}, {8, "ListForm"}},
       {3, 12}, {{2, "01-TitleForm"}, {11, "02-ListForm"}}},
      {"a change after the last input is shot at the last frame", 1, {{2, "MenuForm"}}, {1}, {{19, "01-MenuForm"}}},
      {"input at frame 0 comes before anything was shown", 1, {{-1, "TitleForm"}}, {0}, {}},
      {"a boot screen is no shot", 1, {{-1, "TitleForm"}, {4, "GameBootForm"}}, {8}, {}},
      {"names keep letters, digits, _ and -", 1, {{1, "a.b c"}}, {3}, {{2, "01-a_b_c"}}},
      {"a later run's shots carry its number", 2, {{-1, "TitleForm"}, {6, "MenuForm"}}, {3, 9},
       {{2, "2-01-TitleForm"}, {8, "2-02-MenuForm"}}},
      {"a screen held on top that gives way without input is shot at the middle of its time", 1,
       {{3, "RunwayForm"}, {3 + H, "FieldForm"}}, {1, H + 8},
       {{3 + H / 2, "01-RunwayForm"}, {H + 7, "02-FieldForm"}}, H + 20},
      {"one frame less on top is a quick change", 1, {{3, "RunwayForm"}, {2 + H, "FieldForm"}}, {1, H + 8},
       {{H + 7, "01-FieldForm"}}, H + 20},
      {"a frame asked for is shot with the screen on top", 1, {{-1, "TitleForm"}}, {5}, {{4, "01-TitleForm"},
       {9, "02-TitleForm"}}, 20, {9}},
      {"a frame asked for takes the change not yet shot", 1, {{-1, "TitleForm"}, {6, "MenuForm"}}, {3, 12},
       {{2, "01-TitleForm"}, {8, "02-MenuForm"}}, 20, {8}},
  };
  for (const Case& c : cases) {
    Reset();
    Probe probe;
    probe.screens = c.screens;
    HeadlessOptions o;
    o.frames = c.frames;
    o.width = 64;
    o.height = 32;
    for (const int32_t f : c.taps) o.script.KeyDown(f, keycode::SPACE).KeyUp(f + 1, keycode::SPACE);
    RunRecorder recorder(c.runNumber, 0);
    recorder.ShootAt(c.shootAt);
    o.recorder = &recorder;
    Host(probe).RunHeadless(o);
    EXPECT_EQ(recorder.Run().shots, c.shots) << c.what;
  }
  // Once the run is over, screen changes reach no recorder.
  RunMarks::ScreenChanged("AfterForm");
}

// SDL and the X libraries keep allocations to the end of the process, which
// no suppression can name (WindowedHostTest.cpp).
class LeakCheckPause {
 public:
#if defined(__SANITIZE_ADDRESS__)
  // Allocations made on this thread while the object lives are left out of the leak report. Each
  // disable needs its enable, which the destructor gives also when an exception passes.
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#endif
};

// SDL copies the event into its queue, so callers can clear and refill theirs at once.
void Push(SDL_Event e) { SDL_PushEvent(&e); }

class WindowRecordReplay : public RecordReplay {
 protected:
  void SetUp() override {
    RecordReplay::SetUp();
    // The display has to be up and named in the environment before SDL looks for it, or the window
    // would go to whatever display the test was started with.
    const int display = xvfb_.Start();
    SKYBASE_REQUIRE(display >= 0, "Xvfb is not available");
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    options.width = 320;
    options.height = 180;
    // Not a whole multiple of the screen: window points land between pixels.
    options.windowWidth = 500;
    // 320x180 fits 500 wide at a scale of 1.5625, and 180 * 1.5625 is about 281, so there are
    // narrow bars above and below.
    options.windowHeight = 300;
    options.frames = 24;
  }
  int32_t RunWindowed(Component& app) {
    // Without the address sanitizer the class is empty, hence maybe_unused. It has to outlive the
    // Host, a temporary that is gone before this object is.
    [[maybe_unused]] LeakCheckPause pause;
    return Host(app).RunWindowed(options);
  }
  hosttest::VirtualDisplay xvfb_;
  WindowOptions options;
};

TEST_F(WindowRecordReplay, APersonsWindowRunReplaysHeadlessToTheSameFrames) {
  Probe probe;
  // SDL events pushed during one frame's update are picked up in the next frame. That is why the
  // text below has the key pressed here in frame 2 under frame 3.
  probe.onUpdate = [](int32_t frame) {
    SDL_Event e{};
    if (frame == 2) {
      e.type = SDL_MOUSEMOTION;
      e.motion.x = 101;
      e.motion.y = 57;
      Push(e);
      // SDL_Event is a union, so leftovers of the last event would turn up in the fields of the
      // next one.
      e = {};
      e.type = SDL_MOUSEBUTTONDOWN;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_PRESSED;
      e.button.x = 101;
      e.button.y = 57;
      Push(e);
      e = {};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = SDLK_RETURN;
      Push(e);
    }
    if (frame == 3) {
      // The window losing its focus while a key and a finger are down: a
      // recorded run plays on as its replay will, holding them.
      e.type = SDL_WINDOWEVENT;
      e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      Push(e);
      e = {};
    }
    if (frame == 4) {
      e.type = SDL_MOUSEMOTION;
      e.motion.x = 133;
      e.motion.y = 201;
      Push(e);
      e = {};
      e.type = SDL_FINGERDOWN;
      e.tfinger.fingerId = 987654321;
      e.tfinger.x = 0.3f;
      e.tfinger.y = 0.7f;
      Push(e);
    }
    if (frame == 6) {
      e.type = SDL_MOUSEBUTTONUP;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = SDL_RELEASED;
      e.button.x = 133;
      e.button.y = 201;
      Push(e);
      e = {};
      e.type = SDL_FINGERUP;
      e.tfinger.fingerId = 987654321;
      e.tfinger.x = 0.31f;
      e.tfinger.y = 0.69f;
      Push(e);
      e = {};
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      e.key.keysym.sym = SDLK_RETURN;
      Push(e);
    }
    if (frame == 7) {
      // A controller: a button (a key of the engine), the pad (an axis) and
      // a stick.
      e.type = SDL_CONTROLLERBUTTONDOWN;
      e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
      Push(e);
      // The pad's button is recorded as an axis: the text below has dpad1_horizontal at 1 for it.
      e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
      Push(e);
      e = {};
      e.type = SDL_CONTROLLERAXISMOTION;
      e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
      e.caxis.value = -12000;
      Push(e);
      e = {};
    }
    if (frame == 8) {
      e.type = SDL_TEXTINPUT;
      std::snprintf(e.text.text, sizeof e.text.text, "%s", "ルミナ");
      Push(e);
      e = {};
      e.type = SDL_MOUSEWHEEL;
      e.wheel.preciseY = 0.75f;
      e.wheel.y = 1;
      Push(e);
    }
  };
  RunRecorder recorder(1, 0);
  options.recorder = &recorder;
  EXPECT_EQ(RunWindowed(probe), 24);
  ASSERT_TRUE(recorder.IsEnded());
  ASSERT_EQ(probe.frames.size(), 24u);
  // The focus loss pushed in frame 3 must not reach the component while a recorder is attached, as
  // the replay would not have it.
  EXPECT_TRUE(probe.focusChanges.empty());
  // The window's clock was the frames' own: frame 0 at 0.
  EXPECT_EQ(probe.frames[0].rfind("0 t0 ", 0), 0u) << probe.frames[0];
  Recording recording;
  recording.runs.push_back(recorder.Run());
  const std::string text = recording.ToText();
  EXPECT_NE(text.find("3 key-down return"), std::string::npos) << text;
  EXPECT_NE(text.find("9 text ルミナ"), std::string::npos) << text;
  EXPECT_NE(text.find("8 axis dpad1_horizontal 1"), std::string::npos) << text;
  const Recording read = Recording::Parse(text);
  EXPECT_EQ(ReplayHeadless(read.runs[0]), probe.frames) << text;
}

TEST_F(WindowRecordReplay, AHeadlessRecordingReplaysInAWindowToTheSameFramesWithoutTheWindowsInput) {
  Probe headless;
  HeadlessOptions h;
  h.frames = 24;
  h.width = 320;
  h.height = 180;
  h.clockStartMillis = 2000;
  h.script.TouchBegin(3, 0, 100.5f, 30).TouchEnd(4, 0, 100.5f, 30).KeyDown(5, keycode::A).KeyUp(7, keycode::A);
  RunRecorder recorder(1, h.clockStartMillis);
  h.recorder = &recorder;
  Host(headless).RunHeadless(h);
  Reset();
  // runs[0] is copied out, because the parsed Recording is a temporary that ends with this
  // statement.
  const RecordedRun run = Recording::Parse([&] {
                            Recording r;
                            r.runs.push_back(recorder.Run());
                            return r.ToText();
                          }())
                              .runs[0];
  // options.script is a pointer, so the script needs a name and has to live until RunWindowed
  // returns.
  const InputScript script = run.Script();
  Probe windowed;
  // A key the window gets while it replays is not played.
  windowed.onUpdate = [](int32_t frame) {
    if (frame != 4) return;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_SPACE;
    Push(e);
  };
  options.script = &script;
  options.clockStartMillis = run.clockMillis;
  options.frames = run.frames;
  EXPECT_EQ(RunWindowed(windowed), 24);
  // A Space taken from the window would add its key code to a line, so equal lists also prove that
  // it was left out.
  EXPECT_EQ(windowed.frames, headless.frames);
}

}  // namespace
}  // namespace engine
