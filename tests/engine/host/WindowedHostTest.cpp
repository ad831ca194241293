// The windowed host in this process, on a private virtual X display: SDL
// events, and a second X client's input, become the engine's input state and
// callbacks (skipped without Xvfb; the X client's test without xdotool).

#include <SDL.h>
#include <gtest/gtest.h>

#include "tests/support/Requires.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"
#include "engine/sys/Exception.h"
#include "tests/engine/host/VirtualDisplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {
namespace {

using namespace hosttest;

// SDL and the X libraries keep allocations to the end of the process, some in
// libraries they load and unload themselves, which no suppression can name.
// Allocations of this thread during a windowed run are therefore not leak
// checked here; the headless tests check the host's own code.
class LeakCheckPause {
 public:
#if defined(__SANITIZE_ADDRESS__)
  LeakCheckPause() { __lsan_disable(); }
  ~LeakCheckPause() { __lsan_enable(); }
#endif
};

int32_t RunWindowed(Component& app, const WindowOptions& options) {
  [[maybe_unused]] LeakCheckPause pause;
  return Host(app).RunWindowed(options);
}

void Push(SDL_Event e) { SDL_PushEvent(&e); }

SDL_Event Key(Uint32 type, SDL_Keycode sym) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = sym;
  return e;
}

SDL_Event MouseButtonAt(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

// Pushes SDL events in one frame's update and looks at the state in the next.
class Prober : public Component {
 public:
  std::function<void(int32_t)> onUpdate;
  std::vector<GuiEvent> pointerEvents;
  std::vector<std::string> calls;
  void OnFrameUpdate() override {
    if (onUpdate) onUpdate(Engine::GetFrameCount());
  }
  void OnGuiEvent(const GuiEvent& e) override {
    if (e.IsPointer()) pointerEvents.push_back(e);
  }
  void OnFocusChange(bool f) override { calls.push_back(f ? "focus" : "blur"); }
  void OnQuit() override { calls.push_back("quit"); }
};

class WindowedHost : public ::testing::Test {
 protected:
  void SetUp() override {
    const int display = xvfb_.Start();
    SKYBASE_REQUIRE(display >= 0, "Xvfb is not available");
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    Engine::ResetForTest();
    Input::ResetForTest();
    options.width = 320;
    options.height = 180;
    options.windowWidth = 640;  // twice the screen: window points halve
    options.windowHeight = 360;
    options.frames = 20;
    options.log = [this](const std::string& line) { log.push_back(line); };
  }
  void TearDown() override {
    Engine::ResetForTest();
    Input::ResetForTest();
  }

  VirtualDisplay xvfb_;
  WindowOptions options;
  std::vector<std::string> log;
};

TEST_F(WindowedHost, SdlEventsReachTheInputStateInTheNextFrame) {
  Prober app;
  struct Seen {
    bool spaceDown = false, spaceHeld = false, spaceUp = false, leftDown = false;
    float mouseX = -1, mouseY = -1;
    int32_t touches = 0;
    float touchX = -1, touchY = -1;
    bool button0 = false;
    float stick = 0, pad = 0;
  } seen, later;
  app.onUpdate = [&](int32_t frame) {
    const InputState& in = Input::State();
    if (frame == 1) {
      Push(Key(SDL_KEYDOWN, SDLK_SPACE));
      SDL_Event motion{};
      motion.type = SDL_MOUSEMOTION;
      motion.motion.x = 100;
      motion.motion.y = 50;
      Push(motion);
      Push(MouseButtonAt(SDL_MOUSEBUTTONDOWN, 100, 50));
      SDL_Event finger{};
      finger.type = SDL_FINGERDOWN;
      finger.tfinger.fingerId = 12345;
      finger.tfinger.x = 0.25f;
      finger.tfinger.y = 0.75f;
      Push(finger);
      SDL_Event button{};
      button.type = SDL_CONTROLLERBUTTONDOWN;
      button.cbutton.button = SDL_CONTROLLER_BUTTON_A;
      Push(button);
      button.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
      Push(button);
      SDL_Event stick{};
      stick.type = SDL_CONTROLLERAXISMOTION;
      stick.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
      stick.caxis.value = -32767;
      Push(stick);
    }
    if (frame == 2) {
      seen = {in.GetKeyDown(keycode::SPACE), in.GetKey(keycode::SPACE), in.GetKeyUp(keycode::SPACE),
              in.GetMouseButtonDown(MouseButton::Left), in.MouseX(), in.MouseY(), in.TouchCount(),
              in.TouchCount() ? in.Touches().back().x : -1, in.TouchCount() ? in.Touches().back().y : -1,
              in.GetKey(keycode::JoystickButton(0)), in.GetAxis(axis::LEFT_STICK_HORIZONTAL),
              in.GetAxis(axis::DPAD_HORIZONTAL)};
      Push(Key(SDL_KEYUP, SDLK_SPACE));
    }
    if (frame == 3) {
      later.spaceUp = in.GetKeyUp(keycode::SPACE);
      later.spaceHeld = in.GetKey(keycode::SPACE);
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      Push(quit);
    }
  };
  const int32_t run = RunWindowed(app, options);
  EXPECT_EQ(run, 4);  // the close arrives before frame 4's update
  EXPECT_TRUE(seen.spaceDown);
  EXPECT_TRUE(seen.spaceHeld);
  EXPECT_TRUE(seen.leftDown);
  EXPECT_FLOAT_EQ(seen.mouseX, 50);   // window 100 of 640 -> screen 50 of 320
  EXPECT_FLOAT_EQ(seen.mouseY, 155);  // window 50 of 360 -> 25 from the top of 180
  ASSERT_EQ(seen.touches, 2);  // the left button's finger, then the screen's
  EXPECT_FLOAT_EQ(seen.touchX, 80);
  EXPECT_FLOAT_EQ(seen.touchY, 45);
  EXPECT_TRUE(seen.button0);
  EXPECT_FLOAT_EQ(seen.stick, -1);
  EXPECT_FLOAT_EQ(seen.pad, 1);  // the pad's down direction
  EXPECT_TRUE(later.spaceUp);
  EXPECT_FALSE(later.spaceHeld);
  // Frame 2's pointer event is the mouse press, in GUI coordinates.
  ASSERT_FALSE(app.pointerEvents.empty());
  EXPECT_EQ(app.pointerEvents[0].type, GuiEventType::MouseDown);
  EXPECT_FLOAT_EQ(app.pointerEvents[0].x, 50);
  EXPECT_FLOAT_EQ(app.pointerEvents[0].y, 25);
  EXPECT_FALSE(app.pointerEvents[0].fromTouch);
  EXPECT_EQ(app.calls.back(), "quit");
  EXPECT_TRUE(log.empty());
}

// Waits up to ten seconds for a started program and answers whether it
// exited with 0; one still running then is killed.
bool ExitedWell(pid_t pid) {
  if (pid <= 0) return false;
  int status = 0;
  for (int i = 0; i < 1000; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

// Input from another X client (xdotool, through the X test extension, as a
// user's): a click on the window is a tap on the screen at that point, and
// Shift+3 typed into it the pound key.
TEST_F(WindowedHost, AClickAndShift3FromTheXServerAreATapAndThePoundKey) {
  SKYBASE_REQUIRE(ExitedWell(Spawn({"xdotool", "version"}, {}, true)), "xdotool is not available");
  options.title = "Skybase input probe";
  options.frames = 1200;  // a bound: the run quits once it has seen the input
  Prober app;
  pid_t sender = -1;
  struct Seen {
    bool began = false, ended = false, hashDown = false, hashUp = false, three = false;
    float x = -1, y = -1;
  } seen;
  app.onUpdate = [&](int32_t frame) {
    const InputState& in = Input::State();
    if (frame == 5) {
      sender = Spawn({"xdotool", "search", "--sync", "--name", options.title, "mousemove", "--window", "%1",
                      "100", "50", "click", "1", "key", "shift+3"},
                     {}, true);
    }
    for (const Touch& t : in.Touches()) {
      if (t.phase == TouchPhase::Began && !seen.began) {
        seen.began = true;
        seen.x = t.x;
        seen.y = t.y;
      }
      if (t.phase == TouchPhase::Ended) seen.ended = true;
    }
    seen.hashDown = seen.hashDown || in.GetKeyDown(keycode::HASH);
    seen.hashUp = seen.hashUp || (seen.hashDown && in.GetKeyUp(keycode::HASH));
    seen.three = seen.three || in.GetKey(keycode::ALPHA0 + 3);
    if (seen.ended && seen.hashUp) Engine::Quit();
  };
  const int32_t run = RunWindowed(app, options);
  EXPECT_TRUE(ExitedWell(sender)) << "xdotool did not find the window or failed";
  EXPECT_LT(run, options.frames) << "the input never arrived";
  EXPECT_TRUE(seen.began);
  EXPECT_FLOAT_EQ(seen.x, 50);   // window 100 of 640 -> screen 50 of 320
  EXPECT_FLOAT_EQ(seen.y, 155);  // window 50 of 360 -> 25 from the top of 180
  EXPECT_TRUE(seen.ended);
  EXPECT_TRUE(seen.hashDown);
  EXPECT_TRUE(seen.hashUp);
  EXPECT_FALSE(seen.three) << "Shift+3 is the pound key, not 3";
  EXPECT_TRUE(log.empty());
}

TEST_F(WindowedHost, LosingFocusIsReportedAndLetsGoOfKeys) {
  Prober app;
  bool heldAfterBlur = true;
  app.onUpdate = [&](int32_t frame) {
    if (frame == 1) Push(Key(SDL_KEYDOWN, SDLK_LEFT));
    if (frame == 2) {
      SDL_Event w{};
      w.type = SDL_WINDOWEVENT;
      w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
      Push(w);
    }
    if (frame == 3) {
      heldAfterBlur = Input::State().GetKey(keycode::LEFT_ARROW);
      Engine::Quit();
    }
  };
  EXPECT_EQ(RunWindowed(app, options), 4);
  EXPECT_FALSE(heldAfterBlur);
  EXPECT_NE(std::find(app.calls.begin(), app.calls.end(), "blur"), app.calls.end());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

using namespace hosttest;

TEST_F(WindowedHost, TypedTextAndCompositionsArriveWhileTheApplicationAsksForText) {
  Prober app;
  std::string before, typed, composing;
  bool started = false, stopped = false;
  auto text = [](const char* s) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, s, sizeof(e.text.text));
    return e;
  };
  app.onUpdate = [&](int32_t frame) {
    InputState& in = Input::State();
    if (frame == 1) Push(text("off"));
    if (frame == 2) {
      before = in.InputString();
      in.StartTextInput();
    }
    if (frame == 3) {
      started = SDL_IsTextInputActive();
      SDL_Event edit{};
      edit.type = SDL_TEXTEDITING;
      SDL_strlcpy(edit.edit.text, "やまだ", sizeof(edit.edit.text));
      Push(edit);
      Push(text("山田"));
    }
    if (frame == 4) {
      typed = in.InputString();
      Push(text("x"));
      SDL_Event edit{};
      edit.type = SDL_TEXTEDITING;
      SDL_strlcpy(edit.edit.text, "た", sizeof(edit.edit.text));
      Push(edit);
    }
    if (frame == 5) {
      composing = in.CompositionString();
      in.StopTextInput();
    }
    if (frame == 6) {
      stopped = !SDL_IsTextInputActive();
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      Push(quit);
    }
  };
  RunWindowed(app, options);
  EXPECT_EQ(before, "") << "no text while the application asks for none";
  EXPECT_EQ(typed, "山田");
  EXPECT_EQ(composing, "た");
  EXPECT_TRUE(started) << "the input method runs from the next frame on";
  EXPECT_TRUE(stopped);
  EXPECT_TRUE(log.empty());
}

// Without a display SDL falls back to a driver that shows nothing: the run
// refuses, and its message names the option that runs without a window.
TEST(NoDisplay, TheWindowedRunRefusesAndNamesTheHeadlessOption) {
  struct Unset {
    std::vector<std::pair<std::string, std::string>> kept;
    Unset() {
      for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(name)) kept.emplace_back(name, value);
        unsetenv(name);
      }
    }
    ~Unset() {
      for (const auto& [name, value] : kept) setenv(name.c_str(), value.c_str(), 1);
    }
  } unset;
  Engine::ResetForTest();
  Prober app;
  WindowOptions options;
  options.frames = 1;
  try {
    RunWindowed(app, options);
    ADD_FAILURE() << "a window opened without a display";
  } catch (const sys::SystemException& e) {
    EXPECT_NE(std::string(e.what()).find("--headless"), std::string::npos) << e.what();
  }
  Engine::ResetForTest();
}

}  // namespace
}  // namespace engine
