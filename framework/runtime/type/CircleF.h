#pragma once
// The float twin of Circle.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/PointF.h"

namespace orvel {

class InputStream;
class OutputStream;

class Circle;

class CircleF {
 public:
  PointF Position;
  float Radius = 0;

  static const CircleF Null;

  constexpr CircleF() = default;
  constexpr CircleF(float x, float y, float h, float radius) : Position(x, y, h), Radius(radius) {}
  constexpr CircleF(float x, float y, float h, float radius, bool empty)
      : Position(x, y, h), Radius(radius), empty_(empty) {}
  constexpr CircleF(const PointF& position, float radius) : Position(position), Radius(radius) {}

  void Set(float x, float y, float h, float radius) {
    Position = PointF(x, y, h);
    Radius = radius;
  }
  void Set(const PointF& position, float radius) {
    Position = position;
    Radius = radius;
  }

  float GetX() const { return Position.X; }
  void SetX(float v) { Position.X = v; }
  float GetY() const { return Position.Y; }
  void SetY(float v) { Position.Y = v; }
  float GetH() const { return Position.H; }
  void SetH(float v) { Position.H = v; }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const CircleF& a, const CircleF& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Position.X == b.Position.X && a.Position.Y == b.Position.Y && a.Position.H == b.Position.H &&
           a.Radius == b.Radius;
  }
  friend bool operator==(const CircleF& a, std::nullptr_t) { return a.empty_; }

  sys::String ToString() const;

  // Truncates the centre and the radius; the centre is not empty; the
  // circle's flag is copied.
  explicit operator Circle() const;

  // The serialisable form: X, Y, H, Radius as floats, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr CircleF CircleF::Null{0, 0, 0, 0, true};

}  // namespace orvel
