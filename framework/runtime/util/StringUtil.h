#pragma once
// String utilities of the framework. Decoding with detection: every text read
// from a save or a table passes GetString.

#include "framework/runtime/lang/Base.h"

namespace orvel {

class StringUtil {
 public:
  StringUtil() = delete;

  // "UTF-8" for an empty (or missing) array and for bytes that are valid
  // UTF-8 (a leading byte-order mark allowed); "Shift_JIS" otherwise.
  static String GetCode(const ByteArray& bytes);
  // The text of the bytes in the guessed encoding; UTF-8 loses a leading
  // byte-order mark. A missing array gives a missing text.
  static String GetString(const ByteArray& bytes);
};

}  // namespace orvel
