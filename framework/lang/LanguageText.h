#pragma once
// Small text helpers shared by the localisation sources.

#include <string>
#include <string_view>

#include "framework/runtime/lang/Base.h"

namespace orvel::detail {

inline char16_t AsciiLower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

// White space as a trim of the platform removes it.
inline bool IsSpace(char16_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

inline std::u16string_view TrimSpace(std::u16string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  return v;
}

// Units up to U+0020 removed at both ends.
inline std::u16string_view TrimControl(std::u16string_view v) {
  while (!v.empty() && v.front() <= u' ') v.remove_prefix(1);
  while (!v.empty() && v.back() <= u' ') v.remove_suffix(1);
  return v;
}

// Lower-cased (ASCII letters) and trimmed; null gives the empty text.
inline String LowerTrim(const String& s) {
  if (s.IsNull()) return String(u"");
  std::u16string out(TrimSpace(s.View()));
  for (char16_t& c : out) c = AsciiLower(c);
  return String(std::move(out));
}

inline bool StartsWithIgnoreCase(std::u16string_view s, std::u16string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (AsciiLower(s[i]) != AsciiLower(prefix[i])) return false;
  }
  return true;
}

// Every occurrence of `from` replaced; inserted text is not searched again.
inline void ReplaceAll(std::u16string& s, std::u16string_view from, std::u16string_view to) {
  if (from.empty()) return;
  std::size_t pos = 0;
  while ((pos = s.find(from, pos)) != std::u16string::npos) {
    s.replace(pos, from.size(), to);
    pos += to.size();
  }
}

// Carriage-return and line-feed pairs, then the remaining line feeds,
// written "<br>".
inline std::u16string LineBreaksAsTags(std::u16string s) {
  ReplaceAll(s, u"\r\n", u"<br>");
  ReplaceAll(s, u"\n", u"<br>");
  return s;
}

}  // namespace orvel::detail
