#pragma once
// The platform's in-memory stream, in two forms:
//  - over a range of a caller's array: reads (and, when writable, overwrites)
//    the caller's bytes in place, never copies them and never grows; positions
//    count from the start of the range;
//  - growable: owns its bytes and grows as they are written.
// After Close every operation raises ObjectDisposedException, as the
// platform's does.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "engine/sys/Stream.h"

namespace sys {

class MemoryStream : public Stream {
 public:
  MemoryStream() = default;                       // growable, empty
  explicit MemoryStream(int32_t capacity);        // growable with an initial capacity
  explicit MemoryStream(ByteArray buffer, bool writable = true);
  MemoryStream(ByteArray buffer, int32_t index, int32_t count, bool writable = true);

  bool CanRead() const override { return open_; }
  bool CanSeek() const override { return open_; }
  bool CanWrite() const override { return open_ && writable_; }
  int64_t Length() override;
  int64_t Position() override;
  void SetPosition(int64_t value) override;
  void Close() override { open_ = false; }
  void Flush() override {}
  int64_t Seek(int64_t offset, SeekOrigin origin) override;
  void SetLength(int64_t value) override;
  int32_t Read(const ByteArray& buffer, int32_t offset, int32_t count) override;
  int32_t ReadByte() override;
  // Up to out.size() bytes into out, as Read does into an array; the count,
  // 0 at the end.
  int32_t Read(std::span<uint8_t> out) {
    if (!open_) CheckOpen();
    const int64_t n = std::min<int64_t>(static_cast<int64_t>(out.size()), length_ - position_);
    if (n <= 0) return 0;
    const uint8_t* from = Base() + position_;
    // A number's few bytes cost less one by one than as a library copy.
    if (n <= 8) {
      for (int64_t i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = from[i];
    } else {
      std::memcpy(out.data(), from, static_cast<std::size_t>(n));
    }
    position_ += n;
    return static_cast<int32_t>(n);
  }
  void Write(const ByteArray& buffer, int32_t offset, int32_t count) override;
  // The same for bytes of any memory (the platform's span overload). An
  // append that fits the memory already grown is a plain copy.
  void Write(std::span<const uint8_t> bytes) {
    const auto n = static_cast<int64_t>(bytes.size());
    if (!fixed_ && open_ && writable_ && position_ == length_ && n <= static_cast<int64_t>(own_.size()) - length_) {
      uint8_t* at = own_.data() + length_;
      // A number's few bytes cost less one by one than as a library copy.
      if (n <= 8) {
        for (int64_t i = 0; i < n; ++i) at[i] = bytes[static_cast<std::size_t>(i)];
      } else {
        std::memcpy(at, bytes.data(), bytes.size());
      }
      position_ = length_ += n;
      return;
    }
    WriteGrowing(bytes);
  }
  void WriteByte(uint8_t value) override;

  // Copy of the bytes from the start of the stream to its length (also after Close).
  ByteArray ToArray() const;
  // The bytes from the start of the stream to its length, without a copy;
  // valid until the next write.
  std::span<const uint8_t> Bytes() const;

 private:
  void CheckOpen() const;
  uint8_t* Base() { return fixed_ ? external_.Data() + origin_ : own_.data(); }
  void WriteGrowing(std::span<const uint8_t> bytes);
  void EnsureLength(int64_t newLength);

  bool fixed_ = false;     // over a caller's array
  bool writable_ = true;
  bool open_ = true;
  ByteArray external_;     // the caller's array (fixed form)
  int32_t origin_ = 0;     // first index of the range in external_
  int32_t capacity_ = 0;   // bytes of the range (fixed form)
  // The memory of the growable form: the bytes up to length_, then room
  // already grown (stale bytes, cleared before they become part of the
  // stream), so that a stream emptied and written again grows only once.
  std::vector<uint8_t> own_;
  int64_t length_ = 0;     // relative to the start of the stream
  int64_t position_ = 0;   // relative to the start of the stream
};

}  // namespace sys
