/*
 * Answers string queries on UTF-16 units, partly by passing them to the string itself and partly
 * by scanning its view. Case conversion and case-insensitive comparison share MapUnit, which maps
 * one unit to one unit, so a converted string keeps its length. The shorter overloads of the
 * searches supply a start index and call the longer ones.
 */
#include "framework/runtime/lang/StringEx.h"

#include <locale.h>
#include <wctype.h>

#include "engine/sys/Encoding.h"

namespace orvel {

namespace {

// Case mapping by the Unicode tables of the C library, independent of the
// process's locale setting.
locale_t UnicodeLocale() {
  // Created once, on first use, and kept for the life of the process. If "C.UTF-8" is not
  // available, the "C" locale takes its place, which maps ASCII letters only.
  static const locale_t loc = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return loc;
}

char16_t MapUnit(char16_t c, bool upper) {
  // Half of a surrogate pair has no case of its own, so characters outside the basic plane pass
  // through unchanged.
  if (c >= 0xD800 && c <= 0xDFFF) return c;
  const wint_t m = upper ? towupper_l(c, UnicodeLocale()) : towlower_l(c, UnicodeLocale());
  // A mapping that does not fit one unit is dropped and the original unit kept.
  return m <= 0xFFFF ? static_cast<char16_t>(m) : c;
}

String MapCase(const String& str, bool upper) {
  std::u16string units(str.View());
  for (char16_t& c : units) c = MapUnit(c, upper);
  return String(std::move(units));
}

}  // namespace

char16_t StringEx::CharAt(const String& str, int32_t index) { return str[index]; }

int32_t StringEx::Length(const String& str) { return str.Length(); }

String StringEx::SubstringJ(const String& str, int32_t beginIndex, int32_t endIndex) {
  // Turns an end index into a length: (2, 5) asks for 3 units from index 2.
  return str.Substring(beginIndex, endIndex - beginIndex);
}

String StringEx::SubstringJ(const String& str, int32_t beginIndex) { return str.Substring(beginIndex); }

bool StringEx::StartsWith(const String& str, const String& prefix, int32_t toffset) {
  if (toffset < 0) sys::ThrowArgumentOutOfRange("toffset");
  const std::u16string_view s = str.View();
  const std::u16string_view p = prefix.View();
  for (std::size_t i = 0; i < p.size(); ++i) {
    // Widened before the addition, so a large toffset cannot overflow. An empty prefix never
    // enters the loop and matches at an offset past the end too.
    const std::size_t at = static_cast<std::size_t>(toffset) + i;
    if (at >= s.size() || s[at] != p[i]) return false;
  }
  return true;
}

bool StringEx::EqualsIgnoreCase(const String& str, const String& anotherString) {
  if (ReferenceEquals(str, anotherString)) return true;
  // Past the reference test, a null on either side means not equal.
  if (str.IsNull() || anotherString.IsNull()) return false;
  const std::u16string_view a = str.View();
  const std::u16string_view b = anotherString.View();
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Units differ only if both their upper and lower forms differ. The Kelvin sign U+212A has no
    // other upper form, yet matches "K" because both become "k" in lower case.
    if (a[i] != b[i] && MapUnit(a[i], true) != MapUnit(b[i], true) &&
        MapUnit(a[i], false) != MapUnit(b[i], false)) {
      return false;
    }
  }
  return true;
}

int32_t StringEx::IndexOf(const String& str, char16_t ch) { return IndexOf(str, ch, 0); }

int32_t StringEx::IndexOf(const String& str, char16_t ch, int32_t fromIndex) {
  const std::u16string_view s = str.View();
  if (fromIndex < 0) fromIndex = 0;
  if (static_cast<std::size_t>(fromIndex) >= s.size()) return -1;
  const auto at = s.find(ch, static_cast<std::size_t>(fromIndex));
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

int32_t StringEx::LastIndexOf(const String& str, char16_t ch) {
  // An empty string gives -1 as the start, which the overload answers with -1.
  return LastIndexOf(str, ch, str.Length() - 1);
}

int32_t StringEx::LastIndexOf(const String& str, char16_t ch, int32_t fromIndex) {
  const std::u16string_view s = str.View();
  if (fromIndex < 0 || s.empty()) return -1;
  // rfind itself starts at the last unit when fromIndex lies beyond the end.
  const auto at = s.rfind(ch, static_cast<std::size_t>(fromIndex));
  return at == std::u16string_view::npos ? -1 : static_cast<int32_t>(at);
}

String StringEx::ToLowerCase(const String& str) { return MapCase(str, false); }
String StringEx::ToUpperCase(const String& str) { return MapCase(str, true); }

ByteArray StringEx::GetBytes(const String& str) { return sys::Encoding::UTF8().GetBytes(str); }

ByteArray StringEx::GetBytes(const String& str, const String& enc) {
  return sys::Encoding::GetEncoding(enc).GetBytes(str);
}

}  // namespace orvel
