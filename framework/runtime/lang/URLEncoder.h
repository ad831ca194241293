#pragma once
// Query-value encoding as the studio's service expects it: every UTF-16 unit
// becomes "%XX" per byte of its encoding (letters and digits included),
// except the space ("+") and the four marks "*", "-", "." and "_".

#include "engine/sys/String.h"

namespace orvel {

class URLEncoder {
 public:
  URLEncoder() = delete;
  static sys::String Encode(const sys::String& s);
  // `enc` names a text encoding; an unknown name raises ArgumentException.
  static sys::String Encode(const sys::String& s, const sys::String& enc);
};

}  // namespace orvel
