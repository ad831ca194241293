/*
 * Records mouse input frame by frame, or plays a recording back, together with the files of the
 * record folder. Create publishes Mode, Init reads the preferences, loads a replay and reserves a
 * mode, and Start makes that mode active; FrameStep then pushes or pops a record, and OnQuit
 * writes the recording and restores the files. Load swaps the player's record files for the
 * replay's and keeps the originals in the backup folder, with backupExist_ telling Restore that
 * there is something to put back.
 */
#include "framework/app/ActionReplay.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

#include "engine/host/Engine.h"
#include "engine/input/Input.h"
#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormBase.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/FileIo.h"
#include "framework/io/store/Storage.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace {

namespace fs = std::filesystem;

// The first int of a replay file tells the layouts apart: 11 or more is the old layout's record
// count, anything smaller is a version with the count after it. So 12 means twelve old records,
// while 1 means version 1.
constexpr int32_t OLD_LAYOUT_MIN = 11;
// Has to stay in 1..10: from 11 on Load would take it for an old record count, and below 1 it
// would not read the capture flag that writeRecord stores.
constexpr int32_t WRITE_VERSION = 1;

fs::path pathOf(const String& text) { return fs::path(text.ToUtf8()); }

// The record files of a folder (regular files, no half-written temporary
// ones), by name.
std::vector<fs::path> listFiles(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing folder gives an empty list, not an error; Init and Load count on this when they ask
  // whether a backup exists.
  if (!fs::is_directory(folder, ec)) return files;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    if (!e.is_regular_file() || FileIo::IsTemporaryName(e.path().filename().string())) continue;
    files.push_back(e.path());
  }
  // Directory iteration has no defined order; sorting makes Save write the files in the same order
  // each time.
  std::sort(files.begin(), files.end());
  return files;
}

void removeFiles(const std::vector<fs::path>& files) {
  for (const fs::path& f : files) fs::remove(f);
}

// A record file's name inside the record folder: one plain part.
bool isBaseName(const String& name) {
  // Load joins this name to the record folder, so separators, a colon and the dot names are
  // refused: "a/b" fails, "a.b" passes.
  if (name.IsNull() || name.Length() == 0 || name == u"." || name == u"..") return false;
  for (int32_t i = 0; i < name.Length(); ++i) {
    const char16_t c = name[i];
    if (c == u'/' || c == u'\\' || c == u':' || c == 0) return false;
  }
  return true;
}

ActionReplay::Record readRecord(const InputStreamPtr& in, bool oldLayout, bool capture) {
  ActionReplay::Record r;
  // Braced lists evaluate left to right, so these reads follow the order in the file. The old
  // layout has only these five floats and the three flags of button 0; fields it lacks keep the
  // values a new Record starts with.
  r.scrollDelta = {StreamUtil::ReadFloat(in), StreamUtil::ReadFloat(in)};
  r.position = {StreamUtil::ReadFloat(in), StreamUtil::ReadFloat(in), StreamUtil::ReadFloat(in)};
  if (!oldLayout) {
    r.wheel = StreamUtil::ReadFloat(in);
    if (capture) r.capture = StreamUtil::ReadBoolean(in);
  }
  for (size_t b = 0; b < (oldLayout ? 1u : 2u); ++b) {
    r.button[b] = StreamUtil::ReadBoolean(in);
    r.buttonDown[b] = StreamUtil::ReadBoolean(in);
    r.buttonUp[b] = StreamUtil::ReadBoolean(in);
  }
  return r;
}

// Mirrors readRecord for the new layout with capture; a change of order or fields here needs the
// same change there, and a way to tell older files apart.
void writeRecord(const OutputStreamPtr& os, const ActionReplay::Record& r) {
  for (const float v : r.scrollDelta) StreamUtil::WriteFloat(os, v);
  for (const float v : r.position) StreamUtil::WriteFloat(os, v);
  StreamUtil::WriteFloat(os, r.wheel);
  StreamUtil::WriteBoolean(os, r.capture);
  for (size_t b = 0; b < 2; ++b) {
    StreamUtil::WriteBoolean(os, r.button[b]);
    StreamUtil::WriteBoolean(os, r.buttonDown[b]);
    StreamUtil::WriteBoolean(os, r.buttonUp[b]);
  }
}

void terminateApplication() {
  if (IApplication* app = IApplication::GetCurrentApp()) app->Terminate();
  engine::Engine::Quit();
}

}  // namespace

fs::path ActionReplay::GetReplayFolder() {
  return replayFolder_.empty() ? fs::path("Assets") / "Resources" / "Replay" : replayFolder_;
}

fs::path ActionReplay::GetRecordFolder() { return pathOf(Storage::GetFolder(Storage::MEDIA_RECORDSTORE)); }

fs::path ActionReplay::GetBackupFolder() { return GetRecordFolder().parent_path() / "replay_backup"; }

void ActionReplay::Create() {
  devcmdReplayRecord_ = engine::PreferenceStore::GetString(DEVCMD_REPLAY_RECORD, u"off");
  checkReplayFile_ = CheckReplayFile();
  // Recording wins when both are asked for. This is the published Mode; the mode_ that drives
  // FrameStep is set later, in Start.
  Mode.store(devcmdReplayRecord_ == u"on" ? MODE_RECORD : checkReplayFile_ ? MODE_REPLAY : MODE_OFF);
}

bool ActionReplay::CheckReplayFile() {
  // Replay files belong to the editor's project.
  if (!Config::OMBRA_EDITOR.load()) return false;
  const String name = engine::PreferenceStore::GetString(DEVCMD_REPLAY_PLAY, u"");
  if (name.Length() == 0) return false;
  std::error_code ec;
  const fs::path folder = GetReplayFolder();
  return fs::is_directory(folder, ec) && fs::is_regular_file(folder / (name.ToUtf8() + ".bin"), ec);
}

void ActionReplay::Init() {
  if (Mode.load() != MODE_OFF) {
    Config::SHOW_DEBUG = false;
    Config::SHOW_FPS = false;
    Config::SHOW_MEM = false;
    Config::DEBUG = false;
  }
  reserveMode_ = Modes::None;
  if (CheckReplayFile()) {
    const String name = engine::PreferenceStore::GetString(DEVCMD_REPLAY_PLAY, u"");
    Load(FileIo::ReadFile(GetReplayFolder() / (name.ToUtf8() + ".bin")));
    reserveMode_ = Modes::Play;
  }
  // Checked after the replay file, so with both preferences set the file is loaded and the
  // reserved mode ends as Record.
  if (engine::PreferenceStore::GetString(DEVCMD_REPLAY_RECORD, u"off") == u"on") {
    reserveMode_ = Modes::Record;
    // A new-layout file then only supplies its record files.
    if (!oldVersion_) {
      replay_.clear();
      replayNext_ = 0;
    }
  }
  if (engine::PreferenceStore::GetString(DEVCMD_REPLAY_CAPTURE, u"off") == u"on") captureEnable_ = true;
  // Old-layout records are parked in oldReplay_ until Start meets a form past the boot and title
  // ones. Until then replay_ is empty and FrameStep plays nothing.
  if (oldVersion_ && reserveMode_ != Modes::None) {
    oldReplay_ = std::vector<Record>(replay_.begin() + static_cast<std::ptrdiff_t>(replayNext_), replay_.end());
    replay_.clear();
    replayNext_ = 0;
  }
  // Load has set backupExist_ if a new-layout replay was just put in place; restoring then would
  // undo it at once.
  if (!backupExist_ && !listFiles(GetBackupFolder()).empty()) {
    // A replay that did not end left the player's files in the backup.
    backupExist_ = true;
    Restore();
  }
}

void ActionReplay::Load(const ByteArray& data) {
  const fs::path recordFolder = GetRecordFolder();
  fs::create_directories(recordFolder);
  // The whole file is read and checked before anything on disk changes.
  const InputStreamPtr in = std::make_shared<ByteArrayInputStream>(data);
  const int32_t n = StreamUtil::ReadInt(in);
  std::vector<Record> records;
  std::vector<std::pair<String, ByteArray>> files;
  const bool oldLayout = n >= OLD_LAYOUT_MIN;
  const int32_t count = oldLayout ? n : StreamUtil::ReadInt(in);
  if (count < 0) throw IllegalFileException(u"damaged replay file: negative record count");
  for (int32_t i = 0; i < count; ++i) records.push_back(readRecord(in, oldLayout, n >= 1));
  if (!oldLayout) {
    const int32_t fileCount = StreamUtil::ReadInt(in);
    if (fileCount < 0) throw IllegalFileException(u"damaged replay file: negative file count");
    for (int32_t i = 0; i < fileCount; ++i) {
      String name = StreamUtil::ReadString(in);
      if (!isBaseName(name)) {
        throw IllegalFileException(u"replay file names a record file outside the record folder: " +
                                   (name.IsNull() ? String(u"(null)") : name));
      }
      ByteArray content = StreamUtil::Read(in, true);
      // Content stored as null is kept as an empty array, so the write at the end of Load has a
      // real array to take its span from.
      files.emplace_back(std::move(name), content.IsNull() ? ByteArray(0) : std::move(content));
    }
  }

  replay_ = std::move(records);
  replayNext_ = 0;
  oldVersion_ = oldLayout;
  backupExist_ = false;
  // The old layout carries no files, so the record folder stays as it is. backupExist_ is false
  // here, which lets Init restore a backup left by an earlier replay.
  if (oldLayout) return;

  const fs::path backupFolder = GetBackupFolder();
  const std::vector<fs::path> current = listFiles(recordFolder);
  if (listFiles(backupFolder).empty()) {
    // The player's files reach the disk before any of them is removed.
    fs::create_directories(backupFolder);
    for (const fs::path& f : current) FileIo::ReplaceFile(backupFolder / f.filename(), FileIo::ReadFile(f).Span());
  }
  // Otherwise a replay that did not end kept the player's files there, and
  // the record folder holds that replay's files: the backup stays.
  backupExist_ = true;
  // backupExist_ is already set, so if the removal or a write below throws, Restore can still
  // bring the backup back.
  removeFiles(current);
  for (const auto& [name, content] : files) FileIo::ReplaceFile(recordFolder / name.ToUtf8(), content.Span());
}

ByteArray ActionReplay::Save() {
  const fs::path recordFolder = GetRecordFolder();
  fs::create_directories(recordFolder);
  const auto out = std::make_shared<ByteArrayOutputStream>();
  // Load reads this same order: version, record count, records, file count, then a name and its
  // content for each file.
  StreamUtil::WriteInt(out, WRITE_VERSION);
  StreamUtil::WriteInt(out, static_cast<int32_t>(records_.size()));
  for (const Record& r : records_) writeRecord(out, r);
  const std::vector<fs::path> files = listFiles(recordFolder);
  StreamUtil::WriteInt(out, static_cast<int32_t>(files.size()));
  for (const fs::path& f : files) {
    StreamUtil::WriteString(out, String::FromUtf8(f.filename().string()));
    StreamUtil::Write(out, FileIo::ReadFile(f), true);
  }
  return out->ToByteArray();
}

void ActionReplay::Start(const FormBase& form) {
  // Tried on every call until a form's type name contains neither "Boot" nor "Title"; the old
  // records then start from the first one.
  if (oldVersion_ && oldReplay_) {
    const String name = form.GetTypeName();
    if (name.IndexOf(String(u"Boot")) < 0 && name.IndexOf(String(u"Title")) < 0) {
      replay_ = std::move(*oldReplay_);
      replayNext_ = 0;
      // Moving from the vector leaves the optional engaged; the reset is what tells FrameStep that
      // the old replay has been handed over.
      oldReplay_.reset();
    }
  }
  // Only the first form starts the reserved mode; later calls leave mode_ alone.
  if (!start_) {
    start_ = true;
    mode_ = reserveMode_;
  }
}

void ActionReplay::Push(bool capture) {
  // Copies the record without advancing replayNext_. FrameStep pops after pushing, so the record
  // kept is the very one played in that frame.
  if (oldVersion_ && replayNext_ < replay_.size()) {
    // An old-layout replay played while recording is kept in the new layout.
    records_.push_back(replay_[replayNext_]);
    return;
  }
  const engine::InputState& in = engine::Input::State();
  Record r;
  for (size_t b = 0; b < 2; ++b) {
    const auto button = static_cast<engine::MouseButton>(b);
    r.button[b] = in.GetMouseButton(button);
    r.buttonDown[b] = in.GetMouseButtonDown(button);
    r.buttonUp[b] = in.GetMouseButtonUp(button);
  }
  r.position = {in.MouseX(), in.MouseY(), 0};
  r.scrollDelta = {0, in.MouseWheelNotches()};
  r.wheel = in.GetAxis(engine::axis::MOUSE_SCROLL_WHEEL);
  r.capture = capture;
  records_.push_back(r);
}

std::optional<ActionReplay::Record> ActionReplay::Pop() {
  if (replayNext_ >= replay_.size()) return std::nullopt;
  return replay_[replayNext_++];
}

void ActionReplay::Restore() {
  if (!backupExist_) return;
  const fs::path recordFolder = GetRecordFolder();
  const fs::path backupFolder = GetBackupFolder();
  const std::vector<fs::path> backups = listFiles(backupFolder);
  // Clears what the replay left first; a file with no namesake in the backup would otherwise stay
  // among the player's.
  removeFiles(listFiles(recordFolder));
  fs::create_directories(recordFolder);
  for (const fs::path& f : backups) FileIo::ReplaceFile(recordFolder / f.filename(), FileIo::ReadFile(f).Span());
  // The backup goes only once every file is back.
  removeFiles(backups);
  backupExist_ = false;
}

std::optional<ActionReplay::Record> ActionReplay::FrameStep(bool paused, bool capturing, bool& capture) {
  // capture comes in as the live value and goes out as the recorded one, but only when a record
  // was popped and captureEnable_ is set; otherwise it is unchanged.
  const bool c = capture;
  // Runs before Pop, since Push looks at the record Pop is about to take. A pause stops recording
  // only, while capturing stops playback as well.
  if (mode_ == Modes::Record && !paused && !capturing) Push(c);
  if (mode_ == Modes::None || capturing) return std::nullopt;
  std::optional<Record> r = Pop();
  if (r) {
    capture = captureEnable_ ? r->capture : c;
    return r;
  }
  // Ends the application when the replay has run out. For the old layout that means the parked
  // records were handed over and used up, in Record mode too. For the new layout only Play counts:
  // Record empties replay_ in Init and would otherwise quit on its first frame.
  if (oldVersion_ ? !oldReplay_.has_value() : mode_ == Modes::Play) terminateApplication();
  return std::nullopt;
}

void ActionReplay::OnQuit() {
  // Saving has to come before Restore below, because Save packs the files now in the record folder
  // and Restore replaces them with the player's.
  if (mode_ == Modes::Record) {
    const fs::path folder = GetReplayFolder();
    fs::create_directories(folder);
    FileIo::ReplaceFile(folder / "default.bin", Save().Span());
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, String(u"ﾒｯｾｰｼﾞ"));
    dialog->SetText(u"リプレイが記録されました。\nフォルダを開きますか？");
    dialog->Show([](int32_t) {});
  }
  // Recording is asked for one run at a time; the play preference is left in place.
  engine::PreferenceStore::DeleteKey(DEVCMD_REPLAY_RECORD);
  Restore();
}

// Resets the state in memory only; files in the record and backup folders stay.
void ActionReplay::ResetForTest() {
  Mode.store(MODE_OFF);
  mode_ = reserveMode_ = Modes::None;
  records_.clear();
  replay_.clear();
  replayNext_ = 0;
  oldReplay_.reset();
  oldVersion_ = captureEnable_ = start_ = backupExist_ = checkReplayFile_ = false;
  devcmdReplayRecord_ = String();
  replayFolder_.clear();
}

}  // namespace orvel
