#pragma once
// The fields of a record (big-endian numbers, StreamUtil's byte conventions)
// taken in one pass over the bytes of the stream that holds them. Over a
// stream on memory (exactly a ByteArrayInputStream, open) a field is decoded
// where it lies and the stream's position follows when the cursor goes or a
// reader of the stream itself takes over. Over any other stream, and for a
// field that needs more bytes than are left, the field is read through
// StreamUtil at the stream's position, so the values, the bytes taken and
// the error where the bytes end are always the stream reader's, and a
// reader that fails (its own check or the end of the bytes) leaves the
// stream where reading the same fields one by one would have.
//
// The cursor borrows the stream, which outlives it; one cursor at a time
// reads a stream, and a nested record shares its parent's cursor.

#include <cstdint>
#include <span>

#include "framework/runtime/lang/InputStream.h"
#include "game/core/GameTypes.h"

namespace sys {
class MemoryStream;
}

namespace game {

class RecordCursor {
 public:
  explicit RecordCursor(const orvel::InputStreamPtr& stream);
  ~RecordCursor();
  RecordCursor(const RecordCursor&) = delete;
  RecordCursor& operator=(const RecordCursor&) = delete;

  int32_t Byte() {
    if (at_ == end_) return slowByte();
    return static_cast<int8_t>(*at_++);
  }
  int32_t UnsignedByte() {
    if (at_ == end_) return slowUnsignedByte();
    return *at_++;
  }
  // True only for the byte 1.
  bool Boolean() {
    if (at_ == end_) return slowBoolean();
    return *at_++ == 1;
  }
  int32_t Short() {
    if (end_ - at_ < 2) return slowShort();
    const auto v = static_cast<int16_t>((at_[0] << 8) | at_[1]);
    at_ += 2;
    return v;
  }
  int32_t Int() {
    if (end_ - at_ < 4) return slowInt();
    const int32_t v = decodeInt(at_);
    at_ += 4;
    return v;
  }
  int64_t Long() {
    if (end_ - at_ < 8) return slowLong();
    const auto high = static_cast<uint32_t>(decodeInt(at_));
    const auto low = static_cast<uint32_t>(decodeInt(at_ + 4));
    at_ += 8;
    return static_cast<int64_t>((uint64_t{high} << 32) | low);
  }
  // out.size() ints as StreamUtil::ReadInts reads them.
  void Ints(std::span<int32_t> out) {
    if (end_ - at_ < static_cast<std::ptrdiff_t>(out.size() * 4)) {
      slowInts(out);
      return;
    }
    for (int32_t& v : out) {
      v = decodeInt(at_);
      at_ += 4;
    }
  }
  // A length-prefixed text, read by StreamUtil::ReadString.
  String Text();
  // What the stream's Remaining() would answer here.
  int64_t Remaining();

 private:
  static int32_t decodeInt(const uint8_t* b) {
    return static_cast<int32_t>((uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3]);
  }
  // The stream moved to the cursor's place before a StreamUtil read, and the
  // cursor to the stream's place after it.
  void handOver();
  void takeBack();
  int32_t slowByte();
  int32_t slowUnsignedByte();
  bool slowBoolean();
  int32_t slowShort();
  int32_t slowInt();
  int64_t slowLong();
  void slowInts(std::span<int32_t> out);

  const orvel::InputStreamPtr& stream_;
  // Set over a stream on memory: its bytes from the start, and the cursor's
  // place in them. Elsewhere every pointer stays null and each field is a
  // StreamUtil read.
  sys::MemoryStream* memory_ = nullptr;
  const uint8_t* base_ = nullptr;
  const uint8_t* at_ = nullptr;
  const uint8_t* end_ = nullptr;
  // The stream holds the position (a StreamUtil read is under way or
  // failed): the cursor leaves it alone when it goes.
  bool handedOver_ = false;
};

}  // namespace game
