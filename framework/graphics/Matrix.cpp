#include "framework/graphics/Matrix.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/sys/Exception.h"
#include "engine/sys/IntMath.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/math/FastMath.h"

namespace orvel {

namespace {

using Values = Matrix::Values;

Values Multiply(const Values& a, const Values& b) {
  Values p{};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      float s = 0;
      for (int k = 0; k < 3; ++k) s += a[static_cast<size_t>(i * 3 + k)] * b[static_cast<size_t>(k * 3 + j)];
      p[static_cast<size_t>(i * 3 + j)] = s;
    }
  }
  return p;
}

void CheckNumbers(float a, float b) {
  if (std::isnan(a) || std::isnan(b)) throw sys::ArgumentException(u"Matrix: NaN argument");
}

}  // namespace

Matrix& Matrix::Reset() {
  mtx_ = identityMatrix_;
  return *this;
}

Matrix& Matrix::Set(const Matrix& transform) {
  mtx_ = transform.mtx_;
  return *this;
}

Matrix& Matrix::SetValues(std::span<const float> matrix) {
  std::copy_n(matrix.begin(), std::min<size_t>(matrix.size(), 9), mtx_.begin());
  return *this;
}

void Matrix::GetValues(std::span<float> matrix) const {
  std::copy_n(mtx_.begin(), std::min<size_t>(matrix.size(), 9), matrix.begin());
}

Matrix& Matrix::PostConcat(const Values& transform) {
  mtx_ = Multiply(mtx_, transform);
  return *this;
}

Matrix& Matrix::PreConcat(const Values& transform) {
  mtx_ = Multiply(transform, mtx_);
  return *this;
}

Matrix& Matrix::SetConcat(const Matrix& a, const Matrix& b) {
  const Values bv = b.mtx_;  // b may be this matrix
  mtx_ = a.mtx_;
  return PostConcat(bv);
}

Matrix& Matrix::PostTranslate(float x, float y) {
  CheckNumbers(x, y);
  for (size_t row = 0; row < 9; row += 3) {
    mtx_[row] += x * mtx_[row + 2];
    mtx_[row + 1] += y * mtx_[row + 2];
  }
  return *this;
}

Matrix& Matrix::PreTranslate(float x, float y) {
  CheckNumbers(x, y);
  mtx_[6] += mtx_[0] * x + mtx_[3] * y;
  mtx_[7] += mtx_[1] * x + mtx_[4] * y;
  mtx_[8] += mtx_[2] * x + mtx_[5] * y;
  return *this;
}

Matrix& Matrix::SetTranslate(float x, float y) { return Reset().PostTranslate(x, y); }

Matrix Matrix::Translate(float x, float y) { return Matrix().PostTranslate(x, y); }

Matrix& Matrix::TranslateTemporary(float x, float y) {
  static Matrix m;
  return m.SetTranslate(x, y);
}

Matrix& Matrix::PostScale(float x, float y, float px, float py) {
  CheckNumbers(x, y);
  const bool pivot = px != 0 || py != 0;
  if (pivot) PostTranslate(-px, -py);
  for (size_t i : {0, 3, 6}) mtx_[i] *= x;
  for (size_t i : {1, 4, 7}) mtx_[i] *= y;
  if (pivot) PostTranslate(px, py);
  return *this;
}

Matrix& Matrix::PreScale(float x, float y, float px, float py) {
  CheckNumbers(x, y);
  const bool pivot = px != 0 || py != 0;
  if (pivot) PreTranslate(px, py);
  for (size_t i : {0, 1, 2}) mtx_[i] *= x;
  for (size_t i : {3, 4, 5}) mtx_[i] *= y;
  if (pivot) PreTranslate(-px, -py);
  return *this;
}

Matrix& Matrix::SetScale(float x, float y, float px, float py) { return Reset().PostScale(x, y, px, py); }

Matrix Matrix::Scale(float x, float y, float px, float py) { return Matrix().PostScale(x, y, px, py); }

Matrix& Matrix::ScaleTemporary(float x, float y, float px, float py) {
  static Matrix m;
  return m.SetScale(x, y, px, py);
}

Values Matrix::rotation(float angle) {
  const float s = FastMath::Sin(angle), c = FastMath::Cos(angle);
  return {c, s, 0, -s, c, 0, 0, 0, 1};
}

Matrix& Matrix::PostRotate(float angle, float px, float py) {
  CheckNumbers(angle, 0);
  const bool pivot = px != 0 || py != 0;
  if (pivot) PostTranslate(-px, -py);
  PostConcat(rotation(angle));
  if (pivot) PostTranslate(px, py);
  return *this;
}

Matrix& Matrix::PreRotate(float angle, float px, float py) {
  CheckNumbers(angle, 0);
  const bool pivot = px != 0 || py != 0;
  if (pivot) PreTranslate(px, py);
  PreConcat(rotation(angle));
  if (pivot) PreTranslate(-px, -py);
  return *this;
}

Matrix& Matrix::SetRotate(float angle, float px, float py) { return Reset().PostRotate(angle, px, py); }

Matrix Matrix::Rotate(float angle, float px, float py) { return Matrix().PostRotate(angle, px, py); }

Matrix& Matrix::RotateTemporary(float angle, float px, float py) {
  static Matrix m;
  return m.SetRotate(angle, px, py);
}

void Matrix::MapPoints(float& x, float& y) const {
  const float nx = x * mtx_[0] + y * mtx_[3] + mtx_[6];
  const float ny = x * mtx_[1] + y * mtx_[4] + mtx_[7];
  x = nx;
  y = ny;
}

void Matrix::MapPoints(std::span<float> pts) const {
  for (size_t i = 0; i + 1 < pts.size(); i += 2) MapPoints(pts[i], pts[i + 1]);
}

void Matrix::MapPoints(std::span<const float> src, std::span<float> dst) const {
  const size_t n = std::min(src.size(), dst.size());
  for (size_t i = 0; i + 1 < n; i += 2) {
    float x = src[i], y = src[i + 1];
    MapPoints(x, y);
    dst[i] = x;
    dst[i + 1] = y;
  }
}

bool Matrix::Equals(const sys::Object* other) const {
  const auto* m = dynamic_cast<const Matrix*>(other);
  return m != nullptr && m->mtx_ == mtx_;
}

String Matrix::ToString() const {
  String text(u"[");
  for (size_t i = 0; i < 9; ++i) {
    if (i > 0) text = text + (i % 3 == 0 ? u"; " : u", ");
    text = text + JString::ValueOf(mtx_[i]);
  }
  return text + u"]";
}

// ---- ImageTransform ----

namespace {
float g_cacheRotate = std::numeric_limits<float>::quiet_NaN();
float g_cacheSin = 0;
float g_cacheCos = 1;

int32_t Fixed(float v) { return sys::ToInt(v * 4096.0f); }
}  // namespace

void ImageTransform::Init() { *this = ImageTransform(); }

void ImageTransform::Copy(const ImageTransform& from) {
  const auto result = transform;
  *this = from;
  transform = result;
}

void ImageTransform::Set(int32_t px, int32_t py, float sx, float sy, float r) { Set(px, py, sx, sy, r, 0, 0); }

void ImageTransform::Set(int32_t px, int32_t py, float sx, float sy, float r, int32_t lx, int32_t ly) {
  Set(px, py, sx, sy, r, lx, ly, 0, 0, 1, 1);
}

void ImageTransform::Set(int32_t px, int32_t py, float sx, float sy, float r, int32_t lx, int32_t ly,
                         int32_t imageTransX, int32_t imageTransY, float imageScaleX, float imageScaleY) {
  x = px;
  y = py;
  scaleX = sx;
  scaleY = sy;
  rotate = r;
  localX = lx;
  localY = ly;
  imageTransX_ = imageTransX;
  imageTransY_ = imageTransY;
  imageScaleX_ = imageScaleX;
  imageScaleY_ = imageScaleY;
}

const std::array<int32_t, 6>& ImageTransform::GetTransform(bool translate) {
  // NaN never equals itself, so the first angle always fills the cache.
  if (!(rotate == g_cacheRotate)) {
    g_cacheRotate = rotate;
    g_cacheSin = FastMath::Sin(rotate);
    g_cacheCos = FastMath::Cos(rotate);
  }
  const float s = g_cacheSin, c = g_cacheCos;
  const float b = c * scaleX, e = s * scaleX;
  if (!translate) {
    transform[0] = Fixed(b * imageScaleX_);
    transform[1] = sys::ToInt(scaleY * s * imageScaleY_ * -4096.0f);
    transform[3] = Fixed(e * imageScaleX_);
    transform[4] = Fixed(c * scaleY * imageScaleY_);
  }
  const auto fx = [](int32_t v) { return static_cast<float>(v); };
  transform[2] = Fixed(b * fx(imageTransX_) - scaleY * s * fx(imageTransY_) + b * fx(localX) -
                       scaleY * s * fx(localY) + fx(x));
  transform[5] = Fixed(e * fx(imageTransX_) + c * scaleY * fx(imageTransY_) + e * fx(localX) +
                       c * scaleY * fx(localY) + fx(y));
  return transform;
}

std::array<int32_t, 2> ImageTransform::GetPoint() {
  GetTransform(true);
  return {transform[2] / 4096, transform[5] / 4096};
}

std::array<int32_t, 2> ImageTransform::GetPoint(int32_t x, int32_t y, float scaleX, float scaleY, float rotate,
                                                int32_t localX, int32_t localY) {
  static ImageTransform shared;
  shared.Set(x, y, scaleX, scaleY, rotate, localX, localY);
  return shared.GetPoint();
}

}  // namespace orvel
