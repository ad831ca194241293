/*
 * Pins how EncodeUtil turns numbers into bytes and back, where the flag true selects big-endian
 * order. Writers return an array or fill the front of a caller's buffer, and readers take their
 * value from the front of an array. A big-endian read of an array exactly as long as the value
 * reverses that array in place, so callers must not expect to read it twice. ConvertEndian follows
 * the same split: the full length is reversed in place, a shorter one gives a separate array.
 */
#include "framework/io/serial/EncodeUtil.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"

using namespace orvel;
using testsupport::VectorOf;

TEST(EncodeUtil, NumbersToBytesInBothOrders) {
  EXPECT_EQ(VectorOf(EncodeUtil::IntToByteAry(int32_t{1}, true)), (std::vector<uint8_t>{0, 0, 0, 1}));
  EXPECT_EQ(VectorOf(EncodeUtil::IntToByteAry(int32_t{1}, false)), (std::vector<uint8_t>{1, 0, 0, 0}));
  EXPECT_EQ(VectorOf(EncodeUtil::IntToByteAry(uint32_t{0xFFFFFFFE}, true)), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFE}));
  EXPECT_EQ(VectorOf(EncodeUtil::ShortToByteAry(int16_t{-2}, true)), (std::vector<uint8_t>{0xFF, 0xFE}));
  EXPECT_EQ(VectorOf(EncodeUtil::ShortToByteAry(uint16_t{0x1234}, false)), (std::vector<uint8_t>{0x34, 0x12}));
  EXPECT_EQ(VectorOf(EncodeUtil::LongToByteAry(int64_t{1}, true)), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 1}));
  EXPECT_EQ(VectorOf(EncodeUtil::LongToByteAry(uint64_t{1}, false)), (std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
  // 1.5f has the bit pattern 0x3FC00000, so the order applies to the raw bits and not to a
  // converted integer.
  EXPECT_EQ(VectorOf(EncodeUtil::FloatToByteAry(1.5f, true)), (std::vector<uint8_t>{0x3F, 0xC0, 0, 0}));
  EXPECT_EQ(VectorOf(EncodeUtil::DoubleToByteAry(-2.0, true)), (std::vector<uint8_t>{0xC0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(VectorOf(EncodeUtil::DoubleToByteAry(-2.0, false)), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0xC0}));
}

TEST(EncodeUtil, IntoACallerBuffer) {
  ByteArray buf(6);
  const ByteArray r = EncodeUtil::IntToByteAry(int32_t{0x01020304}, buf, true);
  // The result is the caller's own array; the four bytes go to its front and the last two keep
  // their zeros.
  EXPECT_TRUE(ReferenceEquals(r, buf));
  EXPECT_EQ(VectorOf(buf), (std::vector<uint8_t>{1, 2, 3, 4, 0, 0}));
  EncodeUtil::ShortToByteAry(int16_t{0x0506}, buf, false);
  // The two-byte write replaces only 1 and 2; the 3 and 4 of the earlier write remain.
  EXPECT_EQ(VectorOf(buf), (std::vector<uint8_t>{6, 5, 3, 4, 0, 0}));
  // Six bytes cannot hold eight, and a null buffer on the next line raises the same exception
  // type.
  EXPECT_THROW(EncodeUtil::LongToByteAry(int64_t{1}, buf, true), sys::ArgumentException);
  EXPECT_THROW(EncodeUtil::DoubleToByteAry(1.0, ByteArray(), true), sys::ArgumentException);
}

TEST(EncodeUtil, BigEndianReadReversesAnArrayOfExactlyTheWidthInPlace) {
  ByteArray four{0, 0, 1, 0};
  EXPECT_EQ(EncodeUtil::ByteAryToInt(four, true), 256);
  // The array now holds the value in little-endian order; the same big-endian read again would
  // give 65536 instead of 256.
  EXPECT_EQ(VectorOf(four), (std::vector<uint8_t>{0, 1, 0, 0}));

  ByteArray eight{0x01, 0x02, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(EncodeUtil::ByteAryToShort(eight, true), 0x0102);
  // Eight bytes are more than a short needs, so this read leaves the array as it was.
  EXPECT_EQ(VectorOf(eight), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(EncodeUtil::ByteAryToLong(eight, false), 0x0807060504030201LL);
}

TEST(EncodeUtil, ReadersOfEveryType) {
  EXPECT_EQ(EncodeUtil::ByteAryToUShort(ByteArray{0xFF, 0xFE}, true), 65534);
  // Little-endian FF FE is 0xFEFF, which is 65279 - 65536 = -257 as a signed short.
  EXPECT_EQ(EncodeUtil::ByteAryToShort(ByteArray{0xFF, 0xFE}, false), -257);
  EXPECT_EQ(EncodeUtil::ByteAryToUInt(ByteArray{0xFF, 0xFF, 0xFF, 0xFF}, true), 0xFFFFFFFFu);
  EXPECT_EQ(EncodeUtil::ByteAryToULong(ByteArray{0x80, 0, 0, 0, 0, 0, 0, 0}, true), 0x8000000000000000ull);
  EXPECT_EQ(EncodeUtil::ByteAryToFloat(ByteArray{0x3F, 0xC0, 0, 0}, true), 1.5f);
  EXPECT_EQ(EncodeUtil::ByteAryToDouble(ByteArray{0, 0, 0, 0, 0, 0, 0xF0, 0x3F}, false), 1.0);
  EXPECT_THROW(EncodeUtil::ByteAryToInt(ByteArray{1, 2, 3}, true), sys::ArgumentException);
  EXPECT_THROW(EncodeUtil::ByteAryToLong(ByteArray(), false), sys::ArgumentException);
}

TEST(EncodeUtil, ConvertEndian) {
  ByteArray data{1, 2, 3};
  const ByteArray part = EncodeUtil::ConvertEndian(data, 2);
  EXPECT_FALSE(ReferenceEquals(part, data));
  // Only the first two bytes are taken and reversed, and the source stays untouched.
  EXPECT_EQ(VectorOf(part), (std::vector<uint8_t>{2, 1}));
  EXPECT_EQ(VectorOf(data), (std::vector<uint8_t>{1, 2, 3}));
  const ByteArray whole = EncodeUtil::ConvertEndian(data, 3);
  EXPECT_TRUE(ReferenceEquals(whole, data));
  // Here the length equals the array's, so the source itself is reversed and returned.
  EXPECT_EQ(VectorOf(data), (std::vector<uint8_t>{3, 2, 1}));
  ByteArray one{9};
  EXPECT_TRUE(ReferenceEquals(EncodeUtil::ConvertEndian(one, 1), one));
  EXPECT_THROW(EncodeUtil::ConvertEndian(data, 4), sys::ArgumentException);
}
