#pragma once
// Runs an application component: the frame loop that calls the component's
// callbacks in the engine's order at the target frame rate (Engine.h), either
// headless on a virtual clock or in a window.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/host/Component.h"
#include "engine/host/InputScript.h"

namespace sys {
class VirtualClock;
}

namespace engine {

class RunRecorder;

// A PNG of the presented frame, written after the repaint of `frame`; frame -1
// means when the run ends.
struct ScreenshotRequest {
  int32_t frame = -1;
  std::string path;
};

using HostLog = std::function<void(const std::string& line)>;

struct HeadlessOptions {
  int32_t frames = 1;
  int32_t width = 960;   // screen size
  int32_t height = 540;
  // The run installs this clock as the process clock while it runs (a fresh
  // one when null) and the real clock again afterwards. Frame pacing sleeps on
  // it, so the run takes no real time.
  std::shared_ptr<sys::VirtualClock> clock;
  // Where the run's own clock (without `clock`) starts, in milliseconds.
  int64_t clockStartMillis = 0;
  InputScript script;
  // Records the run (the script's input as applied and the screen changes);
  // the caller's, outliving the run.
  RunRecorder* recorder = nullptr;
  std::vector<ScreenshotRequest> screenshots;
  HostLog log;  // failures of callbacks; stderr when empty
  // Called after each frame with the processor time (every thread of the
  // process) and the wall time of its update and repaint, in seconds.
  std::function<void(int32_t frame, double cpuSeconds, double wallSeconds)> frameTimes;
};

struct WindowOptions {
  int32_t width = 960;  // screen size, the framebuffer the application draws
  int32_t height = 540;
  int32_t windowWidth = 0;  // window size; 0 takes the screen size
  int32_t windowHeight = 0;
  bool fullscreen = false;
  std::string title = "Skybase";
  int32_t frames = -1;  // frames to run; -1 runs until the window closes or Engine::Quit
  // Screenshots of the window as shown (scaled), read back from the window.
  std::vector<ScreenshotRequest> screenshots;
  HostLog log;
  // A run to record (`recorder`, the person's input as the window turns it
  // into engine input: keys, text, mouse, fingers, controller) or to replay
  // (`script`, the window's own input dropped) runs as a headless run of it does: on a FrameClock from
  // `clockStartMillis` that moves one frame time per frame (paced to real
  // time for the display), with the window's focus and minimising kept from
  // the application.
  RunRecorder* recorder = nullptr;
  const InputScript* script = nullptr;
  int64_t clockStartMillis = 0;
};

class Host {
 public:
  explicit Host(Component& app) : app_(app) {}

  // Runs options.frames frames (fewer when the component quits, or SIGINT or
  // SIGTERM arrives: the frame under way runs to its end, then the run ends
  // as a quit ends it) and answers the number run. Throws sys::ArgumentOutOfRangeException for a negative frame
  // count or a screen size below 1, and sys::IOException, after the run has
  // ended, when a screenshot could not be written.
  int32_t RunHeadless(const HeadlessOptions& options);

  // Opens a window (SDL2) and runs until it closes, Engine::Quit is called or
  // options.frames have run. Throws sys::SystemException when no window can be
  // opened, sys::IOException as RunHeadless.
  int32_t RunWindowed(const WindowOptions& options);

  // The signal that ended the last headless run, 0 when none did.
  static int StopSignal();
  // Whether the last run ended by the application's quit (Engine::Quit).
  static bool LastRunQuit();

 private:
  Component& app_;
};

}  // namespace engine
