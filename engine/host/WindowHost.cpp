// The windowed run: SDL2 window, events into the input state, the presented
// frame scaled into the window.

#include <SDL.h>

#include <map>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/host/FrameClock.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/Host.h"
#include "engine/host/Letterbox.h"
#include "engine/host/Png.h"
#include "engine/host/RunRecorder.h"
#include "engine/host/SdlInput.h"
#include "engine/host/SdlMapping.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ProcessStart.h"
#include "engine/sys/ScopeGuard.h"

namespace engine {

namespace {

// Keeps SDL running for its lifetime. It must outlive every window, renderer and controller, whose
// deleters call SDL.
struct SdlSession {
  SdlSession() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
      throw sys::SystemException(sys::String(std::string("Cannot start SDL: ") + SDL_GetError()));
    }
    // Without a display SDL falls back to drawing nowhere; a window nobody can
    // see is a failure unless that driver was asked for.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; the same driver with the variable
    // unset is an error.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
      // The destructor does not run when a constructor throws, so SDL is shut down by hand.
      SDL_Quit();
      throw sys::SystemException(
          sys::String("No display to open a window on (video driver " + driver + "); run with --headless instead"));
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// These deleters let unique_ptr own SDL's handles; unique_ptr does not call them for null.
struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct TextureDeleter {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct ControllerDeleter {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

// Call it right after the failing SDL call, as SDL_GetError tells of the latest error and another
// call may replace it.
[[noreturn]] void Fail(const char* what) {
  throw sys::SystemException(sys::String(std::string(what) + ": " + SDL_GetError()));
}

// Owns the SDL window with its renderer, screen texture and controllers. Within a frame the order
// is PollEvents, Draw, ReadBack if the picture is wanted, then Show.
class Window {
 public:
  Window(const WindowOptions& o, FrameLoop& loop)
      : loop_(loop), recorder_(o.recorder), replaying_(o.script != nullptr) {
    // A window size of zero or less means the size of the application's screen.
    const int32_t ww = o.windowWidth > 0 ? o.windowWidth : o.width;
    const int32_t wh = o.windowHeight > 0 ? o.windowHeight : o.height;
    // SDL reads this hint when a texture is created, so it has to be set before the first Draw.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // SDL makes no mouse of the fingers and no fingers of the mouse: the left
    // button's finger is SdlInput's own, placed on the letterboxed screen.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The input method shows its own candidate list.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    Uint32 flags = SDL_WINDOW_RESIZABLE;
    // Desktop fullscreen keeps the display's own resolution; Draw does the scaling.
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   ww, wh, flags));
    if (!window_) Fail("Cannot open a window");
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    // The first try leaves the choice of driver to SDL; software rendering is the fallback.
    if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer_) Fail("Cannot create a renderer");
    // SDL starts with text entry on; the application asks for it.
    SDL_StopTextInput();
  }

  // Feeds this frame's events; answers false when the window was closed.
  bool PollEvents() {
    InputState& in = Input::State();
    // The input method runs only while the application has a text field
    // taking the keyboard.
    if (in.IsTextInputActive() != textInputOn_) {
      textInputOn_ = in.IsTextInputActive();
      if (textInputOn_) {
        SDL_StartTextInput();
      } else {
        SDL_StopTextInput();
      }
    }
    SDL_Event e;
    // A quit event does not end the loop: the events queued behind it are still handled.
    bool open = true;
    std::vector<ScriptEvent> events;
    while (SDL_PollEvent(&e)) {
      // Translate appends, so the last event's output would otherwise be given again.
      events.clear();
      if (input_.Translate(e, Geometry(), events)) {
        for (const ScriptEvent& event : events) Give(event);
        continue;
      }
      switch (e.type) {
        case SDL_QUIT: open = false; break;
        case SDL_WINDOWEVENT: OnWindowEvent(e.window); break;
        case SDL_CONTROLLERDEVICEADDED: {
          // For an added device `which` is an index into the device list, but for a removed one it
          // is the instance id. The map is keyed by the instance id so that removal finds its
          // entry.
          SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which);
          if (c) {
            controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))].reset(c);
          }
          break;
        }
        case SDL_CONTROLLERDEVICEREMOVED:
          controllers_.erase(e.cdevice.which);
          // Buttons and axes are not kept apart by controller, so they are let go when the last
          // one is gone.
          if (controllers_.empty()) ReleaseController();
          break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: OnControllerButton(e.cbutton); break;
        case SDL_CONTROLLERAXISMOTION: {
          const std::string_view name = AxisFromSdl(e.caxis.axis);
          if (!name.empty()) Give(AxisEvent(name, AxisValueFromSdl(e.caxis.value)));
          break;
        }
        default: break;
      }
    }
    return open;
  }

  void ApplyScreenMode() {
    SDL_SetWindowFullscreen(window_.get(), Engine::IsFullscreen() ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  // Draws the presented frame scaled into the window.
  void Draw() {
    // Clearing to black paints the bars around the picture, and the whole window while no frame
    // has been presented.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    if (!Engine::HasPresentedFrame()) return;
    const FrameImage& frame = Engine::GetPresentedFrame();
    // The texture is kept from frame to frame and made anew only when the frame's size changes.
    if (!texture_ || texW_ != frame.Width() || texH_ != frame.Height()) {
      texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                       SDL_TEXTUREACCESS_STREAMING, frame.Width(), frame.Height()));
      if (!texture_) Fail("Cannot create the screen texture");
      texW_ = frame.Width();
      texH_ = frame.Height();
    }
    SDL_UpdateTexture(texture_.get(), nullptr, frame.Pixels().data(), frame.Stride());
    int ow = 0, oh = 0;
    // This size is in pixels of the renderer, whereas Geometry takes the window's size in points
    // for the mouse.
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    const Letterbox box = Letterbox::Fit(ow, oh, frame.Width(), frame.Height());
    const SDL_Rect dst{box.x, box.y, box.width, box.height};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &dst);
  }

  // Reads back what Draw put into the window.
  FrameImage ReadBack() {
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
    FrameImage image(ow, oh);
    // Must come before Show, since the back buffer's contents are undefined once presented.
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                             image.Stride()) != 0) {
      Fail("Cannot read the window");
    }
    return image;
  }

  void Show() { SDL_RenderPresent(renderer_.get()); }

 private:
  void OnWindowEvent(const SDL_WindowEvent& w) {
    // A recorded or replayed run plays on as its headless replay does.
    if (recorder_ || replaying_) return;
    switch (w.event) {
      case SDL_WINDOWEVENT_FOCUS_GAINED: loop_.Focus(true); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        loop_.Focus(false);
        // Follows the loss of focus, so that releases arriving later are not matched with presses
        // from before it.
        input_.Forget();
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        // The flag keeps pause and resume in pairs: a shown event without an earlier minimize does
        // nothing.
        if (!paused_) {
          paused_ = true;
          loop_.Pause(true);
        }
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
        if (paused_) {
          paused_ = false;
          loop_.Pause(false);
        }
        break;
      default: break;
    }
  }

  // Asked anew for each event, so a resize or a changed screen size counts from the next event on.
  WindowGeometry Geometry() const {
    WindowGeometry g;
    SDL_GetWindowSize(window_.get(), &g.windowWidth, &g.windowHeight);
    g.screenWidth = Engine::GetScreenWidth();
    g.screenHeight = Engine::GetScreenHeight();
    return g;
  }

  // Gives the application an input event of the window: through the
  // recorder when there is one, never while a replay plays its own.
  void Give(const ScriptEvent& e) {
    // This drops keys, mouse, fingers and controllers alike, but not closing the window, which
    // PollEvents handles itself.
    if (replaying_) return;
    // What is applied is the event Take returns, so a recorded run plays on the recorder's form of
    // it.
    ApplyInputEvent(recorder_ ? recorder_->Take(e) : e, Input::State());
  }

  static ScriptEvent KeyEvent(bool down, int32_t code) {
    ScriptEvent e;
    e.kind = down ? ScriptEvent::Kind::KeyDown : ScriptEvent::Kind::KeyUp;
    e.code = code;
    return e;
  }
  static ScriptEvent AxisEvent(std::string_view name, float value) {
    ScriptEvent e;
    e.kind = ScriptEvent::Kind::Axis;
    e.name = std::string(name);
    e.x = value;
    return e;
  }

  // An event names one direction, so the four flags remember the others and both axes are worked
  // out from them. Other buttons become key events.
  void OnControllerButton(const SDL_ControllerButtonEvent& b) {
    const bool down = b.type == SDL_CONTROLLERBUTTONDOWN;
    switch (b.button) {
      case SDL_CONTROLLER_BUTTON_DPAD_UP: dpadUp_ = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpadDown_ = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpadLeft_ = down; break;
      case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpadRight_ = down; break;
      default: {
        const int32_t n = JoystickButtonFromSdl(b.button);
        if (n >= 0) Give(KeyEvent(down, keycode::JoystickButton(n)));
        return;
      }
    }
    // The pad is read as two axes: vertical (down +) and horizontal (right +).
    Give(AxisEvent(axis::DPAD_HORIZONTAL, (dpadDown_ ? 1.0f : 0.0f) - (dpadUp_ ? 1.0f : 0.0f)));
    // Opposite directions cancel out: right alone gives 1, left alone -1, both together 0.
    Give(AxisEvent(axis::RIGHT_STICK_VERTICAL, (dpadRight_ ? 1.0f : 0.0f) - (dpadLeft_ ? 1.0f : 0.0f)));
  }

  // Sends releases just for buttons that are held and axes that are not zero, through Give, so a
  // recording gets them too.
  void ReleaseController() {
    const InputState& in = Input::State();
    for (int32_t n = 0; n < keycode::JOYSTICK_BUTTON_COUNT; ++n) {
      if (in.GetKey(keycode::JoystickButton(n))) Give(KeyEvent(false, keycode::JoystickButton(n)));
    }
    // These are the six axes of AxisFromSdl and the pad's two; an axis added there must be added
    // here or it could stay deflected after an unplug.
    for (std::string_view a : {axis::LEFT_STICK_HORIZONTAL, axis::LEFT_STICK_VERTICAL,
                               axis::DPAD_HORIZONTAL, axis::RIGHT_STICK_VERTICAL,
                               axis::RIGHT_TRIGGER, axis::RIGHT_STICK_HORIZONTAL,
                               axis::LEFT_TRIGGER_AXIS, axis::RIGHT_TRIGGER_AXIS}) {
      if (in.GetAxis(a) != 0) Give(AxisEvent(a, 0));
    }
    // Otherwise a direction held at the unplugging would count in the next pad event.
    dpadUp_ = dpadDown_ = dpadLeft_ = dpadRight_ = false;
  }

  FrameLoop& loop_;
  RunRecorder* const recorder_;
  const bool replaying_;
  // Members are destroyed in reverse order, so the texture goes before its renderer and the
  // renderer before its window. SDL_DestroyRenderer frees the renderer's textures, so the other
  // order would free the texture twice.
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  std::unique_ptr<SDL_Texture, TextureDeleter> texture_;
  int32_t texW_ = 0, texH_ = 0;
  std::map<SDL_JoystickID, std::unique_ptr<SDL_GameController, ControllerDeleter>> controllers_;
  bool dpadUp_ = false, dpadDown_ = false, dpadLeft_ = false, dpadRight_ = false;
  bool paused_ = false;
  bool textInputOn_ = false;
  SdlInput input_;
};

// Reads the window once for all paths. Errors are noted in the screenshots instead of ending the
// run, and the inner try lets the remaining paths be written after one fails.
void WriteWindow(Window& window, const std::vector<std::string>& paths, Screenshots& shots) {
  if (paths.empty()) return;
  try {
    const FrameImage image = window.ReadBack();
    for (const std::string& path : paths) {
      try {
        WritePng(path, image.View());
      } catch (const std::exception& e) {
        shots.Fail(sys::ExceptionText(e).ToUtf8());
      }
    }
  } catch (const std::exception& e) {
    shots.Fail(sys::ExceptionText(e).ToUtf8());
  }
}

}  // namespace

// Sets up SDL, clock, loop and window, then lets the loop run the frames. The order of the locals
// matters, as they are undone in reverse.
int32_t Host::RunWindowed(const WindowOptions& options) {
  sys::PrepareProcess();
  if (options.width < 1 || options.height < 1) {
    throw sys::ArgumentOutOfRangeException(sys::String("Screen size must be positive."));
  }
  SdlSession sdl;
  Engine::SetUrlOpener([](const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) throw sys::IOException(sys::String("Cannot open " + url + ": " + SDL_GetError()));
  });
  // Declared after the session, so the opener is gone before SDL quits.
  const auto noOpener = sys::ScopeGuard([] { Engine::SetUrlOpener(nullptr); });
  // A recorded or replayed run keeps the time of a headless run: a clock of
  // its own that only the frames move, the display paced on the real one.
  const bool headlessTime = options.recorder || options.script;
  std::shared_ptr<FrameClock> frameClock;
  if (headlessTime) frameClock = std::make_shared<FrameClock>(std::this_thread::get_id(), options.clockStartMillis);
  // Must precede the pacer below, which takes whatever clock is current.
  std::optional<sys::ScopedClock> installed;
  if (frameClock) installed.emplace(frameClock);
  // Runs on every way out, after the window and loop are destroyed but while the frame clock is
  // still installed.
  const auto opening = sys::ScopeGuard([&frameClock] {
    if (frameClock) frameClock->Open();
  });
  sys::SystemClock realClock;
  FrameLoop loop(app_, options.log);
  Window window(options, loop);
  Screenshots shots(options.screenshots);
  Pacer pacer(sys::Clock::Current());
  // Used only in runs with headless time, to hold the display to real time.
  Pacer display(realClock);
  NoteRunEnd(false);
  loop.BeginRun(options.width, options.height);
  if (options.recorder) options.recorder->BeginRun(options.width, options.height);
  loop.Create();
  const auto frames = [&] {
    // Counts finished frames: closing the window at the start of frame 3 leaves 3, for frames 0 to
    // 2.
    int32_t run = 0;
    // A negative frame count means no limit.
    for (int32_t frame = 0; (options.frames < 0 || frame < options.frames) && !Engine::IsQuitRequested();
         ++frame) {
      if (frame > 0) {
        pacer.WaitNextFrame(Engine::GetTargetFrameRate());
        if (headlessTime) display.WaitNextFrame(Engine::GetTargetFrameRate());
      }
      // The application's time step comes from this pacer; the display pacer's result is dropped,
      // so real delays do not reach a recorded or replayed run.
      const float dt = pacer.StartFrame(Engine::GetTargetFrameRate());
      if (headlessTime) display.StartFrame(Engine::GetTargetFrameRate());
      if (loop.BeginFrame(frame, dt)) window.ApplyScreenMode();
      // Comes before PollEvents so that the events taken there fall into this frame.
      if (options.recorder) options.recorder->BeginFrame(frame);
      if (!window.PollEvents()) break;
      if (options.script) {
        // Applied before RunFrame, so the application sees them in the frame they are scripted
        // for.
        for (const ScriptEvent& e : options.script->EventsAt(frame)) ApplyInputEvent(e, Input::State());
      }
      loop.RunFrame();
      run = frame + 1;
      window.Draw();
      // Between Draw and Show, while the drawn picture can still be read.
      WriteWindow(window, shots.DueAt(frame), shots);
      window.Show();
    }
    // Closing the window does not by itself count as a quit request.
    NoteRunEnd(Engine::IsQuitRequested());
    if (options.recorder) options.recorder->EndRun(run, sys::Clock::Current().NowMillis());
    return run;
  };
  return loop.RunToEnd(shots, frames, [&](const std::vector<std::string>& paths) {
    // The last Show left the back buffer undefined, so the picture is drawn again before it is
    // read.
    window.Draw();
    WriteWindow(window, paths, shots);
  });
}

}  // namespace engine
