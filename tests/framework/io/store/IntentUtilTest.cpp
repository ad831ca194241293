/*
 * Checks the text format that IntentUtil exchanges with partners: a block is compressed, prefixed
 * with an eight-byte checksum, scrambled with the payload key and written as Base64. Unpacking
 * runs the same steps backwards and refuses a payload whose checksum does not match. The fixture's
 * helpers build and open payloads without IntentUtil, so tests can damage the plain bytes and
 * scramble them again. The key lives in static settings, which must be set before packing or
 * unpacking.
 */
#include "framework/io/store/IntentUtil.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "framework/io/serial/Base64.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "tests/support/Bytes.h"

namespace orvel {
namespace {

using testsupport::BytesOf;
using testsupport::VectorOf;
// Eleven words: the 44-byte key partners share.
constexpr std::array<int32_t, 11> kKeyWords = {0x12345678, -0x0F0E0D0C, 0x0BADF00D, 0x7F000001, -1, 0,
                                               0x01020304, 0x55AA55AA, -0x6789ABCD, 0x00FF00FF, 0x13579BDF};

// The standard fixes the mt19937 sequence, so a seed gives the same bytes on every run.
ByteArray RandomBytes(int n, uint32_t seed) {
  std::mt19937 rng(seed);
  ByteArray out(n);
  for (auto& b : out) b = static_cast<uint8_t>(rng());
  return out;
}

class IntentUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The key and Encrypter state are static and shared between tests, so both are cleared before
    // the key is set, and again in TearDown.
    Encrypter::ResetForTest();
    ScrambleSettings::ResetForTest();
    ScrambleSettings::SetPayloadKeyWords(kKeyWords);
  }
  void TearDown() override {
    ScrambleSettings::ResetForTest();
    Encrypter::ResetForTest();
  }

  // The unscrambled bytes of a payload text, worked out without IntentUtil.
  static ByteArray Plain(const String& text) {
    ByteArray bytes = Base64::Decode(text);
    // Decode works in place on the freshly decoded array.
    Encrypter::Decode(bytes, ScrambleSettings::PayloadKey());
    return bytes;
  }
  // The payload text of plain bytes, worked out without IntentUtil.
  static String Text(const ByteArray& plain) {
    // Encode scrambles in place, and a const ByteArray does not protect its elements, so the
    // caller's bytes are cloned first.
    const ByteArray copy = plain.Clone();
    Encrypter::Encode(copy, ScrambleSettings::PayloadKey());
    return Base64::Encode(copy);
  }
  // Lays out the checksum of body, highest byte first, and then body itself. The checksum does not
  // cover its own field.
  static ByteArray WithCrc(const ByteArray& body) {
    const auto crc = static_cast<uint64_t>(CRC64::GetValue(body));
    ByteArray out(8 + body.Length());
    // The shift runs from 56 down to 0, so a checksum of 0x1234 becomes six zero bytes, then 0x12,
    // 0x34.
    for (int i = 0; i < 8; ++i) out[i] = static_cast<uint8_t>(crc >> (56 - 8 * i));
    std::copy(body.begin(), body.end(), out.begin() + 8);
    return out;
  }
};

TEST_F(IntentUtilTest, RoundTripsEveryKindOfBlock) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<uint8_t>(i);
  const struct {
    const char* name;
    ByteArray block;
  } cases[] = {
      {"empty", ByteArray(0)},
      {"one byte", ByteArray{0x00}},
      {"one value repeated", BytesOf(std::string(1000, 'x'))},
      {"every byte value", ByteArray::From(all)},
      {"save-like text", BytesOf("{\"user\":12345,\"bonus\":\"初回特典\",\"items\":[1,2,3,4,5]}")},
      {"random", RandomBytes(10000, 7)},
      {"longer than the key", RandomBytes(45, 8)},
  };
  for (const auto& c : cases) {
    // Taken before packing, so a change that PackSendData made to the caller's array would show.
    const ByteArray original = c.block.Clone();
    const String text = IntentUtil::PackSendData(c.block);
    EXPECT_EQ(VectorOf(c.block), VectorOf(original)) << c.name << ": the caller's block is left alone";
    EXPECT_FALSE(Base64::Decode(text).IsNull()) << c.name << ": the text is Base64";
    EXPECT_EQ(VectorOf(IntentUtil::UnpackReceivedData(text)), VectorOf(original)) << c.name;
  }
}

TEST_F(IntentUtilTest, TextIsTheScrambledChecksumThenTheCompressedBlock) {
  const ByteArray block = BytesOf("install bonus: stage 3");
  const ByteArray plain = Plain(IntentUtil::PackSendData(block));
  ASSERT_GE(plain.Length(), 8);
  const ByteArray body = ByteArray::From(plain.begin() + 8, plain.end());
  EXPECT_EQ(VectorOf(body), VectorOf(Compressor::Compress(block)));
  uint64_t crc = 0;
  // Reads the field back highest byte first; the shift binds tighter than the or, so each step
  // appends one byte.
  for (int i = 0; i < 8; ++i) crc = crc << 8 | plain[i];
  EXPECT_EQ(static_cast<int64_t>(crc), CRC64::GetValue(body));
  EXPECT_EQ(crc >> 32, 0u) << "the checksum is a 32-bit value";
}

// Texts worked out apart from this code (zlib's CRC-32 of the inverted bytes,
// the key words lowest byte first, standard Base64).
TEST_F(IntentUtilTest, PacksToTheTextsPartnersExpect) {
  const struct {
    const char* block;
    const char16_t* text;
  } cases[] = {
      {"", u"eFY0EvTy8fA="},
      {"abc", u"eFY0Eh2u2d4N8K0vFXPMz/c="},
      {"aaaa", u"eFY0EgnFPHIN8K0ThxkG"},
  };
  // The expected texts all begin with "eFY0E" because the checksum's upper four bytes are zero,
  // which leaves bare key bytes there. Both directions are checked, so a matching error in packing
  // and unpacking cannot hide.
  for (const auto& c : cases) {
    EXPECT_EQ(IntentUtil::PackSendData(BytesOf(c.block)), String(c.text)) << c.block;
    EXPECT_EQ(VectorOf(IntentUtil::UnpackReceivedData(String(c.text))), VectorOf(BytesOf(c.block))) << c.block;
  }
}

TEST_F(IntentUtilTest, EmptyBlockIsEightScrambledZeroBytes) {
  const String text = IntentUtil::PackSendData(ByteArray(0));
  // Scrambling zeros gives the key itself.
  const ByteArray key = ScrambleSettings::PayloadKey();
  // An empty block has an empty body and a checksum of 0, so only the first 8 of the 44 key bytes
  // appear.
  EXPECT_EQ(text, Base64::Encode(ByteArray::From(key.begin(), key.begin() + 8)));
  const ByteArray back = IntentUtil::UnpackReceivedData(text);
  // Null and empty differ: an empty block must come back as an array of length 0.
  ASSERT_FALSE(back.IsNull());
  EXPECT_EQ(back.Length(), 0);
}

TEST_F(IntentUtilTest, KeyComesFromTheSettings) {
  const ByteArray block = BytesOf("partner launch");
  const String first = IntentUtil::PackSendData(block);
  std::array<int32_t, 11> other = kKeyWords;
  // The first word goes from 0x12345678 to 0x12345778, so its second lowest byte turns from 0x56
  // to 0x57. That byte falls on the checksum field.
  other[0] ^= 0x00000100;  // the second key byte differs
  ScrambleSettings::SetPayloadKeyWords(other);
  const String second = IntentUtil::PackSendData(block);
  EXPECT_NE(first, second);
  EXPECT_EQ(VectorOf(IntentUtil::UnpackReceivedData(second)), VectorOf(block));
  // The second key is still set here, so this unpacks the first text with the wrong key.
  EXPECT_THROW(IntentUtil::UnpackReceivedData(first), sys::Exception) << "wrong key is refused";
}

TEST_F(IntentUtilTest, MissingKeyIsAClearError) {
  // Packed while the key is still set, so the missing key is the only reason left for unpacking to
  // fail.
  const String text = IntentUtil::PackSendData(BytesOf("abc"));
  ScrambleSettings::ResetForTest();
  EXPECT_THROW(IntentUtil::PackSendData(BytesOf("abc")), sys::InvalidOperationException);
  EXPECT_THROW(IntentUtil::UnpackReceivedData(text), sys::InvalidOperationException);
  // Even an empty block needs the key, as its checksum field is scrambled.
  EXPECT_THROW(IntentUtil::PackSendData(ByteArray(0)), sys::InvalidOperationException);
}

TEST_F(IntentUtilTest, EveryFlippedBitOfThePayloadIsRefusedByTheChecksum) {
  const ByteArray block = BytesOf("gift code 0042 for the partner application");
  // Bits are flipped in the unscrambled bytes and the result is packed again, so the text stays
  // valid Base64 and only the checksum can object. The loop covers the checksum field too,
  // including its upper four bytes, so the comparison must use all 64 bits.
  const ByteArray plain = Plain(IntentUtil::PackSendData(block));
  for (int32_t i = 0; i < plain.Length(); ++i) {
    for (int bit = 0; bit < 8; ++bit) {
      const ByteArray damaged = plain.Clone();
      damaged[i] = static_cast<uint8_t>(damaged[i] ^ (1 << bit));
      try {
        IntentUtil::UnpackReceivedData(Text(damaged));
        ADD_FAILURE() << "byte " << i << " bit " << bit << " accepted";
      } catch (const sys::Exception& e) {
        // The exact type matters: a checksum mismatch is a plain System.Exception, while malformed
        // text gives System.FormatException.
        EXPECT_EQ(e.TypeName(), String(u"System.Exception")) << "byte " << i << " bit " << bit;
      }
    }
  }
}

TEST_F(IntentUtilTest, TamperedPayloadsAreRefused) {
  const ByteArray block = BytesOf("bonus=500;user=abc");
  const String good = IntentUtil::PackSendData(block);
  const ByteArray plain = Plain(good);
  const std::u16string g(good.View());
  // Keeps the first n plain bytes and packs them properly, so a refusal comes from the length or
  // the checksum, not from broken Base64.
  auto cut = [&](int32_t n) { return Text(ByteArray::From(plain.begin(), plain.begin() + n)); };
  ByteArray longer(plain.Length() + 3);
  std::copy(plain.begin(), plain.end(), longer.begin());

  // The type column separates two refusals. Text that is not Base64, or is too short for the
  // 8-byte field, gives System.FormatException; well-formed text with a wrong checksum gives
  // System.Exception. Dropping one character breaks the groups of four, but dropping a whole group
  // leaves valid Base64 with fewer bytes, so that case reaches the checksum.
  const struct {
    const char* name;
    String text;
    const char* type;
  } cases[] = {
      {"null text", String(), "System.FormatException"},
      {"empty text", String(u""), "System.FormatException"},
      {"not Base64", String(g.substr(0, 4) + u"*" + g.substr(5)), "System.FormatException"},
      {"last character dropped", String(g.substr(0, g.size() - 1)), "System.FormatException"},
      {"last group dropped", String(g.substr(0, g.size() / 4 * 4 - 4)), "System.Exception"},
      {"only the checksum", cut(8), "System.Exception"},
      {"shorter than the checksum", cut(7), "System.FormatException"},
      {"one byte short", cut(plain.Length() - 1), "System.Exception"},
      {"bytes appended", Text(longer), "System.Exception"},
      {"checksum field zeroed",
       [&] {
         ByteArray d = plain.Clone();
         // Zero is the checksum of an empty body, so a zeroed field must not be taken to mean that
         // there is nothing to check.
         for (int i = 0; i < 8; ++i) d[i] = 0;
         return Text(d);
       }(),
       "System.Exception"},
      // Refused as text when the first carries padding, else by the checksum.
      {"two payloads joined", String(g + g), nullptr},
  };
  for (const auto& c : cases) {
    try {
      const ByteArray out = IntentUtil::UnpackReceivedData(c.text);
      ADD_FAILURE() << c.name << ": accepted " << out.Length() << " bytes";
    } catch (const sys::Exception& e) {
      // A null type accepts any sys::Exception, for the case whose refusal depends on padding.
      if (c.type != nullptr) {
        EXPECT_EQ(e.TypeName(), String(c.type)) << c.name;
      }
    }
  }
}

// Whoever holds the key can make the checksum match (and so forge any block).
// A forged block with a broken header must still never be read out of bounds
// nor yield bytes: the expander gives null or an error, or no bytes at all when
// the claimed bit count ends inside the code tree.
TEST_F(IntentUtilTest, ForgedChecksumOverDamagedBlockNeverGivesBytes) {
  const ByteArray block = Compressor::Compress(BytesOf("forged payload body"));
  // Overwrites the first four bytes of the compressed block, its bit count, highest byte first: 5
  // becomes 00 00 00 05, and 0x80000000 is negative when read as a signed 32-bit number.
  auto withHeader = [&](uint32_t bits) {
    ByteArray d = block.Clone();
    for (int i = 0; i < 4; ++i) d[i] = static_cast<uint8_t>(bits >> (24 - 8 * i));
    return d;
  };
  const struct {
    const char* name;
    ByteArray body;
  } cases[] = {
      {"bit count far beyond the data", withHeader(0x7FFFFFFF)},
      {"negative bit count", withHeader(0x80000000u)},
      {"bit count inside the code tree", withHeader(5)},
      {"header only", ByteArray::From(block.begin(), block.begin() + 4)},
      {"cut inside the header", ByteArray::From(block.begin(), block.begin() + 2)},
      {"cut inside the codes", ByteArray::From(block.begin(), block.end() - 3)},
  };
  for (const auto& c : cases) {
    // The checksum is computed over the damaged body, so it matches and the expander has to cope
    // with the damage itself.
    const String text = Text(WithCrc(c.body));
    try {
      const ByteArray out = IntentUtil::UnpackReceivedData(text);
      EXPECT_TRUE(out.IsNull() || out.Length() == 0) << c.name << ": gave " << out.Length() << " bytes";
    } catch (const sys::Exception&) {
    }
  }
}

TEST_F(IntentUtilTest, ChecksumHelpersFollowTheLayout) {
  const ByteArray data = BytesOf("123456789");
  const ByteArray with = IntentUtil::AddCrcTo(data);
  // Nine data bytes plus the eight of the checksum.
  ASSERT_EQ(with.Length(), 17);
  EXPECT_EQ(VectorOf(with), VectorOf(WithCrc(data)));
  EXPECT_EQ(VectorOf(IntentUtil::RemoveCrcFrom(with)), VectorOf(data));
  EXPECT_EQ(VectorOf(IntentUtil::AddCrcTo(ByteArray(0))), std::vector<uint8_t>(8, 0));
  // Seven bytes cannot hold the field, and a null array is refused the same way.
  EXPECT_THROW(IntentUtil::RemoveCrcFrom(ByteArray(7)), sys::FormatException);
  EXPECT_THROW(IntentUtil::RemoveCrcFrom(ByteArray()), sys::FormatException);
}

TEST_F(IntentUtilTest, EncodeScramblesInPlaceAndDecodeUndoesIt) {
  // At 59 bytes this runs past the 44-byte key, so scrambling must carry on beyond the key's end.
  const ByteArray data = BytesOf("plain bytes of a partner record, longer than the key itself");
  const ByteArray original = data.Clone();
  const String text = IntentUtil::EncodeSendData(data);
  EXPECT_FALSE(SequenceEqual(data, original)) << "scrambled in place";
  // data now holds the scrambled bytes, and the text is just their Base64: this pair adds no
  // checksum and does not compress.
  EXPECT_EQ(text, Base64::Encode(data));
  EXPECT_EQ(VectorOf(IntentUtil::DecodeReceivedData(text)), VectorOf(original));
}

}  // namespace
}  // namespace orvel
