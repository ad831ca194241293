/*
 * Wraps a double that converts implicitly from and to the plain type, with its limits, NaN and
 * infinity tests, and parsing that gives either a plain value or a new box.
 */
#pragma once
// A boxed 64-bit double with its text helpers.

#include <bit>
#include <limits>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JDouble : public sys::Object {
 public:
  static constexpr double MAX_VALUE = 1.7976931348623157e308;
  // The most negative finite value, not the smallest positive one.
  static constexpr double MIN_VALUE = -1.7976931348623157e308;
  // Sign bit, all exponent bits and the top fraction bit set: a negative quiet NaN.
  static constexpr double NaN = std::bit_cast<double>(0xFFF8000000000000ull);
  static constexpr double NEGATIVE_INFINITY = -std::numeric_limits<double>::infinity();
  static constexpr double POSITIVE_INFINITY = std::numeric_limits<double>::infinity();

  JDouble(double value) : value_(value) {}  // NOLINT: implicit boxing
  operator double() const { return value_; }
  double DoubleValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override;
  String ToString() const override;
  static String ToString(double d);

  bool IsNaN() const { return IsNaN(value_); }
  bool IsInfinite() const { return IsInfinite(value_); }
  // NaN is the only value that differs from itself.
  static bool IsNaN(double v) { return v != v; }
  static bool IsInfinite(double v) { return v == POSITIVE_INFINITY || v == NEGATIVE_INFINITY; }

  static double ParseDouble(const String& s);
  static std::shared_ptr<JDouble> ValueOf(const String& s);

 private:
  double value_;
};

}  // namespace orvel
