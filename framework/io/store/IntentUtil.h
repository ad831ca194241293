#pragma once
// The text form of a block of bytes handed to or received from a partner
// application of the same maker:
//
//   Base64( scramble( checksum(8 bytes, big-endian) | Compressor::Compress(block) ) )
//
// The checksum (CRC64::GetValue of the compressed bytes) and the compressed
// bytes are scrambled together with the payload key of ScrambleSettings,
// which repeats from the first byte. Partners depend on this exact form.
//
// The checksum only detects damage. The key is shared by every application
// that exchanges payloads and ships inside each of them, so anyone who has the
// key can forge a payload that passes every check here: a received payload is
// well formed, not trustworthy. Callers must not grant anything on its word
// alone that they would not grant to any user.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class IntentUtil {
 public:
  IntentUtil() = delete;

  // The payload text of sendData (NullReferenceException for a null array).
  // InvalidOperationException while no payload key is configured.
  static String PackSendData(const ByteArray& sendData);

  // The block a payload text was made from. A text that is not Base64 or too
  // short for the checksum raises FormatException, a checksum mismatch a
  // sys::Exception without a message of its own, a missing payload key
  // InvalidOperationException. A payload whose checksum matches but whose
  // compressed part is damaged gives null, or the compressor's error
  // (IndexOutOfRangeException, FormatException) when its header or code tree
  // is cut short. Never gives bytes that the checksum did not vouch for.
  static ByteArray UnpackReceivedData(const String& receivedData);

  // A new array: the 8-byte big-endian checksum of sendData, then sendData.
  static ByteArray AddCrcTo(const ByteArray& sendData);
  // The bytes after the first 8 when those 8 hold their checksum; otherwise
  // a sys::Exception without a message of its own (FormatException when
  // fewer than 8 bytes are given).
  static ByteArray RemoveCrcFrom(const ByteArray& receivedData);

  // Scrambles sendData in place with the payload key and gives its Base64.
  static String EncodeSendData(const ByteArray& sendData);
  // The Base64 bytes of receivedData, unscrambled with the payload key;
  // FormatException when the text is null or not Base64.
  static ByteArray DecodeReceivedData(const String& receivedData);
};

}  // namespace orvel
