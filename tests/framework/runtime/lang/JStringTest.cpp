/*
 * Pins how JString builds strings from bytes and how it turns values into text. The decoding tests
 * cover byte order marks, Shift_JIS with its handling of unmapped codes, ranges, and bad
 * arguments. The ValueOf tests fix the text of numbers, including where exponent form begins, and
 * check that it parses back to the same value.
 */
#include "framework/runtime/lang/JString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace orvel;

TEST(JString, SharedEmptyStringForEveryEmptyResult) {
  const ByteArray bom{0xEF, 0xBB, 0xBF};
  const String results[] = {
      JString::New(),
      JString::New(ByteArray(0)),
      JString::New(bom),
      JString::New(bom, u"UTF-8"),
      JString::New(bom, 1, 0),
      JString::New(ByteArray(0), u"Shift_JIS"),
      JString::New(String(u"")),
  };
  // Compares identity, not content: an empty result has to be the shared instance, even when it
  // comes from stripping a mark or from a zero-length range.
  for (const String& s : results) EXPECT_TRUE(ReferenceEquals(s, String::Empty())) << s;
}

TEST(JString, ByteOrderMarkOnlyInTheWholeArrayOverloads) {
  const ByteArray data{0xEF, 0xBB, 0xBF, 'a'};
  EXPECT_EQ(JString::New(data), String(u"a"));
  // The range overloads keep the mark as U+FEFF even when the range spans the whole array, so the
  // two kinds of overload aren't interchangeable.
  EXPECT_EQ(JString::New(data, 0, 4), String(u"\uFEFFa"));
  EXPECT_EQ(JString::New(data, u"utf-8"), String(u"a"));
  EXPECT_EQ(JString::New(data, 0, 4, u"UTF-8"), String(u"\uFEFFa"));
  const ByteArray two{0xEF, 0xBB};
  EXPECT_EQ(JString::New(two), String(u"\uFFFD"));  // too short to be a mark
}

TEST(JString, ShiftJisDecoding) {
  struct Case {
    std::vector<uint8_t> bytes;
    std::u16string text;
  };
  // A code without a mapping becomes U+0000 instead of raising an error. What matters is how many
  // bytes it consumes: 0xED stands alone, so the 0x40 after it survives as '@', while 0x82 takes
  // the 0x20 with it and the pair gives a single zero. Texts with embedded zeros are built with an
  // explicit length, since a plain literal would end at the first one.
  const Case cases[] = {
      {{0xB1}, u"\uFF71"},
      {{0x82, 0xA0}, u"\u3042"},
      {{0x80}, std::u16string(1, u'\0')},
      {{0xED, 0x40}, std::u16string(u"\0\u0040", 2)},  // lead 0xED is never a lead
      {{0x82, 0x20}, std::u16string(1, u'\0')},         // lead and any trail: one code
      {{0x41, 0x82}, std::u16string(u"A\0", 2)},        // lead that ends the range
      {{0x5C, 0x7E}, u"\\~"},
      {{0x00, 0xA0, 0xFF}, std::u16string(3, u'\0')},
      {{0x88, 0x9F, 0x8E, 0x9A}, u"\u4E9C\u5B57"},
      {{0x87, 0x40}, u"\u2460"},
  };
  for (const Case& c : cases) {
    const ByteArray bytes = ByteArray::From(c.bytes);
    // Both entry points must decode alike, so each case runs through the named encoding and
    // through GetSJIS.
    EXPECT_EQ(JString::New(bytes, u"Shift_JIS"), String(c.text)) << testing::PrintToString(c.bytes);
    EXPECT_EQ(JString::GetSJIS(bytes, 0, bytes.Length()), String(c.text));
  }
}

TEST(JString, ShiftJisOverARangeDecodesOnlyTheRange) {
  const ByteArray data{0x41, 0x42, 0x82, 0xA0, 0x43};
  EXPECT_EQ(JString::New(data, 2, 2, u"shift_jis"), String(u"\u3042"));
  // The range holds 42 82. The trail byte A0 lies just past it and must not be read, so the lead
  // byte alone becomes U+0000.
  EXPECT_EQ(JString::GetSJIS(data, 1, 2), String(std::u16string(u"B\0", 2)));  // cut lead byte
}

TEST(JString, OtherEncodingsAndBadArguments) {
  const ByteArray sjis{0x82, 0xA0};
  // In UTF-8 both bytes are continuation bytes with no lead, so each is replaced separately.
  EXPECT_EQ(JString::New(sjis, u"UTF-8"), String(u"\uFFFD\uFFFD"));
  EXPECT_THROW(JString::New(sjis, u"no-such-encoding"), sys::ArgumentException);
  EXPECT_THROW(JString::New(sjis, 1, 2), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(JString::New(sjis, -1, 1), sys::ArgumentOutOfRangeException);
  // A default-constructed ByteArray is a null array and is rejected, whereas ByteArray(0) is a
  // valid empty one.
  EXPECT_THROW(JString::New(ByteArray()), sys::ArgumentNullException);
}

TEST(JString, GetUnicodeOfCodesOutsideTheTable) {
  // 0 is also the answer for codes without a mapping, so a caller can't tell them from code 0.
  EXPECT_EQ(JString::GetUnicode(0), 0);
  EXPECT_EQ(JString::GetUnicode(0x7F), 0x7F);
  EXPECT_EQ(JString::GetUnicode(0xF040), 0);  // user-defined area
  EXPECT_EQ(JString::GetUnicode(0xFFFF), 0);
  EXPECT_EQ(JString::GetUnicode(-5), 0);
  EXPECT_EQ(JString::GetUnicode(0x82A0), 0x3042);
}

TEST(JString, ValueOfTexts) {
  struct Case {
    String got;
    const char16_t* want;
  };
  const CharArray chars{u'a', u'b', u'c'};
  // Null strings and null objects both give the text "null". For the exponent rule, 1e7f has 1
  // digit and float precision 7, so exponent 7 reaches the limit and gives 1E+07; 16777216 has 8
  // digits, so the same exponent stays below 8 and the number is written in full. For doubles the
  // precision is 15, which puts 1e15 in exponent form.
  const Case cases[] = {
      {JString::ValueOf(true), u"True"},
      {JString::ValueOf(false), u"False"},
      {JString::ValueOf(u'あ'), u"あ"},
      {JString::ValueOf(chars), u"abc"},
      {JString::ValueOf(chars, 1, 2), u"bc"},
      {JString::ValueOf(int32_t{-42}), u"-42"},
      {JString::ValueOf(int64_t{-9223372036854775807LL - 1}), u"-9223372036854775808"},
      {JString::ValueOf(static_cast<const sys::Object*>(nullptr)), u"null"},
      {JString::ValueOf(String()), u"null"},
      {JString::ValueOf(1.5), u"1.5"},
      {JString::ValueOf(100.0), u"100"},
      {JString::ValueOf(0.1), u"0.1"},
      {JString::ValueOf(-0.0001), u"-0.0001"},
      {JString::ValueOf(1e-5), u"1E-05"},
      {JString::ValueOf(1e15), u"1E+15"},
      {JString::ValueOf(123456789012345.0), u"123456789012345"},
      {JString::ValueOf(0.1f), u"0.1"},
      {JString::ValueOf(1e7f), u"1E+07"},
      // The exponent form starts where the exponent reaches the larger of
      // the digit count and the type's precision.
      {JString::ValueOf(16777216.0f), u"16777216"},
      {JString::ValueOf(1.5e10f), u"1.5E+10"},
      {JString::ValueOf(1683213186768702.2), u"1683213186768702.2"},
      {JString::ValueOf(1.2345678901234568e17), u"1.2345678901234568E+17"},
      {JString::ValueOf(std::numeric_limits<float>::max()), u"3.4028235E+38"},
      {JString::ValueOf(std::nan("")), u"NaN"},
      {JString::ValueOf(-std::numeric_limits<double>::infinity()), u"-Infinity"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, String(c.want));
}

TEST(JString, NumberTextsReadBackToTheSameValue) {
  // Includes values that expose lost digits: 5e-324 is the smallest subnormal, and
  // 0.30000000000000004 needs all 17 digits to differ from 0.3.
  const double doubles[] = {1.0 / 3, 2.0 / 3 * 1e300, 5e-324, 123.456, -98765.4321e-10, 0.30000000000000004};
  for (double d : doubles) {
    EXPECT_EQ(std::strtod(JString::ValueOf(d).ToUtf8().c_str(), nullptr), d) << JString::ValueOf(d);
  }
  const float floats[] = {1.0f / 3, 3.4e38f, 1e-45f, 16777216.0f, 0.2f};
  for (float f : floats) {
    // Parsed with strtof because the text only has enough digits to identify a float, not the
    // double nearest to it.
    EXPECT_EQ(std::strtof(JString::ValueOf(f).ToUtf8().c_str(), nullptr), f) << JString::ValueOf(f);
  }
}

TEST(JString, ValueOfAnObjectUsesItsOwnText) {
  struct Named : sys::Object {
    String ToString() const override { return String(u"named"); }
  };
  auto obj = std::make_shared<Named>();
  EXPECT_EQ(JString::ValueOf(obj), String(u"named"));
}

TEST(JString, NewOfAStringCopiesItsUnits) {
  const String s(u"abc");
  const String copy = JString::New(s);
  EXPECT_EQ(copy, s);
  // A non-empty string becomes a new object, in contrast to the shared instance used for empty
  // results.
  EXPECT_FALSE(ReferenceEquals(copy, s));
}
