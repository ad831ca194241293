/*
 * Decodes bytes to text and splits, fills, escapes, joins and pads UTF-16 strings, with no state
 * of its own but the atomic sanSanRemove_ switch. Placeholder filling runs Split, a translation
 * and the three-argument Replace for each item in turn. Split itself uses that Replace for line
 * ends, then takes SplitViews for one plain separator unit or its own loop for the rest. Number
 * read-outs lean on FormatString, which counts width in UTF-8 bytes. The helpers pass views, so
 * the text behind a view must outlive it.
 */
#include "framework/runtime/util/StringUtil.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sys/Utf.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/util/OmbraUtil.h"

namespace orvel {

// Valid UTF-8 is taken as UTF-8 by strict validation of the bytes, not by
// looking for U+FFFD in the decoded text: a text that itself holds U+FFFD is
// still UTF-8 and must not be re-read as Shift_JIS.
String StringUtil::GetCode(const ByteArray& bytes) {
  if (bytes.IsNull() || bytes.Length() == 0) return String(u"UTF-8");
  // UTF-8 is tested first, so bytes that would be valid in both encodings, plain ASCII among them,
  // count as UTF-8.
  if (sys::utf::IsValidUtf8(bytes.Span())) return String(u"UTF-8");
  return String(u"Shift_JIS");
}

String StringUtil::GetString(const ByteArray& bytes) {
  if (bytes.IsNull()) return String();
  // If decoding with the guessed encoding throws a std::exception, the bytes are decoded again
  // without a named one.
  try {
    return JString::New(bytes, GetCode(bytes));
  } catch (const std::exception&) {
    return JString::New(bytes);
  }
}

namespace {

constexpr std::u16string_view kSan = u"さん";
constexpr std::u16string_view kCoEnd = u"</co>";

// substr throws when i is past the end, so callers advance i only over text already matched; i
// equal to the size is allowed and compares an empty piece.
bool At(std::u16string_view s, std::size_t i, std::u16string_view what) { return s.substr(i, what.size()) == what; }

// The length of a match of "(さん(</co>)?)さん" at i and of its first group;
// 0 when none starts there.
std::pair<std::size_t, std::size_t> SanSanAt(std::u16string_view s, std::size_t i) {
  if (!At(s, i, kSan)) return {0, 0};
  const std::size_t j = i + kSan.size();
  if (At(s, j, kCoEnd) && At(s, j + kCoEnd.size(), kSan)) {
    // With the end tag the match is 2 + 5 + 2 = 9 units and the group 7, so the tag survives and
    // only the second honorific goes.
    return {kSan.size() * 2 + kCoEnd.size(), kSan.size() + kCoEnd.size()};
  }
  if (At(s, j, kSan)) return {kSan.size() * 2, kSan.size()};
  return {0, 0};
}

bool HasSanSan(const String& s) {
  if (s.IsNull()) return false;
  const std::u16string_view v = s.View();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (SanSanAt(v, i).first != 0) return true;
  }
  return false;
}

// Every match replaced by its first group, left to right without overlaps.
String RemoveSanSan(const String& s) {
  const std::u16string_view v = s.View();
  std::u16string out;
  std::size_t i = 0;
  while (i < v.size()) {
    const auto [length, group] = SanSanAt(v, i);
    if (length != 0) {
      out.append(v.substr(i, group));
      i += length;
    } else {
      out.push_back(v[i]);
      ++i;
    }
  }
  return String(std::move(out));
}

// Control characters and the ASCII space count; the full-width space U+3000 does not and stays in
// the piece.
bool IsTrimmed(char16_t c) { return c <= u' '; }

std::u16string_view Trim(std::u16string_view v) {
  while (!v.empty() && IsTrimmed(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsTrimmed(v.back())) v.remove_suffix(1);
  return v;
}

std::u16string EscapeUnits(std::u16string_view v) {
  std::u16string out;
  out.reserve(v.size());
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] != u'\\') {
      out.push_back(v[i]);
      continue;
    }
    // Steps onto the unit behind the backslash, so the second of two backslashes is consumed here
    // and cannot start another escape.
    if (++i >= v.size()) break;
    switch (v[i]) {
      case u't': out.push_back(u'\t'); break;
      case u'n': out.push_back(u'\n'); break;
      case u'\\': out.push_back(u'\\'); break;
      default: break;  // unknown escapes vanish with their unit
    }
  }
  return out;
}

}  // namespace

String StringUtil::Replace(const String& value, const String& args) {
  if (value.IsNull() || String::IsNullOrEmpty(args)) return value;
  // Empty items are kept because the position is the placeholder number: in "a", tab, tab, "b" the
  // "b" must fill <2>.
  const StringArray items = Split(args, u"\t", false, false, false);
  String result = value;
  for (int32_t i = 0; i < items.Length(); ++i) {
    const String newStr = Language::TranslateText(items[i], false);
    const String before = result;
    // A null translation becomes empty text, since Replace returns its input unchanged for a null
    // newStr and the placeholder would remain.
    result = Replace(result, u"<" + String(std::to_string(i)) + u">", newStr.IsNull() ? String::Empty() : newStr);
    // Only a doubling made by this very step is removed; one already in the text or inside the
    // inserted item is left alone, and then nothing is removed in this step.
    if (SanSanRemove() && !HasSanSan(before) && !HasSanSan(newStr)) result = RemoveSanSan(result);
  }
  return result;
}

String StringUtil::Replace(const String& value, const String& oldStr, const String& newStr) {
  // An empty search text would match everywhere without moving on.
  if (value.IsNull() || oldStr.IsNull() || newStr.IsNull() || oldStr.IsEmpty()) return value;
  const std::u16string_view from = oldStr.View();
  const std::u16string_view to = newStr.View();
  std::u16string s = value.Units();
  std::size_t pos = s.find(from);
  if (pos == std::u16string::npos) return value;
  while (pos != std::u16string::npos) {
    s.replace(pos, from.size(), to);
    // The search resumes behind the inserted text, so replacing "a" by "aa" in "aba" ends with
    // "aabaa" instead of looping forever.
    pos = s.find(from, pos + to.size());
  }
  return String(std::move(s));
}

std::vector<std::u16string_view> StringUtil::SplitViews(std::u16string_view text, char16_t sep, bool trim) {
  std::vector<std::u16string_view> pieces;
  if (text.empty()) return pieces;
  // Each separator adds one piece, so the count plus one is exact: "a," gives "a" and an empty
  // piece.
  pieces.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), sep)) + 1);
  std::size_t at = 0;
  for (;;) {
    const std::size_t hit = text.find(sep, at);
    const std::u16string_view piece = text.substr(at, hit == std::u16string_view::npos ? hit : hit - at);
    pieces.push_back(trim ? Trim(piece) : piece);
    if (hit == std::u16string_view::npos) break;
    at = hit + 1;
  }
  return pieces;
}

StringArray StringUtil::Split(const String& text, const String& sep, bool trim, bool excludeZeroLength, bool escape) {
  if (String::IsNullOrEmpty(text)) return StringArray(0);
  // Views taken below point into this copy, so it must stay alive and unchanged until the pieces
  // are copied out.
  String source = text;
  // Where the pair is not folded, a carriage return stays at the end of each line unless trim
  // removes it.
  if (sep == u"\n" && OmbraUtil::CheckOmbraVersion(u"6000.0.0")) source = Replace(source, u"\r\n", u"\n");
  const std::u16string_view v = source.View();
  // Without a separator to look for, the whole text is the one piece.
  const std::u16string_view s = sep.IsNull() ? std::u16string_view() : sep.View();

  // One plain separator unit (lines, cells): each piece is copied once,
  // straight into the result.
  if (s.size() == 1 && !escape && !excludeZeroLength) {
    const std::vector<std::u16string_view> views = SplitViews(v, s[0], trim);
    StringArray out(static_cast<int32_t>(views.size()));
    for (std::size_t i = 0; i < views.size(); ++i) out[static_cast<int32_t>(i)] = String(views[i]);
    return out;
  }
  std::vector<String> pieces;
  std::u16string pending;
  std::size_t start = 0;
  std::size_t from = 0;
  // Tables split every line into cells: a piece is copied once, into its
  // own text, unless it must be escaped or joined with an escaped part.
  auto keep = [&](std::u16string_view piece) {
    std::u16string escaped;
    if (escape) {
      escaped = EscapeUnits(piece);
      piece = escaped;
    }
    // Trimming follows the escapes, so a tab or line feed that an escape produced at either end is
    // trimmed as well.
    const std::u16string_view kept = trim ? Trim(piece) : piece;
    if (excludeZeroLength && kept.empty()) return;
    // Equal sizes mean that nothing was trimmed, so the buffer can be moved instead of copied;
    // kept views that buffer and must not be read after the move.
    if (escape && kept.size() == escaped.size()) {
      pieces.emplace_back(std::move(escaped));
    } else {
      pieces.emplace_back(kept);
    }
  };
  // Puts the parts saved in pending in front of the tail, so that escapes are resolved once over
  // the whole piece.
  auto keepJoined = [&](std::u16string_view tail) {
    if (pending.empty()) {
      keep(tail);
      return;
    }
    pending.append(tail);
    keep(pending);
    pending.clear();
  };
  for (;;) {
    // An empty separator would be found at every position without advancing; npos sends the whole
    // text to the final piece.
    const std::size_t hit = s.empty() ? std::u16string_view::npos : v.find(s, from);
    if (hit == std::u16string_view::npos) {
      keepJoined(v.substr(start));
      break;
    }
    if (escape) {
      std::size_t backslashes = 0;
      while (hit - backslashes > start && v[hit - backslashes - 1] == u'\\') ++backslashes;
      // With "," as separator, one backslash before it is dropped and the comma kept, so a\,b is
      // the single piece "a,b". Two backslashes are an escaped backslash, so a\\,b splits into
      // "a\" and "b".
      if (backslashes % 2 == 1) {
        pending.append(v.substr(start, hit - 1 - start));
        pending.append(s);
        start = from = hit + s.size();
        continue;
      }
    }
    keepJoined(v.substr(start, hit - start));
    start = from = hit + s.size();
  }
  StringArray out(static_cast<int32_t>(pieces.size()));
  for (std::size_t i = 0; i < pieces.size(); ++i) out[static_cast<int32_t>(i)] = std::move(pieces[i]);
  return out;
}

String StringUtil::Escape(const String& text) {
  if (text.IsNull()) return text;
  return String(EscapeUnits(text.View()));
}

// The separator depends on sb, not on the argument count: with ",", a null then "a" gives "a", but
// "a" then a null gives "a,".
void StringUtil::JoinText(std::u16string& sb, const String& sep, const String& text, bool isNull) {
  if (!sb.empty() && !sep.IsNull()) sb.append(sep.View());
  if (!isNull && !text.IsNull()) sb.append(text.View());
}

String StringUtil::FloatText(double v, bool single) {
  // JoinOne widens floats to double to get here; narrowing back restores the exact float value
  // before formatting.
  return single ? JString::ValueOf(static_cast<float>(v)) : JString::ValueOf(v);
}

int32_t StringUtil::Utf8Width(std::u16string_view text) {
  int32_t width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < 0x80) {
      width += 1;
    } else if (c < 0x800) {
      width += 2;
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      width += 4;
      // Skips the low half, which is already counted in the pair's four bytes.
      ++i;
    } else {
      width += 3;
    }
  }
  return width;
}

String StringUtil::FormatString(const String& value, int32_t len, const String& padding, bool left) {
  // An empty padding would never widen the pad.
  if (value.IsNull() || String::IsNullOrEmpty(padding)) return value;
  // Computed in 64 bits so that a strongly negative len cannot overflow the subtraction.
  const int64_t n = static_cast<int64_t>(len) - Utf8Width(value.View());
  if (n <= 0) return value;
  const int32_t step = Utf8Width(padding.View());
  std::u16string pad;
  // Whole paddings are added, so the result can exceed len: "a" with len 5 and a three-byte
  // padding needs 4, gets 6 and ends 7 bytes wide.
  for (int64_t width = 0; width < n; width += step) pad.append(padding.View());
  return left ? value + String(std::move(pad)) : String(std::move(pad)) + value;
}

String StringUtil::Format(int64_t value, int32_t len, const String& padding, bool left) {
  return FormatString(String(std::to_string(value)), len, padding, left);
}

String StringUtil::ToWideString(const String& text) {
  if (text.IsNull()) return text;
  std::u16string s = text.Units();
  for (char16_t& c : s) {
    // For example "A", 0x41, becomes 0xFF21.
    if (c >= 33 && c <= 126) c = static_cast<char16_t>(c + 0xFEE0);
  }
  return String(std::move(s));
}

IntArray StringUtil::SplitIntegers(const String& src, const String& sep) {
  // Trimming and dropping empty pieces keep blanks away from ParseInt: "1, 2,,3" split at ","
  // gives 1, 2 and 3.
  const StringArray pieces = Split(src, sep, true, true, false);
  IntArray out(pieces.Length());
  for (int32_t i = 0; i < pieces.Length(); ++i) out[i] = JInteger::ParseInt(pieces[i]);
  return out;
}

float Extensions::GetDecimals(float v) { return v - static_cast<float>(sys::ToLong(v)); }

double Extensions::GetDecimals(double v) { return v - static_cast<double>(sys::ToLong(v)); }

String Extensions::ToString(double v, int32_t figures, int32_t decimals) {
  const int64_t whole = sys::ToLong(v);
  // A negative value between -1 and 0 keeps its sign in the whole part.
  const String wholeText = (whole == 0 && v < 0) ? String(u"-0") : String(std::to_string(whole));
  const String head = StringUtil::FormatString(wholeText, figures, u" ", false);
  if (decimals < 1) return head;
  int32_t factor = 1;
  for (int32_t i = 0; i < decimals; ++i) factor *= 10;
  int32_t fraction = sys::ToInt((v - static_cast<double>(whole)) * factor);
  // The sign stands once, before the whole part.
  if (fraction < 0) fraction = -fraction;
  // Zero filling keeps the place value: 7.0625 with 3 decimals leaves 62, written as "062", giving
  // "7.062".
  return head + u"." + StringUtil::FormatString(String(std::to_string(fraction)), decimals, u"0", false);
}

}  // namespace orvel
