#pragma once
// The float twin of Point: a position in the plane with a height H.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"

namespace orvel {

class InputStream;
class OutputStream;

class Point;
class Vector3D;

class PointF {
 public:
  float X = 0;
  float Y = 0;
  float H = 0;

  static const PointF Null;

  constexpr PointF() = default;
  constexpr PointF(float x, float y, float h) : X(x), Y(y), H(h) {}
  constexpr PointF(float x, float y, float h, bool empty) : X(x), Y(y), H(h), empty_(empty) {}
  // From a vector of the x/z ground plane: X = x, Y = z, H = y.
  explicit PointF(const Vector3D& vec);
  // A missing vector gives the empty point.
  explicit PointF(const Vector3D* vec);

  void Set(float x, float y, float h) {
    X = x;
    Y = y;
    H = h;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const PointF& a, const PointF& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.X == b.X && a.Y == b.Y && a.H == b.H;
  }
  friend bool operator==(const PointF& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const PointF& o) const;

  int32_t GetHashCode() const;
  sys::String ToString() const;

  // Truncates each component; the result is never empty.
  explicit operator Point() const;

  friend PointF operator+(const PointF& a, const PointF& b) { return {a.X + b.X, a.Y + b.Y, a.H + b.H}; }
  friend PointF operator-(const PointF& a, const PointF& b) { return {a.X - b.X, a.Y - b.Y, a.H - b.H}; }
  friend PointF operator*(const PointF& a, const PointF& b) { return {a.X * b.X, a.Y * b.Y, a.H * b.H}; }
  friend PointF operator/(const PointF& a, const PointF& b) { return {a.X / b.X, a.Y / b.Y, a.H / b.H}; }
  friend PointF operator+(const PointF& a, float s) { return {a.X + s, a.Y + s, a.H + s}; }
  friend PointF operator-(const PointF& a, float s) { return {a.X - s, a.Y - s, a.H - s}; }
  friend PointF operator*(const PointF& a, float s) { return {a.X * s, a.Y * s, a.H * s}; }
  friend PointF operator/(const PointF& a, float s) { return {a.X / s, a.Y / s, a.H / s}; }
  PointF& operator++() {
    ++X, ++Y, ++H;
    return *this;
  }
  PointF& operator--() {
    --X, --Y, --H;
    return *this;
  }
  PointF operator++(int) {
    PointF old = *this;
    ++*this;
    return old;
  }
  PointF operator--(int) {
    PointF old = *this;
    --*this;
    return old;
  }
  PointF operator+() const { return *this; }
  PointF operator-() const { return {-X, -Y, -H}; }

  float GetLength() const;
  // The point becomes Normalize() x value (H is multiplied too), not empty.
  void SetLength(float value);
  float GetLength2() const { return X * X + Y * Y; }
  float Dot(const PointF& v) const { return X * v.X + Y * v.Y; }
  float Cross(const PointF& v) const { return X * v.Y - Y * v.X; }
  PointF Normalize() const;

  // The serialisable form: X, Y, H as floats, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr PointF PointF::Null{0, 0, 0, true};

}  // namespace orvel
