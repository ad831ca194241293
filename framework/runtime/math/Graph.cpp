/*
 * Computes animation values from a frame number or curve parameter, without keeping state between
 * calls. The easing overloads share one curvature formula and clamp its result to the two end
 * values. The Bezier pair weighs three control points by a parameter in 4096ths, and Lerp moves by
 * steps that shrink from frame to frame.
 */
#include "framework/runtime/math/Graph.h"

#include "framework/runtime/math/FastMath.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <type_traits>

namespace orvel {
namespace {

// The curvature term shared by every form: t + edging / 314.15927 x sin(t x 180).
// Every step is a single-precision operation, in the order the curve has always
// been computed, so that results match frame for frame.
float Progress(float t, float edging) {
  // Amounts to t x 180 degrees, but the multiplication and division by the same constant also
  // round, so cancelling them could alter results.
  const float angle = t * 3.1415927f * 180.0f / 3.1415927f;
  const float s = FastMath::Sin(angle);
  // At t = 0.5 and edging 100 the sine is 1, giving 0.5 + 0.318 = 0.818.
  return t + edging / 314.15927f * s;
}

// Truncation toward zero; beyond the range the value saturates, except that
// positive infinity gives the smallest value.
template <class I>
I ToInteger(float x) {
  if (std::isinf(x) && x > 0) return std::numeric_limits<I>::min();
  return sys::FloatTo<I>(x);
}

template <class V>
V Clamp(V x, V v0, V v1) {
  // Sorting the ends first lets the same clamp serve falling moves, where v1 is below v0.
  const V lo = v0 < v1 ? v0 : v1;
  const V hi = v0 < v1 ? v1 : v0;
  if (x < lo) return lo;
  if (x > hi) return hi;
  return x;
}

template <class I>
I EaseInteger(I v0, I v1, I length, I frame, int32_t edging) {
  if (frame < 0) return v0;
  // With both early returns passed, length is at least 1, so the division below never meets zero.
  if (frame >= length) return v1;
  const float t = static_cast<float>(frame) / static_cast<float>(length);
  // Subtracted as unsigned because signed overflow would be undefined.
  const I span = static_cast<I>(static_cast<std::make_unsigned_t<I>>(v1) -
                                static_cast<std::make_unsigned_t<I>>(v0));
  const float x = Progress(t, static_cast<float>(edging)) * static_cast<float>(span) +
                  static_cast<float>(v0);
  // From 0 to 100 over 10 frames with edging 200, frame 9 computes about 109.7, truncates to 109
  // and is held at 100.
  return Clamp(ToInteger<I>(x), v0, v1);
}

}  // namespace

int32_t Graph::Easing(int32_t v0, int32_t v1, int32_t length, int32_t frame, int32_t edging) {
  return EaseInteger<int32_t>(v0, v1, length, frame, edging);
}

int64_t Graph::Easing(int64_t v0, int64_t v1, int64_t length, int64_t frame, int32_t edging) {
  return EaseInteger<int64_t>(v0, v1, length, frame, edging);
}

float Graph::Easing(float v0, float v1, float length, float frame, float edging) {
  if (frame < 0) return v0;
  if (frame >= length) return v1;
  const float t = frame / length;
  const float x = (v1 - v0) * Progress(t, edging) + v0;
  return Clamp(x, v0, v1);
}

IntArray Graph::Bezier(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                       int32_t t, IntArray result) {
  if (result.IsNull()) result = IntArray(2);
  // 64 bits are needed: at t = 4096 the squared weight alone is 2^24.
  const int64_t tt = t;
  const int64_t u = 4096 - tt;
  constexpr int64_t kScale = int64_t{1} << 24;
  const auto point = [&](int64_t p1, int64_t p2, int64_t p3) {
    // The weights t x t, 2 x t x u and u x u add up to 4096 x 4096 = 2^24, hence the divisor.
    // Points 0, 100, 0 at t = 2048 give 50.
    return sys::Narrow32((tt * tt * p3 + (u * p1 + tt * p2 * 2) * u) / kScale);
  };
  result[0] = point(x1, x2, x3);
  result[1] = point(y1, y2, y3);
  return result;
}

FloatArray Graph::BezierF(float x1, float y1, float x2, float y2, float x3, float y3, int32_t t,
                          FloatArray result) {
  if (result.IsNull()) result = FloatArray(2);
  const float tf = static_cast<float>(t);
  const float u = static_cast<float>(4096 - t);
  constexpr float kScale = 1.0f / 16777216.0f;  // 2^-24, exact
  const auto point = [&](float p1, float p2, float p3) {
    return (tf * p3 * tf + ((p2 + p2) * tf * u + u * p1 * u)) * kScale;
  };
  result[0] = point(x1, x2, x3);
  result[1] = point(y1, y2, y3);
  return result;
}

int32_t Graph::Lerp(int32_t v1, int32_t v2, int32_t length, int32_t frame) {
  // Later frames repeat the last step. Past the next line length is at least 2, so total is not
  // zero.
  if (frame >= length) frame = length - 1;
  if (frame <= 0) return v1;
  constexpr int64_t kFixed = 100000000;  // 10^8
  const int32_t total = length * (length + 1) / 2;
  const int64_t step = sys::Div<int64_t>((int64_t{v2} - v1) * kFixed, total);
  const int64_t f = frame;
  // Frame k adds length - k + 1 shares. From 0 to 100 over 4 frames a share is 10, so frames 1 to
  // 3 give 40, 70 and 90, and frame 4 stays at 90.
  const int64_t shares = (f - 1) * (length - 1) + length - (f - 1) * (f - 2) / 2;
  return sys::Narrow32((int64_t{v1} * kFixed + step * shares) / kFixed);
}

}  // namespace orvel
