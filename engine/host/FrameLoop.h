#pragma once
// The part of the host shared by the headless and the windowed runs: the
// component's callbacks in order, each guarded, frame pacing, the pointer GUI
// event of a frame and screenshots. Internal to engine/host.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/Host.h"
#include "engine/input/Input.h"

namespace sys {
class Clock;
}

namespace engine {

class Screenshots;

class FrameLoop {
 public:
  FrameLoop(Component& app, HostLog log);

  // Takes over the engine state for a run with this screen size.
  void BeginRun(int32_t width, int32_t height);
  void Create();  // creation, then start
  void Focus(bool focused);
  void Pause(bool paused);
  // Starts frame `index`: time step, pending resolution, input edges. Answers
  // whether the screen size changed.
  bool BeginFrame(int32_t index, float deltaTime);
  // Update, after-frame step, pre-render step, the frame's pointer event and
  // the repaint.
  void RunFrame();
  void Quit();
  void EndRun();

  // The frames and the end of a run, one way for every host. `frames` runs
  // the frames and answers how many ran; then `takeAtEnd` takes the
  // screenshots due when the run ends, the requests for frames that never ran
  // fail, the component hears OnQuit, the engine state is released and the
  // screenshot failures are raised (sys::IOException). When `frames` or
  // `takeAtEnd` throws, the component still hears OnQuit and the state is
  // released before the error goes on. Answers the number of frames run.
  int32_t RunToEnd(Screenshots& shots, const std::function<int32_t()>& frames,
                   const std::function<void(const std::vector<std::string>& paths)>& takeAtEnd);

  // Logs a failure of a callback with its text.
  void LogFailure(const char* where, const std::exception& e);
  void Log(const std::string& line);

 private:
  template <class F>
  void Guard(const char* where, F&& f);

  Component& app_;
  HostLog log_;
  float lastMouseX_ = 0, lastMouseY_ = 0;
};

// The one pointer GUI event of a frame, made from the input state after the
// frame's events: a press (mouse button or touch began) before a release before
// a drag. At most one per frame, so code that reads the whole input at pointer
// events reads it once a frame. Positions are turned to GUI coordinates (y
// down) with the screen height.
std::optional<GuiEvent> PointerEventOf(const InputState& input, float lastMouseX,
                                       float lastMouseY, int32_t screenHeight);

// Frame pacing on a clock: the frame after `frameStart` starts one frame time
// later; a late frame starts the next at once without catching up.
class Pacer {
 public:
  explicit Pacer(sys::Clock& clock) : clock_(clock) {}
  // Marks the start of a frame and answers the time step in seconds.
  float StartFrame(int32_t targetFps);
  // Sleeps on the clock until the next frame is due.
  void WaitNextFrame(int32_t targetFps);

 private:
  sys::Clock& clock_;
  bool started_ = false;
  bool hasDeadline_ = false;
  int64_t lastStart_ = 0;
  int64_t deadline_ = 0;
};

// Keeps whether the run ending ended by the application's quit, for
// Host::LastRunQuit.
void NoteRunEnd(bool quit);

// Screenshot requests of a run: which are due and which failed.
class Screenshots {
 public:
  explicit Screenshots(std::vector<ScreenshotRequest> requests);
  std::vector<std::string> DueAt(int32_t frame) const;  // paths
  std::vector<std::string> DueAtEnd() const;
  // Requests for frames that were never run.
  void MissedAfter(int32_t framesRun);
  void Fail(const std::string& message) { errors_.push_back(message); }
  // Throws sys::IOException listing every failure, if any.
  void ThrowIfFailed() const;

 private:
  std::vector<ScreenshotRequest> requests_;
  std::vector<std::string> errors_;
};

}  // namespace engine
