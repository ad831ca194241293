/*
 * Checks text layout and glyph images with two kinds of font. The fixed font has known cells, so
 * positions and pixels are compared exactly; FreeType fonts depend on a font file, so those tests
 * use bounds or the font's own advances. Layout turns UTF-16 text into placed glyphs, and
 * rendering draws their coverage into one alpha image. Further tests cover missing, unreadable and
 * damaged font files, sizes out of range and the default font path, which is shared by the whole
 * process.
 */
#include <gtest/gtest.h>

#include "tests/support/Requires.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/font/FixedFont.h"
#include "engine/font/FreeTypeFont.h"
#include "engine/font/TextLayout.h"
#include "engine/sys/Exception.h"
#include "tests/support/SourceDir.h"

namespace engine {
namespace {

// One expected glyph. The index counts UTF-16 units in the text, not glyphs, so line breaks and
// surrogate pairs leave gaps: in "ab\ncde" the c is the third glyph but has index 3.
struct Placement {
  char32_t cp;
  int32_t index, line, x, y;
};

struct LayoutCase {
  const char* name;
  std::u16string text;
  int32_t scale;
  std::vector<Placement> glyphs;
  int32_t width, height;
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages
// instead of dumping the struct's bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class FixedLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FixedLayout, GivesExactGlyphPositions) {
  const LayoutCase& c = GetParam();
  FixedFont font(c.scale);
  const TextLayout layout = LayoutText(font, c.text);
  // This must stop the test on a mismatch, because the loop below indexes the layout by the
  // expected count.
  ASSERT_EQ(layout.glyphs.size(), c.glyphs.size());
  for (size_t i = 0; i < c.glyphs.size(); ++i) {
    SCOPED_TRACE("glyph " + std::to_string(i));
    EXPECT_EQ(layout.glyphs[i].codePoint, c.glyphs[i].cp);
    EXPECT_EQ(layout.glyphs[i].index, c.glyphs[i].index);
    EXPECT_EQ(layout.glyphs[i].line, c.glyphs[i].line);
    EXPECT_EQ(layout.glyphs[i].x, c.glyphs[i].x);
    EXPECT_EQ(layout.glyphs[i].y, c.glyphs[i].y);
  }
  EXPECT_EQ(layout.width, c.width);
  EXPECT_EQ(layout.height, c.height);
}

// A cell is 6 by 8 pixels times the scale. In "Lines" the \n, the \r\n and the lone \r end one
// line apiece, which makes four lines and a height of 4 * 8 = 32; the longest, "cde", gives the
// width 3 * 6 = 18. A trailing newline opens a further line that counts towards the height though
// it holds no glyph.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedLayout,
    ::testing::Values(
        LayoutCase{.name = "OneLine", .text = u"AB C", .scale = 1,
                   .glyphs = {{U'A', 0, 0, 0, 0}, {U'B', 1, 0, 6, 0}, {U' ', 2, 0, 12, 0}, {U'C', 3, 0, 18, 0}},
                   .width = 24, .height = 8},
        LayoutCase{.name = "Lines", .text = u"ab\ncde\r\nf\rg", .scale = 1,
                   .glyphs = {{U'a', 0, 0, 0, 0}, {U'b', 1, 0, 6, 0}, {U'c', 3, 1, 0, 8}, {U'd', 4, 1, 6, 8},
                              {U'e', 5, 1, 12, 8}, {U'f', 8, 2, 0, 16}, {U'g', 10, 3, 0, 24}},
                   .width = 18, .height = 32},
        LayoutCase{.name = "Scaled", .text = u"x\ny", .scale = 3, .glyphs = {{U'x', 0, 0, 0, 0}, {U'y', 2, 1, 0, 24}},
                   .width = 18, .height = 48},
        // Japanese and a surrogate pair take one cell each; a lone surrogate
        // becomes U+FFFD.
        LayoutCase{.name = "BeyondAscii", .text = u"あ\U00020BB7\xD800z", .scale = 1,
                   .glyphs = {{U'あ', 0, 0, 0, 0}, {U'\U00020BB7', 1, 0, 6, 0}, {0xFFFD, 3, 0, 12, 0},
                              {U'z', 4, 0, 18, 0}},
                   .width = 24, .height = 8},
        LayoutCase{.name = "Empty", .text = u"", .scale = 1, .glyphs = {}, .width = 0, .height = 8},
        LayoutCase{.name = "TrailingNewline", .text = u"a\n", .scale = 1, .glyphs = {{U'a', 0, 0, 0, 0}}, .width = 6,
                   .height = 16}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FixedFont, GlyphBitmapsAreTopDownColumnsOfTheTable) {
  FixedFont font;
  const Glyph& a = font.GetGlyph(U'A');
  ASSERT_EQ(a.width, 5);
  ASSERT_EQ(a.height, 7);
  EXPECT_TRUE(a.present);
  // 'A' is open at the top corners and closed on both sides below.
  EXPECT_EQ(a.AlphaAt(0, 0), 0);
  EXPECT_EQ(a.AlphaAt(2, 0), 255);
  EXPECT_EQ(a.AlphaAt(0, 1), 255);
  EXPECT_EQ(a.AlphaAt(4, 6), 255);
  EXPECT_EQ(a.AlphaAt(2, 6), 0);
  // A character the font lacks gets a hollow box: present is false, yet it advances by the usual 6
  // pixels, so the layout keeps its cells.
  const Glyph& box = font.GetGlyph(U'漢');
  EXPECT_FALSE(box.present);
  EXPECT_EQ(box.advance, 6);
  EXPECT_EQ(box.AlphaAt(0, 3), 255);
  EXPECT_EQ(box.AlphaAt(2, 3), 0);
  const Glyph& space = font.GetGlyph(U' ');
  // 5 by 7 makes 35 blank pixels: a space has a bitmap like other glyphs, with no coverage in it.
  EXPECT_EQ(std::count(space.alpha.begin(), space.alpha.end(), 0), 35);
}

TEST(FixedFont, ScaleMultipliesMetricsAndPixels) {
  FixedFont font(2);
  // At scale 1 the ascent is 7 and the descent 1, together the line height of 8; doubled, 14 + 2 =
  // 16.
  EXPECT_EQ(font.GetLineHeight(), 16);
  EXPECT_EQ(font.GetAscent(), 14);
  EXPECT_EQ(font.GetDescent(), 2);
  const Glyph& a = font.GetGlyph(U'A');
  EXPECT_EQ(a.width, 10);
  EXPECT_EQ(a.advance, 12);
  EXPECT_EQ(a.AlphaAt(1, 1), 0);    // the empty top-left pixel, doubled
  EXPECT_EQ(a.AlphaAt(1, 2), 255);
  // Zero, negative and too large scales are refused in the constructor, so no font with such a
  // scale comes to exist.
  for (int32_t bad : {0, -1, 65}) EXPECT_THROW(FixedFont{bad}, sys::ArgumentOutOfRangeException);
}

TEST(TextLayout, RenderTextPutsGlyphCoverageAtItsPlace) {
  FixedFont font;
  const AlphaImage image = RenderText(font, u"IA");
  ASSERT_EQ(image.width, 12);
  ASSERT_EQ(image.height, 8);
  // 'I' has its stem in column 2; 'A' starts at x 6 with its left leg from row 1.
  EXPECT_EQ(image.At(2, 3), 255);
  EXPECT_EQ(image.At(0, 3), 0);
  EXPECT_EQ(image.At(6, 0), 0);
  EXPECT_EQ(image.At(6, 1), 255);
  EXPECT_EQ(image.At(6, 7), 0);  // the descent row stays empty
}

class SystemFont : public ::testing::Test {
 protected:
  // The path is looked up at run time and the file required up front, since the FreeTypeFont
  // constructor throws when the file is missing.
  void SetUp() override {
    path_ = FontSettings::GetDefaultPath();
    SKYBASE_REQUIRE(std::filesystem::exists(path_), "no font file at " << path_);
  }
  std::string path_;
};

TEST_F(SystemFont, RendersAJapaneseGlyphWithCoverage) {
  FreeTypeFont font(path_, 32);
  EXPECT_TRUE(font.HasGlyph(U'あ'));
  const Glyph& g = font.GetGlyph(U'あ');
  EXPECT_TRUE(g.present);
  EXPECT_GT(g.width, 10);
  EXPECT_GT(g.height, 10);
  // A full-width character advances by about the pixel size, here 32; the range from 20 to 40
  // leaves room for differences between fonts.
  EXPECT_GT(g.advance, 20);
  EXPECT_LE(g.advance, 40);
  const auto covered = std::count_if(g.alpha.begin(), g.alpha.end(), [](uint8_t a) { return a > 0; });
  EXPECT_GT(covered, 30);
  // Some pixels must stay empty, which tells a drawn outline from a solid block.
  EXPECT_LT(covered, static_cast<long>(g.alpha.size()));
  EXPECT_GT(font.GetAscent(), 0);
  EXPECT_GE(font.GetLineHeight(), font.GetAscent() + font.GetDescent());
}

TEST_F(SystemFont, LayoutAdvancesByTheFontsOwnAdvances) {
  FreeTypeFont font(path_, 24);
  const TextLayout layout = LayoutText(font, u"空軍A");
  ASSERT_EQ(layout.glyphs.size(), 3u);
  // The advances are read from the font itself, so the test holds for whichever font is installed.
  // The third pen position is the plain sum of the first two advances, with no kerning between
  // them.
  const int32_t a0 = font.GetGlyph(U'空').advance;
  const int32_t a1 = font.GetGlyph(U'軍').advance;
  EXPECT_EQ(layout.glyphs[1].penX, a0);
  EXPECT_EQ(layout.glyphs[2].penX, a0 + a1);
  EXPECT_EQ(layout.width, a0 + a1 + font.GetGlyph(U'A').advance);
  EXPECT_EQ(layout.height, font.GetLineHeight());
  const AlphaImage image = RenderText(font, u"空軍A");
  // Counting only alpha above 128 leaves out the faint edge pixels of antialiasing.
  EXPECT_GT(std::count_if(image.alpha.begin(), image.alpha.end(), [](uint8_t a) { return a > 128; }),
            50);
}

TEST(FreeTypeFontErrors, MissingOrUnreadableFilesAndBadSizes) {
  EXPECT_THROW(FreeTypeFont("/nonexistent/font.ttf", 16), sys::FileNotFoundException);
  const auto dir = std::filesystem::temp_directory_path() / "font_test_not_a_font";
  std::filesystem::create_directories(dir);
  const std::string notAFont = (dir / "text.ttf").string();
  std::ofstream(notAFont) << "this is no font";
  // The file exists, so it gets past the missing-file error and fails when read as a font.
  EXPECT_THROW(FreeTypeFont(notAFont, 16), sys::IOException);
  // The same file gives a different exception here, so the size is judged before the file's
  // contents.
  EXPECT_THROW(FreeTypeFont(notAFont, 0), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(FreeTypeFont(notAFont, FreeTypeFont::MAX_PIXEL_SIZE + 1),
               sys::ArgumentOutOfRangeException);
  std::filesystem::remove_all(dir);
}

// A damaged TrueType font (found by fuzzing) whose metrics declare a text
// image of hundreds of megabytes: the metrics stay within 16 pixel sizes.
TEST(FreeTypeFontErrors, DamagedMetricsStayWithinSixteenPixelSizes) {
  constexpr int32_t size = 16, limit = 16 * size;
  FreeTypeFont font((testsupport::SourceDir() / "tests/engine/font/data/huge-metrics.ttf").string(), size);
  // The line height spans ascent and descent, so it may reach twice the limit, 2 * 256 = 512, and
  // is halved to share the check.
  for (const int32_t metric : {font.GetAscent(), font.GetDescent(), font.GetLineHeight() / 2}) {
    EXPECT_LE(std::abs(metric), limit);
  }
  const std::u16string_view text = u"A \u3042\r\nAA";
  // No character in this text needs a surrogate pair, so a single unit is a whole code point. The
  // \r and \n are looked up as glyphs too.
  for (const char16_t unit : text) {
    const Glyph& g = font.GetGlyph(unit);
    EXPECT_LE(std::abs(g.advance), limit);
    EXPECT_LE(g.width, limit);
    EXPECT_LE(g.height, limit);
  }
  const AlphaImage image = RenderText(font, text);
  // The first line holds three glyphs and the second two, so the width is at most 3 * 256 = 768.
  // Two lines of at most 512 make the height at most 1024.
  EXPECT_LE(image.width, 3 * limit);
  EXPECT_LE(image.height, 2 * 2 * limit);
}

TEST(FontSettingsTest, DefaultPathIsASettingWithTheSystemFontAsDefault) {
  FontSettings::SetDefaultPath("/some/other.ttf");
  EXPECT_EQ(FontSettings::GetDefaultPath(), "/some/other.ttf");
  FontSettings::SetDefaultPath("");
  // The variable may name another font, so the built-in path is compared only when it is unset.
  if (!std::getenv("SKYBASE_FONT")) {
    EXPECT_EQ(FontSettings::GetDefaultPath(), FontSettings::SYSTEM_FONT_PATH);
  }
}

}  // namespace
}  // namespace engine
