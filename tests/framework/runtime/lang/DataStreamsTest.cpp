/*
 * Pins the wire format of the data streams using in-memory byte arrays. Reading and writing are
 * first checked separately against literal bytes, because a round trip alone would miss a mistake
 * made the same way on both sides. The remaining tests cover truncated input, the size limit of
 * encoded text, and how a data stream shares position, mark and closing with the stream beneath
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "framework/app/Config.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/lang/DataOutputStream.h"

using namespace orvel;

namespace {

std::shared_ptr<DataInputStream> Over(const ByteArray& bytes) {
  return std::make_shared<DataInputStream>(std::make_shared<ByteArrayInputStream>(bytes));
}

// Collects the bytes while the writer is still open and without flushing or closing it, so every
// write has to reach the underlying array stream at once.
std::vector<uint8_t> Written(const std::function<void(DataOutputStream&)>& write) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  DataOutputStream d(out);
  write(d);
  return out->ToByteArray().ToVector();
}

}  // namespace

TEST(DataInputStream, BigEndianIntegers) {
  auto in = Over(ByteArray{0x00, 0x00, 0x00, 0x01, 0xFF, 0xFF});
  // The mark is set with a limit of 0, yet Reset still returns to it after six bytes have been
  // read.
  in->Mark(0);
  EXPECT_EQ(in->ReadInt(), 1);
  EXPECT_EQ(in->ReadUnsignedShort(), 65535);
  in->Reset();
  // Skipping the int lands on FF FF again. The same two bytes that gave 65535 unsigned now give -1
  // as a signed short.
  EXPECT_EQ(in->SkipBytes(4), 4);
  EXPECT_EQ(in->ReadShort(), -1);
}

TEST(DataInputStream, EveryWidthAndTheLittleEndianInt) {
  // The values are laid end to end, 29 bytes in total, so a read that takes too many or too few
  // bytes shifts all later ones. The final check for 0 available bytes covers the last read too.
  auto in = Over(ByteArray{0x01, 0x00, 0x00, 0x00,               // ReadIntLE
                           0x80, 0x81,                           // ReadByte, ReadUnsignedByte
                           0x02,                                 // ReadBoolean
                           0x30, 0x42,                           // ReadChar
                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE,  // ReadLong
                           0x3F, 0x80, 0x00, 0x00,               // ReadFloat
                           0xC0, 0x00, 0, 0, 0, 0, 0, 0});       // ReadDouble
  EXPECT_EQ(in->ReadIntLE(), 1);
  EXPECT_EQ(in->ReadByte(), -128);
  EXPECT_EQ(in->ReadUnsignedByte(), 0x81);
  // The byte is 2 rather than 1, so a reader that compared with 1 would fail here.
  EXPECT_TRUE(in->ReadBoolean());
  EXPECT_EQ(in->ReadChar(), u'\u3042');
  EXPECT_EQ(in->ReadLong(), -2);
  EXPECT_EQ(in->ReadFloat(), 1.0f);
  // C0 00 has the sign bit set and a biased exponent of 0x400; 1024 - 1023 = 1, which gives -2.0.
  EXPECT_EQ(in->ReadDouble(), -2.0);
  EXPECT_EQ(in->Available(), 0);
}

TEST(DataOutputStream, BytesOfEachValue) {
  struct Case {
    const char* name;
    std::function<void(DataOutputStream&)> write;
    std::vector<uint8_t> bytes;
  };
  // The integer writers keep only the low bits of a wider argument: 0x12345678 as a short leaves
  // 56 78, and 0x1FE as a byte leaves FE. The text form starts with a two-byte big-endian length
  // that counts encoded bytes, not characters: 'a' takes 1 and the kana 3, hence 0, 4.
  const Case cases[] = {
      {"float 1", [](DataOutputStream& d) { d.WriteFloat(1.0f); }, {0x3F, 0x80, 0, 0}},
      {"double 1", [](DataOutputStream& d) { d.WriteDouble(1.0); }, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
      {"int", [](DataOutputStream& d) { d.WriteInt(0x01020304); }, {1, 2, 3, 4}},
      {"long -1", [](DataOutputStream& d) { d.WriteLong(-1); }, std::vector<uint8_t>(8, 0xFF)},
      {"short low 16 bits", [](DataOutputStream& d) { d.WriteShort(0x12345678); }, {0x56, 0x78}},
      {"char", [](DataOutputStream& d) { d.WriteChar(u'\u3042'); }, {0x30, 0x42}},
      {"byte low 8 bits", [](DataOutputStream& d) { d.WriteByte(0x1FE); }, {0xFE}},
      {"booleans", [](DataOutputStream& d) { d.WriteBoolean(true); d.WriteBoolean(false); }, {1, 0}},
      {"utf", [](DataOutputStream& d) { d.WriteUTF(String("aあ")); }, {0, 4, 'a', 0xE3, 0x81, 0x82}},
      {"empty utf", [](DataOutputStream& d) { d.WriteUTF(String(u"")); }, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(Written(c.write), c.bytes) << c.name;
}

TEST(DataStreams, RoundTripOfValues) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  DataOutputStream d(out);
  d.WriteUTF(String("日本語のテキスト"));
  // The smallest subnormal has only its lowest bit set, so any rounding on the way would turn it
  // into zero or another value.
  d.WriteDouble(std::numeric_limits<double>::denorm_min());
  d.WriteFloat(-0.0f);
  d.WriteLong(std::numeric_limits<int64_t>::min());
  auto in = Over(out->ToByteArray());
  EXPECT_EQ(in->ReadUTF(), String("日本語のテキスト"));
  EXPECT_EQ(in->ReadDouble(), std::numeric_limits<double>::denorm_min());
  const float z = in->ReadFloat();
  // -0.0f compares equal to 0.0f, so the sign has to be checked separately.
  EXPECT_TRUE(z == 0.0f && std::signbit(z));
  EXPECT_EQ(in->ReadLong(), std::numeric_limits<int64_t>::min());
}

TEST(DataInputStream, TruncatedValuesRaiseEndOfStream) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::function<void(DataInputStream&)> read;
  };
  // Each input stops short of what its read needs. The two text cases fail at different points:
  // one announces 5 bytes and supplies 2, the other ends inside the two-byte length itself.
  const Case cases[] = {
      {"boolean", {}, [](DataInputStream& d) { d.ReadBoolean(); }},
      {"short", {1}, [](DataInputStream& d) { d.ReadShort(); }},
      {"int", {1, 2, 3}, [](DataInputStream& d) { d.ReadInt(); }},
      {"int le", {1, 2}, [](DataInputStream& d) { d.ReadIntLE(); }},
      {"long", {1, 2, 3, 4, 5, 6, 7}, [](DataInputStream& d) { d.ReadLong(); }},
      // these three must not fill missing bytes with zeros
      {"float", {0x3F, 0x80}, [](DataInputStream& d) { d.ReadFloat(); }},
      {"double", {0x3F, 0xF0, 0, 0}, [](DataInputStream& d) { d.ReadDouble(); }},
      {"utf bytes", {0, 5, 'a', 'b'}, [](DataInputStream& d) { d.ReadUTF(); }},
      {"utf length", {0}, [](DataInputStream& d) { d.ReadUTF(); }},
  };
  for (const Case& c : cases) {
    auto in = Over(ByteArray::From(c.bytes));
    EXPECT_THROW(c.read(*in), sys::EndOfStreamException) << c.name;
  }
}

TEST(DataOutputStream, TextOfMoreThan65535BytesIsRefused) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  DataOutputStream d(out);
  // The length prefix has 16 bits, so 65535 encoded bytes is the limit; the prefix adds 2 more to
  // the size.
  d.WriteUTF(String(u'a', 65535));  // the largest that fits
  EXPECT_EQ(out->Size(), 2 + 65535);
  // 21846 characters are far fewer than 65535, but each takes 3 bytes, so the limit must be tested
  // on the encoded size. The test must also come before the prefix is written, or the size checked
  // next would have grown by 2.
  EXPECT_THROW(d.WriteUTF(String(u'\u3042', 21846)), sys::IOException);  // 65538 bytes
  EXPECT_EQ(out->Size(), 2 + 65535);  // nothing of the refused text was written
}

TEST(DataInputStream, ViewsShareThePositionOfTheUnderlyingStream) {
  ByteArray data{0, 0, 0, 7, 'x', 'y', 0, 0, 0, 9};
  auto base = std::make_shared<ByteArrayInputStream>(data);
  DataInputStream in(base);
  EXPECT_EQ(in.Available(), 10);
  EXPECT_EQ(in.ReadInt(), 7);
  EXPECT_EQ(in.Available(), 6);
  EXPECT_EQ(in.Position(), 4);
  ByteArray b(2);
  EXPECT_EQ(in.ReadFully(b), 2);
  EXPECT_EQ(b[1], 'y');
  // 4 + 2 of the 10 bytes are consumed, and the base stream agrees. The wrapper therefore reads
  // nothing ahead, and code holding the base can go on from the same place.
  EXPECT_EQ(base->Available(), 4);
  EXPECT_EQ(in.ReadInt(), 9);
  // At the end of the data ReadFully reports -1, unlike the typed reads, which throw
  // EndOfStreamException.
  EXPECT_EQ(in.ReadFully(b, 0, 2), -1);
  EXPECT_TRUE(in.MarkSupported());
}

TEST(DataInputStream, StackedOverAnotherDataStream) {
  ByteArray data{0, 1, 0, 2};
  auto inner = std::make_shared<DataInputStream>(std::make_shared<ByteArrayInputStream>(data));
  DataInputStream outer(inner);
  // Mark and Reset pass through both layers. The inner stream reads the second short from where
  // the outer one stopped, and the outer Reset then rewinds past both reads to offset 0.
  outer.Mark(0);
  EXPECT_EQ(outer.ReadShort(), 1);
  EXPECT_EQ(inner->ReadShort(), 2);
  outer.Reset();
  EXPECT_EQ(outer.Available(), 4);
  EXPECT_EQ(outer.ReadInt(), 0x00010002);
}

TEST(DataInputStream, CloseClosesTheUnderlyingStream) {
  ByteArray data{1, 2};
  auto base = std::make_shared<ByteArrayInputStream>(data);
  DataInputStream in(base);
  // Closing the wrapper also closes the stream it was given, so other holders of that stream can't
  // read from it any more.
  in.Close();
  EXPECT_THROW(base->Read(), sys::ObjectDisposedException);
  EXPECT_THROW(in.ReadByte(), sys::ObjectDisposedException);
}

TEST(DataStreams, ReverseTurnsArraysInPlace) {
  // An odd length leaves the middle element where it is; the single-element array below must come
  // back unchanged.
  ByteArray a{1, 2, 3};
  DataInputStream::Reverse(a);
  EXPECT_EQ(a.ToVector(), (std::vector<uint8_t>{3, 2, 1}));
  ByteArray one{7};
  DataOutputStream::Reverse(one);
  EXPECT_EQ(one[0], 7);
}
