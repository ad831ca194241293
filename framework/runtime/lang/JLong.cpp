/*
 * Long boxes compare by value, and text conversion goes to number_text with the 64-bit limits, so
 * parsed results need no narrowing.
 */
#include "framework/runtime/lang/JLong.h"

#include "framework/runtime/lang/NumberText.h"

namespace orvel {

bool JLong::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JLong*>(obj);
  return other && other->value_ == value_;
}

int32_t JLong::GetHashCode() const {
  // Folds the high half into the low one: 4294967298 (high 1, low 2) gives 3.
  return static_cast<int32_t>(value_) ^ static_cast<int32_t>(static_cast<uint64_t>(value_) >> 32);
}

String JLong::ToString() const { return ToString(value_); }
String JLong::ToString(int64_t i) { return number_text::IntegerText(i); }
String JLong::ToString(int64_t i, int32_t radix) { return number_text::IntegerText(i, radix); }

int64_t JLong::ParseLong(const String& s) { return number_text::ParseDecimal(s, MIN_VALUE, MAX_VALUE); }
int64_t JLong::ParseLong(const String& s, int32_t radix) {
  return number_text::ParseRadix(s, radix, MIN_VALUE, MAX_VALUE, 64);
}

}  // namespace orvel
