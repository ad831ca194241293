/*
 * Compares boxed booleans by value; null or an object of another type is unequal.
 */
#include "framework/runtime/lang/JBoolean.h"

namespace orvel {

bool JBoolean::Equals(const sys::Object* obj) const {
  const auto* other = dynamic_cast<const JBoolean*>(obj);
  return other && other->value_ == value_;
}

String JBoolean::ToString() const { return value_ ? u"True" : u"False"; }

}  // namespace orvel
