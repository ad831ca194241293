#pragma once
// A circle on the ground plane with a height: a centre Position and a Radius.
// Only the circle's own empty flag counts; the flag of Position takes part in
// no comparison, text or hash.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

class InputStream;
class OutputStream;

class CircleF;

class Circle {
 public:
  Point Position;
  int32_t Radius = 0;

  static const Circle Null;

  constexpr Circle() = default;
  constexpr Circle(int32_t x, int32_t y, int32_t h, int32_t radius) : Position(x, y, h), Radius(radius) {}
  constexpr Circle(int32_t x, int32_t y, int32_t h, int32_t radius, bool empty)
      : Position(x, y, h), Radius(radius), empty_(empty) {}
  // Copies the point, its flag included; the circle itself is not empty.
  constexpr Circle(const Point& position, int32_t radius) : Position(position), Radius(radius) {}

  // The flag of the circle stays as it was.
  void Set(int32_t x, int32_t y, int32_t h, int32_t radius) {
    Position = Point(x, y, h);
    Radius = radius;
  }
  void Set(const Point& position, int32_t radius) {
    Position = position;
    Radius = radius;
  }

  int32_t GetX() const { return Position.X; }
  void SetX(int32_t v) { Position.X = v; }
  int32_t GetY() const { return Position.Y; }
  void SetY(int32_t v) { Position.Y = v; }
  int32_t GetH() const { return Position.H; }
  void SetH(int32_t v) { Position.H = v; }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const Circle& a, const Circle& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.Position.X == b.Position.X && a.Position.Y == b.Position.Y && a.Position.H == b.Position.H &&
           a.Radius == b.Radius;
  }
  friend bool operator==(const Circle& a, std::nullptr_t) { return a.empty_; }

  sys::String ToString() const;

  // The centre point is rebuilt (not empty); the circle's flag is copied.
  operator CircleF() const;

  // The serialisable form: X, Y, H, Radius as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Circle Circle::Null{0, 0, 0, 0, true};

}  // namespace orvel
