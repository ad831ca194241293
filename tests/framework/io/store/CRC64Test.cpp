#include "framework/io/store/CRC64.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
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

// The rule as the system states it, one byte at a time on the signed value.
int64_t ReferenceUpdate(int64_t crc, const ByteArray& buf, int32_t len) {
  const auto& table = CRC64::MakeCrcTable();
  for (int32_t i = 0; i < len; ++i) crc = table[static_cast<std::size_t>((crc ^ buf[i]) & 0xFF)] ^ (crc >> 8);
  return crc;
}

constexpr CRC64::Method kMethods[] = {CRC64::Method::BYTE_LOOP, CRC64::Method::PORTABLE,
                                      CRC64::Method::CARRY_LESS_MULTIPLY};

TEST(CRC64Test, EveryMethodMatchesTheReferenceLoop) {
  // Lengths around the block sizes of the fast paths (16-byte slices, 64-byte
  // folds) and longer random ones; start values inside and outside 32 bits.
  std::mt19937_64 rng(99);
  std::vector<int32_t> lengths;
  for (int32_t n = 1; n <= 200; ++n) lengths.push_back(n);
  for (int32_t n : {255, 256, 257, 1023, 1024, 1025, 4096 + 13, 65536 + 7}) lengths.push_back(n);
  for (int i = 0; i < 20; ++i) lengths.push_back(static_cast<int32_t>(rng() % 20000) + 1);
  const int64_t starts[] = {0xFFFFFFFFLL, 0, 0x12345678, -1, static_cast<int64_t>(0x8000000000000000ULL),
                            0x100000000LL, -0x1234567};
  for (int32_t n : lengths) {
    ByteArray data(n + 5);  // Update reads only the first n bytes
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    for (int64_t start : starts) {
      const int64_t expected = ReferenceUpdate(start, data, n);
      EXPECT_EQ(CRC64::Update(start, data, n), expected) << "n " << n << " start " << start;
      for (auto m : kMethods) {
        EXPECT_EQ(CRC64::UpdateWith(m, start, data, n), expected)
            << "method " << static_cast<int>(m) << " n " << n << " start " << start;
      }
    }
  }
}

// The system's rule without any table: each byte's eight steps worked out
// bit by bit (the inverted branch), on the signed register.
int64_t BitwiseUpdate(int64_t crc, const ByteArray& buf, int32_t len) {
  for (int32_t i = 0; i < len; ++i) {
    int64_t a = (crc ^ buf[i]) & 0xFF;
    for (int k = 0; k < 8; ++k) a = (a & 1) == 0 ? (a >> 1) ^ 0xEDB88320LL : a >> 1;
    crc = a ^ (crc >> 8);
  }
  return crc;
}

TEST(CRC64Test, EveryMethodMatchesTheBitwiseRuleOnRandomInputs) {
  // Lengths on both sides of whole 64-byte blocks of eight 8-byte lanes
  // (below two blocks the lanes are not used), and long ones.
  const struct {
    uint32_t seed;
    int32_t length;
    int64_t start;
  } cases[] = {
      {1, 127, 0xFFFFFFFFLL},   {2, 128, 0xFFFFFFFFLL},    {3, 129, 0},          {4, 191, 0x89ABCDEF},
      {5, 192, 0xFFFFFFFFLL},   {6, 200, 0x1},             {7, 1000, 0xFFFFFFFFLL}, {8, 4096, 0xFFFFFFFFLL},
      {9, 4096 + 63, 0x7FFFFFFF}, {10, 65536 + 8, 0xFFFFFFFFLL}, {11, (1 << 20) + 5, 0xFFFFFFFFLL},
      {12, 1000, -1},           {13, 300, 0x100000000LL},
  };
  for (const auto& c : cases) {
    std::mt19937 rng(c.seed);
    ByteArray data(c.length);
    for (auto& b : data) b = static_cast<uint8_t>(rng());
    const int64_t expected = BitwiseUpdate(c.start, data, c.length);
    for (auto m : kMethods) {
      EXPECT_EQ(CRC64::UpdateWith(m, c.start, data, c.length), expected)
          << "method " << static_cast<int>(m) << " seed " << c.seed << " length " << c.length;
    }
  }
}

TEST(CRC64Test, ChainedUpdatesMatchOneUpdate) {
  std::mt19937 rng(5);
  ByteArray data(10000);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  const int64_t whole = ReferenceUpdate(0xFFFFFFFFLL, data, data.Length());
  for (auto m : kMethods) {
    int64_t crc = 0xFFFFFFFFLL;
    int32_t pos = 0;
    while (pos < data.Length()) {
      const int32_t n = std::min(static_cast<int32_t>(rng() % 300) + 1, data.Length() - pos);
      crc = CRC64::UpdateWith(m, crc, ByteArray::From(data.begin() + pos, data.begin() + pos + n), n);
      pos += n;
    }
    EXPECT_EQ(crc, whole) << "method " << static_cast<int>(m);
  }
}

TEST(CRC64Test, PortableMethodsAreAlwaysSupported) {
  EXPECT_TRUE(CRC64::IsSupported(CRC64::Method::BYTE_LOOP));
  EXPECT_TRUE(CRC64::IsSupported(CRC64::Method::PORTABLE));
#if defined(__x86_64__)
  // Every x86-64 machine this builds for since 2010 has it; the test machine
  // must, or the folding path would go untested.
  EXPECT_EQ(CRC64::IsSupported(CRC64::Method::CARRY_LESS_MULTIPLY),
            __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1"));
  EXPECT_TRUE(CRC64::IsSupported(CRC64::Method::CARRY_LESS_MULTIPLY));
#endif
}

TEST(CRC64Test, BadArgumentsRaiseThePlatformErrors) {
  EXPECT_THROW(CRC64::GetValue(ByteArray()), sys::NullReferenceException);
  EXPECT_THROW(CRC64::Update(0, BytesOf("abc"), 4), sys::IndexOutOfRangeException);
  EXPECT_THROW(CRC64::Update(0, ByteArray(), 1), sys::NullReferenceException);
  for (auto m : kMethods) {
    EXPECT_THROW(CRC64::UpdateWith(m, 0, BytesOf("abc"), 4), sys::IndexOutOfRangeException);
    EXPECT_THROW(CRC64::UpdateWith(m, 0, ByteArray(), 1), sys::NullReferenceException);
  }
}

}  // namespace
}  // namespace orvel
