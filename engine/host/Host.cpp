#include "engine/host/Host.h"

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

#include "engine/host/Engine.h"
#include "engine/host/FrameClock.h"
#include "engine/host/FrameLoop.h"
#include "engine/host/Png.h"
#include "engine/host/RunRecorder.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ProcessStart.h"
#include "engine/sys/ScopeGuard.h"

namespace engine {

namespace {

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

using K = ScriptEvent::Kind;

struct Boundary {
  bool quit = false;
};

// Applies one frame's script events to the input state and the loop, each
// through the recorder when there is one.
void ApplyScript(const std::vector<ScriptEvent>& events, FrameLoop& loop, Boundary& b, RunRecorder* recorder) {
  InputState& in = Input::State();
  for (const ScriptEvent& event : events) {
    const ScriptEvent e = recorder ? recorder->Take(event) : event;
    switch (e.kind) {
      case K::Focus: loop.Focus(e.flag); break;
      case K::Pause: loop.Pause(e.flag); break;
      case K::Quit: b.quit = true; break;
      default: ApplyInputEvent(e, in); break;
    }
  }
}

void WritePresented(const std::vector<std::string>& paths, Screenshots& shots) {
  for (const std::string& path : paths) {
    if (!Engine::HasPresentedFrame()) {
      shots.Fail("Screenshot " + path + " not taken: no frame was presented");
      continue;
    }
    try {
      WritePng(path, Engine::GetPresentedFrame().View());
    } catch (const std::exception& e) {
      shots.Fail(sys::ExceptionText(e).ToUtf8());
    }
  }
}

// The stop signal a headless run has caught, 0 for none. A player's Ctrl-C or
// a supervisor's SIGTERM ends the run after its current frame, as a quit
// does, so the component ends and the last screenshot is written.
std::atomic<int> g_stopSignal{0};
std::atomic<bool> g_lastRunQuit{false};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void CatchStopSignal(int signal) { g_stopSignal.store(signal); }

// Catches SIGINT and SIGTERM while it lives, whatever the process inherited
// (a program started in the background of a script ignores SIGINT), and puts
// the dispositions back after.
class StopSignals {
 public:
  StopSignals() {
    g_stopSignal.store(0);
    struct sigaction catcher {};
    catcher.sa_handler = CatchStopSignal;
    sigemptyset(&catcher.sa_mask);
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &catcher, &saved_[i]);
  }
  ~StopSignals() {
    for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &saved_[i], nullptr);
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

 private:
  static constexpr std::array<int, 2> kSignals{SIGINT, SIGTERM};
  std::array<struct sigaction, 2> saved_{};
};

}  // namespace

int Host::StopSignal() { return g_stopSignal.load(); }

bool Host::LastRunQuit() { return g_lastRunQuit.load(); }

void NoteRunEnd(bool quit) { g_lastRunQuit.store(quit); }

int32_t Host::RunHeadless(const HeadlessOptions& options) {
  sys::PrepareProcess();
  if (options.frames < 0) {
    throw sys::ArgumentOutOfRangeException(sys::String("Frame count must not be negative."));
  }
  if (options.width < 1 || options.height < 1) {
    throw sys::ArgumentOutOfRangeException(sys::String("Screen size must be positive."));
  }
  // Without a clock of the caller, the run's frames set the pace of every
  // thread of the process.
  std::shared_ptr<sys::Clock> clock = options.clock;
  std::shared_ptr<FrameClock> frameClock;
  if (!clock) {
    clock = frameClock = std::make_shared<FrameClock>(std::this_thread::get_id(), options.clockStartMillis);
  }
  sys::ScopedClock installed(clock);
  // Threads still parked when the run ends go on.
  const auto opening = sys::ScopeGuard([&frameClock] {
    if (frameClock) frameClock->Open();
  });

  FrameLoop loop(app_, options.log);
  Screenshots shots(options.screenshots);
  Pacer pacer(*clock);
  const StopSignals stopSignals;
  NoteRunEnd(false);
  loop.BeginRun(options.width, options.height);
  if (options.recorder) options.recorder->BeginRun(options.width, options.height);
  loop.Create();
  const auto frames = [&] {
    int32_t run = 0;
    for (int32_t frame = 0; frame < options.frames && !Engine::IsQuitRequested() && StopSignal() == 0; ++frame) {
      if (frame > 0) pacer.WaitNextFrame(Engine::GetTargetFrameRate());
      const float dt = pacer.StartFrame(Engine::GetTargetFrameRate());
      loop.BeginFrame(frame, dt);
      if (options.recorder) options.recorder->BeginFrame(frame);
      Boundary b;
      ApplyScript(options.script.EventsAt(frame), loop, b, options.recorder);
      if (b.quit) break;
      if (options.frameTimes) {
        const double cpu0 = ProcessCpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        loop.RunFrame();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wall0;
        options.frameTimes(frame, ProcessCpuSeconds() - cpu0, wall.count());
      } else {
        loop.RunFrame();
      }
      run = frame + 1;
      WritePresented(shots.DueAt(frame), shots);
    }
    NoteRunEnd(Engine::IsQuitRequested());
    if (options.recorder) options.recorder->EndRun(run, clock->NowMillis());
    return run;
  };
  return loop.RunToEnd(shots, frames, [&](const std::vector<std::string>& paths) { WritePresented(paths, shots); });
}

}  // namespace engine
