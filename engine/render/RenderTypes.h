#pragma once
// Value types of the render device: colours, vectors, rectangles and the 4x4
// matrix. Colours are straight (not premultiplied) alpha.

#include <array>
#include <cstdint>

namespace engine {

// An engine colour: four floats, nominally 0 to 1.
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color&, const Color&) = default;
};

// 8 bits per channel, in memory order r, g, b, a.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr Color32() = default;
  constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}
  friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

// Rounds each channel of a float colour (clamped to 0..1) to 8 bits.
Color32 ToColor32(const Color& c);
Color ToColor(const Color32& c);

struct Vector2 {
  float x = 0, y = 0;
  friend constexpr bool operator==(const Vector2&, const Vector2&) = default;
};
struct Vector3 {
  float x = 0, y = 0, z = 0;
  friend constexpr bool operator==(const Vector3&, const Vector3&) = default;
};
struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  friend constexpr bool operator==(const Vector4&, const Vector4&) = default;
};

// A rectangle of whole pixels; x, y is the corner with the lowest coordinates.
struct RectInt {
  int32_t x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const RectInt&, const RectInt&) = default;
};

// A float rectangle (x, y, width, height).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// Row-major 4x4 matrix; points are column vectors: p' = M * p.
struct Matrix4x4 {
  std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 Translate(float x, float y, float z);
  static Matrix4x4 Scale(float x, float y, float z);
  // Orthographic projection: x from left..right and y from bottom..top to
  // -1..1; the third output is the depth, -z of the input (see RenderDevice).
  static Matrix4x4 Ortho(float left, float right, float bottom, float top);

  float& operator()(int row, int col) { return m[row * 4 + col]; }
  float operator()(int row, int col) const { return m[row * 4 + col]; }
  friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
  // The affine part applied to a point (w is taken as 1; projections are affine).
  Vector3 MultiplyPoint(const Vector3& p) const;
  friend bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

}  // namespace engine
