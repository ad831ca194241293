#pragma once
// The base of every touch surface. Here: what the canvas hands a surface —
// motion and trackball events, key presses made from code, and the clearing
// of pending touch input.
//
// UI thread; the trackball entry takes its own lock.

#include <cstdint>
#include <mutex>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class MotionEvent;

class SurfaceBase : public sys::Object {
 public:
  SurfaceBase() = default;
  ~SurfaceBase() override = default;
  SurfaceBase(const SurfaceBase&) = delete;
  SurfaceBase& operator=(const SurfaceBase&) = delete;

  virtual void OnReceiveTouchEvent(const MotionEvent& /*evt*/) {}
  virtual void OnReceiveTrackballEvent(const MotionEvent& /*evt*/) { std::lock_guard lock(trackballLock_); }
  // A key pressed from code (every surface, topmost first).
  virtual void OnKeyDown(int32_t /*key*/) {}

  // Drops pending touch events: the next two touch steps are ignored. The
  // game's pad surface overrides it to ignore the call.
  virtual void ClearTouchEvent() {
    invalidTouchFrames_ = 2;
    clearTouchEvent_ = true;
  }
  int32_t GetInvalidTouchFrames() const { return invalidTouchFrames_; }
  bool IsClearTouchEvent() const { return clearTouchEvent_; }

  // A touch is in progress.
  bool IsTouch() const { return touch_; }
  void SetTouch(bool touch) { touch_ = touch; }

 private:
  std::mutex trackballLock_;
  int32_t invalidTouchFrames_ = 0;
  bool clearTouchEvent_ = false;
  bool touch_ = false;
};

}  // namespace orvel
