#pragma once
// A value a form or component answers for a kind (a selection index, a
// scroll position), with a flag that says whether it is present. Built from
// an int it is present; from a bool it carries 0 and the bool as the flag.
// Used as a condition it tests the flag.
//
// TouchValueAccessor gives and takes such values: `type` is a value kind
// with its low 16 bits clear (an area's value packs the kind in its high 16
// bits and an index in the low 16).

#include <cstdint>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

struct TouchValue {
  int32_t Value = 0;
  bool Active = false;

  constexpr TouchValue() = default;
  constexpr TouchValue(int32_t value) : Value(value), Active(true) {}  // NOLINT(google-explicit-constructor)
  constexpr TouchValue(bool active) : Value(0), Active(active) {}      // NOLINT(google-explicit-constructor)

  static constexpr TouchValue Empty() { return TouchValue(); }

  constexpr operator int32_t() const { return Value; }  // NOLINT(google-explicit-constructor)
  constexpr explicit operator bool() const { return Active; }
  String ToString() const { return JString::ValueOf(Value); }
};

class TouchValueAccessor {
 public:
  virtual ~TouchValueAccessor() = default;
  virtual int32_t GetTouchValue(int32_t type, int32_t index) = 0;
  virtual void SetTouchValue(int32_t type, int32_t value) = 0;
};

}  // namespace orvel
