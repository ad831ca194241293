/*
 * Gives platform objects their defaults; the hash comes from the address, so a class overriding
 * Equals must override GetHashCode too.
 */
#include "engine/sys/Object.h"

#include "engine/sys/TypeName.h"

#include <cstdlib>
#include <typeinfo>

namespace sys {

String Object::ToString() const { return GetTypeName(); }

int32_t Object::GetHashCode() const {
  const auto v = reinterpret_cast<std::uintptr_t>(this);
  return static_cast<int32_t>(v ^ (v >> 32));
}

String Object::GetTypeName() const { return DottedTypeName(typeid(*this)); }

}  // namespace sys
