#pragma once
// The drawing library of the pack's art: a Cairo image surface of a size
// with paths, fills, strokes and gradients, anti-aliased or hard-edged,
// written as PNG through the engine's image codec (so the bytes are the
// codec's). Pixel rules that Cairo has no word for (a one-pixel outline
// around whatever is drawn, a shade on the lower right of a shape) work on
// the pixels directly.
//
// Determinism: no fonts, no clock; and the process that draws calls
// PinRasteriser() first (before any Cairo call), so that the rasteriser's
// generic paths, which give the same pixels on every machine, do the work.

#include <cstdint>
#include <vector>

#include "tools/democontent/Picture.h"

struct _cairo;
struct _cairo_surface;

namespace democontent::art {

// Selects the rasteriser's generic code paths through the environment.
// Returns true when the environment already held the setting; the caller
// that must be sure (the tool's main) restarts itself when it did not,
// because the rasteriser may pick its paths as the library loads.
bool PinRasteriser();
// The value PinRasteriser sets.
const char* PinnedPaths();

struct Point {
  double x = 0;
  double y = 0;
};

struct Stop {
  double at = 0;  // 0 to 1
  Rgba colour;
};

class Canvas {
 public:
  // Transparent. Throws std::invalid_argument unless both sides are 1 to 4096.
  Canvas(int32_t width, int32_t height);
  ~Canvas();
  Canvas(Canvas&&) noexcept;
  Canvas& operator=(Canvas&&) noexcept;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }

  // Hard edges (the default: clean pixel shapes) or anti-aliased ones.
  void Antialias(bool on);

  // The current path.
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
  void Close();
  void Rect(double x, double y, double w, double h);
  void RoundRect(double x, double y, double w, double h, double r);
  void Ellipse(double cx, double cy, double rx, double ry);
  void Polygon(const std::vector<Point>& points);

  // Each fills or strokes the current path and clears it.
  void Fill(Rgba colour);
  void Stroke(Rgba colour, double width);
  // Top (x0, y0) to bottom (x1, y1) through the stops.
  void FillLinear(double x0, double y0, double x1, double y1, const std::vector<Stop>& stops);
  // Centred on (cx, cy), out to radius r.
  void FillRadial(double cx, double cy, double r, const std::vector<Stop>& stops);

  // A whole-pixel rectangle, whatever the anti-aliasing.
  void Box(int32_t x, int32_t y, int32_t w, int32_t h, Rgba colour);

  // Transforms for what follows, undone by Restore.
  void Save();
  void Restore();
  void Translate(double x, double y);
  void Scale(double sx, double sy);
  void Rotate(double radians);
  // Clips what follows (until Restore) to the current path, and clears it.
  void Clip();

  // Another canvas over this one with its top left at (x, y).
  void Draw(const Canvas& other, int32_t x, int32_t y);

  // Pixel rules. Outline: every clear pixel beside (left, right, above,
  // below) a pixel of alpha 128 or more takes `colour`. Shade: every opaque
  // pixel whose lower or right neighbour is clear, or outline-coloured,
  // takes `shade` unless it is the outline itself (the light comes from the
  // top left); `depth` pixels deep.
  void Outline(Rgba colour);
  void ShadeEdges(Rgba shade, Rgba outline, int32_t depth = 1);

  // The pixel at (x, y), not premultiplied. Throws std::out_of_range outside.
  Rgba At(int32_t x, int32_t y) const;
  // Rows top first, r, g, b, a, not premultiplied.
  std::vector<uint8_t> Rgba8() const;
  // Replaces every pixel (rows top first, r, g, b, a, not premultiplied).
  void SetRgba8(const std::vector<uint8_t>& rgba);
  std::vector<uint8_t> Png() const;

 private:
  void source(Rgba colour);
  void pixelsChanged();

  int32_t width_ = 0;
  int32_t height_ = 0;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
};

}  // namespace democontent::art
