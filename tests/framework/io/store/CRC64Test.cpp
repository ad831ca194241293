#include "framework/io/store/CRC64.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tests/support/Bytes.h"

namespace orvel {
namespace {

using testsupport::BytesOf;

// What the checksum is meant to equal: zlib's CRC-32 of the input with every
// byte inverted.
int64_t ZlibOfInverted(const ByteArray& data) {
  std::vector<Bytef> inverted(data.begin(), data.end());
  for (auto& b : inverted) b = static_cast<Bytef>(~b);
  return static_cast<int64_t>(crc32(0L, inverted.data(), static_cast<uInt>(inverted.size())));
}

TEST(CRC64Test, TableEntriesFollowTheInvertedBranchRule) {
  const auto& table = CRC64::MakeCrcTable();
  const struct {
    int index;
    int64_t value;
  } cases[] = {{0, 0x2D02EF8D}, {1, 0x5A05DF1B}, {128, 0xC0BA6CAD}, {255, 0}};
  for (const auto& c : cases) EXPECT_EQ(table[c.index], c.value) << "entry " << c.index;
}

TEST(CRC64Test, TableIsTheReflectedCrc32TableBackwards) {
  const auto& table = CRC64::MakeCrcTable();
  const auto* standard = get_crc_table();
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(table[i], static_cast<int64_t>(standard[255 - i])) << "entry " << i;
    EXPECT_GE(table[i], 0);
    EXPECT_LE(table[i], 0xFFFFFFFFLL);
  }
}

TEST(CRC64Test, KnownValues) {
  EXPECT_EQ(CRC64::GetValue(ByteArray(0)), 0);
  EXPECT_EQ(CRC64::GetValue(BytesOf("abc")), 0x359A67D0);
  EXPECT_EQ(CRC64::SIZE, 8);
}

TEST(CRC64Test, EqualsZlibCrc32OfInvertedBytes) {
  std::mt19937 rng(12345);
  auto random = [&rng](int n) {
    ByteArray a(n);
    for (auto& b : a) b = static_cast<uint8_t>(rng());
    return a;
  };
  ByteArray allValues(256);
  for (int i = 0; i < 256; ++i) allValues[i] = static_cast<uint8_t>(i);
  ByteArray zeros(1000);
  ByteArray ones(1000);
  std::memset(ones.Data(), 0xFF, 1000);
  const struct {
    const char* name;
    ByteArray data;
  } cases[] = {
      {"empty", ByteArray(0)},      {"one byte", BytesOf("a")},
      {"abc", BytesOf("abc")},        {"text", BytesOf("The quick brown fox jumps over the lazy dog")},
      {"all values", allValues},    {"zeros", zeros},
      {"0xFF bytes", ones},         {"random 7", random(7)},
      {"random 4096", random(4096)}, {"random 65537", random(65537)},
  };
  for (const auto& c : cases) {
    const int64_t v = CRC64::GetValue(c.data);
    EXPECT_EQ(v, ZlibOfInverted(c.data)) << c.name;
    EXPECT_GE(v, 0) << c.name;
    EXPECT_LE(v, 0xFFFFFFFFLL) << c.name;
  }
}

TEST(CRC64Test, UpdateFoldsOnlyTheGivenLength) {
  const ByteArray data = BytesOf("abcdef");
  const int64_t start = 0xFFFFFFFFLL;
  // Folding in two steps gives what one step over the same prefix gives.
  const int64_t whole = CRC64::Update(start, data, 6);
  EXPECT_EQ(CRC64::Update(CRC64::Update(start, BytesOf("abc"), 3), BytesOf("def"), 3), whole);
  // Only the prefix counts.
  EXPECT_EQ(CRC64::Update(start, data, 3) ^ start, 0x359A67D0);
  for (int32_t len : {0, -1, -100}) {
    EXPECT_EQ(CRC64::Update(0x1234, data, len), 0x1234) << "len " << len;
    EXPECT_EQ(CRC64::Update(0x1234, ByteArray(), len), 0x1234) << "null, len " << len;
  }
}

TEST(CRC64Test, BadArgumentsRaiseThePlatformErrors) {
  EXPECT_THROW(CRC64::GetValue(ByteArray()), sys::NullReferenceException);
  EXPECT_THROW(CRC64::Update(0, BytesOf("abc"), 4), sys::IndexOutOfRangeException);
  EXPECT_THROW(CRC64::Update(0, ByteArray(), 1), sys::NullReferenceException);
}

}  // namespace
}  // namespace orvel
