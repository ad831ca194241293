/*
 * Composes 4 x 4 matrices and applies them to points. Translate, Scale and Rotate each fill in a
 * temporary identity matrix and pass it to Multiply, which appends it on the right, so the order
 * of calls matters. LookAt discards the current matrix before it goes through Translate. The
 * TransVector forms read the elements and leave them unchanged.
 */
#include "framework/runtime/math/Transform.h"

#include <cmath>
#include <utility>

#include "engine/sys/Exception.h"
#include "framework/runtime/math/FastMath.h"
#include "framework/runtime/math/Vector3D.h"

namespace orvel {

namespace {

// Callers run this before touching an element, so a throw leaves the matrix as it was.
void CheckFinite(float x, float y, float z, const char* op) {
  if (std::isinf(x) || std::isinf(y) || std::isinf(z)) {
    throw sys::ArgumentException(sys::String(op) + sys::String(": infinite component"));
  }
}

}  // namespace

void Transform::Set(const sys::FloatArray& matrix) {
  const int32_t n = matrix.Length();
  if (n > 16) sys::ThrowIndexOutOfRange();
  // Elements past the array's end keep their values: with 12 elements the bottom row stays.
  for (int32_t i = 0; i < n; ++i) mtx_[static_cast<std::size_t>(i)] = matrix[i];
}

void Transform::Get(const sys::FloatArray& matrix) const {
  const int32_t n = matrix.Length();
  if (n > 16) sys::ThrowIndexOutOfRange();
  for (int32_t i = 0; i < n; ++i) matrix[i] = mtx_[static_cast<std::size_t>(i)];
}

float Transform::Get(int32_t index) const {
  if (index < 0 || index >= 16) sys::ThrowIndexOutOfRange();
  return mtx_[static_cast<std::size_t>(index)];
}

void Transform::Set(int32_t index, float value) {
  if (index < 0 || index >= 16) sys::ThrowIndexOutOfRange();
  mtx_[static_cast<std::size_t>(index)] = value;
}

void Transform::Multiply(const Transform& other) {
  // Collected apart from mtx_, whose old elements are still needed for later columns; `other` may
  // also be this matrix.
  Matrix r{};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += mtx_[4 * i + k] * other.mtx_[4 * k + j];
      r[4 * i + j] = sum;
    }
  }
  mtx_ = r;
}

void Transform::Translate(float x, float y, float z) {
  CheckFinite(x, y, z, "Translate");
  // After Scale(2, 2, 2) on an identity, Translate(1, 0, 0) leaves 2 x 1 = 2 in element 3.
  Transform t;
  t.mtx_[3] = x;
  t.mtx_[7] = y;
  t.mtx_[11] = z;
  Multiply(t);
}

void Transform::Translate(const Vector3D& v) { Translate(v.GetX(), v.GetY(), v.GetZ()); }

void Transform::Scale(float x, float y, float z) {
  CheckFinite(x, y, z, "Scale");
  Transform s;
  s.mtx_[0] = x;
  s.mtx_[5] = y;
  s.mtx_[10] = z;
  Multiply(s);
}

void Transform::Scale(const Vector3D& v) { Scale(v.GetX(), v.GetY(), v.GetZ()); }

void Transform::Rotate(float x, float y, float z, float angle) {
  CheckFinite(x, y, z, "Rotate");
  if (std::isinf(angle)) throw sys::ArgumentException(sys::String("Rotate: infinite angle"));
  if (x == 0 && y == 0 && z == 0 && angle != 0) {
    throw sys::ArgumentException(sys::String("Rotate: zero axis"));
  }
  Vector3D axis(x, y, z);
  axis.Normalize();
  x = axis.GetX();
  y = axis.GetY();
  z = axis.GetZ();
  const float s = FastMath::Sin(angle);
  const float c = FastMath::Cos(angle);
  const float k = 1 - c;
  Transform r;
  // The axis-angle formula, which needs a unit axis. For axis (0, 0, 1) and 90 degrees, s = 1 and
  // c = 0, so (1, 0, 0) turns to (0, 1, 0).
  r.mtx_ = {
      c + x * x * k,     x * y * k - s * z, s * y + x * z * k, 0,  //
      s * z + x * y * k, c + y * y * k,     y * z * k - s * x, 0,  //
      x * z * k - s * y, s * x + y * z * k, c + z * z * k,     0,  //
      0,                 0,                 0,                 1,
  };
  Multiply(r);
}

void Transform::Rotate(const Vector3D& v, float angle) { Rotate(v.GetX(), v.GetY(), v.GetZ(), angle); }

void Transform::LookAt(const Vector3D& position, const Vector3D& look, Vector3D& up) {
  Vector3D f = look - position;
  f.Normalize();
  up.Normalize();
  Vector3D s;
  s.Cross(f, up);
  Vector3D u;
  u.Cross(s, f);
  // The rows are the view axes: y grows against u, and depth grows along f.
  mtx_ = {
      s.GetX(),  s.GetY(),  s.GetZ(),  0,  //
      -u.GetX(), -u.GetY(), -u.GetZ(), 0,  //
      f.GetX(),  f.GetY(),  f.GetZ(),  0,  //
      0,         0,         0,         1,
  };
  // Appended on the right, so `position` moves to the origin before the axes apply.
  Translate(-position.GetX(), -position.GetY(), -position.GetZ());
}

void Transform::Transpose() {
  for (int i = 0; i < 4; ++i) {
    // Starting past the diagonal swaps each pair once; a full loop would swap it back.
    for (int j = i + 1; j < 4; ++j) std::swap(mtx_[4 * i + j], mtx_[4 * j + i]);
  }
}

void Transform::TransVector(float& x, float& y, float& z) const {
  // The later rows need the inputs after x and y are overwritten.
  const float ix = x, iy = y, iz = z;
  x = mtx_[3] + (ix * mtx_[0] + iy * mtx_[1] + iz * mtx_[2]);
  y = mtx_[7] + (ix * mtx_[4] + iy * mtx_[5] + iz * mtx_[6]);
  z = mtx_[11] + (ix * mtx_[8] + iy * mtx_[9] + iz * mtx_[10]);
}

void Transform::TransVector(const Vector3D& v, Vector3D& result) const {
  float x = v.GetX(), y = v.GetY(), z = v.GetZ();
  TransVector(x, y, z);
  result.Set(x, y, z);
}

void Transform::TransVectorXY(float& x, float& y) const {
  // A zero z cancels column 2; the transformed z is dropped.
  float z = 0;
  TransVector(x, y, z);
}

void Transform::TransVectorXZ(float& x, float& z) const {
  float y = 0;
  TransVector(x, y, z);
}

}  // namespace orvel
