#pragma once
// Small helpers shared by the value types' equality and hash codes.

#include <cmath>
#include <cstdint>
#include <cstring>

namespace orvel::valuesupport {

// The platform's field-by-field equality of a float: NaN equals NaN, and
// 0 equals -0.
inline bool FieldEquals(float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool FieldEquals(int32_t a, int32_t b) { return a == b; }

// Hash input of a component, equal for components that compare equal.
inline uint32_t HashBits(int32_t v) { return static_cast<uint32_t>(v); }
inline uint32_t HashBits(float v) {
  if (v == 0) return 0;  // 0 and -0 compare equal
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

template <class... C>
int32_t CombineHash(C... components) {
  uint32_t h = 17;
  ((h = h * 31u + HashBits(components)), ...);
  return static_cast<int32_t>(h);
}

}  // namespace orvel::valuesupport
