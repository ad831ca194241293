#pragma once
// A 2D affine transform as a 3x3 float matrix, row by row m0 m1 m2 / m3 m4
// m5 / m6 m7 m8. Points are row vectors: (x, y) maps to x' = x*m0 + y*m3 +
// m6, y' = x*m1 + y*m4 + m7; the third column takes part in concatenation
// only. Angles are in degrees and turn clockwise on the y-down screen.
//
// "A followed by B" maps a point by A, then by B. Post... operations apply
// the new step after the matrix, Pre... before it, Set... reset first and
// then apply the step as Post.... Every changing operation returns the
// matrix itself. A NaN coordinate, scale factor or angle raises
// sys::ArgumentException (the pivot may hold anything).
//
// The ...Temporary functions return one shared matrix per kind, reset and
// set on every call: valid until the next call of the same function.
// UI thread only.

#include <array>
#include <span>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Matrix : public sys::Object {
 public:
  using Values = std::array<float, 9>;
  static constexpr Values identityMatrix_{1, 0, 0, 0, 1, 0, 0, 0, 1};

  Matrix() = default;
  Matrix(const Matrix& transform) = default;
  Matrix& operator=(const Matrix& transform) = default;

  Matrix& Reset();
  Matrix& Set(const Matrix& transform);
  // Copy as many values as the span holds (at most nine).
  Matrix& SetValues(std::span<const float> matrix);
  void GetValues(std::span<float> matrix) const;
  const Values& GetValues() const { return mtx_; }
  bool IsIdentity() const { return mtx_ == identityMatrix_; }

  Matrix& PostConcat(const Values& transform);
  Matrix& PostConcat(const Matrix& transform) { return PostConcat(transform.mtx_); }
  Matrix& PreConcat(const Values& transform);
  Matrix& PreConcat(const Matrix& transform) { return PreConcat(transform.mtx_); }
  Matrix& SetConcat(const Matrix& a, const Matrix& b);

  Matrix& PostTranslate(float x, float y);
  Matrix& PreTranslate(float x, float y);
  Matrix& SetTranslate(float x, float y);
  static Matrix Translate(float x, float y);
  static Matrix& TranslateTemporary(float x, float y);

  Matrix& PostScale(float x, float y, float px = 0, float py = 0);
  Matrix& PreScale(float x, float y, float px = 0, float py = 0);
  Matrix& SetScale(float x, float y, float px = 0, float py = 0);
  static Matrix Scale(float x, float y, float px = 0, float py = 0);
  static Matrix& ScaleTemporary(float x, float y, float px = 0, float py = 0);

  Matrix& PostRotate(float angle, float px = 0, float py = 0);
  Matrix& PreRotate(float angle, float px = 0, float py = 0);
  Matrix& SetRotate(float angle, float px = 0, float py = 0);
  static Matrix Rotate(float angle, float px = 0, float py = 0);
  static Matrix& RotateTemporary(float angle, float px = 0, float py = 0);

  void MapPoints(float& x, float& y) const;
  // Pairs x, y in place.
  void MapPoints(std::span<float> pts) const;
  // Pairs of src into dst (as many pairs as both hold).
  void MapPoints(std::span<const float> src, std::span<float> dst) const;

  float operator[](int i) const { return mtx_[static_cast<size_t>(i)]; }
  friend bool operator==(const Matrix& a, const Matrix& b) { return a.mtx_ == b.mtx_; }
  bool Equals(const sys::Object* other) const override;
  String ToString() const override;

 private:
  static Values rotation(float angle);
  Values mtx_ = identityMatrix_;
};

// An affine transform with integer position and a result in 12-bit fixed
// point (each value x 4096), t0 t1 t2 / t3 t4 t5. The sine and cosine of
// the last angle are cached class-wide. UI thread only.
class ImageTransform {
 public:
  int32_t x = 0;
  int32_t y = 0;
  float scaleX = 1;
  float scaleY = 1;
  float rotate = 0;
  int32_t localX = 0;
  int32_t localY = 0;
  std::array<int32_t, 6> transform{};

  ImageTransform() = default;
  void Init();
  // Every value but the result.
  void Copy(const ImageTransform& from);
  void Set(int32_t x, int32_t y, float scaleX, float scaleY, float rotate);
  void Set(int32_t x, int32_t y, float scaleX, float scaleY, float rotate, int32_t localX, int32_t localY);
  void Set(int32_t x, int32_t y, float scaleX, float scaleY, float rotate, int32_t localX, int32_t localY,
           int32_t imageTransX, int32_t imageTransY, float imageScaleX, float imageScaleY);
  void SetPosition(int32_t px, int32_t py) {
    x = px;
    y = py;
  }
  void SetScale(float scale) { scaleX = scaleY = scale; }
  void SetScale(float sx, float sy) {
    scaleX = sx;
    scaleY = sy;
  }
  void SetRotate(float angle) { rotate = angle; }
  void SetLocalOffset(int32_t lx, int32_t ly) {
    localX = lx;
    localY = ly;
  }
  const std::array<int32_t, 6>& GetTransform() { return GetTransform(false); }
  // With `translate` only t2 and t5 are refreshed.
  const std::array<int32_t, 6>& GetTransform(bool translate);
  // (t2 / 4096, t5 / 4096) after GetTransform(true).
  std::array<int32_t, 2> GetPoint();
  static std::array<int32_t, 2> GetPoint(int32_t x, int32_t y, float scaleX, float scaleY, float rotate,
                                         int32_t localX, int32_t localY);

 private:
  int32_t imageTransX_ = 0;
  int32_t imageTransY_ = 0;
  float imageScaleX_ = 1;
  float imageScaleY_ = 1;
};

}  // namespace orvel
