#pragma once
// The float twin of Cylinder.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/CircleF.h"

namespace orvel {

class InputStream;
class OutputStream;

class Cylinder;

class CylinderF {
 public:
  CircleF Circle;
  float Height = 0;

  static const CylinderF Null;

  constexpr CylinderF() = default;
  constexpr CylinderF(float x, float y, float h, float radius, float height)
      : Circle(x, y, h, radius), Height(height) {}
  constexpr CylinderF(float x, float y, float h, float radius, float height, bool empty)
      : Circle(x, y, h, radius), Height(height), empty_(empty) {}
  constexpr CylinderF(const CircleF& circle, float height) : Circle(circle), Height(height) {}

  void Set(float x, float y, float h, float radius, float height) {
    Circle = CircleF(x, y, h, radius);
    Height = height;
  }
  void Set(const CircleF& circle, float height) {
    Circle = circle;
    Height = height;
  }

  float GetX() const { return Circle.Position.X; }
  void SetX(float v) { Circle.Position.X = v; }
  float GetY() const { return Circle.Position.Y; }
  void SetY(float v) { Circle.Position.Y = v; }
  float GetH() const { return Circle.Position.H; }
  void SetH(float v) { Circle.Position.H = v; }
  float GetRadius() const { return Circle.Radius; }
  void SetRadius(float v) { Circle.Radius = v; }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const CylinderF& a, const CylinderF& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.GetX() == b.GetX() && a.GetY() == b.GetY() && a.GetH() == b.GetH() &&
           a.GetRadius() == b.GetRadius() && a.Height == b.Height;
  }
  friend bool operator==(const CylinderF& a, std::nullptr_t) { return a.empty_; }

  sys::String ToString() const;

  // Truncates the centre, the radius and the height each from its own
  // component; inner values not empty; the flag is copied.
  explicit operator Cylinder() const;

  // The serialisable form: X, Y, H, Radius, Height as floats, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr CylinderF CylinderF::Null{0, 0, 0, 0, 0, true};

}  // namespace orvel
