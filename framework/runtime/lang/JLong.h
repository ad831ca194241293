/*
 * Wraps a 64-bit integer that converts implicitly from and to the plain type and offers decimal
 * and radix text helpers.
 */
#pragma once
// A boxed signed 64-bit integer with its text helpers.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JLong : public sys::Object {
 public:
  static constexpr int64_t MAX_VALUE = 9223372036854775807LL;
  // Written as a subtraction because 9223372036854775808 does not fit in a long long literal.
  static constexpr int64_t MIN_VALUE = -9223372036854775807LL - 1;

  JLong(int64_t value) : value_(value) {}  // NOLINT: implicit boxing
  operator int64_t() const { return value_; }
  int64_t LongValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override;
  String ToString() const override;

  static String ToString(int64_t i);
  static String ToString(int64_t i, int32_t radix);

  static int64_t ParseLong(const String& s);
  static int64_t ParseLong(const String& s, int32_t radix);

 private:
  int64_t value_;
};

}  // namespace orvel
