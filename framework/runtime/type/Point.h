#pragma once
// A position in the plane with a height H beside X and Y. Like every value
// type of the framework it carries an empty flag: `Null` is the empty point,
// `==` holds when both sides are empty or neither is and the components
// match, and a point tested as a condition is true when it is not empty.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/String.h"

namespace orvel {

class InputStream;
class OutputStream;

class PointF;

class Point {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  int32_t H = 0;

  static const Point Null;

  constexpr Point() = default;
  constexpr Point(int32_t x, int32_t y, int32_t h) : X(x), Y(y), H(h) {}
  constexpr Point(int32_t x, int32_t y, int32_t h, bool empty) : X(x), Y(y), H(h), empty_(empty) {}

  // Overwrites the components; the empty flag stays as it was.
  void Set(int32_t x, int32_t y, int32_t h) {
    X = x;
    Y = y;
    H = h;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const Point& a, const Point& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.X == b.X && a.Y == b.Y && a.H == b.H;
  }
  // Comparing with null tests for emptiness.
  friend bool operator==(const Point& a, std::nullptr_t) { return a.empty_; }
  // Field-by-field equality, flag and the components of empty values included.
  bool Equals(const Point& o) const { return X == o.X && Y == o.Y && H == o.H && empty_ == o.empty_; }

  int32_t GetHashCode() const { return X + Y + H; }
  sys::String ToString() const;

  operator PointF() const;

  friend Point operator+(const Point& a, const Point& b) { return {a.X + b.X, a.Y + b.Y, a.H + b.H}; }
  friend Point operator-(const Point& a, const Point& b) { return {a.X - b.X, a.Y - b.Y, a.H - b.H}; }
  friend Point operator*(const Point& a, const Point& b) { return {a.X * b.X, a.Y * b.Y, a.H * b.H}; }
  friend Point operator/(const Point& a, const Point& b) {
    return {sys::Div(a.X, b.X), sys::Div(a.Y, b.Y), sys::Div(a.H, b.H)};
  }
  friend Point operator+(const Point& a, int32_t s) { return {a.X + s, a.Y + s, a.H + s}; }
  friend Point operator-(const Point& a, int32_t s) { return {a.X - s, a.Y - s, a.H - s}; }
  friend Point operator*(const Point& a, int32_t s) { return {a.X * s, a.Y * s, a.H * s}; }
  friend Point operator/(const Point& a, int32_t s) {
    return {sys::Div(a.X, s), sys::Div(a.Y, s), sys::Div(a.H, s)};
  }
  // Increment and decrement keep the flag.
  Point& operator++() {
    ++X, ++Y, ++H;
    return *this;
  }
  Point& operator--() {
    --X, --Y, --H;
    return *this;
  }
  Point operator++(int) {
    Point old = *this;
    ++*this;
    return old;
  }
  Point operator--(int) {
    Point old = *this;
    --*this;
    return old;
  }
  Point operator+() const { return *this; }
  Point operator-() const { return {-X, -Y, -H}; }

  // Length in the plane (H ignored); the squares are summed in int.
  float GetLength() const;
  float GetLength2() const { return static_cast<float>(X * X + Y * Y); }
  int32_t Dot(const Point& v) const { return X * v.X + Y * v.Y; }
  int32_t Cross(const Point& v) const { return X * v.Y - Y * v.X; }
  // (X, Y) divided by the length, H kept; a zero-length point is returned as
  // it is, flag included.
  PointF Normalize() const;

  // The serialisable form: X, Y, H as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Point Point::Null{0, 0, 0, true};

}  // namespace orvel
