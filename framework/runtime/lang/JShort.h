#pragma once
// A boxed signed 16-bit integer with its text helpers.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JShort : public sys::Object {
 public:
  static constexpr int16_t MAX_VALUE = 32767;
  static constexpr int16_t MIN_VALUE = -32768;

  JShort(int16_t value) : value_(value) {}  // NOLINT: implicit boxing
  operator int16_t() const { return value_; }
  int16_t ShortValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override;
  String ToString() const override;

  static int16_t ParseShort(const String& s);
  static int16_t ParseShort(const String& s, int32_t radix);

 private:
  int16_t value_;
};

}  // namespace orvel
