/*
 * Short boxes compare by value and use the shared number_text routines with 16-bit limits.
 */
#include "framework/runtime/lang/JShort.h"

#include "framework/runtime/lang/NumberText.h"

namespace orvel {

bool JShort::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JShort*>(obj);
  return other && other->value_ == value_;
}

int32_t JShort::GetHashCode() const {
  // The uint16_t cast stops sign extension from overwriting the upper half: -2 gives 0xFFFEFFFE,
  // where a plain widening would give 0xFFFFFFFE.
  return static_cast<int32_t>(static_cast<uint16_t>(value_)) | (static_cast<int32_t>(value_) << 16);
}

String JShort::ToString() const { return number_text::IntegerText(value_); }

int16_t JShort::ParseShort(const String& s) {
  return static_cast<int16_t>(number_text::ParseDecimal(s, MIN_VALUE, MAX_VALUE));
}

int16_t JShort::ParseShort(const String& s, int32_t radix) {
  return static_cast<int16_t>(number_text::ParseRadix(s, radix, MIN_VALUE, MAX_VALUE, 16));
}

}  // namespace orvel
