#pragma once
// Base of every framework output stream: a thin object around one platform
// byte stream (`Wrapped`) or a view of another framework stream. Held by
// std::shared_ptr, as InputStream.

#include <cstdint>
#include <memory>
#include <span>

#include "framework/runtime/lang/Base.h"

namespace sys {
class Stream;
}

namespace orvel {

class WrappedSystemStream;

class OutputStream : public sys::Object, public std::enable_shared_from_this<OutputStream> {
 public:
  OutputStream() = default;
  ~OutputStream() override;

  static std::shared_ptr<OutputStream> Wrap(std::shared_ptr<sys::Stream> s);
  // A fresh view with this stream as its output side.
  std::shared_ptr<WrappedSystemStream> GetWrappedStream();

  virtual void Dispose() { Close(); }
  virtual void Close();
  virtual void Flush();
  // Writes the low 8 bits of b.
  virtual void Write(int32_t b);
  virtual void Write(const ByteArray& b);
  virtual void Write(const ByteArray& b, int32_t offset, int32_t len);
  // Writes bytes of any memory, as Write(array, 0, size) would. Streams
  // that keep their bytes in memory take them without a copy; the others
  // get them through a small per-thread array (a copy for long ones), which
  // every stream copies from before Write returns.
  virtual void WriteBytes(std::span<const uint8_t> bytes);

  const std::shared_ptr<sys::Stream>& Wrapped() const { return wrapped_; }

 protected:
  void SetWrapped(std::shared_ptr<sys::Stream> s);

 private:
  std::shared_ptr<sys::Stream> wrapped_;
  WrappedSystemStream* view_ = nullptr;  // wrapped_ when that is a view
};

using OutputStreamPtr = std::shared_ptr<OutputStream>;

}  // namespace orvel
