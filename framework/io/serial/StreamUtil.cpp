/*
 * Converts between byte streams and the values saves are made of: numbers, texts, byte arrays,
 * geometry, object ids and version marks. Numbers are big-endian except in the LE readers, and a
 * byte array or text follows a 32-bit length in which -1 means missing. Single numbers pass
 * through the fixed-width templates, while blocks of bytes go through the Read overloads, which
 * test a length before trusting it. A stream that ends too early raises EOFException with the
 * bytes wanted and the bytes received. The hooks for work after a read sit in one process-wide
 * list, which nested reads must push and pop in pairs.
 */
#include "framework/io/serial/StreamUtil.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <string>
#include <vector>


#include <cstdlib>

#include "engine/sys/TypeName.h"
#include "engine/sys/Utf.h"
#include "engine/device/DataFolders.h"
#include "framework/app/CommonControl.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/Log.h"
#include "framework/app/Config.h"
#include "framework/io/serial/EncodeUtil.h"
#include "framework/io/serial/SaveTextTranslation.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/math/Vector3D.h"
#include "framework/runtime/type/Circle.h"
#include "framework/runtime/type/CircleF.h"
#include "framework/runtime/type/Cylinder.h"
#include "framework/runtime/type/CylinderF.h"
#include "framework/runtime/type/Location.h"
#include "framework/runtime/type/Point.h"
#include "framework/runtime/type/PointF.h"
#include "framework/runtime/type/Rect.h"
#include "framework/runtime/type/RectF.h"
#include "framework/runtime/type/Size.h"
#include "framework/runtime/type/SizeF.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

// Fixed by its bit pattern, so writer and reader agree on it exactly. It is an ordinary finite
// number, not a NaN, so the == in AllFloat can recognise it after a round trip.
const float StreamUtil::FLOAT_NULL = std::bit_cast<float>(0x4CEB79A3u);

namespace {

// Largest block asked of a stream at once while the requested size is still
// unconfirmed: a damaged length prefix then costs at most this much memory
// beyond the bytes that really arrive.
constexpr int32_t kChunk = 64 * 1024;

// The message carries both numbers: asking for 8 bytes and getting 3 gives "request[8] read[3]".
[[noreturn]] void ThrowEof(int64_t request, int64_t read) {
  throw EOFException(String("request[") + String(std::to_string(request)) + u"] read[" +
                     String(std::to_string(read)) + u"]");
}

// -1 passes because it is the length of a missing array; anything lower can only be a damaged
// prefix.
void CheckSize(int32_t size) {
  if (size < -1) {
    throw sys::OverflowException(String("invalid length[") + String(std::to_string(size)) + u"]");
  }
}

// Fails before the first use of a missing stream, so every reader that calls it reports this with
// the same null-reference error.
void CheckStream(const InputStreamPtr& stream) {
  if (!stream) sys::ThrowNullReference();
}

}  // namespace

// Returns exactly `size` bytes or throws; it never returns a partly filled array. A size of -1
// gives a missing array before the stream is even checked, and 0 gives an empty one.
ByteArray StreamUtil::Read(const InputStreamPtr& stream, int32_t size) {
  CheckSize(size);
  if (size == -1) return {};
  CheckStream(stream);
  // A length beyond the bytes the stream knows it still has cannot be met:
  // take what is left, as a short read does, and fail without allocating
  // what it claims.
  const int64_t remaining = stream->Remaining();
  // A negative Remaining means the stream cannot tell, and the later paths then find the end by
  // reading. For size 1000 with 10 bytes left, a 10-byte scratch array takes those 10 and the
  // error reads request[1000] read[10].
  if (remaining >= 0 && size > remaining) {
    // At least one byte long even when nothing remains, and never longer than a chunk, since the
    // content is thrown away.
    ByteArray skip(static_cast<int32_t>(std::min<int64_t>(kChunk, std::max<int64_t>(remaining, 1))));
    int64_t read = 0;
    while (read < remaining) {
      const int32_t n = stream->Read(skip, 0, static_cast<int32_t>(std::min<int64_t>(skip.Length(), remaining - read)));
      // The stream may end before the count it announced; the error then reports what was really
      // taken.
      if (n <= 0) break;
      read += n;
    }
    ThrowEof(size, read);
  }
  // Up to 64 KiB the claimed size is allocated at once, which saves the second copy that the
  // block-wise path needs.
  if (size <= kChunk) {
    ByteArray buf(size);
    int32_t read = 0;
    while (read < size) {
      const int32_t n = stream->Read(buf, read, size - read);
      // A stream may deliver fewer bytes than asked, so only a result of zero or less counts as
      // the end.
      if (n <= 0) ThrowEof(size, read);
      read += n;
    }
    return buf;
  }
  // A large size comes from a length prefix that may be damaged: collect the
  // bytes in bounded blocks instead of trusting it with one allocation.
  ByteArray work(kChunk);
  // Grows with the bytes that arrived, not with the claimed size, so a false length fails at the
  // end of the data before much is allocated.
  std::vector<uint8_t> collected;
  int32_t read = 0;
  while (read < size) {
    const int32_t n = stream->Read(work, 0, std::min(kChunk, size - read));
    if (n <= 0) ThrowEof(size, read);
    collected.insert(collected.end(), work.begin(), work.begin() + n);
    read += n;
  }
  return ByteArray::From(collected);
}

// Fills the caller's array from index 0 and returns it; `buf` needs room for `size` bytes. A size
// of -1 returns a missing array instead of `buf`, and 0 or any other negative size returns `buf`
// untouched without looking at the stream.
ByteArray StreamUtil::Read(const InputStreamPtr& stream, const ByteArray& buf, int32_t size) {
  if (size == -1) return {};
  if (size < 1) return buf;
  CheckStream(stream);
  int32_t read = 0;
  while (read < size) {
    const int32_t n = stream->Read(buf, read, size - read);
    if (n <= 0) ThrowEof(size, read);
    read += n;
  }
  return buf;
}

// Reads until the stream ends. The end is the normal way out here, so this overload raises no
// EOFException, and an empty stream gives an array of no bytes.
ByteArray StreamUtil::Read(const InputStreamPtr& stream) {
  CheckStream(stream);
  ByteArray work(1024);
  std::vector<uint8_t> collected;
  for (;;) {
    const int32_t n = stream->Read(work, 0, 1024);
    if (n <= 0) break;
    collected.insert(collected.end(), work.begin(), work.begin() + n);
  }
  return ByteArray::From(collected);
}

// With `size` true a 32-bit length comes first and goes through the checked overload, so -1 yields
// a missing array. The type of the second argument selects the overload: a bool means "length
// prefix or not", an int32_t is the length itself.
ByteArray StreamUtil::Read(const InputStreamPtr& stream, bool size) {
  if (!size) return Read(stream);
  return Read(stream, ReadInt(stream));
}

namespace {

// The n bytes of a number, read as Read(stream, n) reads them (the same
// errors, the same bytes taken from a short stream) without an array. So
// few bytes need no check of what is left before they are asked for: a
// short stream gives what it has, then its end.
template <std::size_t N>
std::array<uint8_t, N> ReadFixed(const InputStreamPtr& stream) {
  // This check covers the single-number readers, which all come through here and do not test the
  // stream themselves.
  CheckStream(stream);
  std::array<uint8_t, N> bytes{};
  std::size_t read = 0;
  while (read < N) {
    const int32_t n = stream->ReadBytes(std::span<uint8_t>(bytes.data() + read, N - read));
    if (n <= 0) ThrowEof(static_cast<int64_t>(N), static_cast<int64_t>(read));
    read += static_cast<std::size_t>(n);
  }
  return bytes;
}

// Each step moves the bytes so far up by eight bits and adds the next, so 12 34 becomes 0x1234.
// The result is unsigned; the caller's narrowing cast restores the sign, so FF FE read as a short
// is 0xFFFE and then -2.
template <std::size_t N>
uint64_t ReadBigEndian(const InputStreamPtr& stream) {
  const std::array<uint8_t, N> bytes = ReadFixed<N>(stream);
  uint64_t v = 0;
  for (const uint8_t b : bytes) v = (v << 8) | b;
  return v;
}

template <std::size_t N>
uint64_t ReadLittleEndian(const InputStreamPtr& stream) {
  const std::array<uint8_t, N> bytes = ReadFixed<N>(stream);
  uint64_t v = 0;
  // Goes from the last byte to the first, so 34 12 gives 0x1234. The test happens before the
  // decrement, which lets the unsigned index reach 0 without wrapping round.
  for (std::size_t i = N; i-- > 0;) v = (v << 8) | bytes[i];
  return v;
}

}  // namespace

int8_t StreamUtil::ReadByte(const InputStreamPtr& s) { return static_cast<int8_t>(ReadFixed<1>(s)[0]); }
uint8_t StreamUtil::ReadUnsignedByte(const InputStreamPtr& s) { return ReadFixed<1>(s)[0]; }
// Only the byte 1 is true; 2 or 255 reads as false.
bool StreamUtil::ReadBoolean(const InputStreamPtr& s) { return ReadFixed<1>(s)[0] == 1; }
int16_t StreamUtil::ReadShort(const InputStreamPtr& s) { return static_cast<int16_t>(ReadBigEndian<2>(s)); }
int16_t StreamUtil::ReadShortLE(const InputStreamPtr& s) { return static_cast<int16_t>(ReadLittleEndian<2>(s)); }
uint16_t StreamUtil::ReadUnsignedShort(const InputStreamPtr& s) { return static_cast<uint16_t>(ReadBigEndian<2>(s)); }
int32_t StreamUtil::ReadInt(const InputStreamPtr& s) { return static_cast<int32_t>(ReadBigEndian<4>(s)); }
// Gives the same values and the same end error as calling ReadInt for each element, but takes up
// to 64 integers, 256 bytes, from the stream at a time. For 100 integers it asks for blocks of 64
// and then 36, never for bytes beyond the last integer.
void StreamUtil::ReadInts(const InputStreamPtr& stream, std::span<int32_t> out) {
  CheckStream(stream);
  constexpr std::size_t kBlockInts = 64;
  std::array<uint8_t, kBlockInts * 4> block;
  for (std::size_t done = 0; done < out.size();) {
    const std::size_t ints = std::min(kBlockInts, out.size() - done);
    const std::size_t want = ints * 4;
    std::size_t read = 0;
    while (read < want) {
      const int32_t n = stream->ReadBytes(std::span<uint8_t>(block.data() + read, want - read));
      // Leaves only the inner loop, because the complete integers of a short block must still be
      // stored before the error is raised.
      if (n <= 0) break;
      read += static_cast<std::size_t>(n);
    }
    // The whole ints arrived are kept; reading one by one would have failed
    // on the next one with the bytes of it that were left.
    for (std::size_t i = 0; i < read / 4; ++i) {
      const uint8_t* b = block.data() + i * 4;
      // The bytes are widened to unsigned before shifting, so a high bit in the first one does not
      // shift into the sign of an int.
      out[done + i] = static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
    }
    // If 10 of 16 bytes arrive, two integers are stored and the error says request[4] read[2], as
    // a ReadInt of the third would.
    if (read < want) ThrowEof(4, static_cast<int64_t>(read % 4));
    done += ints;
  }
}
// Fetches a run of small fields in one go. If the size does not fit the buffer, or the stream does
// not promise that many bytes (an unknown, negative Remaining included), nothing is consumed and
// whole_ stays false; the getters then read field by field from the stream. The caller uses the
// getters the same way in both cases.
FieldBlock::FieldBlock(const InputStreamPtr& stream, int32_t bytes) : stream_(stream) {
  CheckStream(stream);
  if (bytes <= 0 || bytes > static_cast<int32_t>(bytes_.size()) || stream->Remaining() < bytes) return;
  int32_t read = 0;
  while (read < bytes) {
    const int32_t n = stream->ReadBytes(std::span<uint8_t>(bytes_.data() + read, static_cast<std::size_t>(bytes - read)));
    // Only a stream that promised more than it has ends here.
    if (n <= 0) ThrowEof(bytes, read);
    read += n;
  }
  // Set only after the last byte has arrived, so the getters never take a partly filled buffer for
  // a full one.
  whole_ = true;
}

// In buffered mode the getters advance at_ without comparing it with the block size, so the fields
// taken must add up to no more than the `bytes` given to the constructor. The cast to int8_t keeps
// the sign as ReadByte does: FF is -1 either way.
int32_t FieldBlock::Byte() { return whole_ ? static_cast<int8_t>(bytes_[at_++]) : StreamUtil::ReadByte(stream_); }

int32_t FieldBlock::Short() {
  if (!whole_) return StreamUtil::ReadShort(stream_);
  // The two bytes are joined as an int and then cut to 16 bits, which brings back the sign: FF FE
  // gives -2, not 65534.
  const auto v = static_cast<int16_t>((bytes_[at_] << 8) | bytes_[at_ + 1]);
  at_ += 2;
  return v;
}

int32_t FieldBlock::Int() {
  if (!whole_) return StreamUtil::ReadInt(stream_);
  const uint32_t v = (uint32_t{bytes_[at_]} << 24) | (uint32_t{bytes_[at_ + 1]} << 16) | (uint32_t{bytes_[at_ + 2]} << 8) |
                     bytes_[at_ + 3];
  at_ += 4;
  return static_cast<int32_t>(v);
}

int32_t StreamUtil::ReadIntLE(const InputStreamPtr& s) { return static_cast<int32_t>(ReadLittleEndian<4>(s)); }
uint32_t StreamUtil::ReadUnsignedInt(const InputStreamPtr& s) { return static_cast<uint32_t>(ReadBigEndian<4>(s)); }
int64_t StreamUtil::ReadLong(const InputStreamPtr& s) { return static_cast<int64_t>(ReadBigEndian<8>(s)); }
int64_t StreamUtil::ReadLongLE(const InputStreamPtr& s) { return static_cast<int64_t>(ReadLittleEndian<8>(s)); }
uint64_t StreamUtil::ReadUnsignedLong(const InputStreamPtr& s) { return ReadBigEndian<8>(s); }
// The bits are reinterpreted, not converted, so each float pattern that WriteFloat stores comes
// back as it was.
float StreamUtil::ReadFloat(const InputStreamPtr& s) { return std::bit_cast<float>(static_cast<uint32_t>(ReadBigEndian<4>(s))); }
double StreamUtil::ReadDouble(const InputStreamPtr& s) { return std::bit_cast<double>(ReadBigEndian<8>(s)); }

// The older form stores a float as a whole number of ten-thousandths: 12500 reads as 1.25.
float StreamUtil::ReadFloat_iOS_OLD(const InputStreamPtr& s) {
  return static_cast<float>(ReadInt(s)) / 10000.0f;
}

// A missing text returns before the translation step. With localisation on, the caller gets the
// text to show, which may differ from the one stored.
String StreamUtil::ReadString(const InputStreamPtr& stream) {
  const ByteArray bytes = Read(stream, true);
  if (bytes.IsNull()) return String();
  String s = StringUtil::GetString(bytes);
  if (Config::SAVEDATA_LOCALIZE) s = SaveTextTranslation::Translate(s);
  return s;
}

// With `size`, a missing array becomes the length -1 and an empty one the length 0, so the two
// stay distinct in the data. Without `size` there is no way to mark a missing array, so it is an
// error.
void StreamUtil::Write(const OutputStreamPtr& os, const ByteArray& data, bool size) {
  if (size) {
    if (data.IsNull()) {
      WriteInt(os, int32_t{-1});
      return;
    }
    WriteInt(os, data.Length());
  } else if (data.IsNull()) {
    sys::ThrowNullReference();
  }
  if (data.Length() > 0) os->Write(data, 0, data.Length());
}

void StreamUtil::Write(const OutputStreamPtr& os, const ByteArray& data) { Write(os, data, false); }

namespace {
// Numbers go to the stream as a few bytes of the caller's frame: a stream in
// memory appends them at once, and a save writes many thousands.
template <class U>
void WriteBigEndian(const OutputStreamPtr& os, U v) {
  uint8_t bytes[sizeof(U)];
  for (std::size_t i = 0; i < sizeof(U); ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * (sizeof(U) - 1 - i)));
  os->WriteBytes(bytes);
}
}  // namespace

void StreamUtil::WriteByte(const OutputStreamPtr& os, int8_t d) { WriteBigEndian(os, static_cast<uint8_t>(d)); }
void StreamUtil::WriteByte(const OutputStreamPtr& os, uint8_t d) { WriteBigEndian(os, d); }
void StreamUtil::WriteBoolean(const OutputStreamPtr& os, bool d) { WriteBigEndian(os, static_cast<uint8_t>(d ? 1 : 0)); }
void StreamUtil::WriteShort(const OutputStreamPtr& os, int16_t d) { WriteBigEndian(os, static_cast<uint16_t>(d)); }
void StreamUtil::WriteShort(const OutputStreamPtr& os, uint16_t d) { WriteBigEndian(os, d); }
void StreamUtil::WriteInt(const OutputStreamPtr& os, int32_t d) { WriteBigEndian(os, static_cast<uint32_t>(d)); }
void StreamUtil::WriteInt(const OutputStreamPtr& os, uint32_t d) { WriteBigEndian(os, d); }
void StreamUtil::WriteLong(const OutputStreamPtr& os, int64_t d) { WriteBigEndian(os, static_cast<uint64_t>(d)); }
void StreamUtil::WriteLong(const OutputStreamPtr& os, uint64_t d) { WriteBigEndian(os, d); }
void StreamUtil::WriteFloat(const OutputStreamPtr& os, float d) { WriteBigEndian(os, std::bit_cast<uint32_t>(d)); }
void StreamUtil::WriteDouble(const OutputStreamPtr& os, double d) { WriteBigEndian(os, std::bit_cast<uint64_t>(d)); }

// The length counts UTF-8 bytes, not UTF-16 units, so a lone "é" is written with length 2. The
// text goes out as given; Collect only records it.
void StreamUtil::WriteString(const OutputStreamPtr& os, const String& data) {
  if (Config::SAVEDATA_LOCALIZE) SaveTextTranslation::Collect(data);
  if (data.IsNull()) {
    Write(os, ByteArray(), true);
    return;
  }
  const std::string utf8 = sys::utf::Utf16ToUtf8(data.View());
  ByteArray bytes(static_cast<int32_t>(utf8.size()));
  std::memcpy(bytes.Data(), utf8.data(), utf8.size());
  Write(os, bytes, true);
}

// ---- Objects, arrays and their helpers ----

void StreamUtil::checkStream(const InputStreamPtr& stream) { CheckStream(stream); }

// Nothing available is taken as the end only when the stream also knows how much remains; a stream
// that cannot tell may still deliver bytes later.
bool StreamUtil::noData(const InputStreamPtr& stream) {
  return stream->Available() <= 0 && stream->Remaining() >= 0;
}

void StreamUtil::writePresent(const OutputStreamPtr& os, bool present) {
  os->Write(present ? 1 : 0);
}

// Only 1 means present, matching writePresent; any other byte counts as absent.
bool StreamUtil::readPresent(const InputStreamPtr& stream) { return ReadUnsignedByte(stream) == 1; }

// Writer and reader both choose the width here, so they agree even on an odd argument: 1, 2 and 8
// stand for themselves, and anything else, such as 0 or 3, means 4 bytes.
int32_t StreamUtil::elementWidth(int32_t arrayLengthBytes) {
  switch (arrayLengthBytes) {
    case 1:
    case 2:
    case 8: return arrayLengthBytes;
    default: return 4;
  }
}

// A count must stay below the largest value of its width, so 126 is the highest that fits in one
// byte and 127 is refused. Negative counts skip this test, and so does the 8-byte width. The check
// precedes the first write, so a refused count leaves nothing in the stream.
void StreamUtil::writeCount(const OutputStreamPtr& os, int64_t count, int32_t arrayLengthBytes) {
  const int32_t width = elementWidth(arrayLengthBytes);
  if (count >= 0 && width != 8) {
    const int64_t limit = width == 1 ? 127 : width == 2 ? 32767 : 2147483647;
    if (count >= limit) {
      throw sys::ArgumentException(String("StreamUtil.WriteArray : out of range ") +
                                   String(std::to_string(count)) + u" >= " + String(std::to_string(limit)));
    }
  }
  switch (width) {
    case 1: WriteByte(os, static_cast<int8_t>(count)); break;
    case 2: WriteShort(os, static_cast<int16_t>(count)); break;
    case 8: WriteLong(os, count); break;
    default: WriteInt(os, static_cast<int32_t>(count)); break;
  }
}

// The narrow widths are read as signed numbers, so a stored -1 comes back as -1 from each of them.
// The value is still unchecked; checkCount does that.
int64_t StreamUtil::readCount(const InputStreamPtr& stream, int32_t arrayLengthBytes) {
  switch (elementWidth(arrayLengthBytes)) {
    case 1: return ReadByte(stream);
    case 2: return ReadShort(stream);
    case 8: return ReadLong(stream);
    default: return ReadInt(stream);
  }
}

// Call it before allocating for a count read from a stream. `minBytes` is the smallest stored size
// of one element and must be above zero; a negative `remaining` means unknown and skips the second
// test. With 399 bytes left, 100 elements of 4 bytes fail because 399 / 4 is 99.
int32_t StreamUtil::checkCount(int64_t count, int64_t minBytes, int64_t remaining) {
  if (count < 0 || count > INT32_MAX) {
    throw sys::OverflowException(String("invalid length[") + String(std::to_string(count)) + u"]");
  }
  // Dividing what remains, rather than multiplying the count, keeps the comparison free of
  // overflow.
  if (remaining >= 0 && count > remaining / minBytes) {
    // Not even the smallest form of that many elements is left.
    ThrowEof(count * minBytes, remaining);
  }
  return static_cast<int32_t>(count);
}

void StreamUtil::throwUnsupported(const char* where, const std::type_info& type) {
  throw sys::ArgumentException(String(where) + u" : unsupported by " + sys::DottedTypeName(type));
}

// The leading byte is 1 for a missing array and 0 for a present one, the opposite of writePresent,
// so readPresent cannot be used on it. Each row carries its own length, so rows may differ in
// length.
void StreamUtil::WriteDoubleIntArray(const OutputStreamPtr& os, const Array<IntArray>& data) {
  if (data.IsNull()) {
    WriteByte(os, uint8_t{1});
    return;
  }
  WriteByte(os, uint8_t{0});
  WriteInt(os, data.Length());
  for (const IntArray& row : data) {
    WriteInt(os, row.Length());
    for (int32_t v : row) WriteInt(os, v);
  }
}

String StreamUtil::enumNumberText(int64_t value) { return String(std::to_string(value)); }

// Reads the decimal form that enumNumberText writes. Text with no digits, or with any other
// character among them, raises the "was not found" error with the original, untrimmed text.
int64_t StreamUtil::parseEnumNumber(const String& text) {
  const auto fail = [&text]() {
    throw sys::ArgumentException(String("Requested value '") + text + u"' was not found.");
  };
  // Surrounding white space is allowed, then an optional sign and digits.
  std::u16string_view v = text.View();
  while (!v.empty() && (v.front() == u' ' || v.front() == u'\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == u' ' || v.back() == u'\t')) v.remove_suffix(1);
  bool negative = false;
  if (!v.empty() && (v.front() == u'-' || v.front() == u'+')) {
    negative = v.front() == u'-';
    v.remove_prefix(1);
  }
  if (v.empty()) fail();
  int64_t value = 0;
  for (char16_t c : v) {
    // The bound is tested before the multiplication, so value * 10 + 9 always fits in 64 bits and
    // a long run of digits fails instead of overflowing.
    if (c < u'0' || c > u'9' || value > (INT64_MAX - 9) / 10) fail();
    value = value * 10 + (c - u'0');
  }
  return negative ? -value : value;
}

// ---- Geometry ----

namespace {

// All components must hold the null number; a value with only some of them set to it is an
// ordinary value and is kept.
bool AllInt(std::initializer_list<int32_t> v) {
  return std::all_of(v.begin(), v.end(), [](int32_t c) { return c == StreamUtil::INT_NULL; });
}
bool AllFloat(std::initializer_list<float> v) {
  return std::all_of(v.begin(), v.end(), [](float c) { return c == StreamUtil::FLOAT_NULL; });
}
void WriteInts(const OutputStreamPtr& os, std::initializer_list<int32_t> v) {
  for (int32_t c : v) StreamUtil::WriteInt(os, c);
}
void WriteFloats(const OutputStreamPtr& os, std::initializer_list<float> v) {
  for (float c : v) StreamUtil::WriteFloat(os, c);
}
constexpr int32_t IN = StreamUtil::INT_NULL;

}  // namespace

// An empty value is written as null numbers in every component, so it takes the same 12 bytes as a
// real point. The other shapes below follow the same pattern, and their readers turn such a run
// back into the Null value.
void StreamUtil::WritePoint(const OutputStreamPtr& os, const Point& v) {
  if (v.IsEmpty()) return WriteInts(os, {IN, IN, IN});
  WriteInts(os, {v.X, v.Y, v.H});
}
void StreamUtil::WritePointF(const OutputStreamPtr& os, const PointF& v) {
  const float FN = FLOAT_NULL;
  if (v.IsEmpty()) return WriteFloats(os, {FN, FN, FN});
  WriteFloats(os, {v.X, v.Y, v.H});
}
void StreamUtil::WriteLocation(const OutputStreamPtr& os, const Location& v) {
  if (v.IsEmpty()) return WriteInts(os, {IN, IN, IN});
  WriteInts(os, {v.Xi, v.Yi, v.Hi});
}
void StreamUtil::WriteCircle(const OutputStreamPtr& os, const Circle& v) {
  if (v.IsEmpty()) return WriteInts(os, {IN, IN, IN, IN});
  WriteInts(os, {v.Position.X, v.Position.Y, v.Position.H, v.Radius});
}
void StreamUtil::WriteCircleF(const OutputStreamPtr& os, const CircleF& v) {
  const float FN = FLOAT_NULL;
  if (v.IsEmpty()) return WriteFloats(os, {FN, FN, FN, FN});
  WriteFloats(os, {v.Position.X, v.Position.Y, v.Position.H, v.Radius});
}
// Flattened to five integers: the three of the circle's position, its radius, then the height.
// ReadCylinder depends on this order.
void StreamUtil::WriteCylinder(const OutputStreamPtr& os, const Cylinder& v) {
  if (v.IsEmpty()) return WriteInts(os, {IN, IN, IN, IN, IN});
  const Point& p = v.Circle.Position;
  WriteInts(os, {p.X, p.Y, p.H, v.Circle.Radius, v.Height});
}
void StreamUtil::WriteCylinderF(const OutputStreamPtr& os, const CylinderF& v) {
  const float FN = FLOAT_NULL;
  if (v.IsEmpty()) return WriteFloats(os, {FN, FN, FN, FN, FN});
  const PointF& p = v.Circle.Position;
  WriteFloats(os, {p.X, p.Y, p.H, v.Circle.Radius, v.Height});
}
void StreamUtil::WriteRect(const OutputStreamPtr& os, const Rect& v) {
  if (v.IsEmpty()) return WriteInts(os, {IN, IN, IN, IN});
  WriteInts(os, {v.X, v.Y, v.Width, v.Height});
}
void StreamUtil::WriteRectF(const OutputStreamPtr& os, const RectF& v) {
  const float FN = FLOAT_NULL;
  if (v.IsEmpty()) return WriteFloats(os, {FN, FN, FN, FN});
  WriteFloats(os, {v.X, v.Y, v.Width, v.Height});
}
void StreamUtil::WriteSize(const OutputStreamPtr& os, const Size& v) {
  if (v.IsEmpty()) return WriteInts(os, {IN, IN});
  WriteInts(os, {v.Width, v.Height});
}
void StreamUtil::WriteSizeF(const OutputStreamPtr& os, const SizeF& v) {
  const float FN = FLOAT_NULL;
  if (v.IsEmpty()) return WriteFloats(os, {FN, FN});
  WriteFloats(os, {v.Width, v.Height});
}
// Vectors have no empty form: the three floats are written as they are, and ReadVector3D makes no
// null test.
void StreamUtil::WriteVector3D(const OutputStreamPtr& os, const Vector3D& v) {
  WriteFloats(os, {v.GetX(), v.GetY(), v.GetZ()});
}

// Components are read one statement at a time: their order on the wire is fixed.
Point StreamUtil::ReadPoint(const InputStreamPtr& s) {
  // The declarators of one declaration are evaluated from left to right; the same calls passed as
  // function arguments would have no fixed order.
  const int32_t x = ReadInt(s), y = ReadInt(s), h = ReadInt(s);
  if (AllInt({x, y, h})) return Point::Null;
  return {x, y, h};
}
PointF StreamUtil::ReadPointF(const InputStreamPtr& s) {
  const float x = ReadFloat(s), y = ReadFloat(s), h = ReadFloat(s);
  // Point::Null is converted to the return type here, as it is in ReadLocation.
  if (AllFloat({x, y, h})) return Point::Null;
  return {x, y, h};
}
Location StreamUtil::ReadLocation(const InputStreamPtr& s) {
  const int32_t x = ReadInt(s), y = ReadInt(s), h = ReadInt(s);
  if (AllInt({x, y, h})) return Point::Null;
  return {x, y, h};
}
Circle StreamUtil::ReadCircle(const InputStreamPtr& s) {
  const int32_t x = ReadInt(s), y = ReadInt(s), h = ReadInt(s), r = ReadInt(s);
  if (AllInt({x, y, h, r})) return Circle::Null;
  return {x, y, h, r};
}
CircleF StreamUtil::ReadCircleF(const InputStreamPtr& s) {
  const float x = ReadFloat(s), y = ReadFloat(s), h = ReadFloat(s), r = ReadFloat(s);
  if (AllFloat({x, y, h, r})) return CircleF::Null;
  return {x, y, h, r};
}
Cylinder StreamUtil::ReadCylinder(const InputStreamPtr& s) {
  const int32_t x = ReadInt(s), y = ReadInt(s), h = ReadInt(s), r = ReadInt(s), ht = ReadInt(s);
  if (AllInt({x, y, h, r, ht})) return Cylinder::Null;
  return {x, y, h, r, ht};
}
CylinderF StreamUtil::ReadCylinderF(const InputStreamPtr& s) {
  const float x = ReadFloat(s), y = ReadFloat(s), h = ReadFloat(s), r = ReadFloat(s), ht = ReadFloat(s);
  if (AllFloat({x, y, h, r, ht})) return CylinderF::Null;
  return {x, y, h, r, ht};
}
Rect StreamUtil::ReadRect(const InputStreamPtr& s) {
  const int32_t x = ReadInt(s), y = ReadInt(s), w = ReadInt(s), h = ReadInt(s);
  if (AllInt({x, y, w, h})) return Rect::Null;
  return {x, y, w, h};
}
RectF StreamUtil::ReadRectF(const InputStreamPtr& s) {
  const float x = ReadFloat(s), y = ReadFloat(s), w = ReadFloat(s), h = ReadFloat(s);
  if (AllFloat({x, y, w, h})) return RectF::Null;
  return {x, y, w, h};
}
Size StreamUtil::ReadSize(const InputStreamPtr& s) {
  const int32_t w = ReadInt(s), h = ReadInt(s);
  if (AllInt({w, h})) return Size::Null;
  return {w, h};
}
SizeF StreamUtil::ReadSizeF(const InputStreamPtr& s) {
  const float w = ReadFloat(s), h = ReadFloat(s);
  if (AllFloat({w, h})) return SizeF::Null;
  return {w, h};
}
Vector3D StreamUtil::ReadVector3D(const InputStreamPtr& s) {
  const float x = ReadFloat(s), y = ReadFloat(s), z = ReadFloat(s);
  return {x, y, z};
}
// Three ten-thousandths integers instead of floats: 15000, 0, -5000 gives 1.5, 0, -0.5.
Vector3D StreamUtil::ReadVector3D_iOS_OLD(const InputStreamPtr& s) {
  const float x = ReadFloat_iOS_OLD(s), y = ReadFloat_iOS_OLD(s), z = ReadFloat_iOS_OLD(s);
  return {x, y, z};
}

// The underlying 64-bit number is stored, not a float, so no rounding happens on the way;
// ReadFixedFloat hands the same number to FromValue.
void StreamUtil::WriteFixedFloat(const OutputStreamPtr& os, const FixedFloat& value) {
  WriteLong(os, value.GetValue());
}
FixedFloat StreamUtil::ReadFixedFloat(const InputStreamPtr& s) { return FixedFloat::FromValue(ReadLong(s)); }

// ---- Version mark ----

VersionObject StreamUtil::WriteVersion(const OutputStreamPtr& stream, int32_t code) {
  for (uint8_t b : VersionCodeMark) stream->Write(b);
  WriteInt(stream, code);
  return VersionObject();
}

VersionObject StreamUtil::ReadVersion(const InputStreamPtr& stream) {
  CheckStream(stream);
  int32_t version = 0;
  // Three bytes of mark and four of number. With fewer available there can be no version, so
  // nothing is read and the version stays 0.
  if (stream->Available() >= 7) {
    stream->Mark(3);
    const ByteArray mark = Read(stream, 3);
    bool found = std::equal(VersionCodeMark.begin(), VersionCodeMark.end(), mark.begin());
    if (found) {
      const int32_t v = ReadInt(stream);
      // Plain data may happen to begin with the mark's bytes; a number outside this range shows
      // that it is not a version.
      if (v >= 0 && v <= 1000) {
        version = v;
      } else {
        found = false;
      }
    }
    if (!found) stream->Reset();
  }
  // Pushed even when no mark was found, so data without one is read as version 0 and not under a
  // version pushed earlier.
  stream->PushVersion(version);
  return VersionObject(stream);
}

// ---- Final-deserialise hooks ----

namespace {

// The hooks belong to one read at a time; the lock keeps a read on another
// thread from corrupting the lists (it waits instead). It is recursive
// because hooks add hooks and nested reads push and pop lists.
struct FinalHooks {
  std::recursive_mutex mutex;
  std::vector<StreamUtil::FinalDeserialize> current;
  std::vector<std::vector<StreamUtil::FinalDeserialize>> stack;
};

FinalHooks& Hooks() {
  // Built on the first call, which C++ makes safe between threads, so it does not depend on the
  // order in which static objects are set up.
  static FinalHooks h;
  return h;
}

}  // namespace

void StreamUtil::AddFinalDeserialize(FinalDeserialize method) {
  FinalHooks& h = Hooks();
  std::lock_guard lock(h.mutex);
  h.current.push_back(std::move(method));
}

// Runs the hooks in the order they were added and empties the list afterwards, so a second call
// does not repeat them. The lock is held throughout, so other threads wait until the last hook
// returns.
void StreamUtil::ExecuteFinalDeserialize() {
  FinalHooks& h = Hooks();
  std::lock_guard lock(h.mutex);
  // The count is read again before every call: hooks added meanwhile run too.
  for (std::size_t i = 0; i < h.current.size(); ++i) {
    const FinalDeserialize hook = h.current[i];  // the list may grow during the call
    if (hook) hook();
  }
  h.current.clear();
}

void StreamUtil::ClearFinalDeserialize() {
  FinalHooks& h = Hooks();
  std::lock_guard lock(h.mutex);
  h.current.clear();
}

// Sets the outer read's hooks aside so a nested read starts with an empty list. The clear after
// the move is needed because a moved-from vector has no guaranteed content.
void StreamUtil::PushFinalDeserialize() {
  FinalHooks& h = Hooks();
  std::lock_guard lock(h.mutex);
  h.stack.push_back(std::move(h.current));
  h.current.clear();
}

void StreamUtil::PopFinalDeserialize() {
  FinalHooks& h = Hooks();
  std::lock_guard lock(h.mutex);
  // Without a matching push nothing happens: the current hooks are neither run nor dropped.
  if (h.stack.empty()) return;
  // Runs before the outer list is restored, so hooks added by these hooks still belong to the
  // nested read and run now. It takes the same mutex again, which only a recursive one allows.
  ExecuteFinalDeserialize();
  h.current = std::move(h.stack.back());
  h.stack.pop_back();
}

// --- identifiers ---------------------------------------------------------------

void StreamUtil::WriteId(const OutputStreamPtr& os, const sys::ObjectPtr& data) {
  int32_t id = -1;
  if (data) {
    IApplication* app = IApplication::GetCurrentApp();
    if (auto control = app ? app->GetCommonControl() : nullptr) id = control->ToId(data);
  }
  WriteInt(os, id);
}

// The id is read before anything else can return, so the stream moves on by four bytes whatever
// the outcome. A null result can mean the stored -1 or that no control exists to resolve the id.
sys::ObjectPtr StreamUtil::readIdObject(const InputStreamPtr& stream) {
  const int32_t id = ReadInt(stream);
  if (id == -1) return nullptr;
  IApplication* app = IApplication::GetCurrentApp();
  auto control = app ? app->GetCommonControl() : nullptr;
  return control ? control->FromId(id) : nullptr;
}

}  // namespace orvel
