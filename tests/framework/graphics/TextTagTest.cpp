/*
 * Feeds tagged texts to the layout and checks what each tag does to the blocks: their text,
 * position, colour, font and pictures. It also covers the static helpers around tags, such as
 * matching, removal, word replacement and Korean particles, and the TextFormat parser. Most tests
 * go through layOut, which has no box, so blocks split only at tags; the wrapping tests set a
 * width of 100 themselves. Pictures and replacement words are registered in static tables that the
 * fixture clears, so each test adds its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/graphics/Pictograph.h"
#include "framework/graphics/TextFormat.h"
#include "tests/framework/graphics/TextFixture.h"

namespace graphicstest {
namespace {

using TextTagTest = TextFixture;

// The laid-out blocks of a text in an unbounded box.
std::unique_ptr<TextLayout> layOut(const String& text) {
  auto layout = std::make_unique<TextLayout>(false, true);
  layout->SetText(text);
  return layout;
}

// MatchTag gives the position of the tag in the list of known tags, or -1. A tag with a value
// matches by its part up to "=", so "<co>" without one is unknown, and the case of the letters
// counts.
TEST_F(TextTagTest, TagsMatchByEntryOrPrefixUpToEquals) {
  struct Case {
    const char16_t* candidate;
    int32_t tag;
  };
  const Case cases[] = {{u"<co=3c64c8>", 0}, {u"</co>", 1},   {u"<si=20>", 2},     {u"<pic=medal>", 9},
                        {u"<btn=16,1>", 12}, {u"<ff>", 13},   {u"<kr=1>", 14},     {u"<em>", 15},
                        {u"<ruby=よ>", 17},  {u"</ruby>", 18}, {u"</po>", -1},      {u"<co>", -1},
                        {u"<xx=1>", -1},     {u"<EM>", -1}};
  for (const Case& c : cases) EXPECT_EQ(TextLayout::MatchTag(c.candidate), c.tag) << String(c.candidate);
}

TEST_F(TextTagTest, ColourTagsAreOpaqueAndEndWithTheLayoutColour) {
  struct Case {
    const char16_t* text;
    uint32_t first;
  };
  // With commas the parts are decimal: 60,100,200 is 3C 64 C8 in hex. Without a comma the value is
  // read as hex, so "255" gives 000255 and not a red of 255. A value that cannot be read gives
  // black, and the alpha is FF throughout.
  const Case cases[] = {{u"<co=255,0,0>A</co>B", 0xFFFF0000u},
                        {u"<co=3c64c8>A</co>B", 0xFF3C64C8u},
                        {u"<co=60,100,200>A</co>B", 0xFF3C64C8u},
                        {u"<co=255>A</co>B", 0xFF000255u},
                        {u"<co=zz>A</co>B", 0xFF000000u}};
  for (const Case& c : cases) {
    auto layout = std::make_unique<TextLayout>(false, true);
    // The layout colour is given before the text. It is what "</co>" returns to, as the second
    // block shows.
    layout->SetColor(static_cast<int32_t>(0xFF112233u));
    layout->SetText(c.text);
    const auto& blocks = layout->GetTextBlocks();
    ASSERT_EQ(blocks.size(), 2u) << String(c.text);
    EXPECT_EQ(static_cast<uint32_t>(blocks[0]->GetColor()), c.first) << String(c.text);
    EXPECT_EQ(static_cast<uint32_t>(blocks[1]->GetColor()), 0xFF112233u) << String(c.text);
    EXPECT_EQ(blocks[1]->GetText(), String(u"B"));
  }
}

TEST_F(TextTagTest, SizeTagRaisesItsLineAndCentresSmallerRuns) {
  auto layout = layOut(u"A<si=20>B</si>C");
  const auto& b = layout->GetTextBlocks();
  ASSERT_EQ(b.size(), 3u);
  struct Want {
    const char16_t* text;
    float x, y;
    int32_t size;
  };
  // At size 20 a character is 12 wide, so "C" starts at 6 + 12 = 18. The line takes the height of
  // its largest run, and the runs of 12 are centred in it: (20 - 12) / 2 = 4.
  const Want want[] = {{u"A", 0, 4, 12}, {u"B", 6, 0, 20}, {u"C", 18, 4, 12}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(b[i]->GetText(), String(want[i].text));
    EXPECT_FLOAT_EQ(b[i]->GetX(), want[i].x) << i;
    EXPECT_FLOAT_EQ(b[i]->GetY(), want[i].y) << i;
    EXPECT_EQ(b[i]->GetFont().GetHeight(), want[i].size) << i;
  }
  EXPECT_EQ(layout->GetHeight(), 20);
}

TEST_F(TextTagTest, StyleBlinkOutlineAndEmphasisRuns) {
  auto layout = layOut(u"<st=1><bl=5><bo=ff0000><em>A</em></bo></bl></st>B");
  const auto& b = layout->GetTextBlocks();
  // Tags with no text between them make no blocks of their own: four nested tags around one
  // character give a single block with all four effects, and "B" is back to the defaults.
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0]->GetFont().GetStyle(), Font::STYLE_BOLD);
  EXPECT_EQ(b[0]->GetBlink(), 5);
  EXPECT_TRUE(b[0]->IsBold());
  EXPECT_EQ(static_cast<uint32_t>(b[0]->GetBorderColor()), 0xFFFF0000u);
  EXPECT_TRUE(b[0]->IsEmphasis());
  EXPECT_EQ(b[1]->GetFont().GetStyle(), Font::STYLE_PLAIN);
  EXPECT_EQ(b[1]->GetBlink(), 0);
  EXPECT_FALSE(b[1]->IsBold());
  EXPECT_FALSE(b[1]->IsEmphasis());
}

TEST_F(TextTagTest, UnmatchedAngleBracketsAreOrdinaryCharacters) {
  struct Case {
    const char16_t* text;
    float width;
  };
  // Text that is not a known tag stays visible and is measured by character: "<abc" is 4 x 6 = 24
  // and "</po>A" is 6 x 6 = 36. The last case is a real tag, so only "A" counts.
  const Case cases[] = {
      {u"<abc", 24},
      {u"</po>A", 36},
      {u"<x123456789012345678901234567890123>", 36 * 6},  // ">" 35 characters on
      {u"<co=ff>A", 6},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(layOut(c.text)->GetTextWidthF(), c.width) << String(c.text);
}

// Each block as "text@x,y", joined by "|".
std::string blockSummary(const TextLayout& layout) {
  std::string out;
  for (const auto& b : layout.GetTextBlocks()) {
    if (!out.empty()) out += '|';
    // The cast drops fractions; the positions compared here are whole pixels.
    out += b->GetText().ToUtf8() + "@" + std::to_string(static_cast<int32_t>(b->GetX())) + "," +
           std::to_string(static_cast<int32_t>(b->GetY()));
  }
  return out;
}

TEST_F(TextTagTest, ATagClosesWithinItsReach) {
  // The reach counts from "<" to ">": 32 characters on at most.
  const std::u16string atReach = u"<co=" + std::u16string(28, u'0') + u">A";
  // "<co=" and 28 zeros put the ">" exactly 32 characters after the "<", so the text above is
  // still a tag. One more zero puts it at 33, and the whole run stays as text.
  const std::u16string pastReach = u"<co=" + std::u16string(29, u'0') + u">A";
  struct Case {
    std::u16string text;
    std::string blocks;
  };
  // A "<" that opens no tag does not stop a later one from doing so: in "<<co=ff>A" the first is
  // text 6 wide and the second starts the tag. A loose ">" is text as well. In the fifth case "A"
  // and 41 brackets come before the tag, so "B" starts at 42 x 6 = 252; in the sixth, 43
  // characters put "A" at 258.
  const Case cases[] = {
      {atReach, "A@0,0"},
      {pastReach, "<co=00000000000000000000000000000>A@0,0"},
      {u"<<co=ff>A", "<@0,0|A@6,0"},
      {u"<x<co=ff>A>B", "<x@0,0|A>B@12,0"},
      {u"A<" + std::u16string(40, u'<') + u"</co>B", "A" + std::string(41, '<') + "@0,0|B@252,0"},
      {u"<em" + std::u16string(40, u'x') + u"<em>A</em>", "<em" + std::string(40, 'x') + "@0,0|A@258,0"},
  };
  for (const Case& c : cases) EXPECT_EQ(blockSummary(*layOut(String(c.text))), c.blocks) << String(c.text);
}

TEST_F(TextTagTest, ManyOpeningBracketsLayOutAsOrdinaryCharacters) {
  constexpr int32_t kCount = 1000;
  // Unbounded: one run of brackets, then a tag that still counts.
  {
    auto layout = layOut(String(std::u16string(kCount, u'<') + u"<co=ff0000>A</co>"));
    const auto& b = layout->GetTextBlocks();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->GetText(), String(std::u16string(kCount, u'<')));
    EXPECT_EQ(b[1]->GetText(), String(u"A"));
    EXPECT_FLOAT_EQ(b[1]->GetX(), kCount * 6.0f);
    EXPECT_EQ(static_cast<uint32_t>(b[1]->GetColor()), 0xFFFF0000u);
  }
  // Wrapped, words of brackets: once a word overflows, a "<" before it with
  // no ">" after turns word wrapping off, so the text fills whole lines of
  // 16 characters (6 pixels each in a box of 100, lines 10 apart).
  UseCode(u"en-US");
  std::u16string brackets;
  // A hundred words of nine brackets and a space, 1000 characters in all.
  for (int32_t i = 0; i < kCount / 10; ++i) brackets += u"<<<<<<<<< ";
  std::string want;
  // Builds the wanted lines by cutting the text every 16 characters, spaces or not. 1000
  // characters give 62 full lines and a last one of 8, where substr stops at the end of the text.
  for (std::size_t at = 0, line = 0; at < brackets.size(); at += 16, ++line) {
    if (!want.empty()) want += '|';
    want += String(brackets.substr(at, 16)).ToUtf8() + "@0," + std::to_string(line * 10);
  }
  TextLayout layout(false, true);
  layout.SetSize(100, -1);
  layout.SetText(String(brackets));
  EXPECT_EQ(blockSummary(layout), want);
}

TEST_F(TextTagTest, TheWordLookAheadReadsABracketUpToAnyLaterCloseAsOnePiece) {
  UseCode(u"en-US");
  // With 40 letters between them, a closing ">" comes 41 characters after the "<". That is past
  // the reach of a tag, so the run is laid out as plain characters in both cases, yet the
  // look-ahead for wrapping still takes notice of the ">".
  const std::u16string word = u"<" + std::u16string(40, u'x');
  struct Case {
    std::u16string text;
    std::string blocks;
  };
  // Lines hold 16 characters. In the first case "ab " is followed by "<" and 12 letters, then come
  // 16 letters, then the last 12 with "> c". In the second the word of 41 characters moves to a
  // new line and is cut there into 16, 16 and 9.
  const Case cases[] = {
      // Measured as "<" alone, the word fits after "ab " and breaks inside.
      {u"ab " + word + u"> c", "ab <xxxxxxxxxxxx@0,0|xxxxxxxxxxxxxxxx@0,10|xxxxxxxxxxxx> c@0,20"},
      // Without a ">" it is measured whole and starts a line.
      {u"ab " + word + u" c", "ab @0,0|<xxxxxxxxxxxxxxx@0,10|xxxxxxxxxxxxxxxx@0,20|xxxxxxxxx c@0,30"},
  };
  for (const Case& c : cases) {
    TextLayout layout(false, true);
    layout.SetSize(100, -1);
    layout.SetText(String(c.text));
    EXPECT_EQ(blockSummary(layout), c.blocks) << String(c.text);
  }
}

TEST_F(TextTagTest, PictographWidthScalesWithTheFont) {
  // No picture is given for either entry; the widths come from the numbers registered with the
  // name and from the font size.
  TextLayout::AddPictograph(u"medal", nullptr, 0, 1, 0, 0, 2, 100, false);
  TextLayout::AddPictograph(u"wide", nullptr, 0, 0, 4, 0, 2, 50, false);
  struct Case {
    const char16_t* text;
    float width;
  };
  // The medal is 2 wide at size 12 and 4 at 24, and the 10 in the last field of its tag is added
  // to the width: 2 + 10 = 12. The button goes from 14 to 26, the same 12 pixels by which the font
  // grew. A picture that was never registered adds no width.
  const Case cases[] = {{u"A<pic=medal>B", 14},      {u"<si=24><pic=medal>", 4}, {u"<pic=medal,,,10>", 12},
                        {u"<pic=wide>", 3},          {u"A<pic=none>B", 12},      {u"<btn=16,1>", 14},
                        {u"<si=24><btn=16>", 26}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(layOut(c.text)->GetTextWidthF(), c.width) << String(c.text);
  EXPECT_EQ(TextLayout::GetPictograph(u"wide")->Wait, 1) << "a wait below 2 becomes 1";
  auto layout = layOut(u"A<pic=none>B");
  const auto& b = layout->GetTextBlocks();
  // The unknown picture still gets a block between "A" and "B" and keeps its name there.
  ASSERT_EQ(b.size(), 3u);
  EXPECT_TRUE(b[1]->IsPictograph());
  EXPECT_EQ(b[1]->GetPictographParam()[0], String(u"none"));
  EXPECT_EQ(layout->GetLength(), 3) << "an unregistered picture still counts one step";
}

TEST_F(TextTagTest, MalformedPictureTagIsLeftOut) {
  TextLayout::AddPictograph(u"medal", nullptr, 0, 1, 0, 0, 2, 100, false);
  // A field that is not a number drops the whole tag, with no block and no width. The second round
  // shows that the first failure leaves nothing behind that changes the result when the same text
  // comes again.
  for (int round = 0; round < 2; ++round) {
    auto layout = layOut(u"A<pic=medal,x>B");
    const auto& b = layout->GetTextBlocks();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0]->GetText(), String(u"A"));
    EXPECT_EQ(b[1]->GetText(), String(u"B"));
    EXPECT_FLOAT_EQ(layout->GetTextWidthF(), 12);
  }
}

TEST_F(TextTagTest, KoreanParticleFollowsTheFinalConsonant) {
  struct Case {
    char16_t before;
    int32_t n;
    const char16_t* want;
  };
  // The particle has two forms, chosen by whether the character before it ends in a consonant.
  // Hangul syllables are coded in groups of 28 from AC00, the first of each group without a final
  // consonant, so AC00 and AC01 take different forms. Digits go by their Korean reading: 3 ends in
  // a consonant, 2 does not. A Latin "A" takes the consonant form here, and an unknown number
  // gives an empty text.
  const Case cases[] = {{0xAC00, 1, u"가"}, {0xAC01, 1, u"이"}, {u'3', 1, u"이"}, {u'2', 1, u"가"},
                        {0xAC00, 0, u"는"}, {0xAC01, 0, u"은"}, {0xAC00, 2, u"를"}, {0xAC01, 2, u"을"},
                        {0xAC00, 3, u"로"}, {0xAC01, 3, u"으로"}, {0xAC00, 4, u"와"}, {0xAC01, 4, u"과"},
                        {u'A', 1, u"이"},   {0xAC00, 7, u""}};
  for (const Case& c : cases) EXPECT_EQ(TextLayout::KoreanParticle(c.before, c.n), String(c.want)) << c.n;
  auto layout = layOut(u"\uAC01<kr=1>X");
  // The texts are joined before comparing, so the test does not depend on where the tag splits the
  // blocks.
  String all(u"");
  for (const auto& b : layout->GetTextBlocks()) all += b->GetText();
  EXPECT_EQ(all, String(u"\uAC01이X"));
}

TEST_F(TextTagTest, RubyTagCollectsItsCharacters) {
  // Outside Japanese the collected rubies stay unplaced, so they can be read.
  UseCode(u"en-US");
  auto layout = layOut(u"A<ruby=かん/じ>漢字B</ruby>C<ruby=よみ>読む</ruby>");
  const auto& rubies = layout->GetMacroRubies();
  ASSERT_EQ(rubies.size(), 2u);
  EXPECT_EQ(rubies[0].ruby_, String(u"かん/じ"));
  EXPECT_EQ(rubies[0].rubyAry_.Length(), 2);
  EXPECT_EQ(rubies[0].src_, u"漢字") << "two parts cover exactly two characters";
  // The index counts positions in the source text, tags included: "A" is 0, the tag fills 1 to 11,
  // and the first covered character is at 12.
  EXPECT_EQ(rubies[0].index_, 12);
  // A reading without a slash covers all the characters up to the closing tag.
  EXPECT_EQ(rubies[1].src_, u"読む");
}

TEST_F(TextTagTest, RemoveTagHelpers) {
  struct Case {
    String (*fn)(const String&);
    const char16_t* text;
    const char16_t* want;
  };
  // RemoveTag takes out colour, break, position, size, picture and outline tags but leaves
  // emphasis and ruby tags in place, and a break leaves no newline behind. The other two helpers
  // remove only their own kind. "</po>" is removed here although the layout itself does not know
  // it as a tag.
  const Case cases[] = {
      {TextLayout::RemoveTag, u"<co=255,0,0>A</co><br><po=c>B<em>C</em><ruby=よ>D</ruby>", u"AB<em>C</em><ruby=よ>D</ruby>"},
      {TextLayout::RemoveTag, u"<si=20>x</si><pic=medal><bo=ff>y</bo>", u"xy"},
      {TextLayout::RemovePositionTag, u"<po=c>A</po><co=1>", u"A<co=1>"},
      {TextLayout::RemoveColorTag, u"<co=1,2,3>A</co><po=c>", u"A<po=c>"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.text), String(c.want)) << String(c.text);
  EXPECT_TRUE(TextLayout::RemoveTag(String()).IsNull());
}

TEST_F(TextTagTest, ReplaceFillsWords) {
  TextLayout::SetReplaceWord(u"{name}", u"Bob");
  // Setting a word again replaces its earlier value.
  TextLayout::SetReplaceWord(u"{name}", u"Ann");
  TextLayout::SetReplaceWord(u"{x}", u"1");
  EXPECT_EQ(TextLayout::Replace(u"hi {name} {x}", String()), String(u"hi Ann 1"));
}

TEST_F(TextTagTest, TextFormatParsesSizePositionAndAnchor) {
  struct Case {
    const char16_t* format;
    int32_t font;
    float x, y;  // for a basis of 10
    int32_t anchor;  // for a given 20
  };
  // The fields are font, x, y and anchor. A signed number is added to the basis (10 - 3 = 7), "*"
  // and "/" multiply and divide it (10 / 4 = 2.5), a plain number stands for itself, and an empty
  // field keeps the basis. Of 5.55 only one decimal is kept. An anchor may replace just a part of
  // the given one: 20 is 16 + 4, so 1 in place of the 4 gives 17, and 64 in place of the 16 gives
  // 68.
  const Case cases[] = {
      {u"10,-3,+1", 10, 7, 11, 20}, {u",-20", -1, -10, 10, 20}, {u"10,,+1", 10, 10, 11, 20},
      {u"-1,*2,/4,33", -1, 20, 2.5f, 33}, {u"12,5.55,1", 12, 5.5f, 1, 20}, {u",,,1", -1, 10, 10, 17},
      {u",,,64", -1, 10, 10, 68}, {u"", -1, 10, 10, 20},
  };
  for (const Case& c : cases) {
    const TextFormat& f = TextFormat::Create(c.format);
    EXPECT_EQ(f.GetFont(), c.font) << String(c.format);
    EXPECT_FLOAT_EQ(f.GetX(10), c.x) << String(c.format);
    EXPECT_FLOAT_EQ(f.GetY(10), c.y) << String(c.format);
    EXPECT_EQ(f.GetAnchor(20), c.anchor) << String(c.format);
  }
  // A null format is accepted and names no font, which is -1, as an empty font field does. Text
  // where a number belongs throws, in the font field as well as in a later one.
  TextFormat none{String()};
  EXPECT_EQ(none.GetFont(), -1);
  EXPECT_THROW(TextFormat(u"x"), sys::FormatException);
  EXPECT_THROW(TextFormat(u"1,a"), sys::FormatException);
}

}  // namespace
}  // namespace graphicstest
