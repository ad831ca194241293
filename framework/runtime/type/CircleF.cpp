#include "framework/runtime/type/CircleF.h"

#include "engine/sys/IntMath.h"
#include "framework/runtime/type/Circle.h"
#include "framework/runtime/type/TypeText.h"

namespace orvel {

sys::String CircleF::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( X:") + typetext::Float(Position.X) + sys::String(" Y:") +
         typetext::Float(Position.Y) + sys::String(" H:") + typetext::Float(Position.H) +
         sys::String(" Radius:") + typetext::Float(Radius) + sys::String(" )");
}

CircleF::operator Circle() const {
  return Circle(sys::FloatTo<int32_t>(Position.X), sys::FloatTo<int32_t>(Position.Y),
                sys::FloatTo<int32_t>(Position.H), sys::FloatTo<int32_t>(Radius), empty_);
}

}  // namespace orvel
