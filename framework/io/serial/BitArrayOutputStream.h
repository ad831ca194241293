#pragma once
// Writes single bits, least significant bit first, into a ByteListOutputStream:
// the first bit written is bit 0 (value 1) of the first byte.

#include <cstdint>
#include <optional>

#include "framework/io/serial/ByteListOutputStream.h"
#include "framework/runtime/lang/Base.h"

namespace orvel {

class BitArrayOutputStream {
 public:
  BitArrayOutputStream();

  // Adds the lowest bit of `b`; a full byte goes to the byte list.
  void Write(int32_t b);

  // These first complete a pending byte (its remaining high bits zero), then
  // answer as the byte list's ToByteArray does.
  ByteArray ToByteArray();
  ByteArray ToByteArray(int32_t index, int32_t length, ByteArray dst = {});

  // Completed bytes, including a pending byte completed by ToByteArray.
  int32_t Size() const;
  // Bits written since construction.
  int32_t BitCount() const noexcept { return count_; }
  // Empties the byte list; pending bits stay.
  void Reset();
  // Closes and drops the byte list; using the stream afterwards raises
  // ObjectDisposedException.
  void Close();
  void Flush() {}

 private:
  ByteListOutputStream& byteList();
  const ByteListOutputStream& byteList() const;
  void completePending();

  std::optional<ByteListOutputStream> blos_;
  int32_t buf_ = 0;    // the byte being filled
  int32_t len_ = 0;    // bits of it filled, 0..7
  int32_t count_ = 0;  // bits written
};

}  // namespace orvel
