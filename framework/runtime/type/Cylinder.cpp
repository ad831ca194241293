#include "framework/runtime/type/Cylinder.h"

#include "framework/runtime/type/CylinderF.h"
#include "framework/runtime/type/TypeText.h"

namespace orvel {

sys::String Cylinder::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + typetext::Int(GetX()) + sys::String(" Y:") + typetext::Int(GetY()) +
         sys::String(" H:") + typetext::Int(GetH()) + sys::String(" Height:") + typetext::Int(Height) +
         sys::String(" Radius:") + typetext::Int(GetRadius()) + sys::String(" )");
}

Cylinder::operator CylinderF() const {
  return CylinderF(static_cast<float>(GetX()), static_cast<float>(GetY()), static_cast<float>(GetH()),
                   static_cast<float>(GetRadius()), static_cast<float>(Height), empty_);
}

}  // namespace orvel
