/*
 * Carries the game from start to title: Init loads the system save, starts the service client with
 * the record kept in that save, loads the two boot packs and starts the worker thread, in that
 * order. The worker and the UI thread meet in state_, the progress counters and, under lock_, the
 * thread handle and error details. Update turns elapsed time into fixed animation steps, hands
 * over to the title on STATE_FINISH and runs a watchdog that treats a change in the counters as a
 * sign of life. Fail and the watchdog both lead to STATE_ERROR, where a single dialog offers a
 * report or ends the game.
 */
#include "game/boot/BootForm.h"

#include <algorithm>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/net/Http.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/serial/Base64.h"
#include "framework/io/resource/Seb.h"
#include "framework/io/store/RecordStore.h"
#include "framework/io/store/Storage.h"
#include "framework/lang/Language.h"
#include "framework/platform/InterstitialAd.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/math/Graph.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/OrvelBase.h"
#include "game/online/MyMigration.h"
#include "game/online/OrvelService.h"
#include "game/boot/RecordHooks.h"
#include "game/boot/SpForm.h"
#include "game/core/AppData.h"
#include "game/core/Main.h"
#include "game/core/Counter.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/core/SurfaceManager.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

using orvel::Dialog;
using orvel::Graphics;

// One set of levels shared by a list of service calls; StartService passes the three numbers on
// for each name in the list.
struct LogLevel {
  std::initializer_list<const char16_t*> cgis;
  int32_t send, recv, query;
};

const LogLevel kLogLevels[] = {
    {{u"login", u"time"}, 2, 2, 2},
    {{u"gift"}, 1, 2, 2},
    {{u"lineup"}, 2, 1, 2},
    {{u"gamedata"}, 1, 1, 2},
    {{u"regist_score", u"get_score"}, 2, 2, 2},
    {{u"get_my_ranking", u"ranking"}, 2, 1, 2},
    {{u"counter", u"user_counter"}, 2, 2, 2},
    {{u"friend_apply", u"friend_approve", u"friend_get", u"friend_random", u"friend_refuse", u"friend_search",
      u"regist_friend"},
     2, 2, 2},
};

// A packaged file of the boot; a missing one fails naming it.
ByteArray ReadPackaged(const String& name) {
  const ByteArray bytes = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, name);
  if (bytes.IsNull()) throw orvel::IllegalFileException(name + u": the packaged file is missing");
  return bytes;
}

// ReadPackaged throws on a missing file, so Load never gets a null array and the caller never gets
// a half-made pack.
std::shared_ptr<orvel::ResourceManager> LoadPack(const String& name) {
  auto pack = std::make_shared<orvel::ResourceManager>();
  pack->SetRecordNameBits(0);
  pack->Load(ReadPackaged(name), 3);
  return pack;
}

// The game surface's size in game units (the design size before the surfaces exist).
int32_t GameWidth() { return GameView::Exists() ? GameView::GetInstance().GetGameWidth() : 240; }
int32_t GameHeight() { return GameView::Exists() ? GameView::GetInstance().GetGameHeight() : 280; }

// Rethrowing is the way to reach the object behind an exception_ptr. A null pointer, or something
// not derived from std::exception, gives an empty text, so callers can append the result without a
// check.
String ExceptionText(const std::exception_ptr& e) {
  if (!e) return u"";
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& x) {
    return sys::ExceptionText(x);
  } catch (...) {
    return u"";
  }
}

}  // namespace

BootForm::BootForm() : MyFormBase(AppData::FORMID_BOOT) {
  InstallRecordHooks();
  // A completed transfer (on the title or the migration screen) sends the
  // game back to the program's boot screen, which then takes its short road.
  MyMigration::RebootHook = [] {
    // The screen is looked up when the hook runs, not captured here, so the hook keeps no pointer
    // to a particular BootForm. If frmBoot_ is empty or another type of form, it does nothing.
    if (const auto boot = std::dynamic_pointer_cast<BootForm>(AppData::GetInstance().frmBoot_)) {
      boot->migrationReboot_ = true;
    }
  };
}

BootForm::~BootForm() {
  // The worker works on this screen: it must have ended before the screen
  // goes. Its next sleep ends it; the UI queue is served meanwhile.
  if (workerEnded_) return;
  std::shared_ptr<orvel::JThread> worker;
  {
    // The shared_ptr copy keeps the thread object alive for the Interrupt below, which then runs
    // without lock_ held.
    std::lock_guard lock(lock_);
    worker = th_;
  }
  // Set before the interrupt, so a worker woken by it already finds the flag.
  closing_ = true;
  if (worker) worker->Interrupt();
  orvel::IApplication::AwaitServingUi(workerEnded_);
}

static_assert(BootForm::RECORD_LOG_MAX * 2 == AppData::ERROR_LOG_MAX, "the damaged record takes half the error log");

// Makes one log line from the service record: a head with the byte count, then the bytes in
// Base64. Five bytes give "svc_rec(5):" (11 characters), 8 characters of Base64 and the line
// break, 20 in all. A null record is logged as 0 bytes.
String BootForm::DamagedRecordLog(const ByteArray& record) {
  const int32_t n = record.IsNull() ? 0 : record.Length();
  const String count = orvel::JInteger::ToString(n);
  // Four characters per three bytes. The line takes at most half the error
  // log, so the failure lines that follow it at a failed start (or later
  // errors) fit in the other half before the log's cap reaches its head.
  const auto line = [](const String& head, const ByteArray& bytes) {
    return head + orvel::Base64::Encode(bytes) + u"\n";
  };
  const String whole = String(u"svc_rec(") + count + u"):";
  // Computed in 64 bits, because the Base64 length of a very large record exceeds int32_t.
  if (int64_t{whole.Length()} + 1 + (int64_t{n} + 2) / 3 * 4 <= RECORD_LOG_MAX) {
    return line(whole, record.IsNull() ? ByteArray(0) : record);
  }
  // Cut: the head names the whole count and how many first bytes follow.
  // The longest head sizes the room, so the kept count fits whatever it is.
  constexpr std::u16string_view longest = u"svc_rec(2147483647,first 2147483647):";
  // Dividing by 4 first leaves whole Base64 groups of 3 bytes. If 102 characters were left, that
  // would be 25 groups, so 75 bytes are kept and encode to 100 characters.
  const int32_t room = (RECORD_LOG_MAX - static_cast<int32_t>(longest.size()) - 1) / 4 * 3;
  const int32_t keep = std::min(n, room);
  ByteArray kept(keep);
  std::copy(record.Data(), record.Data() + keep, kept.Data());
  return line(String(u"svc_rec(") + count + u",first " + orvel::JInteger::ToString(keep) + u"):", kept);
}

// The time base of both the animation steps and the watchdog. It is monotonic, so setting the
// device's clock neither jumps the animation nor trips the timeout.
int64_t BootForm::NowMillis() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

String BootForm::GetError() const {
  std::lock_guard lock(lock_);
  return error_;
}

bool BootForm::IsWorking() const {
  std::lock_guard lock(lock_);
  return th_ != nullptr;
}

String BootForm::ToString() const { return u"BootForm:" + orvel::JInteger::ToString(state_.load()); }

// --- Init ---------------------------------------------------------------------------

bool BootForm::Init() {
  MyFormBase::Init();
  // Cleared before LoadSystemSave, because InitApp sets it from there on a first start.
  firstBoot_ = false;
  LoadSystemSave();
  // Needs sysSave_ filled by LoadSystemSave, as the client's own record is one of its binary
  // fields.
  StartService();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  canvas.SetKeyRepeatInterval(10);
  canvas.SetKeyDoubleInterval(4);
  orvel::Image::SetSourceImageValidateFrames(20);
  LoadBootPacks();
  AppData& app = AppData::GetInstance();
  // Twelve zeros stand in when bank 0 yields no sprite. Otherwise the values are copied, so the
  // background data does not depend on the pack that Finish disposes of.
  spriteBg_ = IntArray(12);
  if (app.resLoad_->seb.Length() > 0 && app.resLoad_->seb[0]) {
    const IntArray sprite = app.resLoad_->seb[0]->GetSprite(0, 0);
    if (!sprite.IsNull()) {
      spriteBg_ = IntArray(sprite.Length());
      for (int32_t i = 0; i < sprite.Length(); ++i) spriteBg_[i] = sprite[i];
    }
  }
  bowWait_ = 0;
  loop_ = 0;
  // The state and the error fields are reset before the worker starts; done later, this could wipe
  // out what the worker has already reported.
  ChangeState(STATE_BOOT);
  {
    std::lock_guard lock(lock_);
    error_ = String();
    e_ = nullptr;
    eStatus_.reset();
  }
  errorShown_ = false;
  auto worker = std::make_shared<orvel::JThread>([this] { Run(); });
  {
    std::lock_guard lock(lock_);
    th_ = worker;
  }
  // Cleared before Start. Afterwards it could overwrite the end of a worker that finishes at once,
  // and the destructor would wait for an end that has already passed.
  workerEnded_ = false;
  {
    // If Start throws, no thread exists that could end, so the flag goes back to true and the
    // destructor does not wait.
    auto notStarted = sys::ScopeFailGuard([this] { workerEnded_ = true; });
    worker->Start();
  }
  // Taken after the loading above, so that time is not replayed as animation steps.
  oldUpdateTime_ = NowMillis();
  Graphics::SetOutlineQuality(1);
  // Zero means the watchdog is not armed; the next RearmWatchdog starts its time.
  timeoutTime_ = 0;
  return true;
}

// Tries one substitute for the system save. True means it is now the live save, even if writing it
// back failed; false tells the caller to try the next one.
bool BootForm::TryCandidate(const ByteArray& bytes) {
  if (bytes.IsNull() || bytes.Length() == 0) return false;
  try {
    // A trial load into a throwaway object: bytes that do not parse throw here, before the live
    // system save is touched.
    AppData::NewSystemSave()->Load(bytes);
    AppData& app = AppData::GetInstance();
    if (!app.LoadSystem(bytes)) return false;
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
    return false;
  }
  // The loaded system save stays when writing it back fails: the next
  // system save writes it.
  try {
    orvel::RecordStore::OpenRecordStore(AppData::RS_SYSTEM)->WriteRecord(AppData::RSSYS_SYSSAVE, bytes);
  } catch (const std::exception& e) {
    orvel::Log::Info(String(u"the recovered system save was not written back"), e);
  }
  return true;
}

// LoadSystem without bytes has three outcomes: true goes on with the stored save, false is a first
// start and goes to InitApp, and an exception means a damaged save, for which the substitutes are
// tried in turn.
void BootForm::LoadSystemSave() {
  AppData& app = AppData::GetInstance();
  // A transfer or a support download that a stop cut short is finished (or
  // dropped, before its mark) before any record is read.
  try {
    orvel::RecordStore::OpenRecordStore(AppData::RS_SYSTEM)->FinishPendingSet();
  } catch (const std::exception& e) {
    orvel::Log::Info(String(u"a pending record set was not finished"), e);
  }
  try {
    if (app.LoadSystem(ByteArray())) {
      UpdateRecordStore();
    } else {
      InitApp();
    }
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
    // The record places are made first, since TryCandidate writes a good substitute back into the
    // store.
    UpdateRecordStore();
    // Each candidate is read only when the one before it failed.
    const std::function<ByteArray()> candidates[] = {
        [] { return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE_MIRROR); },
        [] { return orvel::OrvelPlugin::GetPreference(u"sys"); },
        [] { return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE_BACKUP); },
    };
    bool loaded = false;
    for (const auto& read : candidates) {
      ByteArray bytes;
      // A substitute that cannot be read counts like a damaged one: the loop moves on instead of
      // leaving the boot.
      try {
        bytes = read();
      } catch (const std::exception& x) {
        if (orvel::Config::PRINT) orvel::Log::Info(&x);
        continue;
      }
      if (TryCandidate(bytes)) {
        loaded = true;
        break;
      }
    }
    // Fresh data is the last resort, after all three substitutes failed. Unlike InitApp, this road
    // leaves firstBoot_ false.
    if (!loaded) {
      app.InitSystemSaveData();
      app.TrySaveSystem();
    }
  }
  // A game saved before the slot summary existed still counts as saved.
  try {
    // A date of -1 stands for "no game saved", and ShowErrorDialog chooses its dialog by it too.
    // Writing 0 marks a save of unknown date; the change is made in memory only and not saved
    // here.
    if (app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] == -1) {
      const auto read = [](int32_t record) {
        // A damaged record reads as empty, so the next of the three is still looked at. Other
        // exceptions end the search in the outer catch.
        try {
          return orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, record);
        } catch (const orvel::IllegalFileException&) {
          return ByteArray();
        }
      };
      // The record, its backup or its mirror: the continue falls back to each.
      for (const int32_t record : {AppData::RSSYS_SAVE1, AppData::RSSYS_SAVE_BACKUP, AppData::RSSYS_SAVE_MIRROR}) {
        const ByteArray save = read(record);
        if (!save.IsNull() && save.Length() > 0) {
          app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] = 0;
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
  }
}

void BootForm::InitApp() {
  // The store must exist before UpdateRecordStore opens it.
  orvel::RecordStore::CreateRecordStore();
  UpdateRecordStore();
  firstBoot_ = true;
  AppData& app = AppData::GetInstance();
  app.InitSystemSaveData();
  app.TrySaveSystem();
  if (orvel::Config::DEBUG) ImportPackagedSave();
}

void BootForm::UpdateRecordStore() {
  // On a full or read-only data folder the places stay missing: a save adds
  // its record when it is written, and the boot goes on to the game saved.
  try {
    auto store = orvel::RecordStore::OpenRecordStore(AppData::RS_SYSTEM);
    // Closes the store on the way out even when AddRecord throws.
    const sys::ScopeGuard closing([&store] { store->CloseRecordStore(); });
    // Fills the store up to six records and leaves existing ones alone. Even indexes get 4096 and
    // odd ones 102400: a store with four records gains number 4 with 4096 and number 5 with
    // 102400.
    for (int32_t n = store->GetNumRecords(); n < 6; n = store->GetNumRecords()) {
      store->AddRecord(n % 2 == 0 ? 4096 : 102400);
    }
  } catch (const std::exception& e) {
    orvel::Log::Info(String(u"the record places were not made"), e);
  }
}

void BootForm::StartService() {
  AppData& app = AppData::GetInstance();
  orvel::OrvelBase& client = OrvelService::GetInstance();
  orvel::OrvelBase::SetOfflineMode(MyConfig::SERVICE_OFFLINE);
  const ByteArray record = app.sysSave_->bins[AppData::SYSSAVEB_ORVEL_SERVICE];
  const String dev = MyConfig::SERVICE_HOST_DEVELOP.Get();
  const String pub = MyConfig::SERVICE_HOST_PUBLIC.Get();
  try {
    client.Init(SERVICE_VERSION, dev, pub, record, SERVICE_NETWORK_LEVEL);
  } catch (const std::exception& e) {
    // A damaged record would stop every start: the client starts without
    // it. The next system save writes the fresh record over the damaged
    // one, so its bytes go into the error log first, which the support
    // report carries until a send succeeds.
    orvel::Log::Info(&e);
    // This second attempt has no catch: if the start fails for a reason other than the record, the
    // exception leaves StartService and Init.
    client.Init(SERVICE_VERSION, dev, pub, ByteArray(), SERVICE_NETWORK_LEVEL);
    app.AddErrorLog(DamagedRecordLog(record));
  }
  for (const LogLevel& level : kLogLevels) {
    for (const char16_t* cgi : level.cgis) client.SetLogLevel(cgi, level.send, level.recv, level.query);
  }
  // Counts only a start that follows a completed transfer, the flag being set by the hook from the
  // constructor.
  if (migrationReboot_) Counter::CountUp(Counter::Migration, 1);
}

void BootForm::LoadBootPacks() {
  AppData& app = AppData::GetInstance();
  // Kept in a local until its banks are checked. A pack lacking one of them throws below and never
  // becomes resLoad_, which the drawing code dereferences.
  auto load = LoadPack(u"load.dat");
  // The banks the screen draws: the background, the ground mark, the box,
  // the aircraft, the ground strip, the character and the propeller.
  for (const int32_t bank : {0, 1, 2, 3, 10, 11, 12}) {
    if (bank >= load->seb.Length() || !load->seb[bank]) {
      throw orvel::IllegalFileException(u"load.dat: no sprite bank " + orvel::JInteger::ToString(bank));
    }
  }
  app.resLoad_ = load;
  app.resConnect_ = LoadPack(u"connect.dat");
}

bool BootForm::Resume() {
  MyFormBase::Resume();
  // Restarts the time only if progress changed meanwhile or the watchdog is unarmed. Draw takes
  // out the time spent under another screen.
  RearmWatchdog(NowMillis());
  return true;
}

bool BootForm::Finish() {
  MyFormBase::Finish();
  AppData& app = AppData::GetInstance();
  if (app.resLoad_) {
    app.resLoad_->Dispose();
    // Draw tests this pointer and returns early, so it must be cleared along with the disposal.
    // resConnect_ stays loaded.
    app.resLoad_ = nullptr;
  }
  return true;
}

// May be called from the worker as well as the UI thread. The state indexes softLabels_ without a
// range check, so it must be one of the STATE_ constants that table covers.
void BootForm::ChangeState(int32_t state) {
  const auto& labels = softLabels_[static_cast<size_t>(state)];
  const int32_t left = labels[0];
  const int32_t right = labels[1];
  // Every state shows the same (no) soft keys: the worker's changes leave
  // the labels the UI thread set.
  if (orvel::IApplication::CheckUiThread()) SetSoftLabel(left, right, -1, -1);
  // The animation values are reset before state_ is published, so the UI thread does not see
  // STATE_LOAD with positions from an earlier run. The aircraft starts 20 pixels left of the box's
  // inner edge.
  if (state == STATE_LOAD) {
    airplaneH_ = 0;
    airplaneFly_ = false;
    yarrowX_ = 0;
    scroll_ = 0;
    airplaneX_ = -20;
  }
  state_ = state;
  frame_ = 0;
}

// Ends the boot with an error. The details are stored before the state changes, because
// UpdateError reads them as soon as it sees STATE_ERROR.
void BootForm::Fail(const std::exception* e, const String& message) {
  if (e != nullptr && orvel::Config::PRINT) orvel::Log::Info(e);
  {
    std::lock_guard lock(lock_);
    error_ = message;
    // The caller's exception may be gone when the dialog opens, so a new one carrying just its
    // text is kept. Its type is lost that way, which is why the report status is worked out now.
    e_ = e != nullptr ? std::make_exception_ptr(sys::Exception(sys::ExceptionText(*e))) : nullptr;
    eStatus_ = e != nullptr ? SpForm::ReportStatus(*e) : std::nullopt;
  }
  ChangeState(STATE_ERROR);
}

int32_t BootForm::StartProgress() const { return orvel::OrvelBase::GetInstance().GetStartProgress(); }

// --- Update ---------------------------------------------------------------------------

bool BootForm::Update() {
  MyFormBase::Update();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (canvas.CheckKeyPulse(orvel::Canvas::KEY_1)) orvel::Config::SHOW_DEBUG = !orvel::Config::SHOW_DEBUG;
  const int32_t state = state_.load();
  if (state == STATE_FINISH) {
    FormManager::GetInstance().ChangeCurrentForm(AppData::GetInstance().frmTitle_, false);
  } else if (state == STATE_ERROR) {
    UpdateError();
    return true;
  }
  const int64_t now = NowMillis();
  RunSteps(now);
  // Read again, since the worker may have finished or failed during the steps; the watchdog must
  // not replace that result with a timeout.
  const int32_t after = state_.load();
  if (after == STATE_BOOT || after == STATE_LOAD) {
    // Arming comes before checking, so progress made since the last pass resets the time before it
    // is compared.
    RearmWatchdog(now);
    CheckWatchdog(now);
  }
  return true;
}

int32_t BootForm::RunSteps(int64_t now) {
  FormManager::GetInstance().SetTargetFps(120);
  const auto elapsed = static_cast<int32_t>(now - oldUpdateTime_);
  // Only whole steps are taken off, and the remainder counts next time. If a step were 40 ms, 100
  // ms would run 2 steps and carry over 20 ms.
  oldUpdateTime_ += static_cast<int64_t>(elapsed / STEP_MS) * STEP_MS;
  // From 1050 ms on, the count is fixed at MAX_STEPS. oldUpdateTime_ has already moved over the
  // whole span, so the steps beyond that are dropped, not caught up later.
  const int32_t steps = elapsed < 1050 ? elapsed / STEP_MS : MAX_STEPS;
  for (int32_t i = 0; i < steps; ++i) _update();
  return std::max(steps, 0);
}

// Restarts the timeout when the worker's line marker, the load count or the service's start
// progress differs from the last values seen. A slow boot therefore goes on as long as one of them
// keeps changing.
void BootForm::RearmWatchdog(int64_t now) {
  const int32_t line = errLine_.load();
  const int32_t cnt = loadCnt_.load();
  const int32_t start = StartProgress();
  if (timeoutTime_ == 0 || line != timeoutLine_ || cnt != timeoutProgress_ || start != timeoutStart_) {
    timeoutTime_ = now;
    timeoutLine_ = line;
    timeoutProgress_ = cnt;
    timeoutStart_ = start;
  }
}

void BootForm::CheckWatchdog(int64_t now) {
  // While Jp() holds there is no timeout, however long the boot takes.
  if (Jp()) return;
  if (now - timeoutTime_ < TIMEOUT_MS) return;
  std::shared_ptr<orvel::JThread> worker;
  {
    std::lock_guard lock(lock_);
    worker = th_;
  }
  if (worker) {
    try {
      worker->Interrupt();
    } catch (const std::exception&) {
      // The worker is stopped by the state change in any case.
    }
  }
  {
    std::lock_guard lock(lock_);
    // Only the message is replaced; e_ and eStatus_ keep what they held.
    error_ = LT(u"Process has timed out.");
  }
  timeout_ = true;
  SpForm::bootTimedOut_ = true;
  ChangeState(STATE_ERROR);
}

void BootForm::_update() {
  frame_ = (frame_ + 1) % 16;
  // Goes back to 0 instead of reaching the largest int32_t, so the count never overflows.
  loop_ = (loop_ + 1) % 2147483647;
  const int32_t state = state_.load();
  if (state != STATE_LOAD && state != STATE_FINISH) return;
  if (airplaneFly_) {
    airplaneX_ += 13;
    airplaneH_ += orvel::Graph::Easing(1, 3, 3, airplaneFlyFrame_.load(), 0);
    airplaneFlyFrame_ += 1;
  } else if (loadMax_ > 0) {
    const int32_t target = orvel::Graph::Easing(0, 140, loadMax_.load(), loadCnt_.load(), 0);
    const int32_t x = airplaneX_.load();
    // Closes a fifth of the gap per step, but at least 1 and at most 5 pixels: a gap of 160 moves
    // 5, a gap of 12 moves 2, a gap of 3 moves 1. The minimum makes it arrive, and since the gap
    // is at least 1 it cannot overshoot.
    if (x < target) airplaneX_ = x + std::clamp((target - x) / 5, 1, 5);
    // One pixel per step behind the same target, stopping at 20.
    if (yarrowX_ < target && yarrowX_ <= 19) yarrowX_ += 1;
  }
  scroll_ += 5;
}

// --- the error state ---------------------------------------------------------------

void BootForm::UpdateError() {
  if (!dialog_) {
    // Update comes here on each pass, so the flag keeps the dialog from being opened again and
    // again.
    if (!errorShown_) {
      errorShown_ = true;
      ShowErrorDialog();
    }
    return;
  }
  // A sub-screen is open: the report key or the end.
  std::exception_ptr e;
  std::optional<int32_t> status;
  {
    std::lock_guard lock(lock_);
    e = e_;
    status = eStatus_;
  }
  AppData& app = AppData::GetInstance();
  if ((orvel::Canvas::GetInstance().GetKeypadState() & orvel::Canvas::KEY_POUND) != 0) {
    app.AddErrorLog(u"ｴﾗｰｺｰﾄﾞ:" + orvel::JInteger::ToString(errLine_.load()) + u"\n");
    app.AddErrorLog(u"e:" + ExceptionText(e) + u"\n");
    SpForm::Show(ExceptionText(e), false, status);
  } else {
    FormManager::GetInstance().RemoveAllForms();
  }
}

// Picks one of three dialogs: an HTTP error code of -1 offers the web site, a player without a
// saved game is asked to send a report, and otherwise the message is shown and holding the pound
// key while closing it opens the report. The callbacks capture copies and not this screen, so they
// do not depend on its lifetime.
void BootForm::ShowErrorDialog() {
  String error;
  std::exception_ptr e;
  std::optional<int32_t> status;
  {
    std::lock_guard lock(lock_);
    error = error_;
    e = e_;
    status = eStatus_;
  }
  const int32_t line = errLine_.load();
  String message = (error.IsNull() ? String(u"") : error) + u"\nｴﾗｰｺｰﾄﾞ(" + orvel::JInteger::ToString(line) + u")";
  message = orvel::StringUtil::Replace(message, u"<br>", u"\n");
  const String title = LT(u"ｴﾗｰ");
  const String eText = ExceptionText(e);
  AppData& app = AppData::GetInstance();
  auto removeAll = [] { FormManager::GetInstance().RemoveAllForms(); };
  if (orvel::Http::GetErrorCode() == -1) {
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, title);
    dialog->SetText(message);
    dialog->Show([removeAll](int32_t answer) {
      // Either answer ends the game; yes opens the site first.
      if (answer == Dialog::BUTTON_YES) orvel::Canvas::OpenBrowser(orvel::Config::URL_SITE.Get());
      removeAll();
    });
  } else if (app.sysSave_ && app.sysSave_->ints[AppData::SYSSAVEI_SAVE1_DATE] == -1) {
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_YESNO, title);
    dialog->SetText(LT(u"<0>\n問題解決の為にエラー情報を送信して頂けませんか？\n（※個人情報は送信されません）", message));
    dialog->Show([removeAll, line, eText, status](int32_t answer) {
      if (answer != Dialog::BUTTON_YES) {
        removeAll();
        return;
      }
      AppData& data = AppData::GetInstance();
      data.AddErrorLog(u"ｴﾗｰｺｰﾄﾞ:" + orvel::JInteger::ToString(line) + u"\n");
      try {
        data.AddErrorLog(u"国ｺｰﾄﾞ:" + orvel::JLocale::GetDefault()->GetCountry() + u"\n");
      } catch (const std::exception&) {
        // The country is only a help.
      }
      data.AddErrorLog(u"e:" + eText + u"\n");
      // The address only: a query can carry the session's credentials.
      data.AddErrorLog(u"http_utl:" + Main::WithoutQuery(orvel::Http::GetErrorUrl()) + u"\n");
      data.AddErrorLog(u"http_err:" + orvel::Http::GetErrorText2() + u"\n");
      SpForm::Show(eText, true, status);
    });
  } else {
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, title);
    dialog->SetText(message);
    dialog->Show([line, eText, removeAll, status](int32_t) {
      AppData& data = AppData::GetInstance();
      if ((orvel::Canvas::GetInstance().GetKeypadState() & orvel::Canvas::KEY_POUND) != 0) {
        data.AddErrorLog(u"ｴﾗｰｺｰﾄﾞ:" + orvel::JInteger::ToString(line) + u"\n");
        data.AddErrorLog(u"e:" + eText + u"\n");
        SpForm::Show(eText, false, status);
      } else {
        removeAll();
      }
    });
  }
}

// --- Draw -----------------------------------------------------------------------------

void BootForm::Draw(Graphics& g) {
  MyFormBase::Draw(g);
  const int32_t state = state_.load();
  if (state == STATE_BOOT || state == STATE_LOAD) {
    const int64_t now = NowMillis();
    RearmWatchdog(now);
    // Time under another screen (the terms, the line-up) never counts.
    if (!Active()) timeoutTime_ = now;
  }
  AppData& app = AppData::GetInstance();
  // The pack is missing before Init has loaded it and after Finish, and nothing below can be drawn
  // without it.
  if (!app.resLoad_) return;
  SmartBeginPaint(g);
  // SmartBeginPaint moves the origin; the guard puts it back on each way out, so later drawing is
  // not shifted.
  const sys::ScopeGuard origin([&g] { g.SetOrigin(0, 0); });
  app.resLoad_->DrawSeb(g, 120, 228, 1);
  try {
    if (state == STATE_LOAD) {
      String caption = LT(u"ｱﾌﾟﾘ起動中");
      if (bowWait_ == 0) {
        // Adds a dot for each multiple of WAIT below frame_, which runs from 0 to 15, so the dots
        // grow and start over when it wraps.
        for (int32_t dot = WAIT; dot < frame_; dot += WAIT) caption = caption + u".";
      }
      // The service start adds up to 10 units at 100 percent. With loadMax_ 90, loadCnt_ 45 and a
      // start progress of 50 the bar gets 50 of 100, which is 40 of its 80 pixels.
      LoadBox(g, caption, loadCnt_ + StartProgress() * 10 / 100, loadMax_ + 10);
    } else if (state == STATE_BOOT) {
      app.DrawConnecting(g, 120, 120);
    }
  } catch (const std::exception& e) {
    if (orvel::Config::PRINT) orvel::Log::Info(&e);
  }
}

void BootForm::SmartBeginPaint(Graphics& g) {
  AppData& app = AppData::GetInstance();
  const int32_t width = GameWidth();
  const int32_t height = GameHeight();
  // Tiled before the origin moves, so the background covers the surface from its corner. The 240
  // by 240 layout is then centred: on a 240 by 280 surface the origin becomes (0, 20).
  app.DrawSebRepeat(g, *app.resLoad_, 0, 0, spriteBg_, 0, width, height);
  g.SetOrigin(static_cast<float>((width - 240) / 2), static_cast<float>((height - 240) / 2));
}

void BootForm::LoadBox(Graphics& g, const String& str, int32_t cnt, int32_t num) {
  if (!Active()) return;
  AppData& app = AppData::GetInstance();
  orvel::ResourceManager& res = *app.resLoad_;
  g.SetSharpnessEnable(true, 1, 48, 48);
  const int32_t state = state_.load();
  int32_t tx = 42;
  int32_t ty = 60;
  if (state == STATE_BOOT || state == STATE_LOAD) {
    const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_DLGSEL);
    res.DrawSeb(g, 30, 60, 2, pressed ? 1 : 0);
    GameView::AddTouch(g, GameView::ID_DLGSEL, 30, 60, 183, 95, 0);
    // The contents shift by 3 and 5 pixels with the pressed box, and the clip below keeps the
    // moving pieces inside its frame.
    const int32_t bx = pressed ? 33 : 30;
    const int32_t by = pressed ? 65 : 60;
    g.SetClip(static_cast<float>(bx + 4), 0, 172, 240);
    if (res.seb.Length() > 10 && res.seb[10]) {
      const IntArray piece = res.seb[10]->GetSprite(0, 0);
      const int32_t w = piece.IsNull() ? 0 : piece[orvel::Seb::SP_W];
      // Guards the remainder below against a division by zero, and the loop against a step that
      // never advances.
      if (w > 0) {
        // C++ keeps the sign in %, so w is added and the remainder taken again. With scroll_ 5 and
        // w 40 this gives 35, less 40 is -5: the first tile starts at or left of the edge and
        // leaves no gap.
        for (int32_t x = ((-scroll_) % w + w) % w - w; x < 172; x += w) res.DrawSeb(g, bx + 4 + x, by + 4, 10, 0);
      }
    }
    if (state == STATE_LOAD) {
      const int32_t x = bx + 4 + airplaneX_;
      const int32_t y = by + 67;
      // Sprite 0 of the aircraft's bank stays at ground height while the other parts rise by
      // airplaneH_; its blend follows that height.
      const int32_t s = orvel::Graph::Easing(128, 0, 40, airplaneH_.load(), 0);
      g.SetRenderMode(1, s, 255 - s);
      res.DrawSeb(g, x, y, 3, 0);
      // Back to the normal mode, or the aircraft and the character would be drawn with the blend
      // too.
      g.SetRenderMode();
      const int32_t b = (loop_ / 2) % 2;
      const bool fly = airplaneFly_;
      res.DrawSeb(g, x, y - airplaneH_, 3, b + 1);
      res.DrawSeb(g, x, y - airplaneH_ + b, 12, fly ? 1 : 0);
      // On the ground the character changes picture every two steps: loop_ 0 and 1 give 0, 2 and 3
      // give 1, 4 and 5 give 2. Once the aircraft flies it keeps picture 3.
      res.DrawSeb(g, bx + 4 + yarrowX_, by + 84, 11, fly ? 3 : (loop_ / 2) % 3);
    }
    g.ClearClip();
    g.SetColor(3, 5, 10);
    tx = bx + 12;
    ty = by;
  } else {
    app.DrawConnecting(g, GameWidth() / 2, GameHeight() / 2);
    g.SetColor(254, 254, 254);
  }
  if (!str.IsNull()) {
    // Without a total there is no bar, which also avoids dividing by zero.
    if (num > 0) {
      // The last tenth of the bar belongs to the service start, which may
      // count past its share: the bar keeps to its 80 pixels.
      const int32_t w = std::clamp(cnt * BAR_WIDTH / num, 0, BAR_WIDTH);
      // Saved around the bar's fills so that the caption is drawn in the colour chosen above.
      const int32_t color = g.GetColor();
      g.FillRect(tx, ty + 23, w, 1, Graphics::GetColorOfRGB(255, 25, 48));
      g.FillRect(tx, ty + 24, w, 1, Graphics::GetColorOfRGB(255, 148, 148));
      g.FillRect(tx, ty + 25, w, 1, Graphics::GetColorOfRGB(255, 89, 100));
      g.FillRect(tx, ty + 26, w, 2, Graphics::GetColorOfRGB(255, 25, 48));
      g.FillRect(tx, ty + 28, w, 1, Graphics::GetColorOfRGB(255, 60, 122));
      g.SetColor(color);
    }
    g.DrawString(str, static_cast<float>(tx), static_cast<float>(ty + 8));
  }
  // Matches the call at the top; the early return for an inactive screen comes before that one, so
  // it leaves nothing switched on.
  g.SetSharpnessEnable(false);
}

}  // namespace game
