#include "framework/io/serial/BitArrayInputStream.h"

namespace orvel {

BitArrayInputStream::BitArrayInputStream(ByteArray buf, int32_t offset)
    : buf_(std::move(buf)), index_(offset) {
  if (buf_.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null.");
  if (offset < 0) throw sys::ArgumentOutOfRangeException(u"The offset must not be negative.");
}

int32_t BitArrayInputStream::Read() {
  if (closed_) throw sys::ObjectDisposedException(u"The stream is closed.");
  if (index_ >= buf_.Length()) return -1;
  const int32_t bit = (buf_[index_] >> bit_) & 1;
  if (++bit_ == 8) {
    bit_ = 0;
    ++index_;
  }
  return bit;
}

int32_t BitArrayInputStream::Skip(int32_t n) {
  int32_t read = 0;
  while (read < n && Read() >= 0) ++read;
  return read;
}

void BitArrayInputStream::Close() noexcept {
  buf_ = nullptr;
  closed_ = true;
}

}  // namespace orvel
