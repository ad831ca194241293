#pragma once
// The float twin of Rect.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/String.h"
#include "framework/runtime/type/PointF.h"

namespace orvel {

class InputStream;
class OutputStream;

class Rect;

class RectF {
 public:
  float X = 0;
  float Y = 0;
  float Width = 0;
  float Height = 0;

  static const RectF Null;

  constexpr RectF() = default;
  constexpr RectF(float x, float y, float width, float height) : X(x), Y(y), Width(width), Height(height) {}
  constexpr RectF(float x, float y, float width, float height, bool empty)
      : X(x), Y(y), Width(width), Height(height), empty_(empty) {}

  void Set(float x, float y, float width, float height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const RectF& a, const RectF& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
  }
  friend bool operator==(const RectF& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const RectF& o) const;

  int32_t GetHashCode() const;
  sys::String ToString() const;

  // Truncates each component; the flag is copied.
  explicit operator Rect() const;

  float GetLeft() const { return X; }
  void SetLeft(float v) { X = v; }
  float GetTop() const { return Y; }
  void SetTop(float v) { Y = v; }
  float GetRight() const { return X + Width; }
  void SetRight(float v) { Width = v - X; }
  float GetBottom() const { return Y + Height; }
  void SetBottom(float v) { Height = v - Y; }
  PointF GetCenter() const { return {X + Width * 0.5f, Y + Height * 0.5f, 0}; }

  bool Contains(float x, float y) const {
    return !empty_ && X <= x && x < X + Width && Y <= y && y < Y + Height;
  }

  friend RectF operator*(const RectF& r, float s) { return {r.X * s, r.Y * s, r.Width * s, r.Height * s}; }
  friend RectF operator/(const RectF& r, float s) { return {r.X / s, r.Y / s, r.Width / s, r.Height / s}; }
  friend RectF operator*(const RectF& r, int32_t s) { return r * static_cast<float>(s); }
  friend RectF operator/(const RectF& r, int32_t s) { return r / static_cast<float>(s); }

  // The serialisable form: X, Y, Width, Height as floats, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr RectF RectF::Null{0, 0, 0, 0, true};

}  // namespace orvel
