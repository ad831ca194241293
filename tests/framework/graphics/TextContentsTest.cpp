// A styled text value: its constructors and default bits, its styles, its
// fitting to a width and its drawing.

#include "framework/graphics/TextContents.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/framework/graphics/TextFixture.h"

namespace orvel {
namespace {

// Colours are ARGB in a signed 32-bit value. With the alpha byte at FF the literal exceeds the
// int32_t range and is unsigned, hence the cast.
constexpr int32_t kBlack = static_cast<int32_t>(0xFF000000u);
constexpr int32_t kRed = static_cast<int32_t>(0xFFFF0000u);
constexpr int32_t kBlue = static_cast<int32_t>(0xFF0000FFu);

// A default bit tells whether an argument was given, not whether its value is unusual: Plain
// passed explicitly still leaves styleDefault false.
TEST(TextContentsValue, ConstructorsSetTheDefaultBits) {
  using S = TextContents::Styles;
  struct Case {
    const char* name;
    TextContents t;
    int32_t color, size;
    S style;
    // A second colour of 0 asks for the style's own: opaque black for Bold, black with alpha 0x40
    // for Shadow. Another value is kept, even under Plain, which does not outline.
    int32_t color2;
    bool sizeDefault, colorDefault, styleDefault;
  };
  const Case cases[] = {
      {"text", TextContents(u"a"), kBlack, 12, S::Plain, 0, true, true, true},
      {"colour", TextContents(u"a", kRed), kRed, 12, S::Plain, 0, true, false, true},
      {"size", TextContents(u"a", kRed, 20), kRed, 20, S::Plain, 0, false, false, true},
      {"bold", TextContents(u"a", kRed, S::Bold, 0), kRed, 12, S::Bold, kBlack, true, false, false},
      {"shadow", TextContents(u"a", kRed, S::Shadow, 0), kRed, 12, S::Shadow, 0x40000000, true, false, false},
      {"bold in blue", TextContents(u"a", kRed, S::Bold, kBlue, 14), kRed, 14, S::Bold, kBlue, false, false, false},
      {"plain with a colour2", TextContents(u"a", kRed, S::Plain, kBlue, 14), kRed, 14, S::Plain, kBlue, false, false,
       false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.t.GetColor(), c.color) << c.name;
    EXPECT_EQ(c.t.GetFontSize(), c.size) << c.name;
    EXPECT_EQ(c.t.GetStyle(), c.style) << c.name;
    EXPECT_EQ(c.t.Color2, c.color2) << c.name;
    EXPECT_EQ(c.t.IsSizeDefault(), c.sizeDefault) << c.name;
    EXPECT_EQ(c.t.IsColorDefault(), c.colorDefault) << c.name;
    EXPECT_EQ(c.t.IsStyleDefault(), c.styleDefault) << c.name;
    // 0 means no width limit, so a new value is drawn at its full size.
    EXPECT_EQ(c.t.WidthMax, 0) << c.name;
  }
}

TEST(TextContentsValue, SettersClearTheirDefaultBitAndStylesExcludeEachOther) {
  TextContents t = String(u"abc");  // a text converts
  EXPECT_TRUE(t == String(u"abc"));
  EXPECT_TRUE(t != String(u"abd"));
  t.SetFontSize(16);
  EXPECT_FALSE(t.IsSizeDefault());
  // Each setter clears its own bit alone: the colour still counts as default after the size was
  // set.
  EXPECT_TRUE(t.IsColorDefault());
  t.SetColor(kRed);
  EXPECT_FALSE(t.IsColorDefault());
  t.SetStyle(TextContents::Styles::Bold);
  EXPECT_TRUE(t.IsBold());
  EXPECT_FALSE(t.IsStyleDefault());
  t.SetStyle(TextContents::Styles::Shadow);
  EXPECT_FALSE(t.IsBold());
  EXPECT_TRUE(t.IsShadow());
  // SetStyle also replaces the second colour: Shadow brings 0x40000000 and Plain brings 0, so
  // nothing of the previous style remains.
  EXPECT_EQ(t.Color2, 0x40000000);
  t.SetStyle(TextContents::Styles::Plain);
  // The flags reach 0 because size, colour and style have each been set by now; a default bit
  // still standing would show up here.
  EXPECT_EQ(t.GetFlags(), 0);
  EXPECT_EQ(t.Color2, 0);
  // A null text reads back as an empty string, so ToString gives its caller no null here.
  EXPECT_EQ(TextContents(String()).ToString(), String(u""));
  EXPECT_EQ(t.ToString(), String(u"abc"));
}

class TextContentsDraw : public graphicstest::ScreenTextFixture {};

TEST_F(TextContentsDraw, ContextConstructorsTakeItsColourAndSize) {
  g.SetColor(kBlue);
  g.PushFont(16);
  const TextContents label(g, u"x");
  EXPECT_EQ(label.GetColor(), kBlue);
  EXPECT_EQ(label.GetFontSize(), g.GetFontSize());
  EXPECT_TRUE(label.IsStyleDefault());
  const TextContents bold(g, u"x", TextContents::Styles::Bold, kRed);
  EXPECT_EQ(bold.Color2, kRed);
  // Exact equality means that no default bit is set: the size and colour taken from the context
  // count as chosen, like the style.
  EXPECT_EQ(bold.GetFlags(), TextContents::Bold);
  g.PopFont();
}

// FitSize lowers the size until the text fits and returns it with a shift down. From 16 to 15 the
// shift is (16 - 15) / 2 = 0.5 for top-anchored text; middle and bottom anchors get 0.
TEST_F(TextContentsDraw, AWidthLimitShrinksTheSizeAndKeepsTheLine) {
  // Three characters of the fixed face: 36 pixels at 16, 18 at 15.
  TextContents t(u"abc", kRed, 16);
  struct Case {
    const char* name;
    int32_t widthMax;
    int32_t anchor;
    bool shrinks;
    bool moves;
  };
  // The limit is inclusive: at 36 the text is exactly as wide as allowed and keeps its size.
  const Case cases[] = {
      {"no limit", 0, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, false, false},
      {"wide enough", 36, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, false, false},
      {"narrow, top", 30, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, true, true},
      {"narrow, middle", 30, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_MIDDLE, true, false},
      {"narrow, bottom", 30, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_BOTTOM, true, false},
  };
  for (const Case& c : cases) {
    t.WidthMax = c.widthMax;
    const auto [size, dy] = t.FitSize(g, c.anchor);
    EXPECT_EQ(size, c.shrinks ? 15 : 16) << c.name;
    EXPECT_EQ(dy, c.moves ? 0.5f : 0.0f) << c.name;
    if (c.shrinks) {
      // The width is measured on a copy, so the context's own font keeps its size for the next
      // case.
      Font font(*g.GetFont());
      font.SetSize(size, true);
      EXPECT_LE(font.StringWidth(t.Text), c.widthMax) << c.name;
    }
  }
  // No size fits into one pixel, so this shows that the search ends at the lower bound instead of
  // running on.
  t.WidthMax = 1;
  EXPECT_EQ(t.FitSize(g, 0).first, TextContents::MIN_FIT_SIZE) << "the size stops at its lower bound";
}

TEST_F(TextContentsDraw, StylesDrawShadowCopiesAndOutlines) {
  struct Case {
    const char* name;
    TextContents::Styles style;
    // The shadow style draws three strings more than the plain one, which are the copies behind
    // the text.
    int32_t strings;
  };
  const Case cases[] = {
      {"plain", TextContents::Styles::Plain, 1},
      {"shadow", TextContents::Styles::Shadow, 4},
  };
  for (const Case& c : cases) {
    const int32_t before = StringsDrawn();
    TextContents(u"ab", kRed, c.style, 0, 12).Draw(g, 10, 10, Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP);
    EXPECT_EQ(StringsDrawn() - before, c.strings) << c.name;
    // Draw leaves the text's colour set in the context; a caller that needs its own colour
    // afterwards has to set it again.
    EXPECT_EQ(g.GetColor(), kRed) << c.name;
  }
  const int32_t before = StringsDrawn();
  // Unlike Graphics::DrawString, which writes "null" for a null text, Draw skips it and the
  // counter stands still.
  TextContents(String(), kRed).Draw(g, 0, 0, 0);
  EXPECT_EQ(StringsDrawn(), before) << "a null text draws nothing";

  ClearScreen();
  TextContents(u"ab", kRed, TextContents::Styles::Bold, kBlue, 12).Draw(g, 20, 20, 0);
  bool red = false, blue = false;
  for (const auto& p : Screen()) {
    // The thresholds accept clear red or clear blue and pass over pixels where the two mix.
    red |= p.r > 200 && p.b < 50;
    blue |= p.b > 200 && p.r < 50;
  }
  EXPECT_TRUE(red) << "the text in its colour";
  EXPECT_TRUE(blue) << "the outline in Color2";
}

}  // namespace
// A drawing that fails part way leaves the caller's font on top.
TEST_F(TextContentsDraw, AFailedDrawLeavesTheCallersFont) {
  struct Throw : DrawObserver {
    void OnDraw(const Graphics&, const DrawCall& call) override {
      // Throws at the first string, when Draw has already begun its work on the context.
      if (std::string(call.Name) == "DrawString") throw std::runtime_error("drawing failed");
    }
  } fail;
  g.PushFont(12);
  const int32_t size = g.GetFont()->GetSize();
  // Recorded after the push, so the caller's font is part of the state that must be found again.
  const Graphics::StackState found = g.GetStackState();
  Graphics::SetDrawObserver(&fail);
  // The text's size 20 differs from the caller's 12, so a font left on the stack would show in the
  // size as well as in the stack state.
  EXPECT_THROW(TextContents(u"ab", kRed, TextContents::Styles::Shadow, 0, 20).Draw(g, 10, 10, 0), std::runtime_error);
  // The observer is static and points to a local object, so it has to go before the test returns.
  // EXPECT_THROW carries on after a failure, so this line is reached in that case too.
  Graphics::SetDrawObserver(nullptr);
  EXPECT_TRUE(g.GetStackState() == found);
  EXPECT_EQ(g.GetFont()->GetSize(), size);
  g.PopFont();
}

}  // namespace orvel
