#pragma once
// A font gives glyph bitmaps (8-bit coverage) with their metrics, in pixels.
// Glyphs are cached: a returned reference stays valid while the font lives.
// Fonts are used on one thread (the UI thread).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

struct Glyph {
  char32_t codePoint = 0;
  bool present = false;  // false: the font has no such glyph; this is its stand-in
  int32_t width = 0;     // bitmap size
  int32_t height = 0;
  int32_t bearingX = 0;  // from the pen position to the bitmap's left edge
  int32_t bearingY = 0;  // from the baseline up to the bitmap's top edge
  int32_t advance = 0;   // pen movement to the next glyph
  std::vector<uint8_t> alpha;  // width * height coverage values, rows from the top

  uint8_t AlphaAt(int32_t x, int32_t y) const {
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

class Font {
 public:
  virtual ~Font() = default;
  virtual int32_t GetPixelSize() const = 0;
  virtual int32_t GetAscent() const = 0;   // pixels above the baseline
  virtual int32_t GetDescent() const = 0;  // pixels below the baseline (positive)
  virtual int32_t GetLineHeight() const = 0;
  virtual const Glyph& GetGlyph(char32_t codePoint) = 0;
};

}  // namespace engine
