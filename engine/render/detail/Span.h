#pragma once
// What the raster stage hands the fragment stage: device vertices, one row of
// pixels with its interpolants, and the clip rectangle. Internal to the render
// device.

#include <cstdint>

#include "engine/render/RenderTypes.h"

namespace engine::detail {

// A vertex in target pixels (x, y), depth z, colour and texture coordinate.
struct DevVertex {
  float x, y, z, r, g, b, a, u, v;
};

// The interpolants at the first pixel of a row and their steps per pixel. A
// flat span has one colour for every pixel.
struct Span {
  float z, dz;
  float r, g, b, a, dr, dg, db, da;
  float u, du, v, dv;
  bool flat;
  Color32 flatColor;
};

// A span of one row: pixels x0 .. x0 + n - 1 (none when n is 0) and the
// interpolants at x0.
struct SpanRow {
  int32_t x0 = 0, n = 0;
  Span s{};
};

// Pixels x0 <= x < x1, y0 <= y < y1 of the target may be drawn.
struct ClipRect {
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One colour channel, nominally 0 to 1, to 8 bits (NaN gives 0).
inline uint8_t ToByte(float v) {
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

}  // namespace engine::detail
