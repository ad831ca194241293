#include "framework/io/store/Compressor.h"

#include "framework/app/Config.h"
#include "tests/support/Bytes.h"
#include "tests/support/TestSupport.h"
#include "tests/framework/io/store/ReferenceCompressor.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace orvel {
namespace {

using testsupport::BytesOf;
using testsupport::VectorOf;

int32_t BitCount(const ByteArray& block) {
  return static_cast<int32_t>((uint32_t{block[0]} << 24) | (uint32_t{block[1]} << 16) |
                              (uint32_t{block[2]} << 8) | block[3]);
}

TEST(CompressorTest, ProducesTheFixedBlockFormat) {
  const struct {
    const char* input;
    std::vector<uint8_t> block;
  } cases[] = {
      // Tree of 31 bits, then the codes 1, 00 and 01 of a, b and c.
      {"abc", {0x00, 0x00, 0x00, 0x24, 0x14, 0x73, 0xCC, 0xB0, 0x08}},
      // 20-bit tree with the leaf written twice, then four 0 bits.
      {"aaaa", {0x00, 0x00, 0x00, 0x18, 0x86, 0x19, 0x06}},
  };
  for (const auto& c : cases) {
    const ByteArray block = Compressor::Compress(BytesOf(c.input));
    EXPECT_EQ(VectorOf(block), c.block) << c.input;
    EXPECT_EQ(VectorOf(Compressor::Expand(ByteArray::From(c.block))), VectorOf(BytesOf(c.input))) << c.input;
  }
}

TEST(CompressorTest, OneDistinctValueCostsOneBitPerByte) {
  for (int n : {1, 4, 7, 100, 5000}) {
    const ByteArray data = BytesOf(std::string(static_cast<std::size_t>(n), 'z'));
    const ByteArray block = Compressor::Compress(data);
    EXPECT_EQ(BitCount(block), 20 + n) << n;
    EXPECT_EQ(block.Length(), 4 + (20 + n + 7) / 8) << n;
    EXPECT_EQ(VectorOf(Compressor::Expand(block)), VectorOf(data)) << n;
  }
}

TEST(CompressorTest, NullAndEmptyInputsAreReturnedUnchanged) {
  const ByteArray empty(0);
  EXPECT_TRUE(ReferenceEquals(Compressor::Compress(empty), empty));
  EXPECT_TRUE(ReferenceEquals(Compressor::Expand(empty), empty));
  EXPECT_TRUE(Compressor::Compress(ByteArray()).IsNull());
  EXPECT_TRUE(Compressor::Expand(ByteArray()).IsNull());
}

TEST(CompressorTest, RoundTripsAndPadsTheLastByteWithZeros) {
  std::mt19937 rng(99);
  auto random = [&rng](int n, int range) {
    ByteArray a(n);
    for (auto& b : a) b = static_cast<uint8_t>(rng() % static_cast<unsigned>(range));
    return a;
  };
  ByteArray allValues(256);
  for (int i = 0; i < 256; ++i) allValues[i] = static_cast<uint8_t>(255 - i);
  ByteArray allValuesSkewed(256 * 9);
  for (int i = 0; i < allValuesSkewed.Length(); ++i) allValuesSkewed[i] = static_cast<uint8_t>(i % 9 == 0 ? i / 9 : 0);
  // Fibonacci counts make the deepest tree a few thousand bytes can make.
  std::vector<uint8_t> fib;
  for (int v = 0, a = 1, b = 1; v < 18; ++v, a += b, std::swap(a, b)) fib.insert(fib.end(), static_cast<std::size_t>(a), static_cast<uint8_t>(v * 13));
  const struct {
    const char* name;
    ByteArray data;
  } cases[] = {
      {"one byte", ByteArray{0x00}},
      {"two values", BytesOf("abababbbba")},
      {"text", BytesOf("セーブデータ save data 0123456789 save data")},
      {"all 256 values once", allValues},
      {"all 256 values, one common", allValuesSkewed},
      {"deep tree", ByteArray::From(fib)},
      {"random small alphabet", random(3000, 5)},
      {"random bytes beyond the first buffer", random(20000, 256)},
  };
  for (const auto& c : cases) {
    const ByteArray block = Compressor::Compress(c.data);
    ASSERT_FALSE(block.IsNull()) << c.name;
    const int32_t bits = BitCount(block);
    ASSERT_EQ(block.Length(), 4 + (bits + 7) / 8) << c.name;
    if (bits % 8 != 0) {
      EXPECT_EQ(block[block.Length() - 1] >> (bits % 8), 0) << c.name;
    }
    EXPECT_EQ(VectorOf(Compressor::Expand(block)), VectorOf(c.data)) << c.name;
  }
}

TEST(CompressorTest, ExpandOfABrokenBitStreamGivesNull) {
  // Tree: inner node, left leaf 'A', then bit 1 = no right branch (11 bits),
  // followed by one code bit.
  const ByteArray leftOnlyCode0{0x00, 0x00, 0x00, 0x0C, 0x06, 0x05};
  const ByteArray leftOnlyCode1{0x00, 0x00, 0x00, 0x0C, 0x06, 0x0D};
  // Tree of a lone leaf 'A' at the root (9 bits).
  const ByteArray rootLeaf{0x00, 0x00, 0x00, 0x09, 0x83, 0x00};
  const ByteArray rootLeafMoreBits{0x00, 0x00, 0x00, 0x0A, 0x83, 0x00};
  // "abc" with a bit count that claims more than the block holds.
  const ByteArray claimsTooMuch{0x00, 0x00, 0x00, 0x40, 0x14, 0x73, 0xCC, 0xB0, 0x08};
  const ByteArray claimsHuge{0x7F, 0xFF, 0xFF, 0xFF, 0x14, 0x73, 0xCC, 0xB0, 0x08};

  EXPECT_EQ(VectorOf(Compressor::Expand(leftOnlyCode0)), std::vector<uint8_t>{'A'});
  EXPECT_TRUE(Compressor::Expand(leftOnlyCode1).IsNull());
  const ByteArray none = Compressor::Expand(rootLeaf);
  ASSERT_FALSE(none.IsNull());
  EXPECT_EQ(none.Length(), 0);
  EXPECT_TRUE(Compressor::Expand(rootLeafMoreBits).IsNull());
  EXPECT_TRUE(Compressor::Expand(claimsTooMuch).IsNull());
  EXPECT_TRUE(Compressor::Expand(claimsHuge).IsNull());
}

TEST(CompressorTest, ExpandRaisesForAShortHeaderOrTree) {
  const struct {
    const char* name;
    std::vector<uint8_t> block;
  } cases[] = {
      {"one byte", {0x00}},
      {"three bytes", {0x00, 0x00, 0x24}},
      {"header only", {0x00, 0x00, 0x00, 0x24}},
      {"tree cut short", {0x00, 0x00, 0x00, 0x24, 0x14, 0x73}},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(Compressor::Expand(ByteArray::From(c.block)), sys::IndexOutOfRangeException) << c.name;
  }
  // All-zero bits describe an endless chain of inner nodes: refused once the
  // tree outgrows what 256 values can need, long before the block ends.
  ByteArray zeros(4 + 4096);
  EXPECT_THROW(Compressor::Expand(zeros), sys::FormatException);
}

TEST(CompressorTest, DamagedBlocksNeverCrash) {
  // Every cut and every single flipped bit of a real block either decodes to
  // something, gives null, or raises one of the system's errors.
  const ByteArray block = Compressor::Compress(BytesOf("record data: 0001 0002 0003 セーブ"));
  for (int32_t len = 1; len < block.Length(); ++len) {
    ByteArray cut = ByteArray::From(block.Span().first(static_cast<std::size_t>(len)));
    try {
      const ByteArray out = Compressor::Expand(cut);
      if (!out.IsNull()) {
        EXPECT_LE(out.Length(), len * 8) << "cut " << len;
      }
    } catch (const sys::Exception&) {
    }
  }
  for (int32_t bit = 0; bit < block.Length() * 8; ++bit) {
    ByteArray flipped = block.Clone();
    flipped[bit / 8] = static_cast<uint8_t>(flipped[bit / 8] ^ (1 << (bit % 8)));
    try {
      const ByteArray out = Compressor::Expand(flipped);
      if (!out.IsNull()) {
        EXPECT_LE(out.Length(), block.Length() * 8) << "bit " << bit;
      }
    } catch (const sys::Exception&) {
    }
  }
}

// Inputs of many shapes: uniform bytes, skewed (geometric) bytes, a few
// values, long runs, deep trees from Fibonacci-like weights, and every length
// from 1 byte up.
std::vector<ByteArray> DifferentialInputs() {
  std::mt19937 rng(2025);
  std::vector<ByteArray> inputs;
  auto make = [&](int32_t n, const std::function<uint8_t()>& next) {
    ByteArray a(n);
    for (auto& b : a) b = next();
    inputs.push_back(a);
  };
  for (int32_t n = 1; n <= 64; ++n) make(n, [&] { return static_cast<uint8_t>(rng() % 6); });
  for (int32_t n : {100, 1000, 5000, 70000}) {
    make(n, [&] { return static_cast<uint8_t>(rng()); });
    std::geometric_distribution<int> geo(0.3);
    make(n, [&] { return static_cast<uint8_t>(std::min(geo(rng), 255)); });
    make(n, [&] { return static_cast<uint8_t>(rng() % 3 == 0 ? rng() % 256 : 0); });
    make(n, [&] { return static_cast<uint8_t>('a' + rng() % 2); });
  }
  // Weights 1, 1, 2, 3, 5, ... give one code per depth, 24 deep.
  std::vector<uint8_t> fib;
  int64_t a = 1, b = 1;
  for (int v = 0; v < 25; ++v) {
    fib.insert(fib.end(), static_cast<std::size_t>(a), static_cast<uint8_t>(v * 7));
    const int64_t c = a + b;
    a = b;
    b = c;
  }
  std::shuffle(fib.begin(), fib.end(), rng);
  inputs.push_back(ByteArray::From(fib));
  return inputs;
}

TEST(CompressorDifferential, CompressMatchesThePlainCoderBlockForBlock) {
  for (const ByteArray& input : DifferentialInputs()) {
    const ByteArray block = Compressor::Compress(input);
    ASSERT_EQ(VectorOf(block), VectorOf(storetest::Compress(input))) << "input of " << input.Length() << " bytes";
    EXPECT_EQ(VectorOf(Compressor::Expand(block)), VectorOf(input)) << "input of " << input.Length() << " bytes";
  }
}

// What Expand gives: the bytes, null, or the name of the error.
std::string Outcome(const std::function<ByteArray()>& expand) {
  try {
    const ByteArray out = expand();
    if (out.IsNull()) return "null";
    return "bytes:" + std::string(out.begin(), out.end());
  } catch (const sys::IndexOutOfRangeException&) {
    return "IndexOutOfRangeException";
  } catch (const sys::FormatException&) {
    return "FormatException";
  }
}

TEST(CompressorDifferential, ExpandMatchesTheTreeWalkOnDamagedBlocks) {
  // Real blocks with flipped bits, cut ends, wrong bit counts and trailing
  // bytes: codes that run into the spare bits or past the count, missing
  // branches and early ends must all come out as the bit-by-bit walk has them.
  std::mt19937 rng(77);
  std::vector<ByteArray> blocks;
  for (const ByteArray& input : DifferentialInputs()) {
    if (input.Length() > 6000) continue;
    blocks.push_back(Compressor::Compress(input));
  }
  for (int round = 0; round < 4000; ++round) {
    ByteArray block = blocks[rng() % blocks.size()].Clone();
    switch (round % 5) {
      case 0:  // flipped bits
        for (int k = 0; k < 1 + static_cast<int>(rng() % 3); ++k) {
          const auto bit = static_cast<int32_t>(rng() % static_cast<uint32_t>(block.Length() * 8));
          block[bit / 8] = static_cast<uint8_t>(block[bit / 8] ^ (1 << (bit % 8)));
        }
        break;
      case 1:  // cut short
        block = ByteArray::From(block.Span().first(rng() % static_cast<uint32_t>(block.Length()) + 1));
        break;
      case 2: {  // a bit count a little off either way
        const int32_t n = BitCount(block) + static_cast<int32_t>(rng() % 41) - 20;
        for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(static_cast<uint32_t>(n) >> (24 - 8 * i));
        break;
      }
      case 3: {  // random bytes after the end, counted or not
        std::vector<uint8_t> longer = VectorOf(block);
        for (int k = 0; k < 1 + static_cast<int>(rng() % 12); ++k) longer.push_back(static_cast<uint8_t>(rng()));
        block = ByteArray::From(longer);
        const int32_t n = BitCount(block) + static_cast<int32_t>(rng() % 97);
        for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(static_cast<uint32_t>(n) >> (24 - 8 * i));
        break;
      }
      default:  // random body under a real header and tree start
        for (int32_t i = std::min<int32_t>(block.Length(), 12); i < block.Length(); ++i) {
          block[i] = static_cast<uint8_t>(rng());
        }
        break;
    }
    const std::string fast = Outcome([&] { return Compressor::Expand(block); });
    const std::string plain = Outcome([&] { return storetest::Expand(block); });
    ASSERT_EQ(fast, plain) << "round " << round;
  }
}

TEST(CompressorTest, CallsOnSeveralThreadsDoNotDisturbEachOther) {
  std::vector<ByteArray> inputs;
  for (int t = 0; t < 4; ++t) {
    ByteArray a(4000);
    for (int i = 0; i < a.Length(); ++i) a[i] = static_cast<uint8_t>((i * (t + 3)) % (7 + 40 * t));
    inputs.push_back(a);
  }
  std::vector<int> failures(inputs.size(), 0);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < inputs.size(); ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 20; ++round) {
        if (!SequenceEqual(Compressor::Expand(Compressor::Compress(inputs[t])), inputs[t])) ++failures[t];
      }
    });
  }
  for (auto& th : threads) th.join();
  for (std::size_t t = 0; t < inputs.size(); ++t) EXPECT_EQ(failures[t], 0) << "thread " << t;
}

}  // namespace
}  // namespace orvel

namespace {

struct TimingSwitches {
  bool print, logCompress;
  bool logged;
};

class CompressorTiming : public ::testing::TestWithParam<TimingSwitches> {};

TEST_P(CompressorTiming, StepsAreLoggedOnlyWithBothSwitchesOn) {
  const auto [print, logCompress, logged] = GetParam();
  const bool oldPrint = orvel::Config::PRINT, oldCompress = orvel::Config::LOG_COMPRESS;
  orvel::Config::PRINT = print;
  orvel::Config::LOG_COMPRESS = logCompress;
  testsupport::ConsoleCapture console;
  const sys::ByteArray packed = orvel::Compressor::Compress(sys::ByteArray{1, 2, 2, 3, 3, 3});
  orvel::Compressor::Expand(packed);
  orvel::Config::PRINT = oldPrint;
  orvel::Config::LOG_COMPRESS = oldCompress;
  for (const char16_t* label : {u"符号化時間=", u"圧縮時間=", u"解凍時間="}) {
    EXPECT_EQ(console.Contains(sys::String(label)), logged) << sys::String(label);
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, CompressorTiming,
                         ::testing::Values(TimingSwitches{true, true, true}, TimingSwitches{true, false, false},
                                           TimingSwitches{false, true, false}),
                         [](const auto& info) {
                           return std::string(info.param.print ? "Print" : "NoPrint") +
                                  (info.param.logCompress ? "LogCompress" : "NoLogCompress");
                         });

}  // namespace
