#pragma once
// The platform's seekable byte stream: the base that memory streams, files
// and the framework's stream views derive from. Reads answer 0 at the end of
// the data (never -1); ReadByte answers -1 there.

#include <cstdint>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"

namespace sys {

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

class Stream : public Object {
 public:
  virtual bool CanRead() const = 0;
  virtual bool CanSeek() const = 0;
  virtual bool CanWrite() const = 0;
  virtual int64_t Length() = 0;
  virtual int64_t Position() = 0;
  virtual void SetPosition(int64_t value) = 0;
  virtual void Close() {}
  virtual void Flush() = 0;
  virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;
  virtual void SetLength(int64_t value) = 0;
  // Stores up to `count` bytes at buffer[offset...]; returns how many, 0 at the end.
  virtual int32_t Read(const ByteArray& buffer, int32_t offset, int32_t count) = 0;
  // The next byte 0..255, or -1 at the end.
  virtual int32_t ReadByte();
  virtual void Write(const ByteArray& buffer, int32_t offset, int32_t count) = 0;
  virtual void WriteByte(uint8_t value);

  void Dispose() { Close(); }

 protected:
  // Argument checks of every block operation: a null buffer, a negative offset
  // or count, or a range beyond the buffer raise the platform's argument errors.
  static void CheckRange(const ByteArray& buffer, int32_t offset, int32_t count);
};

}  // namespace sys
