#pragma once
// How the framework's containers and array helpers compare elements.
//
// Elements that are platform objects (shared pointers to classes derived from
// sys::Object) compare by the object's own Equals; texts and plain values by
// value; arrays and other shared pointers by identity. "The same object" is
// pointer identity for shared elements and value equality for plain values,
// which have no identity of their own.

#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "engine/sys/String.h"

namespace orvel {

template <class T>
struct IsObjectPtr : std::false_type {};
template <class U>
struct IsObjectPtr<std::shared_ptr<U>> : std::bool_constant<std::is_base_of_v<sys::Object, U>> {};
template <class T>
inline constexpr bool kIsObjectPtr = IsObjectPtr<T>::value;

template <class T>
struct IsSharedPtr : std::false_type {};
template <class U>
struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};

template <class T>
struct IsSysArray : std::false_type {};
template <class E>
struct IsSysArray<sys::Array<E>> : std::true_type {};

// True when a and b are the very same element.
template <class T>
bool SameElement(const T& a, const T& b) {
  if constexpr (IsSharedPtr<T>::value) {
    return a.get() == b.get();
  } else if constexpr (std::is_same_v<T, sys::String> || IsSysArray<T>::value) {
    return ReferenceEquals(a, b);
  } else {
    return a == b;
  }
}

// The equality of `self` applied to `other`: a missing self equals only a
// missing other.
template <class T>
bool ElementEquals(const T& self, const T& other) {
  if constexpr (kIsObjectPtr<T>) {
    if (!self) return !other;
    return self->Equals(other.get());
  } else if constexpr (IsSharedPtr<T>::value || IsSysArray<T>::value) {
    return SameElement(self, other);
  } else {
    static_assert(std::equality_comparable<T>, "element type needs an equality to be searched");
    return self == other;
  }
}

}  // namespace orvel
