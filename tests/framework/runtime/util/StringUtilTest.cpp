/*
 * Pins down the text helpers: guessing an encoding, splitting, escaping, replacing, joining,
 * padding, widening and formatting numbers. Most tests walk a table of inputs and expected texts
 * and print the case on failure, so a new rule is usually one more row. Two settings outlive a
 * call, the switch for dropping a doubled さん and the engine version, and the tests that change
 * them set them back.
 */
#include "framework/runtime/util/StringUtil.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/sys/Exception.h"
#include "engine/device/SystemInfo.h"
#include "framework/runtime/util/OmbraUtil.h"

using namespace orvel;

TEST(StringUtil, GuessesTheEncoding) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char16_t* code;
    std::u16string text;
  };
  // Bytes that form valid UTF-8 are taken as UTF-8, and the others here as Shift_JIS. The bytes EF
  // BF BD are a genuine U+FFFD, so finding that character in the decoded text does not prove a
  // failed decoding. C0 AF is a two-byte spelling of a one-byte character, which UTF-8 forbids; it
  // is read as two half-width katakana instead.
  const Case cases[] = {
      {"empty", {}, u"UTF-8", u""},
      {"utf-8 text", {'a', 0xE3, 0x81, 0x82}, u"UTF-8", u"aあ"},
      {"shift_jis", {0x82, 0xA0}, u"Shift_JIS", u"あ"},
      {"utf-8 holding U+FFFD", {'a', 0xEF, 0xBF, 0xBD}, u"UTF-8", u"a\uFFFD"},
      {"byte-order mark dropped", {0xEF, 0xBB, 0xBF, 'x'}, u"UTF-8", u"x"},
      {"byte-order mark only", {0xEF, 0xBB, 0xBF}, u"UTF-8", u""},
      {"overlong form is not utf-8", {0xC0, 0xAF}, u"Shift_JIS", u"\uFF80\uFF6F"},
      {"half-width katakana", {0xB1, 0xB2}, u"Shift_JIS", u"\uFF71\uFF72"},
  };
  for (const Case& c : cases) {
    const ByteArray bytes = ByteArray::From(c.bytes);
    EXPECT_EQ(StringUtil::GetCode(bytes), String(c.code)) << c.name;
    EXPECT_EQ(StringUtil::GetString(bytes), String(c.text)) << c.name;
  }
}

TEST(StringUtil, EmptyResultIsTheSharedEmptyText) {
  // Compares identity, not content: an equal but newly made empty text would fail. Input holding
  // nothing but a byte-order mark has to give the same shared object.
  EXPECT_TRUE(ReferenceEquals(StringUtil::GetString(ByteArray(0)), String::Empty()));
  EXPECT_TRUE(ReferenceEquals(StringUtil::GetString(ByteArray{0xEF, 0xBB, 0xBF}), String::Empty()));
}

namespace {

std::vector<String> Pieces(const StringArray& a) { return a.ToVector(); }

}  // namespace

TEST(StringUtil, SplitsAtSeparators) {
  struct Case {
    const char* name;
    String text;
    String sep;
    // Strips blanks and control units from both ends of a piece, so "\t a\r\n" becomes "a". When
    // off, " a " keeps its spaces.
    bool trim;
    // Drops pieces of zero length: "a, b,,c" gives three pieces instead of four.
    bool excludeZeroLength;
    // An odd run of backslashes before a separator keeps it in the piece, an even run does not.
    // Each pair turns into one backslash, so three and a comma give "\," within one piece, while
    // two and a comma give "\" and a split. With escape off, backslashes are ordinary characters.
    bool escape;
    std::vector<String> pieces;
  };
  // Null or empty text gives no pieces at all, whereas a text that is just one separator gives two
  // empty ones. A null or empty separator never splits, but trimming still applies to the whole
  // text. An unknown escape such as "\q" vanishes with its letter, so "z\q" ends as "z".
  const Case cases[] = {
      {.name = "trimmed, empty kept", .text = u"a, b,,c", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = false, .pieces = {u"a", u"b", u"", u"c"}},
      {.name = "trimmed, empty dropped", .text = u"a, b,,c", .sep = u",", .trim = true, .excludeZeroLength = true,
       .escape = false, .pieces = {u"a", u"b", u"c"}},
      {.name = "untrimmed keeps spaces", .text = u" a ,b", .sep = u",", .trim = false, .excludeZeroLength = false,
       .escape = false, .pieces = {u" a ", u"b"}},
      {.name = "trim removes control units", .text = u"\t a\r\n,\x01" u"b", .sep = u",", .trim = true,
       .excludeZeroLength = false, .escape = false, .pieces = {u"a", u"b"}},
      {.name = "escaped separator stays", .text = u"a\\,b,c", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = true, .pieces = {u"a,b", u"c"}},
      {.name = "two backslashes are no escape", .text = u"a\\\\,b", .sep = u",", .trim = true,
       .excludeZeroLength = false, .escape = true, .pieces = {u"a\\", u"b"}},
      {.name = "three backslashes escape", .text = u"a\\\\\\,b", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = true, .pieces = {u"a\\,b"}},
      {.name = "escape off keeps backslashes", .text = u"a\\,b", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = false, .pieces = {u"a\\", u"b"}},
      {.name = "escapes resolved in pieces", .text = u"x\\ty,z\\q", .sep = u",", .trim = false,
       .excludeZeroLength = false, .escape = true, .pieces = {u"x\ty", u"z"}},
      {.name = "escaped separator at the end", .text = u"a\\,", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = true, .pieces = {u"a,"}},
      {.name = "two escaped separators", .text = u"a\\,\\,b", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = true, .pieces = {u"a,,b"}},
      {.name = "trailing separator gives empty piece", .text = u"a,b,", .sep = u",", .trim = true,
       .excludeZeroLength = false, .escape = false, .pieces = {u"a", u"b", u""}},
      {.name = "trailing separator dropped", .text = u"a,b,", .sep = u",", .trim = true, .excludeZeroLength = true,
       .escape = false, .pieces = {u"a", u"b"}},
      {.name = "separator only", .text = u",", .sep = u",", .trim = true, .excludeZeroLength = false, .escape = false,
       .pieces = {u"", u""}},
      {.name = "longer separator", .text = u"a::b:c::", .sep = u"::", .trim = true, .excludeZeroLength = false,
       .escape = false, .pieces = {u"a", u"b:c", u""}},
      {.name = "no separator in text", .text = u"abc", .sep = u",", .trim = true, .excludeZeroLength = false,
       .escape = false, .pieces = {u"abc"}},
      {.name = "empty text", .text = u"", .sep = u",", .trim = true, .excludeZeroLength = false, .escape = false,
       .pieces = {}},
      {.name = "null text", .text = String(), .sep = u",", .trim = true, .excludeZeroLength = false, .escape = false,
       .pieces = {}},
      {.name = "empty separator takes the whole text", .text = u" a,b ", .sep = u"", .trim = true,
       .excludeZeroLength = false, .escape = false, .pieces = {u"a,b"}},
      {.name = "null separator takes the whole text", .text = u"a,b", .sep = String(), .trim = true,
       .excludeZeroLength = false, .escape = false, .pieces = {u"a,b"}},
      {.name = "carriage return kept untrimmed before 6000", .text = u"a\r\nb", .sep = u"\n", .trim = false,
       .excludeZeroLength = false, .escape = false, .pieces = {u"a\r", u"b"}},
      {.name = "tab-separated arguments", .text = u"x\t\ty", .sep = u"\t", .trim = false, .excludeZeroLength = false,
       .escape = false, .pieces = {u"x", u"", u"y"}},
      {.name = "leading and trailing tabs untrimmed", .text = u"\t a\t", .sep = u"\t", .trim = false,
       .excludeZeroLength = false, .escape = false, .pieces = {u"", u" a", u""}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Pieces(StringUtil::Split(c.text, c.sep, c.trim, c.excludeZeroLength, c.escape)), c.pieces) << c.name;
  }
}

TEST(StringUtil, ShortSplitFormsTrim) {
  EXPECT_EQ(Pieces(StringUtil::Split(u" a ,,b", u",")), (std::vector<String>{u"a", u"", u"b"}));
  // The flag of the three-argument form is excludeZeroLength, not trim: the blanks around "a" go
  // in both calls, and true also drops the empty piece.
  EXPECT_EQ(Pieces(StringUtil::Split(u" a ,,b", u",", true)), (std::vector<String>{u"a", u"b"}));
  // The short form does not treat the backslash as an escape, so the comma after it still splits.
  EXPECT_EQ(Pieces(StringUtil::Split(u"a\\,b", u",", false)), (std::vector<String>{u"a\\", u"b"}));
}

TEST(StringUtil, EscapesBackslashes) {
  struct Case {
    String text;
    String expected;
  };
  // Known escapes become their character, an unknown one disappears together with its letter, and
  // a lone backslash at the end is dropped.
  const Case cases[] = {
      {u"x\\qy", u"xy"},     {u"a\\tb", u"a\tb"}, {u"a\\nb", u"a\nb"}, {u"a\\\\b", u"a\\b"},
      {u"end\\", u"end"},    {u"plain", u"plain"}, {u"", u""},         {String(), String()},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::Escape(c.text), c.expected) << c.text.ToUtf8();
}

TEST(StringUtil, ReplacesOrdinalOccurrences) {
  struct Case {
    const char* name;
    String value, oldStr, newStr, expected;
  };
  // The text is searched in one pass, so replacing "a" by "aa" in "aaa" gives six letters and
  // ends. An empty replacement deletes the match, but a null one leaves the text unchanged.
  const Case cases[] = {
      {"inserted text never searched again", u"aaa", u"a", u"aa", u"aaaaaa"},
      {"every occurrence", u"x-y-z", u"-", u"+", u"x+y+z"},
      {"removal", u"a--b", u"-", u"", u"ab"},
      {"no hit", u"abc", u"d", u"e", u"abc"},
      {"case matters", u"ABC", u"b", u"x", u"ABC"},
      {"empty search text leaves the text", u"abc", u"", u"x", u"abc"},
      {"null value", String(), u"a", u"b", String()},
      {"null search text", u"abc", String(), u"b", u"abc"},
      {"null replacement", u"abc", u"a", String(), u"abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::Replace(c.value, c.oldStr, c.newStr), c.expected) << c.name;
}

TEST(StringUtil, FillsPlaceholders) {
  struct Case {
    const char* name;
    String value, args, expected;
  };
  // The arguments arrive as one text with tabs between the items, and item n fills <n>. An item
  // that is present but empty removes its placeholder, while a missing item leaves it standing.
  // Inserted text is not scanned again, so an argument that itself reads "<0>" survives.
  const Case cases[] = {
      {"same placeholder twice", u"<0> and <0>", u"A", u"A and A"},
      {"items by tab", u"<1>/<0>", u"x\ty", u"y/x"},
      {"empty item", u"[<0>][<1>]", u"\tb", u"[][b]"},
      {"missing item stays", u"<0><1>", u"a", u"a<1>"},
      {"filled text is not refilled", u"<0>", u"<0>\t!", u"<0>"},
      {"null args", u"<0>", String(), u"<0>"},
      {"empty args", u"<0>", u"", u"<0>"},
      {"null value", String(), u"a", String()},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::Replace(c.value, c.args), c.expected) << c.name;
}

TEST(StringUtil, SanSanRemovalOnlyWhenSwitchedOn) {
  struct Case {
    const char* name;
    String value, args, off, on;
  };
  // With the switch on, さん is dropped after a placeholder whose argument already ends in さん, even
  // with a closing colour tag between them. The copy in the surrounding text goes, not the one in
  // the argument. Doubles that stand wholly in the text or wholly in the argument are kept.
  const Case cases[] = {
      {"doubled by filling", u"<0>さん", u"太郎さん", u"太郎さんさん", u"太郎さん"},
      {"across a colour end tag", u"<co=ff0000><0></co>さん", u"花子さん", u"<co=ff0000>花子さん</co>さん",
       u"<co=ff0000>花子さん</co>"},
      {"doubled already in the text", u"さんさん<0>", u"x", u"さんさんx", u"さんさんx"},
      {"doubled in the argument", u"<0>", u"さんさん", u"さんさん", u"さんさん"},
  };
  for (const Case& c : cases) {
    StringUtil::SetSanSanRemove(false);
    EXPECT_EQ(StringUtil::Replace(c.value, c.args), c.off) << c.name;
    StringUtil::SetSanSanRemove(true);
    EXPECT_EQ(StringUtil::Replace(c.value, c.args), c.on) << c.name;
  }
  // The switch is static, so it is left off for the tests that run after this one.
  StringUtil::SetSanSanRemove(false);
}

TEST(StringUtil, JoinsFlattenedArguments) {
  // The null adds an empty item, and the array is spread into its elements, so four items come
  // out.
  EXPECT_EQ(StringUtil::Join(u",", u"a", nullptr, StringArray{u"b", u"c"}), String(u"a,,b,c"));
  // No separator is written while the result is still empty, so a leading empty item leaves no
  // trace.
  EXPECT_EQ(StringUtil::Join(u",", String(u""), u"b"), String(u"b"));
  EXPECT_EQ(StringUtil::Join(u"-", 1, int64_t{-2}, true), String(u"1--2-True"));
  EXPECT_EQ(StringUtil::Join(u",", Array<StringArray>{StringArray{u"x"}, StringArray{u"y", u"z"}}),
            String(u"x,y,z"));
  // An empty array still counts as one empty item, which gives the trailing comma.
  EXPECT_EQ(StringUtil::Join(u",", u"a", StringArray()), String(u"a,"));
  std::u16string sb = u"start";
  // This form appends to the buffer. The buffer already holds text, so a separator comes before
  // the first item as well.
  StringUtil::Join(sb, u"|", u"x", 2.5);
  EXPECT_EQ(sb, u"start|x|2.5");
}

TEST(StringUtil, PadsByUtf8Width) {
  struct Case {
    const char* name;
    String value;
    // The width wanted, counted in UTF-8 bytes and not in characters: あ counts 3, so a width of 4
    // adds one space.
    int32_t len;
    String padding;
    // Tells where the value stands, not the filler: true puts the padding on the right.
    bool left;
    String expected;
  };
  // Filler is added whole until the width is reached, so a wide one can overshoot: "a" plus one
  // three-byte dot is 4 bytes for a width of 3. A value that is already wide enough is never cut.
  const Case cases[] = {
      {.name = "zero filler", .value = u"7", .len = 3, .padding = u"0", .left = false, .expected = u"007"},
      {.name = "three-byte value", .value = u"あ", .len = 4, .padding = u" ", .left = false, .expected = u" あ"},
      {.name = "wider value unchanged", .value = u"12345", .len = 3, .padding = u" ", .left = false,
       .expected = u"12345"},
      {.name = "exact width unchanged", .value = u"abc", .len = 3, .padding = u" ", .left = false, .expected = u"abc"},
      {.name = "on the right", .value = u"ab", .len = 4, .padding = u"*", .left = true, .expected = u"ab**"},
      {.name = "three-byte filler overshoots", .value = u"a", .len = 3, .padding = u"・", .left = false,
       .expected = u"・a"},
      {.name = "surrogate pair is four bytes", .value = u"😀", .len = 5, .padding = u".", .left = false,
       .expected = u".😀"},
      {.name = "empty padding unchanged", .value = u"a", .len = 5, .padding = u"", .left = false, .expected = u"a"},
      {.name = "null padding unchanged", .value = u"a", .len = 5, .padding = String(), .left = false, .expected = u"a"},
      {.name = "null value", .value = String(), .len = 5, .padding = u" ", .left = false, .expected = String()},
  };
  for (const Case& c : cases) EXPECT_EQ(StringUtil::FormatString(c.value, c.len, c.padding, c.left), c.expected) << c.name;
  EXPECT_EQ(StringUtil::FormatString(u"x", 3), String(u"  x"));
  EXPECT_EQ(StringUtil::FormatString(u"x", 3, u"-"), String(u"--x"));
  EXPECT_EQ(StringUtil::Format(-5, 4), String(u"  -5"));
  EXPECT_EQ(StringUtil::Format(42, 5, u"0"), String(u"00042"));
  EXPECT_EQ(StringUtil::Format(42, 5, u"_", true), String(u"42___"));
  // Padding a number with zeros on the right changes how it reads: 9 becomes "90".
  EXPECT_EQ(StringUtil::FormatString(int64_t{9}, 2, u"0", true), String(u"90"));
}

TEST(StringUtil, WidensVisibleAscii) {
  // Visible ASCII moves up by 0xFEE0, so A (0x41) becomes U+FF21. The space is not widened.
  EXPECT_EQ(StringUtil::ToWideString(u"A1 !"), String(u"\uFF21\uFF11 \uFF01"));
  // The tilde (0x7E) is the last character that is moved; 0x7F and text outside ASCII stay as they
  // are.
  EXPECT_EQ(StringUtil::ToWideString(u"~\x7F" u"あ"), String(u"\uFF5E\x7F" u"あ"));
  EXPECT_EQ(StringUtil::ToWideString(String()), String());
}

TEST(StringUtil, SplitsIntegers) {
  // Blanks around a number are ignored, and the empty piece between the two commas is skipped, not
  // read as 0.
  EXPECT_EQ(StringUtil::SplitIntegers(u" 1, -20,,3 ", u",").ToVector(), (std::vector<int32_t>{1, -20, 3}));
  EXPECT_EQ(StringUtil::SplitIntegers(String(), u",").Length(), 0);
  // One piece that is not a number fails the whole call; the 1 before it is not returned.
  EXPECT_THROW(StringUtil::SplitIntegers(u"1,x", u","), sys::FormatException);
}

TEST(Extensions, FixedWidthNumberTexts) {
  struct Case {
    double v;
    int32_t figures, decimals;
    String expected;
  };
  // The first number is the least width of the integer part, padded with spaces and with the minus
  // sign counted in; the second is the count of decimals. Extra decimals are cut, not rounded:
  // 99.999 with one decimal is "99.9". With 0 decimals the point goes too, and -0.25 keeps its
  // sign although its integer part is zero.
  const Case cases[] = {
      {12.5, 3, 2, u" 12.50"}, {12.5, 3, 0, u" 12"},   {12.5, 1, 2, u"12.50"},  {3.14159, 1, 3, u"3.141"},
      {0.05, 2, 3, u" 0.050"}, {7.0, 1, 1, u"7.0"},    {-12.5, 3, 2, u"-12.50"}, {-0.25, 1, 2, u"-0.25"},
      {99.999, 2, 1, u"99.9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Extensions::ToString(c.v, c.figures, c.decimals), c.expected) << c.v << " " << c.decimals;
  }
  EXPECT_EQ(Extensions::ToString(2.5f, 2, 1), String(u" 2.5"));
}

TEST(Extensions, FractionalPartKeepsTheSign) {
  // The value is cut toward zero, not floored: flooring would give 0.25 here.
  EXPECT_DOUBLE_EQ(Extensions::GetDecimals(-2.75), -0.75);
  EXPECT_DOUBLE_EQ(Extensions::GetDecimals(3.25), 0.25);
  EXPECT_FLOAT_EQ(Extensions::GetDecimals(-2.75f), -0.75f);
  EXPECT_FLOAT_EQ(Extensions::GetDecimals(5.0f), 0.0f);
}

// From release 6000 on, splitting at a line feed first joins CR LF pairs.
TEST(StringUtil, SplitJoinsCarriageReturnsFromRelease6000) {
  // Sets the version for this test alone. The destructor puts it back on any way out of the test,
  // an exception included.
  struct Scoped {
    Scoped() {
      engine::SystemInfo::SetEngineVersionForTest(u"6000.0.23f1");
      OmbraUtil::ResetForTest();
    }
    ~Scoped() {
      engine::SystemInfo::SetEngineVersionForTest(String());
      OmbraUtil::ResetForTest();
    }
  } scoped;
  // Only the pair CR LF is joined; the lone carriage return in "b\rc" stays. Trimming is off, so
  // it cannot be what removed the first one. Without the version set, the earlier table expects
  // "a\r" for such a text.
  EXPECT_EQ(Pieces(StringUtil::Split(u"a\r\nb\rc", u"\n", false, false, false)), (std::vector<String>{u"a", u"b\rc"}));
  // Other separators see the text as it stands.
  EXPECT_EQ(Pieces(StringUtil::Split(u"a\r\nb", u"\r\n", false, false, false)), (std::vector<String>{u"a", u"b"}));
  // The pair is kept here because the separator is a comma, so joining is tied to the separator
  // and not to the text.
  EXPECT_EQ(Pieces(StringUtil::Split(u"a\r\n,b", u",", false, false, false)), (std::vector<String>{u"a\r\n", u"b"}));
}
