#include "framework/runtime/lang/JFloat.h"

#include "framework/runtime/lang/NumberText.h"

namespace orvel {

bool JFloat::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JFloat*>(obj);
  return other && other->value_ == value_;
}

int32_t JFloat::GetHashCode() const {
  // Equal values hash alike: both zeros share one hash, as do all NaNs.
  if (value_ == 0.0f) return 0;
  if (IsNaN()) return std::bit_cast<int32_t>(NaN);
  return std::bit_cast<int32_t>(value_);
}

String JFloat::ToString() const { return ToString(value_); }
String JFloat::ToString(float f) { return number_text::FloatText(f); }

float JFloat::ParseFloat(const String& s) { return number_text::ParseFloat(s); }
std::shared_ptr<JFloat> JFloat::ValueOf(const String& s) { return std::make_shared<JFloat>(ParseFloat(s)); }

}  // namespace orvel
