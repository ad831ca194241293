// Arrays, serialisable objects, values by type, enumerations, geometry,
// version marks and final-deserialise hooks of StreamUtil.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/sys/MemoryStream.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/Circle.h"
#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/Cylinder.h"
#include "framework/runtime/type/CylinderF.h"
#include "framework/runtime/type/Location.h"
#include "framework/runtime/type/Padding.h"
#include "framework/runtime/type/PaddingF.h"
#include "framework/runtime/type/Point.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/type/RectF.h"
#include "framework/runtime/type/Size.h"
#include "framework/runtime/type/SizeF.h"
#include "tests/support/ByteStreams.h"
#include "tests/support/Bytes.h"

using namespace orvel;

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::BigEndian32;
using testsupport::Concat;
using testsupport::InputOf;
using testsupport::WrittenBy;

// A stream that cannot tell how much is left (Remaining -1), as a stream
// over a network answer.
class UnknownLengthInput : public InputStream {
 public:
  // Keeps its own copy of the bytes, so a test may build the argument from a temporary.
  explicit UnknownLengthInput(Bytes bytes) : bytes_(std::move(bytes)) {}
  using InputStream::Read;
  // Hands out one byte as 0 to 255, or -1 at the end. The end is tested before indexing, so calls
  // after the last byte keep giving -1 and at_ stays equal to the length.
  int32_t Read() override { return at_ < bytes_.size() ? bytes_[at_++] : -1; }
  int32_t Read(const ByteArray& b, int32_t off, int32_t len) override {
    // The end is reported as -1 rather than 0, which lets a caller that loops until it has len
    // bytes stop instead of spinning. Here b is not touched.
    if (at_ >= bytes_.size()) return -1;
    // A short count is returned when fewer than len bytes are left: with 3 bytes left and len 8, n
    // ends at 3 and only b[off] to b[off + 2] are set.
    int32_t n = 0;
    while (n < len && at_ < bytes_.size()) b[off + n++] = bytes_[at_++];
    return n;
  }
  // Both Read forms advance at_, so this is the number of bytes a reader has taken.
  // DamagedCountsFailBeforeAllocating uses it to see how far a failed read got.
  std::size_t Consumed() const { return at_; }

 private:
  Bytes bytes_;
  std::size_t at_ = 0;
};

// A saved object of the game's kind: held by shared_ptr, written by itself.
class Pilot : public ISerializable {
 public:
  int32_t level = 0;
  // Left unset it is a missing string, which goes out as the length -1 with no characters after
  // it. PresenceByteAndNoDataRule counts on that.
  String name;
  // Writes only the fields, level first. The byte that says whether an object is there comes from
  // StreamUtil, not from here, so a change to these lines also changes the sizes and bytes
  // expected by the array and object tests.
  void Serialize(const OutputStreamPtr& os) const override {
    StreamUtil::WriteInt(os, level);
    StreamUtil::WriteString(os, name);
  }
  // Must read in the order Serialize writes, because the data has no field tags: swapping the
  // lines would take the level as the length of the name.
  void Deserialize(const InputStreamPtr& is) override {
    level = StreamUtil::ReadInt(is);
    name = StreamUtil::ReadString(is);
  }
};

// Has a 16-bit base and no name table, so it covers two cases: array elements widened to 32 bits,
// and WriteEnum falling back to the number.
enum class Rank : int16_t { Cadet = 0, Ace = 7 };
// Has a name table below. No enumerator is 0, so a result of Clear or Storm cannot come from a
// zero-filled value.
enum class Weather { Clear = 1, Storm = 2 };

}  // namespace

// Names for WriteEnum / ReadEnum, found next to the enumeration.
namespace {
// Static storage matters here, because OrvelEnumNames returns a span that points into this table
// without owning it.
constexpr EnumName<Weather> kWeatherNames[] = {{Weather::Clear, u"Clear"}, {Weather::Storm, u"Storm"}};
// Found by argument-dependent lookup, so it has to stay in the same namespace as Weather. The
// parameter has no name because only its type is used, to pick the overload.
std::span<const EnumName<Weather>> OrvelEnumNames(Weather) { return kWeatherNames; }
}  // namespace

// Each row is checked in both directions against the same bytes: the writer must produce them and
// the reader must accept them. A missing array is the count -1 in the chosen width, so width 2
// gives FF FF. The width changes the count alone; the element 5 takes four bytes in each row that
// has it.
TEST(StreamUtilArray, CountPrefixOfEachWidth) {
  struct Case {
    const char* name;
    int32_t width;
    IntArray array;
    Bytes bytes;
  };
  const Case cases[] = {
      {"missing, width 4", 4, IntArray(), {0xFF, 0xFF, 0xFF, 0xFF}},
      {"missing, width 1", 1, IntArray(), {0xFF}},
      {"missing, width 2", 2, IntArray(), {0xFF, 0xFF}},
      {"missing, width 8", 8, IntArray(), Bytes(8, 0xFF)},
      {"empty, width 4", 4, IntArray(0), {0, 0, 0, 0}},
      {"one, width 1", 1, IntArray{5}, {1, 0, 0, 0, 5}},
      {"one, width 2", 2, IntArray{5}, {0, 1, 0, 0, 0, 5}},
      {"one, width 8", 8, IntArray{5}, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 5}},
      {"other widths act as 4", 3, IntArray{5}, {0, 0, 0, 1, 0, 0, 0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WrittenBy([&](auto& o) { StreamUtil::WriteArray(o, c.array, c.width); }), c.bytes);
    const IntArray back = StreamUtil::ReadArray<IntArray>(InputOf(c.bytes), c.width);
    // Compares the missing state separately, since a missing array (count -1) and an empty one
    // (count 0) must not turn into each other on the way back.
    EXPECT_EQ(back.IsNull(), c.array.IsNull());
    if (!c.array.IsNull()) {
      EXPECT_TRUE(SequenceEqual(back, c.array));
    }
  }
}

// For widths 1 and 2 the limit is exclusive: the largest value of the signed type is itself
// refused, so a byte count may be 126 but not 127. The 40000 rows show that this limit does not
// carry over to widths 4 and 8.
TEST(StreamUtilArray, CountOutOfRangeForItsWidthFailsBeforeWriting) {
  struct Case {
    int32_t width;
    int32_t count;
    const char* message;  // null: accepted
  };
  const Case cases[] = {
      {1, 127, "StreamUtil.WriteArray : out of range 127 >= 127"},
      {1, 126, nullptr},
      {2, 32767, "StreamUtil.WriteArray : out of range 32767 >= 32767"},
      {2, 32766, nullptr},
      {4, 40000, nullptr},
      {8, 40000, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " count " << c.count);
    // One-byte elements make the size check simple: the output is the width of the count plus the
    // count, for instance 2 + 32766 = 32768 bytes.
    const Array<uint8_t> data(c.count);
    auto out = std::make_shared<ByteArrayOutputStream>();
    if (c.message) {
      try {
        StreamUtil::WriteArray(out, data, c.width);
        ADD_FAILURE() << "no error";
      } catch (const sys::ArgumentException& e) {
        // The whole text is compared, including both numbers, so rewording the message in
        // StreamUtil breaks this test.
        EXPECT_EQ(e.Message(), String(c.message));
      }
      // A refused array must leave the stream as it was. Had the count or some elements gone out
      // first, whatever is written next would follow a broken record.
      EXPECT_EQ(out->Size(), 0);
    } else {
      StreamUtil::WriteArray(out, data, c.width);
      EXPECT_EQ(out->Size(), (c.width == 3 ? 4 : c.width) + c.count);
    }
  }
}

// Rows are written like arrays of their own, with the same count width as the outer array, so row
// lengths may differ and a row may be missing.
TEST(StreamUtilArray, JaggedArrayWithMissingRow) {
  const Array<IntArray> jagged{IntArray{1, 2}, IntArray()};
  // Read in order: 2 rows; row 0 has count 2 and the values 1 and 2; row 1 has count -1, which is
  // a missing row and has no values.
  const Bytes expected = Concat({BigEndian32(2), BigEndian32(2), BigEndian32(1), BigEndian32(2), BigEndian32(-1)});
  EXPECT_EQ(WrittenBy([&](auto& o) { StreamUtil::WriteArray(o, jagged, 4); }), expected);
  const auto back = StreamUtil::ReadArray<Array<IntArray>>(InputOf(expected), 4);
  // A fatal check, because the lines below index both rows.
  ASSERT_EQ(back.Length(), 2);
  EXPECT_TRUE(SequenceEqual(back[0], IntArray{1, 2}));
  EXPECT_TRUE(back[1].IsNull());

  // Two rows of three: 4 + 2 x (4 + 3 x 4) bytes.
  const Array<IntArray> square{IntArray{1, 2, 3}, IntArray{4, 5, 6}};
  EXPECT_EQ(WrittenBy([&](auto& o) { StreamUtil::WriteArray(o, square, 4); }).size(), 36u);
}

// Each row writes an array of one element type, checks the total size and reads it back. The size
// includes the count prefix, so the signed byte with width 1 is 1 + 1 = 2 and the long with width
// 4 is 4 + 8 = 12.
TEST(StreamUtilArray, EveryElementFormRoundTrips) {
  struct Case {
    const char* name;
    std::function<void(const OutputStreamPtr&)> write;
    std::function<void(const InputStreamPtr&)> readAndCheck;
    // Written as a sum where the parts matter. The texts are 4 for the count, 4 + 2 for the length
    // and characters of "ab", and 4 for the length -1 of the missing one.
    std::size_t bytes;
  };
  const Case cases[] = {
      {"bool", [](auto& o) { StreamUtil::WriteArray(o, BoolArray{true, false}, 4); },
       [](auto& i) { auto a = StreamUtil::ReadArray<BoolArray>(i, 4); EXPECT_TRUE(a[0]); EXPECT_FALSE(a[1]); }, 6},
      {"signed byte", [](auto& o) { StreamUtil::WriteArray(o, Array<int8_t>{-2}, 1); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<int8_t>>(i, 1)[0], -2); }, 2},
      {"unsigned short", [](auto& o) { StreamUtil::WriteArray(o, Array<uint16_t>{65534}, 2); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<uint16_t>>(i, 2)[0], 65534); }, 4},
      {"long", [](auto& o) { StreamUtil::WriteArray(o, LongArray{-5}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<LongArray>(i, 4)[0], -5); }, 12},
      {"unsigned int", [](auto& o) { StreamUtil::WriteArray(o, Array<uint32_t>{0xFFFFFFF0u}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<uint32_t>>(i, 4)[0], 0xFFFFFFF0u); }, 8},
      {"float", [](auto& o) { StreamUtil::WriteArray(o, FloatArray{1.5f}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<FloatArray>(i, 4)[0], 1.5f); }, 8},
      {"double", [](auto& o) { StreamUtil::WriteArray(o, Array<double>{-2.0}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<double>>(i, 4)[0], -2.0); }, 12},
      {"texts with a missing one", [](auto& o) { StreamUtil::WriteArray(o, StringArray{String(u"ab"), String()}, 4); },
       [](auto& i) {
         auto a = StreamUtil::ReadArray<StringArray>(i, 4);
         EXPECT_EQ(a[0], String(u"ab"));
         EXPECT_TRUE(a[1].IsNull());
       }, 4 + 6 + 4},
      {"enum of 16 bits as 32", [](auto& o) { StreamUtil::WriteArray(o, Array<Rank>{Rank::Ace}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<Rank>>(i, 4)[0], Rank::Ace); }, 8},
      {"fixed-point as its bare value", [](auto& o) { StreamUtil::WriteArray(o, Array<FixedFloat>{FixedFloat::FromValue(125)}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<FixedFloat>>(i, 4)[0].GetValue(), 125); }, 12},
      {"values behind presence bytes", [](auto& o) { StreamUtil::WriteArray(o, Array<Point>{Point(1, 2, 3)}, 4); },
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadArray<Array<Point>>(i, 4)[0], Point(1, 2, 3)); }, 4 + 1 + 12},
      {"objects with a missing one",
       [](auto& o) {
         // Expected size: count 4, presence byte 1, level 4, name 4 + 3 = 7, then a single byte
         // for the missing second object, 17 in all.
         auto p = std::make_shared<Pilot>();
         p->level = 9;
         p->name = String(u"Ren");
         StreamUtil::WriteArray(o, Array<std::shared_ptr<Pilot>>{p, nullptr}, 4);
       },
       [](auto& i) {
         auto a = StreamUtil::ReadArray<Array<std::shared_ptr<Pilot>>>(i, 4);
         // Guards the dereferences below. A fatal check inside a lambda leaves only the lambda, so
         // the loop still goes on to the Available check and the remaining rows.
         ASSERT_TRUE(a[0]);
         EXPECT_EQ(a[0]->level, 9);
         EXPECT_EQ(a[0]->name, String(u"Ren"));
         EXPECT_EQ(a[1], nullptr);
       }, 4 + 1 + 4 + 7 + 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = WrittenBy(c.write);
    EXPECT_EQ(bytes.size(), c.bytes);
    auto in = InputOf(bytes);
    c.readAndCheck(in);
    // Shows that the reader took exactly what the writer produced. A reader that stops early could
    // still return the right element but would leave the next value in a real stream misaligned.
    EXPECT_EQ(in->Available(), 0);
  }
}

// Checks the marker in both directions: the writer gives 0 for a null pointer, with no fields
// after it, so the array is the count 1 and one more byte.
TEST(StreamUtilArray, MissingObjectElementIsTheByteZero) {
  const Bytes bytes = WrittenBy([](auto& o) { StreamUtil::WriteArray(o, Array<std::shared_ptr<Pilot>>{nullptr}, 4); });
  EXPECT_EQ(bytes, Concat({BigEndian32(1), Bytes{0}}));
  // Only the byte 1 means present; 2 reads as missing.
  const auto back = StreamUtil::ReadArray<Array<std::shared_ptr<Pilot>>>(InputOf(Concat({BigEndian32(1), Bytes{2}})), 4);
  EXPECT_EQ(back[0], nullptr);
}

// Reading into an existing array copies as many elements as fit and returns that same array, yet
// uses up the full stored array whatever the size of the destination.
TEST(StreamUtilArray, ReadIntoDestination) {
  const Bytes five = WrittenBy([](auto& o) { StreamUtil::WriteArray(o, IntArray{1, 2, 3, 4, 5}, 4); });
  struct Case {
    const char* name;
    // The elements are changed by the read even though the table is const: the handle is const,
    // not the storage behind it. Each row therefore needs an array of its own.
    IntArray dst;
    std::vector<int32_t> after;
  };
  const Case cases[] = {
      {"shorter: first elements, rest dropped", IntArray{9, 9, 9}, {1, 2, 3}},
      {"longer: the tail keeps its values", IntArray{9, 9, 9, 9, 9, 9, 9}, {1, 2, 3, 4, 5, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The extra byte stands right behind the stored array. With a destination of three, elements 4
    // and 5 must be read and dropped before the next read can give 0xAB.
    auto in = InputOf(Concat({five, Bytes{0xAB}}));
    const IntArray got = StreamUtil::ReadArray(in, c.dst, 4);
    EXPECT_TRUE(ReferenceEquals(got, c.dst));
    EXPECT_EQ(c.dst.ToVector(), c.after);
    EXPECT_EQ(in->Read(), 0xAB);  // positioned after all five
  }
  // A missing stored array gives none even with a destination.
  EXPECT_TRUE(StreamUtil::ReadArray(InputOf(BigEndian32(-1)), IntArray{1}, 4).IsNull());
}

// A stream with nothing left is not an error when an array is read: the caller gets the
// destination back unchanged, or a missing array if there is none. This differs from a stored
// count of -1, which gives a missing array even when a destination is passed.
TEST(StreamUtilArray, NoDataLeftReturnsDestinationWithoutReading) {
  const IntArray dst{7};
  struct Case {
    const char* name;
    // A factory rather than a stream, so that each of the two reads in the loop starts on a fresh
    // one.
    std::function<InputStreamPtr()> make;
  };
  const Case cases[] = {
      {"byte array stream", [] { return InputOf({}); }},
      {"wrap of a memory stream", [] { return InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray(0))); }},
      {"data stream over a wrap", [] {
         return std::make_shared<DataInputStream>(InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray(0))));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(ReferenceEquals(StreamUtil::ReadArray(c.make(), dst, 4), dst));
    EXPECT_TRUE(StreamUtil::ReadArray<IntArray>(c.make(), 4).IsNull());
  }
}

// The counterpart of the test above: the same kinds of stream, now holding data, and one that
// reports an unknown length. The shortcut for no data must apply only when the stream is known to
// be empty, otherwise stored arrays would silently come back missing.
TEST(StreamUtilArray, PlainWrapOfMemoryStreamIsReadNotTakenAsEmpty) {
  const Bytes bytes = WrittenBy([](auto& o) { StreamUtil::WriteArray(o, IntArray{4, 5}, 4); });
  struct Case {
    const char* name;
    std::function<InputStreamPtr()> make;
  };
  const Case cases[] = {
      {"wrap", [&] { return InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray::From(bytes))); }},
      {"data stream over a wrap", [&] {
         return std::make_shared<DataInputStream>(
             InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray::From(bytes))));
       }},
      {"stream that cannot tell its length", [&] { return std::make_shared<UnknownLengthInput>(bytes); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const IntArray got = StreamUtil::ReadArray<IntArray>(c.make(), 4);
    ASSERT_FALSE(got.IsNull());
    EXPECT_EQ(got.ToVector(), (std::vector<int32_t>{4, 5}));
  }
}

// A count read from damaged data must end in an exception of the right kind. Counts that are valid
// numbers but need more bytes than remain give EOFException; counts that are not valid for an
// array give OverflowException.
TEST(StreamUtilArray, DamagedCountsFailBeforeAllocating) {
  struct Case {
    const char* name;
    // Two rows sit next to accepted values: -2 is refused although -1 means missing, and the byte
    // 0x80 is 128, one above the limit of 127. The eight-byte count is 2 to the power of 32, whose
    // low 32 bits are 0, so cutting it down to int would pass it off as an empty array.
    Bytes bytes;
    int32_t width;
    bool eof;  // else an overflow error
  };
  const Case cases[] = {
      {"count beyond the bytes left", Concat({BigEndian32(0x7FFFFFF0), BigEndian32(1)}), 4, true},
      {"nested counts beyond the bytes left", Concat({BigEndian32(1), BigEndian32(0x40000000)}), 4, true},
      {"negative count", BigEndian32(-2), 4, false},
      {"width 1 count above 127", {0x80}, 1, false},
      {"width 8 count beyond int", {0, 0, 0, 1, 0, 0, 0, 0}, 8, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      (void)StreamUtil::ReadArray<Array<IntArray>>(InputOf(c.bytes), c.width);
      ADD_FAILURE() << "no error";
    } catch (const EOFException&) {
      EXPECT_TRUE(c.eof);
    } catch (const sys::OverflowException&) {
      EXPECT_FALSE(c.eof);
    }
  }
  // A stream that cannot tell what is left reads until the data ends.
  auto unknown = std::make_shared<UnknownLengthInput>(Concat({BigEndian32(0x7FFFFFF0), BigEndian32(1), BigEndian32(2)}));
  EXPECT_THROW((void)StreamUtil::ReadArray<IntArray>(unknown, 4), EOFException);
  // The count and the two values that follow make 4 + 4 + 4 = 12 bytes, so the reader got through
  // all the data before it failed.
  EXPECT_EQ(unknown->Consumed(), 12u);
}

// An object is one presence byte followed by its own fields if it is there. The two read forms
// treat an exhausted stream differently, and this test pins both.
TEST(StreamUtilObject, PresenceByteAndNoDataRule) {
  auto pilot = std::make_shared<Pilot>();
  pilot->level = 3;
  const Bytes present = WrittenBy([&](auto& o) { StreamUtil::WriteObject(o, pilot); });
  EXPECT_EQ(present, Concat({Bytes{1}, BigEndian32(3), BigEndian32(-1)}));  // the name is missing
  EXPECT_EQ(WrittenBy([](auto& o) { StreamUtil::WriteObject(o, std::shared_ptr<Pilot>()); }), Bytes{0});

  auto target = std::make_shared<Pilot>();
  // Compares pointers: the given object is filled in place and returned, not replaced by a new
  // one.
  EXPECT_EQ(StreamUtil::ReadObject(InputOf(present), target), target);
  EXPECT_EQ(target->level, 3);
  // A stored 0 gives null even though a target is passed, so callers must use the return value and
  // not assume that the target was filled.
  EXPECT_EQ(StreamUtil::ReadObject(InputOf({0}), target), nullptr);
  // No data: the object comes back untouched; ReadObject<T> reads anyway.
  EXPECT_EQ(StreamUtil::ReadObject(InputOf({}), target), target);
  // This form has no object to hand back, so the presence byte is demanded and its absence is an
  // error.
  EXPECT_THROW((void)StreamUtil::ReadObject<std::shared_ptr<Pilot>>(InputOf({})), EOFException);

  const auto made = StreamUtil::ReadObject<std::shared_ptr<Pilot>>(InputOf(present));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->level, 3);
  EXPECT_EQ(StreamUtil::ReadObject<std::shared_ptr<Pilot>>(InputOf({0})), nullptr);
  // A value type: missing gives its default value.
  EXPECT_EQ(StreamUtil::ReadObject<Rect>(InputOf({0})), Rect());
  // Values carry the presence byte too, which is why the bytes come from WriteObject here and not
  // from WriteRect, whose layout has none.
  EXPECT_EQ(StreamUtil::ReadObject<Rect>(InputOf(WrittenBy([](auto& o) { StreamUtil::WriteObject(o, Rect(1, 2, 3, 4)); }))),
            Rect(1, 2, 3, 4));
}

// Shows which types get a presence byte when the form is chosen by type. Numbers, texts,
// enumerations and fixed-point values are written bare; arrays and serialisable values come behind
// a byte 1, or are just the byte 0 when missing.
TEST(StreamUtilObject, ValuesByType) {
  struct Case {
    const char* name;
    // The result tells whether the type has a form at all, so it is true for a missing array as
    // well: that is a supported type with nothing in it.
    std::function<bool(const OutputStreamPtr&)> write;
    Bytes bytes;
    std::function<void(const InputStreamPtr&)> readAndCheck;
  };
  const Case cases[] = {
      {"int", [](auto& o) { return StreamUtil::WriteObjectByType(o, int32_t{2}); }, BigEndian32(2),
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadObjectByType<int32_t>(i), 2); }},
      {"bool", [](auto& o) { return StreamUtil::WriteObjectByType(o, true); }, {1},
       [](auto& i) { EXPECT_TRUE(StreamUtil::ReadObjectByType<bool>(i)); }},
      {"text", [](auto& o) { return StreamUtil::WriteObjectByType(o, String(u"a")); }, {0, 0, 0, 1, 'a'},
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadObjectByType<String>(i), String(u"a")); }},
      {"enum", [](auto& o) { return StreamUtil::WriteObjectByType(o, Weather::Storm); }, BigEndian32(2),
       [](auto& i) { EXPECT_EQ(StreamUtil::ReadObjectByType<Weather>(i), Weather::Storm); }},
      {"array behind a presence byte", [](auto& o) { return StreamUtil::WriteObjectByType(o, ShortArray{1}); },
       {1, 0, 0, 0, 1, 0, 1}, [](auto& i) { EXPECT_EQ(StreamUtil::ReadObjectByType<ShortArray>(i)[0], 1); }},
      {"missing array", [](auto& o) { return StreamUtil::WriteObjectByType(o, ShortArray()); }, {0},
       [](auto& i) { EXPECT_TRUE(StreamUtil::ReadObjectByType<ShortArray>(i).IsNull()); }},
      {"fixed-point, bare", [](auto& o) { return StreamUtil::WriteObjectByType(o, FixedFloat::FromValue(7)); },
       {0, 0, 0, 0, 0, 0, 0, 7}, [](auto& i) { EXPECT_EQ(StreamUtil::ReadObjectByType<FixedFloat>(i).GetValue(), 7); }},
      {"serialisable value", [](auto& o) { return StreamUtil::WriteObjectByType(o, Size(1, 2)); },
       Concat({Bytes{1}, BigEndian32(1), BigEndian32(2)}), [](auto& i) { EXPECT_EQ(StreamUtil::ReadObjectByType<Size>(i), Size(1, 2)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes bytes;
    bytes = WrittenBy([&](auto& o) { EXPECT_TRUE(c.write(o)); });
    // An enumeration goes out as its 32-bit number here, Storm as 0 0 0 2, whereas WriteEnum
    // stores text. The two forms cannot be read by each other's reader.
    EXPECT_EQ(bytes, c.bytes);
    c.readAndCheck(InputOf(bytes));
  }
  // Types without a form: the writer declines, the reader fails by name.
  auto out = std::make_shared<ByteArrayOutputStream>();
  EXPECT_FALSE(StreamUtil::WriteObjectByType(out, u'x'));
  // Declining must write nothing, so that a caller can still choose another form for the value.
  EXPECT_EQ(out->Size(), 0);
  try {
    (void)StreamUtil::ReadObjectByType<char16_t>(InputOf({0, 1}));
    ADD_FAILURE() << "no error";
  } catch (const sys::ArgumentException& e) {
    EXPECT_EQ(e.Message(), String(u"StreamUtil.ReadArray : unsupported by char16_t"));
  }
}

// WriteEnum stores a string: the name from the table or, where there is none, the number in
// decimal. ReadEnum accepts both, so a value that has no name still survives the round trip.
TEST(StreamUtilEnum, NamesAndNumbers) {
  struct Case {
    const char* name;
    std::function<void(const OutputStreamPtr&)> write;
    String text;
  };
  const Case cases[] = {
      {"named value", [](auto& o) { StreamUtil::WriteEnum(o, Weather::Storm); }, String(u"Storm")},
      {"value without a name", [](auto& o) { StreamUtil::WriteEnum(o, static_cast<Weather>(9)); }, String(u"9")},
      {"enumeration without names", [](auto& o) { StreamUtil::WriteEnum(o, Rank::Ace); }, String(u"7")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reading with ReadString also shows that the stored form is an ordinary string with a length
    // in front.
    EXPECT_EQ(StreamUtil::ReadString(InputOf(WrittenBy(c.write))), c.text);
  }
  const auto textBytes = [](const char16_t* s) { return WrittenBy([&](auto& o) { StreamUtil::WriteString(o, String(s)); }); };
  EXPECT_EQ(StreamUtil::ReadEnum<Weather>(InputOf(textBytes(u"Clear"))), Weather::Clear);
  // A number need not match an enumerator. The cast is well defined because Weather, as a scoped
  // enumeration, has int as its fixed base.
  EXPECT_EQ(StreamUtil::ReadEnum<Weather>(InputOf(textBytes(u"-3"))), static_cast<Weather>(-3));
  EXPECT_EQ(StreamUtil::ReadEnum<Rank>(InputOf(textBytes(u"7"))), Rank::Ace);
  // Neither a known name nor a complete number: "1x" must not be accepted as 1 because of its
  // leading digit, and a sign alone is no number.
  for (const char16_t* bad : {u"Fog", u"", u"1x", u"-"}) {
    SCOPED_TRACE(String(bad).ToUtf8());
    EXPECT_THROW((void)StreamUtil::ReadEnum<Weather>(InputOf(textBytes(bad))), sys::ArgumentException);
  }
  // The length -1 is a missing string, which gives the same error as an unknown text and not some
  // default value.
  EXPECT_THROW((void)StreamUtil::ReadEnum<Weather>(InputOf(BigEndian32(-1))), sys::ArgumentException);
}

// The Write and Read functions for geometry store the bare components in a fixed order, without a
// presence byte. An empty value is therefore told by its components, each of which holds the
// marker.
TEST(StreamUtilGeometry, LayoutsAndEmptyMarkers) {
  const Bytes IN = BigEndian32(StreamUtil::INT_NULL);
  // The float marker is spelt out as bytes, not taken from a constant, so a change to it shows up
  // here as a change of the stored format.
  const Bytes FN{0x4C, 0xEB, 0x79, 0xA3};
  struct Case {
    const char* name;
    std::function<void(const OutputStreamPtr&)> write;
    Bytes bytes;
    std::function<bool(const InputStreamPtr&)> readBack;
  };
  const Case cases[] = {
      {"rect", [](auto& o) { StreamUtil::WriteRect(o, Rect(1, 2, 3, 4)); }, Concat({BigEndian32(1), BigEndian32(2), BigEndian32(3), BigEndian32(4)}),
       [](auto& i) { return StreamUtil::ReadRect(i).Equals(Rect(1, 2, 3, 4)); }},
      {"empty rect", [](auto& o) { StreamUtil::WriteRect(o, Rect::Null); }, Concat({IN, IN, IN, IN}),
       [](auto& i) { return StreamUtil::ReadRect(i).Equals(Rect::Null); }},
      {"empty point", [](auto& o) { StreamUtil::WritePoint(o, Point::Null); }, Concat({IN, IN, IN}),
       [](auto& i) { return StreamUtil::ReadPoint(i).Equals(Point::Null); }},
      {"point", [](auto& o) { StreamUtil::WritePoint(o, Point(-1, 0, 5)); }, Concat({BigEndian32(-1), BigEndian32(0), BigEndian32(5)}),
       [](auto& i) { return StreamUtil::ReadPoint(i).Equals(Point(-1, 0, 5)); }},
      {"empty point f", [](auto& o) { StreamUtil::WritePointF(o, PointF::Null); }, Concat({FN, FN, FN}),
       [](auto& i) { return StreamUtil::ReadPointF(i).IsEmpty(); }},
      {"empty location", [](auto& o) { StreamUtil::WriteLocation(o, Location::Null); }, Concat({IN, IN, IN}),
       [](auto& i) { return StreamUtil::ReadLocation(i).IsEmpty(); }},
      {"circle", [](auto& o) { StreamUtil::WriteCircle(o, Circle(1, 2, 3, 9)); }, Concat({BigEndian32(1), BigEndian32(2), BigEndian32(3), BigEndian32(9)}),
       [](auto& i) { return StreamUtil::ReadCircle(i) == Circle(1, 2, 3, 9); }},
      {"empty circle f", [](auto& o) { StreamUtil::WriteCircleF(o, CircleF::Null); }, Concat({FN, FN, FN, FN}),
       [](auto& i) { return StreamUtil::ReadCircleF(i).IsEmpty(); }},
      {"cylinder", [](auto& o) { StreamUtil::WriteCylinder(o, Cylinder(1, 2, 3, 4, 5)); },
       Concat({BigEndian32(1), BigEndian32(2), BigEndian32(3), BigEndian32(4), BigEndian32(5)}),
       [](auto& i) { return StreamUtil::ReadCylinder(i) == Cylinder(1, 2, 3, 4, 5); }},
      {"empty cylinder f", [](auto& o) { StreamUtil::WriteCylinderF(o, CylinderF::Null); }, Concat({FN, FN, FN, FN, FN}),
       [](auto& i) { return StreamUtil::ReadCylinderF(i).IsEmpty(); }},
      {"rect f", [](auto& o) { StreamUtil::WriteRectF(o, RectF(1.5f, 0, 0, 0)); },
       Concat({Bytes{0x3F, 0xC0, 0, 0}, BigEndian32(0), BigEndian32(0), BigEndian32(0)}),
       [](auto& i) { return StreamUtil::ReadRectF(i) == RectF(1.5f, 0, 0, 0); }},
      {"empty size", [](auto& o) { StreamUtil::WriteSize(o, Size::Null); }, Concat({IN, IN}),
       [](auto& i) { return StreamUtil::ReadSize(i).IsEmpty(); }},
      {"size f", [](auto& o) { StreamUtil::WriteSizeF(o, SizeF(1.5f, 1.5f)); }, Concat({Bytes{0x3F, 0xC0, 0, 0}, Bytes{0x3F, 0xC0, 0, 0}}),
       [](auto& i) { return StreamUtil::ReadSizeF(i) == SizeF(1.5f, 1.5f); }},
      {"vector", [](auto& o) { StreamUtil::WriteVector3D(o, Vector3D(1.5f, 0, 1.5f)); },
       Concat({Bytes{0x3F, 0xC0, 0, 0}, BigEndian32(0), Bytes{0x3F, 0xC0, 0, 0}}),
       [](auto& i) { const Vector3D v = StreamUtil::ReadVector3D(i); return v.GetX() == 1.5f && v.GetY() == 0 && v.GetZ() == 1.5f; }},
      {"fixed-point", [](auto& o) { StreamUtil::WriteFixedFloat(o, FixedFloat::FromValue(125)); }, {0, 0, 0, 0, 0, 0, 0, 0x7D},
       [](auto& i) { return StreamUtil::ReadFixedFloat(i).GetValue() == 125; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes bytes = WrittenBy(c.write);
    // Floats are the big-endian bytes of their IEEE 754 form: 1.5f is 3F C0 00 00.
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_TRUE(c.readBack(InputOf(bytes)));
  }
  // Only all components equal to the marker make an empty value.
  EXPECT_FALSE(StreamUtil::ReadPoint(InputOf(Concat({IN, IN, BigEndian32(0)}))).IsEmpty());
  // This older layout stores scaled integers, not floats: 10000 reads as 1.0 and -5000 as -0.5, a
  // factor of 10000.
  const Vector3D old = StreamUtil::ReadVector3D_iOS_OLD(InputOf(Concat({BigEndian32(10000), BigEndian32(-5000), BigEndian32(0)})));
  EXPECT_EQ(old.GetX(), 1.0f);
  EXPECT_EQ(old.GetY(), -0.5f);
  // A rectangle needs 16 bytes and gets 8. The read has to fail rather than return a rectangle
  // with only some of its components read.
  EXPECT_THROW((void)StreamUtil::ReadRect(InputOf(Concat({BigEndian32(1), BigEndian32(2)}))), EOFException);
}

// A version mark is the three letters and a four-byte number, 7 bytes in all. ReadVersion sets the
// version of the stream for as long as the returned scope lives; without a valid mark the version
// is 0 and the bytes stay unread.
TEST(StreamUtilVersion, MarkAndScope) {
  const Bytes ver2 = Concat({Bytes{'V', 'E', 'R'}, BigEndian32(2)});
  EXPECT_EQ(WrittenBy([](auto& o) { (void)StreamUtil::WriteVersion(o, 2); }), ver2);
  struct Case {
    const char* name;
    Bytes bytes;
    int32_t version;
    // Tells a mark that was taken from one that was put back: 8 bytes less the mark leave 1, while
    // a refused mark leaves all 7, so data without a mark can be read from its start.
    int32_t availableAfter;
  };
  const Case cases[] = {
      {"version 2", Concat({ver2, Bytes{9}}), 2, 1},
      {"1000 is the largest", Concat({Bytes{'V', 'E', 'R'}, BigEndian32(1000)}), 1000, 0},
      {"1001 rewinds", Concat({Bytes{'V', 'E', 'R'}, BigEndian32(1001)}), 0, 7},
      {"negative rewinds", Concat({Bytes{'V', 'E', 'R'}, BigEndian32(-1)}), 0, 7},
      {"no mark rewinds", Concat({Bytes{'V', 'E', 'X'}, BigEndian32(2)}), 0, 7},
      {"fewer than 7 bytes reads nothing", {'V', 'E', 'R', 0, 0, 2}, 0, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto in = InputOf(c.bytes);
    // An outer version of 5 makes the effect of the scope visible. Without a mark the version must
    // read 0 and not inherit the 5, and afterwards the 5 must return.
    in->PushVersion(5);
    {
      VersionObject scope = StreamUtil::ReadVersion(in);
      EXPECT_EQ(in->Version(), c.version);
      EXPECT_EQ(in->Available(), c.availableAfter);
      scope.Dispose();
      EXPECT_EQ(in->Version(), 5);
    }
    EXPECT_EQ(in->Version(), 5);  // the second disposal does nothing
  }
  // Through a data stream over a plain wrap of a memory stream.
  auto wrapped = std::make_shared<DataInputStream>(
      InputStream::Wrap(std::make_shared<sys::MemoryStream>(ByteArray::From(Concat({ver2, BigEndian32(77)})))));
  {
    auto scope = StreamUtil::ReadVersion(wrapped);
    EXPECT_EQ(wrapped->Version(), 2);
    // The integer right behind the mark shows that exactly 7 bytes were taken through both stream
    // layers.
    EXPECT_EQ(StreamUtil::ReadInt(wrapped), 77);
  }
  // No version was pushed on this stream beforehand, so 0 is what remains once the scope has
  // ended.
  EXPECT_EQ(wrapped->Version(), 0);
}

namespace {

// The hook lists belong to StreamUtil itself and not to an object, so they outlive a test. Tests
// that add hooks need this fixture, also for the case that they stop halfway.
class FinalDeserializeTest : public testing::Test {
 protected:
  void TearDown() override {
    // Leave no saved lists or hooks to other tests.
    for (int i = 0; i < 8; ++i) StreamUtil::PopFinalDeserialize();
    StreamUtil::ClearFinalDeserialize();
  }
};

}  // namespace

// Hook 1 adds a hook while the list is being run. It goes to the end, behind hook 2, so the order
// is 1, 2, 3 in a single call. Code that runs the list must therefore cope with it growing under
// way.
TEST_F(FinalDeserializeTest, HooksAddedWhileRunningRunInTheSamePass) {
  std::vector<int> order;
  StreamUtil::AddFinalDeserialize([&] {
    order.push_back(1);
    StreamUtil::AddFinalDeserialize([&] { order.push_back(3); });
  });
  StreamUtil::AddFinalDeserialize([&] { order.push_back(2); });
  StreamUtil::ExecuteFinalDeserialize();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  StreamUtil::ExecuteFinalDeserialize();  // emptied
  EXPECT_EQ(order.size(), 3u);
}

TEST_F(FinalDeserializeTest, FailingHookKeepsTheList) {
  int runs = 0;
  // Captured by reference, so clearing it later lets the very same hook succeed on the second run.
  bool fail = true;
  StreamUtil::AddFinalDeserialize([&] {
    ++runs;
    if (fail) throw sys::InvalidOperationException(u"not yet");
  });
  // The exception reaches the caller, and the list is not emptied on the way out. The second call
  // runs the hook again, which brings runs to 2.
  EXPECT_THROW(StreamUtil::ExecuteFinalDeserialize(), sys::InvalidOperationException);
  fail = false;
  StreamUtil::ExecuteFinalDeserialize();
  EXPECT_EQ(runs, 2);
}

// Push sets the current list aside and starts a new one; Pop runs the new one and brings the old
// one back. Hooks of an inner read can so finish without setting off those of the outer read.
TEST_F(FinalDeserializeTest, NestedListsAndClear) {
  std::vector<const char*> ran;
  StreamUtil::PopFinalDeserialize();  // empty stack: nothing
  StreamUtil::AddFinalDeserialize([&] { ran.push_back("outer"); });
  StreamUtil::PushFinalDeserialize();
  StreamUtil::AddFinalDeserialize([&] { ran.push_back("inner"); });
  StreamUtil::PopFinalDeserialize();  // runs the inner list only
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_STREQ(ran[0], "inner");
  // The outer hook was kept through the push and the pop and runs only now, after the inner one.
  StreamUtil::ExecuteFinalDeserialize();
  ASSERT_EQ(ran.size(), 2u);
  EXPECT_STREQ(ran[1], "outer");
  StreamUtil::AddFinalDeserialize([&] { ran.push_back("cleared"); });
  // Drops the waiting hook without running it, so the next call finds nothing and the size stays
  // at 2.
  StreamUtil::ClearFinalDeserialize();
  StreamUtil::ExecuteFinalDeserialize();
  EXPECT_EQ(ran.size(), 2u);
}

// The leading byte has the opposite sense to the presence byte of WriteObject: 1 means missing and
// 0 means that data follows. After it come the row count and, for each row, its count and values;
// the empty second row is only the count 0, which makes 17 bytes here.
TEST(StreamUtilDoubleIntArray, Layout) {
  EXPECT_EQ(WrittenBy([](auto& o) { StreamUtil::WriteDoubleIntArray(o, Array<IntArray>()); }), Bytes{1});
  EXPECT_EQ(WrittenBy([](auto& o) { StreamUtil::WriteDoubleIntArray(o, Array<IntArray>{IntArray{5}, IntArray(0)}); }),
            Concat({Bytes{0}, BigEndian32(2), BigEndian32(1), BigEndian32(5), BigEndian32(0)}));
}
