// The client's life cycle, its record in the saves, the login and the
// requests made through the registered client.

#include <algorithm>
#include <climits>
#include <optional>
#include <string>

#include "engine/render/SceneObject.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/ByteArrayInputStream.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JLong.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "framework/runtime/util/StringUtil.h"
#include "framework/service/AnalyticsTracker.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/ITapjoy.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

// Init builds an ordered list of named start processes, restores the saved record and picks the
// server. Start then walks that list, logging in, updating the app list and calling the game's
// hooks until the "end" process marks the client started. Requests go through Connect, which logs
// in first when needed and afterwards runs Connected for the push id, pending counters and
// deferred requests. Lists and start progress shared between threads are guarded by stateLock_,
// while single values are loaded and stored one at a time. flag_ is split in two: the low 16 bits
// go into the service record and the high 16 bits into each game save.
bool DevelopBuild() { return Config::DEBUG.load() || ActionReplay::RunningMode() == ActionReplay::Modes::Play; }

// Gives -1 both for a missing id and for one that is not a number, so callers such as ConnectUser
// need only one test for "no usable id".
int32_t IdInt(const String& id) {
  if (String::IsNullOrEmpty(id)) return -1;
  try {
    return JInteger::ParseInt(id);
  } catch (const std::exception&) {
    return -1;
  }
}

// Tries decimal first, then hexadecimal after a lower-case "0x": "12" gives 12, "0x1F" gives 31
// and "abc" gives 0. A bad argument therefore cannot be told from a real 0 here; the text list
// keeps the original.
int32_t ArgumentInt(const String& text) {
  try {
    return JInteger::ParseInt(text);
  } catch (const std::exception&) {
  }
  if (text.StartsWith(u"0x")) {
    try {
      return JInteger::ParseInt(text.Substring(2), 16);
    } catch (const std::exception&) {
    }
  }
  return 0;
}

String CountryCode() {
  const JLocalePtr locale = JLocale::GetDefault();
  return locale ? locale->GetCountry() : String(u"");
}

// The layout is one count byte, then a name and a 64-bit value per entry. ReadCounters reads the
// same order, so the two must change together.
void WriteCounters(const OutputStreamPtr& os, const std::vector<OrvelBase::AccessCount>& list) {
  // The list never grows past the signed count byte (AddAccessCount).
  StreamUtil::WriteByte(os, static_cast<int8_t>(list.size()));
  for (const auto& c : list) {
    StreamUtil::WriteString(os, c.name_);
    StreamUtil::WriteLong(os, c.value_);
  }
}

std::vector<OrvelBase::AccessCount> ReadCounters(const InputStreamPtr& in) {
  const int8_t n = StreamUtil::ReadByte(in);
  // The count is a signed byte, so a stored value above 127 reads as negative. Throwing here stops
  // readRecord before it has changed any field.
  if (n < 0) throw sys::OverflowException(u"negative counter count in the service record");
  std::vector<OrvelBase::AccessCount> list;
  for (int8_t i = 0; i < n; ++i) {
    OrvelBase::AccessCount c;
    c.name_ = StreamUtil::ReadString(in);
    c.value_ = StreamUtil::ReadLong(in);
    list.push_back(std::move(c));
  }
  return list;
}

// Keeps the value inside the single byte the record gives it: 250 is stored as 100 and -7 as -1,
// where a plain cast would wrap 250 to -6.
int8_t LimitByte(int32_t v) { return static_cast<int8_t>(std::clamp(v, -1, 100)); }

// The host of an address: after "://", up to the port or the path.
String HostOf(const String& url) {
  std::u16string_view v = url.IsNull() ? std::u16string_view() : url.View();
  const size_t scheme = v.find(u"://");
  if (scheme != std::u16string_view::npos) v = v.substr(scheme + 3);
  // A bracketed host is cut after its closing bracket, because the colons inside would otherwise
  // be taken for the port mark. Without a closing bracket, npos + 1 wraps to 0 and the result is
  // empty.
  if (!v.empty() && v[0] == u'[') return String(v.substr(0, v.find(u']') + 1));
  return String(v.substr(0, v.find_first_of(u":/")));
}

// A rough test by shape: digits and exactly three dots. The range of each number is not checked,
// and an empty host gives false.
bool IsBareIp(std::u16string_view host) {
  if (!host.empty() && host[0] == u'[') return true;  // an IPv6 literal
  int dots = 0;
  for (char16_t c : host) {
    if (c == u'.') {
      ++dots;
    } else if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return dots == 3;
}

bool UnderBlockedDomain(const String& host, const String& domains) {
  for (const String& d : StringUtil::Split(domains, u",", true)) {
    // The added dot makes the match stop at a label boundary: for "bad.test", the host
    // "x.bad.test" matches but "notbad.test" does not.
    if (host == d || host.EndsWith(u"." + d)) return true;
  }
  return false;
}

}  // namespace

// --- Identity -------------------------------------------------------------------

int32_t OrvelBase::GetUserIdInt() const { return IdInt(GetUserId()); }
int32_t OrvelBase::GetFriendIdInt() const { return IdInt(GetFriendId()); }
int32_t OrvelBase::GetNetUserIdInt() const { return IdInt(GetNetUserId()); }

// latestVersion_ is filled from the login answer. While it is 0, the running version stands in, so
// a comparison before login sees no newer version.
int32_t OrvelBase::GetLatestVersion() const {
  const int32_t latest = latestVersion_.load();
  return latest != 0 ? latest : appliVersion_.load();
}

int32_t OrvelBase::GetArgumentsNum() const {
  std::lock_guard lock(stateLock_);
  return static_cast<int32_t>(arguments_.size());
}

// An index outside the list gives an empty string, not an exception. The text is copied out under
// the lock because applyLoginAnswer can replace the whole list.
String OrvelBase::GetArgument(int32_t index) const {
  std::lock_guard lock(stateLock_);
  if (index < 0 || index >= static_cast<int32_t>(arguments_.size())) return String(u"");
  return arguments_[static_cast<size_t>(index)];
}

int32_t OrvelBase::GetArgumentInt(int32_t index) const {
  std::lock_guard lock(stateLock_);
  if (index < 0 || index >= static_cast<int32_t>(argumentsInt_.size())) return 0;
  return argumentsInt_[static_cast<size_t>(index)];
}

// The reservation can only rise here: 1 for a normal save, 2 for a save of everything. A request
// for 1 while 2 is held changes nothing.
void OrvelBase::SetReserveSave(bool all) {
  const int32_t want = all ? 2 : 1;
  int32_t held = reserveSave_.load();
  // A failed exchange reloads held with the current value, so the loop also ends when another
  // thread has meanwhile stored an equal or higher request.
  while (held < want && !reserveSave_.compare_exchange_weak(held, want)) {
  }
}

// --- Start processes ------------------------------------------------------------

void OrvelBase::AddStartProcess(const String& name, int32_t taskCount, int32_t weight) {
  std::lock_guard lock(stateLock_);
  // The structure takes the weight before the task index and task count, which is not the order of
  // this method's parameters. The list order is the order in which Start runs the processes.
  processList_.push_back(StartProcess{name, weight, 0, taskCount});
}

std::vector<OrvelBase::StartProcess> OrvelBase::GetStartProcesses() const {
  std::lock_guard lock(stateLock_);
  return processList_;
}

// Progress is capped at 100 and never moves back here, so a later login reporting 25 leaves a bar
// at 100 alone. Only Init and Start set it back to zero.
void OrvelBase::SetSystemStartProgress(int32_t progress) {
  std::lock_guard lock(stateLock_);
  prgStart_[0] = std::max(prgStart_[0], std::min(progress, 100));
}

void OrvelBase::SetOnStartProgress(int32_t progress) {
  std::lock_guard lock(stateLock_);
  prgStart_[1] = std::max(prgStart_[1], std::min(progress, 100));
}

int32_t OrvelBase::GetStartProgress() const {
  std::lock_guard lock(stateLock_);
  // Without processes added by the game, the result is the mean of the two halves: system 50 and
  // game 0 give 25.
  if (!processProgressOn_) return (prgStart_[0] + prgStart_[1]) / 2;
  int64_t total = 0, done = 0;
  for (size_t i = 0; i < processList_.size(); ++i) {
    const StartProcess& p = processList_[i];
    total += p.Weight;
    // Finished processes count in full and the current one by its share of tasks. With a total
    // weight of 10 and login (weight 2) at task 1 of 2, done is 1 and the result is 10 percent.
    if (i < processNow_) {
      done += p.Weight;
    } else if (i == processNow_ && p.TaskCount != 0) {
      done += static_cast<int64_t>(p.Weight) * p.TaskIndex / p.TaskCount;
    }
  }
  return total == 0 ? 0 : static_cast<int32_t>(done * 100 / total);
}

// --- Life cycle -------------------------------------------------------------------

bool OrvelBase::CheckNetwork() const {
  // The desktop host has no reachability query: its network stack answers
  // the requests themselves.
  return true;
}

// Only leaves a mark in the preferences. The record is dropped when the next Init sees the mark
// and loads an empty array in place of the saved data.
void OrvelBase::Reset() {
  IApplication::RunOnUiThread(
      [] {
        PlayerPrefs::SetInt(String(PREF_RESET), 1);
        PlayerPrefs::Save();
      },
      true);
}

// Does nothing once init_ is set; Restart clears that flag to run it again. The order matters:
// defaults first, then the record, then the server choice, which depends on the account type the
// record may hold.
void OrvelBase::Init(int32_t ver, const String& devHost, const String& pubHost, const ByteArray& data,
                     int32_t networkLevel) {
  if (init_.load()) return;
  const bool reset = PlayerPrefs::GetInt(String(PREF_RESET), 0) == 1;
  pubHost_ = pubHost;
  Finish();
  appliVersion_ = ver;
  networkLevel_ = networkLevel;
  developHost_ = devHost;
  publicHost_ = pubHost;
  // -1 means not decided yet, 0 the development server and 1 the public one. The record may
  // replace it below; otherwise ConnectLogin settles it by the kind of build.
  accountType_ = -1;
  {
    std::lock_guard lock(stateLock_);
    accessCounter_.clear();
    userCounter_.clear();
    prgStart_ = {0, 0};
    processNow_ = 0;
    processList_.clear();
    processProgressOn_ = false;
  }
  AddStartProcess(u"login", 2, 2);
  AddStartProcess(u"applist", 1, 1);
  AddStartProcess(u"start", 1, 1);
  // Counted before OnInit so that a process added by the game can be noticed. Only then does
  // GetStartProgress switch from the mean of two halves to weights.
  const size_t builtIn = GetStartProcesses().size();
  OnInit();
  {
    std::lock_guard lock(stateLock_);
    if (processList_.size() > builtIn) processProgressOn_ = true;
  }
  // Added after OnInit so that the game's own processes run before "end", the process that sets
  // started_.
  AddStartProcess(u"end", 1, 1);

  LoadAppList();
  // An empty array makes Load return at once, so after a reset the fields keep their present
  // values, including a user id set by Restart.
  Load(reset ? ByteArray() : data);

  const int32_t type = accountType_.load();
  {
    std::lock_guard lock(stateLock_);
    commonServer_ = (type == 0 || (type == -1 && DevelopBuild())) ? COMMON_SERVER_DEVELOP.Get()
                                                                  : COMMON_SERVER_PUBLIC.Get();
  }
  // A decided account type wins over the build. Only an undecided one follows it: development host
  // for a development build, public host otherwise.
  String host = type == 0 ? devHost : type == 1 ? pubHost : DevelopBuild() ? devHost : pubHost;
  // confirmServer may replace host, so the address is completed only after it. False means the
  // player cancelled and the application is ending, so neither the boot counters nor the record
  // are touched.
  if (!OfflineMode() && !confirmServer(host, devHost)) return;
  if (host.IsNull()) host = String(u"");
  if (!host.StartsWith(u"http")) host = u"http://" + host;
  if (!host.EndsWith(u"/")) host = host + u"/";
  host_ = Http::GetHttpsUrl(host);

  // Tested before startCount_ is raised below, so a first start counts both "first_boot" and
  // "boot" and later starts only "boot".
  if (startCount_.load() == 0) AddAccessCount(ACCESSCOUNT_COMMON, u"first_boot", 1);
  AddAccessCount(ACCESSCOUNT_COMMON, u"boot", 1);
  // The counter stops at the largest value; one more step would wrap it to a negative number.
  if (startCount_.load() != INT32_MAX) startCount_.fetch_add(1);

  // Must come before Save, because Write returns an empty array while init_ is false.
  init_.store(true);
  Save();
  // The reset mark is removed only after Save, so a start broken off earlier still begins with an
  // empty record next time.
  if (PlayerPrefs::GetInt(String(PREF_RESET), 0) == 1) {
    PlayerPrefs::DeleteKey(String(PREF_RESET));
    PlayerPrefs::Save();
  }
}

// Returns false only when the player cancels. A release build with a development id and a
// development build with GUI_DIALOG set are merely told which server is used; other development
// builds with a public id are asked.
bool OrvelBase::confirmServer(String& host, const String& devHost) {
  const int32_t type = accountType_.load();
  const bool develop = DevelopBuild();
  const String title(u"ﾒｯｾｰｼﾞ");
  auto info = [&](const char16_t* text) {
    auto dialog = std::make_shared<Dialog>(Dialog::DIALOG_INFO, title);
    dialog->SetText(String(text));
    dialog->ShowSelection();
  };
  if (!develop && type == 0) {
    info(u"開発サーバーのユーザーIDです。\n開発サーバーへ接続します。");
    return true;
  }
  if (!develop || type != 1) return true;
  if (Config::GUI_DIALOG.load()) {
    info(u"本番サーバーのユーザーIDです。\n本番サーバーへ接続します。");
    return true;
  }
  auto ask = [&](int32_t kind, const char16_t* text) {
    auto dialog = std::make_shared<Dialog>(kind, title);
    dialog->SetText(String(text));
    return dialog->ShowSelection();
  };
  // Yes and No each need a second confirmation, and declining it leads back to the first question.
  for (;;) {
    const int32_t answer = ask(Dialog::DIALOG_YESNOCANCEL, u"本番サーバーのユーザーIDです。\n本番サーバーへ接続しますか？");
    if (answer == Dialog::BUTTON_YES) {
      if (ask(Dialog::DIALOG_YESNO, u"本番サーバーへ接続します。") == Dialog::BUTTON_YES) return true;
    } else if (answer == Dialog::BUTTON_NO) {
      if (ask(Dialog::DIALOG_YESNO, u"開発サーバーへ接続します。") == Dialog::BUTTON_YES) {
        // Account type, host and common server switch together. Init has already chosen the common
        // server for the public account, so leaving it would mix two environments.
        accountType_ = 0;
        host = devHost;
        std::lock_guard lock(stateLock_);
        commonServer_ = COMMON_SERVER_DEVELOP.Get();
        return true;
      }
    } else if (answer == Dialog::BUTTON_CANCEL) {
      if (FormManagerBase* fm = FormManagerBase::GetInstance()) fm->RemoveAllForms();
      if (IApplication* app = IApplication::GetCurrentApp()) app->Terminate();
      // Marks the client as initialised although Init stops here, so a further call to Init while
      // the application closes returns at once and does not ask again.
      init_.store(true);
      return false;
    } else {
      // No player answered (a native dialog off the device): asking again
      // would never end, so the public host the record names stays.
      return true;
    }
  }
}

// Runs on the UI thread and waits for it, which keeps the captured local valid. It returns false
// only when the player declines another attempt.
bool OrvelBase::checkNetworkAsking() {
  bool reached = false;
  IApplication::RunOnUiThread(
      [&] {
        const String text = Language::Japanese()
                                ? String(u"ネットワークが検出されませんでした。\n電波が無いか、通信が許可されていない可能性があります。")
                                : String(u"Network was not detected. \nOr radio waves do not, there is a "
                                         u"possibility that the communication is not permitted.");
        for (int32_t attempt = 0;; ++attempt) {
          // The half-second pause comes before repeated attempts only; the first check is
          // immediate.
          if (attempt > 0) JThread::Sleep(500);
          if (CheckNetwork()) {
            reached = true;
            return;
          }
          if (!Dialog::AskConnectionRetry(text)) return;
        }
      },
      true);
  return reached;
}

// Init must have run, otherwise this throws. If a process throws, processNow_ still points at it,
// so another call resumes with that process and does not repeat the finished ones.
void OrvelBase::Start() {
  if (!init_.load()) throw OrvelException(String(u"OrvelServiceが初期化されていません"));
  if (started_.load()) return;
  {
    std::lock_guard lock(stateLock_);
    prgStart_ = {0, 0};
  }
  if (!OfflineMode()) {
    // At the lowest level the start goes on without asking about the network. Above it, a player
    // who gives up ends the application.
    if (networkLevel_.load() > NETLEVEL_LOW && !checkNetworkAsking()) {
      try {
        if (FormManagerBase* fm = FormManagerBase::GetInstance()) fm->RemoveAllForms();
      } catch (const std::exception&) {
        // The application ends either way.
      }
      if (IApplication* app = IApplication::GetCurrentApp()) app->Terminate();
      return;
    }
    const String host = HostOf(pubHost_.Get());
    if (Config::DEBUG.load() && !host.IsEmpty() &&
        (IsBareIp(host.View()) || UnderBlockedDomain(host, BLOCKED_ABROAD_DOMAINS.Get()))) {
      OrvelPlugin::ShowToast(u"『" + host + u"』は海外でブロックされる可能性があります。\n別の名前でドメインを登録しましょう。", 1);
    }
  }
  for (;;) {
    String name;
    {
      std::lock_guard lock(stateLock_);
      // The size is read again on each pass, so a process added while another runs is still
      // reached. The lock is released before the process runs, since the processes take it
      // themselves.
      if (processNow_ >= processList_.size()) break;
      name = processList_[processNow_].Name;
    }
    if (name == String(u"login")) {
      const int32_t level = networkLevel_.load();
      // The high level always offers a retry. The middle level does so only when no network is
      // found, so a server failure with a working network does not hold up the start.
      const bool retry = level == NETLEVEL_HIGH || (level == NETLEVEL_MIDDLE && !CheckNetwork());
      // The result is not used: when the level tolerates a failed login, ConnectLogin returns
      // false and the start goes on without one.
      ConnectLogin(false, retry);
      SetSystemStartProgress(50);
    } else if (name == String(u"applist")) {
      updateAppList();
      SetSystemStartProgress(100);
    } else if (name == String(u"start")) {
      OnStart();
    } else if (name == String(u"end")) {
      SetOnStartProgress(100);
      started_.store(true);
      analytics::AnalyticsTracker::DispatchPageView();
    } else {
      OnStart(name);
    }
    std::lock_guard lock(stateLock_);
    ++processNow_;
  }
}

void OrvelBase::Restart() { Restart(String(u"")); }

// Pending asynchronous requests are handled first, while the old user id is still in place. Before
// the first Init only the reset mark is left behind.
void OrvelBase::Restart(const String& userId) {
  ExecuteAsyncConnects();
  Reset();
  if (!init_.load()) return;
  init_.store(false);
  started_.store(false);
  login_.store(false);
  userId_ = userId.IsNull() ? String(u"") : userId;
  friendId_ = String(u"");
  // Clears both halves of flag_, the service bits and the game bits.
  flag_ = 0;
  netUserId_ = String(u"");
  // The reset preference makes Init start from an empty record, keeping the
  // user id just set.
  IApplication::RunOnUiThread(
      [this] {
        Init(appliVersion_.load(), developHost_.Get(), publicHost_.Get(), ByteArray(), networkLevel_.load());
      },
      true);
  IApplication* app = IApplication::GetCurrentApp();
  // Init can end the application through the server question, in which case starting again would
  // be pointless.
  if (app && app->IsTermination()) return;
  Start();
  Save();
}

// --- Deferred requests -------------------------------------------------------------

std::vector<OrvelBase::ConnectTask> OrvelBase::GetConnectTasks() const {
  std::lock_guard lock(stateLock_);
  return connectTaskList_;
}

// --- The service record -----------------------------------------------------------

ByteArray OrvelBase::Write() {
  if (!init_.load()) return ByteArray(0);
  const auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteByte(out, static_cast<int8_t>(RECORD_VERSION));
  StreamUtil::WriteString(out, GetUserId());
  StreamUtil::WriteString(out, GetFriendId());
  StreamUtil::WriteByte(out, static_cast<int8_t>(accountType_.load()));
  StreamUtil::WriteInt(out, startCount_.load());
  // This position holds a constant 0 that readRecord reads and throws away; removing it on one
  // side would shift every later field.
  StreamUtil::WriteLong(out, static_cast<int64_t>(0));
  // Only the service half is written: 0x00050003 is stored as 3.
  StreamUtil::WriteInt(out, flag_.load() & 0xFFFF);
  StreamUtil::WriteLong(out, lastCoinTime_.load());
  std::vector<AccessCount> common, user;
  std::vector<ConnectTask> tasks;
  {
    // The lists are copied under the lock and written afterwards, so other threads are not held up
    // and the OnWrite hook runs without the lock.
    std::lock_guard lock(stateLock_);
    common = accessCounter_;
    user = userCounter_;
    tasks = connectTaskList_;
  }
  WriteCounters(out, common);
  WriteCounters(out, user);
  StreamUtil::WriteInt(out, static_cast<int32_t>(tasks.size()));
  for (const ConnectTask& t : tasks) {
    StreamUtil::WriteString(out, t.url);
    // The flag keeps a null body apart from an empty one, so a deferred request comes back in the
    // form it was queued.
    StreamUtil::WriteBoolean(out, !t.send.IsNull());
    if (!t.send.IsNull()) StreamUtil::Write(out, t.send, true);
    StreamUtil::WriteLong(out, t.time);
    StreamUtil::WriteByte(out, LimitByte(t.count));
    StreamUtil::WriteByte(out, LimitByte(t.dayMax));
    StreamUtil::WriteByte(out, LimitByte(t.countMax));
  }
  // The game's data comes last, so OnLoad can continue reading from where the client's own fields
  // end.
  OnWrite(out);
  return out->ToByteArray();
}

void OrvelBase::Load(const ByteArray& data) {
  if (data.IsNull() || data.Length() == 0) return;
  readRecord(data);
}

void OrvelBase::readRecord(const ByteArray& data) {
  const auto in = std::make_shared<ByteArrayInputStream>(data);
  // Everything is read before anything changes, so a damaged record leaves
  // the client as it was.
  const int8_t version = StreamUtil::ReadByte(in);
  const String userId = StreamUtil::ReadString(in);
  const String friendId = StreamUtil::ReadString(in);
  const int8_t accountType = StreamUtil::ReadByte(in);
  const int32_t startCount = StreamUtil::ReadInt(in);
  StreamUtil::ReadLong(in);
  const int32_t flag = StreamUtil::ReadInt(in);
  std::optional<int64_t> coinTime;
  // Version 0 records have no coin time. Reading one anyway would shift every following field, so
  // the value stays unset and the current time is kept.
  if (version > 0) coinTime = StreamUtil::ReadLong(in);
  std::vector<AccessCount> common = ReadCounters(in);
  std::vector<AccessCount> user = ReadCounters(in);
  // With 40 bytes left, at most 2 tasks are accepted, so a damaged count cannot drive the loop
  // below. When the stream reports a negative remainder, only the sign of the count is checked.
  const int32_t k = StreamUtil::ReadInt(in);
  // Each task takes at least 16 bytes: refuse counts the data cannot hold.
  if (k < 0 || (in->Remaining() >= 0 && k > in->Remaining() / 16)) {
    throw IllegalFileException(String(u"deferred request count ") + String(std::to_string(k)));
  }
  std::vector<ConnectTask> tasks;
  for (int32_t i = 0; i < k; ++i) {
    ConnectTask t;
    t.url = StreamUtil::ReadString(in);
    if (StreamUtil::ReadBoolean(in)) t.send = StreamUtil::Read(in, true);
    t.time = StreamUtil::ReadLong(in);
    t.count = StreamUtil::ReadByte(in);
    t.dayMax = StreamUtil::ReadByte(in);
    t.countMax = StreamUtil::ReadByte(in);
    tasks.push_back(std::move(t));
  }
  if (tasks.size() > static_cast<size_t>(MAX_CONNECT_TASKS)) {
    // A queue longer than the client keeps: the newest tasks stay.
    tasks.erase(tasks.begin(), tasks.end() - MAX_CONNECT_TASKS);
    Log::Info(String(u"deferred request queue full: the oldest requests are dropped"), nullptr);
  }
  userId_ = userId.IsNull() ? String(u"") : userId;
  friendId_ = friendId.IsNull() ? String(u"") : friendId;
  accountType_ = accountType;
  startCount_ = startCount;
  // The game half travels with the game saves; a record holds none.
  flag_ = flag & 0xFFFF;
  if (coinTime) lastCoinTime_ = *coinTime;
  {
    std::lock_guard lock(stateLock_);
    accessCounter_ = std::move(common);
    userCounter_ = std::move(user);
    connectTaskList_ = std::move(tasks);
  }
  // The game's part is read from the same stream after the client's fields are in place, so the
  // hook sees the restored values. An exception from it no longer undoes them.
  OnLoad(in);
}

// Waits for the UI thread because the result is written into a local of this call. Null means the
// object was not found.
ITapjoy* OrvelBase::GetTapjoy() {
  ITapjoy* found = nullptr;
  IApplication::RunOnUiThread(
      [&found] {
        if (const auto main = engine::SceneObject::Find("Main")) found = main->GetBehaviour<ITapjoy>();
      },
      true);
  return found;
}

void OrvelBase::callTapjoyBalance() {
  // The look-up and the call on the UI thread in one go: the component is
  // never used where it could be destroyed meanwhile. A worker's load does
  // not wait for it (the answer arrives as an event anyway), so the load
  // takes as many frames with the offer wall as without.
  IApplication::RunOnUiThread(
      [] {
        if (ITapjoy* tapjoy = GetTapjoy()) tapjoy->CallBalance();
      },
      false);
}

void OrvelBase::NewGame(bool take) {
  callTapjoyBalance();
  // Drops the previous game's high bits and keeps the service bits, before OnNewGame so that the
  // hook can set new ones.
  flag_.fetch_and(0xFFFF);
  OnNewGame(take);
  SetGameState(true);
}

void OrvelBase::LoadGame(const ByteArray& data) {
  callTapjoyBalance();
  loadGameBlock(data);
}

// Shared by LoadGame and RestoreGame; only the former also asks for the balance. An empty block
// changes no flags and skips the hook but still turns the game state on.
void OrvelBase::loadGameBlock(const ByteArray& data) {
  if (!data.IsNull() && data.Length() > 0) {
    const auto in = std::make_shared<ByteArrayInputStream>(data);
    const int32_t game = StreamUtil::ReadInt(in);
    // Takes the high half from the save and keeps the low half: a saved 0x00050000 with a current
    // 0x00020003 gives 0x00050003.
    flag_ = (game & ~0xFFFF) | (flag_.load() & 0xFFFF);
    OnLoadGame(in);
  }
  SetGameState(true);
}

void OrvelBase::RestoreGame(const ByteArray& data) {
  loadGameBlock(data);
  if (data.IsNull() || data.Length() < 4) return;
  const auto in = std::make_shared<ByteArrayInputStream>(data);
  const int32_t game = StreamUtil::ReadInt(in);
  // Applied a second time because OnLoadGame and SetGameState have run since; the high bits end up
  // exactly as saved, whatever those calls did to them.
  flag_ = (game & ~0xFFFF) | (flag_.load() & 0xFFFF);
}

// The counterpart of loadGameBlock: the high half of flag_ first, then the game's own data in the
// order OnLoadGame reads it.
ByteArray OrvelBase::WriteGame() {
  const auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteInt(out, flag_.load() & ~0xFFFF);
  OnWriteGame(out);
  return out->ToByteArray();
}

// --- Login ------------------------------------------------------------------------

Array<String> OrvelBase::CgiLogin(const String& userid, const String& c, const String& pkg, const String& r) {
  return cgiLogin(userid, c, pkg, r, false);
}

Array<String> OrvelBase::cgiLogin(const String& userid, const String& c, const String& pkg, const String& r,
                                  bool retry) {
  if (OfflineMode()) return Array<String>();
  String cgi = String(u"login.php") + MakeQuery(u"userid", userid) + MakeQuery(u"c", c) + MakeQuery(u"pkg", pkg) +
               MakeQuery(u"r", r);
  ByteArray body;
  // Called before MakeUrl, so the address is built from the request and body as they stand after
  // the hook.
  OnPreConnection(cgi, body);
  const Array<ByteArray> pieces = httpConnect(MakeUrl(cgi, body), body, true, false, retry);
  const ByteArray answer = pieces.IsNull() || pieces.Length() == 0 ? ByteArray() : pieces[0];
  OnPostConnection(cgi, body, answer);
  const String text = answer.IsNull() ? String(u"")
                                      : String::FromUtf8(std::string_view(reinterpret_cast<const char*>(answer.Data()),
                                                                          static_cast<size_t>(answer.Length())));
  return StringUtil::Split(text, u"\n");
}

// Needs at least five lines: latest version, time, user id, friend id and package id. It touches
// no client state, so a number that fails to parse throws without side effects.
OrvelBase::LoginAnswer OrvelBase::ReadLoginAnswer(const Array<String>& lines) {
  if (lines.IsNull() || lines.Length() < 5) {
    throw sys::IndexOutOfRangeException(u"Index was outside the bounds of the array.");
  }
  LoginAnswer answer;
  answer.latestVersion = JInteger::ParseInt(lines[0]);
  answer.time = JLong::ParseLong(lines[1]);
  answer.userId = lines[2];
  answer.friendId = lines[3];
  answer.packageId = JInteger::ParseInt(lines[4]);
  // The arguments are on the seventh line and the sixth is not read. "a,0x10,5" gives the numbers
  // 0, 16 and 5, with the same indexes as the texts.
  if (lines.Length() >= 7) {
    answer.hasArguments = true;
    for (const String& a : StringUtil::Split(lines[6], u",")) {
      answer.arguments.push_back(a);
      answer.argumentsInt.push_back(ArgumentInt(a));
    }
  }
  return answer;
}

void OrvelBase::applyLoginAnswer(const Array<String>& lines) {
  // The whole answer is parsed before the first field is set, so a malformed one does not leave a
  // new version beside an old user id.
  LoginAnswer answer = ReadLoginAnswer(lines);
  latestVersion_ = answer.latestVersion;
  userId_ = answer.userId;
  friendId_ = answer.friendId;
  pkgId_ = answer.packageId;
  // An answer without the argument line keeps the arguments already held; one with the line
  // replaces both lists under a single lock, so their indexes stay matched.
  if (answer.hasArguments) {
    std::lock_guard lock(stateLock_);
    arguments_ = std::move(answer.arguments);
    argumentsInt_ = std::move(answer.argumentsInt);
  }
  ClockTime::SetTime(answer.time, 10);
}

bool OrvelBase::ConnectLogin(bool enforce, bool retry) {
  // A login can also be triggered by Connect at other times, so the task index moves only while
  // "login" is the current start process.
  auto setLoginTask = [this](int32_t index) {
    std::lock_guard lock(stateLock_);
    if (processNow_ < processList_.size() && processList_[processNow_].Name == String(u"login")) {
      processList_[processNow_].TaskIndex = index;
    }
  };
  if (!OfflineMode()) {
    Array<String> lines;
    try {
      // The retry question covers this request only: requests of other
      // threads meanwhile keep their own setting.
      lines = cgiLogin(GetUserId(), CountryCode(), OrvelPlugin::GetPackageName(), u"0", retry);
    } catch (const std::exception&) {
      const int32_t level = networkLevel_.load();
      // The error reaches the caller when the login is enforced or the level demands it; otherwise
      // it becomes false. A malformed answer is outside this block and is thrown at every level.
      if (enforce || level == NETLEVEL_HIGH || (level == NETLEVEL_MIDDLE && !CheckNetwork())) throw;
      return false;
    }
    SetSystemStartProgress(25);
    setLoginTask(1);
    applyLoginAnswer(lines);
  }
  if (accountType_.load() == -1) accountType_ = DevelopBuild() ? 0 : 1;
  Save();
  // Must be set before the Connect call below, which would otherwise find no login and call this
  // method again.
  login_.store(true);
  // A null request sends nothing itself; it is used to run the follow-up work in Connected right
  // after the login.
  if (!OfflineMode()) Connect(String());
  SetSystemStartProgress(50);
  setLoginTask(2);
  return true;
}

// --- Requests through the registered client -------------------------------------

ByteArray OrvelBase::Connect(const String& cgi) { return Connect(cgi, ByteArray()); }

ByteArray OrvelBase::Connect(const String& cgi, const ByteArray& send) {
  const Array<ByteArray> pieces = Connect(cgi, send, false, true);
  return pieces.IsNull() || pieces.Length() == 0 ? ByteArray() : pieces[0];
}

Array<ByteArray> OrvelBase::Connect(const String& cgi, bool split) { return Connect(cgi, ByteArray(), split, true); }

// With autoLogin false, both the login beforehand and the follow-up in Connected are skipped. A
// login that returns false does not stop the request, which still goes out.
Array<ByteArray> OrvelBase::Connect(const String& cgi, const ByteArray& send, bool split, bool autoLogin) {
  OrvelBase& ks = GetInstance();
  Array<ByteArray> pieces;
  if (!cgi.IsNull()) {
    if (!OfflineMode() && !ks.IsLogin() && autoLogin) ks.ConnectLogin(false, false);
    pieces = ks.HttpConnect(ks.MakeUrl(cgi, send), send, true, split);
  }
  if (!OfflineMode() && autoLogin) ks.Connected(cgi, send, split);
  return pieces;
}

void OrvelBase::ConnectNotificationRegist(const String& gcmId) {
  if (OfflineMode()) return;
  const String cgi = String(u"notification.php") + MakeQuery(u"friendid", GetFriendId()) +
                     MakeQuery(u"mode", u"regist") + MakeQuery(u"gcmid", gcmId);
  // Uses HttpConnect directly because Connected calls this method; going through Connect would run
  // Connected again from inside itself.
  HttpConnect(MakeUrl(cgi), ByteArray(), true, false);
}

// Each of the three follow-up jobs catches its own errors, so one failure neither stops the others
// nor costs the caller the answer already received.
void OrvelBase::Connected(const String& /*cgi*/, const ByteArray& /*send*/, bool /*split*/) {
  const NotifyManager* notify = NotifyManager::GetInstance();
  if (notify != nullptr && notify->IsPushEnable()) {
    try {
      const String id = OrvelPlugin::GetGCMRegistrationId();
      if (!String::IsNullOrEmpty(id) && id != gcmId_.Get()) {
        ConnectNotificationRegist(id);
        // Stored only after the request returned, so an id whose registration failed still differs
        // and is tried again after the next request.
        gcmId_ = id;
      }
    } catch (const std::exception& e) {
      // The id is not logged: it identifies the device.
      Log::Info(String(u"push id registration failed"), e);
    }
  }
  try {
    ConnectAccessCounter();
  } catch (const std::exception&) {
    // The counts stay pending and go after the next request.
  }
  try {
    ExecuteConnectTask();
  } catch (const std::exception&) {
    // Deferred requests wait for the next run.
  }
}

// --- User operations ------------------------------------------------------------

ByteArray OrvelBase::MakeUserOperationBody(int32_t userId, const String& other) {
  const auto out = std::make_shared<ByteArrayOutputStream>();
  StreamUtil::WriteInt(out, userId);
  // The text is left out when empty, so the body is then the user id alone and not an id followed
  // by an empty string.
  if (!String::IsNullOrEmpty(other)) StreamUtil::WriteString(out, other);
  return out->ToByteArray();
}

// Offline counts as success. False means that no request was made, for lack of a numeric user id
// or because preparing it failed, while a failed request is thrown on to the caller.
bool OrvelBase::ConnectUser(const String& operationMode, const String& other) {
  if (OfflineMode()) return true;
  const int32_t userId = GetUserIdInt();
  if (userId == -1) return false;
  ByteArray body;
  String cgi;
  try {
    body = MakeUserOperationBody(userId, other);
    cgi = String(u"user_operation.php") + MakeQuery(u"pkg", OrvelPlugin::GetPackageName()) + MakeQuery(u"c", CountryCode()) +
          MakeQuery(u"mode", operationMode);
  } catch (const std::exception& e) {
    Log::Info(String(u"ConnectUser: the request could not be made"), e);
    return false;
  }
  try {
    Connect(cgi, body, false, true);
  } catch (const std::exception& e) {
    // The address is not logged: its query carries the user id.
    Log::Info(String(u"ConnectUser: user_operation.php failed"), e);
    throw;
  }
  return true;
}

}  // namespace orvel
