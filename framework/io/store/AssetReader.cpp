/*
 * Turns a requested file name into bytes. A request expands into an ordered list of density and
 * language candidates, tried in turn until one loads; GetData then decodes data archives if the
 * switch is on. Exist answers from a name list instead, and GetCustomResource runs the same
 * candidates against a folder on disk. The shared state sits behind one mutex, which is never held
 * while a load waits for the UI thread.
 */
#include "framework/io/store/AssetReader.h"

#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/PackagedAssets.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/FileIo.h"
#include "framework/lang/Language.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/JavaPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

struct ReaderState {
  std::mutex mutex;
  String country;  // null until set up
  String language;
  int32_t dpi = AssetReader::DPI_LDPI;
  LongArray crcTable;
  bool encrypt = false;
  bool listLoaded = false;
  std::set<std::u16string> filelist;
};

ReaderState& R() {
  static ReaderState s;
  return s;
}

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == 0x00A0 ||
         c == 0x3000 || c == 0xFEFF;
}

String Trim(const String& s) {
  if (s.IsNull()) return s;
  std::u16string_view v = s.View();
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return String(v);
}

String CutExtension(const String& s) {
  const int32_t dot = s.LastIndexOf(u'.');
  return dot < 0 ? s : s.Substring(0, dot);
}

String Lower(const String& s) {
  std::u16string out(s.View());
  for (char16_t& c : out) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return String(std::move(out));
}

void SetUpLocked(ReaderState& r) {
  // A non-null country marks the set-up as done. It is assigned last, so an exception on the way
  // makes the next call try again.
  if (!r.country.IsNull()) return;
  // Adding 0.5 rounds to the nearest dpi: a density of 1.5 gives 240 and so DPI_HDPI.
  const int32_t d = sys::ToInt(DisplayMetrics::Density() * 160.0f + 0.5f);
  if (d >= 0 && d <= 139) {
    r.dpi = AssetReader::DPI_LDPI;
  } else if (d >= 140 && d <= 179) {
    r.dpi = AssetReader::DPI_MDPI;
  } else if (d >= 190 && d <= 249) {
    r.dpi = AssetReader::DPI_HDPI;
  } else if (d >= 250) {
    r.dpi = AssetReader::DPI_XHDPI;
  }
  const auto [language, country] = JavaPlugin::GetDefaultLocale();
  r.language = Lower(language);
  r.country = Lower(country);
}

// The mutex is not recursive, so callers run this before they take the lock themselves.
void SetUp() {
  std::lock_guard lock(R().mutex);
  SetUpLocked(R());
}

// The engine asset of one path: the full name, then the name cut before its
// last "."; errors of the loader are passed over.
ByteArray LoadOne(const String& file) {
  const String base = String(u"Data/") + Config::ROOT_FOLDER.Get();
  const String name = Trim(Config::ConvertExtension(file));
  try {
    ByteArray data = engine::PackagedAssets::Load(base + name);
    if (!data.IsNull()) return data;
  } catch (const std::exception&) {
  }
  const String cut = CutExtension(name);
  if (cut == name) return {};
  try {
    return engine::PackagedAssets::Load(base + cut);
  } catch (const std::exception&) {
    return {};
  }
}

// The bytes of the first candidate for which `load` gives any, or null.
template <class Load>
ByteArray FirstFound(const StringArray& candidates, Load load) {
  for (int32_t i = 0; i < candidates.Length(); ++i) {
    ByteArray found = load(candidates[i]);
    // Only null counts as missing; a file of zero bytes ends the search.
    if (!found.IsNull()) return found;
  }
  return {};
}

// The first packaged candidate of file that loads, not unscrambled: the whole
// search runs on the UI thread, the caller waiting.
ByteArray FindPackaged(const String& file) {
  const StringArray candidates = AssetReader::GetAccessFilesList(file);
  ByteArray found;
  // Capturing the locals by reference relies on the wait requested by the last argument. One
  // hand-over covers all candidates instead of one for each.
  IApplication::RunOnUiThread([&] { found = FirstFound(candidates, LoadOne); }, true);
  return found;
}

InputStreamPtr StreamOver(const ByteArray& data) {
  if (data.IsNull()) return nullptr;
  return std::make_shared<ByteArrayInputStream>(data);
}

bool IsDataArchive(const String& file) {
  if (file.IndexOf(u'/') >= 0) return false;
  if (!file.EndsWith(u".dat") && !file.EndsWith(u".bytes")) return false;
  return !(file == u"save.bytes" && Config::DEBUG.load());
}

}  // namespace

const StringArray& AssetReader::DPI_FOLDERS() {
  // The order must match the DPI_ constants, because GetAccessFilesList uses the dpi value as an
  // index into it.
  static const StringArray folders{String(u"drawable-ldpi"), String(u"drawable-mdpi"), String(u"drawable-hdpi"),
                                   String(u"drawable-xhdpi")};
  return folders;
}

void AssetReader::SetSecurity(const LongArray& crcTable, bool encrypt) {
  std::lock_guard lock(R().mutex);
  R().crcTable = crcTable;
  R().encrypt = encrypt;
}

int32_t AssetReader::Dpi() {
  SetUp();
  std::lock_guard lock(R().mutex);
  return R().dpi;
}

String AssetReader::Language() {
  SetUp();
  std::lock_guard lock(R().mutex);
  return R().language;
}

String AssetReader::Country() {
  SetUp();
  std::lock_guard lock(R().mutex);
  return R().country;
}

// For dpi 2, language folder "ja", no packs and "img/a.png" with its extension unchanged, the list
// starts with img/drawable-hdpi/ja/a.png and img/drawable-hdpi/a.png. The same pair follows for
// xhdpi, mdpi and ldpi, then img/ja/a.png and img/a.png, ten paths in all.
StringArray AssetReader::GetAccessFilesList(const String& file) {
  SetUp();
  int32_t dpi;
  {
    std::lock_guard lock(R().mutex);
    dpi = R().dpi;
  }
  const String converted = Config::ConvertExtension(file);
  const int32_t slash = converted.LastIndexOf(u'/');
  const String prefix = slash < 0 ? String(u"") : converted.Substring(0, slash + 1);
  const String name = slash < 0 ? converted : converted.Substring(slash + 1);

  // Ordered by preference: a language pack's file wins over the current language's, and the empty
  // entry at the end finds files that have no translation.
  std::vector<String> languages;
  const StringArray packs = orvel::Language::LangPackFolders();
  if (!packs.IsNull() && orvel::Language::UseResourceLanguage()) {
    for (int32_t i = 0; i < packs.Length(); ++i) languages.push_back(packs[i] + u"/");
  }
  languages.push_back(orvel::Language::GetFolder() + u"/");
  languages.push_back(String(u""));

  const StringArray& folders = DPI_FOLDERS();
  std::vector<String> out;
  // Density is the outer loop, so an untranslated file in a nearer density folder beats a
  // translated one in a later folder.
  for (int32_t d = dpi; d < folders.Length(); ++d) {
    for (const auto& lang : languages) out.push_back(prefix + folders[d] + u"/" + lang + name);
  }
  for (int32_t d = dpi - 1; d >= 0; --d) {
    for (const auto& lang : languages) out.push_back(prefix + folders[d] + u"/" + lang + name);
  }
  for (const auto& lang : languages) out.push_back(prefix + lang + name);
  return StringArray::From(out);
}

ByteArray AssetReader::_getData(const String& file) {
  ByteArray data;
  IApplication::RunOnUiThread([&] { data = LoadOne(file); }, true);
  return data;
}

InputStreamPtr AssetReader::_open(const String& file) { return StreamOver(_getData(file)); }

InputStreamPtr AssetReader::_getInputStream(const String& file) { return StreamOver(FindPackaged(file)); }

ByteArray AssetReader::GetData(const String& file) {
  ByteArray found = FindPackaged(file);
  if (found.IsNull()) return found;
  bool encrypt;
  {
    std::lock_guard lock(R().mutex);
    encrypt = R().encrypt;
  }
  // The test looks at the requested name, not at the candidate found, so "a.dat" is decoded even
  // when its bytes came from a density folder.
  if (encrypt && IsDataArchive(file)) Encrypter::Decode(found);
  return found;
}

InputStreamPtr AssetReader::GetInputStream(const String& file) {
  if (!Exist(file)) return nullptr;
  return StreamOver(GetData(file));
}

bool AssetReader::Exist(const String& file) {
  bool load;
  {
    std::lock_guard lock(R().mutex);
    // The first caller claims the load under the lock but performs it after releasing the lock,
    // since loading waits for another thread. A caller arriving meanwhile sees an empty list and
    // falls back to loading the asset directly.
    load = !R().listLoaded;
    R().listLoaded = true;
  }
  if (load) {
    std::set<std::u16string> names;
    try {
      for (const String& name : ParseFileList(_getData(u"filelist"))) names.insert(std::u16string(name.View()));
    } catch (const std::exception&) {
      // A list that cannot be loaded leaves the list empty.
    }
    std::lock_guard lock(R().mutex);
    R().filelist.insert(names.begin(), names.end());
  }
  const String name = Trim(Config::ConvertExtension(file));
  SetUp();
  bool empty;
  bool found;
  {
    std::lock_guard lock(R().mutex);
    empty = R().filelist.empty();
    // Both forms are needed: a listed "a.b.png" is stored as "a.b", which a request for "a.b"
    // matches uncut and one for "a.b.png" matches only after the cut.
    found = R().filelist.count(std::u16string(name.View())) > 0 ||
            R().filelist.count(std::u16string(CutExtension(name).View())) > 0;
  }
  if (empty) return !_getData(name).IsNull();
  return found;
}

ByteArray AssetReader::GetCustomResource(const String& customFolder, const String& file) {
  std::u16string folder(customFolder.IsNull() ? u"" : customFolder.View());
  for (char16_t& c : folder) {
    if (c == u'\\') c = u'/';
  }
  return FirstFound(GetAccessFilesList(file), [&folder](const String& candidate) -> ByteArray {
    // A candidate never climbs out of the custom folder.
    if (candidate.View().find(u"..") != std::u16string_view::npos) return {};
    std::u16string path = folder + u"/" + std::u16string(candidate.View());
    for (char16_t& c : path) {
      if (c == u'\\') c = u'/';
    }
    const std::filesystem::path p(String(path).ToUtf8());
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as missing instead of throwing,
    // and the search goes on.
    if (!std::filesystem::is_regular_file(p, ec)) return {};
    return FileIo::ReadFile(p);
  });
}

std::vector<String> AssetReader::ParseFileList(const ByteArray& list) {
  std::vector<String> names;
  if (list.IsNull()) return names;
  const String text = StringUtil::GetString(list);
  int32_t start = 0;
  // For "a.png\r\nb" the first pass ends at 6, Trim drops the "\r" and "a" is stored; the second
  // takes "b" from 7 to 8, and start 9 ends the loop. A text ending in "\n" gives one last empty
  // line, which is skipped.
  while (start <= text.Length()) {
    int32_t end = text.IndexOf(u'\n', start);
    if (end < 0) end = text.Length();
    const String line = Trim(text.Substring(start, end - start));
    if (line.Length() > 0) names.push_back(CutExtension(line));
    start = end + 1;
  }
  return names;
}

void AssetReader::ResetForTest() {
  std::lock_guard lock(R().mutex);
  // The null country makes the next SetUp read density and locale again.
  R().country = String();
  R().language = String();
  R().dpi = DPI_LDPI;
  R().crcTable = LongArray();
  R().encrypt = false;
  R().listLoaded = false;
  R().filelist.clear();
}

}  // namespace orvel
