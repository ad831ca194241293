#include <gtest/gtest.h>

#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

using TextLayoutTest = TextFixture;

// One expected block. A block that follows a break or page tag carries the newline at the front of
// its text, so the wanted text must include it.
struct Line {
  const char16_t* text;
  float x, y;
};

// The blocks' texts and positions.
void expectBlocks(const TextLayout& layout, std::initializer_list<Line> want, const char* label) {
  const auto& blocks = layout.GetTextBlocks();
  // A wrong count leaves this helper at once, so the loop below cannot index past the blocks. The
  // calling test carries on with its next case, and the label tells the cases apart.
  ASSERT_EQ(blocks.size(), want.size()) << label;
  size_t i = 0;
  for (const Line& w : want) {
    EXPECT_EQ(blocks[i]->GetText(), String(w.text)) << label << " block " << i;
    EXPECT_FLOAT_EQ(blocks[i]->GetX(), w.x) << label << " block " << i;
    EXPECT_FLOAT_EQ(blocks[i]->GetY(), w.y) << label << " block " << i;
    ++i;
  }
}

TEST_F(TextLayoutTest, EmptyTextHasNoBlocks) {
  TextLayout layout(false, true);
  layout.SetText(String());
  EXPECT_TRUE(layout.GetTextBlocks().empty());
  EXPECT_EQ(layout.GetHeight(), 0);
  // -1 stands for no font size, since nothing was laid out.
  EXPECT_EQ(layout.GetRenderingFontSize(), -1);
  EXPECT_EQ(layout.GetRenderingRequestFontSize(), -1);
}

// The step between lines is 12 + 2 = 14, and the second line ends at 14 + 12 = 26. The line space
// counts between lines but not after the last one.
TEST_F(TextLayoutTest, BreakTagPutsTheSecondLineAtLineHeightPlusSpace) {
  TextLayout layout(false, true);
  layout.SetLineSpace(2);
  layout.SetText(u"AB<br>CD");
  expectBlocks(layout, {{u"AB", 0, 0}, {u"\nCD", 0, 14}}, "br");
  EXPECT_EQ(layout.GetHeight(), 26);
  EXPECT_EQ(layout.GetLength(), 5) << "the newline counts as a step";
}

TEST_F(TextLayoutTest, BoundedBoxBreaksBeforeTheCharacterThatPassesTheEdge) {
  struct Case {
    const char* label;
    const char16_t* text;
    bool format, multiLine;
    std::initializer_list<Line> lines;
  };
  // A box 30 wide holds five characters of 6, and the Japanese marks are 6 wide as well in this
  // face. With text format on, a full stop or comma may pass the edge and end at 36, and the next
  // character then starts a new line. With multi line off the edge breaks nothing.
  const Case cases[] = {
      {"break", u"ABCDEFG", false, true, {{u"ABCDE", 0, 0}, {u"FG", 0, 12}}},
      {"full stop breaks", u"ABCDE。", false, true, {{u"ABCDE", 0, 0}, {u"。", 0, 12}}},
      {"full stop hangs", u"ABCDE。", true, true, {{u"ABCDE。", 0, 0}}},
      {"comma hangs", u"ABCDE、F", true, true, {{u"ABCDE、", 0, 0}, {u"F", 0, 12}}},
      {"single line runs on", u"ABCDEFG", false, false, {{u"ABCDEFG", 0, 0}}},
  };
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(30, -1);
    layout.SetTextFormat(c.format);
    layout.SetMultiLine(c.multiLine);
    layout.SetText(c.text);
    expectBlocks(layout, c.lines, c.label);
  }
}

TEST_F(TextLayoutTest, WordWrapMovesAWholeWord) {
  UseCode(u"en-US");
  // With this switch on, a translated language is laid out in a smaller font. Switching it off
  // keeps size 12, so the lines stay 12 apart.
  Config::LOCALIZE_FONT_SCALE = false;
  struct Case {
    const char* label;
    const char16_t* text;
    float width;
    std::initializer_list<Line> lines;
  };
  // A width of 60 holds ten characters. "hello world" needs eleven, so "world" moves down whole,
  // and the space before it stays at the end of the first line. A word of twelve characters cannot
  // fit a line of five at all, so it is cut by character, and its last two share a line with "mn":
  // 5 x 6 = 30 just fits.
  const Case cases[] = {
      {"words", u"hello world again", 60, {{u"hello ", 0, 0}, {u"world ", 0, 12}, {u"again", 0, 24}}},
      {"first word too wide", u"abcdefghijkl mn", 30, {{u"abcde", 0, 0}, {u"fghij", 0, 12}, {u"kl mn", 0, 24}}},
      {"fits", u"ab cd", 60, {{u"ab cd", 0, 0}}},
  };
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(c.width, -1);
    layout.SetText(c.text);
    expectBlocks(layout, c.lines, c.label);
  }
}

// No code is chosen here, so the fixture's own language applies. Lines are cut after ten
// characters, the space included, even inside "world".
TEST_F(TextLayoutTest, JapaneseStyleLayoutDoesNotWrapWords) {
  TextLayout layout(false, true);
  layout.SetSize(60, -1);
  layout.SetText(u"hello world again");
  expectBlocks(layout, {{u"hello worl", 0, 0}, {u"d again", 0, 12}}, "characters");
}

TEST_F(TextLayoutTest, HorizontalAlignmentUsesTheBox) {
  struct Case {
    int32_t anchor;
    float width;
    float x;
  };
  // "AB" is 12 wide. In a box of 60 it starts at 60 - 12 = 48 for right and (60 - 12) / 2 = 24 for
  // centre. Without a width the anchor works from x = 0, which gives -12 and -6.
  const Case cases[] = {{Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP, 60, 48},
                        {Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, 60, 24},
                        {Graphics::ANCHOR_RIGHT | Graphics::ANCHOR_TOP, -1, -12},
                        {Graphics::ANCHOR_CENTER | Graphics::ANCHOR_TOP, -1, -6},
                        {Graphics::ANCHOR_LEFT | Graphics::ANCHOR_TOP, 60, 0}};
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(c.width, -1);
    layout.SetAnchor(c.anchor);
    layout.SetText(u"AB");
    ASSERT_EQ(layout.GetTextBlocks().size(), 1u);
    EXPECT_FLOAT_EQ(layout.GetTextBlocks()[0]->GetX(), c.x) << c.anchor << " " << c.width;
  }
  // The tag sets both directions without a call to SetAnchor. Each line is centred by its own
  // width, (60 - 12) / 2 = 24 and (60 - 24) / 2 = 18, while the two lines together are centred in
  // the height: (40 - 24) / 2 = 8, then 8 + 12 = 20.
  TextLayout centred(false, true);
  centred.SetSize(60, 40);
  centred.SetText(u"<po=cm>AB<br>ABCD");
  expectBlocks(centred, {{u"AB", 24, 8}, {u"\nABCD", 18, 20}}, "position tag");
}

TEST_F(TextLayoutTest, VerticalAlignmentAndOverArea) {
  struct Case {
    int32_t anchor;
    float height;
    float y;
    bool over;
  };
  // One line is 12 high, so a box of 40 gives (40 - 12) / 2 = 14 and 40 - 12 = 28, and an
  // unbounded one -6 and -12. In a box of 6 the text starts at 0 rather than at (6 - 12) / 2 = -3,
  // and the layout reports that it is over its area.
  const Case cases[] = {{Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_LEFT, 40, 14, false},
                        {Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_LEFT, 40, 28, false},
                        {Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_LEFT, -1, -6, false},
                        {Graphics::ANCHOR_BOTTOM | Graphics::ANCHOR_LEFT, -1, -12, false},
                        {Graphics::ANCHOR_MIDDLE | Graphics::ANCHOR_LEFT, 6, 0, true}};
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(c.height == -1 ? -1.0f : 60.0f, c.height);
    layout.SetAnchor(c.anchor);
    layout.SetText(u"AB");
    ASSERT_EQ(layout.GetTextBlocks().size(), 1u);
    EXPECT_FLOAT_EQ(layout.GetTextBlocks()[0]->GetY(), c.y) << c.anchor << " " << c.height;
    EXPECT_EQ(layout.IsOverArea(), c.over) << c.anchor << " " << c.height;
  }
  // With breaking off, 12 pixels of text stay on one line in a width of 6, so an excess in width
  // alone also counts as over area.
  TextLayout wide(false, true);
  wide.SetSize(6, -1);
  wide.SetMultiLine(false);
  wide.SetText(u"AB");
  EXPECT_TRUE(wide.IsOverArea());
}

// 3.0e9 is above the largest 32-bit int, and a plain cast of such a float is undefined in C++. The
// int getters give the largest int instead.
TEST_F(TextLayoutTest, ASizeBeyondAnIntSaturates) {
  TextLayout layout(false, true);
  layout.SetSize(3.0e9f, 3.0e9f);
  EXPECT_EQ(layout.GetRenderingWidth(), 2147483647);
  EXPECT_EQ(layout.GetRenderingHeight(), 2147483647);
}

TEST_F(TextLayoutTest, AutoScaleShrinksUntilTheTextFits) {
  // The first constructor argument turns auto scaling on, the second the language font scaling. At
  // size 12 the ten characters need two lines of five, 24 high in a box of 12, so a smaller size
  // must be found.
  TextLayout layout(true, true);
  layout.SetSize(30, 12);
  layout.SetText(u"ABCDEFGHIJ");
  EXPECT_EQ(layout.GetRenderingFontSize(), 6);
  EXPECT_EQ(layout.GetRenderingRequestFontSize(), 12);
  EXPECT_EQ(layout.GetFont().GetHeight(), 12) << "the base font keeps the requested size";
  EXPECT_LE(layout.GetHeight(), 13);
  // On one line only the width decides: five characters take 60 pixels at size 16 and exactly 30
  // at 15. Size 15 is accepted although the box is only 12 high.
  TextLayout single(true, true);
  single.SetSize(30, 12);
  single.SetMultiLine(false);
  single.SetFontSize(16);
  single.SetText(u"ABCDE");
  EXPECT_EQ(single.GetRenderingFontSize(), 15) << "16 measures 12 a character, 15 measures 6";
}

TEST_F(TextLayoutTest, PageFeedMovesToTheNextPage) {
  struct Case {
    const char* label;
    const char16_t* text;
    std::initializer_list<Line> lines;
  };
  // A box of 36 holds three lines a page. A page tag gives a block with only a newline on the next
  // line, and the text after it starts at the next multiple of 36. After a full page that newline
  // already stands at 36, the top of the second page, so "D" stays there too instead of skipping a
  // page.
  const Case cases[] = {
      {"pages", u"A<ff>B<ff>C", {{u"A", 0, 0}, {u"\n", 0, 12}, {u"\nB", 0, 36}, {u"\n", 0, 48}, {u"\nC", 0, 72}}},
      {"from the second line", u"A<br>B<ff>C", {{u"A", 0, 0}, {u"\nB", 0, 12}, {u"\n", 0, 24}, {u"\nC", 0, 36}}},
      {"after a full page",
       u"A<br>B<br>C<ff>D",
       {{u"A", 0, 0}, {u"\nB", 0, 12}, {u"\nC", 0, 24}, {u"\n", 0, 36}, {u"\nD", 0, 36}}},
  };
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(60, 36);
    layout.SetText(c.text);
    expectBlocks(layout, c.lines, c.label);
  }
  TextLayout shortBox(false, true);
  shortBox.SetSize(60, 5);
  shortBox.SetText(u"A<ff>B<ff>C");
  expectBlocks(shortBox, {{u"A", 0, 0}, {u"\n", 0, 12}, {u"\nB", 0, 12}, {u"\n", 0, 24}, {u"\nC", 0, 24}},
               "a box shorter than a line: a line a page");
  // A font of size 0 with no line space gives a line step of 0, so adding lines can never reach
  // the next page. The check for blocks comes first, as the loop below would pass on an empty
  // list.
  Font zeroSize;
  zeroSize.SetSize(0, false);
  TextLayout zeroStep(false, true);
  zeroStep.SetFont(zeroSize);
  zeroStep.SetSize(60, 36);
  zeroStep.SetText(u"A<ff>B");
  ASSERT_FALSE(zeroStep.GetTextBlocks().empty()) << "a line step of 0 cannot page, and the build ends";
  for (const auto& b : zeroStep.GetTextBlocks()) EXPECT_FLOAT_EQ(b->GetY(), 0);
}

TEST_F(TextLayoutTest, LineHeightAndAdjustSize) {
  struct Case {
    float height;
    int32_t lineSpace;
    float want;
  };
  // AdjustSize cuts the height to whole lines, without a space after the last. With a space of 2,
  // three lines take 3 x 12 + 2 x 2 = 40 and fit exactly; in a height of 30 only two fit, 2 x 12 +
  // 2 = 26. A height of 11 holds no line and becomes 0.
  const Case cases[] = {{40, 2, 40}, {30, 2, 26}, {12, 0, 12}, {11, 0, 0}};
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(60, c.height);
    layout.SetLineSpace(c.lineSpace);
    EXPECT_EQ(layout.GetLineHeight(), 12);
    EXPECT_EQ(layout.GetLineStep(), 12 + c.lineSpace);
    layout.AdjustSize();
    EXPECT_FLOAT_EQ(layout.GetRenderingHeightF(), c.want) << c.height;
  }
  Font zeroSize;
  zeroSize.SetSize(0, false);
  TextLayout zero(false, true);
  zero.SetFont(zeroSize);
  zero.SetSize(60, 30);
  zero.AdjustSize();
  EXPECT_FLOAT_EQ(zero.GetRenderingHeightF(), 30) << "a line step of 0 leaves the box";
}

TEST_F(TextLayoutTest, BuildRestoresTheGlobalSwitches) {
  // Turned on because the fixture leaves it off: a build that merely cleared the switch, instead
  // of putting back the earlier value, would fail here. These switches are static, so a value left
  // behind would reach later drawing and layouts.
  Graphics::SetAutoTextLayout(true);
  TextLayout layout(false, false);
  layout.SetText(u"<co=ff>AB");
  EXPECT_TRUE(Graphics::PeekAutoTextLayout());
  EXPECT_FALSE(Font::LT_DISABLE_TEXTLAYOUT);
  EXPECT_EQ(Font::GetLocalizeSettingCount(), 0);
  EXPECT_TRUE(Language::UnicodeToChanakyaEnable());
}

TEST_F(TextLayoutTest, TranslatedTextIsLaidOutWithTheShrunkFont) {
  UseCode(u"en-US");
  Config::LOCALIZE_FONT_SCALE = true;
  TextLayout layout(false, true);
  layout.SetFontSize(24);
  layout.SetText(u"AB");
  EXPECT_EQ(layout.GetRenderingFontSize(), 20);
  TextLayout off(false, false);
  off.SetFontSize(24);
  off.SetText(u"AB");
  EXPECT_EQ(off.GetRenderingFontSize(), 24) << "language font scaling off for this layout";
}

TEST_F(TextLayoutTest, MeasuringCacheKeepsOneLayoutPerText) {
  Font f;
  EXPECT_FLOAT_EQ(TextLayout::StringWidthF(f, u"<co=ff>ABC"), 18);
  EXPECT_FLOAT_EQ(TextLayout::StringWidthF(f, u"<co=ff>ABC"), 18);
  EXPECT_EQ(TextLayout::GetCacheSize(), TextLayout::DEFAULT_CACHE_SIZE);
  // Twenty-five different texts, "T" followed by 0 to 24 "x", join the one measured above, which
  // makes 26 entries in the same frame.
  for (int i = 0; i < 25; ++i) TextLayout::StringWidthF(f, String(u"T") + String(std::u16string(static_cast<size_t>(i), u'x')));
  EXPECT_EQ(TextLayout::GetCacheSize(), 26) << "texts of this frame are never evicted: the cache grows";
  // A later frame number makes the earlier entries old, so the next new text can take over one of
  // them.
  app_->SetTotalFrames(10);
  EXPECT_FLOAT_EQ(TextLayout::StringWidthF(f, u"new"), 18);
  EXPECT_EQ(TextLayout::GetCacheSize(), 26) << "an old entry is reused";
  TextLayout::SetCacheSize(3);
  EXPECT_EQ(TextLayout::GetCacheSize(), 3);
}

}  // namespace
}  // namespace graphicstest
