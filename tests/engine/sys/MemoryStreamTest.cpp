/*
 * Tests MemoryStream in its two forms, a fixed window onto a caller's array and a growable buffer
 * of its own, and then the binary reader and writer on top of it. Position and length are the
 * state to watch: reads stop at the length, and writes past it either extend the stream or raise,
 * depending on the form.
 */
#include "engine/sys/MemoryStream.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "engine/sys/BinaryReader.h"
#include "engine/sys/BinaryWriter.h"

using sys::ByteArray;
using sys::MemoryStream;

TEST(MemoryStream, RangeOfCallerArrayIsReadInPlace) {
  ByteArray data{1, 2, 3, 4, 5};
  // The window starts at data[1] and spans three bytes, so stream position 0 is data[1]; the last
  // argument makes it read-only.
  MemoryStream m(data, 1, 3, false);
  EXPECT_EQ(m.Length(), 3);
  EXPECT_EQ(m.Position(), 0);
  data[1] = 42;  // the stream sees the caller's change: nothing was copied
  EXPECT_EQ(m.ReadByte(), 42);
  ByteArray out(4);
  // Four bytes are asked for but two remain, so Read returns the short count. At the end it
  // returns 0 and ReadByte returns -1; neither raises.
  EXPECT_EQ(m.Read(out, 0, 4), 2);
  EXPECT_EQ(out[0], 3);
  EXPECT_EQ(out[1], 4);
  EXPECT_EQ(m.Read(out, 0, 4), 0);
  EXPECT_EQ(m.ReadByte(), -1);
  EXPECT_THROW(m.Write(out, 0, 1), sys::NotSupportedException);
}

TEST(MemoryStream, FixedRangeDoesNotGrow) {
  ByteArray data(2);
  MemoryStream m(data);
  m.WriteByte(7);
  m.WriteByte(8);
  EXPECT_EQ(data[0], 7);
  EXPECT_EQ(data[1], 8);
  EXPECT_THROW(m.WriteByte(9), sys::NotSupportedException);
}

TEST(MemoryStream, GrowableWritesSeeksAndFillsGapsWithZero) {
  MemoryStream m;
  ByteArray abc{'a', 'b', 'c'};
  m.Write(abc, 0, 3);
  // Seeking past the end is allowed. The write at 5 then makes the length 6, and bytes 3 and 4,
  // never written, must read as zero.
  EXPECT_EQ(m.Seek(5, sys::SeekOrigin::Begin), 5);
  m.WriteByte('z');
  const ByteArray all = m.ToArray();
  ASSERT_EQ(all.Length(), 6);
  EXPECT_EQ(all[2], 'c');
  EXPECT_EQ(all[3], 0);
  EXPECT_EQ(all[4], 0);
  EXPECT_EQ(all[5], 'z');
  EXPECT_EQ(m.Seek(-1, sys::SeekOrigin::End), 5);
  // From position 5 this would reach -2, before the start.
  EXPECT_THROW(m.Seek(-7, sys::SeekOrigin::Current), sys::IOException);
  // Position was 5; shortening the stream pulls it back to the new end.
  m.SetLength(2);
  EXPECT_EQ(m.Position(), 2);
  EXPECT_EQ(m.ToArray().Length(), 2);
}

// A stream cut shorter keeps its memory for the next writes; the bytes it
// cut never come back, whichever way the stream grows again.
TEST(MemoryStream, BytesCutOffComeBackAsZeroWhenTheStreamGrowsAgain) {
  MemoryStream m;
  const ByteArray text{'a', 'b', 'c', 'd', 'e', 'f'};
  // Leaves stale 'c' to 'f' in memory beyond length 2, then grows to 5 by lengthening, by a single
  // byte at 4 or by a block at 4. All three ways have to clear the gap. SetLength(0) also takes
  // the position back to 0 for the next round.
  const auto grow = [&](int way) {
    m.SetLength(0);
    m.Write(text, 0, 6);
    m.SetLength(2);
    switch (way) {
      case 0: m.SetLength(5); break;
      case 1: m.SetPosition(4); m.WriteByte('z'); break;
      case 2: m.SetPosition(4); m.Write(std::span<const uint8_t>(text.Data(), 1)); break;
    }
  };
  const std::vector<std::vector<uint8_t>> expected = {
      {'a', 'b', 0, 0, 0}, {'a', 'b', 0, 0, 'z'}, {'a', 'b', 0, 0, 'a'}};
  for (int way = 0; way < 3; ++way) {
    grow(way);
    const ByteArray all = m.ToArray();
    EXPECT_EQ(std::vector<uint8_t>(all.begin(), all.end()), expected[static_cast<size_t>(way)]) << way;
    EXPECT_EQ(m.Length(), 5) << way;
  }
  // Appends within the memory already grown, past a reserved capacity too.
  MemoryStream reserved(4);
  for (uint8_t i = 0; i < 100; ++i) reserved.WriteByte(i);
  const ByteArray all = reserved.ToArray();
  ASSERT_EQ(all.Length(), 100);
  for (int32_t i = 0; i < 100; ++i) EXPECT_EQ(all[i], i) << i;
}

TEST(MemoryStream, ArgumentsAndClosedStreamAreErrors) {
  ByteArray data(4);
  // 3 + 2 runs past the four bytes. A negative offset, tested further down, gets the more specific
  // out-of-range error.
  EXPECT_THROW(MemoryStream(data, 3, 2), sys::ArgumentException);
  EXPECT_THROW(MemoryStream(ByteArray(), 0, 0), sys::ArgumentNullException);
  MemoryStream m(data);
  EXPECT_THROW(m.Read(data, -1, 1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(m.Read(data, 2, 3), sys::ArgumentException);
  m.Close();
  EXPECT_THROW(m.ReadByte(), sys::ObjectDisposedException);
  EXPECT_EQ(m.ToArray().Length(), 4);  // the bytes stay readable as an array
}

TEST(BinaryIo, LittleEndianValuesAndEndOfStream) {
  auto m = std::make_shared<MemoryStream>();
  sys::BinaryWriter w(m);
  w.WriteInt32(0x01020304);
  w.WriteInt16(-2);
  // The writer shares the stream and must have passed its bytes on by now, as nothing is flushed
  // here. -2 is 0xFFFE, so its low byte 0xFE comes first.
  const ByteArray bytes = m->ToArray();
  ASSERT_EQ(bytes.Length(), 6);
  EXPECT_EQ(bytes[0], 0x04);
  EXPECT_EQ(bytes[3], 0x01);
  EXPECT_EQ(bytes[4], 0xFE);
  sys::BinaryReader r(std::make_shared<MemoryStream>(bytes));
  EXPECT_EQ(r.ReadInt32(), 0x01020304);
  // Just two bytes are left, and a partial integer is an error, not a short read.
  EXPECT_THROW(r.ReadInt32(), sys::EndOfStreamException);
}
