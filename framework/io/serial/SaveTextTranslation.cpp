#include "framework/io/serial/SaveTextTranslation.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/device/DataFolders.h"
#include "engine/sys/Utf.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

namespace fs = std::filesystem;

// The packaged table, and the name of the collector's file.
constexpr const char16_t* kTableName = u"translate_table.txt";

// A dictionary that keeps its entries in the order they were first added
// (a later value for a key keeps the key's place), as the collector's file
// lists them.
class OrderedDictionary {
 public:
  void Set(const String& key, const String& value) {
    const auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, value);
    } else {
      entries_[it->second].second = value;
    }
  }
  const String* Find(const String& key) const {
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool Contains(const String& key) const { return index_.contains(key); }
  const std::vector<std::pair<String, String>>& Entries() const { return entries_; }
  void Clear() {
    entries_.clear();
    index_.clear();
  }

 private:
  std::vector<std::pair<String, String>> entries_;
  std::unordered_map<String, std::size_t> index_;
};

struct TranslationTables {
  std::mutex mutex;  // guards everything below; never held while waiting for the UI thread
  bool exists = false;  // the dictionaries were created (a failed load counts)
  OrderedDictionary table;
  OrderedDictionary reverse;
  std::optional<fs::path> path;  // the collector's file, once found
};

TranslationTables& Tables() {
  static TranslationTables t;
  return t;
}

std::u16string ReplaceAll(std::u16string s, std::u16string_view from, std::u16string_view to) {
  std::size_t at = 0;
  while ((at = s.find(from, at)) != std::u16string::npos) {
    s.replace(at, from.size(), to);
    at += to.size();
  }
  return s;
}

// Texts that are never translated: missing, long, made of digits only, links
// and purchase identifiers.
bool Passes(const String& s) {
  if (s.IsNull() || s.Length() > 127) return false;
  const std::u16string_view v = s.View();
  if (std::all_of(v.begin(), v.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; })) return false;
  return !(v.starts_with(u"http://") || v.starts_with(u"https://") || v.starts_with(u"GPA."));
}

// The table's form of a text: line feeds and tabs escaped, backspaces removed.
String MakeKey(const String& s) {
  std::u16string k = ReplaceAll(s.Units(), u"\r\n", u"\n");
  k = ReplaceAll(std::move(k), u"\n", u"\\n");
  k = ReplaceAll(std::move(k), u"\t", u"\\t");
  std::erase(k, u'\b');
  return String(std::move(k));
}

void ParseTable(TranslationTables& t, const ByteArray& bytes) {
  const std::u16string text = sys::utf::Utf8ToUtf16(bytes.Span());
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    const std::u16string_view line(text.data() + start, end - start);
    const std::size_t tab = line.find(u'\t');
    if (tab != std::u16string_view::npos) {
      const std::u16string_view rest = line.substr(tab + 1);
      const String source(line.substr(0, tab));
      const String shown(rest.substr(0, rest.find(u'\t')));
      t.table.Set(source, shown);
      t.reverse.Set(shown, source);
    }
    start = end + 1;
  }
}

bool TablesExist() {
  TranslationTables& t = Tables();
  std::lock_guard lock(t.mutex);
  return t.exists;
}

// Runs on the UI thread: the packaged table through the resource medium. Any
// failure, like a missing file, leaves the dictionaries empty for good.
void LoadPackagedTable() {
  if (TablesExist()) return;
  ByteArray bytes;
  try {
    bytes = Storage::Read(Storage::MEDIA_RESOURCE, false, String(kTableName));
  } catch (const std::exception&) {
    bytes = ByteArray();
  }
  TranslationTables& t = Tables();
  std::lock_guard lock(t.mutex);
  if (t.exists) return;  // created meanwhile (by the collector)
  t.exists = true;
  t.table.Clear();
  t.reverse.Clear();
  if (!bytes.IsNull()) ParseTable(t, bytes);
}

// The collector's file: the project data folder, "Resources/Data/", the root
// folder and the table's name. The root folder is a setting, but it still
// may not lead the file out of "Resources/Data/": it must be a relative path
// without empty, "." or ".." parts.
fs::path CollectorPath() {
  const String name = Config::ROOT_FOLDER.Get() + String(kTableName);
  const std::u16string_view v = name.View();
  bool ok = !v.empty() && v.front() != u'/' && v.find_first_of(u":\\") == std::u16string_view::npos &&
            v.find(u'\0') == std::u16string_view::npos;
  for (std::size_t start = 0; ok;) {
    const std::size_t slash = v.find(u'/', start);
    const std::u16string_view part = v.substr(start, slash == v.npos ? v.npos : slash - start);
    if (part.empty() || part == u"." || part == u"..") ok = false;
    if (slash == v.npos) break;
    start = slash + 1;
  }
  if (!ok) {
    throw sys::ArgumentException(String(u"The translation table must stay inside Resources/Data: ") + name);
  }
  return engine::DataFolders::ProjectDataPath() / "Resources" / "Data" / fs::path(name.ToUtf8());
}

}  // namespace

String SaveTextTranslation::Translate(const String& s) {
  if (!Enabled) return s;
  // The load touches the packaged resources, which only the UI thread may
  // read; a worker waits for it. No lock is held meanwhile, so the UI thread
  // may translate too.
  if (!TablesExist()) IApplication::RunOnUiThread([] { LoadPackagedTable(); }, true);
  if (!Passes(s)) return s;
  TranslationTables& t = Tables();
  std::lock_guard lock(t.mutex);
  const String* shown = t.table.Find(MakeKey(s));
  if (!shown) return s;
  std::u16string text = ReplaceAll(shown->Units(), u"\\n", u"\n");
  text = ReplaceAll(std::move(text), u"\\t", u"\t");
  return String(std::move(text));
}

void SaveTextTranslation::Collect(const String& s) {
  // A development aid of the editor: it gathers the texts that saves hold
  // into a table that maps each to itself, ready to be translated.
  if (!Config::OMBRA_EDITOR.load() || !Enabled) return;
  TranslationTables& t = Tables();
  {
    std::lock_guard lock(t.mutex);
    if (!t.exists) {
      t.exists = true;
      t.table.Clear();
      t.reverse.Clear();
    }
    if (!Passes(s)) return;
    const String key = MakeKey(s);
    if (t.table.Contains(key) || t.reverse.Contains(key)) return;
    Log::Info(String::FromUtf8(std::to_string(s.Length())) + u":" + key, nullptr);
    t.table.Set(key, key);
    t.reverse.Set(key, key);
  }
  // Collecting never fails the save that hands the text over: a failure is
  // logged, the entry stays in the table, and the next new text writes the
  // whole table again.
  try {
    bool known;
    {
      std::lock_guard lock(t.mutex);
      known = t.path.has_value();
    }
    if (!known) {
      fs::path found;
      IApplication::RunOnUiThread([&] { found = CollectorPath(); }, true);
      std::lock_guard lock(t.mutex);
      if (!t.path) t.path = found;
    }
    // Built and written under the lock, so the last writer writes the
    // fullest table.
    std::lock_guard lock(t.mutex);
    std::u16string text;
    bool first = true;
    for (const auto& [source, shown] : t.table.Entries()) {
      if (!first) text += u'\n';
      first = false;
      text += source.View();
      text += u'\t';
      text += shown.View();
    }
    const std::string utf8 = sys::utf::Utf16ToUtf8(text);
    std::error_code ec;
    fs::create_directories(t.path->parent_path(), ec);
    if (ec) FileIo::ThrowErrno(ec.value(), "cannot create folder", t.path->parent_path());
    FileIo::ReplaceFile(*t.path, std::span(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size()));
  } catch (const std::exception& e) {
    Log::Error(String(u"StreamUtil.WriteTranslate"), e);
  }
}

void SaveTextTranslation::ResetForTest(const ByteArray& table) {
  TranslationTables& t = Tables();
  std::lock_guard lock(t.mutex);
  t.table.Clear();
  t.reverse.Clear();
  t.path.reset();
  t.exists = !table.IsNull();
  if (t.exists) ParseTable(t, table);
}

}  // namespace orvel
