#pragma once
// An output stream that collects bytes in fixed chunks of 256 bytes. The chunk
// list grows by one chunk whenever the write position passes the end of the
// last one; written bytes never move, so a growing stream never copies them.

#include <cstdint>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/OutputStream.h"

namespace orvel {

class ByteListOutputStream : public OutputStream {
 public:
  static constexpr int32_t BUFFER_SIZE = 256;

  // One chunk.
  ByteListOutputStream();
  // Enough chunks for `size` bytes, at least one.
  explicit ByteListOutputStream(int32_t size);

  // The low 8 bits of `b`.
  void Write(int32_t b) override;
  // `len` bytes of `b` from index `off`; a `len` below 1 writes nothing.
  void Write(const ByteArray& b, int32_t off, int32_t len) override;
  void Write(const ByteArray& b) override;

  int32_t Size() const noexcept { return count_; }

  // All bytes written, in a new array.
  ByteArray ToByteArray() const;
  // `length` bytes from byte `index`, into `dst` (a new array when it is
  // null). The copy stops early at the end of the chunk list; bytes of the
  // last chunk beyond Size() are copied as they stand.
  ByteArray ToByteArray(int32_t index, int32_t length, ByteArray dst = {}) const;

  // Keeps only the first chunk (with whatever it still holds) and starts over.
  void Reset();
  // Releases every chunk; writing afterwards raises ObjectDisposedException.
  void Close() override;
  void Flush() override {}

 private:
  void checkOpen() const;
  void nextChunk();

  std::vector<ByteArray> list_;
  int32_t count_ = 0;
  int32_t clst_ = 0;  // chunk being written
  int32_t cidx_ = 0;  // next position within it, 0..256
  bool closed_ = false;
};

}  // namespace orvel
