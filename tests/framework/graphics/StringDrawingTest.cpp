/*
 * Draws strings through the fixture's context g and judges each result by the pixels it lights:
 * LitBox gives their bounds, Lit their number and Screen the whole picture. Where two drawings are
 * compared, the screen is cleared between them so that the second box holds nothing of the first.
 * Several switches used here are static (font scale, automatic layout, line spacing, language), so
 * they reach beyond one context, and the order of setting, drawing and resetting them matters.
 */
#include <gtest/gtest.h>

#include "framework/graphics/Image.h"
#include "framework/graphics/TextFormat.h"
#include "engine/device/SystemInfo.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/lang/HindiConverter.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguagePack.h"
#include "framework/runtime/util/OmbraUtil.h"
#include "tests/support/Bytes.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

// The fixed font at 12 points: 6 pixels a character, one 8-pixel cell high.
using StringDrawingTest = ScreenTextFixture;

// Across, the anchors use the text's width of 12: 100 - 12 = 88 and 100 - 6 = 94. Down, they use
// the 12-pixel line and not the 8-pixel cell: bottom gives 50 - 12 = 38 and middle 50 - 6 = 44.
TEST_F(StringDrawingTest, AnchorsPlaceTheTextAroundThePoint) {
  struct Case {
    const char* label;
    int32_t anchor;
    int32_t left, top;  // of the 12 x 8 cell of "AB"
  };
  const Case cases[] = {
      {"left top", Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, 100, 50},
      {"right bottom", Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_BOTTOM, 88, 38},
      {"centre middle", Graphics::ANCHOR_CENTER | Graphics::ANCHOR_MIDDLE, 94, 44},
  };
  for (const Case& c : cases) {
    ClearScreen();
    g.SetColor(Graphics::WHITE);
    g.DrawString(u"AB", 100, 50, c.anchor);
    const auto box = LitBox();
    ASSERT_TRUE(box.has_value()) << c.label;
    // A glyph need not fill its cell, so the lit box is only required to lie within the 12 x 8
    // cell. Right and bottom are the last lit pixels, hence the strict comparisons.
    EXPECT_GE(box->left, c.left) << c.label;
    EXPECT_LT(box->right, c.left + 12) << c.label;
    EXPECT_GE(box->top, c.top) << c.label;
    EXPECT_LT(box->bottom, c.top + 8) << c.label;
    // The lower bound on the left edge would accept ink shifted to the right; this limits the
    // shift to one pixel.
    EXPECT_LE(box->left, c.left + 1) << c.label;
  }
}

TEST_F(StringDrawingTest, AFontScaleBelowAHundredMovesTopAnchoredTextDown) {
  g.SetColor(Graphics::WHITE);
  // The reference uses the size that the scale later produces, and is taken before SetScale. Both
  // boxes then hold the same glyphs, and only the placement can differ.
  g.PushFont(20);
  g.DrawString(u"A", 10, 10);
  const auto plain = LitBox();
  g.PopFont();
  ClearScreen();
  Font::SetScale(80);
  g.PushFont(25);  // used size 25 x 80 / 100 = 20, the same glyphs
  ASSERT_EQ(g.GetFont()->GetHeight(), 20);
  g.DrawString(u"A", 10, 10);
  const auto scaled = LitBox();
  ASSERT_TRUE(plain && scaled);
  // Half of 5 is 2.5, and the expected shift is the whole number 2.
  EXPECT_EQ(scaled->top, plain->top + 2) << "(25 - 20) / 2";
  EXPECT_EQ(scaled->left, plain->left);
}

TEST_F(StringDrawingTest, TagsGoToTheLayoutOnlyWhileAutomaticLayoutIsOn) {
  g.SetColor(Graphics::WHITE);
  g.DrawString(u"<co=ff0000>A", 0, 0);
  const auto asText = LitBox();
  ASSERT_TRUE(asText);
  // The tag has 11 characters, so drawn as text it takes 11 x 6 = 66 pixels and the A begins at
  // 66.
  EXPECT_GT(asText->right, 60) << "the tag drawn as 11 more characters";
  ClearScreen();
  Graphics::SetAutoTextLayout(true);
  g.DrawString(u"<co=ff0000>A", 0, 0);
  const auto laidOut = LitBox();
  ASSERT_TRUE(laidOut);
  EXPECT_LT(laidOut->right, 6);
  for (const auto& p : Screen()) {
    // Each lit pixel is checked, because g still draws in white: a single white one would mean the
    // tag's colour was not applied.
    if ((p.r | p.g | p.b) != 0) {
      EXPECT_TRUE(p.r == 255 && p.g == 0) << "the colour tag took effect";
    }
  }
  // Switched off before the line feed is tested, as the first drawing below has to bypass the
  // layout for the two boxes to compare both ways of breaking lines.
  Graphics::SetAutoTextLayout(false);

  // A line feed goes to the layout only with line spacing.
  ClearScreen();
  g.DrawString(u"A\nB", 0, 0);
  const auto engineLines = LitBox();
  ClearScreen();
  Graphics::SetLineSpacing(4);
  g.DrawString(u"A\nB", 0, 0);
  const auto layoutLines = LitBox();
  ASSERT_TRUE(engineLines && layoutLines);
  // The second line begins 8 pixels down without the layout and 12 + 4 = 16 down with it, so the
  // bottoms lie 8 apart.
  EXPECT_EQ(layoutLines->bottom - engineLines->bottom, 4 + 12 - 8) << "a 12-pixel line plus the spacing";
}

TEST_F(StringDrawingTest, NumbersAndFormatsDrawLikeTheirDecimalText) {
  UseCode(u"en-US");
  // The fields used here are the size, an operation on x and one on y: x becomes 10 + 5 = 15 and y
  // becomes 20 x 2 = 40.
  const TextFormat lf(u"24,+5,*2,17");
  g.SetColor(Graphics::WHITE);
  // The minus sign counts as a character, so the text is four cells or 72 pixels wide. The number
  // drawn below must match this picture pixel for pixel.
  g.DrawString(&lf, String(u"-123"), 10, 20, 17);
  const auto text = Screen();
  const auto textBox = LitBox();
  ClearScreen();
  g.DrawString(&lf, int64_t{-123}, 10, 20, 17);
  EXPECT_EQ(Screen(), text);
  ASSERT_TRUE(textBox);
  EXPECT_GE(textBox->left, 15) << "x + 5";
  EXPECT_LT(textBox->left, 18);
  EXPECT_GE(textBox->top, 40) << "y x 2";
  EXPECT_GE(textBox->right - textBox->left, 60) << "four characters of 18 pixels at 24 points";
  EXPECT_EQ(g.GetFont()->GetSize(), 0) << "the format's size holds for the call";
}

TEST_F(StringDrawingTest, EachDrawCountsOnceAndANullTextDrawsNull) {
  g.SetColor(Graphics::WHITE);
  // The counter is read as a difference, so strings counted earlier do not matter.
  const int32_t before = StringsDrawn();
  g.DrawString(String(), 0, 0);
  EXPECT_EQ(StringsDrawn() - before, 1);
  const auto box = LitBox();
  ASSERT_TRUE(box);
  // The fourth character of the drawn "null" starts at 3 x 6 = 18, so ink at 18 or beyond shows
  // that it is there.
  EXPECT_GE(box->right, 18) << "four characters";
  const int32_t colour = g.GetColor();
  g.DrawString(u"A", 0, 20, 17, Graphics::RED);
  EXPECT_EQ(g.GetColor(), colour) << "the trailing colour holds for one call";
}

TEST_F(StringDrawingTest, TheGLBracketDrawsItsTextsAfterItsMeshes) {
  g.BeginGLRender(true);
  // The first primitive writes the clip, which flushes the bracket.
  g.FillRect(0, 0, 1, 1, Graphics::WHITE);
  g.DrawString(u"A", 10, 10, 17, Graphics::BLACK);
  // This white rectangle covers the black A queued before it. Drawn in the order of the calls it
  // would hide the text, so dark pixels at the end prove that the text came last.
  g.FillRect(0, 0, 40, 40, Graphics::WHITE);
  EXPECT_EQ(g.GetQueuedTextCount(), 1);
  // The one pixel allowed is the 1 x 1 rectangle, which was flushed by the clip.
  EXPECT_LE(Lit(), 1) << "nothing more is drawn before the flush";
  g.EndGLRender(false);
  EXPECT_EQ(g.GetQueuedTextCount(), 0);
  int32_t dark = 0;
  for (int32_t y = 10; y < 18; ++y) {
    // The A's cell is 6 x 8 pixels from (10, 10); a red part of 0 there is the text's black, since
    // the rectangle is white.
    for (int32_t x = 10; x < 16; ++x) dark += Pixel(x, y).r == 0 ? 1 : 0;
  }
  EXPECT_GT(dark, 0) << "the text lies over the rectangle drawn after it";
}

TEST_F(StringDrawingTest, AContextWithoutScreenOrImageDrawsNothingAndRaisesNothing) {
  Graphics offscreen;  // never made the frame context
  offscreen.SetColor(Graphics::WHITE);
  UseCode(u"en-US");
  EXPECT_NO_THROW(offscreen.DrawString(u"text", 0, 0));
  // Lit reads the fixture's screen, so this also shows that the detached context did not draw
  // there.
  EXPECT_EQ(Lit(), 0);
  // A font of no height shows nothing either.
  g.PushFont(std::make_shared<Font>());
  g.GetFont()->SetSize(0, false);
  g.SetColor(Graphics::WHITE);
  EXPECT_NO_THROW(g.DrawString(u"text", 0, 0));
  EXPECT_EQ(Lit(), 0);
}

TEST_F(StringDrawingTest, AutoTextLayoutOverridesStackPerThread) {
  // The global switch is on so that a false from Peek can come only from the pushed override. With
  // nothing pushed, Pop and Peek both answer with the global switch.
  Graphics::SetAutoTextLayout(true);
  EXPECT_TRUE(Graphics::PopAutoTextLayout()) << "nothing pushed: the global switch";
  EXPECT_TRUE(Graphics::PeekAutoTextLayout());
  Graphics::PushAutoTextLayout(false);
  EXPECT_FALSE(Graphics::PeekAutoTextLayout());
  g.ResetRender();
  EXPECT_TRUE(Graphics::PeekAutoTextLayout()) << "a reset empties the overrides";
  Graphics::SetAutoTextLayout(false);
}

TEST_F(StringDrawingTest, FontTextureFlagsStack) {
  g.PushFontTexture(true);
  EXPECT_TRUE(g.GetFont()->IsUseFontTexture());
  g.PopFontTexture();
  EXPECT_FALSE(g.GetFont()->IsUseFontTexture());
  // One pop more than there were pushes: it must leave the flag at its unpushed value, false.
  g.PopFontTexture();
  EXPECT_FALSE(g.GetFont()->IsUseFontTexture());
}

TEST_F(StringDrawingTest, FormatDivisionByZeroGivesZero) {
  // The leading comma leaves the size empty, so the format only divides x and y. Division by 0
  // must give 0, not infinity, while 50 / 2 = 25 below shows that ordinary division still works.
  const TextFormat lf(u",/0,/0");
  EXPECT_FLOAT_EQ(lf.GetX(50), 0);
  EXPECT_FLOAT_EQ(lf.GetY(50), 0);
  const TextFormat half(u",/2");
  EXPECT_FLOAT_EQ(half.GetX(50), 25);
}

}  // namespace
}  // namespace graphicstest
namespace graphicstest {
namespace {
TEST_F(StringDrawingTest, ATextPastTheLeftEdgeIsCutThere) {
  g.SetColor(Graphics::WHITE);
  // Right-anchored at 6, the 12-pixel text starts at -6: the A falls off the screen and the B
  // fills 0 to 5, just as a B drawn at 0 does.
  g.DrawString(u"AB", 6, 10, Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP);
  const auto cut = LitBox();
  ClearScreen();
  g.DrawString(u"B", 0, 10);
  const auto whole = LitBox();
  ASSERT_TRUE(cut && whole);
  EXPECT_EQ(cut->left, whole->left);
  EXPECT_EQ(cut->right, whole->right);
}
TEST_F(StringDrawingTest, AHindiLabelWithLatinLettersMovesDownByHalfTheirHeightDifference) {
  // The offset placement of labels needs an engine of version 6 or later.
  engine::SystemInfo::SetEngineVersionForTest(u"6000.0.1");
  // The reset follows the change of version, here and in the guard alike; the assertion after the
  // guard stops the test if the offset is not in effect.
  OmbraUtil::ResetForTest();
  Graphics::SetEnableFontOffsetOmbra6(true);
  // A failed ASSERT returns from the test at once, so the static switches are put back by a guard
  // and not by lines at the end.
  const auto restore = sys::ScopeGuard([] {
    Graphics::SetEnableFontOffsetOmbra6(false);
    engine::SystemInfo::SetEngineVersionForTest(String());
    OmbraUtil::ResetForTest();
    HindiConverter::SetUnicodeToChanakyaEnable(false);
  });
  ASSERT_TRUE(Graphics::IsEnableFontOffsetOmbra6());
  // Two lines, one of them not ASCII: the Latin letters alone make one line.
  const String text(u"A\u00A0\nB");
  // Gives the first lit row, or -1 if nothing was drawn, which the check on plain turns into a
  // failure.
  auto top = [&] {
    ClearScreen();
    g.SetColor(Graphics::WHITE);
    g.DrawString(text, 100, 50, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    const auto box = LitBox();
    return box ? box->top : -1;
  };
  HindiConverter::SetUnicodeToChanakyaEnable(true);
  // Measured with the conversion already on but before the Hindi pack is loaded, so that the
  // language alone accounts for the difference.
  const int32_t plain = top();
  // The Hindi language pack (over an empty English template).
  WriteAsset("language_pack_template_en.txt", std::string(""));
  LanguagePack::LoadLanguagePack(testsupport::BytesOf("@language,hi\n"), ByteArray());
  ASSERT_TRUE(HindiConverter::CheckHindi());
  const int32_t hindi = top();
  // The whole text is 16 pixels high and its Latin letters 8, so the expected shift is (16 - 8) /
  // 2 = 4.
  ASSERT_GE(plain, 0);
  // The fixed font's lines are 8 pixels: two lines against the letters' one.
  EXPECT_EQ(hindi - plain, 4) << "half of one line's height lower";
  // A label of Latin letters alone is placed as in any language.
  const String latin(u"A\nB");
  ClearScreen();
  g.DrawString(latin, 100, 50, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  const int32_t hindiLatin = LitBox()->top;
  // Leaving Hindi gives the reference position for the same label, with the offset switch still
  // on.
  Language::ResetForTest();
  ClearScreen();
  g.DrawString(latin, 100, 50, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  EXPECT_EQ(hindiLatin, LitBox()->top);
}

// White text on the selection's blue bar: an edge pixel the glyph covers in
// part mixes the two, so no channel falls below the bar's, and some pixels
// lie strictly between (the system font smooths its edges).
TEST_F(StringDrawingTest, ASmoothedEdgeMixesTheTextWithWhatLiesUnderItNeverDarker) {
  engine::FontAsset::ResetResources();  // the system's Japanese font
  Font::ResetStatics();
  g.SetFont(std::make_shared<Font>());
  const engine::Color32 bar{0, 110, 218, 255};
  // The whole screen takes the bar's colour, so pixels without text pass the checks below
  // unchanged.
  engine::RenderDevice::Instance().Clear(true, true, {0.0f, 110.0f / 255.0f, 218.0f / 255.0f, 1.0f}, true);
  g.SetColor(Graphics::WHITE);
  g.PushFont(20);
  g.DrawString(u"選択中の行 Ag", 4, 4);
  g.PopFont();
  int32_t between = 0, white = 0;
  for (int32_t y = 0; y < 40; ++y) {
    for (int32_t x = 0; x < 200; ++x) {
      const engine::Color32 p = Pixel(x, y);
      // A pixel covered to 51 / 255 reads red 51 and green 110 + 51 x 145 / 255 = 139. The
      // tolerance of 2 leaves room for rounding.
      ASSERT_GE(p.r, bar.r) << x << "," << y;
      ASSERT_GE(p.g, bar.g) << x << "," << y;
      ASSERT_GE(p.b, bar.b) << x << "," << y;
      // Red and green rise together from the bar towards white.
      ASSERT_NEAR(p.g - bar.g, (p.r - bar.r) * (255 - bar.g) / 255, 2) << x << "," << y;
      if (p.r == 255) ++white;
      // Red alone tells the kinds apart, since the bar has red 0 and the text 255.
      if (p.r > 0 && p.r < 255) ++between;
    }
  }
  // Without these counts the loop would also pass on an empty bar or on glyphs with hard edges.
  EXPECT_GT(white, 0);
  EXPECT_GT(between, 0);
}

}  // namespace
}  // namespace graphicstest
