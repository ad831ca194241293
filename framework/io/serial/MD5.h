#pragma once
// The MD5 digest (RFC 1321) as hexadecimal text, computed through libcrypto's
// EVP interface.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class MD5 {
 public:
  MD5() = default;

  // 32 lower-case hexadecimal digits, two per digest byte in digest order;
  // an empty text for a null array.
  static String GetValue(const ByteArray& buf);
};

}  // namespace orvel
