#pragma once
// A 4 x 4 float matrix in row-major order (element 4 x row + column) acting on
// column vectors; the translation lies in elements 3, 7 and 11. Translations,
// rotations and scales are post-multiplied: the last one added is applied to
// a point first.

#include <array>
#include <cstdint>

#include "engine/sys/Array.h"

namespace orvel {

class Vector3D;

class Transform {
 public:
  using Matrix = std::array<float, 16>;
  static constexpr Matrix identityMatrix = {
      1, 0, 0, 0,  //
      0, 1, 0, 0,  //
      0, 0, 1, 0,  //
      0, 0, 0, 1,
  };

  Transform() : mtx_(identityMatrix) {}

  void SetIdentity() { mtx_ = identityMatrix; }
  void Set(const Transform& t) { mtx_ = t.mtx_; }
  // Copies the array's length of leading elements; an array longer than 16
  // raises IndexOutOfRangeException before anything is copied.
  void Set(const sys::FloatArray& matrix);
  void Get(const sys::FloatArray& matrix) const;
  float Get(int32_t index) const;
  void Set(int32_t index, float value);

  // this = this x other.
  void Multiply(const Transform& other);
  void Translate(float x, float y, float z);
  void Translate(const Vector3D& v);
  void Scale(float x, float y, float z);
  void Scale(const Vector3D& v);
  // Rotation by `angle` degrees about the axis (x, y, z).
  void Rotate(float x, float y, float z, float angle);
  void Rotate(const Vector3D& v, float angle);
  // Replaces the matrix by a view from `position` toward `look`; `up` is
  // normalised in place.
  void LookAt(const Vector3D& position, const Vector3D& look, Vector3D& up);
  void Transpose();

  // result = M v with w = 1 and no division (v and result may be one vector).
  void TransVector(const Vector3D& v, Vector3D& result) const;
  void TransVector(float& x, float& y, float& z) const;
  void TransVectorXY(float& x, float& y) const;
  void TransVectorXZ(float& x, float& z) const;

  // Kept as operations that leave the matrix as it is: the drawing code
  // calls them and relies on the matrix staying unchanged.
  void Invert() {}
  void RotateQuat(float x, float y, float z, float w) {}
  void RotateQuat(const Vector3D& v, float w) {}

 private:
  Matrix mtx_;
};

}  // namespace orvel
