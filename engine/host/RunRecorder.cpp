/*
 * Turns a live run into a RecordedRun: input passes through Take, which stores what the format can
 * hold and hands back the form to apply, while screen changes arrive through the RunMarks watcher.
 * A change waits in pending_ and gets its frame later, from the next recorded input, a requested
 * frame, a long stay on top or the run's end. BeginFrame sets the frame number that stamps both
 * events and changes, so it must come before the frame's input.
 */
#include "engine/host/RunRecorder.h"

#include <algorithm>
#include <cstdio>

#include "engine/host/RunMarks.h"

namespace engine {

namespace {

using K = ScriptEvent::Kind;
using RK = RecordedEvent::Kind;

// A class name as a shot name: characters outside [A-Za-z0-9_-] become _.
std::string shotNameOf(const std::string& screen) {
  std::string name;
  for (const char c : screen) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    // Works byte by byte, so "A::B" gives "A__B" and a multi-byte UTF-8 character gives one _ per
    // byte.
    name += ok ? c : '_';
  }
  return name.empty() ? "Screen" : name;
}

}  // namespace

RunRecorder::RunRecorder(int32_t runNumber, int64_t clockStartMillis) : runNumber_(runNumber) {
  run_.clockMillis = clockStartMillis;
}

RunRecorder::~RunRecorder() {
  // The watcher holds a bare `this`, so it must be gone before the members are destroyed.
  if (watching_) RunMarks::SetWatcher(nullptr);
}

void RunRecorder::BeginRun(int32_t width, int32_t height) {
  run_.width = width;
  run_.height = height;
  {
    std::lock_guard held(lock_);
    frame_ = -1;
  }
  RunMarks::SetWatcher([this](const std::string& name) { screenChanged(name); });
  watching_ = true;
}

void RunRecorder::BeginFrame(int32_t frame) {
  std::lock_guard held(lock_);
  frame_ = frame;
  if (!shootAt_.contains(frame)) return;
  // Taking the pending change here also clears it, so the next input does not shoot the same
  // screen again.
  if (pending_) {
    takePending(frame);
  } else {
    takeShot(frame, current_);
  }
}

void RunRecorder::ShootAt(std::vector<int32_t> frames) {
  std::lock_guard held(lock_);
  shootAt_.insert(frames.begin(), frames.end());
}

void RunRecorder::screenChanged(const std::string& name) {
  std::lock_guard held(lock_);
  // A change comes before its frame's update: the screen it replaces was on
  // top from `since` to the frame before.
  if (pending_ && frame_ - pending_->since >= HELD_FRAMES) {
    // On top since frame 10 and replaced at frame 70, a screen is shot at 10 + 60 / 2 = 40.
    takePending(pending_->since + (frame_ - pending_->since) / 2);
  }
  current_ = shotNameOf(name);
  if (name.find("Boot") != std::string::npos) {
    pending_.reset();
  } else {
    pending_ = Pending{current_, frame_};
  }
}

void RunRecorder::takePending(int32_t frame) {
  if (!pending_) return;
  const std::string name = std::move(pending_->name);
  pending_.reset();
  takeShot(frame, name);
}

void RunRecorder::takeShot(int32_t frame, const std::string& name) {
  // Returns before counting, so a dropped shot leaves no gap in the numbers. The third shot of run
  // 2 on screen Title is "2-03-Title".
  if (frame < 0) return;  // nothing was shown yet
  char number[16];
  std::snprintf(number, sizeof number, "%02d", ++shotCount_);
  std::string full = std::string(number) + "-" + name;
  if (runNumber_ > 1) full = std::to_string(runNumber_) + "-" + full;
  run_.shots.push_back({frame, std::move(full)});
}

ScriptEvent RunRecorder::Take(const ScriptEvent& event) {
  RecordedEvent r;
  const auto h = static_cast<float>(run_.height);
  bool position = false;
  switch (event.kind) {
    case K::TouchBegin: r.kind = RK::TouchBegin; position = true; break;
    case K::TouchMove: r.kind = RK::TouchMove; position = true; break;
    case K::TouchEnd: r.kind = RK::TouchEnd; position = true; break;
    case K::KeyDown: r.kind = RK::KeyDown; break;
    case K::KeyUp: r.kind = RK::KeyUp; break;
    case K::Text: r.kind = RK::Text; break;
    case K::Composition: r.kind = RK::Composition; break;
    case K::MouseMove: r.kind = RK::MouseMove; position = true; break;
    case K::MouseDown: r.kind = RK::MouseDown; break;
    case K::MouseUp: r.kind = RK::MouseUp; break;
    case K::Wheel: r.kind = RK::Wheel; r.x = event.x; break;
    case K::TouchCancel: r.kind = RK::TouchCancel; break;
    case K::Axis:
      if (!IsRecordableAxis(event.name)) return event;
      r.kind = RK::Axis;
      r.x = event.x;
      break;
    default: return event;
  }
  ScriptEvent applied = event;
  if (r.kind == RK::Text || r.kind == RK::Composition) {
    // A line holds no control character but the tab: the run and its
    // replay get the text without them.
    std::erase_if(applied.name, [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\t'; });
    // An empty composition is still recorded, as it ends the one under way.
    if (r.kind == RK::Text && applied.name.empty()) return applied;
  }
  r.code = event.code;
  r.text = applied.name;
  if (r.kind == RK::TouchBegin || r.kind == RK::TouchMove || r.kind == RK::TouchEnd || r.kind == RK::TouchCancel) {
    const auto known = fingers_.find(event.code);
    if (known != fingers_.end()) {
      r.code = known->second;
    } else if (r.kind == RK::TouchBegin) {
      r.code = 0;
      // Restarts the scan after each pass that raised the id, as the map is ordered by source id,
      // not finger: with 3->1 and 5->0 down, the first pass ends at 1, the second at 2, and the
      // third finds 2 free.
      for (bool taken = true; taken;) {
        taken = false;
        for (const auto& [source, finger] : fingers_) {
          if (finger == r.code) {
            taken = true;
            ++r.code;
          }
        }
      }
      fingers_[event.code] = r.code;
    } else {
      return applied;
    }
    // Frees the id for the next touch; r.code already holds it for this event.
    if (r.kind == RK::TouchEnd || r.kind == RK::TouchCancel) fingers_.erase(event.code);
    applied.code = r.code;
  }
  if (position) {
    r.x = event.x;
    r.y = h - event.y;
    // Back the way a replay turns it, so both apply the same value.
    applied.y = h - r.y;
  }
  std::lock_guard held(lock_);
  r.frame = std::max(frame_, 0);
  // At frame 0 this passes -1, which discards the pending change without a shot.
  takePending(frame_ - 1);
  run_.events.push_back(std::move(r));
  return applied;
}

void RunRecorder::EndRun(int32_t framesRun, int64_t endClockMillis) {
  if (watching_) {
    // Done before taking lock_: a watcher call holds the marks' lock and then takes lock_, so the
    // opposite order here could deadlock.
    RunMarks::SetWatcher(nullptr);
    watching_ = false;
  }
  std::lock_guard held(lock_);
  takePending(framesRun - 1);
  run_.frames = framesRun;
  run_.endClockMillis = endClockMillis;
  // Input of a frame that did not run (the window closed in it) is no part
  // of the run.
  std::erase_if(run_.events, [framesRun](const RecordedEvent& e) { return e.frame >= framesRun; });
  // With framesRun 800, frames 0 to 799 stay; a requested shot taken as frame 800 began is
  // dropped.
  std::erase_if(run_.shots, [framesRun](const RecordedShot& s) { return s.frame >= framesRun; });
  ended_ = true;
}

}  // namespace engine
