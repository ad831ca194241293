#pragma once
// One raw pointer event in screen pixels, handed to every touch surface.
// Positions hold x and y per pointer; deltas, when present, hold dx, dy and
// the time step per pointer.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class MotionEvent : public sys::Object {
 public:
  static constexpr int32_t ACTION_DOWN = 0;
  static constexpr int32_t ACTION_UP = 1;
  static constexpr int32_t ACTION_MOVE = 2;
  static constexpr int32_t ACTION_CANCEL = 3;
  // Further fingers; the action is OR-ed with 256 << (finger id & 31) for
  // each pointer of the event.
  static constexpr int32_t ACTION_POINTER_DOWN = 5;
  static constexpr int32_t ACTION_POINTER_UP = 6;

  MotionEvent(int32_t action, IntArray pointerIds, FloatArray positions, FloatArray deltas)
      : action_(action), pointerIds_(std::move(pointerIds)), positions_(std::move(positions)),
        deltas_(std::move(deltas)) {}

  int32_t GetAction() const { return action_; }
  int32_t GetPointerCount() const { return pointerIds_.Length(); }
  int32_t GetPointerId(int32_t index) const { return pointerIds_[index]; }
  float GetX(int32_t index) const { return positions_[2 * index]; }
  float GetY(int32_t index) const { return positions_[2 * index + 1]; }
  // 0 without a delta array.
  float GetDeltaX(int32_t index) const { return deltas_.IsNull() ? 0.0f : deltas_[3 * index]; }
  float GetDeltaY(int32_t index) const { return deltas_.IsNull() ? 0.0f : deltas_[3 * index + 1]; }

 private:
  int32_t action_;
  IntArray pointerIds_;
  FloatArray positions_;
  FloatArray deltas_;
};

}  // namespace orvel
