/*
 * Decodes fixed-width little-endian values from a stream. Multi-byte reads gather their bytes in
 * one reused 8-byte scratch array through Fill and ReadExactly, then assemble them, and
 * floating-point reads reinterpret the integer results. Close drops the stream, and reads after
 * that throw ObjectDisposedException.
 */
#include "engine/sys/BinaryReader.h"

#include <bit>
#include <cstring>

namespace sys {

namespace {
void ThrowClosed() { throw ObjectDisposedException(u"Cannot read from a closed BinaryReader."); }
template <class T>
T LittleEndian(const uint8_t* p) {
  T v = 0;
  // Starts at the last byte, the most significant, so the bytes 34 12 (hex) give 0x12 and then
  // 0x1234, whatever the host's byte order.
  for (std::size_t i = sizeof(T); i-- > 0;) v = static_cast<T>((v << 8) | p[i]);
  return v;
}
}  // namespace

BinaryReader::BinaryReader(std::shared_ptr<Stream> input) : input_(std::move(input)) {
  if (!input_) throw ArgumentNullException(u"Value cannot be null. (Parameter 'input')");
  if (!input_->CanRead()) throw ArgumentException(u"Stream was not readable.");
}

void BinaryReader::Fill(int32_t count) { ReadExactly(scratch_, 0, count); }

void BinaryReader::ReadExactly(const ByteArray& buffer, int32_t index, int32_t count) {
  if (!input_) ThrowClosed();
  int32_t done = 0;
  // A stream may return fewer bytes than asked, so reading goes on until count is met. Bytes
  // stored before an early end remain in the buffer.
  while (done < count) {
    const int32_t n = input_->Read(buffer, index + done, count - done);
    if (n <= 0) throw EndOfStreamException(u"Unable to read beyond the end of the stream.");
    done += n;
  }
}

uint8_t BinaryReader::ReadByte() {
  if (!input_) ThrowClosed();
  const int32_t b = input_->ReadByte();
  if (b < 0) throw EndOfStreamException(u"Unable to read beyond the end of the stream.");
  return static_cast<uint8_t>(b);
}

uint16_t BinaryReader::ReadUInt16() {
  Fill(2);
  return LittleEndian<uint16_t>(scratch_.Data());
}
uint32_t BinaryReader::ReadUInt32() {
  Fill(4);
  return LittleEndian<uint32_t>(scratch_.Data());
}
uint64_t BinaryReader::ReadUInt64() {
  Fill(8);
  return LittleEndian<uint64_t>(scratch_.Data());
}
float BinaryReader::ReadSingle() { return std::bit_cast<float>(ReadUInt32()); }
double BinaryReader::ReadDouble() { return std::bit_cast<double>(ReadUInt64()); }

int32_t BinaryReader::Read(const ByteArray& buffer, int32_t index, int32_t count) {
  if (!input_) ThrowClosed();
  return input_->Read(buffer, index, count);
}

void BinaryReader::Close() {
  if (input_) input_->Close();
  input_.reset();
}

}  // namespace sys
