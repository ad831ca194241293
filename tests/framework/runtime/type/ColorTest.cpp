/*
 * Checks a colour held as one 32-bit word with alpha in the top byte, then red, green and blue.
 * The constructors and Set clamp out-of-range channels, whereas the single-channel setters keep
 * the low byte, and the tests cover both rules. Conversions to and from the engine's float colour
 * must bring sampled words back unchanged. The last tests write the word to a byte stream and read
 * it back, alone and as an optional object. Results are compared as unsigned words, so the
 * hexadecimal literals show the bytes directly.
 */
#include "framework/runtime/type/Color.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framework/io/serial/ISerializable.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/EOFException.h"

namespace orvel {
namespace {

struct ConstructCase {
  const char* name;
  Color color;
  uint32_t word;
};

// Arguments come as red, green, blue, alpha, but alpha leads in the word: (1, 2, 3, 4) gives
// 0x04010203. Three arguments mean an opaque colour. Clamping turns (300, -5, 128) into 255, 0,
// 128.
TEST(ColorTest, ConstructorsPackAndClamp) {
  const ConstructCase cases[] = {
      {"rgb clamped", Color(300, -5, 128), 0xFFFF0080u},
      {"rgba", Color(1, 2, 3, 4), 0x04010203u},
      {"rgba clamped", Color(-1, 256, 0, 999), 0xFF00FF00u},
      {"unsigned word", Color(0x80FF0000u), 0x80FF0000u},
      {"signed word", Color(int32_t{-1}), 0xFFFFFFFFu},
      {"default", Color(), 0u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(static_cast<uint32_t>(c.color.GetArgb()), c.word) << c.name;
  }
}

TEST(ColorTest, SetMatchesConstructors) {
  // Starts from a word with other bits in each byte, so anything Set fails to replace would show.
  // The three-argument form must also raise alpha from 0x12 to 0xFF.
  Color c(0x12345678u);
  c.Set(300, -5, 128);
  EXPECT_EQ(static_cast<uint32_t>(c.GetArgb()), 0xFFFF0080u);
  c.Set(1, 2, 3, 4);
  EXPECT_EQ(static_cast<uint32_t>(c.GetArgb()), 0x04010203u);
}

TEST(ColorTest, ChannelGettersAreBytes) {
  const Color c(0x80FF0102u);
  // The channels read as 0 to 255, so 0x80 must come back as 128 and not as a negative number.
  EXPECT_EQ(c.A(), 0x80);
  EXPECT_EQ(c.R(), 0xFF);
  EXPECT_EQ(c.G(), 0x01);
  EXPECT_EQ(c.B(), 0x02);
}

struct ChannelCase {
  const char* name;
  // A pointer to the setter lets one loop run all four channels.
  void (Color::*setter)(int32_t);
  int32_t value;
  uint32_t word;
};

// Nothing is clamped here: 256 is 0x100 and stores 0x00, and -1 stores 0xFF, where a constructor
// would give 255 and 0. The white start shows that the other three bytes stay.
TEST(ColorTest, ChannelSettersStoreLowByteOnly) {
  const ChannelCase cases[] = {
      {"A 0x1FF", &Color::SetA, 0x1FF, 0xFFFFFFFFu}, {"R 0", &Color::SetR, 0, 0xFF00FFFFu},
      {"G 256", &Color::SetG, 256, 0xFFFF00FFu},     {"B -1", &Color::SetB, -1, 0xFFFFFFFFu},
      {"A 0x12", &Color::SetA, 0x12, 0x12FFFFFFu},
  };
  for (const auto& c : cases) {
    Color white(0xFFFFFFFFu);
    (white.*c.setter)(c.value);
    EXPECT_EQ(static_cast<uint32_t>(white.GetArgb()), c.word) << c.name;
  }
}

TEST(ColorTest, ConvertsToIntAndComparesByWord) {
  // The conversion to int32_t is implicit and keeps the bits, so an opaque colour becomes a
  // negative number.
  const int32_t word = Color(255, 0, 0);
  EXPECT_EQ(static_cast<uint32_t>(word), 0xFFFF0000u);
  Color c = 0x04010203u;
  EXPECT_TRUE(c == Color(1, 2, 3, 4));
  EXPECT_FALSE(c == Color(1, 2, 3, 5));
  EXPECT_EQ(c.GetHashCode(), 0x04010203);
}

struct EngineCase {
  const char* name;
  engine::Color color;
  uint32_t word;
};

TEST(ColorTest, FromTheEngineColourTruncatesAfterTheSmallNudge) {
  const EngineCase cases[] = {
      {"half green truncates", {1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF7F00u},
      {"just under a step is nudged up", {0.0f, 0.0f, 254.9995f / 255.0f, 1.0f}, 0xFF0000FFu},
      {"out of range clamps", {2.0f, -1.0f, 0.0f, 0.25f}, 0x3FFF0000u},
      {"NaN is 0", {std::nanf(""), 0.0f, 0.0f, 1.0f}, 0xFF000000u},
      {"alpha is kept", {0.0f, 0.0f, 0.0f, 0.0f}, 0x00000000u},
  };
  for (const auto& c : cases) {
    const Color viaConstructor(c.color);
    const Color implicitly = c.color;
    EXPECT_EQ(static_cast<uint32_t>(viaConstructor.GetArgb()), c.word) << c.name;
    EXPECT_EQ(static_cast<uint32_t>(implicitly.GetArgb()), c.word) << c.name;
  }
}

TEST(ColorTest, ToTheEngineColourDividesEachByte) {
  const Color c(0xFFFF7F00u);
  const engine::Color e = c.GetColor();
  EXPECT_FLOAT_EQ(e.r, 1.0f);
  EXPECT_FLOAT_EQ(e.g, 127.0f / 255.0f);
  EXPECT_FLOAT_EQ(e.b, 0.0f);
  EXPECT_FLOAT_EQ(e.a, 1.0f);
  const engine::Color implicitly = Color(0x80402010u);
  EXPECT_FLOAT_EQ(implicitly.a, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(implicitly.r, 64.0f / 255.0f);
  EXPECT_FLOAT_EQ(implicitly.g, 32.0f / 255.0f);
  EXPECT_FLOAT_EQ(implicitly.b, 16.0f / 255.0f);
  // Every word survives the round trip through the engine's colour.
  for (uint32_t word : {0u, 0xFFFFFFFFu, 0x80FF0000u, 0x01020304u, 0x7F7F7F7Fu, 0xFE010203u}) {
    // Dividing by 255 and scaling back may land just under the original byte, and a plain cut
    // would then lose one step. The nudge keeps the byte.
    EXPECT_EQ(static_cast<uint32_t>(Color(Color(word).GetColor()).GetArgb()), word) << std::hex << word;
  }
}

TEST(ColorTest, ToStringListsChannelsInDecimal) {
  EXPECT_EQ(Color(255, 0, 0).ToString(), String("ARGB(255,255,0,0)"));
  EXPECT_EQ(Color(1, 2, 3, 4).ToString(), String("ARGB(4,1,2,3)"));
  EXPECT_EQ(Color().ToString(), String("ARGB(0,0,0,0)"));
}

using Bytes = std::vector<uint8_t>;

// Makes a new stream on each call, so each read starts at the first byte.
std::shared_ptr<ByteArrayInputStream> Input(const Bytes& b) {
  return std::make_shared<ByteArrayInputStream>(ByteArray::From(b));
}

struct StreamCase {
  const char* name;
  uint32_t word;
  Bytes bytes;
};

TEST(ColorTest, SerializesTheWordBigEndianAlphaFirst) {
  static_assert(Serializable<Color>);
  const StreamCase cases[] = {
      {"half alpha red", 0x80FF0000u, {0x80, 0xFF, 0x00, 0x00}},
      {"channels in order", 0x04010203u, {0x04, 0x01, 0x02, 0x03}},
      {"transparent black", 0u, {0, 0, 0, 0}},
      {"opaque white", 0xFFFFFFFFu, {0xFF, 0xFF, 0xFF, 0xFF}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto out = std::make_shared<ByteArrayOutputStream>();
    Color(c.word).Serialize(out);
    EXPECT_EQ(out->ToByteArray().ToVector(), c.bytes);
    // Preset to a word that no case uses, so a read that changes nothing is noticed.
    Color back(0x12345678u);
    back.Deserialize(Input(c.bytes));
    EXPECT_EQ(static_cast<uint32_t>(back.GetArgb()), c.word);
  }
}

// Three of the four bytes are there. The colour must not be partly overwritten, so the word may be
// stored once all four have been read.
TEST(ColorTest, ShortStreamFailsAndKeepsTheColour) {
  Color c(0x12345678u);
  EXPECT_THROW(c.Deserialize(Input({0x80, 0xFF, 0x00})), EOFException);
  EXPECT_EQ(static_cast<uint32_t>(c.GetArgb()), 0x12345678u);
}

TEST(ColorTest, WrittenAsAnObjectBehindAPresenceByte) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteObject(out, Color(0x80FF0000u));
  EXPECT_EQ(out->ToByteArray().ToVector(), (Bytes{1, 0x80, 0xFF, 0x00, 0x00}));
  EXPECT_EQ(static_cast<uint32_t>(StreamUtil::ReadObject<Color>(Input({1, 0x80, 0xFF, 0x00, 0x00})).GetArgb()),
            0x80FF0000u);
  // A missing colour reads as the default, transparent black.
  EXPECT_EQ(StreamUtil::ReadObject<Color>(Input({0})).GetArgb(), 0);
}

}  // namespace
}  // namespace orvel
