/*
 * Checks text drawn with outlines, shadows, fitted boxes, reduced fonts and stretched areas. Costs
 * are checked by the difference in the fixture's count of drawn strings, and placement by the box
 * of lit pixels on the test screen. Outline width, outline quality and the screen's dpi are static
 * inputs that are set before each draw and put back afterwards. The widths follow from a fixed
 * font whose character cells grow in whole steps, so a small change of point size can halve a
 * width.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/device/SystemInfo.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

class DecoratedTextTest : public ScreenTextFixture {
 protected:
  // Outline settings and the forced dpi are static and would change the copy counts of later
  // tests.
  void TearDown() override {
    Graphics::SetOutlineWidth(1);
    Graphics::SetOutlineQuality(0);
    engine::SystemInfo::SetScreenDpiForTest(0);
    ScreenTextFixture::TearDown();
  }
};

TEST_F(DecoratedTextTest, OutlinesDrawNineOrSeventeenCopiesAndShadowsFour) {
  struct Case {
    const char* label;
    int32_t quality;
    float dpi;
    bool shadow;
    int32_t copies;
  };
  const Case cases[] = {
      {"bold, quality 0", 0, 96, false, 9},
      {"bold, quality 1", 1, 96, false, 17},
      {"bold, quality 1 on a dense screen", 1, 320, false, 9},
      {"shadow, quality 0", 0, 96, true, 4},
      {"shadow, quality 1", 1, 320, true, 7},
  };
  for (const Case& c : cases) {
    Graphics::SetOutlineQuality(c.quality);
    engine::SystemInfo::SetScreenDpiForTest(c.dpi);
    const int32_t before = StringsDrawn();
    if (c.shadow) {
      g.DrawStringShadow(u"A", 10, 10, Graphics::RED);
    } else {
      g.DrawStringBold(u"A", 10, 10, Graphics::RED);
    }
    EXPECT_EQ(StringsDrawn() - before, c.copies) << c.label;
  }
}

// The outline drops one quality step once the screen holds more than 150 dots
// per outline pixel at the app's scale (dpi * 100 / ratio / width > 150);
// exactly 150 keeps the full quality.
TEST_F(DecoratedTextTest, OutlineQualityDropsAbove150DotsPerOutlinePixel) {
  struct Case {
    const char* label;
    float dpi;
    float ratio;
    float width;
    int32_t quality;
    int32_t copies;
  };
  const Case cases[] = {
      {"149 dpi keeps quality 1", 149, 100, 1, 1, 17},
      {"exactly 150 dpi keeps quality 1", 150, 100, 1, 1, 17},
      {"151 dpi drops to quality 0", 151, 100, 1, 1, 9},
      {"a wider outline halves the density: 300 dpi at width 2 keeps it", 300, 100, 2, 1, 17},
      {"302 dpi at width 2 drops", 302, 100, 2, 1, 9},
      {"a doubled scale halves the density: 300 dpi at ratio 200 keeps it", 300, 200, 1, 1, 17},
      {"302 dpi at ratio 200 drops", 302, 200, 1, 1, 9},
      {"quality 2 drops one step, not to 0", 151, 100, 1, 2, 17},
      {"quality 0 stays at 0", 400, 100, 1, 0, 9},
  };
  for (const Case& c : cases) {
    engine::SystemInfo::SetScreenDpiForTest(c.dpi);
    app_->SetScaleRatio(c.ratio);
    Graphics::SetOutlineWidth(c.width);
    Graphics::SetOutlineQuality(c.quality);
    const int32_t before = StringsDrawn();
    g.DrawStringBold(u"A", 40, 40, Graphics::RED);
    EXPECT_EQ(StringsDrawn() - before, c.copies) << c.label;
  }
  // The scale belongs to the app and is not covered by this fixture's TearDown, so it is put back
  // here.
  app_->SetScaleRatio(100);
}

TEST_F(DecoratedTextTest, TheOutlineSurroundsTheTextAndTheShadowLiesLowerRight) {
  const auto colourAt = [](int32_t x, int32_t y) {
    const auto p = Pixel(x, y);
    return std::array<int32_t, 3>{p.r, p.g, p.b};
  };
  g.SetColor(Graphics::WHITE);
  g.DrawString(u"A", 20, 20);
  // The undecorated text is the reference. The outline must grow this box by one pixel on all four
  // sides, the shadow only to the right and below.
  const auto plain = LitBox();
  ASSERT_TRUE(plain);
  ClearScreen();
  g.DrawStringBold(u"A", 20, 20, Graphics::RED);
  const auto bold = LitBox();
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->left, plain->left - 1);
  EXPECT_EQ(bold->top, plain->top - 1);
  EXPECT_EQ(bold->right, plain->right + 1);
  EXPECT_EQ(bold->bottom, plain->bottom + 1);
  EXPECT_EQ(g.GetColor(), Graphics::WHITE) << "the text keeps the context's colour";
  ClearScreen();
  g.DrawStringShadow(u"A", 20, 20, Graphics::RED);
  const auto shadow = LitBox();
  ASSERT_TRUE(shadow);
  EXPECT_EQ(shadow->left, plain->left);
  EXPECT_EQ(shadow->top, plain->top);
  EXPECT_EQ(shadow->right, plain->right + 1);
  EXPECT_EQ(shadow->bottom, plain->bottom + 1);
  bool red = false, white = false;
  for (int32_t y = shadow->top; y <= shadow->bottom; ++y) {
    for (int32_t x = shadow->left; x <= shadow->right; ++x) {
      red |= colourAt(x, y) == std::array<int32_t, 3>{255, 0, 0};
      white |= colourAt(x, y) == std::array<int32_t, 3>{255, 255, 255};
    }
  }
  EXPECT_TRUE(red && white);
}

TEST_F(DecoratedTextTest, FittedTextTakesItsBoxAndANegativeWidthRunsLeft) {
  g.SetColor(Graphics::WHITE);
  // A width of -100 from x 200 makes a box from 100 to 200, and the left anchor applies inside it,
  // so the text starts near 100. The returned width is that of the text, 2 x 6 = 12.
  const float w = g.DrawText(u"AB", 200, 30, -100, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
  EXPECT_FLOAT_EQ(w, 12);
  const auto box = LitBox();
  ASSERT_TRUE(box);
  EXPECT_GE(box->left, 100);
  EXPECT_LT(box->left, 102);
  ClearScreen();
  // Without a vertical bit the layout centres the text in a box one line
  // high from y.
  g.DrawText(u"AB", 10, 30, 100, Graphics::ANCHOR_LEFT);
  const auto centred = LitBox();
  ASSERT_TRUE(centred);
  EXPECT_GE(centred->top, 30);
  EXPECT_LT(centred->top, 32);
}

TEST_F(DecoratedTextTest, FontReductionFindsTheSizeThatFits) {
  // The fixed font is 12 pixels a character from 16 to 23 points and 6 below.
  const std::array<String, 2> labels{String(u"ABCDE"), String(u"ABCDEFGHIJ")};
  // At 20 points the longer label takes 10 x 12 = 120 pixels and fits into 200. A limit of 60
  // needs the 6 pixel cells, first reached at 15; a limit of 40 fails there too, and the answer is
  // 5.
  g.PushFont(20);
  EXPECT_EQ(g.GetFontSize(200, labels), -1) << "everything fits";
  EXPECT_EQ(g.GetFontSize(60, labels), 15);
  EXPECT_EQ(g.GetFontSize(40, labels), 5) << "nothing from 19 down to 6 fits";
  EXPECT_EQ(g.BeginReduceFont(60, labels), 0) << "Japanese words are short: no reduction";
  g.EndReduceFont();
  EXPECT_EQ(g.GetFont()->GetHeight(), 20) << "and nothing to pop";
  UseCode(u"en-US");
  // Turned off so that the English text is not shrunk a second time by the language scale, which
  // would upset the sizes expected here.
  Config::LOCALIZE_FONT_SCALE = false;
  // The result is the number of points taken off, 20 - 15 = 5, and the smaller font stays pushed
  // until EndReduceFont.
  EXPECT_EQ(g.BeginReduceFont(60, labels), 5);
  EXPECT_EQ(g.GetFont()->GetHeight(), 15);
  g.EndReduceFont();
  EXPECT_EQ(g.GetFont()->GetHeight(), 20);
  EXPECT_FLOAT_EQ(g.TextWidth(u"ABCDE", 100), 60);
  EXPECT_FLOAT_EQ(g.TextWidth(u"ABCDE", -40), 30) << "reduced to 15 points, where it fits";
}

TEST_F(DecoratedTextTest, StretchAreasOpenOnlyForTooNarrowWidths) {
  int32_t x = 10, width = 100;
  g.BeginStretchArea(x, width, 80);
  EXPECT_FALSE(g.IsStretchArea());
  EXPECT_EQ(width, 100);
  width = 60;
  // The width is passed by reference and comes back as the minimum of 80, so the caller lays out
  // in 80 units while the scale of 60 / 80 = 0.75 fits them into the real space. The origin moves
  // to x, hence the fill from 0 lands at 10.
  g.BeginStretchArea(x, width, 80);
  ASSERT_TRUE(g.IsStretchArea());
  EXPECT_FLOAT_EQ(Graphics::GetStretchArea()->scale, 0.75f);
  EXPECT_EQ(width, 80);
  g.SetColor(Graphics::WHITE);
  g.FillRect(0, 0, 80, 4);
  const auto box = LitBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->left, 10);
  EXPECT_EQ(box->right, 69) << "80 pixels drawn into 60";
  g.EndStretchArea();
  EXPECT_FALSE(g.IsStretchArea());
  // A second end without an open area must leave the matrix stack empty, as index -1 shows.
  g.EndStretchArea();
  EXPECT_EQ(g.GetLocalMatrixIndex(), -1);
}

}  // namespace
}  // namespace graphicstest
