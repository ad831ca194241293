/*
 * Checks where readings (ruby) are placed over Japanese text, both those of the static dictionary
 * filled by AddRuby and those written in ruby tags. A test fills the dictionary, builds a layout
 * through layOut and compares the readings stored in its blocks through expectRubies. Dictionary
 * entries must be added before the text is laid out, and readings are placed only while the
 * language is Japanese.
 */
#include <gtest/gtest.h>

#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

// The fixed font is 6 pixels a character at 12 points, so the smallest
// reading pitch is 12 x 40 / 100 = 4 and a base character spans 6 x 0.97.
class TextRubyTest : public TextFixture {
 protected:
  // The base fixture does not empty the ruby dictionary, which is static, so it is cleared here
  // and again in TearDown. Otherwise words of one test would give readings in the next.
  void SetUp() override {
    TextFixture::SetUp();
    TextLayout::ClearRuby();
    UseCode(u"ja-JP");
  }
  void TearDown() override {
    TextLayout::ClearRuby();
    TextFixture::TearDown();
  }

  // A wanted reading. The x is the middle of the reading character, not its left edge: "か" and "ん"
  // at 0.91 and 4.91 lie evenly around 2.91, the middle of the first base character.
  struct Placed {
    size_t block;
    const char16_t* text;
    float x;
  };
  // The switch governs the dictionary only; readings from ruby tags are placed either way.
  static std::unique_ptr<TextLayout> layOut(const String& text, bool rubyEnable) {
    auto layout = std::make_unique<TextLayout>(false, true);
    layout->SetRubyEnable(rubyEnable);
    layout->SetText(text);
    return layout;
  }
  static void expectRubies(const TextLayout& layout, std::initializer_list<Placed> want, const char* label) {
    std::vector<Placed> got;
    const auto& blocks = layout.GetTextBlocks();
    // The total over the blocks is compared first, so a surplus reading fails even when each
    // wanted one is found. The order within a block does not matter.
    size_t total = 0;
    for (size_t b = 0; b < blocks.size(); ++b) total += blocks[b]->GetTextRubies().size();
    ASSERT_EQ(total, want.size()) << label;
    for (const Placed& w : want) {
      ASSERT_LT(w.block, blocks.size()) << label;
      bool found = false;
      for (const auto& r : blocks[w.block]->GetTextRubies()) {
        if (r.text_ == String(w.text) && std::abs(r.x_ - w.x) < 1e-3f) {
          found = true;
          EXPECT_FLOAT_EQ(r.y_, blocks[w.block]->GetY()) << label;
        }
      }
      EXPECT_TRUE(found) << label << ": " << String(w.text) << " at " << w.x;
    }
  }
};

TEST_F(TextRubyTest, OneReadingPerCharacterIsCentredOverEachCharacter) {
  TextLayout::AddRuby(u"漢字", u"かん/じ");
  auto layout = layOut(u"漢字", true);
  // First reading: pitch max(5.82 / 2, 4) = 4 around 2.91; second: 5.82
  // wide, centred at 5.82 + 2.91.
  expectRubies(*layout, {{0, u"か", 0.91f}, {0, u"ん", 4.91f}, {0, u"じ", 8.73f}}, "per character");
}

TEST_F(TextRubyTest, AWholeWordReadingSplitByATagIsSharedByBothParts) {
  // Without a slash the reading belongs to the word as a whole, so it can be shared out in
  // proportion when a tag splits the word.
  TextLayout::AddRuby(u"漢字", u"かんじ");
  auto layout = layOut(u"漢<co=ff0000>字</co>", true);
  ASSERT_GE(layout->GetTextBlocks().size(), 2u);
  // Half the word in the first block: (int)(3 x 50 / 100 + 0.5) = 2 readings.
  expectRubies(*layout, {{0, u"か", 0.91f}, {0, u"ん", 4.91f}, {1, u"じ", 8.91f}}, "split word");

  TextLayout::ClearRuby();
  TextLayout::AddRuby(u"漢字", u"かんじ");
  auto whole = layOut(u"A漢字", true);
  // Inside one block: f = 11.64, pitch max(3.88, 4) = 4, from 6 + 5.82 - 4.
  expectRubies(*whole, {{0, u"か", 7.82f}, {0, u"ん", 11.82f}, {0, u"じ", 15.82f}}, "whole word");
}

TEST_F(TextRubyTest, TagsAlwaysPlaceTheDictionaryOnlyWhenEnabledAndNothingOutsideJapanese) {
  TextLayout::AddRuby(u"字", u"じ");
  // The tag starts a second block at x = 6, so its reading is centred at 6 + 2.91 = 8.91.
  const String text(u"字<ruby=よ>読</ruby>");
  expectRubies(*layOut(text, true), {{0, u"じ", 2.91f}, {1, u"よ", 8.91f}}, "both");
  expectRubies(*layOut(text, false), {{1, u"よ", 8.91f}}, "dictionary off");
  UseCode(u"en-US");
  expectRubies(*layOut(text, true), {}, "not Japanese");
}

TEST_F(TextRubyTest, SourceLinesWithoutABarAreSkippedAndMismatchedCountsNeverPlace) {
  // A source line is a word, a bar and its reading; the line without a bar and the blank one are
  // passed over. Three parts cannot cover the two characters of "漢字", and that entry does not hide
  // the shorter "字" inside it, found at 2 x 6 + 2.91 = 14.91.
  TextLayout::AddRuby(u"ずれ\n  \n字|じ\n漢字|か/ん/じ\n");
  auto layout = layOut(u"字漢字", true);
  // "字" at 0 and at 2; the three readings of "漢字" are never placed.
  expectRubies(*layout, {{0, u"じ", 2.91f}, {0, u"じ", 14.91f}}, "only the sound lines");
  // A blank word throws when passed on its own, unlike a blank line in a source text.
  EXPECT_THROW(TextLayout::AddRuby(u" ", u"よ"), sys::ArgumentException);
}

TEST_F(TextRubyTest, CheckRubyFindsAWordThatRunsIntoTheNextBlockOnce) {
  TextLayout::AddRuby(u"ABC", u"x");
  TextLayout layout(false, true);
  layout.SetRubyEnable(true);
  layout.SetText(u"A<co=ff0000>B</co>C");
  ASSERT_EQ(layout.GetTextBlocks().size(), 3u);
  // From block 0, character 0, the word would have to cross two block ends, A to B and B to C. The
  // second text leaves the colour tag open, so "BC" is one block and only one end is crossed.
  EXPECT_FALSE(layout.CheckRuby(0, 0).has_value()) << "a second block end fails";
  layout.SetText(u"A<co=ff0000>BC");
  const auto r = layout.CheckRuby(0, 0);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->word_, String(u"ABC"));
}

}  // namespace
}  // namespace graphicstest
