#pragma once
// An output stream that collects its bytes in memory. Close() keeps them.

#include <cstdint>
#include <memory>
#include <span>

#include "framework/runtime/lang/OutputStream.h"

namespace sys {
class MemoryStream;
}

namespace orvel {

class ByteArrayOutputStream : public OutputStream {
 public:
  ByteArrayOutputStream();
  explicit ByteArrayOutputStream(int32_t bufferSize);

  // Number of bytes written so far.
  int32_t Size() const;
  // A new array with every byte written so far.
  ByteArray ToByteArray() const;
  // The bytes written so far, decoded as UTF-8.
  String ToString() const override;
  // Starts again empty, keeping the memory it has grown.
  void Reset();
  // Does nothing: the bytes stay readable.
  void Close() override {}

  // Straight into the memory (final, so that every write of a derived
  // stream takes the same way).
  void Write(int32_t b) final;
  void Write(const ByteArray& b, int32_t offset, int32_t len) final;
  void WriteBytes(std::span<const uint8_t> bytes) final;
  using OutputStream::Write;

  // The bytes written so far without a copy; valid until the next write.
  std::span<const uint8_t> Bytes() const;

 private:
  std::shared_ptr<sys::MemoryStream> memory_;
};

}  // namespace orvel
