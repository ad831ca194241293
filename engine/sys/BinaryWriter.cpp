/*
 * Encodes values as little-endian bytes and passes them straight to the stream. Multi-byte values,
 * floating-point bits included, go through Put and its reused 8-byte scratch array. After Close,
 * writes throw, while Flush and a second Close do nothing.
 */
#include "engine/sys/BinaryWriter.h"

#include <bit>

namespace sys {

namespace {
void ThrowClosed() { throw ObjectDisposedException(u"Cannot write to a closed BinaryWriter."); }
}  // namespace

BinaryWriter::BinaryWriter(std::shared_ptr<Stream> output) : output_(std::move(output)) {
  if (!output_) throw ArgumentNullException(u"Value cannot be null. (Parameter 'output')");
  if (!output_->CanWrite()) throw ArgumentException(u"Stream was not writable.");
}

void BinaryWriter::WriteByte(uint8_t v) {
  if (!output_) ThrowClosed();
  output_->WriteByte(v);
}

void BinaryWriter::Put(uint64_t v, int32_t width) {
  if (!output_) ThrowClosed();
  uint8_t* p = scratch_.Data();
  // Lowest byte first: 0x1234 with width 2 stores 34 12. Width must not exceed the 8 bytes of
  // scratch_, since p is unchecked.
  for (int32_t i = 0; i < width; ++i, v >>= 8) p[i] = static_cast<uint8_t>(v);
  output_->Write(scratch_, 0, width);
}

void BinaryWriter::WriteSingle(float v) { Put(std::bit_cast<uint32_t>(v), 4); }
void BinaryWriter::WriteDouble(double v) { Put(std::bit_cast<uint64_t>(v), 8); }

void BinaryWriter::Write(const ByteArray& buffer, int32_t index, int32_t count) {
  if (!output_) ThrowClosed();
  output_->Write(buffer, index, count);
}

void BinaryWriter::Flush() {
  if (output_) output_->Flush();
}

void BinaryWriter::Close() {
  if (output_) output_->Close();
  output_.reset();
}

}  // namespace sys
