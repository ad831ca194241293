#pragma once
// A simple layout of UTF-16 text: glyphs side by side by their advances, a new
// line at "\n" (also "\r\n" and a lone "\r"), lines one line height apart. No
// wrapping, kerning or shaping. The origin is the top left of the first line;
// its baseline lies at the font's ascent.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/font/Font.h"

namespace engine {

struct GlyphPlacement {
  char32_t codePoint = 0;  // a lone surrogate is laid out as U+FFFD
  int32_t index = 0;       // UTF-16 index of the glyph's first unit
  int32_t line = 0;
  int32_t penX = 0;        // pen position on the baseline
  int32_t baseline = 0;
  int32_t x = 0, y = 0;    // top left of the glyph's bitmap
  int32_t advance = 0;
};

struct TextLayout {
  std::vector<GlyphPlacement> glyphs;
  std::vector<int32_t> lineWidths;  // sum of advances of each line
  int32_t width = 0;                // the widest line
  int32_t height = 0;               // lines x line height; an empty text is one line
};

// A sys::String is passed as text.View() (which raises NullReferenceException
// for a null text).
TextLayout LayoutText(Font& font, std::u16string_view text);

// The code points of UTF-16 text with the unit index of each.
struct CodePoint {
  char32_t value;
  int32_t index;
};
std::vector<CodePoint> DecodeUtf16(std::u16string_view text);

// The laid-out text as one coverage image (layout width x height).
struct AlphaImage {
  int32_t width = 0, height = 0;
  std::vector<uint8_t> alpha;
  uint8_t At(int32_t x, int32_t y) const {
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};
AlphaImage RenderText(Font& font, std::u16string_view text);

}  // namespace engine
