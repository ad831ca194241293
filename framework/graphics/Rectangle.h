#pragma once
// Edge-based rectangles of the drawing layer (clip regions, image regions,
// texture rectangles). Small mutable objects that their users keep as
// reusable scratch and overwrite; y grows downwards, so a normal rectangle
// has left <= right and top <= bottom, which nothing enforces (Width and
// Height go negative for an inverted one). Equal when an object of the same
// class has the same four edges.

#include <cstdint>

#include "engine/render/RenderTypes.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class Rectangle : public sys::Object {
 public:
  int32_t bottom = 0;
  int32_t left = 0;
  int32_t right = 0;
  int32_t top = 0;

  Rectangle() = default;
  Rectangle(int32_t l, int32_t t, int32_t r, int32_t b) : bottom(b), left(l), right(r), top(t) {}
  Rectangle(const Rectangle& rc) = default;
  Rectangle& operator=(const Rectangle& rc) = default;

  void Set(int32_t l, int32_t t, int32_t r, int32_t b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void Set(const Rectangle& rc) { *this = rc; }
  int32_t Width() const { return right - left; }
  int32_t Height() const { return bottom - top; }
  // x = left, y = top, width, height.
  engine::Rect ToRect() const;
  bool Equals(const sys::Object* other) const override;
};

class RectangleF : public sys::Object {
 public:
  float bottom = 0;
  float left = 0;
  float right = 0;
  float top = 0;

  RectangleF() = default;
  RectangleF(float l, float t, float r, float b) : bottom(b), left(l), right(r), top(t) {}
  RectangleF(const RectangleF& rc) = default;
  explicit RectangleF(const Rectangle& rc) { Set(rc); }
  RectangleF& operator=(const RectangleF& rc) = default;

  void Set(float l, float t, float r, float b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  void Set(const RectangleF& rc) { *this = rc; }
  void Set(const Rectangle& rc);
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  engine::Rect ToRect() const { return {left, top, Width(), Height()}; }
  bool Equals(const sys::Object* other) const override;
};

}  // namespace orvel
