#pragma once
// Standard Base64 (the RFC 4648 alphabet with "=" padding, no line breaks).

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Base64 {
 public:
  // The Base64 text of the bytes; an empty text for a null array.
  static String Encode(const ByteArray& bytes);
  // The Base64 text of the UTF-8 bytes of `str`; an empty text for null.
  static String Encode(const String& str);

  // The bytes of a Base64 text; null when the text is null or is not Base64.
  // Never raises. White space (space, tab, CR, LF) between the characters is
  // ignored, as texts wrapped into lines by other encoders carry it.
  static ByteArray Decode(const String& str);
  // Decode of the bytes read as UTF-8 text; null for a null array.
  static ByteArray Decode(const ByteArray& bytes);
};

}  // namespace orvel
