#pragma once
// JTool::MakeArray: a jagged array of any depth built in one call from a list
// of lengths. {rows, columns} for an array of int arrays gives `rows`
// separate arrays of `columns` ints; with fewer lengths than levels the lower
// levels stay null, extra lengths are ignored, no two sub-arrays are shared.

#include <cstdint>

#include "engine/sys/Array.h"
#include "framework/runtime/util/ElementEquality.h"

namespace orvel {

class JTool {
 public:
  JTool() = delete;

  // T is an array type (sys::Array<...>, nested to any depth). An empty
  // `counts` gives null; a negative length fails as the array creation does.
  template <class T>
  static T MakeArray(const sys::IntArray& counts) {
    static_assert(IsSysArray<T>::value, "MakeArray builds arrays: T must be a sys::Array");
    if (counts.Length() == 0) return T();
    return Level<T>(counts, 0);
  }

 private:
  template <class A>
  static A Level(const sys::IntArray& counts, int32_t k) {
    A a(counts[k]);
    using E = typename A::value_type;
    if constexpr (IsSysArray<E>::value) {
      if (k + 1 < counts.Length()) {
        for (E& e : a) e = Level<E>(counts, k + 1);
      }
    }
    return a;
  }
};

}  // namespace orvel
