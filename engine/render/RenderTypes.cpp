/*
 * Converts colours between floats and bytes, builds the basic matrices and multiplies them.
 * Matrices start as the identity, so each builder sets just the cells that differ from it.
 */
#include "engine/render/RenderTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
uint8_t ToByte(float v) {
  // The negated test catches NaN, whose cast to an integer would be undefined.
  if (!(v > 0.0f)) return 0;  // also NaN
  if (v >= 1.0f) return 255;
  // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}
}  // namespace

Color32 ToColor32(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color ToColor(const Color32& c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

Matrix4x4 Matrix4x4::Translate(float x, float y, float z) {
  Matrix4x4 r;
  r(0, 3) = x;
  r(1, 3) = y;
  r(2, 3) = z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(float x, float y, float z) {
  Matrix4x4 r;
  r(0, 0) = x;
  r(1, 1) = y;
  r(2, 2) = z;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top) {
  Matrix4x4 r;
  // The edges must differ. With left 0 and right 200 the scale is 0.01 and the offset -1, so x =
  // 200 maps to 1.
  r(0, 0) = 2.0f / (right - left);
  r(0, 3) = -(right + left) / (right - left);
  r(1, 1) = 2.0f / (top - bottom);
  r(1, 3) = -(top + bottom) / (top - bottom);
  r(2, 2) = -1.0f;
  return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      float s = 0;
      // With column vectors, a * b applies b first.
      for (int k = 0; k < 4; ++k) s += a(i, k) * b(k, j);
      r(i, j) = s;
    }
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  const Matrix4x4& a = *this;
  return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
          a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
          a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
}

}  // namespace engine
