#pragma once
// Base of the classes that the system treats as platform objects: those kept
// in heterogeneous lists, printed with ValueOf(obj) or compared with Equals.
// Value types do not derive from it.

#include <cstdint>
#include <memory>

#include "engine/sys/String.h"

namespace sys {

class Object {
 public:
  virtual ~Object() = default;
  // The object's own text; the default is its type name.
  virtual String ToString() const;
  // Identity unless a class overrides it.
  virtual bool Equals(const Object* other) const { return other == this; }
  virtual int32_t GetHashCode() const;
  // Dotted type name, for logs and type-name look-ups.
  virtual String GetTypeName() const;
};

using ObjectPtr = std::shared_ptr<Object>;

}  // namespace sys
