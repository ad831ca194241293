/*
 * Writes string arrays of one to three levels as a single text and reads such texts into arrays.
 * Writing escapes each element and joins with one separator per level; reading splits first and
 * unescapes last. That order matters, because an unescaped separator could no longer be told from
 * a real one.
 */
#include "framework/platform/util/StringUtil.h"

#include <string>
#include <string_view>
#include <vector>

namespace orvel::native::util {

namespace {

bool IsEscape(char16_t c) { return std::u16string_view(StringUtil::ESCAPES).find(c) != std::u16string_view::npos; }

template <class T, class F>
String Join(const Array<T>& ary, char16_t sep, F write) {
  // A null array gives the default String, while an array without elements gives an empty text.
  if (ary.IsNull()) return String();
  std::u16string out;
  for (int32_t i = 0; i < ary.Length(); ++i) {
    if (i > 0) out += sep;
    out += write(ary[i]).View();
  }
  return String(out);
}

}  // namespace

String StringUtil::Escape(const String& str) {
  // Null is written with no quotes and an empty string as two quotes, so the two stay distinct;
  // Unescape turns the first into the default String and the second into an empty text.
  if (str.IsNull()) return String(u"");
  std::u16string out(1, u'"');
  for (char16_t c : str.View()) {
    if (IsEscape(c)) out += u'\\';
    out += c;
  }
  out += u'"';
  return String(out);
}

String StringUtil::Unescape(const String& str) {
  if (str.IsEmpty()) return String();
  const std::u16string_view v = str.View();
  std::u16string out;
  // The first and last units are dropped without being checked, so the input must be quoted as
  // Escape does it.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    // Skips the escaping unit and copies the next one as it is. The bound keeps that next unit
    // from being the closing quote.
    if (IsEscape(v[i]) && i + 2 < v.size()) ++i;
    out += v[i];
  }
  return String(out);
}

StringArray StringUtil::Split(const String& src, char16_t sep) {
  const std::u16string_view v = src.View();
  std::vector<String> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == u'\\') {
      // Steps over the unit after a backslash, so a\,b,c splits at ',' into a\,b and c. Pieces
      // keep their backslashes, and quotes do not protect a separator.
      ++i;
    } else if (v[i] == sep) {
      pieces.emplace_back(v.substr(start, i - start));
      start = i + 1;
    }
  }
  // Adds the rest even when it is empty, so there is at least one piece and a trailing separator
  // yields an empty last one.
  pieces.emplace_back(v.substr(std::min(start, v.size())));
  return StringArray::From(pieces);
}

String StringUtil::GetString(const StringArray& ary) {
  return Join(ary, u',', [](const String& s) { return Escape(s); });
}

String StringUtil::GetString(const Array<StringArray>& ary) {
  return Join(ary, u',', [](const StringArray& row) {
    return Join(row, u'&', [](const String& s) { return Escape(s); });
  });
}

String StringUtil::GetString(const Array<Array<StringArray>>& ary) {
  return Join(ary, u',', [](const Array<StringArray>& middle) {
    return Join(middle, u'&', [](const StringArray& inner) {
      return Join(inner, u'@', [](const String& s) { return Escape(s); });
    });
  });
}

StringArray StringUtil::GetStrArray(const String& src) {
  if (src.IsNull()) return StringArray();
  StringArray pieces = Split(src, u',');
  for (int32_t i = 0; i < pieces.Length(); ++i) pieces[i] = Unescape(pieces[i]);
  return pieces;
}

Array<StringArray> StringUtil::GetStrArray2(const String& src) {
  if (src.IsNull()) return Array<StringArray>();
  // Backslashes survive this split, so the nested GetStrArray still recognises escaped separators.
  const StringArray pieces = Split(src, u'&');
  Array<StringArray> out(pieces.Length());
  for (int32_t i = 0; i < pieces.Length(); ++i) out[i] = GetStrArray(pieces[i]);
  return out;
}

Array<Array<StringArray>> StringUtil::GetStrArray3(const String& src) {
  if (src.IsNull()) return Array<Array<StringArray>>();
  const StringArray pieces = Split(src, u'@');
  Array<Array<StringArray>> out(pieces.Length());
  for (int32_t i = 0; i < pieces.Length(); ++i) out[i] = GetStrArray2(pieces[i]);
  return out;
}

}  // namespace orvel::native::util
