/*
 * Collects written bytes in one growing memory stream, which the base also holds as its wrapped
 * stream. Size, ToByteArray, ToString and Bytes look at that same memory and do not consume it, so
 * they can be called between writes.
 */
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
  // The memory is kept: a stream reused for many blocks grows only once.
  memory_->SetLength(0);
}

// Only the low eight bits are kept: 0x1FF and -1 both write the byte 0xFF.
void ByteArrayOutputStream::Write(int32_t b) { memory_->WriteByte(static_cast<uint8_t>(b)); }

void ByteArrayOutputStream::Write(const ByteArray& b, int32_t offset, int32_t len) { memory_->Write(b, offset, len); }

void ByteArrayOutputStream::WriteBytes(std::span<const uint8_t> bytes) { memory_->Write(bytes); }

std::span<const uint8_t> ByteArrayOutputStream::Bytes() const { return memory_->Bytes(); }

}  // namespace orvel
