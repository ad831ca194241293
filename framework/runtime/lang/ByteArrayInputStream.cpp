#include "framework/runtime/lang/ByteArrayInputStream.h"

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

}  // namespace orvel
