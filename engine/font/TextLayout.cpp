/*
 * Turns UTF-16 text into placed glyphs and those into one coverage image. DecodeUtf16 yields code
 * points with their unit indices, LayoutText walks them with a pen and the font's metrics, and
 * RenderText runs that layout again for its own text and merges the glyph bitmaps into an image of
 * the layout's size.
 */
#include "engine/font/TextLayout.h"

#include <algorithm>


namespace engine {

std::vector<CodePoint> DecodeUtf16(std::u16string_view text) {
  std::vector<CodePoint> out;
  out.reserve(text.size());
  const auto n = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < n; ++i) {
    const char16_t u = text[static_cast<size_t>(i)];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < n) {
      const char16_t v = text[static_cast<size_t>(i) + 1];
      if (v >= 0xDC00 && v <= 0xDFFF) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        out.push_back({0x10000 + ((char32_t{u} - 0xD800) << 10) + (char32_t{v} - 0xDC00), i});
        ++i;
        continue;
      }
    }
    const bool lone = u >= 0xD800 && u <= 0xDFFF;
    out.push_back({lone ? char32_t{0xFFFD} : char32_t{u}, i});
  }
  return out;
}

TextLayout LayoutText(Font& font, std::u16string_view text) {
  TextLayout layout;
  const int32_t lineHeight = font.GetLineHeight();
  const int32_t ascent = font.GetAscent();
  int32_t line = 0, pen = 0;
  const std::vector<CodePoint> cps = DecodeUtf16(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    const char32_t c = cps[i].value;
    if (c == U'\r' || c == U'\n') {
      // "\r\n" is one break; without this skip it would add an empty line.
      if (c == U'\r' && i + 1 < cps.size() && cps[i + 1].value == U'\n') ++i;
      layout.lineWidths.push_back(pen);
      ++line;
      pen = 0;
      continue;
    }
    const Glyph& g = font.GetGlyph(c);
    GlyphPlacement p;
    p.codePoint = c;
    p.index = cps[i].index;
    p.line = line;
    p.penX = pen;
    p.baseline = line * lineHeight + ascent;
    p.x = pen + g.bearingX;
    // bearingY counts up from the baseline while y grows downwards: ascent 12 and bearingY 10 put
    // the first line's bitmap at y = 2.
    p.y = p.baseline - g.bearingY;
    p.advance = g.advance;
    layout.glyphs.push_back(p);
    pen += g.advance;
  }
  // The last line has no break to close it. This push also keeps lineWidths non-empty, which the
  // dereference of max_element below relies on.
  layout.lineWidths.push_back(pen);
  layout.width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
  layout.height = static_cast<int32_t>(layout.lineWidths.size()) * lineHeight;
  return layout;
}

AlphaImage RenderText(Font& font, std::u16string_view text) {
  const TextLayout layout = LayoutText(font, text);
  AlphaImage image;
  image.width = std::max(layout.width, 0);
  image.height = std::max(layout.height, 0);
  image.alpha.assign(static_cast<size_t>(image.width) * image.height, 0);
  for (const GlyphPlacement& p : layout.glyphs) {
    const Glyph& g = font.GetGlyph(p.codePoint);
    for (int32_t gy = 0; gy < g.height; ++gy) {
      const int32_t y = p.y + gy;
      // A bitmap may reach outside the box made of advances and line heights, for instance with a
      // negative bearingX; such pixels are clipped.
      if (y < 0 || y >= image.height) continue;
      for (int32_t gx = 0; gx < g.width; ++gx) {
        const int32_t x = p.x + gx;
        if (x < 0 || x >= image.width) continue;
        uint8_t& dst = image.alpha[static_cast<size_t>(y) * image.width + x];
        // Where glyphs overlap the stronger coverage wins: 200 over 90 stays 200, and nothing
        // overflows.
        dst = std::max(dst, g.AlphaAt(gx, gy));
      }
    }
  }
  return image;
}

}  // namespace engine
