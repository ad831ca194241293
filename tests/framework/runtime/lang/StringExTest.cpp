/*
 * Checks the string helpers against short literals, above all at the limits of their index
 * arguments: which values throw, which are pulled into range and which simply find nothing.
 * Indices and lengths count UTF-16 units. The tests share no state and can run in any order.
 */
#include "framework/runtime/lang/StringEx.h"

#include <gtest/gtest.h>

using namespace orvel;

// SubstringJ takes a begin and an exclusive end, so (1, 1) is empty and (1, 3) is "bc". An end
// before the begin or past the length throws.
TEST(StringEx, SubstringsAndCharacters) {
  const String abc(u"abc");
  EXPECT_EQ(StringEx::SubstringJ(abc, 1, 1), String(u""));
  EXPECT_EQ(StringEx::SubstringJ(abc, 1, 3), String(u"bc"));
  EXPECT_EQ(StringEx::SubstringJ(abc, 2), String(u"c"));
  EXPECT_THROW(StringEx::SubstringJ(abc, 2, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(StringEx::SubstringJ(abc, 1, 4), sys::ArgumentOutOfRangeException);
  EXPECT_EQ(StringEx::CharAt(abc, 2), u'c');
  EXPECT_THROW(StringEx::CharAt(abc, 3), sys::IndexOutOfRangeException);
  EXPECT_EQ(StringEx::Length(String(u"\U0001F600")), 2);  // UTF-16 units
}

// An offset past the end is just no match, while a negative one throws. An empty prefix still
// matches at offset 3, which is the length.
TEST(StringEx, StartsWithAtOffset) {
  const String abc(u"abc");
  struct Case {
    const char16_t* prefix;
    int32_t offset;
    bool want;
  };
  const Case cases[] = {
      {u"bc", 1, true}, {u"bcd", 1, false}, {u"", 3, true}, {u"ab", 0, true}, {u"b", 0, false}, {u"c", 5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringEx::StartsWith(abc, String(c.prefix), c.offset), c.want) << String(c.prefix) << c.offset;
  }
  EXPECT_THROW(StringEx::StartsWith(abc, String(u"a"), -1), sys::ArgumentOutOfRangeException);
}

// A default String equals only another default one here, in either argument position. The folding
// goes beyond ASCII.
TEST(StringEx, EqualsIgnoreCase) {
  const String a(u"ab");
  EXPECT_TRUE(StringEx::EqualsIgnoreCase(String(), String()));
  EXPECT_FALSE(StringEx::EqualsIgnoreCase(a, String()));
  EXPECT_FALSE(StringEx::EqualsIgnoreCase(String(), a));
  EXPECT_TRUE(StringEx::EqualsIgnoreCase(a, String(u"AB")));
  EXPECT_TRUE(StringEx::EqualsIgnoreCase(String(u"ＡＢＣ"), String(u"ａｂｃ")));  // full width
  EXPECT_TRUE(StringEx::EqualsIgnoreCase(String(u"Ärger"), String(u"äRGER")));
  EXPECT_FALSE(StringEx::EqualsIgnoreCase(a, String(u"abc")));
  EXPECT_FALSE(StringEx::EqualsIgnoreCase(a, String(u"ac")));
}

// A start below 0 acts as 0 for IndexOf. LastIndexOf searches backwards from its start: 2 finds
// the 'a' at 0, 99 acts as the last index and -1 finds nothing.
TEST(StringEx, SearchesForUnits) {
  const String s(u"abcabc");
  EXPECT_EQ(StringEx::IndexOf(s, u'b'), 1);
  EXPECT_EQ(StringEx::IndexOf(s, u'b', 2), 4);
  EXPECT_EQ(StringEx::IndexOf(s, u'b', -3), 1);
  EXPECT_EQ(StringEx::IndexOf(s, u'b', 6), -1);
  EXPECT_EQ(StringEx::IndexOf(s, u'z'), -1);
  EXPECT_EQ(StringEx::LastIndexOf(s, u'a'), 3);
  EXPECT_EQ(StringEx::LastIndexOf(s, u'a', 2), 0);
  EXPECT_EQ(StringEx::LastIndexOf(s, u'a', 99), 3);
  EXPECT_EQ(StringEx::LastIndexOf(s, u'a', -1), -1);
  EXPECT_EQ(StringEx::LastIndexOf(String(u""), u'a'), -1);
}

// A character without case passes through unchanged. GetBytes without a name gives UTF-8, and an
// unknown name throws.
TEST(StringEx, CaseMappingAndBytes) {
  EXPECT_EQ(StringEx::ToUpperCase(String(u"abcäあ")), String(u"ABCÄあ"));
  EXPECT_EQ(StringEx::ToLowerCase(String(u"ABCÄ")), String(u"abcä"));
  const ByteArray utf8 = StringEx::GetBytes(String(u"あ"));
  EXPECT_EQ(utf8.ToVector(), (std::vector<uint8_t>{0xE3, 0x81, 0x82}));
  const ByteArray sjis = StringEx::GetBytes(String(u"あ"), String(u"Shift_JIS"));
  EXPECT_EQ(sjis.ToVector(), (std::vector<uint8_t>{0x82, 0xA0}));
  EXPECT_THROW(StringEx::GetBytes(String(u"a"), String(u"x-unknown")), sys::ArgumentException);
}
