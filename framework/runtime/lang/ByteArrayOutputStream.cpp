#include "framework/runtime/lang/ByteArrayOutputStream.h"

#include "engine/sys/MemoryStream.h"
#include "engine/sys/Utf.h"

namespace orvel {

ByteArrayOutputStream::ByteArrayOutputStream() : memory_(std::make_shared<sys::MemoryStream>()) {
  SetWrapped(memory_);
}

ByteArrayOutputStream::ByteArrayOutputStream(int32_t bufferSize)
    : memory_(std::make_shared<sys::MemoryStream>(bufferSize)) {
  SetWrapped(memory_);
}

int32_t ByteArrayOutputStream::Size() const { return static_cast<int32_t>(memory_->Bytes().size()); }

ByteArray ByteArrayOutputStream::ToByteArray() const { return memory_->ToArray(); }

String ByteArrayOutputStream::ToString() const { return String(sys::utf::Utf8ToUtf16(memory_->Bytes())); }

void ByteArrayOutputStream::Reset() {
  memory_ = std::make_shared<sys::MemoryStream>();
  SetWrapped(memory_);
}

std::span<const uint8_t> ByteArrayOutputStream::Bytes() const { return memory_->Bytes(); }

}  // namespace orvel
