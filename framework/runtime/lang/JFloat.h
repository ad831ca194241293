#pragma once
// A boxed 32-bit float with its text helpers.

#include <bit>
#include <limits>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JFloat : public sys::Object {
 public:
  static constexpr float MAX_VALUE = 3.4028235e38f;
  // The most negative finite value (not the smallest positive one).
  static constexpr float MIN_VALUE = -3.4028235e38f;
  // The negative quiet NaN (sign, every exponent bit and the top fraction bit set).
  static constexpr float NaN = std::bit_cast<float>(0xFFC00000u);
  static constexpr float NEGATIVE_INFINITY = -std::numeric_limits<float>::infinity();
  static constexpr float POSITIVE_INFINITY = std::numeric_limits<float>::infinity();

  JFloat(float value) : value_(value) {}  // NOLINT: implicit boxing
  explicit JFloat(double value) : value_(static_cast<float>(value)) {}
  operator float() const { return value_; }
  float FloatValue() const { return value_; }

  // Compared with ==: NaN boxes differ, +0.0 equals -0.0.
  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override;
  String ToString() const override;
  static String ToString(float f);

  bool IsNaN() const { return IsNaN(value_); }
  bool IsInfinite() const { return IsInfinite(value_); }
  static bool IsNaN(float v) { return v != v; }
  static bool IsInfinite(float v) { return v == POSITIVE_INFINITY || v == NEGATIVE_INFINITY; }

  static float ParseFloat(const String& s);
  static std::shared_ptr<JFloat> ValueOf(const String& s);

 private:
  float value_;
};

}  // namespace orvel
