/*
 * Opens a font file with FreeType at one pixel size and turns its outlines into cached 8-bit
 * coverage bitmaps. The constructor either completes or throws, and Impl owns the FreeType handles
 * and the glyph cache. GetGlyph loads, measures, renders and copies each glyph on first request.
 * FontSettings chooses the default file separately, under its own mutex.
 */
#include "engine/font/FreeTypeFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "engine/sys/Exception.h"

namespace engine {

namespace {
// FreeType measures in 1/64 pixel. Adding 32 rounds to the nearest pixel: 95 (about 1.48) gives 1
// and 96 (1.5) gives 2.
int32_t Round26_6(FT_Pos v) { return static_cast<int32_t>((v + 32) >> 6); }

// A damaged font can declare metrics and outlines of any size; the engine
// keeps every metric within this many pixel sizes, and gives a glyph whose
// outline is larger no bitmap, so that a layout's size follows from the text.
constexpr int32_t kMaxMetricInSizes = 16;

int32_t ClampMetric(int32_t v, int32_t limit) { return std::clamp(v, -limit, limit); }

// Whether the rendered bitmap of the outline in the slot stays within `limit`
// pixels a side; checked before FreeType allocates it.
bool OutlineFits(const FT_GlyphSlot slot, int32_t limit) {
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
  FT_BBox box;
  // The control box also encloses the curves' control points, so it is never smaller than the
  // outline and is cheap to compute.
  FT_Outline_Get_CBox(&slot->outline, &box);
  // Shifted into 1/64 pixel units to match the box: at pixel size 20 the limit is 320 pixels, or
  // 20480 units.
  const FT_Pos maxSpan = static_cast<FT_Pos>(limit) << 6;
  return box.xMax - box.xMin <= maxSpan && box.yMax - box.yMin <= maxSpan;
}
}  // namespace

struct FreeTypeFont::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int32_t pixelSize = 0;
  int32_t ascent = 0, descent = 0, lineHeight = 0;
  std::map<char32_t, Glyph> cache;

  // The face goes before the library that created it. Null handles are skipped, which lets this
  // clean up after a constructor that failed halfway.
  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// impl_ is built before any check, so a throw at any later step still destroys it and releases
// what was opened by then.
FreeTypeFont::FreeTypeFont(const std::string& path, int32_t pixelSize) : impl_(std::make_unique<Impl>()) {
  if (pixelSize < 1 || pixelSize > MAX_PIXEL_SIZE) {
    throw sys::ArgumentOutOfRangeException(sys::String("Font size out of range."));
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    throw sys::FileNotFoundException(sys::String("Font file not found: " + path));
  }
  if (FT_Init_FreeType(&impl_->library) != 0) {
    impl_->library = nullptr;
    throw sys::IOException(sys::String("Cannot start FreeType."));
  }
  if (FT_New_Face(impl_->library, path.c_str(), 0, &impl_->face) != 0) {
    impl_->face = nullptr;
    throw sys::IOException(sys::String("Not a readable font: " + path));
  }
  // A width of 0 tells FreeType to use the height for both.
  if (FT_Set_Pixel_Sizes(impl_->face, 0, static_cast<FT_UInt>(pixelSize)) != 0) {
    throw sys::IOException(sys::String("Font cannot be sized: " + path));
  }
  impl_->pixelSize = pixelSize;
  const FT_Size_Metrics& m = impl_->face->size->metrics;
  const int32_t limit = kMaxMetricInSizes * pixelSize;
  impl_->ascent = ClampMetric(Round26_6(m.ascender), limit);
  // FreeType gives the descender as negative below the baseline; the sign is turned to match
  // GetDescent's positive count.
  impl_->descent = ClampMetric(Round26_6(-m.descender), limit);
  // Lines are kept from overlapping when the font declares too small a height: ascent 16 and
  // descent 4 give at least 20, even if the file says 18.
  impl_->lineHeight = std::max(ClampMetric(Round26_6(m.height), limit), impl_->ascent + impl_->descent);
}

FreeTypeFont::~FreeTypeFont() = default;

int32_t FreeTypeFont::GetPixelSize() const { return impl_->pixelSize; }
int32_t FreeTypeFont::GetAscent() const { return impl_->ascent; }
int32_t FreeTypeFont::GetDescent() const { return impl_->descent; }
int32_t FreeTypeFont::GetLineHeight() const { return impl_->lineHeight; }

bool FreeTypeFont::HasGlyph(char32_t codePoint) const {
  return FT_Get_Char_Index(impl_->face, codePoint) != 0;
}

// Each code point is rendered at most once, failures included. Map entries do not move, so
// references handed out earlier survive later insertions.
const Glyph& FreeTypeFont::GetGlyph(char32_t codePoint) {
  auto it = impl_->cache.find(codePoint);
  if (it != impl_->cache.end()) return it->second;
  Glyph g;
  g.codePoint = codePoint;
  const FT_UInt index = FT_Get_Char_Index(impl_->face, codePoint);
  g.present = index != 0;
  // Outlines only, so every size is anti-aliased the same way.
  const int32_t limit = kMaxMetricInSizes * impl_->pixelSize;
  const FT_GlyphSlot slot = impl_->face->glyph;
  // The order matters: loading fills the slot, the size check reads its outline, and only then is
  // a bitmap made. The next load reuses the slot, so everything needed is copied out.
  if (FT_Load_Glyph(impl_->face, index, FT_LOAD_NO_BITMAP) == 0 && OutlineFits(slot, limit) &&
      FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
    const FT_Bitmap& bm = slot->bitmap;
    g.width = static_cast<int32_t>(bm.width);
    g.height = static_cast<int32_t>(bm.rows);
    g.bearingX = ClampMetric(slot->bitmap_left, limit);
    g.bearingY = ClampMetric(slot->bitmap_top, limit);
    g.advance = ClampMetric(Round26_6(slot->advance.x), limit);
    g.alpha.assign(static_cast<size_t>(g.width) * g.height, 0);
    if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.buffer) {
      for (int32_t y = 0; y < g.height; ++y) {
        // A negative pitch stores the rows from the bottom up.
        const int32_t row = bm.pitch >= 0 ? y : g.height - 1 - y;
        // Rows are stepped by the pitch, which may be wider than the glyph because of padding;
        // only width bytes are copied, leaving alpha tightly packed.
        const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * std::abs(bm.pitch);
        std::copy(src, src + g.width, g.alpha.begin() + static_cast<ptrdiff_t>(y) * g.width);
      }
    }
  } else {
    // Such a glyph keeps zero size and zero advance with empty alpha, so it takes no room in a
    // line.
    g.present = false;
  }
  return impl_->cache.emplace(codePoint, std::move(g)).first->second;
}

namespace {
std::mutex& PathMutex() {
  static std::mutex m;
  return m;
}
std::string& PathOverride() {
  static std::string path;
  return path;
}
}  // namespace

std::string FontSettings::GetDefaultPath() {
  {
    std::lock_guard lock(PathMutex());
    // Copied while the lock is held. An empty override counts as none, so setting an empty path
    // brings back the environment variable or the system font.
    if (!PathOverride().empty()) return PathOverride();
  }
  if (const char* env = std::getenv("SKYBASE_FONT"); env && *env) return env;
  return SYSTEM_FONT_PATH;
}

void FontSettings::SetDefaultPath(std::string path) {
  std::lock_guard lock(PathMutex());
  PathOverride() = std::move(path);
}

}  // namespace engine
