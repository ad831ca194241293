/*
 * Trims white space and lower-cases text for the resource code, with null passed through by both.
 */
#include "framework/io/resource/ResourceText.h"

#include "framework/runtime/lang/StringEx.h"

namespace orvel::resourcetext {

bool IsWhiteSpace(char16_t c) {
  if (c == u' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0) return true;
  // Ordinary text leaves here, before the longer list of higher code units is tried.
  if (c < 0x1680) return false;
  return c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
         c == 0x205F || c == 0x3000;
}

String Trim(const String& s) {
  if (s.IsNull()) return s;
  std::u16string_view v = s.View();
  while (!v.empty() && IsWhiteSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsWhiteSpace(v.back())) v.remove_suffix(1);
  // Nothing was removed, so the given string is returned without building another.
  if (v.size() == static_cast<std::size_t>(s.Length())) return s;
  return String(v);
}

String Lower(const String& s) { return s.IsNull() ? s : StringEx::ToLowerCase(s); }

}  // namespace orvel::resourcetext
