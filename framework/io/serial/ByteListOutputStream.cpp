#include "framework/io/serial/ByteListOutputStream.h"

#include <algorithm>
#include <cstring>

namespace orvel {

ByteListOutputStream::ByteListOutputStream() : ByteListOutputStream(BUFFER_SIZE) {}

ByteListOutputStream::ByteListOutputStream(int32_t size) {
  const int64_t chunks = std::max<int64_t>(1, (int64_t{size} + BUFFER_SIZE - 1) / BUFFER_SIZE);
  list_.reserve(static_cast<size_t>(chunks));
  for (int64_t i = 0; i < chunks; ++i) list_.emplace_back(BUFFER_SIZE);
}

void ByteListOutputStream::checkOpen() const {
  if (closed_) throw sys::ObjectDisposedException(u"The stream is closed.");
}

void ByteListOutputStream::nextChunk() {
  ++clst_;
  cidx_ = 0;
  if (static_cast<size_t>(clst_) == list_.size()) list_.emplace_back(BUFFER_SIZE);
}

void ByteListOutputStream::Write(int32_t b) {
  checkOpen();
  if (cidx_ >= BUFFER_SIZE) nextChunk();
  list_[static_cast<size_t>(clst_)][cidx_++] = static_cast<uint8_t>(b);
  ++count_;
}

void ByteListOutputStream::Write(const ByteArray& b, int32_t off, int32_t len) {
  checkOpen();
  if (len < 1) return;
  if (b.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null.");
  if (off < 0 || off > b.Length() - len) {
    throw sys::ArgumentOutOfRangeException(u"The range lies outside the array.");
  }
  const uint8_t* src = b.Data() + off;
  while (len > 0) {
    if (cidx_ >= BUFFER_SIZE) nextChunk();
    const int32_t n = std::min(len, BUFFER_SIZE - cidx_);
    std::memcpy(list_[static_cast<size_t>(clst_)].Data() + cidx_, src, static_cast<size_t>(n));
    cidx_ += n;
    count_ += n;
    src += n;
    len -= n;
  }
}

void ByteListOutputStream::Write(const ByteArray& b) {
  if (b.IsNull()) throw sys::ArgumentNullException(u"Value cannot be null.");
  Write(b, 0, b.Length());
}

ByteArray ByteListOutputStream::ToByteArray() const {
  ByteArray out(count_);
  int32_t done = 0;
  for (size_t c = 0; done < count_ && c < list_.size(); ++c) {
    const int32_t n = std::min(BUFFER_SIZE, count_ - done);
    std::memcpy(out.Data() + done, list_[c].Data(), static_cast<size_t>(n));
    done += n;
  }
  return out;
}

ByteArray ByteListOutputStream::ToByteArray(int32_t index, int32_t length, ByteArray dst) const {
  if (index < 0 || length < 0) {
    throw sys::ArgumentOutOfRangeException(u"Index and length must not be negative.");
  }
  const int64_t held = static_cast<int64_t>(list_.size()) * BUFFER_SIZE;
  const int32_t n = static_cast<int32_t>(std::clamp<int64_t>(held - index, 0, length));
  if (dst.IsNull()) {
    dst = ByteArray(length);
  } else if (dst.Length() < n) {
    throw sys::ArgumentException(u"The destination array is too short.");
  }
  int32_t done = 0;
  while (done < n) {
    const int32_t pos = index + done;
    const int32_t offset = pos % BUFFER_SIZE;
    const int32_t step = std::min(n - done, BUFFER_SIZE - offset);
    std::memcpy(dst.Data() + done, list_[static_cast<size_t>(pos / BUFFER_SIZE)].Data() + offset,
                static_cast<size_t>(step));
    done += step;
  }
  return dst;
}

void ByteListOutputStream::Reset() {
  if (list_.size() > 1) list_.resize(1);
  count_ = 0;
  clst_ = 0;
  cidx_ = 0;
}

void ByteListOutputStream::Close() {
  list_.clear();
  list_.shrink_to_fit();
  count_ = 0;
  clst_ = 0;
  cidx_ = 0;
  closed_ = true;
}

}  // namespace orvel
