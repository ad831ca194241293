#pragma once
// Reads single bits from a byte array, least significant bit first: the first
// bit read is bit 0 (value 1) of the first byte, the eighth is bit 7.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class BitArrayInputStream {
 public:
  // From the first bit of `buf`, or of byte `offset` of it.
  explicit BitArrayInputStream(ByteArray buf, int32_t offset = 0);

  // The next bit, 0 or 1; -1 at the end of the array.
  int32_t Read();
  // Reads up to `n` bits; returns how many were read before the end.
  int32_t Skip(int32_t n);
  // Drops the array; reading afterwards raises ObjectDisposedException.
  void Close() noexcept;

 private:
  ByteArray buf_;
  int32_t index_ = 0;  // byte being read
  int32_t bit_ = 0;    // next bit in it, 0..7
  bool closed_ = false;
};

}  // namespace orvel
