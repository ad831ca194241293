#pragma once
// The options of one touch area: flags, drag grid, bounds and cells, free
// arguments, margins, collision bits, extra values, key bits, a controller
// button binding and a handler. Options come from one process-wide pool
// (Create) and live for one registration pass: the surface manager releases
// every pooled option whose hold count is below 1 at the start of each pass,
// and surfaces lock again those that a touch still refers to. A holder that
// keeps one longer sees it reset and reused.
//
// The fluent setters return the option itself. UI thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class TouchEvent;

class TouchOption {
 public:
  static constexpr int32_t FLAG_THROUGH = 1;
  static constexpr int32_t FLAG_MIN_PRIORITY = 2;
  static constexpr int32_t FLAG_MAX_PRIORITY = 4;
  static constexpr int32_t FLAG_TOP_PRIORITY = 8;
  static constexpr int32_t FLAG_MARKER = 16;
  static constexpr int32_t FLAG_CANCEL_SCREEN_LIMIT = 32;
  static constexpr int32_t FLAG_CANCEL_COMPONENT = 64;
  static constexpr int32_t FLAG_TOUCH_RECT = 128;
  static constexpr int32_t FLAG_TOUCH_F_RECT = 256;
  static constexpr int32_t FLAG_SCROLL_BAR_ADD_MARGIN = 512;
  static constexpr int32_t FLAG_SAME_ID = 1024;
  static constexpr int32_t FLAG_TOUCH_LIGHT = 2048;
  static constexpr int32_t FLAG_RIGHT_CLICK = 4096;
  static constexpr int32_t FLAG_CANCEL_TOUCH = 8192;

  using OnTouchEventDelegate = std::function<void(TouchEvent&)>;
  using Ptr = std::shared_ptr<TouchOption>;

  // An empty option: no flags, no grid, unbounded, no arrays, no handler.
  TouchOption();
  // Deep copy of the arrays (the button binding is shared), locked, no hold.
  TouchOption(const TouchOption& other);
  TouchOption& operator=(const TouchOption&) = delete;

  void Init();

  // The first unlocked pooled option, reset and locked; the pool grows by
  // one when every option is locked.
  static Ptr Create();
  static Ptr Create(const IntArray& args);
  static Ptr Create(const IntArray& args, int32_t flag);
  static Ptr Create(int32_t flag);
  static Ptr Drag(int32_t gridX, int32_t gridY, int32_t flag = 0);
  static Ptr Drag(float gridX, float gridY, int32_t flag = 0);
  // A cell grid [x, y, w, h, xcells, ycells].
  static Ptr Drag(int32_t x, int32_t y, int32_t w, int32_t h, int32_t xcells, int32_t ycells, int32_t flag = 0);

  TouchOption& Arg(const IntArray& a) { args = a; return *this; }
  TouchOption& Flag(int32_t f) { flag = f; return *this; }
  TouchOption& DenyFlag(int32_t f) { denyFlag = f; return *this; }
  TouchOption& Margin(int32_t left, int32_t right, int32_t top, int32_t bottom);
  TouchOption& Collision(int32_t bits) { collisionBits |= bits; return *this; }
  TouchOption& ExtendValues(const IntArray& values) { extendValues = values; return *this; }
  TouchOption& ExtendValues(int32_t value);
  TouchOption& Keys(const IntArray& k) { keys = k; return *this; }
  // Stored in the option's own one-entry array: a second call replaces it.
  TouchOption& Keys(int32_t key);
  TouchOption& OnTouchEvent(OnTouchEventDelegate method) { onTouchEvent = std::move(method); return *this; }
  // [btn, x, y, anchor, scale]; button -1 removes the binding.
  TouchOption& Button(int32_t btn, int32_t x, int32_t y, int32_t anchor, int32_t scale);

  // Clears the handler, args, margins, cells and button and unbounds the
  // drag; flags, keys and extra values stay.
  void Dispose();
  bool Check(int32_t bit) const { return (bit & flag & ~denyFlag) != 0; }

  // The pool, in creation order.
  static std::vector<Ptr>& Buffer();
  static void ResetForTest() { Buffer().clear(); }

  static constexpr float UNBOUNDED = std::numeric_limits<float>::quiet_NaN();

  int32_t flag = 0;
  int32_t denyFlag = 0;
  float dragGridW = 0;
  float dragGridH = 0;
  float dragTop = UNBOUNDED;
  float dragBottom = UNBOUNDED;
  float dragLeft = UNBOUNDED;
  float dragRight = UNBOUNDED;
  IntArray dragCell;
  IntArray args;
  IntArray margin;
  int32_t collisionBits = 0;
  IntArray extendValues;
  IntArray keys;
  IntArray button;
  bool Lock = false;
  int32_t hasCount = 0;
  OnTouchEventDelegate onTouchEvent;

 private:
  IntArray keysBuf_{IntArray(1)};
};

}  // namespace orvel
