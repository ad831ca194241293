#pragma once
// A boxed UTF-16 code unit with the character class tests.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class JCharacter : public sys::Object {
 public:
  static constexpr char16_t MAX_VALUE = 0xFFFF;
  static constexpr char16_t MIN_VALUE = 0;

  JCharacter(char16_t value) : value_(value) {}  // NOLINT: implicit boxing
  operator char16_t() const { return value_; }
  char16_t CharValue() const { return value_; }

  bool Equals(const sys::Object* obj) const override;
  int32_t GetHashCode() const override;
  String ToString() const override;  // the one-unit text

  // Unicode decimal digits (full-width digits included).
  static bool IsDigit(char16_t ch);
  // Unicode lower-case and upper-case letters.
  static bool IsLowerCase(char16_t ch);
  static bool IsUpperCase(char16_t ch);
  // Case mapping of one unit (Unicode's simple mapping; the device's
  // Japanese culture maps no unit differently).
  static char16_t ToLowerCase(char16_t ch);
  static char16_t ToUpperCase(char16_t ch);

 private:
  char16_t value_;
};

}  // namespace orvel
