#include "framework/io/serial/ByteListOutputStream.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Bytes.h"

namespace orvel {
namespace {

using testsupport::VectorOf;

ByteArray Counting(int32_t n, int32_t from = 0) {
  ByteArray a(n);
  for (int32_t i = 0; i < n; ++i) a[i] = static_cast<uint8_t>(from + i);
  return a;
}

std::vector<uint8_t> CountingVector(int32_t n, int32_t from = 0) { return VectorOf(Counting(n, from)); }

// Fills a stream with the bytes 0, 1, 2, ... (mod 256) in different ways.
struct FillCase {
  const char* name;
  int32_t total;
  int32_t blockSize;  // 0: one byte at a time
};

TEST(ByteListOutputStreamTest, BytesComeBackInOrderAcrossChunks) {
  const FillCase cases[] = {
      {"600 single bytes", 600, 0}, {"600 in one block", 600, 600}, {"600 in blocks of 7", 600, 7},
      {"exactly one chunk", 256, 0}, {"one past a chunk", 257, 64}, {"empty", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteListOutputStream s;
    const ByteArray all = Counting(c.total);
    if (c.blockSize == 0) {
      for (int32_t i = 0; i < c.total; ++i) s.Write(all[i] + 0x300);  // only the low 8 bits count
    } else {
      for (int32_t off = 0; off < c.total; off += c.blockSize) {
        s.Write(all, off, std::min(c.blockSize, c.total - off));
      }
    }
    EXPECT_EQ(s.Size(), c.total);
    EXPECT_EQ(VectorOf(s.ToByteArray()), VectorOf(all));
  }
}

TEST(ByteListOutputStreamTest, RangeReadAcrossTheChunkBorder) {
  ByteListOutputStream s;
  s.Write(Counting(600));
  EXPECT_EQ(s.ToByteArray().Length(), 600);
  EXPECT_EQ(VectorOf(s.ToByteArray(250, 10)), CountingVector(10, 250));
  EXPECT_EQ(VectorOf(s.ToByteArray(500, 100)), CountingVector(100, 500));
  // Into a caller's array, which is returned.
  ByteArray dst(10);
  const ByteArray r = s.ToByteArray(510, 10, dst);
  EXPECT_TRUE(ReferenceEquals(r, dst));
  EXPECT_EQ(VectorOf(dst), CountingVector(10, 510));
}

TEST(ByteListOutputStreamTest, RangeReadStopsAtTheEndOfTheChunks) {
  ByteListOutputStream s;
  s.Write(Counting(300));  // two chunks: 512 bytes held
  // Bytes of the last chunk beyond the size are copied as they stand (zero
  // here); beyond the last chunk nothing is copied.
  const ByteArray r = s.ToByteArray(290, 300);
  ASSERT_EQ(r.Length(), 300);
  std::vector<uint8_t> expected = CountingVector(10, 290);
  expected.resize(300, 0);
  EXPECT_EQ(VectorOf(r), expected);
  ByteArray dst{9, 9, 9};
  EXPECT_EQ(VectorOf(s.ToByteArray(600, 3, dst)), (std::vector<uint8_t>{9, 9, 9}));
}

TEST(ByteListOutputStreamTest, ResetKeepsTheFirstChunkAsItIs) {
  ByteListOutputStream s;
  s.Write(Counting(300, 1));
  s.Reset();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.ToByteArray().Length(), 0);
  s.Write(0xAA);
  EXPECT_EQ(VectorOf(s.ToByteArray()), std::vector<uint8_t>{0xAA});
  // The old bytes of the first chunk are still there behind the new one; the
  // second chunk (which held 1, 2, ...) is gone, so a range read stops at 256.
  EXPECT_EQ(VectorOf(s.ToByteArray(0, 3)), (std::vector<uint8_t>{0xAA, 2, 3}));
  EXPECT_EQ(VectorOf(s.ToByteArray(253, 5)), (std::vector<uint8_t>{254, 255, 0, 0, 0}));
}

TEST(ByteListOutputStreamTest, SizedConstructorAcceptsWrites) {
  for (int32_t size : {0, -5, 1, 600}) {
    SCOPED_TRACE(size);
    ByteListOutputStream s(size);
    s.Write(Counting(700));
    EXPECT_EQ(VectorOf(s.ToByteArray()), CountingVector(700));
  }
}

TEST(ByteListOutputStreamTest, BadRangesAreRefusedBeforeWriting) {
  ByteListOutputStream s;
  const ByteArray src = Counting(10);
  EXPECT_THROW(s.Write(src, 5, 6), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(s.Write(src, -1, 2), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(s.Write(ByteArray(), 0, 1), sys::ArgumentNullException);
  s.Write(src, 3, 0);
  s.Write(src, 3, -4);
  EXPECT_EQ(s.Size(), 0);
  s.Write(1);
  EXPECT_THROW(s.ToByteArray(-1, 2), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(s.ToByteArray(0, -2), sys::ArgumentOutOfRangeException);
  ByteArray small(2);
  EXPECT_THROW(s.ToByteArray(0, 5, small), sys::ArgumentException);
}

TEST(ByteListOutputStreamTest, WritingAfterCloseIsRefused) {
  ByteListOutputStream s;
  s.Write(Counting(5));
  s.Close();
  EXPECT_EQ(s.Size(), 0);
  EXPECT_EQ(s.ToByteArray().Length(), 0);
  EXPECT_THROW(s.Write(1), sys::ObjectDisposedException);
  EXPECT_THROW(s.Write(Counting(3)), sys::ObjectDisposedException);
  s.Flush();
}

}  // namespace
}  // namespace orvel
