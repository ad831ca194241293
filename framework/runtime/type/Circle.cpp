#include "framework/runtime/type/Circle.h"

#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/TypeText.h"

namespace orvel {

sys::String Circle::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + typetext::Int(Position.X) + sys::String(" Y:") + typetext::Int(Position.Y) +
         sys::String(" H:") + typetext::Int(Position.H) + sys::String(" Radius:") + typetext::Int(Radius) +
         sys::String(" )");
}

Circle::operator CircleF() const {
  return CircleF(static_cast<float>(Position.X), static_cast<float>(Position.Y),
                 static_cast<float>(Position.H), static_cast<float>(Radius), empty_);
}

}  // namespace orvel
