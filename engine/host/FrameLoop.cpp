/*
 * Drives the component's callbacks for a run and holds the pacing, pointer event and screenshot
 * bookkeeping that go with it. A frame comes in two halves: BeginFrame advances the engine and
 * input state and remembers the mouse position, the caller then applies the frame's input, and
 * RunFrame makes the callbacks from the result. Both halves share Input::State(), so this order
 * decides what the component sees. RunToEnd closes the run with OnQuit and the release of the
 * engine state whether the frames succeed or throw.
 */
#include "engine/host/FrameLoop.h"

#include <algorithm>
#include <iostream>

#include "engine/host/Engine.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/ScopeGuard.h"

namespace engine {

FrameLoop::FrameLoop(Component& app, HostLog log) : app_(app), log_(std::move(log)) {}

void FrameLoop::Log(const std::string& line) {
  if (log_) {
    log_(line);
  } else {
    std::cerr << line << '\n';
  }
}

void FrameLoop::LogFailure(const char* where, const std::exception& e) {
  Log(std::string(where) + ": " + sys::ExceptionText(e).ToUtf8());
}

template <class F>
void FrameLoop::Guard(const char* where, F&& f) {
  // Only std::exception stops here: it is logged under the callback's name and the loop goes on,
  // so a failing OnFrameUpdate does not keep the repaint from running. Anything else that is
  // thrown passes through.
  try {
    f();
  } catch (const std::exception& e) {
    LogFailure(where, e);
  }
}

void FrameLoop::BeginRun(int32_t width, int32_t height) {
  Engine::beginRun(width, height);
  Input::State() = InputState();
  lastMouseX_ = lastMouseY_ = 0;
}

void FrameLoop::Create() {
  Guard("OnComponentCreate", [&] { app_.OnComponentCreate(); });
  Guard("OnComponentStart", [&] { app_.OnComponentStart(); });
}

void FrameLoop::Focus(bool focused) {
  // Done before the callback, so OnFocusChange already finds the input state released.
  if (!focused) Input::State().ReleaseAll();
  Guard("OnFocusChange", [&] { app_.OnFocusChange(focused); });
}

void FrameLoop::Pause(bool paused) {
  Guard("OnPauseChange", [&] { app_.OnPauseChange(paused); });
}

bool FrameLoop::BeginFrame(int32_t index, float deltaTime) {
  Engine::beginFrame(index, deltaTime);
  const bool resized = Engine::applyResolution();
  InputState& input = Input::State();
  // Taken before the frame's events are applied, so that RunFrame can tell whether they moved the
  // mouse.
  lastMouseX_ = input.MouseX();
  lastMouseY_ = input.MouseY();
  input.BeginFrame(deltaTime);
  return resized;
}

void FrameLoop::RunFrame() {
  Guard("OnFrameUpdate", [&] { app_.OnFrameUpdate(); });
  Guard("OnAfterFrame", [&] { app_.OnAfterFrame(); });
  Guard("OnPreRender", [&] { app_.OnPreRender(); });
  const std::optional<GuiEvent> pointer =
      PointerEventOf(Input::State(), lastMouseX_, lastMouseY_, Engine::GetScreenHeight());
  if (pointer) Guard("OnGuiEvent", [&] { app_.OnGuiEvent(*pointer); });
  Guard("OnGuiEvent", [&] { app_.OnGuiEvent(GuiEvent{GuiEventType::Repaint}); });
}

void FrameLoop::Quit() { Guard("OnQuit", [&] { app_.OnQuit(); }); }

void FrameLoop::EndRun() { Engine::endRun(); }

int32_t FrameLoop::RunToEnd(Screenshots& shots, const std::function<int32_t()>& frames,
                            const std::function<void(const std::vector<std::string>& paths)>& takeAtEnd) {
  int32_t run = 0;
  {
    // Acts only when the block is left by an exception. The normal path makes the same two calls
    // below, so the component hears OnQuit once either way.
    auto ending = sys::ScopeFailGuard([&] {
      Quit();
      EndRun();
    });
    run = frames();
    takeAtEnd(shots.DueAtEnd());
  }
  shots.MissedAfter(run);
  Quit();
  EndRun();
  // Comes last, so that throwing over a screenshot cannot skip OnQuit or EndRun.
  shots.ThrowIfFailed();
  return run;
}

std::optional<GuiEvent> PointerEventOf(const InputState& input, float lastMouseX,
                                       float lastMouseY, int32_t screenHeight) {
  // Takes the first touch that is in either phase; a caller with one phase passes it twice. On a
  // screen 540 high a touch at y 100 gives a GUI y of 440.
  const auto fromTouch = [&](GuiEventType type, TouchPhase a, TouchPhase b) -> std::optional<GuiEvent> {
    for (const Touch& t : input.Touches()) {
      if (t.phase == a || t.phase == b) {
        return GuiEvent{type, t.x, static_cast<float>(screenHeight) - t.y, 0, true};
      }
    }
    return std::nullopt;
  };
  // Tests the buttons from 0 up, so when several match, the lowest makes the event and the others
  // get none this frame.
  const auto fromMouse = [&](GuiEventType type, bool (InputState::*test)(MouseButton) const)
      -> std::optional<GuiEvent> {
    for (int32_t b = 0; b < InputState::MOUSE_BUTTON_COUNT; ++b) {
      if ((input.*test)(static_cast<MouseButton>(b))) {
        return GuiEvent{type, input.MouseX(), static_cast<float>(screenHeight) - input.MouseY(), b,
                        false};
      }
    }
    return std::nullopt;
  };
  if (auto e = fromMouse(GuiEventType::MouseDown, &InputState::GetMouseButtonDown)) return e;
  if (auto e = fromTouch(GuiEventType::MouseDown, TouchPhase::Began, TouchPhase::Began)) return e;
  if (auto e = fromMouse(GuiEventType::MouseUp, &InputState::GetMouseButtonUp)) return e;
  if (auto e = fromTouch(GuiEventType::MouseUp, TouchPhase::Ended, TouchPhase::Canceled)) return e;
  // A held button makes a drag only when the mouse has moved since BeginFrame; with the mouse
  // still, a moved touch can make it instead.
  if (input.MouseX() != lastMouseX || input.MouseY() != lastMouseY) {
    if (auto e = fromMouse(GuiEventType::MouseDrag, &InputState::GetMouseButton)) return e;
  }
  return fromTouch(GuiEventType::MouseDrag, TouchPhase::Moved, TouchPhase::Moved);
}

float Pacer::StartFrame(int32_t targetFps) {
  const int64_t now = clock_.MonotonicNanos();
  // A target below 1 counts as 1, which also keeps the division from meeting zero. A target of 60
  // gives 16666666 ns.
  const int64_t interval = 1000000000LL / std::max(targetFps, 1);
  float dt = static_cast<float>(interval) / 1e9f;
  // The first frame has no earlier start to measure from, so it keeps the nominal interval as its
  // step.
  if (started_) dt = static_cast<float>(now - lastStart_) / 1e9f;
  started_ = true;
  lastStart_ = now;
  return dt;
}

void Pacer::WaitNextFrame(int32_t targetFps) {
  const int64_t interval = 1000000000LL / std::max(targetFps, 1);
  // Builds on the previous deadline, not on the frame's real start, so small delays do not add up.
  // The first wait counts from lastStart_, so StartFrame must come before it.
  deadline_ = (hasDeadline_ ? deadline_ : lastStart_) + interval;
  hasDeadline_ = true;
  const int64_t now = clock_.MonotonicNanos();
  if (now >= deadline_) {
    if (now - deadline_ > interval) deadline_ = now;  // late: go on now, do not catch up
    return;
  }
  const int64_t remaining = deadline_ - now;
  // Rounds up to whole milliseconds so as not to wake before the deadline: 16666666 ns sleeps 17
  // ms.
  clock_.SleepMillis(static_cast<int32_t>((remaining + 999999) / 1000000));
}

Screenshots::Screenshots(std::vector<ScreenshotRequest> requests) : requests_(std::move(requests)) {}

std::vector<std::string> Screenshots::DueAt(int32_t frame) const {
  std::vector<std::string> out;
  for (const auto& r : requests_) {
    if (r.frame == frame) out.push_back(r.path);
  }
  return out;
}

std::vector<std::string> Screenshots::DueAtEnd() const { return DueAt(-1); }

void Screenshots::MissedAfter(int32_t framesRun) {
  for (const auto& r : requests_) {
    // After 10 frames a request for frame 9 was due and one for frame 10 was missed. Frame -1
    // means the end of the run and is no miss; lower values can never come due.
    if (r.frame >= framesRun || r.frame < -1) {
      errors_.push_back("Screenshot of frame " + std::to_string(r.frame) + " (" + r.path +
                        ") not taken: the run had " + std::to_string(framesRun) + " frames");
    }
  }
}

void Screenshots::ThrowIfFailed() const {
  if (errors_.empty()) return;
  std::string text;
  // One line a failed screenshot.
  for (const auto& e : errors_) text += (text.empty() ? "" : "\n") + e;
  throw sys::IOException(sys::String(text));
}

}  // namespace engine
