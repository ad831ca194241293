// Feeds arbitrary bytes to the FreeType font loader as a font file, as a
// damaged font of a resource pack or of the system would reach it, and lays
// out and renders a short text with whatever loads. FreeType is the system's
// prebuilt library: the fuzzer sees coverage of the engine's font code only,
// not inside FreeType (fuzzed by its own project).
//
// Properties: a font that cannot be read raises IOException; a loaded font
// keeps its pixel size, a line height of at least ascent plus descent, and
// glyphs whose bitmaps hold width x height values, cached (the same glyph
// twice) and present only where the font maps the code point; the layout
// has one width per line, each the sum of its advances, and the rendered
// text has the layout's size.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/font/FreeTypeFont.h"
#include "engine/font/TextLayout.h"
#include "engine/sys/Exception.h"

namespace {

constexpr int32_t kPixelSize = 16;  // the strike of the bitmap font seed

void require(bool ok) {
  if (!ok) std::abort();
}

// The loader takes a path: each input is written to one file of this process.
const std::string& fontPath() {
  static const std::string path = "/tmp/fuzz_font_load_" + std::to_string(getpid()) + ".font";
  return path;
}

bool writeFile(const uint8_t* data, size_t size) {
  std::FILE* f = std::fopen(fontPath().c_str(), "wb");
  if (f == nullptr) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

void checkGlyph(engine::FreeTypeFont& font, char32_t cp) {
  const engine::Glyph& g = font.GetGlyph(cp);
  require(g.codePoint == cp);
  require(g.width >= 0 && g.height >= 0);
  require(g.alpha.size() == static_cast<size_t>(g.width) * static_cast<size_t>(g.height));
  // A mapped glyph that FreeType cannot load is a stand-in too.
  require(!g.present || font.HasGlyph(cp));
  require(&font.GetGlyph(cp) == &g);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!writeFile(data, size)) std::abort();
  std::unique_ptr<engine::FreeTypeFont> font;
  try {
    font = std::make_unique<engine::FreeTypeFont>(fontPath(), kPixelSize);
  } catch (const sys::IOException&) {
    std::remove(fontPath().c_str());
    return 0;
  }
  std::remove(fontPath().c_str());
  require(font->GetPixelSize() == kPixelSize);
  require(font->GetLineHeight() >= font->GetAscent() + font->GetDescent());
  for (const char32_t cp : {U'A', U' ', U'\u3042', U'\uFFFD', U'\U0010FFFF', char32_t(0)}) checkGlyph(*font, cp);

  const std::u16string_view text = u"A \u3042\r\nAA";
  const engine::TextLayout layout = engine::LayoutText(*font, text);
  require(layout.lineWidths.size() == 2);
  std::vector<int32_t> sums(2, 0);
  for (const engine::GlyphPlacement& g : layout.glyphs) {
    require(g.line == 0 || g.line == 1);
    sums[static_cast<size_t>(g.line)] += g.advance;
    require(g.advance == font->GetGlyph(g.codePoint).advance);
  }
  require(sums == layout.lineWidths);
  require(layout.height == 2 * font->GetLineHeight());
  const engine::AlphaImage image = engine::RenderText(*font, text);
  require(image.width == std::max(layout.width, 0) && image.height == std::max(layout.height, 0));
  require(image.alpha.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
  return 0;
}
