#include "framework/runtime/type/Location.h"

#include "framework/runtime/type/TypeText.h"

namespace orvel {

sys::String Location::ToString() const {
  if (empty_) return sys::String("null");
  return sys::String("( Xi:") + typetext::Int(Xi) + sys::String(" Yi:") + typetext::Int(Yi) +
         sys::String(" Hi:") + typetext::Int(Hi) + sys::String(" )");
}

}  // namespace orvel
