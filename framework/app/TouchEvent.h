#pragma once
// One event of one frame on one touch area: enter, down, drag, click,
// pinch ... Positions are in the surface's local units at the end of the
// frame. Events are pooled per surface and re-initialised every touch step,
// so a handler must not keep one beyond its call.

#include <array>
#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class TouchComponent;

class TouchEvent : public sys::Object {
 public:
  static constexpr int32_t TYPE_DOWN = 0;
  static constexpr int32_t TYPE_UP = 1;
  static constexpr int32_t TYPE_ENTER = 2;
  static constexpr int32_t TYPE_LEAVE = 3;
  static constexpr int32_t TYPE_MOVE = 4;
  static constexpr int32_t TYPE_CLICK = 5;
  static constexpr int32_t TYPE_LOST = 6;
  static constexpr int32_t TYPE_DRAG = 7;
  static constexpr int32_t TYPE_GRID_DRAG = 8;
  static constexpr int32_t TYPE_CELL_DRAG = 9;
  static constexpr int32_t TYPE_CANCEL = 10;
  static constexpr int32_t TYPE_PINCH_START = 11;
  static constexpr int32_t TYPE_PINCH = 12;
  static constexpr int32_t TYPE_ON = 13;

  // Two fingers, x and y each, in screen pixels.
  using PinchPoints = std::array<std::array<int32_t, 2>, 2>;

  TouchEvent() = default;
  TouchEvent(int32_t type, std::shared_ptr<TouchComponent> component)
      : type(type), component(std::move(component)) {}

  // Clears every field; the pinch point arrays stay allocated, zeroed.
  void Init();
  // The touch is on the area now: down, enter, move and the three drags.
  static bool IsPositive(int32_t type);
  // GetHashCode is the identity hash of sys::Object.
  bool IsPositive() const { return IsPositive(type); }
  String ToString() const override;

  int32_t type = 0;
  int32_t x = 0, y = 0;
  int32_t dx = 0, dy = 0;
  float speedX = 0, speedY = 0;
  int32_t pinch = 0;
  // Present only on the events of a surface's pinch pool.
  std::unique_ptr<PinchPoints> pinchPointBegin_;
  std::unique_ptr<PinchPoints> pinchPointNow_;
  std::shared_ptr<TouchComponent> component;
};

}  // namespace orvel
