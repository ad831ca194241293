/*
 * Compares, hashes and prints a boxed byte by value, and leaves parsing to number_text with the
 * byte's limits.
 */
#include "framework/runtime/lang/JByte.h"

#include "framework/runtime/lang/NumberText.h"

namespace orvel {

bool JByte::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JByte*>(obj);
  return other && other->value_ == value_;
}

// Equal values give equal hashes, as Equals requires: 1 gives 1 ^ 256 = 257, and -1 gives 255.
int32_t JByte::GetHashCode() const { return static_cast<int32_t>(value_) ^ (static_cast<int32_t>(value_) << 8); }

String JByte::ToString() const { return number_text::IntegerText(value_); }

int8_t JByte::ParseByte(const String& s) {
  return static_cast<int8_t>(number_text::ParseDecimal(s, MIN_VALUE, MAX_VALUE));
}

int8_t JByte::ParseByte(const String& s, int32_t radix) {
  return static_cast<int8_t>(number_text::ParseRadix(s, radix, MIN_VALUE, MAX_VALUE, 8));
}

}  // namespace orvel
