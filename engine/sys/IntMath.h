#pragma once
// Integer arithmetic as the system defines it. Overflow wraps (the build uses
// -fwrapv); division and modulo by zero give 0 and never trap, and so does
// INT_MIN / -1 (which wraps to INT_MIN, remainder 0). Float to int truncates
// toward zero, NaN gives 0 and out-of-range values saturate.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace sys {

template <class T>
constexpr T Div(T a, T b) noexcept {
  static_assert(std::is_integral_v<T>);
  if (b == 0) return 0;
  if constexpr (std::is_signed_v<T>) {
    if (b == -1) return static_cast<T>(static_cast<std::make_unsigned_t<T>>(0) -
                                       static_cast<std::make_unsigned_t<T>>(a));
  }
  return a / b;
}

template <class T>
constexpr T Mod(T a, T b) noexcept {
  static_assert(std::is_integral_v<T>);
  if (b == 0) return 0;
  if constexpr (std::is_signed_v<T>) {
    if (b == -1) return 0;
  }
  return a % b;
}

// Truncating, saturating float-to-integer conversion; NaN gives 0.
template <class I, class F>
constexpr I FloatTo(F v) noexcept {
  static_assert(std::is_integral_v<I> && std::is_floating_point_v<F>);
  if (std::isnan(v)) return 0;
  constexpr long double lo = static_cast<long double>(std::numeric_limits<I>::min());
  constexpr long double hi = static_cast<long double>(std::numeric_limits<I>::max());
  const long double t = std::trunc(static_cast<long double>(v));
  if (t <= lo) return std::numeric_limits<I>::min();
  if (t >= hi) return std::numeric_limits<I>::max();
  return static_cast<I>(t);
}

constexpr int32_t ToInt(double v) noexcept { return FloatTo<int32_t>(v); }
constexpr int64_t ToLong(double v) noexcept { return FloatTo<int64_t>(v); }

// Wrapping narrowing (the low bits), spelled out at the call site.
constexpr int32_t Narrow32(int64_t v) noexcept { return static_cast<int32_t>(v); }
constexpr int16_t Narrow16(int64_t v) noexcept { return static_cast<int16_t>(v); }
constexpr int8_t Narrow8(int64_t v) noexcept { return static_cast<int8_t>(v); }

// Saturating narrowing: a value beyond the int range gives its nearest end.
constexpr int32_t Saturate32(int64_t v) noexcept {
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(v);
}

}  // namespace sys
