#pragma once
// A platform byte stream that is a view of a framework stream, so that a
// framework stream can be handed to anything expecting a platform stream.
// Each view counts the bytes moved through it since it was made.

#include <cstdint>
#include <memory>

#include "engine/sys/Stream.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {

class WrappedSystemStream : public sys::Stream {
 public:
  explicit WrappedSystemStream(std::shared_ptr<InputStream> ist) : ist_(std::move(ist)) {}
  explicit WrappedSystemStream(std::shared_ptr<OutputStream> ost) : ost_(std::move(ost)) {}

  bool CanRead() const override { return ist_ != nullptr; }
  bool CanSeek() const override { return true; }
  bool CanWrite() const override { return ost_ != nullptr; }
  int64_t Length() override;
  int64_t Position() override;
  void SetPosition(int64_t value) override;
  void Close() override;
  void Flush() override;
  int64_t Seek(int64_t offset, sys::SeekOrigin origin) override;
  void SetLength(int64_t value) override;
  // The viewed stream's Read; its -1 (end of data) becomes 0.
  int32_t Read(const ByteArray& buffer, int32_t offset, int32_t count) override;
  int32_t ReadByte() override;
  void Write(const ByteArray& buffer, int32_t offset, int32_t count) override;
  void WriteByte(uint8_t value) override;

  // Remembers this view's position as the marked one and marks the input side.
  void OnMark(int32_t nb);

  const std::shared_ptr<InputStream>& GetInputStream() const { return ist_; }
  const std::shared_ptr<OutputStream>& GetOutputStream() const { return ost_; }

 private:
  std::shared_ptr<InputStream> ist_;
  std::shared_ptr<OutputStream> ost_;
  int32_t position_ = 0;
  int32_t markedPosition_ = 0;
};

}  // namespace orvel
