#pragma once
// An axis-aligned rectangle: X, Y is the top-left corner and it covers Width
// by Height from there. Right and Bottom are the first column and row outside.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/String.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

class InputStream;
class OutputStream;

class RectF;

class Rect {
 public:
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  static const Rect Null;

  constexpr Rect() = default;
  constexpr Rect(int32_t x, int32_t y, int32_t width, int32_t height)
      : X(x), Y(y), Width(width), Height(height) {}
  constexpr Rect(int32_t x, int32_t y, int32_t width, int32_t height, bool empty)
      : X(x), Y(y), Width(width), Height(height), empty_(empty) {}

  void Set(int32_t x, int32_t y, int32_t width, int32_t height) {
    X = x;
    Y = y;
    Width = width;
    Height = height;
  }

  constexpr bool IsEmpty() const { return empty_; }
  explicit operator bool() const { return !empty_; }

  friend bool operator==(const Rect& a, const Rect& b) {
    if (a.empty_ || b.empty_) return a.empty_ && b.empty_;
    return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
  }
  friend bool operator==(const Rect& a, std::nullptr_t) { return a.empty_; }
  bool Equals(const Rect& o) const {
    return X == o.X && Y == o.Y && Width == o.Width && Height == o.Height && empty_ == o.empty_;
  }

  // Equal under == gives equal hashes (every empty rectangle hashes alike).
  int32_t GetHashCode() const;
  sys::String ToString() const;

  operator RectF() const;

  // Setting Left or Top moves the rectangle; setting Right or Bottom resizes it.
  int32_t GetLeft() const { return X; }
  void SetLeft(int32_t v) { X = v; }
  int32_t GetTop() const { return Y; }
  void SetTop(int32_t v) { Y = v; }
  int32_t GetRight() const { return X + Width; }
  void SetRight(int32_t v) { Width = v - X; }
  int32_t GetBottom() const { return Y + Height; }
  void SetBottom(int32_t v) { Height = v - Y; }
  Point GetCenter() const { return {X + Width / 2, Y + Height / 2, 0}; }

  // Left and top edges inside, right and bottom edges outside; an empty
  // rectangle contains nothing.
  bool Contains(int32_t x, int32_t y) const {
    return !empty_ && X <= x && x < X + Width && Y <= y && y < Y + Height;
  }

  friend Rect operator*(const Rect& r, int32_t s) { return {r.X * s, r.Y * s, r.Width * s, r.Height * s}; }
  friend Rect operator/(const Rect& r, int32_t s) {
    return {sys::Div(r.X, s), sys::Div(r.Y, s), sys::Div(r.Width, s), sys::Div(r.Height, s)};
  }
  friend RectF operator*(const Rect& r, float s);
  friend RectF operator/(const Rect& r, float s);

  // The serialisable form: X, Y, Width, Height as 32-bit integers, big-endian, no flag.
  // Serialize of an empty value raises NullReferenceException before
  // writing; Deserialize stores each component as it is read and keeps the
  // empty flag as it was.
  void Serialize(const std::shared_ptr<OutputStream>& stream) const;
  void Deserialize(const std::shared_ptr<InputStream>& stream);

 private:
  bool empty_ = false;
};

inline constexpr Rect Rect::Null{0, 0, 0, 0, true};

}  // namespace orvel
