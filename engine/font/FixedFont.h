#pragma once
// The built-in font: 5 x 7 glyphs in 6 x 8 cells, every code point the same
// advance, so layouts have exact, predictable positions (tests, debug text).
// Printable ASCII has real glyphs; every other code point a hollow box.
// A scale multiplies every metric and pixel.

#include <map>

#include "engine/font/Font.h"

namespace engine {

class FixedFont final : public Font {
 public:
  static constexpr int32_t CELL_WIDTH = 6;
  static constexpr int32_t CELL_HEIGHT = 8;
  static constexpr int32_t GLYPH_WIDTH = 5;
  static constexpr int32_t GLYPH_HEIGHT = 7;

  // Throws sys::ArgumentOutOfRangeException unless 1 <= scale <= 64.
  explicit FixedFont(int32_t scale = 1);

  int32_t GetPixelSize() const override { return CELL_HEIGHT * scale_; }
  int32_t GetAscent() const override { return GLYPH_HEIGHT * scale_; }
  int32_t GetDescent() const override { return (CELL_HEIGHT - GLYPH_HEIGHT) * scale_; }
  int32_t GetLineHeight() const override { return CELL_HEIGHT * scale_; }
  const Glyph& GetGlyph(char32_t codePoint) override;

 private:
  int32_t scale_;
  std::map<char32_t, Glyph> cache_;
};

}  // namespace engine
