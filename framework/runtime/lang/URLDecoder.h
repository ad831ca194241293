#pragma once
// The inverse of URLEncoder: "+" is a space, "%XX" a byte, any other unit the
// bytes of its own encoding; the collected bytes are decoded at once.

#include "engine/sys/String.h"

namespace orvel {

class URLDecoder {
 public:
  URLDecoder() = delete;
  static sys::String Decode(const sys::String& s);
  // FormatException when the two units after a "%" are not hexadecimal,
  // ArgumentOutOfRangeException when fewer than two follow; an unknown
  // encoding name raises ArgumentException.
  static sys::String Decode(const sys::String& s, const sys::String& enc);
};

}  // namespace orvel
