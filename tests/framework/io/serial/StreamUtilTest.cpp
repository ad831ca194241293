/*
 * Pins down the byte format and the failure behaviour of StreamUtil by running it over streams
 * held in memory. Fixed tables of bytes check the writers, the readers and the messages of
 * EOFException, while seeded random bytes check that two ways of reading the same data agree in
 * value, error and bytes left over. The stream classes at the top stand for sources that deliver
 * little at a time and for sources that know their length, since a reader may take a different
 * path for them. The tests at the end cover SaveTextTranslation, whose switches and table are
 * static and have to be put back after each test.
 */
#include "framework/io/serial/StreamUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/app/Config.h"
#include "framework/io/serial/EncodeUtil.h"
#include "framework/io/serial/SaveTextTranslation.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/DataInputStream.h"
#include "framework/runtime/lang/DataOutputStream.h"
#include "framework/runtime/lang/EOFException.h"
#include "tests/support/ByteStreams.h"
#include "tests/support/Bytes.h"

using namespace orvel;

namespace {

using Bytes = std::vector<uint8_t>;

using testsupport::InputOf;
using testsupport::WrittenBy;

// Delivers its bytes at most `step` at a time and remembers the largest
// request it was asked to fill.
class TrickleInput : public InputStream {
 public:
  // The step has to be positive: a block read returns the least of len, step and the bytes left,
  // so a step of 0 would return 0 while bytes remain, which is neither data nor the end mark.
  TrickleInput(Bytes bytes, int32_t step) : bytes_(std::move(bytes)), step_(step) {}
  using InputStream::Read;
  // The byte is widened to an int, so 0xFF comes out as 255 and cannot be taken for the end mark
  // -1.
  int32_t Read() override { return at_ < bytes_.size() ? bytes_[at_++] : -1; }
  // May fill less than was asked for, which is what makes a caller loop. With six bytes and a step
  // of 3, a request for 4 gives 3, and the next request for 4 gives the last 3.
  int32_t Read(const ByteArray& b, int32_t off, int32_t len) override {
    // Recorded before the check for the end, so a request made when no bytes are left counts too.
    largestRequest = std::max(largestRequest, len);
    if (at_ >= bytes_.size()) return -1;
    const int32_t n = std::min<int32_t>({len, step_, static_cast<int32_t>(bytes_.size() - at_)});
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), n, b.begin() + off);
    at_ += static_cast<std::size_t>(n);
    return n;
  }
  // Holds the largest len passed to a block read, not the largest count delivered. Single-byte
  // reads leave it alone. Tests use it to show that a huge claimed length never turns into a huge
  // request.
  int32_t largestRequest = 0;

 private:
  Bytes bytes_;
  std::size_t at_ = 0;
  int32_t step_;
};

// A TrickleInput that tells how many bytes remain, as streams over memory
// and seekable files do.
class KnownLengthInput : public TrickleInput {
 public:
  // The bytes are copied to the base class, not moved. The base is initialised before left_, so a
  // move there would leave size() to be taken from an emptied vector.
  KnownLengthInput(Bytes bytes, int32_t step) : TrickleInput(bytes, step), left_(static_cast<int64_t>(bytes.size())) {}
  using InputStream::Read;
  // The end mark -1 is not a byte, so left_ goes down only for a value of 0 or more.
  int32_t Read() override {
    const int32_t v = TrickleInput::Read();
    if (v >= 0) --left_;
    return v;
  }
  // Subtracting without the check would add one to left_ at each read past the end, because n is
  // -1 there.
  int32_t Read(const ByteArray& b, int32_t off, int32_t len) override {
    const int32_t n = TrickleInput::Read(b, off, len);
    if (n > 0) left_ -= n;
    return n;
  }
  int64_t Remaining() override { return left_; }

 private:
  // Equals the bytes the base class has not yet delivered. Both read methods have to keep it up to
  // date.
  int64_t left_;
};

// Keeps the translation switch and table of one test from leaking into others.
class Localized : public testing::Test {
 protected:
  // These are static values, so a switch or a table set by one test would be seen by the next one
  // in the same process. The framework calls this after a failed assertion as well.
  void TearDown() override {
    Config::SAVEDATA_LOCALIZE = false;
    SaveTextTranslation::Enabled = true;
    SaveTextTranslation::ResetForTest(ByteArray());
  }
  // The table has one entry per line, with a tab between the key and its translation.
  static void LoadTable(const char* utf8) {
    const std::string s(utf8);
    SaveTextTranslation::ResetForTest(ByteArray::From(s.begin(), s.end()));
  }
};

}  // namespace

TEST(StreamUtil, BytesOfEachWriter) {
  struct Case {
    const char* name;
    std::function<void(const OutputStreamPtr&)> write;
    Bytes bytes;
  };
  // Numbers go out with the highest byte first: the short -2 is 0xFFFE and becomes FF FE. The
  // prefix of a text counts bytes, not characters, so U+3042 has the prefix 3 for its three UTF-8
  // bytes. A missing text or array is the length -1 with nothing after it, which keeps it apart
  // from an empty one with length 0.
  const Case cases[] = {
      {"int 1", [](auto& o) { StreamUtil::WriteInt(o, int32_t{1}); }, {0, 0, 0, 1}},
      {"int -1", [](auto& o) { StreamUtil::WriteInt(o, int32_t{-1}); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"uint", [](auto& o) { StreamUtil::WriteInt(o, uint32_t{0x80000000u}); }, {0x80, 0, 0, 0}},
      {"long 1", [](auto& o) { StreamUtil::WriteLong(o, int64_t{1}); }, {0, 0, 0, 0, 0, 0, 0, 1}},
      {"short -2", [](auto& o) { StreamUtil::WriteShort(o, int16_t{-2}); }, {0xFF, 0xFE}},
      {"float 1.5", [](auto& o) { StreamUtil::WriteFloat(o, 1.5f); }, {0x3F, 0xC0, 0, 0}},
      {"double -2", [](auto& o) { StreamUtil::WriteDouble(o, -2.0); }, {0xC0, 0, 0, 0, 0, 0, 0, 0}},
      {"boolean true", [](auto& o) { StreamUtil::WriteBoolean(o, true); }, {1}},
      {"signed byte", [](auto& o) { StreamUtil::WriteByte(o, int8_t{-1}); }, {0xFF}},
      {"text abc", [](auto& o) { StreamUtil::WriteString(o, String(u"abc")); }, {0, 0, 0, 3, 'a', 'b', 'c'}},
      {"empty text", [](auto& o) { StreamUtil::WriteString(o, String(u"")); }, {0, 0, 0, 0}},
      {"missing text", [](auto& o) { StreamUtil::WriteString(o, String()); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"text U+3042", [](auto& o) { StreamUtil::WriteString(o, String(u"あ")); }, {0, 0, 0, 3, 0xE3, 0x81, 0x82}},
      {"array sized", [](auto& o) { StreamUtil::Write(o, ByteArray{7, 8}, true); }, {0, 0, 0, 2, 7, 8}},
      {"array missing", [](auto& o) { StreamUtil::Write(o, ByteArray(), true); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"array raw", [](auto& o) { StreamUtil::Write(o, ByteArray{7, 8}); }, {7, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrittenBy(c.write), c.bytes) << c.name;
}

// The sized form can mark a missing array with the length -1. The raw form has no prefix to carry
// that mark, so it throws instead of writing nothing.
TEST(StreamUtil, RawWriteOfMissingArrayIsAnError) {
  auto out = std::make_shared<ByteArrayOutputStream>();
  EXPECT_THROW(StreamUtil::Write(out, ByteArray(), false), sys::NullReferenceException);
}

TEST(StreamUtil, ReadersOfEachWidth) {
  // The same two bytes give three results. High byte first they are 0xFFFE, which is -2 signed and
  // 65534 unsigned; low byte first they are 0xFEFF, which is 65279 - 65536 = -257.
  const Bytes fe{0xFF, 0xFE};
  EXPECT_EQ(StreamUtil::ReadShort(InputOf(fe)), -2);
  EXPECT_EQ(StreamUtil::ReadUnsignedShort(InputOf(fe)), 65534);
  EXPECT_EQ(StreamUtil::ReadShortLE(InputOf(fe)), -257);
  // Only the byte 1 counts as true here; a 2 reads as false although it is not zero.
  EXPECT_FALSE(StreamUtil::ReadBoolean(InputOf({2})));
  EXPECT_TRUE(StreamUtil::ReadBoolean(InputOf({1})));
  EXPECT_EQ(StreamUtil::ReadByte(InputOf({0x80})), -128);
  EXPECT_EQ(StreamUtil::ReadUnsignedByte(InputOf({0x80})), 128);
  EXPECT_EQ(StreamUtil::ReadIntLE(InputOf({1, 0, 0, 0})), 1);
  EXPECT_EQ(StreamUtil::ReadUnsignedInt(InputOf({0xFF, 0xFF, 0xFF, 0xFF})), 0xFFFFFFFFu);
  EXPECT_EQ(StreamUtil::ReadLongLE(InputOf({2, 0, 0, 0, 0, 0, 0, 0})), 2);
  EXPECT_EQ(StreamUtil::ReadUnsignedLong(InputOf({0x80, 0, 0, 0, 0, 0, 0, 1})), 0x8000000000000001ull);
  // This reader does not take the bytes as IEEE 754 bits: 0x2710 is the integer 10000 and comes
  // back as 1.0. ReadFloat on the next line does read the bit pattern, 0x3FC00000 for 1.5.
  EXPECT_EQ(StreamUtil::ReadFloat_iOS_OLD(InputOf({0x00, 0x00, 0x27, 0x10})), 1.0f);
  EXPECT_EQ(StreamUtil::ReadFloat(InputOf({0x3F, 0xC0, 0, 0})), 1.5f);
  EXPECT_EQ(StreamUtil::ReadDouble(InputOf({0xC0, 0, 0, 0, 0, 0, 0, 0})), -2.0);
}

TEST(StreamUtil, NullMarks) {
  EXPECT_EQ(StreamUtil::INT_NULL, 123456789);
  EXPECT_EQ(std::bit_cast<uint32_t>(StreamUtil::FLOAT_NULL), 0x4CEB79A3u);
  // Floats of this size are 8 apart, so 123456789 cannot be held and rounds to 123456792. A double
  // holds it exactly, so the float mark and the double mark are different numbers.
  EXPECT_EQ(StreamUtil::FLOAT_NULL, 123456792.0f);
  EXPECT_EQ(StreamUtil::DOUBLE_NULL, 123456789.0);
}

TEST(StreamUtil, RoundTripOfValuesAndTexts) {
  // The texts include a missing and an empty one, a real U+FFFD, which decoders also produce for
  // bad input, and U+1F600, which is two UTF-16 units but four UTF-8 bytes. Each has to come back
  // unchanged.
  const String texts[] = {String(u"abc"), String(), String(u""), String("日本語テキスト、セーブデータ"),
                          String(u"a\uFFFDb"), String(u"\U0001F600")};
  auto out = std::make_shared<ByteArrayOutputStream>();
  for (const String& t : texts) StreamUtil::WriteString(out, t);
  StreamUtil::WriteLong(out, int64_t{-1234567890123LL});
  StreamUtil::WriteDouble(out, 0.1);
  // Nothing in the bytes tells what kind of value comes next, so the reads have to follow the
  // order of the writes exactly.
  auto in = std::make_shared<ByteArrayInputStream>(out->ToByteArray());
  for (const String& t : texts) {
    const String got = StreamUtil::ReadString(in);
    // Compared on its own, so that the test does not depend on == to tell a missing text from an
    // empty one.
    EXPECT_EQ(got.IsNull(), t.IsNull());
    EXPECT_EQ(got, t);
  }
  EXPECT_EQ(StreamUtil::ReadLong(in), -1234567890123LL);
  EXPECT_EQ(StreamUtil::ReadDouble(in), 0.1);
  // No byte may be left: each read took just what its write had put there.
  EXPECT_EQ(in->Available(), 0);
}

// The data does not name its encoding, so the reader has to tell it from the bytes. 0x82 cannot
// begin a UTF-8 sequence, and 82 A0 is read as Shift_JIS.
TEST(StreamUtil, TextDetectionOnReading) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::u16string text;
  };
  const Case cases[] = {
      {"leading U+FEFF dropped", {0, 0, 0, 4, 0xEF, 0xBB, 0xBF, 'a'}, u"a"},
      {"Shift_JIS bytes", {0, 0, 0, 2, 0x82, 0xA0}, u"あ"},
      {"empty", {0, 0, 0, 0}, u""},
  };
  for (const Case& c : cases) EXPECT_EQ(StreamUtil::ReadString(InputOf(c.bytes)), String(c.text)) << c.name;
  // An empty text is the shared empty object itself, not merely an equal one.
  EXPECT_TRUE(ReferenceEquals(StreamUtil::ReadString(InputOf({0, 0, 0, 0})), String::Empty()));

  auto out = std::make_shared<ByteArrayOutputStream>();
  // A text that starts with U+FEFF does not survive a round trip whole, because the reader drops
  // the mark.
  StreamUtil::WriteString(out, String(u"\uFEFFabc"));
  EXPECT_EQ(StreamUtil::ReadString(std::make_shared<ByteArrayInputStream>(out->ToByteArray())), String(u"abc"));
}

TEST(StreamUtil, EndOfDataRaisesEOFExceptionWithCounts) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(const InputStreamPtr&)> read;
    const char16_t* message;
  };
  // The request is the size of the item that ran short, and the read count covers that item alone.
  // For the text with the prefix 5 and one byte, the four prefix bytes were read in full and are
  // not counted, which gives request[5] read[1]. With only two bytes the prefix itself falls
  // short, which gives request[4] read[2]. For a buffer the request is the count asked for, 2, and
  // not the buffer's length, 4.
  const Case cases[] = {
      {"int of 2 bytes", {1, 2}, [](auto& s) { StreamUtil::ReadInt(s); }, u"request[4] read[2]"},
      {"int at the end", {}, [](auto& s) { StreamUtil::ReadInt(s); }, u"request[4] read[0]"},
      {"long", {1, 2, 3}, [](auto& s) { StreamUtil::ReadLong(s); }, u"request[8] read[3]"},
      {"boolean", {}, [](auto& s) { StreamUtil::ReadBoolean(s); }, u"request[1] read[0]"},
      {"float", {1}, [](auto& s) { StreamUtil::ReadFloat(s); }, u"request[4] read[1]"},
      {"text bytes", {0, 0, 0, 5, 'a'}, [](auto& s) { StreamUtil::ReadString(s); }, u"request[5] read[1]"},
      {"text length", {0, 0}, [](auto& s) { StreamUtil::ReadString(s); }, u"request[4] read[2]"},
      {"exact read", {1, 2}, [](auto& s) { StreamUtil::Read(s, 3); }, u"request[3] read[2]"},
      {"into buffer", {1}, [](auto& s) { StreamUtil::Read(s, ByteArray(4), 2); }, u"request[2] read[1]"},
  };
  for (const Case& c : cases) {
    try {
      c.read(InputOf(c.bytes));
      // Reached only when the read returned without throwing.
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EOFException& e) {
      EXPECT_EQ(e.Message(), String(c.message)) << c.name;
    }
  }
}

// The first int takes four of the six bytes, and the second finds two and fails. Those two are
// gone afterwards, so a caller cannot catch the error and retry with a narrower read.
TEST(StreamUtil, AShortReadConsumesTheBytesItRead) {
  struct Case {
    const char* name;
    std::function<std::shared_ptr<InputStream>()> stream;
  };
  // Streams that know their length and streams that cannot tell fail alike.
  const Case cases[] = {
      {"known length", [] { return InputOf({1, 2, 3, 4, 5, 6}); }},
      {"unknown length", [] { return std::make_shared<TrickleInput>(Bytes{1, 2, 3, 4, 5, 6}, 3); }},
  };
  for (const Case& c : cases) {
    const auto s = c.stream();
    EXPECT_EQ(StreamUtil::ReadInt(s), 0x01020304) << c.name;
    EXPECT_THROW(StreamUtil::ReadInt(s), EOFException) << c.name;
    EXPECT_EQ(StreamUtil::Read(s).Length(), 0) << c.name << ": the two bytes stay taken";
  }
  const auto buffered = InputOf({7, 8});
  ByteArray buf(4);
  EXPECT_THROW(StreamUtil::Read(buffered, buf, 3), EOFException);
  // The bytes that did arrive are already in the caller's buffer when the exception is thrown; the
  // places after them keep their old zeros.
  EXPECT_EQ(buf.ToVector(), (Bytes{7, 8, 0, 0}));
  EXPECT_EQ(StreamUtil::Read(buffered).Length(), 0);
}

// Each number reader gives what decoding the array of its width gives
// (StreamUtil::Read, then EncodeUtil), on random bytes of every length up
// to a little over the width: the same value, or the same error with the
// same counts, and the same bytes left taken; over a stream that knows its
// length and one that delivers one or two bytes at a time.
TEST(StreamUtil, NumberReadersDecodeAsTheArrayOfTheirWidth) {
  struct Reader {
    const char* name;
    int32_t width;
    std::function<uint64_t(const InputStreamPtr&)> read;
    std::function<uint64_t(const ByteArray&)> decode;
  };
  // Goes through the unsigned type of the same width, so a negative value is widened with zeros:
  // the int8_t -2 becomes 254. Without that step the sign would fill the upper bits of the result.
  const auto bits = [](auto v) { return static_cast<uint64_t>(std::bit_cast<std::make_unsigned_t<decltype(v)>>(v)); };
  // The float and double rows compare bit patterns. Random bytes can form a NaN, which is not
  // equal to itself, and a comparison of values would also miss the difference between 0 and -0.
  const Reader readers[] = {
      {"byte", 1, [&](auto& s) { return bits(StreamUtil::ReadByte(s)); }, [&](const ByteArray& a) { return bits(static_cast<int8_t>(a[0])); }},
      {"unsigned byte", 1, [](auto& s) { return uint64_t{StreamUtil::ReadUnsignedByte(s)}; }, [](const ByteArray& a) { return uint64_t{a[0]}; }},
      {"boolean", 1, [](auto& s) { return uint64_t{StreamUtil::ReadBoolean(s)}; }, [](const ByteArray& a) { return uint64_t{a[0] == 1}; }},
      {"short", 2, [&](auto& s) { return bits(StreamUtil::ReadShort(s)); }, [&](const ByteArray& a) { return bits(EncodeUtil::ByteAryToShort(a, true)); }},
      {"short LE", 2, [&](auto& s) { return bits(StreamUtil::ReadShortLE(s)); }, [&](const ByteArray& a) { return bits(EncodeUtil::ByteAryToShort(a, false)); }},
      {"unsigned short", 2, [](auto& s) { return uint64_t{StreamUtil::ReadUnsignedShort(s)}; }, [](const ByteArray& a) { return uint64_t{EncodeUtil::ByteAryToUShort(a, true)}; }},
      {"int", 4, [&](auto& s) { return bits(StreamUtil::ReadInt(s)); }, [&](const ByteArray& a) { return bits(EncodeUtil::ByteAryToInt(a, true)); }},
      {"int LE", 4, [&](auto& s) { return bits(StreamUtil::ReadIntLE(s)); }, [&](const ByteArray& a) { return bits(EncodeUtil::ByteAryToInt(a, false)); }},
      {"unsigned int", 4, [](auto& s) { return uint64_t{StreamUtil::ReadUnsignedInt(s)}; }, [](const ByteArray& a) { return uint64_t{EncodeUtil::ByteAryToUInt(a, true)}; }},
      {"long", 8, [&](auto& s) { return bits(StreamUtil::ReadLong(s)); }, [&](const ByteArray& a) { return bits(EncodeUtil::ByteAryToLong(a, true)); }},
      {"long LE", 8, [&](auto& s) { return bits(StreamUtil::ReadLongLE(s)); }, [&](const ByteArray& a) { return bits(EncodeUtil::ByteAryToLong(a, false)); }},
      {"unsigned long", 8, [](auto& s) { return StreamUtil::ReadUnsignedLong(s); }, [](const ByteArray& a) { return EncodeUtil::ByteAryToULong(a, true); }},
      {"float", 4, [](auto& s) { return uint64_t{std::bit_cast<uint32_t>(StreamUtil::ReadFloat(s))}; }, [](const ByteArray& a) { return uint64_t{std::bit_cast<uint32_t>(EncodeUtil::ByteAryToFloat(a, true))}; }},
      {"double", 8, [](auto& s) { return std::bit_cast<uint64_t>(StreamUtil::ReadDouble(s)); }, [](const ByteArray& a) { return std::bit_cast<uint64_t>(EncodeUtil::ByteAryToDouble(a, true)); }},
  };
  struct Source {
    const char* name;
    std::function<InputStreamPtr(const Bytes&)> open;
  };
  // Steps of 1 and 2 are narrower than an int or a long, so such a number has to be put together
  // from several reads.
  const Source sources[] = {
      {"array", [](const Bytes& b) { return InputOf(b); }},
      {"trickle of 1", [](const Bytes& b) { return std::make_shared<TrickleInput>(b, 1); }},
      {"trickle of 2", [](const Bytes& b) { return std::make_shared<TrickleInput>(b, 2); }},
  };
  // What a read gave: the value or the error's message, then the bytes left.
  const auto outcome = [](const std::function<uint64_t()>& read, const InputStreamPtr& s) {
    std::string got;
    try {
      got = std::to_string(read());
    } catch (const EOFException& e) {
      got = "EOF " + e.Message().ToUtf8();
    }
    // Whatever the read left behind is drained from the same stream, so a reader that takes too
    // much or too little shows up here.
    return std::make_pair(got, StreamUtil::Read(s).ToVector());
  };
  // Fixed seeds make a failure repeatable: the sequence of mt19937 for a given seed is set by the
  // standard, and the seed is part of the failure message.
  for (const uint32_t seed : {1u, 7u, 2024u, 0xBEEFu}) {
    std::mt19937 rng(seed);
    for (const Reader& r : readers) {
      // For an int the lengths run from 0 to 6: 0 to 3 fall short, 4 fits exactly, and 5 and 6
      // have to leave one and two bytes.
      for (int32_t length = 0; length <= r.width + 2; ++length) {
        Bytes bytes(static_cast<std::size_t>(length));
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        for (const Source& src : sources) {
          // Two streams over the same bytes, because each way of reading uses up its own.
          const auto direct = src.open(bytes);
          const auto viaArray = src.open(bytes);
          const auto got = outcome([&] { return r.read(direct); }, direct);
          const auto want = outcome([&] { return r.decode(StreamUtil::Read(viaArray, r.width)); }, viaArray);
          EXPECT_EQ(got, want) << r.name << ", " << length << " bytes, " << src.name << ", seed " << seed;
        }
      }
    }
  }
}

// Reading n ints at once gives what n ReadInt calls give, on random bytes
// of lengths around and across the reader's blocks: the same values up to
// where the bytes run out, the same error with the same counts, and the
// same bytes left; over a stream that knows its length and trickles.
TEST(StreamUtil, ReadingIntsAtOnceReadsAsOneByOne) {
  struct Source {
    const char* name;
    std::function<InputStreamPtr(const Bytes&)> open;
  };
  const Source sources[] = {
      {"array", [](const Bytes& b) { return InputOf(b); }},
      {"trickle of 1", [](const Bytes& b) { return std::make_shared<TrickleInput>(b, 1); }},
      {"trickle of 3", [](const Bytes& b) { return std::make_shared<TrickleInput>(b, 3); }},
  };
  struct Outcome {
    std::vector<int32_t> values;
    std::string error;
    Bytes left;
  };
  const auto run = [](std::size_t count, const InputStreamPtr& s, const std::function<void(std::span<int32_t>)>& read) {
    Outcome out;
    // The fill value shows which slots were written. With 4 ints asked for and 9 bytes given, two
    // are read, the third fails with one byte, and the last two slots have to stay -7 in both
    // results.
    out.values.assign(count, -7);
    try {
      read(out.values);
    } catch (const EOFException& e) {
      out.error = e.Message().ToUtf8();
    }
    out.left = StreamUtil::Read(s).ToVector();
    return out;
  };
  // 63, 64 and 65 lie around a boundary of 64 ints, and 130 goes past two of them. With 0 the
  // stream must not be touched.
  const std::size_t counts[] = {0, 1, 4, 18, 63, 64, 65, 130};
  for (const uint32_t seed : {3u, 11u, 4096u}) {
    std::mt19937 rng(seed);
    for (const std::size_t count : counts) {
      // For 18 ints these are 72, 75, 81, 37 and 2 bytes: an exact fit, two with bytes to spare,
      // which would reveal reading ahead, and two that run out early.
      for (const std::size_t length : {count * 4, count * 4 + 3, count * 4 + 9, count * 2 + 1, std::size_t{2}}) {
        Bytes bytes(length);
        for (auto& b : bytes) b = static_cast<uint8_t>(rng());
        for (const Source& src : sources) {
          const auto at = src.open(bytes);
          const auto each = src.open(bytes);
          const Outcome got = run(count, at, [&](std::span<int32_t> out) { StreamUtil::ReadInts(at, out); });
          // This loop sets the standard: it stops at the first ReadInt that throws and leaves the
          // later slots alone.
          const Outcome want = run(count, each, [&](std::span<int32_t> out) {
            for (auto& v : out) v = StreamUtil::ReadInt(each);
          });
          const std::string where = std::to_string(count) + " ints, " + std::to_string(length) + " bytes, " +
                                    src.name + ", seed " + std::to_string(seed);
          EXPECT_EQ(got.values, want.values) << where;
          EXPECT_EQ(got.error, want.error) << where;
          EXPECT_EQ(got.left, want.left) << where;
        }
      }
    }
  }
}

// A block of fixed fields gives what reading each field through StreamUtil
// gives: random layouts of bytes, shorts and ints (a seed table) over random
// bytes as long as the block, shorter and longer, from a stream that knows
// its length and one that trickles; the same values, the same error and
// the same bytes left.
TEST(StreamUtil, AFieldBlockReadsAsItsFieldsOneByOne) {
  struct Source {
    const char* name;
    std::function<InputStreamPtr(const Bytes&)> open;
  };
  const Source sources[] = {
      {"array", [](const Bytes& b) { return InputOf(b); }},
      {"trickle of 2", [](const Bytes& b) { return std::make_shared<TrickleInput>(b, 2); }},
  };
  // Reads the same layout either through a FieldBlock or straight from the stream, and returns the
  // values, any error and the bytes left in comparable form.
  const auto run = [](const std::vector<int32_t>& widths, const InputStreamPtr& s, bool block) {
    std::string got;
    try {
      // A null pointer selects the direct StreamUtil calls, so both ways share one loop and cannot
      // drift apart in order or format.
      const auto read = [&](FieldBlock* b) {
        for (const int32_t w : widths) {
          // A width has to be 1, 2 or 4; anything that is neither 1 nor 2 is read as an int.
          const int32_t v = w == 1   ? (b ? b->Byte() : StreamUtil::ReadByte(s))
                            : w == 2 ? (b ? b->Short() : StreamUtil::ReadShort(s))
                                     : (b ? b->Int() : StreamUtil::ReadInt(s));
          // Values are added as they are read, so those before an error stay in the result. With
          // the widths 4 and 2 over five bytes, the block has to deliver the int first and then
          // fail on the short with request[2] read[1], not fail at once for all six bytes.
          got += std::to_string(v) + ",";
        }
      };
      int32_t bytes = 0;
      for (const int32_t w : widths) bytes += w;
      if (block) {
        // The block is given the total width of the fields read from it. It lives only in this
        // branch, so it is gone before the remaining bytes are read below.
        FieldBlock b(s, bytes);
        read(&b);
      } else {
        read(nullptr);
      }
    } catch (const EOFException& e) {
      got += "EOF " + e.Message().ToUtf8();
    }
    return std::make_pair(got, StreamUtil::Read(s).ToVector());
  };
  for (const uint32_t seed : {2u, 13u, 777u}) {
    std::mt19937 rng(seed);
    for (int32_t layout = 0; layout < 40; ++layout) {
      // Up to 23 fields, and possibly none.
      std::vector<int32_t> widths(rng() % 24);
      int32_t bytes = 0;
      for (auto& w : widths) {
        w = std::array<int32_t, 3>{1, 2, 4}[rng() % 3];
        bytes += w;
      }
      for (const int32_t length : {bytes, bytes - 1, bytes / 2, bytes + 5}) {
        // Happens only for a layout without fields, where bytes - 1 is -1. The cast below would
        // turn that into an enormous size.
        if (length < 0) continue;
        Bytes data(static_cast<std::size_t>(length));
        for (auto& b : data) b = static_cast<uint8_t>(rng());
        for (const Source& src : sources) {
          const auto got = run(widths, src.open(data), true);
          const auto want = run(widths, src.open(data), false);
          EXPECT_EQ(got, want) << bytes << " bytes of fields, " << length << " given, " << src.name << ", seed "
                               << seed;
        }
      }
    }
  }
}

// EXPECT_THROW also accepts a derived type, as a catch clause does, so code that handles
// sys::EndOfStreamException handles EOFException too.
TEST(StreamUtil, EOFExceptionIsThePlatformEndOfStreamError) {
  EXPECT_THROW(StreamUtil::ReadInt(InputOf({})), sys::EndOfStreamException);
}

TEST(StreamUtil, ExactReadsOfSpecialSizes) {
  EXPECT_TRUE(StreamUtil::Read(InputOf({1}), -1).IsNull());
  // A bool as second argument means something else than an int: true reads a length prefix first,
  // and the prefix here is -1, so the result is null. The int 1 would ask for one byte.
  EXPECT_TRUE(StreamUtil::Read(InputOf({0xFF, 0xFF, 0xFF, 0xFF}), true).IsNull());
  const ByteArray empty = StreamUtil::Read(InputOf({1}), 0);
  ASSERT_FALSE(empty.IsNull());
  EXPECT_EQ(empty.Length(), 0);
  ByteArray buf{9, 9};
  // The form with a buffer returns that same array, not a copy.
  EXPECT_TRUE(ReferenceEquals(StreamUtil::Read(InputOf({1}), buf, 0), buf));
  EXPECT_TRUE(StreamUtil::Read(InputOf({1}), buf, -1).IsNull());
  const auto untouched = InputOf({1});
  // Here -5 acts like 0: the buffer comes back and nothing is read. The form without a buffer is
  // stricter and throws for -2.
  EXPECT_TRUE(ReferenceEquals(StreamUtil::Read(untouched, buf, -5), buf));
  EXPECT_EQ(buf.ToVector(), (Bytes{9, 9}));
  EXPECT_EQ(StreamUtil::ReadByte(untouched), 1) << "nothing was read";
  // The 7 lies beyond the prefixed length and is not part of the result, while false on the next
  // line reads everything up to the end.
  EXPECT_EQ(StreamUtil::Read(InputOf({0, 0, 0, 2, 5, 6, 7}), true).ToVector(), (Bytes{5, 6}));
  EXPECT_EQ(StreamUtil::Read(InputOf({5, 6, 7}), false).ToVector(), (Bytes{5, 6, 7}));
}

TEST(StreamUtil, ReadsCollectBlocksOfAStreamThatTrickles) {
  Bytes data(3000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  // At most seven bytes arrive per call, so 3000 bytes take at least 429 deliveries, the last one
  // of four bytes.
  auto exact = std::make_shared<TrickleInput>(data, 7);
  EXPECT_EQ(StreamUtil::Read(exact, 3000).ToVector(), data);
  auto all = std::make_shared<TrickleInput>(data, 100);
  EXPECT_EQ(StreamUtil::Read(all).ToVector(), data);
  auto into = std::make_shared<TrickleInput>(Bytes{1, 2, 3, 4, 5}, 2);
  ByteArray buf(6);
  StreamUtil::Read(into, buf, 5);
  // Only five bytes were asked for, so the sixth place keeps its zero.
  EXPECT_EQ(buf.ToVector(), (Bytes{1, 2, 3, 4, 5, 0}));
}

TEST(StreamUtil, DamagedLengthPrefixes) {
  // -1 is a missing array; other negative lengths are damaged data.
  EXPECT_THROW(StreamUtil::Read(InputOf({0xFF, 0xFF, 0xFF, 0xFE}), true), sys::OverflowException);
  EXPECT_THROW(StreamUtil::ReadString(InputOf({0x80, 0, 0, 0})), sys::OverflowException);
  // The stream is empty, yet the error is an overflow and not an end of data, so the size is
  // refused before the shortage matters.
  EXPECT_THROW(StreamUtil::Read(InputOf({}), -2), sys::OverflowException);

  // A huge length over a few bytes ends in EOFException, and the stream is
  // never asked for (nor given a buffer of) the whole claimed size.
  auto in = std::make_shared<TrickleInput>(Bytes{0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'}, 1000);
  try {
    StreamUtil::ReadString(in);
    ADD_FAILURE() << "no error";
  } catch (const EOFException& e) {
    EXPECT_EQ(e.Message(), String(u"request[2147483647] read[3]"));
  }
  EXPECT_LE(in->largestRequest, 64 * 1024);

  // A stream that knows what is left is never asked for more than that: the
  // claimed length fails at once and the bytes there are taken.
  struct Case {
    const char* name;
    std::function<void(const InputStreamPtr&)> read;
  };
  // Both cases claim 2147483647 bytes, once through the prefix and once through an explicit size
  // after the same four bytes have been read as an int.
  const Case cases[] = {
      {"length prefix", [](auto& s) { StreamUtil::Read(s, true); }},
      {"exact size",
       [](auto& s) {
         StreamUtil::ReadInt(s);
         StreamUtil::Read(s, 0x7FFFFFFF);
       }},
  };
  for (const Case& c : cases) {
    // The step of 1000 is far above the seven bytes, so it never limits a delivery; what counts is
    // how much the reader asks for.
    const auto known = std::make_shared<KnownLengthInput>(Bytes{0x7F, 0xFF, 0xFF, 0xFF, 'a', 'b', 'c'}, 1000);
    try {
      c.read(known);
      ADD_FAILURE() << c.name << ": no error";
    } catch (const EOFException& e) {
      EXPECT_EQ(e.Message(), String(u"request[2147483647] read[3]")) << c.name;
    }
    EXPECT_LE(known->largestRequest, 4) << c.name << ": the length prefix or the three bytes left";
    EXPECT_EQ(known->Remaining(), 0) << c.name;
  }
}

TEST(StreamUtil, LargeArrayRoundTrip) {
  Bytes data(200000);
  // Mixing in the higher bits makes neighbouring stretches of 256 bytes differ, so a block that is
  // repeated or swapped with its neighbour is noticed.
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i ^ (i >> 8));
  auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::Write(out, ByteArray::From(data), true);
  auto in = std::make_shared<ByteArrayInputStream>(out->ToByteArray());
  EXPECT_EQ(StreamUtil::Read(in, true).ToVector(), data);
}

TEST_F(Localized, TranslateFilters) {
  // The table does have entries for 123 and GPA.1, so these texts come back unchanged because of
  // what they look like and not because the lookup failed. The entry for long shows that the table
  // is in use.
  LoadTable("123\tnumber\nGPA.1\tpurchase\nlong\tx\n");
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"123")), String(u"123"));
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"GPA.1")), String(u"GPA.1"));
  EXPECT_EQ(SaveTextTranslation::Translate(String(u'a', 128)), String(u'a', 128));
  EXPECT_TRUE(SaveTextTranslation::Translate(String()).IsNull());
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"long")), String(u"x"));
}

TEST_F(Localized, TranslateUsesEscapedKeysAndValues) {
  // The doubled backslashes put a backslash and a letter into the table, and loading turns them
  // into a line break or a tab in keys and values. A line with one field gives no entry, and a
  // third field is ignored.
  LoadTable("a\\nb\tc\nline\\tend\tone\\ntwo\nonly-one-field\nx\ty\tz\n");
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"a\nb")), String(u"c"));
  // A carriage return before the line break, or a backspace after it as in the next check, does
  // not keep the text from matching the same entry.
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"a\r\nb")), String(u"c"));
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"a\n\bb")), String(u"c"));
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"line\tend")), String(u"one\ntwo"));
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"x")), String(u"y"));
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"only-one-field")), String(u"only-one-field"));
  SaveTextTranslation::Enabled = false;
  EXPECT_EQ(SaveTextTranslation::Translate(String(u"x")), String(u"x"));
}

TEST_F(Localized, TextReadersTranslateOnlyWithTheSwitchOn) {
  LoadTable("はい\tYes\n");
  auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteString(out, String(u"はい"));
  {
    // Writes behind the first text into the same output, and is gone before the bytes are
    // collected.
    auto d = std::make_shared<DataOutputStream>(out);
    d->WriteUTF(String(u"はい"));
  }
  const ByteArray bytes = out->ToByteArray();
  // Opens a new stream on each call, so the same stored bytes are read before and after the switch
  // is changed.
  auto read = [&] {
    auto in = std::make_shared<ByteArrayInputStream>(bytes);
    const String a = StreamUtil::ReadString(in);
    const String b = DataInputStream(in).ReadUTF();
    return std::pair{a, b};
  };
  // A loaded table alone changes nothing: with SAVEDATA_LOCALIZE off, both readers return the
  // stored text.
  EXPECT_EQ(read(), std::pair(String(u"はい"), String(u"はい")));
  Config::SAVEDATA_LOCALIZE = true;
  // The bytes are the same as before, so the translation takes place while reading and the stored
  // text stays as it was.
  EXPECT_EQ(read(), std::pair(String(u"Yes"), String(u"Yes")));
}
