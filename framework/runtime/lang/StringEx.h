#pragma once
// The phone platform's string methods over the platform's strings. Indexes
// and lengths count UTF-16 units.

#include <cstdint>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class StringEx {
 public:
  StringEx() = delete;

  static char16_t CharAt(const String& str, int32_t index);
  static int32_t Length(const String& str);
  // Units from beginIndex up to, not including, endIndex.
  static String SubstringJ(const String& str, int32_t beginIndex, int32_t endIndex);
  static String SubstringJ(const String& str, int32_t beginIndex);
  static bool StartsWith(const String& str, const String& prefix, int32_t toffset);
  static bool EqualsIgnoreCase(const String& str, const String& anotherString);
  // -1 when none. A fromIndex below 0 searches from the start; one at or
  // beyond the end finds nothing.
  static int32_t IndexOf(const String& str, char16_t ch);
  static int32_t IndexOf(const String& str, char16_t ch, int32_t fromIndex);
  // Searching backwards from fromIndex (clamped to the last unit); -1 when none.
  static int32_t LastIndexOf(const String& str, char16_t ch);
  static int32_t LastIndexOf(const String& str, char16_t ch, int32_t fromIndex);
  static String ToLowerCase(const String& str);
  static String ToUpperCase(const String& str);
  static ByteArray GetBytes(const String& str);
  // The platform's encoder for the encoding named enc.
  static ByteArray GetBytes(const String& str, const String& enc);
};

}  // namespace orvel
