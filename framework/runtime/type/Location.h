#pragma once
// A grid cell: column Xi, row Yi and level Hi, with the empty flag of the
// framework's value types. Converts to and from Point, flag included.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/String.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

class InputStream;
class OutputStream;

class Location {
 public:
  int32_t Xi = 0;
  int32_t Yi = 0;
  int32_t Hi = 0;

  static const Location Null;

  constexpr Location() = default;
  constexpr Location(int32_t xi, int32_t yi, int32_t hi) : Xi(xi), Yi(yi), Hi(hi) {}
  constexpr Location(int32_t xi, int32_t yi, int32_t hi, bool empty) : Xi(xi), Yi(yi), Hi(hi), empty_(empty) {}
  constexpr Location(const Point& p) : Xi(p.X), Yi(p.Y), Hi(p.H), empty_(p.IsEmpty()) {}

  void Set(int32_t xi, int32_t yi, int32_t hi) {
    Xi = xi;
    Yi = yi;
    Hi = hi;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  constexpr operator Point() const { return Point(Xi, Yi, Hi, empty_); }

  friend bool operator==(const Location& a, const Location& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Xi == b.Xi && a.Yi == b.Yi && a.Hi == b.Hi;
  }
  friend bool operator==(const Location& a, std::nullptr_t) { return a.empty_; }

  int32_t GetHashCode() const { return Xi * 1000000 + Yi * 1000 + Hi; }
  sys::String ToString() const;

  friend Location operator+(const Location& a, const Location& b) { return {a.Xi + b.Xi, a.Yi + b.Yi, a.Hi + b.Hi}; }
  friend Location operator-(const Location& a, const Location& b) { return {a.Xi - b.Xi, a.Yi - b.Yi, a.Hi - b.Hi}; }
  friend Location operator*(const Location& a, const Location& b) { return {a.Xi * b.Xi, a.Yi * b.Yi, a.Hi * b.Hi}; }
  friend Location operator/(const Location& a, const Location& b) {
    return {sys::Div(a.Xi, b.Xi), sys::Div(a.Yi, b.Yi), sys::Div(a.Hi, b.Hi)};
  }
  friend Location operator+(const Location& a, int32_t s) { return {a.Xi + s, a.Yi + s, a.Hi + s}; }
  friend Location operator-(const Location& a, int32_t s) { return {a.Xi - s, a.Yi - s, a.Hi - s}; }
  friend Location operator*(const Location& a, int32_t s) { return {a.Xi * s, a.Yi * s, a.Hi * s}; }
  friend Location operator/(const Location& a, int32_t s) {
    return {sys::Div(a.Xi, s), sys::Div(a.Yi, s), sys::Div(a.Hi, s)};
  }
  Location& operator++() {
    ++Xi, ++Yi, ++Hi;
    return *this;
  }
  Location& operator--() {
    --Xi, --Yi, --Hi;
    return *this;
  }
  Location operator++(int) {
    Location old = *this;
    ++*this;
    return old;
  }
  Location operator--(int) {
    Location old = *this;
    --*this;
    return old;
  }
  Location operator+() const { return *this; }
  Location operator-() const { return {-Xi, -Yi, -Hi}; }

  // The serialisable form: Xi, Yi, Hi as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Location Location::Null{0, 0, 0, true};

}  // namespace orvel
