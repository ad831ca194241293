#pragma once
// The platform's natural-order interface: an object that can compare itself
// with another of its kind (negative, zero or positive).

#include <cstdint>

namespace sys {

class Object;

class IComparable {
 public:
  virtual ~IComparable() = default;
  virtual int32_t CompareTo(const Object* other) const = 0;
};

}  // namespace sys
