/*
 * Pins down the bit helpers with fixed values: mask tests, setting and clearing bits, and packing
 * two halves into an integer twice as wide. The 8-bit cases also fix the return types at compile
 * time. Join and Split are checked separately against known numbers, then together as a round trip
 * over signed edge values.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <type_traits>

#include "framework/runtime/util/BitUtil.h"

namespace orvel {
namespace {

TEST(BitUtil, ChecksAndMasks) {
  EXPECT_TRUE(BitUtil::Check(0x0C, 0x04));
  EXPECT_FALSE(BitUtil::Check(0x0C, 0x03));
  EXPECT_FALSE(BitUtil::CheckAll(0x0C, 0x06));
  EXPECT_TRUE(BitUtil::CheckAll(0x0C, 0x0C));
  // An empty mask asks for no bits, so CheckAll holds for every value here, zero included.
  for (int32_t v : {0, 1, -1, 0x7FFFFFFF}) EXPECT_TRUE(BitUtil::CheckAll(v, 0)) << v;
  // Bit 40 would be lost if the arguments were narrowed to 32 bits.
  EXPECT_TRUE(BitUtil::Check(int64_t{1} << 40, int64_t{1} << 40));
  EXPECT_TRUE(BitUtil::CheckAll(int64_t{-1}, int64_t{0x700000000}));

  EXPECT_EQ(BitUtil::Off(-1, 1), -2);
  EXPECT_EQ(BitUtil::Off(int64_t{-1}, int64_t{1}), int64_t{-2});
  EXPECT_EQ(BitUtil::On(int64_t{1}, int64_t{1} << 33), (int64_t{1} << 33) | 1);
  // 0x0001 | 0x8000 is 0x8001, which reads as -32767 in 16 signed bits.
  EXPECT_EQ(BitUtil::On(int16_t{1}, int16_t{-32768}), int16_t{-32767});
  EXPECT_EQ(BitUtil::Off(int16_t{-1}, int16_t{0x0F}), int16_t{-16});
}

TEST(BitUtil, EightBitFormsWidenOnlyInOn) {
  EXPECT_EQ(BitUtil::On(uint8_t{1}, uint8_t{128}), 129);
  EXPECT_EQ(BitUtil::On(int8_t{1}, int8_t{-128}), -127);
  EXPECT_EQ(BitUtil::Off(uint8_t{0xFF}, uint8_t{0x0F}), uint8_t{0xF0});
  EXPECT_EQ(BitUtil::Off(int8_t{-1}, int8_t{1}), int8_t{-2});
  // EXPECT_EQ promotes small integers before comparing, so only a type check can tell an int32_t
  // result from an 8-bit one.
  static_assert(std::is_same_v<decltype(BitUtil::On(uint8_t{}, uint8_t{})), int32_t>);
  static_assert(std::is_same_v<decltype(BitUtil::On(int8_t{}, int8_t{})), int32_t>);
  static_assert(std::is_same_v<decltype(BitUtil::Off(uint8_t{}, uint8_t{})), uint8_t>);
  static_assert(std::is_same_v<decltype(BitUtil::Off(int8_t{}, int8_t{})), int8_t>);
}

TEST(BitUtil, JoinPacksHalves) {
  EXPECT_EQ(BitUtil::Join(int16_t{1}, int16_t{2}), 65538);
  EXPECT_EQ(BitUtil::Join(int16_t{-1}, int16_t{-1}), -1);
  // The low half enters as raw bits, without its sign reaching the high half: 4294967296 +
  // 4294967295 = 8589934591.
  EXPECT_EQ(BitUtil::Join(int32_t{1}, int32_t{-1}), int64_t{8589934591});
  EXPECT_EQ(BitUtil::Join(int8_t{1}, int8_t{-1}), int16_t{511});
  EXPECT_EQ(BitUtil::Join(uint8_t{200}, uint8_t{1}), static_cast<int16_t>(200 * 256 + 1));
}

TEST(BitUtil, SplitUndoesJoin) {
  EXPECT_EQ(BitUtil::Split(int32_t{65538}), (std::array<int16_t, 2>{1, 2}));
  EXPECT_EQ(BitUtil::Split(int32_t{-1}), (std::array<int16_t, 2>{-1, -1}));
  EXPECT_EQ(BitUtil::Split(int16_t{0x1234}), (std::array<int8_t, 2>{18, 52}));
  // Split returns signed bytes, so 200 (0xC8) comes back as -56 with the same bits.
  EXPECT_EQ(BitUtil::Split(BitUtil::Join(uint8_t{200}, uint8_t{7})), (std::array<int8_t, 2>{-56, 7}));

  const int32_t ints[] = {0, 1, -1, 0x7FFFFFFF, INT32_MIN, 12345, -98765};
  for (int32_t h : ints) {
    for (int32_t l : ints) {
      EXPECT_EQ(BitUtil::Split(BitUtil::Join(h, l)), (std::array<int32_t, 2>{h, l})) << h << " " << l;
    }
  }
  const int16_t shorts[] = {0, 1, -1, 32767, -32768, 1234};
  for (int16_t h : shorts) {
    for (int16_t l : shorts) {
      EXPECT_EQ(BitUtil::Split(BitUtil::Join(h, l)), (std::array<int16_t, 2>{h, l})) << h << " " << l;
    }
  }
  const int8_t bytes[] = {0, 1, -1, 127, -128, 42};
  for (int8_t h : bytes) {
    for (int8_t l : bytes) {
      // Unary plus promotes int8_t to int, so a failure prints a number instead of a character.
      EXPECT_EQ(BitUtil::Split(BitUtil::Join(h, l)), (std::array<int8_t, 2>{h, l})) << +h << " " << +l;
    }
  }
}

TEST(BitUtil, SplitResultsAreValuesThatLaterCallsDoNotTouch) {
  const auto first = BitUtil::Split(int32_t{65538});
  const auto second = BitUtil::Split(int32_t{-1});
  // Checked only after the second Split, so a result buffer shared between calls would show up as
  // {-1, -1}.
  EXPECT_EQ(first, (std::array<int16_t, 2>{1, 2}));
  EXPECT_EQ(second, (std::array<int16_t, 2>{-1, -1}));
}

}  // namespace
}  // namespace orvel
