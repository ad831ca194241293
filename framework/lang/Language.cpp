// The text look-up, the game's tables and the translation cache.

#include "framework/lang/Language.h"

#include <mutex>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/LanguageState.h"
#include "framework/lang/LanguageText.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

using detail::ReplaceAll;
using detail::LangState;

namespace {

// ---- The translation cache ----

struct TranslateCache {
  // The device, source and arguments together form the key of an entry, so one text can hold a
  // separate result for each input device.
  int32_t device_ = 0;
  String source_;
  String result_;
  String args_;
  // The frame of the last hit, or of the insertion; RemoveExpiredTranslateCache measures an
  // entry's age from it.
  int32_t frame_ = 0;
};

// The lock guards the entries; the cache functions take it for every read and write of the list.
struct CacheState {
  std::mutex lock;
  std::vector<TranslateCache> entries;
};
CacheState& Cache() {
  static CacheState c;
  return c;
}

// ---- Markup helpers ----

bool IsHexUpper(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'); }
bool IsHexLower(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsLowerLetter(char16_t c) { return c >= u'a' && c <= u'z'; }

constexpr std::u16string_view kColour = u"<co=";

// Every colour tag whose value (up to ">") is made only of units accepted by
// `unit` gets `rewrite(value)` as its value; `rewrite` answers false to keep
// the tag.
template <class Unit, class Rewrite>
std::u16string RewriteColourTags(std::u16string s, Unit unit, Rewrite rewrite) {
  // The search resumes behind the tag just handled, so a rewritten value is not scanned again, and
  // each round moves forward even when the tag is kept.
  std::size_t pos = 0;
  while ((pos = s.find(kColour, pos)) != std::u16string::npos) {
    const std::size_t begin = pos + kColour.size();
    std::size_t end = begin;
    while (end < s.size() && unit(s[end])) ++end;
    // An empty value, a value with a unit that is not accepted, or a tag without its ">" stays as
    // written.
    if (end > begin && end < s.size() && s[end] == u'>') {
      std::u16string value = s.substr(begin, end - begin);
      if (rewrite(value)) {
        s.replace(begin, end - begin, value);
        end = begin + value.size();
      }
    }
    pos = end;
  }
  return s;
}

// "<co=" digits and upper-case letters ">" in lower case.
std::u16string LowerColourTags(std::u16string s) {
  // "<co=RED>" becomes "<co=red>", while "<co=Red>" stays, because its lower-case letters are not
  // accepted units.
  return RewriteColourTags(
      std::move(s), [](char16_t c) { return IsDigit(c) || (c >= u'A' && c <= u'Z'); },
      [](std::u16string& v) {
        for (char16_t& c : v) c = detail::AsciiLower(c);
        return true;
      });
}

// "<co=" digits and "A" to "F" ">" in lower case.
std::u16string LowerHexColourTags(std::u16string s) {
  // "<co=FF8000>" becomes "<co=ff8000>", while "<co=RED>" keeps its case because "R" is not a
  // hexadecimal digit.
  return RewriteColourTags(std::move(s), IsHexUpper, [](std::u16string& v) {
    for (char16_t& c : v) c = detail::AsciiLower(c);
    return true;
  });
}

// The three numbers of a decimal colour value ("255, 0,0"); false when the
// value is not three comma-separated numbers with optional spaces.
bool ParseDecimalColour(std::u16string_view v, int32_t (&rgb)[3]) {
  // On false, rgb may already hold the first numbers, so a caller must not use it then.
  std::size_t p = 0;
  for (int i = 0; i < 3; ++i) {
    while (p < v.size() && v[p] == u' ') ++p;
    if (p == v.size() || !IsDigit(v[p])) return false;
    int64_t n = 0;
    while (p < v.size() && IsDigit(v[p])) {
      n = n * 10 + (v[p++] - u'0');
      // The check after each digit keeps n far below the 64-bit limit and makes the later cast to
      // int32_t exact.
      if (n > INT32_MAX) return false;
    }
    rgb[i] = static_cast<int32_t>(n);
    while (p < v.size() && v[p] == u' ') ++p;
    if (i < 2) {
      if (p == v.size() || v[p] != u',') return false;
      ++p;
    }
  }
  return p == v.size();
}

// At least two digits, more when the number needs them: 0 gives "00", 10 gives "0a" and 256 gives
// "100".
std::u16string Hex2(int32_t n, bool upper) {
  static constexpr char16_t kLower[] = u"0123456789abcdef";
  static constexpr char16_t kUpper[] = u"0123456789ABCDEF";
  const char16_t* digits = upper ? kUpper : kLower;
  std::u16string out;
  auto u = static_cast<uint32_t>(n);
  do {
    out.insert(out.begin(), digits[u & 15]);
    u >>= 4;
  } while (u != 0);
  while (out.size() < 2) out.insert(out.begin(), u'0');
  return out;
}

bool IsDecimalColourUnit(char16_t c) { return IsDigit(c) || c == u',' || c == u' '; }

// Decimal colour tags in the six-digit hexadecimal form.
std::u16string DecimalColoursToHex(std::u16string s, bool upper) {
  // "255, 128,0" becomes "ff8000". A value of digits alone, such as "112233", passes the unit test
  // but fails the parse for want of commas and is kept.
  return RewriteColourTags(std::move(s), IsDecimalColourUnit, [upper](std::u16string& v) {
    int32_t rgb[3];
    if (!ParseDecimalColour(v, rgb)) return false;
    v = Hex2(rgb[0], upper) + Hex2(rgb[1], upper) + Hex2(rgb[2], upper);
    return true;
  });
}

// Uses the tag walk purely as a probe: the callback notes the hit and answers false, so nothing is
// rewritten. Digits count as hexadecimal too, so "<co=112233>" is a hit.
bool HasHexLowerColourTag(const std::u16string& s) {
  bool found = false;
  RewriteColourTags(std::u16string(s), IsHexLower, [&found](std::u16string&) {
    found = true;
    return false;
  });
  return found;
}

// Lower-case hexadecimal colour tags of six digits or more in the decimal
// form "r,g,b" of their first three digit pairs.
std::u16string HexColoursToDecimal(std::u16string s) {
  return RewriteColourTags(std::move(s), IsHexLower, [](std::u16string& v) {
    // "ff8000" becomes "255,128,0"; digits behind the sixth are dropped, and shorter values such
    // as "fade" are left alone.
    if (v.size() < 6) return false;
    std::u16string out;
    for (int i = 0; i < 3; ++i) {
      const std::u16string pair = v.substr(static_cast<std::size_t>(i) * 2, 2);
      // The walk has accepted only hexadecimal digits, so std::stoi finds a number in each pair
      // and does not throw.
      const int32_t n = std::stoi(String(pair).ToUtf8(), nullptr, 16);
      if (i > 0) out += u',';
      out += String(std::to_string(n)).Units();
    }
    v = std::move(out);
    return true;
  });
}

// The leading position tag "<po=" ... ">" of a text; empty when none.
std::u16string_view LeadingPositionTag(std::u16string_view s) {
  // The result is a view into the caller's text and is valid only as long as that text lives
  // unchanged.
  if (s.substr(0, 4) != u"<po=") return {};
  const std::size_t gt = s.find(u'>');
  return gt == std::u16string_view::npos ? std::u16string_view() : s.substr(0, gt + 1);
}

// Every "<po=" lower-case letters ">" and every "</po>" removed.
std::u16string RemovePositionTags(std::u16string s) {
  ReplaceAll(s, u"</po>", u"");
  std::size_t pos = 0;
  while ((pos = s.find(u"<po=", pos)) != std::u16string::npos) {
    std::size_t end = pos + 4;
    while (end < s.size() && IsLowerLetter(s[end])) ++end;
    if (end < s.size() && s[end] == u'>') {
      // The position stays put after the erase, so a tag that directly follows is found by the
      // next search.
      s.erase(pos, end + 1 - pos);
    } else {
      pos += 4;
    }
  }
  return s;
}

// The length of a closing tag "</" lower-case letters ">" that ends `s`;
// 0 when `s` does not end with one.
std::size_t TrailingClosingTag(std::u16string_view s) {
  // For "OK</co>" the scan steps back from ">" over "co" to the "/" and "<" and returns 5. The
  // shortest tag that counts is four units, as in "</b>".
  if (s.size() < 4 || s.back() != u'>') return 0;
  std::size_t p = s.size() - 1;
  while (p > 0 && IsLowerLetter(s[p - 1])) --p;
  if (p == s.size() - 1 || p < 2 || s[p - 1] != u'/' || s[p - 2] != u'<') return 0;
  return s.size() - (p - 2);
}

// ---- Table search ----

bool HasRow(const StringArray& row) { return !row.IsNull() && row.Length() >= 2; }

// The first row of the text's bucket whose source equals it.
StringArray FindRow(const TextTable& table, const String& text) {
  // Rows are bucketed by source length, so one index narrows the search to sources that can match
  // at all; a text longer than the longest source has no bucket.
  if (table.IsNull() || text.Length() >= table.Length()) return {};
  const TextRows& bucket = table[text.Length()];
  if (bucket.IsNull()) return {};
  for (const StringArray& row : bucket) {
    if (HasRow(row) && row[0] == text) return row;
  }
  return {};
}

// The column of a built-in row for the current language and pack.
String BuiltInCell(const StringArray& row, bool packLoaded) {
  // The row must have at least two cells, which callers check with HasRow. For language 5 and a
  // row of three cells the column is 1, or 2 when a pack is loaded.
  const int32_t language = Language::Get();
  int32_t column = row.Length() > language && language >= 0 ? language : 1;
  if (packLoaded && row.Length() >= 3) column = 2;
  return row[column];
}

// Gives the console wording, or the text itself when there is none, since TranslateConsoleText
// presets its output.
String Console(const String& text) {
  String to;
  Language::TranslateConsoleText(text, to);
  return to;
}

// Built on first use and kept until ResetBuiltInTextTable. A null answer from the hook is not
// kept, so the hook is asked again next time.
TextTable BuiltInTextTable() {
  {
    std::lock_guard lock(LangState().mutex);
    if (!LangState().builtInTextTable.IsNull()) return LangState().builtInTextTable;
  }
  const TextRows rows = detail::Hooks()->BuiltInTranslateTable();
  if (rows.IsNull()) return {};
  for (const StringArray& row : rows) {
    if (row.IsNull()) continue;
    for (String& cell : row) {
      if (cell.IsNull()) continue;
      std::u16string s = cell.Units();
      // A source with line feeds is therefore found on the second attempt of CallTranslateText,
      // which looks up the text with its line breaks as tags.
      ReplaceAll(s, u"\n", u"<br>");
      cell = String(std::move(s));
    }
  }
  TextTable table = Language::MakeTextTable(rows);
  // The table was built without the mutex, so another thread may have stored one meanwhile; the
  // first stored table wins and both callers return it.
  std::lock_guard lock(LangState().mutex);
  if (LangState().builtInTextTable.IsNull()) LangState().builtInTextTable = table;
  return LangState().builtInTextTable;
}

// The chain of sources for one text; `force` applies the force-translation
// rules (never inside a rule's own replacement).
String TranslateText2(const String& text, bool force) {
  // The sources are tried in order: the loaded text table, the built-in table, then the soft
  // labels followed by the force rules. The position tag is cut off for the look-up, because
  // MakeTextTable strips it from its sources, and is put back on the result.
  const std::u16string_view prefixView = LeadingPositionTag(text.View());
  const std::u16string prefix(prefixView);
  const String body = prefix.empty() ? text : text.Substring(static_cast<int32_t>(prefix.size()));
  auto withPrefix = [&prefix](const String& r) { return prefix.empty() ? r : String(prefix) + r; };

  TextTable textTable;
  std::shared_ptr<const detail::ForceRules> rules;
  {
    // Table and rules are taken under the lock and used after it; the shared pointer keeps the
    // rules alive if they are replaced during the look-up.
    std::lock_guard lock(LangState().mutex);
    textTable = LangState().textTable;
    rules = LangState().forceRules;
  }
  if (const StringArray row = FindRow(textTable, body); !row.IsNull()) {
    String cell = row[1];
    if (!cell.IsNull()) {
      // The text's own position tag goes in front of the result, so one in the translation would
      // appear twice.
      const std::u16string_view tag = LeadingPositionTag(cell.View());
      if (!tag.empty()) cell = cell.Substring(static_cast<int32_t>(tag.size()));
    }
    return withPrefix(Console(cell));
  }

  if (Language::Get() != Language::JAPANESE) {
    try {
      const TextTable builtIn = BuiltInTextTable();
      if (const StringArray row = FindRow(builtIn, body); !row.IsNull()) {
        return withPrefix(Console(BuiltInCell(row, detail::Hooks()->PackLoaded())));
      }
    } catch (const std::exception&) {
      // The built-in table is a fallback: a failure there leaves the chain
      // to the sources after it.
    }
  }

  // TranslateSoftLabel answers the body itself when it finds nothing, so the force rules also run
  // on texts that have no translation.
  String s = Console(Language::TranslateSoftLabel(body));
  if (force && rules) {
    for (const detail::ForceRule& rule : *rules) {
      if (s.IsNull() || !rule.regex->IsMatch(s)) continue;
      // Each rule works on the result of the rules before it. Passing false ends the recursion
      // after one level, even when a replacement matches a rule itself.
      const String replacement = TranslateText2(rule.replacement, false);
      s = rule.regex->Replace(s, replacement.IsNull() ? String(u"") : replacement);
    }
  }
  return withPrefix(s);
}

// Retries without trailing closing tags, putting them back behind a
// translation that is found.
String TranslateTextTrimmingTags(const String& text, bool force) {
  // The result equals the input when nothing is found; callers compare the two to detect a hit, so
  // a translation identical to its source counts as none.
  String r = TranslateText2(text, force);
  if (r != text) return r;
  std::u16string remaining = text.Units();
  std::u16string suffix;
  for (std::size_t n = TrailingClosingTag(remaining); n > 0; n = TrailingClosingTag(remaining)) {
    // Inserting at the front keeps the tags in order: "Go</co></si>" is tried whole, then as
    // "Go</co>", then as "Go" with "</co></si>" waiting to be put back.
    suffix.insert(0, remaining, remaining.size() - n, n);
    remaining.resize(remaining.size() - n);
    const String rest(remaining);
    r = TranslateText2(rest, force);
    if (r != rest) return r + String(suffix);
  }
  return text;
}

String CallTranslateText(const String& text, bool tabCheck) {
  // This text is blanked before the switches are looked at, so it stays hidden with translation
  // off as well.
  if (text == u"電源キーを押さないでください。") return String(u"");
  std::u16string s = text.Units();
  ReplaceAll(s, u"\\", u"¥");
  const bool force = LangState().forceTranslateEnable.load();
  if (s.find(u'\b') != std::u16string::npos) {
    if (!force) {
      // A text marked with backspaces is shown as it stands, minus them.
      std::erase(s, u'\b');
      return String(std::move(s));
    }
    // With force translation on, only the backspaces at both ends go and the rest continues to the
    // look-up; a text of nothing but backspaces becomes empty.
    const std::size_t first = s.find_first_not_of(u'\b');
    s = first == std::u16string::npos ? std::u16string() : s.substr(first, s.find_last_not_of(u'\b') - first + 1);
  }
  // With translation off, the console wording still applies, but no table is searched.
  if (!LangState().translateEnable.load()) return Console(String(std::move(s)));
  // MakeTextTable stores hexadecimal colour values in its sources in lower case, so "<co=FF0000>"
  // in a text must be lowered to match.
  if (s.find(u'<') != std::u16string::npos) s = LowerColourTags(std::move(s));
  const String normal(s);

  auto tabsBack = [](const String& r) {
    std::u16string out = r.Units();
    ReplaceAll(out, u"¥t", u"\t");
    return String(std::move(out));
  };
  if (s.find(u'\t') != std::u16string::npos) {
    std::u16string a = s;
    // A table line is split at tabs, so a source cell cannot contain a real one; the look-up uses
    // the two characters "¥t" instead, and tabsBack restores the tabs in a translation.
    ReplaceAll(a, u"\t", u"¥t");
    const String joined(a);
    if (const String r = TranslateTextTrimmingTags(joined, force); r != joined) return tabsBack(r);
    std::u16string b = a;
    ReplaceAll(b, u"\n", u"<br>");
    const String broken(b);
    if (const String r = TranslateTextTrimmingTags(broken, force); r != broken) return tabsBack(r);
    // Only a caller that asks for the tab check gets the items between the tabs translated one by
    // one; the others get the normalised text back.
    if (!tabCheck) return normal;
    std::u16string out;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = s.find(u'\t', start);
      const std::u16string_view item = std::u16string_view(s).substr(start, tab == std::u16string::npos ? tab : tab - start);
      const String translated = TranslateTextTrimmingTags(String(detail::TrimControl(item)), force);
      // A null translation contributes nothing, but its tab is still written, so the number of
      // columns stays the same.
      if (!translated.IsNull()) out += translated.View();
      if (tab == std::u16string::npos) break;
      out += u'\t';
      start = tab + 1;
    }
    return String(std::move(out));
  }
  if (const String r = TranslateTextTrimmingTags(normal, force); r != normal) return r;
  const String broken(detail::LineBreaksAsTags(s));
  const String r = TranslateTextTrimmingTags(broken, force);
  // On failure the form with its line feeds is returned, not the one with tags that was made for
  // the look-up.
  return r != broken ? r : normal;
}

}  // namespace

// ---- Look-up ----

String Language::TranslateText(const String& text, bool tabCheck) {
  if (String::IsNullOrEmpty(text)) return text;
  // Null stands for a miss, so a null result is stored but worked out again on the next call.
  if (String hit = GetTranslateCache(text, String()); !hit.IsNull()) return hit;
  String r = CallTranslateText(text, tabCheck);
  const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
  // The built-in multi-language text is asked when the look-up changed nothing, or when a loaded
  // pack does not define the text; in the second case its answer replaces a translation already
  // found.
  if (r == text || (hooks->PackLoaded() && !hooks->PackDefines(text))) {
    if (const String multi = hooks->TranslateBuiltInMultiLangText(text); !multi.IsNull()) r = Console(multi);
  }
  SetTranslateCache(text, String(), r);
  return r;
}

String Language::LT(const String& text, const String& arg) {
  if (String::IsNullOrEmpty(text)) return StringUtil::Replace(TranslateText(text, true), arg);
  // The filled-in text is cached under text and argument, while TranslateText caches the
  // translation before filling; a new argument therefore costs only the replacement.
  if (String hit = GetTranslateCache(text, arg); !hit.IsNull()) return hit;
  const String r = StringUtil::Replace(TranslateText(text, true), arg);
  SetTranslateCache(text, arg, r);
  return r;
}

String Language::LT(const String& text, int64_t number) { return LT(text, String(std::to_string(number))); }

String Language::LT(const String& text, const std::exception& e) {
  // An exception of the runtime's own type supplies its ToString text, any other its what() text.
  if (const auto* se = dynamic_cast<const sys::Exception*>(&e)) return LT(text, se->ToString());
  return LT(text, String(e.what()));
}

// The first matching row of the loaded table wins. The built-in sources come after it and are
// skipped for Japanese, so a loaded label applies in every language.
String Language::TranslateSoftLabel(const String& label) {
  if (String::IsNullOrEmpty(label) || !LangState().translateEnable.load()) return label;
  TextRows softlabels;
  {
    std::lock_guard lock(LangState().mutex);
    softlabels = LangState().softlabelTable;
  }
  if (!softlabels.IsNull()) {
    for (const StringArray& row : softlabels) {
      if (HasRow(row) && !row[0].IsNull() && row[0].Length() == label.Length() && row[0] == label) return row[1];
    }
  }
  if (Japanese()) return label;
  try {
    const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
    if (hooks->PackLoaded()) {
      if (const String multi = hooks->TranslateBuiltInMultiLangText(label); !multi.IsNull()) return Console(multi);
    }
    const TextRows builtIn = hooks->BuiltInSoftLabelTable();
    if (!builtIn.IsNull()) {
      for (const StringArray& row : builtIn) {
        if (HasRow(row) && row[0] == label) return BuiltInCell(row, hooks->PackLoaded());
      }
    }
  } catch (const std::exception&) {
    // The built-in labels are a fallback: the label stays as it is.
  }
  return label;
}

// The output is set to the text before anything can fail, so it is usable even when the answer is
// false.
bool Language::TranslateConsoleText(const String& text, String& to) {
  to = text;
  std::function<bool()> glyphsShown;
  {
    std::lock_guard lock(LangState().mutex);
    glyphsShown = LangState().glyphsShown;
  }
  const std::shared_ptr<LanguagePackSource> hooks = detail::Hooks();
  // The order matters: glyphsShown must be known to hold a function before it is called, as
  // calling an empty std::function throws. It was copied under the lock and runs outside it.
  if (text.IsNull() || !hooks->HasConsoleTexts() || !glyphsShown || !glyphsShown()) return false;
  std::u16string prefix;
  std::u16string key = text.Units();
  if (const std::u16string_view tag = LeadingPositionTag(text.View()); !tag.empty()) {
    prefix = std::u16string(tag);
    // "<po=c>Press</po>" is looked up as "Press", and its wording comes back behind "<po=c>".
    // Without a leading tag, position tags inside the text stay in the key.
    key = RemovePositionTags(std::move(key));
  }
  auto find = [&hooks](std::u16string k) {
    String w = hooks->ConsoleText(String(k));
    // The exact key goes first; only when it is unknown and ends in carriage returns is it tried
    // again without them.
    if (w.IsNull() && !k.empty() && k.back() == u'\r') {
      while (!k.empty() && k.back() == u'\r') k.pop_back();
      w = hooks->ConsoleText(String(k));
    }
    return w;
  };
  String wording = find(key);
  if (wording.IsNull()) wording = find(detail::LineBreaksAsTags(key));
  if (wording.IsNull()) return false;
  to = String(prefix) + wording;
  return true;
}

// ---- Tables ----

String Language::AdjustMacroScope(const String& src) {
  // Appends the closing tag for each colour, "si" or "st" tag left open, so its effect ends with
  // the text: "<co=red>Hi" becomes "<co=red>Hi</co>". A closing tag with no opening one is left in
  // place.
  if (src.IsNull()) return src;
  static constexpr std::pair<std::u16string_view, std::u16string_view> kTags[] = {
      {u"<co=", u"</co>"}, {u"<si=", u"</si>"}, {u"<st=", u"</st>"}};
  const std::u16string_view s = src.View();
  std::vector<std::u16string_view> open;
  for (std::size_t pos = s.find(u'<'); pos != std::u16string_view::npos; pos = s.find(u'<', pos + 1)) {
    for (const auto& [opening, closing] : kTags) {
      if (s.substr(pos, opening.size()) == opening) {
        open.push_back(closing);
      } else if (s.substr(pos, closing.size()) == closing) {
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
          if (*it == closing) {
            // A closing tag cancels the nearest opening of its kind. The base of a reverse
            // iterator points one element further on, hence the step before converting it for
            // erase.
            open.erase(std::next(it).base());
            break;
          }
        }
      }
    }
  }
  if (open.empty()) return src;
  std::u16string out = src.Units();
  for (const auto closing : open) out += closing;
  return String(std::move(out));
}

// Normalises the sources, adds rows for other spellings of them, then sorts all rows into buckets
// by source length for FindRow. Cells are changed in the rows passed in, not in a copy.
TextTable Language::MakeTextTable(const TextRows& rows) {
  if (rows.IsNull()) return {};
  for (const StringArray& row : rows) {
    if (row.IsNull() || row.Length() == 0 || row[0].IsNull()) continue;
    // Both colour forms end up as lower-case hexadecimal: "<co=FF0000>" and "<co=255,0,0>" become
    // "<co=ff0000>".
    row[0] = String(DecimalColoursToHex(LowerHexColourTags(row[0].Units()), false));
  }
  std::vector<StringArray> list;
  auto variant = [&list](const StringArray& row, const String& source) {
    // The clone is needed because the new source would otherwise overwrite that of the row already
    // in the list.
    StringArray copy = row.Clone();
    copy[0] = source;
    list.push_back(copy);
  };
  for (const StringArray& row : rows) {
    // A row without a translation cell holds no entry.
    if (!HasRow(row) || row[0].IsNull()) continue;
    for (int32_t i = 0; i < row.Length(); ++i) {
      if (row[i].IsNull()) continue;
      const std::u16string_view tag = LeadingPositionTag(row[i].View());
      if (tag.empty()) continue;
      row[i] = row[i].Substring(static_cast<int32_t>(tag.size()));
      // Only translations are closed here; the source keeps its spelling, and its closed form is
      // added below as a variant.
      if (i >= 1) row[i] = AdjustMacroScope(row[i]);
    }
    // The original goes in before its variants, and FindRow takes the first match in a bucket, so
    // earlier rows win when sources are equal.
    list.push_back(row);
    const String source = row[0];
    // The source "<co=ff0000>Hi" gets a second row under "<co=255,0,0>Hi</co>", so a text written
    // in either form finds the translation.
    std::u16string v = AdjustMacroScope(source).Units();
    v = HasHexLowerColourTag(v) ? HexColoursToDecimal(std::move(v)) : DecimalColoursToHex(std::move(v), true);
    if (v != source.View()) variant(row, String(v));
    std::u16string w = v;
    // The two wave characters look alike but have different codes; a source with the first also
    // gets a row with the second.
    ReplaceAll(w, u"～", u"〜");
    if (w != v) variant(row, String(w));
  }
  int32_t longest = 0;
  for (const StringArray& row : list) longest = std::max(longest, row[0].Length());
  // One bucket more than the longest length, so the length itself is the index; with no rows, a
  // single empty bucket remains.
  std::vector<std::vector<StringArray>> buckets(static_cast<std::size_t>(longest) + 1);
  // Outside Japanese the cells get the yen sign that CallTranslateText puts into every text before
  // its look-up. It replaces one unit by one, so the lengths measured above still hold.
  const bool yen = !Japanese();
  for (const StringArray& row : list) {
    if (yen) {
      for (int32_t i = 0; i < 2; ++i) {
        if (row[i].IsNull() || row[i].IndexOf(u'\\') < 0) continue;
        std::u16string cell = row[i].Units();
        ReplaceAll(cell, u"\\", u"¥");
        row[i] = String(std::move(cell));
      }
    }
    buckets[static_cast<std::size_t>(row[0].Length())].push_back(row);
  }
  TextTable table(longest + 1);
  for (std::size_t i = 0; i < buckets.size(); ++i) {
    // Lengths without a source get no bucket, which FindRow answers as not found.
    if (!buckets[i].empty()) table[static_cast<int32_t>(i)] = TextRows::From(buckets[i]);
  }
  return table;
}

// The backslashes of label and translation are replaced here whatever the language, before the
// rows are published under the lock. Null rows empty the table.
void Language::SetSoftLabelTable(const TextRows& rows) {
  if (!rows.IsNull()) {
    for (const StringArray& row : rows) {
      if (row.IsNull()) continue;
      for (int32_t i = 0; i < std::min(row.Length(), 2); ++i) {
        if (row[i].IsNull() || row[i].IndexOf(u'\\') < 0) continue;
        std::u16string cell = row[i].Units();
        ReplaceAll(cell, u"\\", u"¥");
        row[i] = String(std::move(cell));
      }
    }
  }
  std::lock_guard lock(LangState().mutex);
  LangState().softlabelTable = rows;
}

void Language::SetTextTable(const TextRows& rows) {
  // The table is built before the lock is taken, so look-ups wait only for the swap and see either
  // the old table or the complete new one.
  TextTable table = MakeTextTable(rows);
  std::lock_guard lock(LangState().mutex);
  LangState().textTable = std::move(table);
}

void Language::ClearSoftLabelTable() { SetSoftLabelTable({}); }

void Language::ClearTextTable() { SetTextTable({}); }

TextTable Language::GetTextTable() {
  std::lock_guard lock(LangState().mutex);
  return LangState().textTable;
}

// The next look-up that reaches the built-in table asks the hook again and builds a new one.
void Language::ResetBuiltInTextTable() {
  std::lock_guard lock(LangState().mutex);
  LangState().builtInTextTable = {};
}

void Language::RegistTranslateTable(std::function<void()> method) {
  std::lock_guard lock(LangState().mutex);
  LangState().translateTableMethod = std::move(method);
}

void Language::LoadTranslateTable() {
  std::function<void()> method;
  {
    std::lock_guard lock(LangState().mutex);
    // The method is copied and called with the mutex free, because SetTextTable and
    // SetSoftLabelTable take that mutex themselves.
    method = LangState().translateTableMethod;
  }
  if (method) {
    // A registered method replaces the loading from "xls.dat" altogether, and its exceptions reach
    // the caller.
    method();
    return;
  }
  try {
    if (!Storage::Exists(Storage::MEDIA_RESOURCE, u"xls.dat")) return;
    JarInflater jar(Storage::Read(Storage::MEDIA_RESOURCE, false, u"xls.dat"));
    // Closes the archive on every way out of the block, including an exception while an entry is
    // read.
    auto closing = sys::ScopeGuard([&jar] { jar.Close(); });
    // An absent entry leaves its current table in place. Only "text.txt" has its line feed escapes
    // resolved.
    if (jar.Exist(u"softkey.txt")) SetSoftLabelTable(detail::TableRows(StringUtil::LoadStringArray(jar, u"softkey.txt"), false));
    if (jar.Exist(u"text.txt")) SetTextTable(detail::TableRows(StringUtil::LoadStringArray(jar, u"text.txt"), true));
  } catch (const std::exception& e) {
    Log::Info(String(u"LoadTranslateTable"), e);
  }
}

// ---- The translation cache ----

String Language::GetTranslateCache(const String& source, const String& args) {
  const int32_t device = detail::LastInputDevice();
  std::lock_guard lock(Cache().lock);
  for (TranslateCache& entry : Cache().entries) {
    if (entry.device_ == device && entry.source_ == source && entry.args_ == args) {
      // A hit renews the entry, so a text drawn in every frame does not expire.
      entry.frame_ = IApplication::TotalFrames.load();
      return entry.result_;
    }
  }
  return String();
}

void Language::SetTranslateCache(const String& source, const String& args, const String& result) {
  TranslateCache entry{detail::LastInputDevice(), source, result, args, IApplication::TotalFrames.load()};
  std::lock_guard lock(Cache().lock);
  // Entries are appended without a search for the same key; if two threads add one,
  // GetTranslateCache returns the earlier.
  Cache().entries.push_back(std::move(entry));
}

void Language::RemoveExpiredTranslateCache() {
  const int32_t now = IApplication::TotalFrames.load();
  std::lock_guard lock(Cache().lock);
  // An entry last used in frame 100 survives through frame 119 and goes in frame 120.
  std::erase_if(Cache().entries, [now](const TranslateCache& e) { return now - e.frame_ > 19; });
}

void Language::ClearCache() {
  std::lock_guard lock(Cache().lock);
  Cache().entries.clear();
  // This runs with the cache lock still held, so it must not call back into the translation cache:
  // std::mutex is not recursive.
  LanguageConfig::ClearCache();
}

namespace detail {

// Each line gives one row and each tab starts a new cell, so "A\tB" has two cells. A null or empty
// line gives a single empty cell, which HasRow later rejects.
TextRows TableRows(const StringArray& lines, bool lineFeedEscapes) {
  if (lines.IsNull()) return {};
  TextRows rows(lines.Length());
  for (int32_t i = 0; i < lines.Length(); ++i) {
    std::u16string line = lines[i].IsNull() ? std::u16string() : lines[i].Units();
    // This must come before MakeTextTable, which turns the remaining backslashes into yen signs
    // outside Japanese; the escape would no longer be recognised after that.
    if (lineFeedEscapes) ReplaceAll(line, u"\\n", u"\n");
    std::vector<String> cells;
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find(u'\t', start);
      cells.emplace_back(std::u16string_view(line).substr(start, tab == std::u16string::npos ? tab : tab - start));
      if (tab == std::u16string::npos) break;
      start = tab + 1;
    }
    rows[i] = StringArray::From(cells);
  }
  return rows;
}

}  // namespace detail

}  // namespace orvel
