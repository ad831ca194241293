#pragma once
// Curve helpers of the animations: easing of a value over a number of frames,
// quadratic Bezier points and a decelerating integer interpolation.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graph {
 public:
  Graph() = default;

  // The value at `frame` of a move from v0 (frame 0) to v1 (frame `length`).
  // `edging` is a percentage of curvature: 0 is a straight line, 100 eases
  // out, -100 eases in; beyond +-100 the overshoot is held at v0 or v1.
  static int32_t Easing(int32_t v0, int32_t v1, int32_t length, int32_t frame, int32_t edging);
  static int64_t Easing(int64_t v0, int64_t v1, int64_t length, int64_t frame, int32_t edging);
  static float Easing(float v0, float v1, float length, float frame, float edging);

  // The point at t (0..4096 = 0.0..1.0) of the quadratic Bezier curve through
  // the control points; written into `result` (a new 2-element array when it
  // is null) and returned.
  static IntArray Bezier(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         int32_t t, IntArray result = {});
  static FloatArray BezierF(float x1, float y1, float x2, float y2, float x3, float y3, int32_t t,
                            FloatArray result = {});

  // A decelerating move from v1 towards v2 over `length` frames; it stops one
  // share (1 / (length (length + 1) / 2) of the distance) short of v2.
  static int32_t Lerp(int32_t v1, int32_t v2, int32_t length, int32_t frame);
};

}  // namespace orvel
