#pragma once
// A boxed signed 8-bit integer with its text helpers.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JByte : public sys::Object {
 public:
  static constexpr int8_t MAX_VALUE = 127;
  static constexpr int8_t MIN_VALUE = -128;

  JByte(int8_t value) : value_(value) {}  // NOLINT: implicit, like the platform's boxing
  operator int8_t() const { return value_; }
  int8_t ByteValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override;
  String ToString() const override;

  // Decimal; radix 16 reads the 8-bit pattern ("FF" is -1).
  static int8_t ParseByte(const String& s);
  static int8_t ParseByte(const String& s, int32_t radix);

 private:
  int8_t value_;
};

}  // namespace orvel
