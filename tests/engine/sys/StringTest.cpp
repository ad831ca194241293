/*
 * Pins down the string type's rules for null, identity, indexing, ranges and order, and the UTF-8
 * and UTF-16 conversions beneath it. Lengths and positions count UTF-16 units, not characters, so
 * the conversion tests spell out units and bytes. Malformed text is tried in both directions:
 * decoding and encoding replace it, while strict validation rejects it.
 */
#include "engine/sys/String.h"

#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "engine/sys/Utf.h"

using sys::String;

TEST(String, NullIsDistinctFromEmpty) {
  String null;
  String empty(u"");
  EXPECT_TRUE(null.IsNull());
  EXPECT_FALSE(empty.IsNull());
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_NE(null, empty);
  EXPECT_EQ(null, String(nullptr));
  EXPECT_THROW(null.Length(), sys::NullReferenceException);
  EXPECT_TRUE(String::IsNullOrEmpty(null));
  EXPECT_TRUE(String::IsNullOrEmpty(empty));
}

TEST(String, SharedEmptyHasOneIdentity) {
  EXPECT_TRUE(ReferenceEquals(String::Empty(), String::Empty()));
  // Equal text does not mean the same object: an empty string built from a literal keeps its own
  // identity, while == compares content.
  EXPECT_FALSE(ReferenceEquals(String::Empty(), String(u"")));
  EXPECT_EQ(String::Empty(), String(u""));
}

TEST(String, Utf8LiteralsBecomeUtf16Units) {
  String s("あa\xF0\x9F\x98\x80");  // U+3042, 'a', U+1F600
  ASSERT_EQ(s.Length(), 4);
  EXPECT_EQ(s[0], u'\u3042');
  EXPECT_EQ(s[1], u'a');
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD800 + 0x3D = 0xD83D, and its
  // lower ten, 0x200, give 0xDC00 + 0x200 = 0xDE00. That makes the length 4 for three characters.
  EXPECT_EQ(s[2], 0xD83D);
  EXPECT_EQ(s[3], 0xDE00);
  EXPECT_EQ(s.ToUtf8(), "あa\xF0\x9F\x98\x80");
  EXPECT_THROW(s[4], sys::IndexOutOfRangeException);
  EXPECT_THROW(s[-1], sys::IndexOutOfRangeException);
}

TEST(String, ConcatenationTreatsNullAsEmpty) {
  EXPECT_EQ(String() + String(u"x"), String(u"x"));
  EXPECT_EQ(String(u"x") + String(), String(u"x"));
  EXPECT_FALSE((String() + String()).IsNull());
}

TEST(String, SubstringChecksItsRange) {
  String s(u"abcdef");
  EXPECT_EQ(s.Substring(2), String(u"cdef"));
  EXPECT_EQ(s.Substring(1, 3), String(u"bcd"));
  // A start equal to the length is still valid and gives an empty string; one further throws.
  EXPECT_EQ(s.Substring(6), String(u""));
  EXPECT_THROW(s.Substring(7), sys::ArgumentOutOfRangeException);
  // 2 + 5 = 7 runs past the six units, and the call throws instead of cutting the result short.
  EXPECT_THROW(s.Substring(2, 5), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(s.Substring(-1, 1), sys::ArgumentOutOfRangeException);
}

TEST(String, SearchAndOrder) {
  String s(u"abcabc");
  EXPECT_EQ(s.IndexOf(u'c'), 2);
  EXPECT_EQ(s.IndexOf(u'c', 3), 5);
  EXPECT_EQ(s.IndexOf(String(u"ca")), 2);
  EXPECT_EQ(s.LastIndexOf(String(u"ab")), 3);
  EXPECT_EQ(s.IndexOf(u'z'), -1);
  // Null sorts before the empty string, in keeping with the two being unequal.
  EXPECT_LT(String(), String(u""));
  EXPECT_LT(String(u"a"), String(u"b"));
}

namespace {

struct Utf8Case {
  std::string bytes;
  std::u16string units;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Utf8Case.
// Reading the bytes as unsigned keeps 0x80 from printing as ffffff80 where char is signed.
void PrintTo(const Utf8Case& c, std::ostream* os) {
  for (unsigned char b : c.bytes) *os << std::hex << int(b) << ' ';
}

class Utf8Decode : public ::testing::TestWithParam<Utf8Case> {};

}  // namespace

TEST_P(Utf8Decode, ReplacesMaximalInvalidSubparts) {
  EXPECT_EQ(sys::utf::Utf8ToUtf16(GetParam().bytes), GetParam().units);
}

// Each longest prefix of a valid sequence becomes one U+FFFD. E3 81 is such a prefix and gives
// one; C0 can start nothing, so C0 AF gives two; A0 may not follow ED, nor 90 follow F4, so there
// every byte counts alone.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         ::testing::Values(Utf8Case{"abc", u"abc"}, Utf8Case{"\xE3\x81\x82", u"\u3042"},
                                           Utf8Case{"\x80", u"\uFFFD"},
                                           Utf8Case{"\xE3\x81", u"\uFFFD"},            // truncated
                                           Utf8Case{"\xC0\xAF", u"\uFFFD\uFFFD"},      // overlong
                                           Utf8Case{"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // surrogate
                                           Utf8Case{"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                                           Utf8Case{"a\xE3\x81z", u"a\uFFFDz"},
                                           Utf8Case{"a\xF0\x9F\x98\x80", u"a\U0001F600"},  // a pair
                                           Utf8Case{"\xF0\x9F\x98", u"\uFFFD"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// U+FFFD may be genuine input, so a validator cannot simply decode and look for that character.
TEST(Utf, StrictValidationAcceptsEncodedReplacementCharacter) {
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_TRUE(sys::utf::IsValidUtf8({reinterpret_cast<const uint8_t*>(fffd.data()), fffd.size()}));
  const std::string bad = "\xE3\x81";
  EXPECT_FALSE(sys::utf::IsValidUtf8({reinterpret_cast<const uint8_t*>(bad.data()), bad.size()}));
}

TEST(Utf, LoneSurrogateEncodesAsReplacement) {
  std::u16string lone{char16_t(0xD800), u'a'};
  // The literal is split because a hex escape takes in every hex digit after it, and the "a" would
  // be read as part of \xBF.
  EXPECT_EQ(sys::utf::Utf16ToUtf8(lone), "\xEF\xBF\xBD" "a");
  EXPECT_EQ(sys::utf::Utf8Length(u"あ"), 3u);
}
