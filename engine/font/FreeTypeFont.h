#pragma once
// A font file (TrueType, OpenType) rendered by FreeType at one pixel size, with
// anti-aliased coverage. Every metric stays within 16 pixel sizes of zero,
// whatever a damaged font declares, and a glyph whose outline is larger than
// that has no bitmap (and is not present).

#include <memory>
#include <string>

#include "engine/font/Font.h"

namespace engine {

class FreeTypeFont final : public Font {
 public:
  static constexpr int32_t MAX_PIXEL_SIZE = 1024;

  // Throws sys::ArgumentOutOfRangeException for a size outside
  // [1, MAX_PIXEL_SIZE], sys::FileNotFoundException when the file is missing
  // and sys::IOException when FreeType cannot read it.
  FreeTypeFont(const std::string& path, int32_t pixelSize);
  ~FreeTypeFont() override;
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  int32_t GetPixelSize() const override;
  int32_t GetAscent() const override;
  int32_t GetDescent() const override;
  int32_t GetLineHeight() const override;
  const Glyph& GetGlyph(char32_t codePoint) override;
  bool HasGlyph(char32_t codePoint) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Where the engine finds its text font. The default is the Japanese-capable
// gothic font of the system; the environment variable SKYBASE_FONT, or
// SetDefaultPath, chooses another file.
class FontSettings {
 public:
  static constexpr const char* SYSTEM_FONT_PATH = "/usr/share/fonts/opentype/ipafont-gothic/ipag.ttf";
  static std::string GetDefaultPath();
  static void SetDefaultPath(std::string path);  // empty: back to the default
};

}  // namespace engine
