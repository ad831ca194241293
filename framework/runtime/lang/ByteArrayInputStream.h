#pragma once
// An input stream over a range of a caller's array. The bytes are read in
// place, never copied: later changes of the array are seen by the stream.

#include <memory>

#include "framework/runtime/lang/InputStream.h"

namespace sys {
class MemoryStream;
}

namespace orvel {

class ByteArrayInputStream : public InputStream {
 public:
  explicit ByteArrayInputStream(const ByteArray& data);
  ByteArrayInputStream(const ByteArray& data, int32_t off, int32_t len);

  // The bytes of the range not yet read.
  int32_t Available() override;
  int64_t Remaining() override;
  // Straight from the array: a subclass reads as this stream does.
  int32_t Read(const ByteArray& b, int32_t off, int32_t len) final;
  int32_t ReadBytes(std::span<uint8_t> out) final;
  using InputStream::Read;

 private:
  std::shared_ptr<sys::MemoryStream> memory_;
};

}  // namespace orvel
