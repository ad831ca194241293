/*
 * Encodes values in big-endian order for another framework stream, the counterpart of
 * DataInputStream. Multi-byte values are swapped first because the binary writer stores them in
 * little-endian order. Writer() is the gate for the typed writes and raises an error once Close
 * has dropped the binary writer.
 */
#include "framework/runtime/lang/DataOutputStream.h"

#include <algorithm>
#include <bit>

#include "engine/sys/BinaryWriter.h"
#include "engine/sys/Utf.h"
#include "framework/io/serial/SaveTextTranslation.h"
#include "framework/runtime/lang/SaveTexts.h"
#include "framework/runtime/lang/WrappedSystemStream.h"

namespace orvel {

DataOutputStream::DataOutputStream(const std::shared_ptr<OutputStream>& stream) {
  if (!stream) throw sys::ArgumentNullException(u"Value cannot be null. (Parameter 'stream')");
  // The inherited block writes and the binary writer each get their own view of the same stream.
  SetWrapped(stream->GetWrappedStream());
  bw_ = std::make_unique<sys::BinaryWriter>(stream->GetWrappedStream());
}

DataOutputStream::~DataOutputStream() = default;

sys::BinaryWriter& DataOutputStream::Writer() {
  if (!bw_) throw sys::ObjectDisposedException(u"Cannot write to a closed DataOutputStream.");
  return *bw_;
}

void DataOutputStream::WriteBoolean(bool v) { Writer().WriteByte(v ? 1 : 0); }
void DataOutputStream::WriteByte(int32_t v) { Writer().WriteByte(static_cast<uint8_t>(v)); }
// Only the low 16 bits are written: -1 and 65535 both give FF FF, so the reader decides about the
// sign. WriteUnsignedShort and WriteChar can therefore share this method.
void DataOutputStream::WriteShort(int32_t v) { Writer().WriteUInt16(__builtin_bswap16(static_cast<uint16_t>(v))); }
void DataOutputStream::WriteUnsignedShort(int32_t v) { WriteShort(v); }
void DataOutputStream::WriteChar(int32_t v) { WriteShort(v); }
void DataOutputStream::WriteInt(int32_t v) { Writer().WriteUInt32(__builtin_bswap32(static_cast<uint32_t>(v))); }
void DataOutputStream::WriteLong(int64_t v) { Writer().WriteUInt64(__builtin_bswap64(static_cast<uint64_t>(v))); }
void DataOutputStream::WriteFloat(float v) { Writer().WriteUInt32(__builtin_bswap32(std::bit_cast<uint32_t>(v))); }
void DataOutputStream::WriteDouble(double v) { Writer().WriteUInt64(__builtin_bswap64(std::bit_cast<uint64_t>(v))); }

void DataOutputStream::WriteUTF(const String& str) {
  // The text is collected before the length check, so a text refused below has been handed over
  // too.
  if (SaveTexts::IsTranslated.load()) SaveTextTranslation::Collect(str);
  const std::string utf8 = sys::utf::Utf16ToUtf8(str.View());
  // The length field is 16 bits wide: a longer text would be read back wrong.
  if (utf8.size() > 65535) {
    // The limit counts bytes, not characters: 21846 characters of three bytes each make 65538
    // bytes and are refused.
    throw sys::IOException(String("encoded string too long: ") + String(std::to_string(utf8.size())) +
                           u" bytes");
  }
  const auto n = static_cast<int32_t>(utf8.size());
  ByteArray bytes(n);
  std::copy(utf8.begin(), utf8.end(), bytes.begin());
  // The writer is fetched before the first byte goes out, so a closed stream fails without leaving
  // a lone length field.
  sys::BinaryWriter& w = Writer();
  w.WriteUInt16(__builtin_bswap16(static_cast<uint16_t>(n)));
  w.Write(bytes, 0, n);
}

void DataOutputStream::Close() {
  if (bw_) bw_->Close();
  // Dropping the writer makes later typed writes fail in Writer(), and a second Close passes over
  // it.
  bw_.reset();
  OutputStream::Close();
}

void DataOutputStream::Reverse(const ByteArray& data) {
  if (data.Length() < 2) return;
  std::reverse(data.begin(), data.end());
}

}  // namespace orvel
