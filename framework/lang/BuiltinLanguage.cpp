/*
 * Holds the framework's built-in wording: rows compiled into the program, a dictionary keyed by
 * Japanese text, and a table of console replacements. MakeBuiltInMultiLangTable builds the
 * dictionary and the console table from the rows and the packaged resources, then stores them with
 * the language code they were built for. TranslateBuiltInMultiLangText compares that code with the
 * current one and rebuilds on a difference, but only once a first explicit build has been made.
 * The replaceable tables share one state object and one mutex, and the dictionary build does its
 * reading and parsing before it takes that mutex.
 */
#include "framework/lang/BuiltinLanguage.h"

#include <mutex>

#include "framework/app/Config.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/lang/detail/BuiltinTables.h"
#include "framework/lang/detail/LanguagePackInstall.h"
#include "framework/lang/detail/LanguagePackState.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

using namespace detail;

namespace {

// The mutex guards every field here. Tables are replaced by swapping a pointer and never edited in
// place, so a caller that copied a pointer under the lock can go on reading without it.
struct BuiltinState {
  std::mutex mutex;
  std::shared_ptr<const BuiltinLanguage::Rows> translate;
  std::shared_ptr<const BuiltinLanguage::Rows> softLabel;
  std::shared_ptr<const BuiltinLanguage::Dictionary> dictionary;
  std::shared_ptr<const BuiltinLanguage::Dictionary> console;
  String code;
};

BuiltinState& Builtin() {
  static BuiltinState s;
  return s;
}

// A null cell ends its row, so rows may come out shorter than the table is wide. Code that indexes
// a row has to check its size first.
BuiltinLanguage::Rows RowsOf(std::span<const TableRow> rows) {
  BuiltinLanguage::Rows out;
  out.reserve(rows.size());
  for (const auto& r : rows) {
    BuiltinLanguage::Row row;
    for (const char* cell : r) {
      if (cell == nullptr) break;
      row.emplace_back(cell);
    }
    out.push_back(std::move(row));
  }
  return out;
}

// The caller must hold the mutex. Only missing tables are filled, so rows given to
// SetBuiltinTables are not overwritten by the compiled ones.
void EnsureTables() {
  auto& b = Builtin();
  if (!b.translate) b.translate = std::make_shared<const BuiltinLanguage::Rows>(RowsOf(TranslateRows()));
  if (!b.softLabel) b.softLabel = std::make_shared<const BuiltinLanguage::Rows>(RowsOf(SoftLabelRows()));
}

// Strips whole runs of quotes at both ends, matched or not; quotes inside the text stay.
std::u16string TrimQuotes(std::u16string_view v) {
  while (!v.empty() && v.front() == u'"') v.remove_prefix(1);
  while (!v.empty() && v.back() == u'"') v.remove_suffix(1);
  return std::u16string(v);
}

// Index -> text of one entry of the built-in pack.
std::map<int32_t, std::u16string> ReadEntry(JarInflater& jar, const String& name) {
  std::map<int32_t, std::u16string> out;
  const ByteArray bytes = jar.GetData(name);
  if (bytes.IsNull()) return out;
  std::u16string text =
      String::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.Data()), bytes.Length())).Units();
  // A byte order mark would otherwise stay in front of the first line's index and get in the way
  // of parsing it.
  if (!text.empty() && text.front() == u'\uFEFF') text.erase(0, 1);
  for (const auto& line : LinesOf(std::move(text))) {
    // Only the first comma separates, so the text may hold commas itself: 12,"a, b" gives index 12
    // and the text a, b.
    const std::size_t comma = line.find(u',');
    if (comma == std::u16string::npos) {
      throw sys::FormatException(String(u"built-in language pack " + name.Units() + u": a line without a comma"));
    }
    const auto index = ParseInt(TrimQuotes(std::u16string_view(line).substr(0, comma)));
    if (!index) throw sys::FormatException(String(u"built-in language pack " + name.Units() + u": bad index"));
    out[*index] = TrimQuotes(std::u16string_view(line).substr(comma + 1));
  }
  return out;
}

// Expects a lower-case code. The result indexes both the multi-language rows and the two name
// arrays in FillConsole, so the three must keep the same order. The zh-cn and zh-sg test has to
// come before the plain zh test, which would catch them too; zh-tw falls through to 3.
int ColumnOf(const std::u16string& code) {
  const std::u16string_view c(code);
  if (c.starts_with(u"ja")) return 0;
  if (c == u"en" || c == u"en-us") return 1;
  if (c.starts_with(u"zh-cn") || c.starts_with(u"zh-sg")) return 2;
  if (c.starts_with(u"zh")) return 3;
  if (c.starts_with(u"ko")) return 4;
  if (c.starts_with(u"th")) return 5;
  return CurrentLanguage() == Language::JAPANESE ? 0 : 1;
}

bool ConsolePlatform() {
  const Platforms p = Config::Platform();
  return p == Platforms::NSwitch || p == Platforms::PS4 || p == Platforms::x86;
}

// Trim, drop enclosing double quotes and the "<po=...>" / "</po>" tags.
std::u16string CleanConsoleText(std::u16string_view v) {
  std::u16string s = TrimQuotes(Trim(v));
  for (std::size_t pos; (pos = s.find(u"</po>")) != std::u16string::npos;) s.erase(pos, 5);
  // Only tags whose name is made of the letters a to z are removed: <po=red>Go becomes Go.
  // Anything else, such as <po=1>, stays, and the search moves past it so that the loop ends.
  for (std::size_t pos = 0; (pos = s.find(u"<po=", pos)) != std::u16string::npos;) {
    std::size_t end = pos + 4;
    while (end < s.size() && s[end] >= u'a' && s[end] <= u'z') ++end;
    if (end < s.size() && s[end] == u'>') {
      s.erase(pos, end + 1 - pos);
    } else {
      pos += 4;
    }
  }
  return s;
}

// Three sources are applied in turn, each overwriting equal keys of the one before: the compiled
// rows, the console text file of the language, then cstext.txt inside language.dat.
void FillConsole(BuiltinLanguage::Dictionary& console, int column) {
  for (const auto& row : BuiltinLanguage::BUILTIN_CONSOLE_TABLE()) {
    if (row.size() >= 2) console[row[0].Units()] = row[1].Units();
  }
  static constexpr const char16_t* kFileLanguage[] = {u"ja", u"en", u"zh-cn", u"zh", u"ko", u"th"};
  static constexpr const char16_t* kArchiveLanguage[] = {u"ja", u"en", u"sc", u"tc", u"ko", u"th"};
  const ByteArray file = ReadResource(String(u"console_") + String(kFileLanguage[column]) + String(u".txt"));
  if (!file.IsNull()) {
    std::vector<std::u16string> texts;
    for (auto& line : LinesOf(StringUtil::GetString(file).Units())) {
      if (Trim(line).empty() || line.starts_with(u"//")) continue;
      // Without a closing bracket, find gives npos and adding 1 wraps to 0, so nothing is erased.
      if (line.starts_with(u"<po=")) line.erase(0, line.find(u'>') + 1);
      texts.push_back(std::move(line));
    }
    // The remaining lines alternate between source and replacement. Blank and comment lines are
    // already gone, so they may stand anywhere; an unpaired last line is ignored.
    for (std::size_t i = 0; i + 1 < texts.size(); i += 2) console[texts[i]] = texts[i + 1];
  }
  const ByteArray dat = ReadResource(String(u"language.dat"));
  if (dat.IsNull()) return;
  JarInflater jar(dat);
  const ByteArray cs = jar.GetData(String(u"cstext.txt"));
  jar.Close();
  if (cs.IsNull()) return;
  const std::u16string prefix = kArchiveLanguage[column];
  for (const auto& line : LinesOf(StringUtil::GetString(cs).Units())) {
    if (!line.starts_with(prefix)) continue;
    const std::size_t colon = line.find(u':');
    // A line without a colon leaves this empty, which then fails the arrow test below and throws.
    const std::u16string_view rest =
        colon == std::u16string::npos ? std::u16string_view() : std::u16string_view(line).substr(colon + 1);
    // The last arrow separates, so a source may contain one: a=>b=>c maps a=>b to c.
    const std::size_t arrow = rest.rfind(u"=>");
    if (arrow == std::u16string_view::npos) throw sys::FormatException(String(u"cstext.txt: a line without =>"));
    const std::u16string to = CleanConsoleText(rest.substr(arrow + 2));
    // An empty replacement is skipped and leaves an entry from an earlier source in force.
    if (!to.empty()) console[CleanConsoleText(rest.substr(0, arrow))] = to;
  }
}

}  // namespace

std::shared_ptr<const BuiltinLanguage::Rows> BuiltinLanguage::BUILTIN_TRANSLATE_TABLE() {
  std::lock_guard lock(Builtin().mutex);
  EnsureTables();
  return Builtin().translate;
}

std::shared_ptr<const BuiltinLanguage::Rows> BuiltinLanguage::BUILTIN_SOFTLABEL_TABLE() {
  std::lock_guard lock(Builtin().mutex);
  EnsureTables();
  return Builtin().softLabel;
}

// Built once on first use and not replaced afterwards, so a plain reference without the lock is
// enough.
const BuiltinLanguage::Rows& BuiltinLanguage::BUILTIN_MULTI_LANG_TABLE() {
  static const Rows rows = RowsOf(MultiLangRows());
  return rows;
}

const BuiltinLanguage::Rows& BuiltinLanguage::BUILTIN_CONSOLE_TABLE() {
  static const Rows rows = RowsOf(ConsoleRows());
  return rows;
}

void BuiltinLanguage::SetBuiltinTables(Rows translate, Rows softLabel) {
  std::lock_guard lock(Builtin().mutex);
  Builtin().translate = std::make_shared<const Rows>(std::move(translate));
  Builtin().softLabel = std::make_shared<const Rows>(std::move(softLabel));
}

std::vector<std::pair<std::u16string, std::u16string>> BuiltinLanguage::GetBuiltInLanguagePackPairs(const String& code,
                                                                                                   bool jp) {
  std::vector<std::pair<std::u16string, std::u16string>> out;
  if (code.IsNull()) return out;
  const ByteArray bytes = ReadResource(String(BUILTIN_PACK));
  if (bytes.IsNull()) return out;
  JarInflater jar(bytes);
  std::u16string c = Lower(code.View());
  if (c == u"zh") c = u"zh-tw";
  String entry = String(c + u".csv");
  if (!jar.Exist(entry)) {
    // Falls back to the part before the hyphen, for example from en-us.csv to en.csv. Without a
    // hyphen the same name is simply tried again.
    entry = String(c.substr(0, c.find(u'-')) + u".csv");
    if (!jar.Exist(entry)) return out;
  }
  const auto sources = ReadEntry(jar, String(jp ? u"ja.csv" : u"en.csv"));
  const auto translations = ReadEntry(jar, entry);
  jar.Close();
  // Maps a source to its position in the result. If indexes 3 and 9 share a source, the pair keeps
  // the place of 3 and takes the text of 9.
  std::map<std::u16string, std::size_t> at;
  for (const auto& [index, source] : sources) {
    const auto t = translations.find(index);
    if (t == translations.end()) continue;
    const auto seen = at.find(source);
    if (seen != at.end()) {
      out[seen->second].second = t->second;
    } else {
      at[source] = out.size();
      out.emplace_back(source, t->second);
    }
  }
  return out;
}

std::map<std::u16string, std::u16string> BuiltinLanguage::GetBuiltInLanguagePack(const String& code, bool jp) {
  std::map<std::u16string, std::u16string> out;
  for (auto& [from, to] : GetBuiltInLanguagePackPairs(code, jp)) out[from] = to;
  return out;
}

void BuiltinLanguage::MakeBuiltInMultiLangTable() {
  // Read once and stored with the result. If the language changes during the build, the next
  // translation sees the difference and builds again.
  const String code = CurrentLanguageCode();
  auto dictionary = std::make_shared<Dictionary>();
  auto console = std::make_shared<Dictionary>();
  const std::u16string lower = Lower(code.View());
  const int column = ColumnOf(lower);
  // For Japanese the keys are already the wanted text, so the dictionary stays empty, though not
  // null.
  if (column != 0) {
    for (const auto& row : BUILTIN_MULTI_LANG_TABLE()) {
      if (row.size() < 2) continue;
      // A short row or an empty cell falls back to the English cell.
      const String& cell =
          static_cast<std::size_t>(column) < row.size() && !row[column].IsEmpty() ? row[column] : row[1];
      if (!cell.IsEmpty()) (*dictionary)[row[0].Units()] = cell.Units();
    }
    // Applied after the rows, so the pack's wording wins for a source found in both.
    for (auto& [from, to] : GetBuiltInLanguagePack(code, true)) (*dictionary)[from] = to;
  }
  const auto& joystick = LanguagePack::Hooks().joystickEmulation;
  if (ConsolePlatform() || (joystick && joystick())) FillConsole(*console, column);
  // Taken only now because the steps above may read archives or throw; after an exception the
  // previous tables remain in place.
  std::lock_guard lock(Builtin().mutex);
  Builtin().dictionary = std::move(dictionary);
  Builtin().console = std::move(console);
  Builtin().code = code;
}

bool BuiltinLanguage::TranslateBuiltInMultiLangText(const String& text, String& to) {
  // Set first so that each false return below hands the input back.
  to = text;
  if (text.IsNull()) return false;
  bool rebuild = false;
  {
    std::lock_guard lock(Builtin().mutex);
    // The lock must end before the rebuild, which takes the same non-recursive mutex.
    rebuild = Builtin().dictionary && Builtin().code != CurrentLanguageCode();
  }
  if (rebuild) MakeBuiltInMultiLangTable();
  std::shared_ptr<const Dictionary> dictionary;
  {
    std::lock_guard lock(Builtin().mutex);
    dictionary = Builtin().dictionary;
  }
  if (!dictionary) return false;
  auto found = dictionary->find(text.Units());
  if (found == dictionary->end()) {
    std::u16string s = text.Units();
    // Retries with line breaks written as <br>. The two-character break goes first, or replacing
    // its \n alone would leave a stray \r.
    s = StringUtil::Replace(String(s), String(u"\r\n"), String(u"<br>")).Units();
    s = StringUtil::Replace(String(s), String(u"\n"), String(u"<br>")).Units();
    found = dictionary->find(s);
    if (found == dictionary->end()) return false;
  }
  to = String(found->second);
  return true;
}

String BuiltinLanguage::ConsoleText(const String& text) {
  if (text.IsNull()) return String();
  std::lock_guard lock(Builtin().mutex);
  if (!Builtin().console) return String();
  const auto found = Builtin().console->find(text.Units());
  return found == Builtin().console->end() ? String() : String(found->second);
}

String BuiltinLanguage::BuiltInMultiLangCode() {
  std::lock_guard lock(Builtin().mutex);
  return Builtin().code;
}

// The row tables come back on their next request, while the dictionary and console table stay
// absent until MakeBuiltInMultiLangTable runs.
void BuiltinLanguage::ResetForTest() {
  std::lock_guard lock(Builtin().mutex);
  Builtin().translate.reset();
  Builtin().softLabel.reset();
  Builtin().dictionary.reset();
  Builtin().console.reset();
  Builtin().code = String();
}

}  // namespace orvel
