#pragma once
// An upright cylinder standing on a base circle, Height above it. Only the
// cylinder's own empty flag counts.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/Circle.h"

namespace orvel {

class InputStream;
class OutputStream;

class CylinderF;

class Cylinder {
 public:
  orvel::Circle Circle;
  int32_t Height = 0;

  static const Cylinder Null;

  constexpr Cylinder() = default;
  constexpr Cylinder(int32_t x, int32_t y, int32_t h, int32_t radius, int32_t height)
      : Circle(x, y, h, radius), Height(height) {}
  constexpr Cylinder(int32_t x, int32_t y, int32_t h, int32_t radius, int32_t height, bool empty)
      : Circle(x, y, h, radius), Height(height), empty_(empty) {}
  // Copies the circle, its flags included; the cylinder is not empty.
  constexpr Cylinder(const orvel::Circle& circle, int32_t height) : Circle(circle), Height(height) {}

  void Set(int32_t x, int32_t y, int32_t h, int32_t radius, int32_t height) {
    Circle = orvel::Circle(x, y, h, radius);
    Height = height;
  }
  void Set(const orvel::Circle& circle, int32_t height) {
    Circle = circle;
    Height = height;
  }

  int32_t GetX() const { return Circle.Position.X; }
  void SetX(int32_t v) { Circle.Position.X = v; }
  int32_t GetY() const { return Circle.Position.Y; }
  void SetY(int32_t v) { Circle.Position.Y = v; }
  int32_t GetH() const { return Circle.Position.H; }
  void SetH(int32_t v) { Circle.Position.H = v; }
  int32_t GetRadius() const { return Circle.Radius; }
  void SetRadius(int32_t v) { Circle.Radius = v; }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const Cylinder& a, const Cylinder& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetH() == b.GetH() &&
           a.GetRadius() == b.GetRadius() && a.Height == b.Height;
  }
  friend bool operator==(const Cylinder& a, std::nullptr_t) { return a.empty_; }

  // Lists the height before the radius.
  sys::String ToString() const;

  operator CylinderF() const;

  // The serialisable form: X, Y, H, Radius, Height as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Cylinder Cylinder::Null{0, 0, 0, 0, 0, true};

}  // namespace orvel
