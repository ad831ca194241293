/*
 * Checks the URL encoder and decoder separately against fixed text pairs, then together by
 * decoding what was encoded. The fixed pairs are needed because a round trip would also pass if
 * both sides shared the same mistake. Escapes stand for bytes of the encoded text, so one
 * character may need several.
 */
#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/runtime/lang/URLEncoder.h"

namespace orvel {
namespace {

struct TextCase {
  sys::String in;
  sys::String out;
};

// Letters and digits are escaped too: 'A' becomes %41. A lone surrogate has no UTF-8 form and is
// replaced by U+FFFD, whose bytes are EF BF BD.
TEST(URLEncoder, EscapesEveryUnitButTheSpaceAndFourMarks) {
  const TextCase cases[] = {
      {u"A b", u"%41+%62"},
      {u"x.y-z_w*", u"%78.%79-%7A_%77*"},
      {u"あ", u"%E3%81%82"},
      {u"09", u"%30%39"},
      {u"+%", u"%2B%25"},
      {u"", u""},
      {sys::String(std::u16string(1, u'\xD83D')), u"%EF%BF%BD"},  // a lone half of a pair
  };
  for (const auto& c : cases) EXPECT_EQ(URLEncoder::Encode(c.in), c.out) << c.in;
  EXPECT_EQ(URLEncoder::Encode(u"a", u"utf-8"), sys::String(u"%61"));
}

// Two characters after each percent sign are read as one hex number, in either letter case. In the
// white space row " 4" and "4 " both give 4.
TEST(URLDecoder, DecodesEscapesPlusesAndPlainUnits) {
  const TextCase cases[] = {
      {u"%41+%62", u"A b"},
      {u"%e3%81%82", u"あ"},
      {u"a+b", u"a b"},
      {u"%2B", u"+"},
      {u"plain", u"plain"},
      {u"あ%20い", u"あ い"},
      {u"% 4%4 ", sys::String(std::u16string{u'\x04', u'\x04'})},  // white space around the digits
      {u"%FF", u"\xFFFD"},  // bytes that are not UTF-8 decode to the replacement
  };
  for (const auto& c : cases) EXPECT_EQ(URLDecoder::Decode(c.in), c.out) << c.in;
}

// Two characters that form no hex number are a format error; fewer than two left in the text is a
// range error.
TEST(URLDecoder, MalformedEscapesFail) {
  EXPECT_THROW(URLDecoder::Decode(u"%zz"), sys::FormatException);
  EXPECT_THROW(URLDecoder::Decode(u"%4g"), sys::FormatException);
  EXPECT_THROW(URLDecoder::Decode(u"%  "), sys::FormatException);
  EXPECT_THROW(URLDecoder::Decode(u"abc%4"), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(URLDecoder::Decode(u"%"), sys::ArgumentOutOfRangeException);
}

// A literal '+' or '%' survives because the encoder writes it as %2B or %25, so the decoder cannot
// take it for a space or an escape.
TEST(URLEncoder, RoundTripsTextsOfTheBasicPlane) {
  const sys::String texts[] = {u"", u"Hello, world!", u"東京 タワー+*~", u"a=b&c=d", u"100% 正しい"};
  for (const auto& t : texts) EXPECT_EQ(URLDecoder::Decode(URLEncoder::Encode(t)), t) << t;
}

TEST(URLEncoder, UnknownEncodingNamesAreRejected) {
  EXPECT_THROW(URLEncoder::Encode(u"a", u"no-such-encoding"), sys::ArgumentException);
  EXPECT_THROW(URLDecoder::Decode(u"a", u"no-such-encoding"), sys::ArgumentException);
}

}  // namespace
}  // namespace orvel
