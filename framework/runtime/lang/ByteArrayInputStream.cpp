/*
 * Serves reads straight from a memory stream laid over the caller's array. The base gets the same
 * stream through SetWrapped, so its single-byte Read, Skip, Mark and Reset move the one position
 * used here.
 */
#include "framework/runtime/lang/ByteArrayInputStream.h"

#include <algorithm>

#include "engine/sys/MemoryStream.h"

namespace orvel {

ByteArrayInputStream::ByteArrayInputStream(const ByteArray& data)
    : memory_(std::make_shared<sys::MemoryStream>(data, false)) {
  SetWrapped(memory_);
}

ByteArrayInputStream::ByteArrayInputStream(const ByteArray& data, int32_t off, int32_t len)
    : memory_(std::make_shared<sys::MemoryStream>(data, off, len, false)) {
  SetWrapped(memory_);
}

int32_t ByteArrayInputStream::Available() {
  return static_cast<int32_t>(memory_->Length() - memory_->Position());
}

int64_t ByteArrayInputStream::Remaining() {
  // A closed stream cannot tell, as a platform stream that cannot seek.
  if (!memory_->CanSeek()) return -1;
  return std::max<int64_t>(0, memory_->Length() - memory_->Position());
}

int32_t ByteArrayInputStream::Read(const ByteArray& b, int32_t off, int32_t len) {
  const int32_t n = memory_->Read(b, off, len);
  // The framework marks the end of data with -1, so a count of 0 is turned into it; asking for 0
  // bytes gives -1 as well.
  return n < 1 ? -1 : n;
}

int32_t ByteArrayInputStream::ReadBytes(std::span<uint8_t> out) {
  const int32_t n = memory_->Read(out);
  return n < 1 ? -1 : n;
}

}  // namespace orvel
