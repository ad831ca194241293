/*
 * Checks MD5::GetValue and both directions of Base64 against fixed vectors and edge inputs.
 * Literals pass through BytesOf or String, so the byte and text overloads are held to the same
 * expected values. Decoding keeps two outcomes apart: a null ByteArray means missing or malformed
 * input, while an empty one is a valid result of nothing to decode.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/io/serial/Base64.h"
#include "framework/io/serial/MD5.h"
#include "tests/support/Bytes.h"

namespace orvel {
namespace {

using testsupport::BytesOf;

TEST(MD5Test, RfcTestSuite) {
  const struct {
    const char* input;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MD5::GetValue(BytesOf(c.input)), String(c.digest)) << c.input;
  }
}

TEST(MD5Test, DigestBytesArePaddedAndNullGivesEmpty) {
  // A digest with bytes below 0x10 keeps two digits per byte.
  const String d = MD5::GetValue(ByteArray{0x00});
  // The sixth byte of this digest is 0x0d; printed without its leading zero the text would shrink
  // to 31 characters.
  EXPECT_EQ(d, String("93b885adfe0da089cdf634904fd59f71"));
  // Null input gives empty text, unlike zero-length input, which has the real digest d41d8cd9...
  // in the table above.
  EXPECT_EQ(MD5::GetValue(ByteArray()), String(""));
}

struct Base64Case {
  const char* plain;
  const char* encoded;
};

// RFC 4648, section 10.
constexpr Base64Case kRfcVectors[] = {
    {"", ""},         {"f", "Zg=="},        {"fo", "Zm8="},        {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
};

TEST(Base64Test, RfcVectorsBothWays) {
  for (const auto& c : kRfcVectors) {
    SCOPED_TRACE(c.plain);
    EXPECT_EQ(Base64::Encode(BytesOf(c.plain)), String(c.encoded));
    EXPECT_EQ(Base64::Encode(String(c.plain)), String(c.encoded));
    const ByteArray fromText = Base64::Decode(String(c.encoded));
    // Stops the test on null before the contents are compared, and for the "" vector it also pins
    // that the result is empty and not missing.
    ASSERT_FALSE(fromText.IsNull());
    EXPECT_TRUE(SequenceEqual(fromText, BytesOf(c.plain)));
    const ByteArray fromBytes = Base64::Decode(BytesOf(c.encoded));
    ASSERT_FALSE(fromBytes.IsNull());
    EXPECT_TRUE(SequenceEqual(fromBytes, BytesOf(c.plain)));
  }
}

TEST(Base64Test, EncodesTextAsUtf8AndEveryByteValue) {
  // The UTF-8 bytes E3 81 82 split into the six-bit values 56, 56, 6 and 2, which gives "44GC".
  EXPECT_EQ(Base64::Encode(String("あ")), String("44GC"));
  ByteArray all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  const String text = Base64::Encode(all);
  EXPECT_EQ(text.Substring(0, 8), String("AAECAwQF"));
  // 256 is 85 groups of three plus one byte, so FC FD FE gives "/P3+" and the lone FF ends the
  // text as "/w==".
  EXPECT_EQ(text.Substring(text.Length() - 8), String("/P3+/w=="));
  EXPECT_TRUE(SequenceEqual(Base64::Decode(text), all));
}

TEST(Base64Test, MissingInputs) {
  EXPECT_EQ(Base64::Encode(ByteArray()), String(""));
  EXPECT_EQ(Base64::Encode(String()), String(""));
  EXPECT_TRUE(Base64::Decode(String()).IsNull());
  EXPECT_TRUE(Base64::Decode(ByteArray()).IsNull());
}

// One bad character or wrong padding makes the whole result null; the valid groups before it are
// not returned.
TEST(Base64Test, MalformedTextGivesNone) {
  const char* cases[] = {
      "Zm9v!", "Zm9", "Z", "Zg=", "Z===", "====", "Zg==Zg==", "Zm9vY", "Zm=v", "Zm9v=",
      "Zm9vYg===", "Zm9v-_", "Zg\x01=", "ÿÿÿÿ",
  };
  for (const char* c : cases) {
    SCOPED_TRACE(c);
    EXPECT_TRUE(Base64::Decode(String(c)).IsNull());
    EXPECT_TRUE(Base64::Decode(BytesOf(c)).IsNull());
  }
  // Units outside ASCII, and bytes that are not UTF-8.
  EXPECT_TRUE(Base64::Decode(String(u"Zm9\u0100")).IsNull());
  // 0xC3 opens a two-byte UTF-8 sequence that never continues.
  EXPECT_TRUE(Base64::Decode(ByteArray{'Z', 'm', '9', 0xC3}).IsNull());
}

TEST(Base64Test, WhiteSpaceBetweenCharactersIsIgnored) {
  // With the white space removed this is "Zm9vYmFyZg==", so a gap is allowed even between the two
  // padding characters.
  const ByteArray r = Base64::Decode(String("Zm9v\r\nYmFy\n Zg =\t=\n"));
  ASSERT_FALSE(r.IsNull());
  EXPECT_TRUE(SequenceEqual(r, BytesOf("foobarf")));
  const ByteArray onlySpace = Base64::Decode(String(" \n"));
  ASSERT_FALSE(onlySpace.IsNull());
  EXPECT_EQ(onlySpace.Length(), 0);
}

}  // namespace
}  // namespace orvel
