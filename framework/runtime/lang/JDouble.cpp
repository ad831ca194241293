/*
 * Boxed doubles compare with ==, hash by their bits and leave text conversion to number_text.
 */
#include "framework/runtime/lang/JDouble.h"

#include "framework/runtime/lang/NumberText.h"

namespace orvel {

bool JDouble::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JDouble*>(obj);
  // A NaN box equals nothing, itself included.
  return other && other->value_ == value_;
}

int32_t JDouble::GetHashCode() const {
  // The two zeros are equal but differ in the sign bit, so they need one shared hash.
  if (value_ == 0.0) return 0;
  // NaN has many bit patterns; all are replaced by one before hashing.
  const uint64_t bits = std::bit_cast<uint64_t>(IsNaN() ? NaN : value_);
  return static_cast<int32_t>(bits) ^ static_cast<int32_t>(bits >> 32);
}

String JDouble::ToString() const { return ToString(value_); }
String JDouble::ToString(double d) { return number_text::DoubleText(d); }

double JDouble::ParseDouble(const String& s) { return number_text::ParseDouble(s); }
std::shared_ptr<JDouble> JDouble::ValueOf(const String& s) { return std::make_shared<JDouble>(ParseDouble(s)); }

}  // namespace orvel
