#pragma once
// A mutable float vector. The ground plane is x/z and y is the height.
// Several operations change the vector in place; code that must share one
// vector between owners holds it in a std::shared_ptr.

#include <memory>

namespace orvel {

class InputStream;
class OutputStream;

class Vector3D {
 public:
  Vector3D() = default;
  Vector3D(float x, float y, float z) : x_(x), y_(y), z_(z) {}

  void Set(float x, float y, float z) {
    x_ = x;
    y_ = y;
    z_ = z;
  }
  void Set(const Vector3D& v) { Set(v.x_, v.y_, v.z_); }

  float GetX() const { return x_; }
  float GetY() const { return y_; }
  float GetZ() const { return z_; }
  void SetX(float x) { x_ = x; }
  void SetY(float y) { y_ = y; }
  void SetZ(float z) { z_ = z; }

  void Add(float x, float y, float z) {
    x_ += x;
    y_ += y;
    z_ += z;
  }
  void Add(const Vector3D& v) { Add(v.x_, v.y_, v.z_); }

  // Divides by the length in place. A zero vector raises ArithmeticException;
  // a length that underflows to 0 leaves the vector as it is.
  void Normalize();

  // this = u x v (u and v may be this vector).
  void Cross(const Vector3D& u, const Vector3D& v);
  void Cross(const Vector3D& v) { Cross(*this, v); }

  static float Dot(const Vector3D& v1, const Vector3D& v2) {
    return (v1.x_ * v2.x_ + v1.y_ * v2.y_) + v1.z_ * v2.z_;
  }
  float Dot(const Vector3D& v) const { return Dot(*this, v); }

  friend Vector3D operator+(const Vector3D& a, const Vector3D& b) {
    return {a.x_ + b.x_, a.y_ + b.y_, a.z_ + b.z_};
  }
  friend Vector3D operator-(const Vector3D& a, const Vector3D& b) {
    return {a.x_ - b.x_, a.y_ - b.y_, a.z_ - b.z_};
  }
  friend Vector3D operator*(const Vector3D& a, float s) { return {a.x_ * s, a.y_ * s, a.z_ * s}; }
  friend Vector3D operator/(const Vector3D& a, float s) { return {a.x_ / s, a.y_ / s, a.z_ / s}; }

  // The serialisable form: x_, y_, z_ as floats, big-endian, no flag.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  float x_ = 0;
  float y_ = 0;
  float z_ = 0;
};

}  // namespace orvel
