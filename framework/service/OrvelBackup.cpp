// The client's backups: the reservation kept in the preferences, the
// automatic period, the backup thread with its holds, and the upload to the
// backup server.

#include <algorithm>
#include <climits>
#include <string_view>

#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/Compressor.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JRandom.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

constexpr int64_t kRandomIntervalSpan = 345600000;  // 4 days
constexpr int64_t kRandomIntervalLeast = 259200000;  // 3 days
constexpr int64_t kHoldAfterSuccess = 180000;
constexpr int64_t kHoldWithoutData = 30000;

// The hold after a failed attempt, by the failures that came before it.
int64_t HoldAfterFailure(int32_t failedBefore) {
  // backupThread passes the count as it stood before the current failure, so the first failure in
  // a row takes case 0, and the fourth and later ones wait the full hour.
  switch (failedBefore) {
    case 0: return 300000;
    case 1: return 600000;
    case 2: return 1800000;
    default: return 3600000;
  }
}

bool DevelopBackupBuild() {
  return Config::DEBUG.load() || ActionReplay::RunningMode() == ActionReplay::Modes::Play;
}

// Seconds of the trusted clock, as the preferences keep them.
int32_t NowSeconds() {
  // The preferences hold these times as 32-bit ints, so a negative clock becomes 0 and a huge one
  // stays at INT32_MAX instead of wrapping.
  return static_cast<int32_t>(std::clamp<int64_t>(ClockTime::GetTime() / 1000, 0, INT32_MAX));
}

String Pref(const char16_t* key) { return String(key); }

void ReserveOnUi() {
  // The final true makes the caller wait for the UI thread, so the reservation is already stored
  // when backupThread begins its hold.
  IApplication::RunOnUiThread(
      [] {
        PlayerPrefs::SetInt(Pref(OrvelBase::BACKUP_RESERVE_PREF), 1);
        PlayerPrefs::Save();
      },
      true);
}

// The authority (host and port) of a base address: after "://", up to the
// next "/".
String AuthorityOf(const String& base) {
  if (base.IsNull()) return String(u"");
  std::u16string_view v = base.View();
  const size_t scheme = v.find(u"://");
  if (scheme == std::u16string_view::npos) return String(u"");
  v = v.substr(scheme + 3);
  // With no further slash, find gives npos and substr takes the whole rest. A port stays part of
  // the result.
  return String(v.substr(0, v.find(u'/')));
}

}  // namespace

void OrvelBase::Update() { UpdateBackupReserve(); }

void OrvelBase::SetBackupMethod(BackupDelegate method) {
  JRandom random(JSystem::CurrentTimeMillis());
  const int64_t drawn = random.NextInt(INT32_MAX);
  SetBackupMethod(std::move(method), drawn % kRandomIntervalSpan + kRandomIntervalLeast);
}

void OrvelBase::SetBackupMethod(BackupDelegate method, int64_t autoBackupInterval) {
  {
    // BackupUpload copies the method under the same lock, so the backup thread gets either the old
    // method or the new one, whole.
    std::lock_guard lock(backupLock_);
    backupMethod_ = std::move(method);
  }
  autoBackupInterval_.store(autoBackupInterval);
  // The value is stored before this return, so 0 or less also switches off a period set earlier in
  // this run. Backups reserved through BackupUploadReserve still go out.
  if (autoBackupInterval <= 0) return;
  IApplication::RunOnUiThread(
      [autoBackupInterval] {
        // A stored interval belongs to the period in progress. Replacing it on every call would
        // shift the due time with each new random draw.
        if (PlayerPrefs::HasKey(Pref(BACKUP_INTERVAL_PREF))) return;
        PlayerPrefs::SetInt(Pref(BACKUP_INTERVAL_PREF),
                            static_cast<int32_t>(std::min<int64_t>(autoBackupInterval / 1000, INT32_MAX)));
        PlayerPrefs::Save();
      },
      true);
}

bool OrvelBase::IsAutoBackup() {
  bool on = true;
  // The lambda writes to a local variable by reference, which works only because the call waits
  // until the UI thread has run it.
  IApplication::RunOnUiThread([&on] { on = PlayerPrefs::GetInt(Pref(BACKUP_AUTO_PREF), 1) == 1; }, true);
  return on;
}

void OrvelBase::SetIsAutoBackup(bool on) {
  IApplication::RunOnUiThread(
      [on] {
        PlayerPrefs::SetInt(Pref(BACKUP_AUTO_PREF), on ? 1 : 0);
        PlayerPrefs::Save();
      },
      true);
}

void OrvelBase::BackupUploadReserve() { ReserveOnUi(); }

int64_t OrvelBase::GetLastBackupTime() {
  int64_t seconds = 0;
  IApplication::RunOnUiThread([&seconds] { seconds = PlayerPrefs::GetInt(Pref(BACKUP_LASTDATE_PREF), 0); }, true);
  // The preference holds seconds in an int, but the product needs 64 bits: 1700000000 s becomes
  // 1700000000000 ms.
  return seconds * 1000;
}

bool OrvelBase::IsBackupRunning() const {
  std::lock_guard lock(backupLock_);
  return thBackupThread_ != nullptr;
}

void OrvelBase::UpdateBackupReserve() {
  {
    std::lock_guard lock(backupLock_);
    // This runs every frame, so the cheap exits come first. While a backup thread works or holds,
    // the automatic period is not checked either; one that ends meanwhile is noticed on a later
    // frame.
    if (thBackupThread_ || !backupMethod_) return;
  }
  if (!IsStart()) return;
  const int64_t interval = autoBackupInterval_.load();
  if (IsAutoBackup() && interval > 0) {
    const String lastKey = Pref(BACKUP_LASTTIME_PREF);
    // The stored interval is gone once a period has run out. Until SetBackupMethod stores another,
    // the interval in memory serves: 568000000 ms gives a limit of 568000 s.
    const int32_t limit = PlayerPrefs::GetInt(Pref(BACKUP_INTERVAL_PREF),
                                              static_cast<int32_t>(std::min<int64_t>(interval / 1000, INT32_MAX)));
    const int32_t now = NowSeconds();
    // A clock set back starts the period again rather than waiting for the
    // old start to come round.
    if (!PlayerPrefs::HasKey(lastKey) || now < PlayerPrefs::GetInt(lastKey, 0)) {
      PlayerPrefs::SetInt(lastKey, now);
      PlayerPrefs::Save();
    } else if (static_cast<int64_t>(now) - PlayerPrefs::GetInt(lastKey, 0) > limit) {
      // The comparison is strict: with a start at 1000 and a limit of 568000, the backup is due at
      // 569001, not at 569000. Moving the start to now in the same step keeps the next frame from
      // finding the period due again.
      PlayerPrefs::SetInt(Pref(BACKUP_RESERVE_PREF), 1);
      PlayerPrefs::SetInt(lastKey, now);
      // The next period takes the interval of the next SetBackupMethod.
      PlayerPrefs::DeleteKey(Pref(BACKUP_INTERVAL_PREF));
      PlayerPrefs::Save();
    }
  }
  if (PlayerPrefs::GetInt(Pref(BACKUP_RESERVE_PREF), 0) != 1) return;
  std::lock_guard lock(backupLock_);
  // The lock was released after the first check, so the pointer is tested again before it is
  // overwritten.
  if (thBackupThread_) return;
  thBackupThread_ = std::make_shared<JThread>([this] { backupThread(); });
  try {
    thBackupThread_->Start();
  } catch (const std::exception& e) {
    // The reservation is still 1 here, so clearing the pointer lets a later frame try again.
    thBackupThread_.reset();
    Log::Info(String(u"the backup thread did not start"), e);
  }
}

void OrvelBase::backupThread() {
  // The destructor runs on every way out, after the hold has been slept through. Until then the
  // pointer stays set and UpdateBackupReserve starts no other thread, which is how the hold delays
  // the next attempt.
  struct Ended {
    OrvelBase* self;
    ~Ended() {
      std::lock_guard lock(self->backupLock_);
      self->thBackupThread_.reset();
    }
  } ended{this};
  IApplication::RunOnUiThread([] { PlayerPrefs::DeleteKey(Pref(BACKUP_RESERVE_PREF)); }, true);
  int64_t hold = 0;
  try {
    if (BackupUpload()) {
      failedBackupCount_.store(0);
      hold = kHoldAfterSuccess;
    } else {
      // No method, no data or offline is not counted as a failure: the reservation returns, the
      // failure count stays as it is and the short hold applies.
      ReserveOnUi();
      hold = kHoldWithoutData;
    }
  } catch (const std::exception& e) {
    Log::Info(String(u"backup upload failed"), e);
    // Reserving before the sleep keeps the request in the preferences if the process ends during
    // the hold.
    ReserveOnUi();
    const int32_t failed = failedBackupCount_.load();
    JThread::Sleep(HoldAfterFailure(failed));
    // The hold above used the old count: with failed at 2 the thread sleeps 1800000 ms and then
    // stores 3. The count stops at INT32_MAX and lives in memory only, so a new process starts at
    // 0.
    failedBackupCount_.store(failed == INT32_MAX ? failed : failed + 1);
    return;
  }
  JThread::Sleep(hold);
}

bool OrvelBase::BackupUpload() {
  BackupDelegate method;
  {
    std::lock_guard lock(backupLock_);
    // The method is called on a copy with the lock released, since it may take long and may itself
    // call SetBackupMethod, which takes this lock.
    method = backupMethod_;
  }
  if (!method || OfflineMode()) return false;
  ByteArray data;
  try {
    data = method();
  } catch (const std::exception& e) {
    Log::Info(String(u"the backup method failed"), e);
    // An exception from the game's method ends like missing data, so backupThread uses the 30 s
    // hold rather than the growing ones.
    return false;
  }
  if (data.IsNull() || data.Length() == 0) return false;
  // A failed request leaves by exception here, so the dates below change only after the upload
  // went through.
  ConnectSaveSet(data);
  IApplication::RunOnUiThread(
      [] {
        const int32_t now = NowSeconds();
        PlayerPrefs::SetInt(Pref(BACKUP_LASTDATE_PREF), now);
        PlayerPrefs::DeleteKey(Pref(BACKUP_RESERVE_PREF));
        // The automatic period restarts after any successful upload, including one the game asked
        // for itself.
        PlayerPrefs::SetInt(Pref(BACKUP_LASTTIME_PREF), now);
        PlayerPrefs::Save();
      },
      true);
  Save();
  return true;
}

String OrvelBase::ConnectSaveServer() {
  const String base = DevelopBackupBuild() ? BACKUP_SERVER_DEVELOP.Get() : BACKUP_SERVER_PUBLIC.Get();
  const ByteArray answer = Connect(base + u"cgi/server.php" + MakeQuery(u"pid", Config::PID.load()) +
                                   MakeQuery(u"userid", GetUserId()));
  if (answer.IsNull()) return String(u"");
  std::string_view text(reinterpret_cast<const char*>(answer.Data()), static_cast<size_t>(answer.Length()));
  // backupBase compares the answer with a host exactly, so a trailing line break would otherwise
  // make a valid name fail.
  auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return String::FromUtf8(text);
}

String OrvelBase::backupBase() {
  const String base = DevelopBackupBuild() ? BACKUP_SERVER_DEVELOP.Get() : BACKUP_SERVER_PUBLIC.Get();
  const String name = ConnectSaveServer();
  if (name.IsEmpty()) return base;
  // The data goes only to a backup server of the build: the answer names
  // one of them, never a host of its own choosing.
  for (const String& own : {BACKUP_SERVER_DEVELOP.Get(), BACKUP_SERVER_PUBLIC.Get()}) {
    // The whole authority must match, port included. The address is rebuilt with a closing slash
    // because ConnectSaveSet appends the script path directly.
    if (own.StartsWith(u"https://") && AuthorityOf(own) == name) return u"https://" + name + u"/";
  }
  Log::Info(String(u"the backup server the service named is not one of the build's: the build's own is used"),
            nullptr);
  return base;
}

void OrvelBase::ConnectSaveSet(const ByteArray& data) {
  const ByteArray body = Compress(data, true);
  const String base = backupBase();
  const String user = Config::PID.load() == 85 ? GetNetUserId() : GetUserId();
  Connect(base + u"cgi/savedata.php" + MakeQuery(u"mode", u"set") + MakeQuery(u"pkg", OrvelPlugin::GetPackageName()) +
              MakeQuery(u"userid", user),
          body);
}

ByteArray OrvelBase::Compress(const ByteArray& data, bool verify) {
  if (data.IsNull() || data.Length() == 0) return data;
  try {
    const ByteArray compressed = Compressor::Compress(data);
    // Data that does not shrink, fails the round trip or makes the compressor throw is sent plain,
    // so compression trouble does not stop a backup.
    if (compressed.IsNull() || compressed.Length() >= data.Length()) return data;
    if (verify && !SequenceEqual(Compressor::Expand(compressed), data)) return data;
    // The three marker bytes tell a reader that a compressed block follows: a block of 400 bytes
    // gives 403.
    ByteArray out(compressed.Length() + 3);
    out[0] = 'Z';
    out[1] = 'I';
    out[2] = 'P';
    std::copy(compressed.Data(), compressed.Data() + compressed.Length(), out.Data() + 3);
    return out;
  } catch (const std::exception&) {
    return data;
  }
}

}  // namespace orvel
