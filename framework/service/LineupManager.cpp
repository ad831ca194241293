#include "framework/service/LineupManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/JString.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

StringArray Pieces(const String& text, const char16_t* sep) { return StringUtil::Split(text, sep, false, false, false); }

std::unique_ptr<JarInflater> OpenArchive() {
  const ByteArray bytes = Storage::Read(Storage::MEDIA_RESOURCE, false, LineupManager::ARCHIVE);
  if (bytes.IsNull()) return nullptr;
  return std::make_unique<JarInflater>(bytes);
}

ByteArray ArchiveFile(JarInflater* jar, const String& name) {
  if (!jar || !jar->Exist(name)) return ByteArray();
  return jar->GetData(name);
}

String Text(const ByteArray& bytes) { return bytes.IsNull() ? String() : JString::New(bytes, u"UTF-8"); }

int64_t SaturatedAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  return __builtin_add_overflow(a, b, &sum) ? (b > 0 ? INT64_MAX : INT64_MIN) : sum;
}

// The picture of an entry from the archive, the device copy, then (when
// `download`) the service, stored on the device before it is decoded.
bool LoadEntryImage(LineupData& entry, JarInflater* jar, bool download) {
  if (entry.image_) return true;
  try {
    const String name = entry.GetFileName();
    if (!Storage::IsPlainName(name)) throw sys::FormatException(String(u"line-up picture name ") + name);
    ByteArray bytes = ArchiveFile(jar, name);
    if (bytes.IsNull()) bytes = LineupManager::GetPreferences(name);
    if (bytes.IsNull() && download) {
      const Array<ByteArray> pieces = OrvelBase::GetInstance().ConnectLineupImage(name);
      if (!pieces.IsNull() && pieces.Length() > 0 && !pieces[0].IsNull()) {
        bytes = pieces[0];
        LineupManager::PutPreferences(name, bytes);
      }
    }
    if (bytes.IsNull()) return false;
    entry.image_ = Image::Load(bytes, Image::Format::Default, Image::Filter::Default);
    return entry.image_ != nullptr;
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager picture", e);
    entry.image_.reset();
    return false;
  }
}

// --- the editor's development folder ---
// The list, its update time and the pictures kept beside the project's
// resources, so a list changed on the service reaches the packaged archive.
// Only a folder that exists is written: a run outside a project tree
// leaves the disk alone.

std::filesystem::path DevelopmentPath() { return std::filesystem::path(LineupManager::GetDevelopmentFolder().ToUtf8()); }

bool SameBytes(const ByteArray& a, const ByteArray& b) {
  return !a.IsNull() && !b.IsNull() && a.Length() == b.Length() && std::equal(a.Data(), a.Data() + a.Length(), b.Data());
}

void LogCopy(const std::filesystem::path& path) {
  Log::Println(String(u"<color=#00FFFF>[COPY] ") + String::FromUtf8(path.string()) + u"</color>");
}

// Writes one file of the development folder on the UI thread and waits for it.
void WriteDevelopmentFile(const std::filesystem::path& path, const ByteArray& bytes) {
  IApplication::RunOnUiThread(
      [&] {
        const ByteArray data = bytes.IsNull() ? ByteArray(0) : bytes;
        FileIo::ReplaceFile(path, std::span<const uint8_t>(data.Data(), static_cast<size_t>(data.Length())));
      },
      true);
}

ByteArray ReadDevelopmentFile(const std::filesystem::path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return ByteArray();
  return FileIo::ReadFile(path);
}

std::mutex g_lineupInstanceLock;
std::shared_ptr<LineupManager>& RegisteredLineup() {
  static std::shared_ptr<LineupManager> instance;
  return instance;
}

}  // namespace

// --- one entry -------------------------------------------------------------------

void LineupData::Load(int32_t gameId, const String& src) {
  gameId_ = gameId;
  const StringArray f = Pieces(src, u"@");
  auto at = [&](int32_t i) { return f.Length() > i ? f[i] : String(u""); };
  explain_ = at(0);
  url_ = at(1);
  file_ = at(2);
  priority_ = at(3).IsEmpty() ? 0 : JInteger::ParseInt(at(3));
  ratio_.clear();
  for (const String& pair : Pieces(at(4), u"&")) {
    if (pair.IsEmpty()) continue;
    const StringArray nums = Pieces(pair, u",");
    if (nums.Length() < 2) throw sys::FormatException(String(u"line-up weight ") + pair);
    ratio_.emplace_back(JInteger::ParseInt(nums[0]), JLong::ParseLong(nums[1]));
  }
}

String LineupData::GetFileName() const {
  const String id = JInteger::ToString(gameId_);
  return String(u"gm") + id + (String::IsNullOrEmpty(file_) ? String(u"") : file_) + u".png";
}

bool LineupData::LoadImage() {
  if (image_) return true;
  try {
    std::unique_ptr<JarInflater> jar = OpenArchive();
    auto closing = sys::ScopeGuard([&] {
      if (jar) jar->Close();
    });
    return LoadEntryImage(*this, jar.get(), false);
  } catch (const std::exception& e) {
    Log::Info(u"LineupData picture", e);
    return false;
  }
}

int64_t LineupData::GetRatio() const {
  if (String::IsNullOrEmpty(explain_) || String::IsNullOrEmpty(url_)) return 0;
  const int32_t self = Config::PID.load();
  if (gameId_ == self) return 0;
  const auto apps = OrvelBase::GetInstance().GetAppList(true, true);
  if (std::none_of(apps.begin(), apps.end(), [&](const GameAppli& a) { return a.Pid == gameId_; })) return 0;
  for (size_t i = 1; i < ratio_.size(); ++i) {
    if (ratio_[i].first == self && ratio_[i].second != -1) return ratio_[i].second;
  }
  if (ratio_.empty()) return 0;
  return std::max<int64_t>(0, ratio_[0].second);
}

// --- the list ----------------------------------------------------------------------

void LineupManager::setAppliLinkUrl() {
  // A device that gives no package name leaves the link without one.
  const String found = OrvelPlugin::GetPackageName();
  const String package = found.IsNull() ? String(u"") : found;
  const int32_t dot = package.LastIndexOf(u'.');
  const String shortName = dot >= 0 ? package.Substring(dot + 1) : package;
  appliLinkUrl_ = String(u"market://details?id=<0>&referrer=utm_source%3Dappli%26utm_medium%3Dhouse_ad%26utm_content%3D") +
                  shortName + u"_title%26utm_campaign%3Dbanner";
}

void LineupManager::LoadLineupList(const ByteArray& data) {
  try {
    const String text = Text(Compressor::Expand(data));
    if (text.IsNull()) throw sys::FormatException(u"line-up list does not expand");
    // columns[app][language]: the kept entry, or none.
    std::vector<std::vector<std::optional<LineupData>>> columns;
    for (const String& line : Pieces(text, u"\n")) {
      if (line.IsEmpty()) continue;
      const StringArray cols = Pieces(line, u"\t");
      const int32_t id = JInteger::ParseInt(cols[0]);
      std::vector<std::optional<LineupData>> entries;
      for (int32_t c = 1; c < cols.Length(); ++c) {
        LineupData entry;
        entry.Load(id, cols[c]);
        if (!entry.url_.Contains(u"http://")) entry.url_ = StringUtil::Replace(appliLinkUrl_, u"<0>", entry.url_);
        if (entry.GetRatio() > 0) entries.emplace_back(std::move(entry));
        else entries.emplace_back(std::nullopt);
      }
      columns.push_back(std::move(entries));
    }
    std::vector<LineupData> chosen;
    for (int32_t lang = Language::Get(); lang >= 0 && chosen.empty(); --lang) {
      for (const auto& app : columns) {
        if (static_cast<size_t>(lang) < app.size() && app[static_cast<size_t>(lang)]) {
          chosen.push_back(*app[static_cast<size_t>(lang)]);
        }
      }
    }
    lineupList_ = std::move(chosen);
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager list", e);
  }
}

std::optional<std::vector<LineupData>> LineupManager::GetLineups() {
  if (!lineupList_.empty()) return lineupList_;
  try {
    setAppliLinkUrl();
    std::unique_ptr<JarInflater> jar = OpenArchive();
    if (!jar) return lineupList_;
    auto closing = sys::ScopeGuard([&] { jar->Close(); });
    ByteArray list = GetPreferences(LIST_FILE);
    if (list.IsNull()) list = ArchiveFile(jar.get(), LIST_FILE);
    if (list.IsNull()) return std::nullopt;
    LoadLineupList(list);
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager GetLineups", e);
  }
  return lineupList_;
}

void LineupManager::Start(int32_t num) {
  setAppliLinkUrl();
  std::unique_ptr<JarInflater> jar;
  try {
    jar = OpenArchive();
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager archive", e);
    return;
  }
  if (!jar) return;
  auto closing = sys::ScopeGuard([&] { jar->Close(); });

  String updateTime = Text(GetPreferences(UPDATE_FILE));
  if (String::IsNullOrEmpty(updateTime)) updateTime = Text(ArchiveFile(jar.get(), UPDATE_FILE));
  if (updateTime.IsNull()) updateTime = String(u"");
  try {
    const Array<ByteArray> answer = OrvelBase::GetInstance().ConnectLineupList(updateTime);
    if (!answer.IsNull() && answer.Length() >= 2) {
      PutPreferences(LIST_FILE, answer[0]);
      PutPreferences(UPDATE_FILE, answer[1]);
      if (Config::OMBRA_EDITOR.load()) copyListToDevelopment(answer[0], answer[1]);
    }
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager list request", e);
  }
  ByteArray list = GetPreferences(LIST_FILE);
  if (list.IsNull()) list = ArchiveFile(jar.get(), LIST_FILE);
  if (list.IsNull()) return;
  LoadLineupList(list);
  if (Config::OMBRA_EDITOR.load()) fetchPicturesToDevelopment();

  // Counted apps: ids 0 .. COUNTED_APPS_MOST - 1.
  auto counted = [](int32_t id) { return id >= 0 && id < COUNTED_APPS_MOST; };
  int32_t highest = -1;
  for (const LineupData& e : lineupList_) {
    if (counted(e.gameId_)) highest = std::max(highest, e.gameId_);
  }
  std::vector<int32_t> counts = GetShowCount();
  if (highest >= 0 && counts.size() < static_cast<size_t>(highest) + 1) counts.resize(static_cast<size_t>(highest) + 1, 0);

  const int32_t self = Config::PID.load();
  std::vector<int64_t> weights;
  for (const LineupData& e : lineupList_) {
    int64_t w = e.GetRatio();
    if (counted(e.gameId_) && counts[static_cast<size_t>(e.gameId_)] == 0 && e.priority_ >= 1) {
      w = SaturatedAdd(w, NEVER_SHOWN_BONUS);
    }
    if (e.gameId_ == self) w = 0;
    weights.push_back(w);
  }
  JRandom random(JSystem::CurrentTimeMillis());
  std::vector<size_t> chosen;
  while (static_cast<int32_t>(chosen.size()) < num) {
    int64_t sum = 0;
    for (int64_t w : weights) sum = SaturatedAdd(sum, w);
    if (sum < 1) break;
    const int64_t r = DrawBelow(random, sum);
    size_t pick = 0;
    int64_t running = 0;
    for (; pick < weights.size(); ++pick) {
      running = SaturatedAdd(running, weights[pick]);
      if (running > r) break;
    }
    if (pick >= weights.size()) break;
    if (LoadEntryImage(lineupList_[pick], jar.get(), true)) chosen.push_back(pick);
    weights[pick] = 0;
  }
  if (static_cast<int32_t>(chosen.size()) == num) {
    std::vector<LineupData> shown;
    for (size_t i : chosen) {
      shown.push_back(lineupList_[i]);
      const int32_t id = lineupList_[i].gameId_;
      if (counted(id)) counts[static_cast<size_t>(id)] = RaisedShowCount(counts[static_cast<size_t>(id)]);
    }
    showLineups_ = std::move(shown);
    SetShowCount(std::move(counts));
  } else {
    for (LineupData& e : lineupList_) e.UnloadImage();
  }
}

String LineupManager::GetDevelopmentFolder() {
  std::filesystem::path data = std::filesystem::path(IApplication::GetDataPath().ToUtf8()).lexically_normal();
  if (!data.has_filename()) data = data.parent_path();
  const std::filesystem::path above = data.parent_path().parent_path().parent_path();
  return String::FromUtf8(above.string()) + u"/Resource/903res/lineup";
}

void LineupManager::copyListToDevelopment(const ByteArray& list, const ByteArray& updateTime) {
  try {
    const std::filesystem::path folder = DevelopmentPath();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) return;
    const std::filesystem::path listPath = folder / String(LIST_FILE).ToUtf8();
    if (!SameBytes(ReadDevelopmentFile(listPath), list)) {
      WriteDevelopmentFile(listPath, list);
      LogCopy(listPath);
    }
    WriteDevelopmentFile(folder / String(UPDATE_FILE).ToUtf8(), updateTime);
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager development list", e);
  }
}

void LineupManager::fetchPicturesToDevelopment() {
  const std::filesystem::path folder = DevelopmentPath();
  std::error_code error;
  if (!std::filesystem::is_directory(folder, error)) return;
  for (const LineupData& entry : lineupList_) {
    const String name = entry.GetFileName();
    try {
      if (!Storage::IsPlainName(name)) continue;
      const std::filesystem::path path = folder / name.ToUtf8();
      if (std::filesystem::exists(path, error)) continue;
      const Array<ByteArray> pieces = OrvelBase::GetInstance().ConnectLineupImage(name);
      if (pieces.IsNull() || pieces.Length() == 0 || pieces[0].IsNull()) {
        Log::Println(String(u"<color=#FF0000>ラインナップの画像【") + name + u"】が開発サーバーに上がっていません。</color>");
        continue;
      }
      WriteDevelopmentFile(path, pieces[0]);
      LogCopy(path);
    } catch (const std::exception& e) {
      Log::Info(u"LineupManager development picture", e);
    }
  }
}

void LineupManager::UnloadImage() {
  for (LineupData& e : lineupList_) e.UnloadImage();
  for (LineupData& e : showLineups_) e.UnloadImage();
}

int32_t LineupManager::RaisedShowCount(int32_t count) {
  if (count < 0) return count;
  return std::min(count, SHOW_COUNT_MOST - 1) + 1;
}

int64_t LineupManager::DrawBelow(JRandom& random, int64_t sum) {
  if (sum <= INT32_MAX) {
    const int32_t r = random.NextInt(static_cast<int32_t>(sum));
    return r < 0 ? r + sum : r;
  }
  // Three int draws make the 63 bits of a long, which the long draw (one
  // int) lacks.
  const auto high = static_cast<uint64_t>(random.NextInt() & INT32_MAX);
  const auto mid = static_cast<uint64_t>(random.NextInt() & INT32_MAX);
  const auto low = static_cast<uint64_t>(random.NextInt() & 1);
  return static_cast<int64_t>((high << 32 | mid << 1 | low) % static_cast<uint64_t>(sum));
}

std::shared_ptr<LineupManager> LineupManager::GetInstance() {
  std::lock_guard lock(g_lineupInstanceLock);
  return RegisteredLineup();
}

void LineupManager::SetInstance(std::shared_ptr<LineupManager> manager) {
  std::lock_guard lock(g_lineupInstanceLock);
  RegisteredLineup() = std::move(manager);
}

// --- the device copy -----------------------------------------------------------------

bool LineupManager::ExistPreferences(const String& name) {
  return Storage::Exists(Storage::MEDIA_DATAFOLDER, String(DEVICE_FOLDER) + name);
}

ByteArray LineupManager::GetPreferences(const String& name) {
  if (!ExistPreferences(name)) return ByteArray();
  return Storage::Read(Storage::MEDIA_DATAFOLDER, false, String(DEVICE_FOLDER) + name);
}

void LineupManager::PutPreferences(const String& name, const ByteArray& bytes) {
  Storage::Write(Storage::MEDIA_DATAFOLDER, false, String(DEVICE_FOLDER) + name, bytes.IsNull() ? ByteArray(0) : bytes);
}

// --- the shown counts -------------------------------------------------------------------

void LineupManager::Load(const ByteArray& data) {
  if (data.IsNull()) return;
  try {
    const auto in = std::make_shared<ByteArrayInputStream>(data);
    const int32_t n = StreamUtil::ReadShort(in);
    if (n < 0) throw sys::FormatException(u"line-up record: negative count");
    {
      std::lock_guard lock(lock_);
      showCount_.assign(static_cast<size_t>(n), 0);
    }
    for (int32_t i = 0; i < n; ++i) {
      const int8_t c = StreamUtil::ReadByte(in);
      std::lock_guard lock(lock_);
      showCount_[static_cast<size_t>(i)] = c;
    }
  } catch (const std::exception& e) {
    Log::Info(u"LineupManager record", e);
  }
}

ByteArray LineupManager::Write() const {
  std::lock_guard lock(lock_);
  if (showCount_.size() > static_cast<size_t>(INT16_MAX)) return ByteArray();
  const auto os = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteShort(os, static_cast<int16_t>(showCount_.size()));
  for (int32_t c : showCount_) StreamUtil::WriteByte(os, static_cast<int8_t>(c & 0xFF));
  return os->ToByteArray();
}

std::vector<int32_t> LineupManager::GetShowCount() const {
  std::lock_guard lock(lock_);
  return showCount_;
}

void LineupManager::SetShowCount(std::vector<int32_t> counts) {
  std::lock_guard lock(lock_);
  showCount_ = std::move(counts);
}

}  // namespace orvel
