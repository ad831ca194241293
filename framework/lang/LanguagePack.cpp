/*
 * Reads language packs over a template and holds the result for the rest of the program.
 * ReadTemplate builds a table of numbered records, ApplyPackText lays the pack's texts over it,
 * and ResolveReferences replaces entries that point to or cut from other records. LoadLanguagePack
 * runs that path on new tables and hands them to InstallPack, while CheckLanguagePack runs it and
 * throws the result away. The loaded state sits in one PackState, which accessors such as Code and
 * Records read under its mutex.
 */
#include "framework/lang/LanguagePack.h"

#include <deque>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/lang/LanguageState.h"
#include "framework/lang/detail/LanguagePackInstall.h"
#include "framework/lang/detail/LanguagePackState.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace detail {

PackState& State() {
  static PackState s;
  return s;
}

bool IsSpace(char16_t c) { return c <= u' ' || c == u'\u3000' || c == u'\u00A0' || c == u'\uFEFF'; }

std::u16string_view Trim(std::u16string_view v) {
  while (!v.empty() && IsSpace(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsSpace(v.back())) v.remove_suffix(1);
  return v;
}

// Folds A to Z and leaves all else alone, accented and full-width letters too, so the length stays
// the same and no locale plays a part.
std::u16string Lower(std::u16string_view v) {
  std::u16string s(v);
  for (auto& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return s;
}

std::u16string Upper(std::u16string_view v) {
  std::u16string s(v);
  for (auto& c : s) {
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  }
  return s;
}

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b) { return Lower(a) == Lower(b); }

bool StartsWithIgnoreCase(std::u16string_view s, std::u16string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreCase(s.substr(0, prefix.size()), prefix);
}

std::optional<int32_t> ParseInt(std::u16string_view v) {
  v = Trim(v);
  bool negative = false;
  if (!v.empty() && (v.front() == u'-' || v.front() == u'+')) {
    negative = v.front() == u'-';
    v.remove_prefix(1);
  }
  if (v.empty()) return std::nullopt;
  int64_t value = 0;
  for (char16_t c : v) {
    if (c < u'0' || c > u'9') return std::nullopt;
    value = value * 10 + (c - u'0');
    // The limit is one above INT32_MAX so that "-2147483648" gets through; the unsigned
    // "2147483648" is caught by the range test after the sign. Stopping here also keeps the 64-bit
    // value from overflowing on long input.
    if (value > int64_t{INT32_MAX} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
  return static_cast<int32_t>(value);
}

// A final line feed yields a last empty line: "a\nb\n" gives "a", "b" and "". Empty text gives one
// empty line. Such a line holds no comma, so the callers here pass over it or stop at it.
std::vector<std::u16string> LinesOf(std::u16string text) {
  std::erase(text, u'\r');
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t lf = text.find(u'\n', start);
    if (lf == std::u16string::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, lf - start));
    start = lf + 1;
  }
  return lines;
}

std::u16string_view Unquote(std::u16string_view v) {
  if (!v.empty() && v.front() == u'"' && v.back() == u'"') {
    // A lone quote mark is both front and back, hence the size test: it gives an empty view.
    // Doubled quotes inside are left for ApplyPackText to reduce.
    return v.size() >= 2 ? v.substr(1, v.size() - 2) : std::u16string_view();
  }
  return v;
}

// Length of a leading "<po=...>" tag, or 0 if there is none: "<po=12>abc" gives 7, while "<po=>"
// has no value and gives 0.
std::size_t PoTagLength(std::u16string_view v) {
  constexpr std::u16string_view kOpen = u"<po=";
  if (v.substr(0, kOpen.size()) != kOpen) return 0;
  const std::size_t close = v.find(u'>', kOpen.size());
  if (close == std::u16string_view::npos || close == kOpen.size()) return 0;
  return close + 1;
}

// Cuts at the first `count` commas, and the last part keeps the rest: with 3, "5,a,1-2,x,y" gives
// "5", "a", "1-2" and "x,y". The views point into the caller's text, which must outlive them.
std::optional<std::vector<std::u16string_view>> SplitFirstCommas(std::u16string_view line, int count) {
  std::vector<std::u16string_view> parts;
  std::size_t start = 0;
  for (int i = 0; i < count; ++i) {
    const std::size_t comma = line.find(u',', start);
    if (comma == std::u16string_view::npos) return std::nullopt;
    parts.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(line.substr(start));
  return parts;
}

ByteArray ReadResource(const String& name) { return Storage::Read(Storage::MEDIA_RESOURCE, false, name); }

}  // namespace detail

using namespace detail;

namespace {

// "^(<po=[^>]+>)?\s*=" with a "#" and a digit after it.
bool IsReferenceLike(std::u16string_view v, bool allowTag) {
  if (allowTag) v.remove_prefix(PoTagLength(v));
  std::size_t i = 0;
  while (i < v.size() && IsSpace(v[i])) ++i;
  if (i >= v.size() || v[i] != u'=') return false;
  // The number may stand anywhere after the equals sign, so "=MID(#12,1,3)" passes as well as
  // "=#12"; WholeReference then tells the two apart.
  for (std::size_t k = i + 1; k + 1 < v.size(); ++k) {
    if (v[k] == u'#' && v[k + 1] >= u'0' && v[k + 1] <= u'9') return true;
  }
  return false;
}

// "^(<po=[^>]+>)?\s*=\s*#([0-9]+)\s*$": the record number (nullopt when the
// entry is no whole reference; -1 when its digits overflow).
std::optional<int64_t> WholeReference(std::u16string_view v) {
  const std::size_t tag = PoTagLength(v);
  v.remove_prefix(tag);
  // The closing tag the loader adds to a tagged record's value.
  if (tag > 0 && v.ends_with(u"</po>")) v.remove_suffix(5);
  v = Trim(v);
  if (v.empty() || v.front() != u'=') return std::nullopt;
  v = Trim(v.substr(1));
  if (v.size() < 2 || v.front() != u'#') return std::nullopt;
  v.remove_prefix(1);
  int64_t n = 0;
  for (char16_t c : v) {
    if (c < u'0' || c > u'9') return std::nullopt;
    n = n * 10 + (c - u'0');
    if (n > INT32_MAX) n = -1 - int64_t{INT32_MAX};  // stays out of every table
  }
  return n;
}

[[noreturn]] void Fail(const std::u16string& what) { throw sys::FormatException(String(what)); }

const std::u16string& FirstOrEmpty(const LangPackRecord::Texts& t) {
  static const std::u16string empty;
  return t.empty() || t.front().IsNull() ? empty : t.front().Units();
}

// Peels brackets and quotes off both ends, however many: "(#12,1,3)" becomes "#12,1,3" and "'abc'"
// becomes "abc".
std::u16string TrimFormulaToken(std::u16string_view t) {
  t = Trim(t);
  auto strip = [](char16_t c) { return c == u'(' || c == u')' || c == u'\'' || c == u'"'; };
  while (!t.empty() && strip(t.front())) t.remove_prefix(1);
  while (!t.empty() && strip(t.back())) t.remove_suffix(1);
  return std::u16string(t);
}

// Works out MID(source, start[, count]) from the text between its brackets. Start counts from 1,
// or back from the end when written with a minus. On "abcdef", "2,3" gives "bcd", "-2" gives "ef",
// and "2,-1" gives "bcde", since a negative count leaves that many units off the end.
std::u16string EvaluateCall(const std::u16string& token, const LangPackRecordTable& records) {
  std::vector<std::u16string_view> args;
  std::u16string_view rest(token);
  for (;;) {
    const std::size_t comma = rest.find(u',');
    args.push_back(Trim(rest.substr(0, comma)));
    if (comma == std::u16string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (args.size() < 2) Fail(u"MID needs a source and a start: " + token);
  std::u16string source(args[0]);
  // A "#" with digits in the source names a record, whose first translated text becomes the
  // source. If that record is not there or has no translation, the argument's own text is cut
  // instead.
  const std::size_t hash = source.find(u'#');
  if (hash != std::u16string::npos && hash + 1 < source.size() && source[hash + 1] >= u'0' &&
      source[hash + 1] <= u'9') {
    std::size_t end = hash + 1;
    while (end < source.size() && source[end] >= u'0' && source[end] <= u'9') ++end;
    const auto n = ParseInt(std::u16string_view(source).substr(hash + 1, end - hash - 1));
    if (!n) Fail(u"bad record number in " + token);
    if (*n >= 0 && static_cast<std::size_t>(*n) < records.size() && records[*n] && !records[*n]->To().empty()) {
      source = FirstOrEmpty(records[*n]->To());
    }
  }
  const int64_t length = static_cast<int64_t>(source.size());
  const auto startValue = ParseInt(args[1]);
  if (!startValue) Fail(u"bad start in " + token);
  const int64_t start = args[1].front() == u'-' ? length + *startValue : int64_t{*startValue} - 1;
  int64_t count = length - start;
  if (args.size() >= 3) {
    const auto countValue = ParseInt(args[2]);
    if (!countValue) Fail(u"bad length in " + token);
    count = args[2].front() == u'-' ? length + *countValue - start : int64_t{*countValue};
  }
  // A start equal to the length is allowed and yields an empty text with a count of 0; a range
  // that runs past the source raises and is not shortened.
  if (start < 0 || start > length || count < 0 || start + count > length) Fail(u"MID outside its source: " + token);
  return source.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(count));
}

// Joins the pieces of an entry such as "=MID(#12,1,3)&'x'". Outside a piece, characters gather in
// `token` until they spell "MID" or "&", which choose Call or Literal mode; the piece then runs to
// the closing bracket or quote, is evaluated and added. Here the result is the first three units
// of record 12's translation followed by "x". A piece left unfinished at the end adds nothing.
std::u16string EvaluateFormula(std::u16string_view entry, const LangPackRecordTable& records) {
  // A tag the loader put around the value stays around the result.
  const std::size_t tag = PoTagLength(entry);
  const std::u16string open(entry.substr(0, tag));
  entry.remove_prefix(tag);
  std::u16string close;
  constexpr std::u16string_view kClose = u"</po>";
  if (!open.empty() && entry.ends_with(kClose)) {
    close = kClose;
    entry.remove_suffix(kClose.size());
  }
  entry = Trim(entry);
  while (!entry.empty() && entry.front() == u'=') entry.remove_prefix(1);

  enum class Mode { None, Call, Literal } mode = Mode::None;
  std::u16string token;
  std::u16string result;
  for (char16_t c : entry) {
    if (token.empty() && (c == u' ' || c == u'\u3000')) continue;
    token += c;
    if (mode == Mode::None) {
      if (token == u"&") {
        mode = Mode::Literal;
        token.clear();
      } else if (EqualsIgnoreCase(token, u"MID")) {
        mode = Mode::Call;
        token.clear();
      } else if (token.size() > static_cast<std::size_t>(LanguagePack::MAX_VALUE_LENGTH)) {
        Fail(u"formula too long");
      }
      continue;
    }
    // At least two units are needed because a literal opens with the same quote that closes it.
    const bool complete = token.size() >= 2 && ((mode == Mode::Call && c == u')') || (mode == Mode::Literal && c == u'\''));
    if (!complete) continue;
    const std::u16string cleaned = TrimFormulaToken(token);
    result += mode == Mode::Literal ? cleaned : EvaluateCall(cleaned, records);
    if (result.size() > static_cast<std::size_t>(LanguagePack::MAX_VALUE_LENGTH)) Fail(u"formula result too long");
    mode = Mode::None;
    token.clear();
  }
  return open + result + close;
}


}  // namespace

LangPackRecord::LangPackRecord(int32_t id, const String& file, const String& text) : Id(id), File(file) {
  if (!text.IsNull()) From.push_back(text);
}

LanguagePackHooks& LanguagePack::Hooks() { return State().hooks; }

// Prefixes go from narrow to wide: "zh" would also take "zh-cn" and "zh-hk" if it came first. A
// null result means there is no fixed title, and GetLanguagePackInfo then keeps the one from the
// file.
String LanguagePack::GetTitle(const String& code) {
  if (code.IsNull()) return String();
  const std::u16string c = Lower(code.View());
  const std::u16string_view v(c);
  if (v.starts_with(u"ja")) return String(u"日本語");
  if (v == u"en" || v == u"en-us") return String(u"English");
  if (v.starts_with(u"zh-cn") || v.starts_with(u"zh-sg")) return String(u"中文(简体)");
  if (v.starts_with(u"zh-hk")) return String(u"中文(香港繁體)");
  if (v.starts_with(u"zh")) return String(u"中文(繁體)");
  if (v.starts_with(u"ko")) return String(u"한국어");
  return String();
}

namespace {

std::u16string LettersAndDash(std::u16string_view v) {
  std::u16string out;
  for (char16_t c : v) {
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'-') out += c;
  }
  return out;
}

}  // namespace

// Reads just the "@" lines at the head of a pack and stops at the first line with no comma or
// another kind of key, so the records are not parsed. Keys are matched without regard to case;
// null data gives an untouched info.
LanguagePackInfo LanguagePack::GetLanguagePackInfo(const ByteArray& data) {
  LanguagePackInfo info;
  if (data.IsNull()) return info;
  std::u16string text = String::FromUtf8(std::string_view(reinterpret_cast<const char*>(data.Data()), data.Length())).Units();
  if (!text.empty() && text.front() == u'\uFEFF') text.erase(0, 1);
  // Any line ending: a lone carriage return ends a line too.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Has to be done before LinesOf, which deletes carriage returns and would run lines ended by
    // them alone into one.
    if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') {
        text.erase(i, 1);
      } else {
        text[i] = u'\n';
      }
    }
  }
  for (const auto& line : LinesOf(std::move(text))) {
    const std::size_t comma = line.find(u',');
    if (comma == std::u16string::npos) break;
    const std::u16string key = Lower(Trim(Unquote(Trim(std::u16string_view(line).substr(0, comma)))));
    const std::u16string value(Unquote(Trim(std::u16string_view(line).substr(comma + 1))));
    if (key.empty() || key.front() != u'@') break;
    if (key == u"@title") {
      info.Title = String(value);
    } else if (key == u"@language") {
      info.Code = String(LettersAndDash(value));
    } else if (key == u"@scale") {
      info.Scale = String(value);
    } else if (key == u"@appli") {
      info.Appli = String(value);
    } else if (key == u"@version") {
      std::size_t b = 0;
      auto isPart = [](char16_t c) { return (c >= u'0' && c <= u'9') || c == u'.'; };
      while (b < value.size() && !isPart(value[b])) ++b;
      std::size_t e = b;
      while (e < value.size() && isPart(value[e])) ++e;
      if (e > b) info.Version = String(value.substr(b, e - b));
    } else if (key == u"@author") {
      info.Author = String(value);
    }
  }
  const String title = GetTitle(info.Code);
  if (!title.IsNull()) info.Title = title;
  info.Author = String(DEFAULT_AUTHOR);
  return info;
}

LangPackFileMap LanguagePack::ReadTemplate(const ByteArray& bin, LangPackRecordTable& records) {
  return ReadTemplate(StringUtil::GetString(bin), records);
}

// A record line is number, file, positions, text, and the text may hold commas:
// "12,MAIN,3-0&7-1,Hi, you" makes record 12 of file "main" at (3,0) and (7,1) with the text "Hi,
// you". Lines with fewer than three commas are skipped; a malformed number or position raises with
// the line number.
LangPackFileMap LanguagePack::ReadTemplate(const String& templateSource, LangPackRecordTable& records) {
  records.clear();
  LangPackFileMap files;
  if (templateSource.IsNull()) return files;
  LangPackRecordPtr current;
  int32_t lineNumber = 0;
  for (const auto& line : LinesOf(templateSource.Units())) {
    ++lineNumber;
    const auto fields = SplitFirstCommas(line, 3);
    if (!fields) continue;
    const std::u16string_view numberField = Trim((*fields)[0]);
    const String text((*fields)[3]);
    // An empty number continues the record above with another source text; before the first record
    // there is nothing to continue and the line is dropped.
    if (numberField.empty()) {
      if (current) current->From.push_back(text);
      continue;
    }
    const auto number = ParseInt(numberField);
    // Bounded before use, because the number decides how far the table grows.
    if (!number || *number < 0 || *number >= MAX_RECORD_NUMBER) {
      Fail(u"template line " + String(std::to_string(lineNumber)).Units() + u": bad record number");
    }
    auto record = std::make_shared<LangPackRecord>(*number, String(Lower((*fields)[1])), text);
    std::u16string_view positions = Trim((*fields)[2]);
    for (;;) {
      const std::size_t amp = positions.find(u'&');
      const std::u16string_view pair = positions.substr(0, amp);
      const std::size_t dash = pair.find(u'-');
      const auto l = dash == std::u16string_view::npos ? std::nullopt : ParseInt(pair.substr(0, dash));
      const auto s = dash == std::u16string_view::npos ? std::nullopt : ParseInt(pair.substr(dash + 1));
      if (!l || !s || *l < 0 || *s < 0 || *l >= MAX_LINE_NUMBER) {
        Fail(u"template line " + String(std::to_string(lineNumber)).Units() + u": bad position");
      }
      record->AddPosition(*l, *s);
      if (amp == std::u16string_view::npos) break;
      positions.remove_prefix(amp + 1);
    }
    while (static_cast<std::size_t>(*number) >= records.size()) records.resize(records.size() + 512);
    // The table has grown in steps of 512, so it can hold null slots and its size is not the
    // highest number: look-ups must test the slot. For a repeated number the later record takes
    // the slot, while the file map keeps both.
    records[*number] = record;
    files[record->File.Units()].push_back(record);
    current = record;
  }
  return files;
}

// Overwrites what the text mentions and leaves the rest, so it can run several times on one table
// with the later text winning. A "#n" line sets the first text of record n, and lines with an
// empty key after it add further ones.
void LanguagePack::ApplyPackText(const String& text, LangPackRecordTable& records, PackFields& fields) {
  if (text.IsNull()) return;
  std::u16string units = text.Units();
  if (!units.empty() && units.front() == u'\uFEFF') units.erase(0, 1);
  LangPackRecord* current = nullptr;
  std::u16string openTag;
  std::u16string closeTag;
  // Gives a value the tags of its record's source and reduces doubled quotes to one. The tags are
  // added first, since the clean-up after them relies on the value starting with openTag:
  // "<po=3><po=3>x" is cut to "<po=3>x".
  auto complete = [&](std::u16string value) {
    if (!openTag.empty() && !value.starts_with(openTag)) value = openTag + value;
    if (!closeTag.empty() && !value.ends_with(closeTag)) value += closeTag;
    if (!openTag.empty()) {
      while (std::u16string_view(value).substr(openTag.size()).starts_with(openTag)) value.erase(0, openTag.size());
    }
    std::u16string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
      out += value[i];
      if (value[i] == u'"' && i + 1 < value.size() && value[i + 1] == u'"') ++i;
    }
    if (out.size() > static_cast<std::size_t>(MAX_VALUE_LENGTH)) Fail(u"pack value too long");
    return String(std::move(out));
  };
  for (const auto& line : LinesOf(std::move(units))) {
    const std::size_t comma = line.find(u',');
    if (comma == std::u16string::npos) continue;
    const std::u16string_view key = Unquote(std::u16string_view(line).substr(0, comma));
    const std::u16string value(Unquote(std::u16string_view(line).substr(comma + 1)));
    if (!key.empty() && key.front() == u'@') {
      if (key == u"@author") {
        fields.author = String(value);
      } else if (key == u"@language") {
        fields.code = String(LettersAndDash(value));
      } else if (key == u"@title") {
        fields.title = String(value);
      } else if (key == u"@scale") {
        // "80%" and "80" give 80, "auto" gives -1, and a value that cannot be read gives 100.
        fields.scale = 100;
        std::u16string_view v(value);
        if (v.ends_with(u'%')) v.remove_suffix(1);
        if (EqualsIgnoreCase(v, u"auto")) {
          fields.scale = -1;
        } else if (const auto n = ParseInt(v)) {
          fields.scale = *n;
        }
      }
      continue;
    }
    if (!key.empty() && key.front() == u'#') {
      const auto n = ParseInt(key.substr(1));
      if (!n) continue;
      // A number beyond the table raises, but a null slot inside it is passed over. `current` is
      // then null, so the continuation lines of that record are dropped too and do not land on the
      // one before.
      if (*n < 0 || static_cast<std::size_t>(*n) >= records.size()) {
        Fail(u"record #" + String(std::to_string(*n)).Units() + u" is not in the template");
      }
      current = records[*n].get();
      if (!current) continue;
      const std::u16string source = current->From.empty() || current->From.front().IsNull()
                                        ? std::u16string()
                                        : current->From.front().Units();
      openTag = source.substr(0, PoTagLength(source));
      closeTag = source.ends_with(u"</po>") ? std::u16string(u"</po>") : std::u16string();
      current->To().clear();
      current->To().push_back(complete(value));
      continue;
    }
    if (key.empty() && current) {
      if (current->To().size() >= static_cast<std::size_t>(MAX_RECORD_NUMBER)) Fail(u"too many segments");
      current->To().push_back(complete(value));
    }
  }
}

// Works through a queue. A whole reference such as "=#7" takes over the translation of record 7,
// but if that one's first text is itself a reference, the record goes to the back and is tried
// again later. Other formulas are replaced in place, entry by entry.
void LanguagePack::ResolveReferences(LangPackRecordTable& records) {
  std::deque<LangPackRecord*> work;
  for (const auto& r : records) {
    if (r) work.push_back(r.get());
  }
  // A record waiting for another is put back; once every record left has
  // been put back without any other record being resolved in between, the
  // rest wait on each other (a cycle) and stay unresolved.
  std::size_t putBackInARow = 0;
  // Two records that name each other are put back three times in a row, 3 exceeds the 2 left, and
  // the loop ends.
  while (!work.empty() && putBackInARow <= work.size()) {
    LangPackRecord* record = work.front();
    work.pop_front();
    bool putBack = false;
    for (std::size_t i = 0; i < record->To().size(); ++i) {
      const String entry = record->To()[i];
      if (entry.IsNull() || !IsReferenceLike(entry.View(), true)) continue;
      if (const auto n = WholeReference(entry.View())) {
        if (*n < 0 || static_cast<std::size_t>(*n) >= records.size() || !records[*n]) break;
        const LangPackRecord& target = *records[*n];
        if (!target.To().empty() && IsReferenceLike(FirstOrEmpty(target.To()), false)) {
          work.push_back(record);
          putBack = true;
          break;
        }
        record->ShareTranslationOf(target);
        break;
      }
      record->To()[i] = String(EvaluateFormula(entry.View(), records));
    }
    putBackInARow = putBack ? putBackInARow + 1 : 0;
  }
}

// "ZH-cn" becomes "zh-CN", the form that FoldersOf compares with. Null, empty and codes with no
// dash or more than one come back unchanged.
String LanguagePack::NormalizeCode(const String& code) {
  if (String::IsNullOrEmpty(code)) return code;
  const std::u16string_view v = code.View();
  const std::size_t dash = v.find(u'-');
  if (dash == std::u16string_view::npos || v.find(u'-', dash + 1) != std::u16string_view::npos) return code;
  return String(Lower(v.substr(0, dash)) + u"-" + Upper(v.substr(dash + 1)));
}

// Runs from the most specific folder to the plain language: "zh-HK" gives "zh-HK", "zh-TW", "zh".
// Expects a code from NormalizeCode, as the comparisons are exact.
StringArray LanguagePack::FoldersOf(const String& code) {
  // An empty code would name the resource root itself: no folders.
  if (String::IsNullOrEmpty(code)) return StringArray();
  std::vector<String> folders{code};
  if (code == u"zh-SG") folders.emplace_back(u"zh-CN");
  if (code == u"zh-HK" || code == u"zh-MO") folders.emplace_back(u"zh-TW");
  const int32_t dash = code.IndexOf(u'-');
  if (dash >= 0) folders.push_back(code.Substring(0, dash));
  return StringArray::From(folders);
}

// Saves the old state, reads the pack and installs it; an exception on the way puts the saved
// fields back. Null `data` is valid: no records are installed, and the default code and title
// apply.
void LanguagePack::LoadLanguagePack(const ByteArray& data, const ByteArray& partialData) {
  PackState& st = State();
  struct Saved {
    std::shared_ptr<const PackSnapshot> snapshot;
    StringArray folders;
    String author, code, title;
    int32_t scale;
  };
  Saved saved;
  {
    std::lock_guard lock(st.mutex);
    saved = {st.snapshot, st.folders, st.author, st.code, st.title, st.scale};
  }
  auto restore = [&] {
    {
      std::lock_guard lock(st.mutex);
      st.snapshot = saved.snapshot;
      st.folders = saved.folders;
      st.author = saved.author;
      st.code = saved.code;
      st.title = saved.title;
      st.scale = saved.scale;
    }
    Language::SetLangPackFolders(saved.folders);
  };
  auto restoring = sys::ScopeFailGuard(restore);
  PackFields fields{String(DEFAULT_AUTHOR), String(u"en-US"), String(u"English"), -1};
  {
    std::lock_guard lock(st.mutex);
    // The file name in the state decides the defaults, so it has to be set before this call;
    // header lines in the pack override them.
    if (st.file == ORVEL_JAPANESE) {
      fields.code = String(u"ja-JP");
      fields.title = String(u"日本語");
    }
  }
  auto records = std::make_shared<LangPackRecordTable>();
  LangPackFileMap files;
  StringArray folders;
  const bool hasPack = !data.IsNull();
  if (hasPack) {
    files = ReadPack(data, partialData, *records, fields);
    folders = FoldersOf(fields.code);
  }
  InstallPack(hasPack ? records : nullptr, files, fields, folders);
}

// Works on the caller's tables and leaves the shared state untouched, which is what lets
// CheckLanguagePack use it for a dry run. A missing template raises before anything is parsed.
LangPackFileMap LanguagePack::ReadPack(const ByteArray& data, const ByteArray& partialData, LangPackRecordTable& records,
                                       PackFields& fields) {
  const ByteArray bin = ReadResource(String(TEMPLATE_EN));
  if (bin.IsNull()) throw sys::FileNotFoundException(String(u""));
  LangPackFileMap files = ReadTemplate(bin, records);
  // The partial text goes first so that the full pack wins where both set a record or field.
  // References are resolved after both, when the final texts are known.
  for (const ByteArray& text : {partialData, data}) {
    if (text.IsNull()) continue;
    ApplyPackText(String::FromUtf8(std::string_view(reinterpret_cast<const char*>(text.Data()), text.Length())), records,
                  fields);
  }
  ResolveReferences(records);
  fields.code = NormalizeCode(fields.code);
  if (String::IsNullOrEmpty(fields.title)) fields.title = fields.code;
  return files;
}

// Success is a quiet return; a pack that cannot be read raises, and the locals are dropped either
// way.
void LanguagePack::CheckLanguagePack(const ByteArray& data) {
  if (data.IsNull()) throw sys::ArgumentNullException(u"data");
  LangPackRecordTable records;
  PackFields fields;
  ReadPack(data, ByteArray(), records, fields);
}

// The snapshot pointer must not be null here or in Records, so ResetForTest puts in an empty
// snapshot and not a null one.
bool LanguagePack::Loaded() {
  std::lock_guard lock(State().mutex);
  return State().snapshot->records != nullptr;
}

String LanguagePack::Code() {
  std::lock_guard lock(State().mutex);
  return State().code;
}

String LanguagePack::Title() {
  std::lock_guard lock(State().mutex);
  return State().title;
}

String LanguagePack::Author() {
  std::lock_guard lock(State().mutex);
  return State().author;
}

int32_t LanguagePack::Scale() {
  std::lock_guard lock(State().mutex);
  return State().scale;
}

// Gives an empty table in place of null. The shared pointer keeps the table alive for its holder
// even after another pack is installed.
std::shared_ptr<const LangPackRecordTable> LanguagePack::Records() {
  std::lock_guard lock(State().mutex);
  auto r = State().snapshot->records;
  return r ? r : std::make_shared<const LangPackRecordTable>();
}

StringArray LanguagePack::GetLanguagePackFolders() {
  std::lock_guard lock(State().mutex);
  return State().folders;
}

String LanguagePack::GetLanguagePackFile() {
  std::lock_guard lock(State().mutex);
  return State().file;
}

sys::Array<StringArray> LanguagePack::GetSystemLanguagePackFiles() {
  std::lock_guard lock(State().mutex);
  return State().systemFiles;
}

void LanguagePack::SetSystemLanguagePackFiles(const sys::Array<StringArray>& files) {
  std::lock_guard lock(State().mutex);
  State().systemFiles = files;
}

void LanguagePack::SetLangPackFormats(std::map<std::u16string, LanguagePack::Separators> formats) {
  std::lock_guard lock(State().mutex);
  State().formats = std::move(formats);
}

std::map<std::u16string, LanguagePack::Separators> LanguagePack::LangPackFormats() {
  std::lock_guard lock(State().mutex);
  return State().formats;
}

bool LanguagePack::IsDefinedByPack(const String& source) {
  if (source.IsNull()) return false;
  std::lock_guard lock(State().mutex);
  return State().defines.contains(source.Units());
}

int32_t LanguagePack::RequestFontScale() {
  std::lock_guard lock(State().mutex);
  return State().fontScale;
}

float LanguagePack::RequestFontOffset() {
  std::lock_guard lock(State().mutex);
  return State().fontOffset;
}

void LanguagePack::ResetForTest() {
  PackState& st = State();
  {
    std::lock_guard lock(st.mutex);
    st.snapshot = std::make_shared<PackSnapshot>();
    st.author = String(DEFAULT_AUTHOR);
    st.code = String();
    st.title = String();
    st.scale = -1;
    st.folders = StringArray();
    st.file = String();
    st.formats.clear();
    st.defines.clear();
    st.fontScale = 100;
    st.fontOffset = 0;
    st.systemFiles = sys::Array<StringArray>();
    st.hooks = LanguagePackHooks();
  }
  // The hooks go back to what a fresh process has: the localisation's own
  // are installed again when its next look-up makes its source.
  detail::DropInstalledPack();
  // The folders are also handed to Language, so clearing PackState alone would not reset them
  // there.
  Language::SetLangPackFolders(StringArray());
}

}  // namespace orvel
