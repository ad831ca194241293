#pragma once
// A boxed signed 32-bit integer with its text helpers.

#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JInteger : public sys::Object {
 public:
  static constexpr int32_t MAX_VALUE = 2147483647;
  static constexpr int32_t MIN_VALUE = -2147483647 - 1;

  JInteger(int32_t value) : value_(value) {}  // NOLINT: implicit boxing
  operator int32_t() const { return value_; }
  int32_t IntValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override { return value_; }
  String ToString() const override;

  static String ToString(int32_t i);
  // Radix 16: "-" and the lower-case hexadecimal magnitude; other radixes: decimal.
  static String ToString(int32_t i, int32_t radix);
  // The 32-bit two's-complement pattern, leading zeros dropped.
  static String ToBinaryString(int32_t i);
  static String ToOctalString(int32_t i);
  static String ToHexString(int32_t i);

  static int32_t ParseInt(const String& s);
  static int32_t ParseInt(const String& s, int32_t radix);
  static std::shared_ptr<JInteger> ValueOf(const String& s);
  static std::shared_ptr<JInteger> ValueOf(const String& s, int32_t radix);

 private:
  int32_t value_;
};

}  // namespace orvel
