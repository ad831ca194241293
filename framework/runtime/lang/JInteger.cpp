/*
 * Integer boxes compare by value, and the text helpers pass the 32-bit limits, radix or digit size
 * to the shared number_text routines.
 */
#include "framework/runtime/lang/JInteger.h"

#include "framework/runtime/lang/NumberText.h"

namespace orvel {

bool JInteger::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JInteger*>(obj);
  return other && other->value_ == value_;
}

String JInteger::ToString() const { return ToString(value_); }
String JInteger::ToString(int32_t i) { return number_text::IntegerText(i); }
String JInteger::ToString(int32_t i, int32_t radix) { return number_text::IntegerText(i, radix); }
// The last argument is the number of bits per digit: 1 for binary, 3 for octal, 4 for hexadecimal.
// The unsigned cast turns -1 into the pattern 0xFFFFFFFF, so no sign is involved.
String JInteger::ToBinaryString(int32_t i) { return number_text::UnsignedText(static_cast<uint32_t>(i), 1); }
String JInteger::ToOctalString(int32_t i) { return number_text::UnsignedText(static_cast<uint32_t>(i), 3); }
String JInteger::ToHexString(int32_t i) { return number_text::UnsignedText(static_cast<uint32_t>(i), 4); }

int32_t JInteger::ParseInt(const String& s) {
  // The cast to 32 bits keeps the value as long as it lies within the limits given to the parser.
  return static_cast<int32_t>(number_text::ParseDecimal(s, MIN_VALUE, MAX_VALUE));
}

int32_t JInteger::ParseInt(const String& s, int32_t radix) {
  return static_cast<int32_t>(number_text::ParseRadix(s, radix, MIN_VALUE, MAX_VALUE, 32));
}

std::shared_ptr<JInteger> JInteger::ValueOf(const String& s) { return std::make_shared<JInteger>(ParseInt(s)); }
std::shared_ptr<JInteger> JInteger::ValueOf(const String& s, int32_t radix) {
  return std::make_shared<JInteger>(ParseInt(s, radix));
}

}  // namespace orvel
