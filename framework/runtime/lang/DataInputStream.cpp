/*
 * Decodes big-endian values from another framework stream. The typed reads go through Reader() to
 * a binary reader that takes bytes in little-endian order, and the multi-byte ones then swap the
 * result. Close drops that reader, after which the typed reads raise an error.
 */
#include "framework/runtime/lang/DataInputStream.h"

#include <algorithm>
#include <bit>

#include "engine/sys/BinaryReader.h"
#include "framework/io/serial/SaveTextTranslation.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/SaveTexts.h"
#include "framework/runtime/lang/WrappedSystemStream.h"

namespace orvel {

DataInputStream::DataInputStream(const std::shared_ptr<InputStream>& stream) {
  if (!stream) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'stream')");
  // Two views of one stream: this one serves the inherited block reads, the next one the binary
  // reader.
  SetWrapped(stream->GetWrappedStream());
  br_ = std::make_unique<sys::BinaryReader>(stream->GetWrappedStream());
}

DataInputStream::~DataInputStream() = default;

sys::BinaryReader& DataInputStream::Reader() {
  if (!br_) throw sys::ObjectDisposedException(u"Cannot read from a closed DataInputStream.");
  return *br_;
}

bool DataInputStream::ReadBoolean() { return Reader().ReadByte() != 0; }
int8_t DataInputStream::ReadByte() { return Reader().ReadSByte(); }
int32_t DataInputStream::ReadUnsignedByte() { return Reader().ReadByte(); }
// The bytes 12 34 arrive from the reader as 0x3412 and become 0x1234 after the swap. The swap is
// done unsigned and the sign applied last, so FF FE gives -2.
int16_t DataInputStream::ReadShort() { return static_cast<int16_t>(__builtin_bswap16(Reader().ReadUInt16())); }
int32_t DataInputStream::ReadUnsignedShort() { return __builtin_bswap16(Reader().ReadUInt16()); }
char16_t DataInputStream::ReadChar() { return static_cast<char16_t>(__builtin_bswap16(Reader().ReadUInt16())); }
int32_t DataInputStream::ReadInt() { return static_cast<int32_t>(__builtin_bswap32(Reader().ReadUInt32())); }
// No swap here: the reader's own order is already little-endian.
int32_t DataInputStream::ReadIntLE() { return Reader().ReadInt32(); }
int64_t DataInputStream::ReadLong() { return static_cast<int64_t>(__builtin_bswap64(Reader().ReadUInt64())); }

// A float or double whose bytes the data cuts short raises the end-of-stream
// error like every other value: filling the missing bytes with zeros would
// hide a truncated save.
float DataInputStream::ReadFloat() { return std::bit_cast<float>(__builtin_bswap32(Reader().ReadUInt32())); }
double DataInputStream::ReadDouble() { return std::bit_cast<double>(__builtin_bswap64(Reader().ReadUInt64())); }

String DataInputStream::ReadUTF() {
  // The count lies in 0..65535, which also bounds the array allocated before the data is known to
  // be there.
  const int32_t n = ReadUnsignedShort();
  ByteArray bytes(n);
  Reader().ReadExactly(bytes, 0, n);  // a text cut short is an error, never zero-filled
  String s = JString::New(bytes, 0, n);
  // The bytes are consumed before the translation, so the stream position does not depend on the
  // flag.
  if (SaveTexts::IsTranslated.load()) s = SaveTextTranslation::Translate(s);
  return s;
}

int32_t DataInputStream::SkipBytes(int32_t n) { return static_cast<int32_t>(Skip(n)); }

int32_t DataInputStream::ReadFully(const ByteArray& b) { return Read(b); }
int32_t DataInputStream::ReadFully(const ByteArray& b, int32_t off, int32_t len) { return Read(b, off, len); }

void DataInputStream::Close() {
  if (br_) br_->Close();
  // Without its reader the object fails in Reader() with a clear error; a second Close skips this
  // part.
  br_.reset();
  InputStream::Close();
}

void DataInputStream::Reverse(const ByteArray& data) {
  if (data.Length() < 2) return;
  std::reverse(data.begin(), data.end());
}

}  // namespace orvel
