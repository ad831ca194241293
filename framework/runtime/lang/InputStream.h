#pragma once
// Base of every framework input stream: a thin object around one platform
// byte stream (`Wrapped`), or around a view of another framework stream
// (a WrappedSystemStream). Subclasses only choose what they wrap. It also keeps
// the stack of data-format versions that versioned readers push and pop.
//
// Streams are held by std::shared_ptr: a view made by GetWrappedStream() keeps
// the stream it views alive, so GetWrappedStream() needs the stream to be
// owned by a shared_ptr (std::make_shared).

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "framework/runtime/lang/Base.h"

namespace sys {
class Stream;
}

namespace orvel {

class WrappedSystemStream;

class InputStream : public sys::Object, public std::enable_shared_from_this<InputStream> {
 public:
  InputStream() = default;
  ~InputStream() override;

  // A new stream reading the platform stream `s`.
  static std::shared_ptr<InputStream> Wrap(std::shared_ptr<sys::Stream> s);
  // A new view of this stream for a consumer that expects a platform stream;
  // every call gives a fresh view with its own position.
  std::shared_ptr<WrappedSystemStream> GetWrappedStream();

  virtual void Dispose() { Close(); }
  // Bytes that can still be read: the viewed stream's answer for a view, the
  // length minus the position for a seekable platform stream, else 0.
  virtual int32_t Available();
  // Bytes known to remain (not capped to int), or -1 when the stream cannot
  // tell (a platform stream that cannot seek). Readers bound what they
  // allocate by it and, when it is -1, grow as the data arrives.
  virtual int64_t Remaining();
  virtual void Close();
  virtual void Mark(int32_t readlimit);
  virtual bool MarkSupported();
  // The next byte 0..255, or -1 at the end of the data.
  virtual int32_t Read();
  virtual int32_t Read(const ByteArray& buf);
  // Bytes stored into b[off...], or -1 at the end of the data.
  virtual int32_t Read(const ByteArray& b, int32_t off, int32_t len);
  // The same into any memory: bytes stored into out (up to its size), or -1
  // at the end of the data. Streams over memory copy straight into out; the
  // others read through a small per-thread array (a fresh one for long
  // reads or a read inside another).
  virtual int32_t ReadBytes(std::span<uint8_t> out);
  virtual void Reset();
  virtual int64_t Skip(int64_t cnt);

  bool CanSeek() const;
  int64_t Position();
  void SetPosition(int64_t value);

  // Data-format version of the record being read (0 at start).
  int32_t Version() const { return version_; }
  void PushVersion(int32_t version);
  void PopVersion();

  const std::shared_ptr<sys::Stream>& Wrapped() const { return wrapped_; }
  // A second platform stream consulted by Mark when it is a view.
  const std::shared_ptr<sys::Stream>& BaseStream() const { return baseStream_; }
  void SetBaseStream(std::shared_ptr<sys::Stream> s) { baseStream_ = std::move(s); }

 protected:
  void SetWrapped(std::shared_ptr<sys::Stream> s);

 private:
  int64_t mark_ = 0;
  std::shared_ptr<sys::Stream> wrapped_;
  WrappedSystemStream* view_ = nullptr;  // wrapped_ when that is a view
  std::shared_ptr<sys::Stream> baseStream_;
  std::vector<int32_t> versionStack_;
  int32_t version_ = 0;
};

using InputStreamPtr = std::shared_ptr<InputStream>;

}  // namespace orvel
