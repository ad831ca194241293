#include "framework/io/store/IntentUtil.h"

#include <algorithm>
#include <cstdint>

#include "framework/io/serial/Base64.h"
#include "framework/io/store/CRC64.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"

namespace orvel {
namespace {

// The payload key, or a clear error when the game has not installed it (an
// unset key would otherwise show up as a null-array error deep in the
// scrambler, or, worse, as a payload scrambled with nothing).
ByteArray PayloadKeyOrThrow() {
  ByteArray key = ScrambleSettings::PayloadKey();
  if (key.IsNull() || key.Length() == 0) {
    throw sys::InvalidOperationException(u"The payload key is not configured.");
  }
  return key;
}

}  // namespace

String IntentUtil::PackSendData(const ByteArray& sendData) {
  if (sendData.IsNull()) sys::ThrowNullReference();
  return EncodeSendData(AddCrcTo(Compressor::Compress(sendData)));
}

ByteArray IntentUtil::UnpackReceivedData(const String& receivedData) {
  return Compressor::Expand(RemoveCrcFrom(DecodeReceivedData(receivedData)));
}

ByteArray IntentUtil::AddCrcTo(const ByteArray& sendData) {
  const auto crc = static_cast<uint64_t>(CRC64::GetValue(sendData));
  const int32_t n = sendData.Length();
  ByteArray out(CRC64::SIZE + n);
  uint8_t* p = out.Data();
  for (int i = 0; i < CRC64::SIZE; ++i) p[i] = static_cast<uint8_t>(crc >> (8 * (CRC64::SIZE - 1 - i)));
  std::copy(sendData.begin(), sendData.end(), p + CRC64::SIZE);
  return out;
}

ByteArray IntentUtil::RemoveCrcFrom(const ByteArray& receivedData) {
  if (receivedData.IsNull() || receivedData.Length() < CRC64::SIZE) {
    throw sys::FormatException(u"The payload is too short for its checksum.");
  }
  uint64_t stored = 0;
  for (int i = 0; i < CRC64::SIZE; ++i) stored = (stored << 8) | receivedData.Data()[i];
  const ByteArray body = ByteArray::From(receivedData.begin() + CRC64::SIZE, receivedData.end());
  if (static_cast<int64_t>(stored) != CRC64::GetValue(body)) throw sys::Exception();
  return body;
}

String IntentUtil::EncodeSendData(const ByteArray& sendData) {
  if (sendData.IsNull()) sys::ThrowNullReference();
  Encrypter::Encode(sendData, PayloadKeyOrThrow());
  return Base64::Encode(sendData);
}

ByteArray IntentUtil::DecodeReceivedData(const String& receivedData) {
  const ByteArray key = PayloadKeyOrThrow();
  ByteArray bytes = Base64::Decode(receivedData);
  if (bytes.IsNull()) throw sys::FormatException(u"The payload is not Base64 text.");
  Encrypter::Decode(bytes, key);
  return bytes;
}

}  // namespace orvel
