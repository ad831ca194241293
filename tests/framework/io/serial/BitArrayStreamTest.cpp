/*
 * Checks a bit writer and a bit reader that agree on filling bytes from the lowest bit up. The
 * writer holds an unfinished byte back until the bytes are asked for, then pads it with zeros; the
 * reader can't tell that padding from data and returns -1 at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/io/serial/BitArrayInputStream.h"
#include "framework/io/serial/BitArrayOutputStream.h"

namespace orvel {
namespace {

struct BitsCase {
  const char* name;
  std::vector<int32_t> bits;
  std::vector<uint8_t> bytes;
};

TEST(BitArrayOutputStreamTest, PacksLeastSignificantBitFirst) {
  const BitsCase cases[] = {
      {"1 0 1", {1, 0, 1}, {0x05}},
      {"eight ones", {1, 1, 1, 1, 1, 1, 1, 1}, {0xFF}},
      {"nine bits", {0, 0, 0, 0, 0, 0, 0, 1, 1}, {0x80, 0x01}},
      {"only the lowest bit counts", {3, 2, -1}, {0x05}},
      {"nothing", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BitArrayOutputStream out;
    for (int32_t b : c.bits) out.Write(b);
    EXPECT_EQ(out.BitCount(), static_cast<int32_t>(c.bits.size()));
    EXPECT_EQ(out.ToByteArray().ToVector(), c.bytes);
    // Must follow ToByteArray, since an unfinished byte is not counted in the size before that
    // call.
    EXPECT_EQ(out.Size(), static_cast<int32_t>(c.bytes.size()));
    // Asking again completes nothing more.
    EXPECT_EQ(out.ToByteArray().ToVector(), c.bytes);
  }
}

TEST(BitArrayOutputStreamTest, PendingByteCompletesOnlyWhenAsked) {
  BitArrayOutputStream out;
  for (int i = 0; i < 10; ++i) out.Write(1);
  EXPECT_EQ(out.Size(), 1);
  // The two pending ones become 0x03 with six zero bits above them. That byte is then closed, so
  // the next bit can't turn it into 0x07.
  EXPECT_EQ(out.ToByteArray(0, 2).ToVector(), (std::vector<uint8_t>{0xFF, 0x03}));
  EXPECT_EQ(out.Size(), 2);
  out.Write(1);  // a new byte starts after the completed one
  EXPECT_EQ(out.ToByteArray().ToVector(), (std::vector<uint8_t>{0xFF, 0x03, 0x01}));
}

TEST(BitArrayOutputStreamTest, ResetKeepsPendingBits) {
  BitArrayOutputStream out;
  for (int i = 0; i < 8; ++i) out.Write(0);
  out.Write(1);
  // Drops the finished zero byte but not the lone pending 1, which stays bit 0; the next 1 becomes
  // bit 1, giving 0x03.
  out.Reset();
  EXPECT_EQ(out.Size(), 0);
  out.Write(1);
  EXPECT_EQ(out.ToByteArray().ToVector(), std::vector<uint8_t>{0x03});
}

TEST(BitArrayOutputStreamTest, UseAfterCloseIsRefused) {
  BitArrayOutputStream out;
  out.Write(1);
  out.Close();
  EXPECT_THROW(out.Write(1), sys::ObjectDisposedException);
  EXPECT_THROW(out.ToByteArray(), sys::ObjectDisposedException);
  // A second Close and a Flush after closing must not throw.
  out.Close();
  out.Flush();
}

TEST(BitArrayInputStreamTest, ReadsLeastSignificantBitFirstThenEnds) {
  BitArrayInputStream in(ByteArray{0x05});
  std::vector<int32_t> bits;
  for (int i = 0; i < 9; ++i) bits.push_back(in.Read());
  EXPECT_EQ(bits, (std::vector<int32_t>{1, 0, 1, 0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(in.Read(), -1);
}

TEST(BitArrayInputStreamTest, OffsetAndSkip) {
  BitArrayInputStream in(ByteArray{0xFF, 0x80, 0x01}, 1);
  EXPECT_EQ(in.Skip(7), 7);
  EXPECT_EQ(in.Read(), 1);  // bit 7 of 0x80
  EXPECT_EQ(in.Read(), 1);  // bit 0 of 0x01
  // Skip returns the bits really passed: 7 are left of 0x01 after its lowest bit.
  EXPECT_EQ(in.Skip(100), 7);
  EXPECT_EQ(in.Skip(1), 0);
  BitArrayInputStream past(ByteArray{1}, 5);
  // An offset beyond the data is an immediate end, not an error; a negative one throws.
  EXPECT_EQ(past.Read(), -1);
  EXPECT_THROW(BitArrayInputStream(ByteArray{1}, -1), sys::ArgumentOutOfRangeException);
  // Braces are needed: with parentheses this statement would declare a function named ByteArray
  // and construct nothing.
  EXPECT_THROW(BitArrayInputStream{ByteArray()}, sys::ArgumentNullException);
}

TEST(BitArrayInputStreamTest, RoundTripWithTheWriter) {
  const std::vector<int32_t> bits{1, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0};
  BitArrayOutputStream out;
  for (int32_t b : bits) out.Write(b);
  BitArrayInputStream in(out.ToByteArray());
  for (size_t i = 0; i < bits.size(); ++i) EXPECT_EQ(in.Read(), bits[i]) << i;
  // 13 bits take two bytes, which leaves 16 - 13 = 3 bits.
  EXPECT_EQ(in.Skip(10), 3) << "the zero fill of the last byte";
  in.Close();
  EXPECT_THROW(in.Read(), sys::ObjectDisposedException);
}

}  // namespace
}  // namespace orvel
