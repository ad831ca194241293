/*
 * Reads and writes a byte stream held either in a range of a caller's array or in a vector of its
 * own; Base() hides the difference from most methods. In the growable form own_.size() is the
 * memory grown and length_ the part that belongs to the stream, so length_ never exceeds it. The
 * position may lie beyond the length: reads there return nothing, and a write first fills the gap
 * with zeros.
 */
#include "engine/sys/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace sys {

namespace {
constexpr int64_t kMaxLength = std::numeric_limits<int32_t>::max();
[[noreturn]] void ThrowNotExpandable() {
  throw NotSupportedException(u"Memory stream is not expandable.");
}
}  // namespace

MemoryStream::MemoryStream(int32_t capacity) {
  if (capacity < 0) ThrowArgumentOutOfRange("capacity");
  // Only reserves: own_ stays empty and the length 0 until EnsureLength turns the reserved room
  // into usable bytes.
  own_.reserve(static_cast<std::size_t>(capacity));
}

MemoryStream::MemoryStream(ByteArray buffer, bool writable)
    : MemoryStream(buffer, 0, buffer.IsNull() ? 0 : buffer.Length(), writable) {
  if (buffer.IsNull()) throw ArgumentNullException(u"Value cannot be null. (Parameter 'buffer')");
}

MemoryStream::MemoryStream(ByteArray buffer, int32_t index, int32_t count, bool writable)
    : fixed_(true), writable_(writable) {
  // Has to run before the move below, which gives buffer away.
  CheckRange(buffer, index, count);
  external_ = std::move(buffer);
  origin_ = index;
  capacity_ = count;
  length_ = count;
}

void MemoryStream::CheckOpen() const {
  if (!open_) throw ObjectDisposedException(u"Cannot access a closed Stream.");
}

int64_t MemoryStream::Length() {
  CheckOpen();
  return length_;
}

int64_t MemoryStream::Position() {
  CheckOpen();
  return position_;
}

void MemoryStream::SetPosition(int64_t value) {
  CheckOpen();
  if (value < 0 || value > kMaxLength) ThrowArgumentOutOfRange("value");
  position_ = value;
}

int64_t MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
  CheckOpen();
  int64_t base = 0;
  switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = length_; break;
    default: throw ArgumentException(u"Invalid seek origin.");
  }
  // With length 10, End and -3 lead to 7, and End and 5 to 15; moving past the end does not change
  // the length.
  const int64_t target = base + offset;
  if (target < 0) throw IOException(u"An attempt was made to move the position before the beginning of the stream.");
  if (target > kMaxLength) ThrowArgumentOutOfRange("offset");
  position_ = target;
  return position_;
}

void MemoryStream::EnsureLength(int64_t newLength) {
  if (newLength > kMaxLength) throw IOException(u"Stream was too long.");
  if (fixed_) {
    // The bound is the size of the range, not the current length, so a stream shortened by
    // SetLength can grow back.
    if (newLength > capacity_) ThrowNotExpandable();
  } else if (static_cast<int64_t>(own_.size()) < newLength) {
    // Grown at least twofold (or to the capacity reserved at the start), so
    // that appends of a few bytes rarely come here.
    const int64_t doubled = std::min<int64_t>(kMaxLength, 2 * static_cast<int64_t>(own_.size()));
    const int64_t reserved = static_cast<int64_t>(own_.capacity());
    // With a capacity of 100 and no bytes yet, a write of 3 gives max(3, 0, 100) = 100 without
    // reallocating; the 101st byte then gives max(101, 200, 100) = 200.
    own_.resize(static_cast<std::size_t>(std::max({newLength, doubled, reserved})));
  }
}

void MemoryStream::SetLength(int64_t value) {
  CheckOpen();
  if (!writable_) throw NotSupportedException(u"Stream does not support writing.");
  if (value < 0 || value > kMaxLength) ThrowArgumentOutOfRange("value");
  EnsureLength(value);
  // Clears bytes left from earlier content, for example after SetLength(0) and then SetLength(4).
  // Base() is read after EnsureLength because growing may move the memory.
  if (value > length_) std::memset(Base() + length_, 0, static_cast<std::size_t>(value - length_));
  length_ = value;
  position_ = std::min(position_, value);
}

int32_t MemoryStream::Read(const ByteArray& buffer, int32_t offset, int32_t count) {
  CheckRange(buffer, offset, count);
  CheckOpen();
  // Negative when the position is past the end, hence the test for n <= 0. At position 8 of 10, a
  // request for 5 gives 2.
  const int64_t n = std::min<int64_t>(count, length_ - position_);
  if (n <= 0) return 0;
  std::memcpy(buffer.Data() + offset, Base() + position_, static_cast<std::size_t>(n));
  position_ += n;
  return static_cast<int32_t>(n);
}

int32_t MemoryStream::ReadByte() {
  CheckOpen();
  if (position_ >= length_) return -1;
  return Base()[position_++];
}

void MemoryStream::Write(const ByteArray& buffer, int32_t offset, int32_t count) {
  CheckRange(buffer, offset, count);
  Write(std::span<const uint8_t>(buffer.Data() + offset, static_cast<std::size_t>(count)));
}

// Takes the writes that the inline Write does not append directly: fixed, closed or read-only
// streams, positions off the end, and lack of room.
void MemoryStream::WriteGrowing(std::span<const uint8_t> bytes) {
  CheckOpen();
  if (!writable_) throw NotSupportedException(u"Stream does not support writing.");
  // Returning here keeps an empty write past the end from lengthening the stream.
  if (bytes.empty()) return;
  const int64_t end = position_ + static_cast<int64_t>(bytes.size());
  EnsureLength(end);
  // With length 4 and position 10, two bytes clear 4 to 9, land at 10 and 11 and make the length
  // 12.
  if (position_ > length_) std::memset(Base() + length_, 0, static_cast<std::size_t>(position_ - length_));
  std::memcpy(Base() + position_, bytes.data(), bytes.size());
  position_ = end;
  length_ = std::max(length_, end);
}

void MemoryStream::WriteByte(uint8_t value) {
  Write(std::span<const uint8_t>(&value, 1));
}

ByteArray MemoryStream::ToArray() const {
  return ByteArray::From(Bytes());
}

std::span<const uint8_t> MemoryStream::Bytes() const {
  const uint8_t* base = fixed_ ? external_.Data() + origin_ : own_.data();
  return {base, static_cast<std::size_t>(length_)};
}

}  // namespace sys
