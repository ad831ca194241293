#pragma once
// Draw observer (a test hook): while one is installed, every primitive
// reports its name and key arguments to it before it draws, and the
// observer may throw to stand for a failure inside the drawing. Without one
// a primitive pays one test of a null pointer. The names: "FillRect",
// "DrawRect", "DrawLine", "FillTriangle", "DrawArc", "FillArc",
// "FillRoundRect", "ClearRect", "DrawImage" (every image and sprite piece, after its null
// check), "DrawPolygons", "DrawImageArc", "DrawTexture", "DrawString"
// (one-line texts) and "DrawString2" (tagged texts). A primitive built of
// others reports itself and then its parts (a rounded rectangle its arcs
// and rectangles, a one-pixel straight line its rectangle, a tagged text
// its lines).

#include <array>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;
class Image;

// Args: x, y, width, height of the box drawn (lines and triangles: their
// first two points; texts: x, y and the anchor; polygons: the vertex and
// index counts).
struct DrawCall {
  const char* Name = "";
  std::array<float, 4> Args{};
  const String* Text = nullptr;
  const Image* Picture = nullptr;
};

class DrawObserver {
 public:
  virtual ~DrawObserver() = default;
  virtual void OnDraw(const Graphics& g, const DrawCall& call) = 0;
};

}  // namespace orvel
