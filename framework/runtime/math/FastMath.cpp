/*
 * Computes trigonometry in degrees on floats by converting to radians and calling the C++ library
 * in double precision. The inverse functions convert the result back to degrees before narrowing.
 * Input outside a function's domain is treated differently from one to the next: some raise, and
 * Tan returns 0.
 */
#include "framework/runtime/math/FastMath.h"

#include <cmath>
#include <numbers>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

// Degree and radian conversions, multiplied first as the runtime's math does.
double ToRadians(double deg) { return deg * std::numbers::pi / 180.0; }
double ToDegrees(double rad) { return rad * 180.0 / std::numbers::pi; }

}  // namespace

float FastMath::Sin(float a) { return static_cast<float>(std::sin(ToRadians(a))); }

float FastMath::Cos(float a) { return static_cast<float>(std::cos(ToRadians(a))); }

float FastMath::Tan(float a) {
  if (std::isinf(a) || std::isnan(a)) return 0.0f;
  return static_cast<float>(std::tan(ToRadians(a)));
}

float FastMath::Asin(float a) {
  // Must come before the range test, because both comparisons are false for NaN and would let it
  // through.
  if (std::isnan(a)) throw sys::ArgumentException(sys::String("asin NaN"));
  if (a < -1.0f || a > 1.0f) {
    throw sys::ArithmeticException(sys::String("asin OutOfRange:") + JString::ValueOf(a) +
                                   sys::String(" / [-1, 1]"));
  }
  return static_cast<float>(ToDegrees(std::asin(static_cast<double>(a))));
}

float FastMath::Acos(float a) {
  // No range check here: outside [-1, 1] the result is NaN, where Asin raises.
  return static_cast<float>(ToDegrees(std::acos(static_cast<double>(a))));
}

float FastMath::Atan(float a) {
  return static_cast<float>(ToDegrees(std::atan(static_cast<double>(a))));
}

float FastMath::Atan2(float a, float b) {
  float deg = static_cast<float>(ToDegrees(std::atan2(static_cast<double>(b), static_cast<double>(a))));
  // (1, -1) gives -45 and becomes 135. Opposite vectors thus share an angle: (1, 1) and (-1, -1)
  // both give 45.
  if (b < 0) deg += 180.0f;
  return deg;
}

float FastMath::Sqrt(float x) { return std::sqrt(x); }

int32_t FastMath::FloatToInnerInt(float v) {
  if (std::isinf(v)) throw sys::ArgumentException(sys::String("FloatToInnerInt: infinite value"));
  const float scaled = v * 4096.0f;
  // 2^31 is exact as a float, which the largest int is not. In terms of v the limit is 524288; 1.5
  // becomes 6144.
  constexpr float kLimit = 2147483648.0f;  // 2^31
  if (scaled > kLimit || scaled < -kLimit) {
    throw sys::ArgumentException(sys::String("FloatToInnerInt OutOfRange:") + JString::ValueOf(v));
  }
  return sys::FloatTo<int32_t>(scaled);
}

}  // namespace orvel
