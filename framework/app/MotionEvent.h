#pragma once
// One raw pointer event in screen pixels (origin top left), handed to every
// touch surface. Positions hold x and y per pointer; deltas, when present,
// hold dx, dy and the time step in seconds per pointer. The action numbers
// follow the phone platform's: the pointer forms carry one bit per pointer
// from bit 8 up. `isRightClick` is set by the creator after construction.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class MotionEvent : public sys::Object {
 public:
  static constexpr int32_t ACTION_DOWN = 0;
  static constexpr int32_t ACTION_UP = 1;
  static constexpr int32_t ACTION_MOVE = 2;
  static constexpr int32_t ACTION_CANCEL = 3;
  static constexpr int32_t ACTION_OUTSIDE = 4;
  // Further fingers; the pointer index (the finger id & 31) sits in bits 8
  // and up, so finger 1 going down is ACTION_POINTER_2_DOWN.
  static constexpr int32_t ACTION_POINTER_DOWN = 5;
  static constexpr int32_t ACTION_POINTER_UP = 6;
  static constexpr int32_t ACTION_POINTER_1_DOWN = 5;
  static constexpr int32_t ACTION_POINTER_2_DOWN = 261;
  static constexpr int32_t ACTION_POINTER_3_DOWN = 517;
  static constexpr int32_t ACTION_POINTER_4_DOWN = 773;
  static constexpr int32_t ACTION_POINTER_5_DOWN = 1029;
  static constexpr int32_t ACTION_POINTER_1_UP = 6;
  static constexpr int32_t ACTION_POINTER_2_UP = 262;
  static constexpr int32_t ACTION_POINTER_3_UP = 518;
  static constexpr int32_t ACTION_POINTER_4_UP = 774;
  static constexpr int32_t ACTION_POINTER_5_UP = 1030;

  MotionEvent(int32_t action, IntArray pointerIds, FloatArray positions, FloatArray deltas,
              bool isMousePointer = false)
      : action_(action), pointerIds_(std::move(pointerIds)), positions_(std::move(positions)),
        deltas_(std::move(deltas)), isMousePointer_(isMousePointer) {}

  int32_t GetAction() const { return action_; }
  int32_t GetPointerCount() const { return pointerIds_.Length(); }
  int32_t GetPointerId(int32_t index) const { return pointerIds_[index]; }
  // The first pointer.
  float GetX() const { return GetX(0); }
  float GetY() const { return GetY(0); }
  float GetDeltaX() const { return GetDeltaX(0); }
  float GetDeltaY() const { return GetDeltaY(0); }
  float GetDeltaTime() const { return GetDeltaTime(0); }
  float GetX(int32_t index) const { return positions_[2 * index]; }
  float GetY(int32_t index) const { return positions_[2 * index + 1]; }
  // 0 without a delta array.
  float GetDeltaX(int32_t index) const { return deltas_.IsNull() ? 0.0f : deltas_[3 * index]; }
  float GetDeltaY(int32_t index) const { return deltas_.IsNull() ? 0.0f : deltas_[3 * index + 1]; }
  float GetDeltaTime(int32_t index) const { return deltas_.IsNull() ? 0.0f : deltas_[3 * index + 2]; }
  bool IsMousePointer() const { return isMousePointer_; }
  const IntArray& PointerIds() const { return pointerIds_; }
  const FloatArray& PointerPos() const { return positions_; }
  const FloatArray& PointerDelta() const { return deltas_; }

  // The right mouse button is held over an area that accepts right clicks.
  bool isRightClick = false;

 private:
  int32_t action_;
  IntArray pointerIds_;
  FloatArray positions_;
  FloatArray deltas_;
  bool isMousePointer_;
};

}  // namespace orvel
