// The maker's app list: packaged, stored on the device (scrambled) and
// refreshed from the common server at start.

#include <string>

#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/AssetReader.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// Empty parts are kept, so columns stay aligned: "a,,b" gives "a", "" and "b". An empty text gives
// one empty part, so the result always has a first element.
std::vector<String> SplitAt(const String& text, char16_t sep) {
  std::vector<String> parts;
  std::u16string_view rest = text.View();
  for (;;) {
    const size_t at = rest.find(sep);
    parts.emplace_back(std::u16string(rest.substr(0, at)));
    if (at == std::u16string_view::npos) break;
    rest.remove_prefix(at + 1);
  }
  return parts;
}

// Besides the space this strips tab through carriage return, so the "\r" of a "\r\n" line end does
// not reach the number parser.
String Trimmed(const String& text) {
  std::u16string_view v = text.View();
  auto blank = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  while (!v.empty() && blank(v.front())) v.remove_prefix(1);
  while (!v.empty() && blank(v.back())) v.remove_suffix(1);
  return String(std::u16string(v));
}

// Changes A to Z only; the language cells are later compared with the lower-case "ja" and "en".
String Lower(const String& text) {
  std::u16string s(text.View());
  for (char16_t& c : s) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return String(s);
}

// Keeps -1 as it is and turns anything lower into 0: "-1" stays -1, "-5" becomes 0, "20" stays 20.
int32_t DateOf(const String& cell) {
  const int64_t v = JLong::ParseLong(Trimmed(cell));
  return static_cast<int32_t>(v < -1 ? 0 : v);
}

bool DevelopBuild() { return Config::DEBUG.load() || ActionReplay::RunningMode() == ActionReplay::Modes::Play; }

}  // namespace

// The data is an int stamp followed by a text table. The table's first line names the column
// number held at each position, so columns may come in any order or be left out. `date` stays -1
// until the whole table has been read, so a caller sees a real stamp only with a complete list.
std::vector<GameAppli> OrvelBase::LoadAppList(const ByteArray& data, int32_t& date) {
  date = -1;
  std::vector<GameAppli> list;
  if (data.IsNull() || data.Length() == 0) return list;
  const auto in = std::make_shared<ByteArrayInputStream>(data);
  const int32_t stamp = StreamUtil::ReadInt(in);
  const String table = StreamUtil::ReadString(in);
  if (table.IsNull()) throw IllegalFileException(String(u"app list without a table"));
  const std::vector<String> lines = SplitAt(table, u'\n');
  std::array<int32_t, APPLIST_COLUMNS> position{};
  // -1 marks a column the header does not name; its field then keeps the default of GameAppli.
  position.fill(-1);
  const std::vector<String> header = SplitAt(lines[0], u',');
  for (size_t i = 0; i < header.size(); ++i) {
    const int32_t column = JInteger::ParseInt(Trimmed(header[i]));
    if (column < 0 || column >= APPLIST_COLUMNS) {
      throw IllegalFileException(String(u"app list column ") + String(std::to_string(column)));
    }
    // A header "0,10,2" gives position[0] = 0, position[10] = 1 and position[2] = 2. If a number
    // is repeated, the later position wins.
    position[static_cast<size_t>(column)] = static_cast<int32_t>(i);
  }
  for (size_t l = 1; l < lines.size(); ++l) {
    const std::vector<String> cells = SplitAt(lines[l], u',');
    // Tells two cases apart: a column absent from the header gives null and is skipped, while a
    // line too short for a named column rejects the whole list.
    auto cell = [&](int32_t column) -> const String* {
      const int32_t at = position[static_cast<size_t>(column)];
      if (at < 0) return nullptr;
      if (at >= static_cast<int32_t>(cells.size())) {
        throw IllegalFileException(String(u"app list line ") + String(std::to_string(l)) + u" is short");
      }
      return &cells[static_cast<size_t>(at)];
    };
    GameAppli app;
    if (const String* c = cell(0)) app.Pid = JInteger::ParseInt(Trimmed(*c));
    if (const String* c = cell(1)) app.Language = Lower(Trimmed(*c));
    // Names, packages and ids are taken untrimmed, unlike the number and language cells.
    if (const String* c = cell(2)) app.Name = *c;
    if (const String* c = cell(10)) app.AndPkg = *c;
    if (const String* c = cell(11)) app.AndPrice = JInteger::ParseInt(Trimmed(*c));
    if (const String* c = cell(12)) app.AndDate = DateOf(*c);
    if (const String* c = cell(20)) app.IOSId = *c;
    if (const String* c = cell(21)) app.IOSPrice = JInteger::ParseInt(Trimmed(*c));
    if (const String* c = cell(22)) app.IOSDate = DateOf(*c);
    if (const String* c = cell(23)) app.IOSPkg = *c;
    list.push_back(std::move(app));
  }
  date = stamp;
  return list;
}

// Offers the packaged list, then the stored one, and keeps whichever has the newer stamp. Each
// source has its own catch, so a broken one does not stop the other.
void OrvelBase::LoadAppList() {
  auto take = [this](const char16_t* source, const ByteArray& data) {
    if (data.IsNull()) return;
    try {
      int32_t date = -1;
      // Parsed into a local list before the lock is taken, so a bad table throws without touching
      // the held one.
      std::vector<GameAppli> list = LoadAppList(data, date);
      std::lock_guard lock(stateLock_);
      // Strictly newer: with a packaged stamp of 5, a stored list of 5 or 3 is ignored and one of
      // 6 replaces it.
      if (date > appListDate_) {
        appList_ = std::move(list);
        appListDate_ = date;
      }
    } catch (const std::exception& e) {
      Log::Info(String(u"LoadAppList: ") + source, e);
    }
  };
  try {
    take(APPLIST_RESOURCE, AssetReader::GetData(String(APPLIST_RESOURCE)));
  } catch (const std::exception& e) {
    Log::Info(String(u"LoadAppList: ") + APPLIST_RESOURCE, e);
  }
  try {
    if (Storage::Exists(Storage::MEDIA_DATAFOLDER, String(APPLIST_FILE))) {
      ByteArray stored = Storage::Read(Storage::MEDIA_DATAFOLDER, false, String(APPLIST_FILE));
      // Decodes in place, undoing the Encode that updateAppList applies before writing.
      if (!stored.IsNull()) Encrypter::Decode(stored);
      take(APPLIST_FILE, stored);
    }
  } catch (const std::exception& e) {
    Log::Info(String(u"LoadAppList: ") + APPLIST_FILE, e);
  }
}

String OrvelBase::GetCommonServer() {
  std::lock_guard lock(stateLock_);
  // Chosen at the first call and then cached, so a later change of the debug flag or replay mode
  // does not move the server.
  if (commonServer_.IsNull()) commonServer_ = DevelopBuild() ? COMMON_SERVER_DEVELOP.Get() : COMMON_SERVER_PUBLIC.Get();
  return commonServer_;
}

ByteArray OrvelBase::ConnectAppList(int32_t localFileDate) {
  if (!IsUpdateAppList.load()) return ByteArray();
  const ByteArray answer = Connect(GetCommonServer() + u"com/cgi/appli.php?mode=update&date=" +
                                   String(std::to_string(localFileDate)));
  // An empty answer is turned into a null array, the single "nothing new" sign that updateAppList
  // tests for.
  return answer.IsNull() || answer.Length() == 0 ? ByteArray() : answer;
}

int32_t OrvelBase::GetAppListDate() const {
  std::lock_guard lock(stateLock_);
  return appListDate_;
}

void OrvelBase::updateAppList() {
  try {
    // GetAppListDate releases stateLock_ before the request goes out, so readers of the list are
    // not held up by the network.
    const ByteArray data = ConnectAppList(GetAppListDate());
    if (data.IsNull()) return;
    int32_t date = -1;
    // Parsing comes before any change, so a malformed answer reaches neither the held list nor the
    // file.
    std::vector<GameAppli> list = LoadAppList(data, date);
    {
      std::lock_guard lock(stateLock_);
      // Unlike LoadAppList, no stamps are compared: the server's list replaces the held one even
      // if its stamp is not higher.
      appList_ = std::move(list);
      appListDate_ = date;
    }
    // The scrambling works on a copy, leaving the received bytes as they were.
    ByteArray stored(data.Length());
    std::copy(data.Data(), data.Data() + data.Length(), stored.Data());
    Encrypter::Encode(stored);
    Storage::Write(Storage::MEDIA_DATAFOLDER, false, String(APPLIST_FILE), stored);
  } catch (const std::exception& e) {
    // The held list stays; the next start asks again.
    Log::Info(String(u"applist"), e);
  }
}

std::vector<GameAppli> OrvelBase::GetAppList(bool languageOnly, bool releaseOnly) {
  bool empty = false;
  {
    std::lock_guard lock(stateLock_);
    empty = appList_.empty();
  }
  // LoadAppList takes stateLock_ itself, so it is called between the two locked sections. While
  // the list stays empty, every call here tries the sources again.
  if (empty) LoadAppList();
  const int32_t language = Language::Get();
  const int32_t type = Config::APPLI_TYPE.load();
  std::vector<GameAppli> result;
  std::lock_guard lock(stateLock_);
  for (const GameAppli& app : appList_) {
    if (languageOnly) {
      const bool none = String::IsNullOrEmpty(app.Language);
      // Only Japanese and English filter by language; under any other setting each row passes. In
      // English, rows marked "en" or unmarked pass and "ja" is dropped.
      const bool passes = none || (language != Language::JAPANESE && language != Language::ENGLISH) ||
                          (language == Language::JAPANESE && app.Language == String(u"ja")) ||
                          (language == Language::ENGLISH && app.Language == String(u"en"));
      if (!passes) continue;
    }
    if (releaseOnly) {
      if (type == Config::APPLITYPE_ANDROID && !app.IsReleaseAndroid()) continue;
      if (type == Config::APPLITYPE_IPHONE && !app.IsReleaseIOS()) continue;
      // On Steam no row counts as released, so releaseOnly gives an empty result there.
      if (type == Config::APPLITYPE_STEAM) continue;
    }
    // Rows are copied out, so the caller can use the result without the lock while an update swaps
    // the held list.
    result.push_back(app);
  }
  return result;
}

}  // namespace orvel
