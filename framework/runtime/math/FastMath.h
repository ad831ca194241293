#pragma once
// Float math of the framework's effects and battle geometry. Angles are in
// degrees; each function widens to double, works in radians and narrows back.

#include <cstdint>

namespace orvel {

class FastMath {
 public:
  FastMath() = delete;

  static float Sin(float a);
  static float Cos(float a);
  // 0 for an infinite or not-a-number angle.
  static float Tan(float a);
  // Raises ArithmeticException outside [-1, 1] and ArgumentException for NaN.
  static float Asin(float a);
  static float Acos(float a);
  static float Atan(float a);
  // Angle of the vector (a, b) with b as the y component, folded into 0..180:
  // 180 is added when b is negative.
  static float Atan2(float a, float b);
  static float Sqrt(float x);
  static float Abs(float a) { return a < 0 ? -a : a; }
  static float Add(float x, float y) { return x + y; }
  static float Sub(float x, float y) { return x - y; }
  static float Mul(float x, float y) { return x * y; }
  static float Div(float x, float y) { return x / y; }

  // 20.12 fixed point: v x 4096 truncated; ArgumentException when v is
  // infinite or the product lies beyond the int range.
  static int32_t FloatToInnerInt(float v);
  static float InnerIntToFloat(int32_t v) { return static_cast<float>(v) / 4096.0f; }
};

}  // namespace orvel
