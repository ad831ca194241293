#pragma once
// The static arithmetic helpers. None of them raises; NaN passes through the
// float forms as their comparisons give.

#include <cmath>
#include <cstdint>

namespace orvel {

class JMath {
 public:
  static constexpr double E = 2.718281828459045;
  static constexpr double PI = 3.141592653589793;

  static double Abs(double a) { return a >= 0 ? a : -a; }
  static float Abs(float a) { return a >= 0 ? a : -a; }
  // The most negative value is returned unchanged (the negation wraps).
  static int32_t Abs(int32_t a) { return a < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(a)) : a; }
  static int64_t Abs(int64_t a) { return a < 0 ? static_cast<int64_t>(0ull - static_cast<uint64_t>(a)) : a; }

  static double Max(double a, double b) { return a >= b ? a : b; }
  static float Max(float a, float b) { return a >= b ? a : b; }
  static double Min(double a, double b) { return a <= b ? a : b; }
  static float Min(float a, float b) { return a <= b ? a : b; }
  static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
  static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
  static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
  static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }

  // First at most max, then at least min: min wins when min > max.
  static int32_t Clamp(int32_t val, int32_t min, int32_t max) { return ClampOf(val, min, max); }
  static int64_t Clamp(int64_t val, int64_t min, int64_t max) { return ClampOf(val, min, max); }
  static float Clamp(float val, float min, float max) { return ClampOf(val, min, max); }
  static double Clamp(double val, double min, double max) { return ClampOf(val, min, max); }

  static double Ceil(double a) { return std::ceil(a); }
  static double Floor(double a) { return std::floor(a); }
  static double Sqrt(double a) { return std::sqrt(a); }
  static double Sin(double a) { return std::sin(a); }
  static double Cos(double a) { return std::cos(a); }
  static double Tan(double a) { return std::tan(a); }

  static double ToDegrees(double angrad) { return angrad * 180.0 / PI; }
  static double ToRadians(double angdeg) { return angdeg * PI / 180.0; }

 private:
  template <class T>
  static T ClampOf(T val, T min, T max) {
    if (val > max) val = max;
    if (val < min) val = min;
    return val;
  }
};

}  // namespace orvel
