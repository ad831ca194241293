#pragma once
// Placeholder pictures drawn in code: an RGBA canvas with fills, outlines,
// vertical gradients and labels in the engine's fixed font, written as PNG
// by the engine's image codec. Drawing clips to the canvas.

#include <cstdint>
#include <string>
#include <vector>

namespace democontent {

struct Rgba {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;
};

class Picture {
 public:
  // Throws std::invalid_argument unless both sides are 1 to 8192.
  Picture(int32_t width, int32_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  Rgba At(int32_t x, int32_t y) const;

  void Fill(int32_t x, int32_t y, int32_t w, int32_t h, Rgba colour);
  void Outline(int32_t x, int32_t y, int32_t w, int32_t h, Rgba colour);
  // A w x h block of straight r, g, b, a pixels (rows top first) laid over
  // the picture with its top left at (x, y).
  void Over(int32_t x, int32_t y, int32_t w, int32_t h, const std::vector<uint8_t>& rgba);
  // From `top` on the first row to `bottom` on the last.
  void Gradient(Rgba top, Rgba bottom);
  // ASCII text with its top-left corner at (x, y), `scale` pixels a font pixel.
  void Label(int32_t x, int32_t y, const std::string& text, Rgba colour, int32_t scale = 1);

  std::vector<uint8_t> Png() const;

 private:
  void put(int32_t x, int32_t y, Rgba colour);

  int32_t width_;
  int32_t height_;
  std::vector<uint8_t> rgba_;  // top row first
};

// The labelled placeholder of image `index` of pack `pack`: a colour chosen
// from the pair, an outline, and "pack:index" in the middle.
Picture Placeholder(const std::string& pack, int32_t index, int32_t width, int32_t height);

// A sheet whose pixel (x, y) names its own place: red 10 + 3x, green
// 10 + 3y, the blue given, opaque; so a drawn pixel tells which source
// pixel it shows (places below 82 on each side are told apart).
Picture CoordinateSheet(int32_t width, int32_t height, uint8_t blue);

}  // namespace democontent
