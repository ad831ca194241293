#pragma once
// The framework's client of the studio's online service. One client per
// process: the game derives its own from this class and registers it; until
// then GetInstance() hands out a fallback client that does nothing but hold
// the stored app list, loaded when it is made.
//
// Requests: a script name and its query become an address (MakeUrl) whose
// query travels scrambled with digests; the request goes out on the calling
// thread through its own connection when it has one (ReadyConnection),
// otherwise through the shared HTTP client.
//
// The player's credential is the user id the login answered: it travels
// only inside the scrambled query over HTTPS and is never logged.
//
// Life cycle: Init (UI thread, once per launch) reads the stored record and
// queues the start processes; Start (a worker) runs them: "login",
// "applist", "start" (the game's OnStart), the game's own steps and "end".
// Offline, nothing is sent: the login counts the client as logged in with
// its stored identity and the requests answer their offline values.

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/service/GameAppli.h"
#include "framework/service/GameDataRecord.h"
#include "framework/service/SupportTransfer.h"

namespace orvel {

class InputStream;
class ITapjoy;
class OutputStream;
struct JavaObject;

class OrvelBase {
 public:
  // The connection of one thread: requests made on that thread go through
  // it while it exists. Destroying it (or Dispose) unregisters it.
  class ConnectObject final : public HttpObject {
   public:
    ConnectObject(OrvelBase* base, JThreadPtr thread);
    ~ConnectObject() override;
    void Dispose();
    const JThreadPtr& Thread() const { return thread_; }

   private:
    JThreadPtr thread_;
    OrvelBase* base_;  // the client outlives its connections
    bool disposed_ = false;
  };

  // Server log level of a script that has none set.
  static constexpr int32_t DEFAULT_LOG_LEVEL = 222;

  OrvelBase();
  virtual ~OrvelBase();
  OrvelBase(const OrvelBase&) = delete;
  OrvelBase& operator=(const OrvelBase&) = delete;

  // The registered client, or the fallback client while none is registered.
  static OrvelBase& GetInstance();
  // Registers the game's client (nullptr unregisters it).
  static void SetInstance(std::shared_ptr<OrvelBase> client);

  // Writes the client's record into the saves.
  virtual void Save() = 0;
  virtual void SaveAll() = 0;
  // Stops the client: its started flag becomes false.
  virtual void Finish() { started_.store(false); }
  bool IsStarted() const { return started_.load(); }
  // The client's per-frame work, run by the form manager once per frame
  // before the top form's update: the backup reservation
  // (UpdateBackupReserve).
  virtual void Update();
  // Whether a game is being played (loaded or started); the form manager
  // restores the state a screen had when it first became the screen. On a
  // change the notification manager, when there is one, cancels the local
  // notifications on entering play and schedules them on leaving it.
  virtual void SetGameState(bool playing);
  bool IsPlaying() const { return isPlaying_.load(); }
  // Reserved saves are allowed; the form manager sets it when an update
  // pass fails.
  std::atomic<bool> reserveSaveEnable{true};

  // A login succeeded (or was skipped offline).
  bool IsLogin() const { return login_.load(); }
  // The deferred requests waiting to be sent (a task being sent is not among
  // them); never waits for a run in progress.
  virtual int32_t GetAsyncConnectNum();
  // Sends the deferred requests in order on the calling thread while logged
  // in and online; the first failure ends the run (a maintenance answer keeps the task
  // where it was and its attempt uncounted; any other failure puts it at the
  // end while its limits allow, else drops it).
  virtual void ExecuteConnectTask();
  // Queues a request whose answer nobody waits for: its address is made now
  // and the body copied; limits above 100 count as 100, -1 is none. Nothing
  // is sent or saved here: the queue goes with the next service record. A
  // full queue (MAX_CONNECT_TASKS) drops its oldest task, logged.
  static constexpr int32_t MAX_CONNECT_TASKS = 1024;
  static void ConnectAsync(const String& cgi, const ByteArray& send) { ConnectAsync(cgi, send, 2, 1); }
  static void ConnectAsync(const String& cgi, const ByteArray& send, int32_t count, int32_t day);
  // ExecuteConnectTask of the client, every failure swallowed.
  static void ExecuteAsyncConnects();

  // Called by the save recorder around every immediate game save.
  virtual void OnSaveGameBegin() {}
  virtual void OnSaveGameEnd() {}
  // The last word on a relative request's address; unchanged in the base.
  virtual String Proc_changeUrl(const String& url, const String& cgi);

  // Offline mode: the requests that honour it answer their offline value.
  static bool OfflineMode() { return offlineMode_.load(); }
  // Also sets IsUpdateAppList and IsUpdateLineup to the opposite.
  static void SetOfflineMode(bool offline);
  static inline std::atomic<bool> IsUpdateAppList{true};
  static inline std::atomic<bool> IsUpdateLineup{true};

  // --- Requests ---
  // "&" + name + "=" + the URL-encoded value without backspaces; empty text
  // for a null or empty value.
  static String MakeQuery(const String& name, const String& value);
  static String MakeQuery(const String& name, int32_t value);
  // An address with a query needs ScrambleSettings' query key; without it
  // these raise InvalidOperationException.
  String MakeUrl(const String& cgi);
  String MakeUrl(const String& cgi, const ByteArray& send);
  // `ks` may be null: no log level look-up, no address hook.
  static String MakeUrl(OrvelBase* ks, int32_t appliVersion, const String& userId, const String& host,
                        const String& cgi, const ByteArray& send);
  void SetLogLevel(const String& cgi, int32_t send, int32_t recv, int32_t query);
  int32_t GetLogLevel(const String& cgi) const;

  // Sends a prepared address on the calling thread's connection, else
  // through Http.
  ByteArray HttpConnect(const String& url, const ByteArray& send, bool check);
  Array<ByteArray> HttpConnect(const String& url, const ByteArray& send, bool check, bool split);
  // A connection for the calling thread; requests of this thread use it
  // until it is disposed.
  std::unique_ptr<ConnectObject> ReadyConnection();
  // A request to a host outside the service (version 100, no user id):
  // "http://" put before a host without a scheme, the HTTPS upgrade
  // applied; the first answer piece, null for a null cgi.
  static ByteArray SConnect(const String& host, const String& cgi, const ByteArray& send);

  // Developers' helpers: the Base64 text of src scrambled under the
  // program's debug key, as byte values in decimal joined by ","; empty
  // outside debug builds. Decode reverses it (null for a text that is not
  // such a list).
  static String Encode(const String& src);
  static String Decode(const String& src);

  // The service's time as text ("time.php"); offline the device time.
  String CgiTime();
  // Sets the trusted clock to the service's time read by ParseTime
  // (precision 10 ms); a time that is not a number raises FormatException
  // and changes nothing.
  void ConnectTime();
  // The service's time answer in ms: a decimal int64 (an optional sign,
  // then digits only) with blanks (space, tab to carriage return) around it.
  // Anything else, a number out of range too, raises FormatException.
  static int64_t ParseTime(const String& text);
  // The latest version the service announces, as text ("version.php");
  // offline "100".
  String CgiVersion();
  // The latest version (GetLatestVersion) := CgiVersion's answer read as an
  // int; an answer that is no number raises FormatException and changes
  // nothing.
  void ConnectVersion();
  // The score request: no score service stands behind this client, so it
  // answers "OK\n0,0" without sending anything (null offline).
  ByteArray ConnectGetScore(int32_t m);

  // --- score registration ----------------------------------------------------
  // "regist_score.php" with the queries "m", "s", "r" and "all": the first
  // answer piece; null without a request while offline.
  ByteArray ConnectRegistScore(const String& m, const String& s, const String& r, const String& all);
  // "gift.php" with the query "pw": the answer's lines (UTF-8), trimmed,
  // empty ones dropped; an empty array without a request while offline.
  Array<String> ConnectGift(const String& pw);
  // --- end of score registration ---------------------------------------------
  // --- score rankings ----------------------------------------------------------
  // "ranking.php" with the queries "m", "r" and "p": the first answer piece;
  // null without a request while offline.
  ByteArray ConnectRanking(const String& m, const String& r, const String& p);
  // --- end of score rankings ---------------------------------------------------

  // --- start-up batching ("batch.php") ------------------------------------------
  // The requests a start makes are recorded by address patterns and, at the
  // next launch, sent together in one POST before the start runs; between
  // StartConnectBatching and EndConnectBatching a request equal to a
  // recorded one takes its answer from the batch, once. The lists are
  // class-wide and guarded by one lock, never held across a request or the
  // UI thread.
  struct ConnectCommand {
    String url_;        // the address as sent, scrambled query included
    String decodeUrl_;  // DecodeUrl(url_), for the patterns and the debug log
    ByteArray send_;    // the POST body; null for a GET
    ByteArray result_;  // the raw answer from the batch; null once used
    ConnectCommand() = default;
    ConnectCommand(String url, String decodeUrl, ByteArray send)
        : url_(std::move(url)), decodeUrl_(std::move(decodeUrl)), send_(std::move(send)) {}
    // The same address text, and both bodies null or of the same bytes.
    bool Equals(const String& url, const ByteArray& send) const;
  };
  // The recording of the last launch: the Base64 text of int32 count, then
  // per request the address, the decoded address and the body (StreamUtil
  // forms). The decoded address is written as a missing text and made again
  // from the address when read, so the store never holds the query in plain.
  static constexpr const char16_t* BATCH_CONNECTION_PREF = u"BATCH_CONNECTION";
  // Sends the last launch's recording as one batch and turns batching on.
  // extCgiList adds patterns after the built-in ones, each "number\texpression"
  // (no tab: number 0), may be null; a number that is no int raises
  // FormatException and an expression that is no regular expression
  // ArgumentException, before anything changes. Offline nothing happens. A
  // failed batch request raises and leaves batching off; a damaged
  // preference is logged and read as no recording.
  void StartConnectBatching(const StringArray& extCgiList);
  // Turns batching off and stores this launch's recording (with the last
  // launch's requests of the carried patterns, those with an odd number,
  // whose request was not made); nothing when batching is off.
  void EndConnectBatching();
  static bool IsStartConnectBatching() { return isStartConnectBatching_.load(); }
  // "batch.php" with the body, answer split; null offline.
  Array<ByteArray> CgiBatch(const ByteArray& post);
  // What HttpConnect (the login's request too) asks first while batching
  // is on: records the request when a pattern matches its decoded address
  // and gives the batch's answer of an equal recorded request, once; null
  // when the request must go out (no answer, an error answer or a damaged
  // one).
  ByteArray RegistConnectBatching(const String& url, const ByteArray& send, bool check);
  Array<ByteArray> RegistConnectBatching(const String& url, const ByteArray& send, bool check, bool split);
  // The readable form of a request address: the scrambled "_1" put back as
  // its query, all of it URL-decoded, the parameters after the first "?"
  // without duplicates and without "_2", "hl" and "log". Never raises: a
  // part that does not decode stays as it stands.
  static String DecodeUrl(const String& url);
  // The preference text of a recording, and back (damage raises the
  // stream's errors or IllegalFileException; every decoded address is
  // made anew).
  static String WriteConnectBatching(const std::vector<ConnectCommand>& commands);
  static std::vector<ConnectCommand> ReadConnectBatching(const String& text);
  // The batch body: int32 count, then per request the address and the body
  // (int32 length, -1 for none).
  static ByteArray MakeConnectBatchBody(const std::vector<ConnectCommand>& commands);
  // One request's answer out of the batch, read as its own answer would be;
  // null for fewer than 2 bytes or a status other than "OK" (with check)
  // and for pieces that do not fit the answer.
  static Array<ByteArray> ReadConnectBatchAnswer(const ByteArray& answer, bool check, bool split);
  // Copies of the lists: this launch's recording, the last launch's (with
  // the answers not yet used) and the debug record ("○" or "×", a tab and
  // the decoded address of every request seen since StartConnectBatching).
  static std::vector<ConnectCommand> GetConnectBatchingNew();
  static std::vector<ConnectCommand> GetConnectBatching();
  static std::vector<String> GetConnectBatchingCgi();

 private:
  static inline std::atomic<bool> isStartConnectBatching_{false};
  static inline std::mutex connectBatchingLock_;  // guards the four lists
  static inline std::vector<std::pair<int32_t, String>> connectBatchingCgiList_;
  static inline std::vector<ConnectCommand> connectBatching_;
  static inline std::vector<ConnectCommand> connectBatchingNew_;
  static inline std::vector<String> connectBatchingCgi_;

 public:
  // --- end of start-up batching ---------------------------------------------------


  // --- Identity, life cycle and the service record ---------------------------
  static constexpr int32_t NETLEVEL_LOW = 0;
  static constexpr int32_t NETLEVEL_MIDDLE = 1;
  static constexpr int32_t NETLEVEL_HIGH = 2;
  static constexpr int32_t ACCESSCOUNT_COMMON = 0;
  static constexpr int32_t ACCESSCOUNT_USER = 1;
  // The preference that makes the next Init ignore the stored record.
  static constexpr const char16_t* PREF_RESET = u"_ks_reset";
  // The record version Write puts first.
  static constexpr int32_t RECORD_VERSION = 1;
  // The record's counter lists hold a signed count byte.
  static constexpr int32_t MAX_COUNTERS = 127;

  // One start-up step; the login reports its two sub-steps in TaskIndex.
  struct StartProcess {
    String Name;
    int32_t Weight = 1;
    int32_t TaskIndex = 0;
    int32_t TaskCount = 1;
  };
  // One pending access counter: the amount counted under a name since the
  // last send.
  struct AccessCount {
    String name_;
    int64_t value_ = 0;
    // The name, "+" unless the value is negative (its minus sign stands
    // there), then the decimal value: "boot+3", "x-5".
    String ToString() const;
  };
  // One deferred request as the record keeps it.
  struct ConnectTask {
    String url;
    ByteArray send;  // null: a GET
    int64_t time = 0;
    int32_t count = 0;
    int32_t dayMax = -1;
    int32_t countMax = -1;
  };

  String GetUserId() const { return userId_.Get(); }
  String GetFriendId() const { return friendId_.Get(); }
  String GetNetUserId() const { return netUserId_.Get(); }
  void SetNetUserId(const String& id) { netUserId_ = id; }
  // The id as a number; -1 when it is empty or no int.
  int32_t GetUserIdInt() const;
  int32_t GetFriendIdInt() const;
  int32_t GetNetUserIdInt() const;
  bool CheckUserId() const { return !String::IsNullOrEmpty(GetUserId()); }
  bool CheckFriendId() const { return !String::IsNullOrEmpty(GetFriendId()); }
  bool CheckNetUserId() const { return !String::IsNullOrEmpty(GetNetUserId()); }
  int32_t GetPackageId() const { return pkgId_.load(); }
  int32_t GetStartCount() const { return startCount_.load(); }
  int32_t GetAppliVersion() const { return appliVersion_.load(); }
  // The login's latest version, else the application's own.
  int32_t GetLatestVersion() const;
  int32_t GetAccountType() const { return accountType_.load(); }
  int32_t GetNetworkLevel() const { return networkLevel_.load(); }
  String GetHost() const { return host_.Get(); }

  // The login's start arguments; empty text / 0 outside them.
  int32_t GetArgumentsNum() const;
  String GetArgument(int32_t index) const;
  int32_t GetArgumentInt(int32_t index) const;

  bool IsInit() const { return init_.load(); }
  bool IsStart() const { return started_.load(); }
  bool IsGamePlaying() const { return isPlaying_.load(); }

  // Raised to 2 with `all`, else to 1; never lowered.
  void SetReserveSave(bool all);
  int32_t GetReserveSave() const { return reserveSave_.load(); }
  void SetReserveSaveEnable(bool enable) { reserveSaveEnable.store(enable); }

  // Prepares the client once per launch (UI thread): the version, the two
  // hosts, the stored record (null: none) and the network level. A damaged
  // record raises its read error and leaves the client uninitialised.
  void Init(int32_t ver, const String& devHost, const String& pubHost, const ByteArray& data, int32_t networkLevel);
  // Runs the start processes from the one that last failed (worker thread).
  // Before Init: OrvelException "OrvelServiceが初期化されていません". Online
  // with a network level above LOW it first asks the player while the
  // platform reports no network; a player who gives up ends the application.
  // A debug build warns by toast about a public host that is a bare IP
  // address or under one of BLOCKED_ABROAD_DOMAINS.
  void Start();
  // Domains of rental servers known to be blocked abroad: a comma list of
  // domain names, empty for none.
  static inline ConfigText BLOCKED_ABROAD_DOMAINS{u""};
  // The next Init runs again in full.
  void Reboot() { init_.store(false); }
  // The next Init ignores the stored record.
  void Reset();
  // Starts again with the given user id (empty: none) and no friend id,
  // flags or net user id: deferred requests are sent first, then Init
  // (ignoring the stored record) and Start run anew.
  void Restart();
  void Restart(const String& userId);
  bool CheckNetwork() const;

  void AddStartProcess(const String& name) { AddStartProcess(name, 1, 1); }
  void AddStartProcess(const String& name, int32_t taskCount) { AddStartProcess(name, taskCount, taskCount); }
  void AddStartProcess(const String& name, int32_t taskCount, int32_t weight);
  std::vector<StartProcess> GetStartProcesses() const;
  void SetSystemStartProgress(int32_t progress);
  void SetOnStartProgress(int32_t progress);
  // 0 to 100: the mean of the two marks, or weighted over the processes
  // once the game has a step of its own.
  int32_t GetStartProgress() const;

  // The service flag word: bits 0 to 15 travel in the service record, 16 to
  // 31 in the game-save block.
  bool Check(int32_t bit) const { return (flag_.load() & bit) != 0; }
  void On(int32_t bit) { flag_.fetch_or(bit); }
  void Off(int32_t bit) { flag_.fetch_and(~bit); }
  int32_t GetFlag() const { return flag_.load(); }

  // The service record; empty before Init has completed.
  ByteArray Write();
  // Reads a service record; null or empty data changes nothing.
  void Load(const ByteArray& data);
  // Both first ask the offer wall (GetTapjoy) to move the SDK's balance
  // into its own: at once on the UI thread, from a worker at the UI
  // thread's next turn (the worker does not wait).
  void NewGame(bool take);
  void LoadGame(const ByteArray& data);
  ByteArray WriteGame();
  // Puts back a game block WriteGame gave, flags and all: LoadGame may set
  // flags of its own (a subclass's load marks what it read), which a game
  // that failed to load must not keep.
  void RestoreGame(const ByteArray& data);

  // Counts `value` on the common counter (kind 0) or the user counter (any
  // other kind) of that name. A list full to the record's limit refuses a
  // further name (existing names still count): false.
  bool AddAccessCount(int32_t kind, const String& name, int64_t value);
  std::vector<AccessCount> GetAccessCounts(int32_t kind) const;
  // The game's usage counters: AddAccessCount, then with `save` the
  // client's record is saved, a failed save ignored (the count stays in the
  // lists and goes with the next save). False when the name was refused.
  bool AccessCounter(int32_t kind, const String& name) { return AccessCounter(kind, name, 1, true); }
  bool AccessCounter(int32_t kind, const String& name, int64_t up) { return AccessCounter(kind, name, up, true); }
  bool AccessCounter(int32_t kind, const String& name, int64_t up, bool save);
  // Sends the pending counts while logged in and online: the common list
  // to "counter.php" (with the package), then the user list to
  // "user_counter.php", each list emptied as it goes and the record saved
  // after each send. A failed send puts its counts back, together with any
  // counted meanwhile, and raises; the user list then waits.
  virtual void ConnectAccessCounter();
  std::vector<ConnectTask> GetConnectTasks() const;

  // The login, the first start process: true when logged in, false when a
  // failure was swallowed by the network level; enforce makes every failure
  // propagate.
  virtual bool ConnectLogin(bool enforce, bool retry);
  // What a login answer says.
  struct LoginAnswer {
    int32_t latestVersion = 0;
    int64_t time = 0;  // the service's time, ms since 1970
    String userId;
    String friendId;
    int32_t packageId = -1;
    // Line 6, read only from an answer of 7 lines or more: each argument's
    // text and its number (decimal, else hex after "0x", else 0).
    bool hasArguments = false;
    std::vector<String> arguments;
    std::vector<int32_t> argumentsInt;
  };
  // Reads the login answer's lines. Fewer than 5 raise
  // IndexOutOfRangeException; a version, time or package id that is no
  // number raises FormatException (OverflowException out of range).
  static LoginAnswer ReadLoginAnswer(const Array<String>& lines);
  // The login request's answer lines; null offline.
  Array<String> CgiLogin(const String& userid, const String& c, const String& pkg, const String& r);

  // Requests through the registered client; cgi null sends nothing.
  static ByteArray Connect(const String& cgi);
  static ByteArray Connect(const String& cgi, const ByteArray& send);
  static Array<ByteArray> Connect(const String& cgi, bool split);
  static Array<ByteArray> Connect(const String& cgi, const ByteArray& send, bool split, bool autoLogin);
  // After every request with automatic login: registers a changed push id
  // while the notification manager has push enabled (a failure is logged
  // and the id tried again next time), then sends the deferred requests;
  // errors are swallowed.
  virtual void Connected(const String& cgi, const ByteArray& send, bool split);
  // Registers the push id on the service ("notification.php", mode
  // "regist", with the friend id); nothing offline. Failures propagate.
  void ConnectNotificationRegist(const String& gcmId);
  // The push id last registered; empty before.
  String GetGcmId() const { return gcmId_.Get(); }

  // --- Server game data ("gamedata.php") ---
  // Rows of the service's game-data tables. A null tbname sends no table
  // name: the service's default table. Offline every request answers its
  // empty or unchanged result and sends nothing; request failures propagate.
  //
  // 1 for a text column, 2 for a data column, 0 for a number, -1 for none
  // (null table or column, or another table's unknown column).
  static int32_t GetColumnType(const String& table, const String& column);
  // A value as sent: data columns packed behind a flag byte (1 packed, 0 as
  // it is), text columns trimmed and quoted with inner quotes doubled
  // ("CURRENT_TIMESTAMP()" goes as given), numbers unchanged.
  static ByteArray ToDBValue(const String& table, const String& name, const ByteArray& value);
  // A received value: data columns unpacked by their flag byte, texts
  // normalised through UTF-8.
  static ByteArray FromDBValue(const String& table, const String& name, const ByteArray& value);
  // The comma list with every item trimmed.
  static String CorrectGetGameData(const String& get);
  // The comma list of conditions with the values compared to text columns
  // quoted.
  static String CorrectWhereGameData(const String& where);
  GameDataRecord ConnectGameData(const GameDataRecord& gameData);
  GameDataRecord ConnectGameData(const String& tbname, const GameDataRecord& gameData);
  std::vector<GameDataRecord> ConnectGameData(const std::vector<GameDataRecord>& dataList);
  // Sends the rows' values ("set" for rows to insert, "upd" for the others)
  // and asks for their columns ("get") in one request; answers copies of the
  // rows, in the order given, with the values received and whether each
  // exists. An answer naming no requested row fails the request.
  virtual std::vector<GameDataRecord> ConnectGameData(const String& tbname, const std::vector<GameDataRecord>& dataList);
  // The row numbers the player has in a table.
  std::vector<int32_t> ConnectGameDataNumbers(const String& tbname);
  std::vector<GameDataRecord> ConnectGameDataSearch(const String& get, const String& where, const String& order,
                                                    int32_t count, int32_t logic);
  std::vector<GameDataRecord> ConnectGameDataSearch(const String& tbname, const String& get, const String& where,
                                                    const String& order, int32_t count, int32_t logic);
  std::vector<GameDataRecord> ConnectGameDataSearch(const String& get, const String& where, const String& order,
                                                    const String& column, int64_t value, int64_t low, int64_t high,
                                                    int32_t count, int32_t logic);
  // Other players' rows matching where (by default the product's live,
  // unbanned, registered players), ordered and at most count, near a
  // column's value or inside low..high.
  std::vector<GameDataRecord> ConnectGameDataSearch(const String& tbname, const String& get, const String& where,
                                                    const String& order, const String& column, int64_t value,
                                                    int64_t low, int64_t high, int32_t count, int32_t logic);
  // The same with the count as the service reads it: "n" the first n, or
  // "n,m" n taken at random among the first m.
  std::vector<GameDataRecord> ConnectGameDataSearch(const String& tbname, const String& get, const String& where,
                                                    const String& order, const String& column, int64_t value,
                                                    int64_t low, int64_t high, const String& count, int32_t logic);
  using GameDataRanking = std::pair<std::vector<GameDataRecord>, std::vector<GameDataRecord>>;
  GameDataRanking ConnectGameDataRanking(int32_t friendId, const String& get, const String& where,
                                         const String& column, const String& top, bool self, const String& order);
  // The top rows by a column and the rows around the player's own, each row
  // with its rank as "_rank".
  GameDataRanking ConnectGameDataRanking(const String& tbname, int32_t friendId, const String& get,
                                         const String& where, const String& column, const String& top, bool self,
                                         const String& order);

  // Reports a user operation ("user_operation.php": "pkg", "c", "mode", then
  // the standard pieces with the user id); true offline without sending,
  // false without a user id; request failures are logged and raised.
  bool ConnectUser(const String& operationMode, const String& other);
  // The body of a user operation: the user id, then `other` when not empty.
  static ByteArray MakeUserOperationBody(int32_t userId, const String& other);

  // Platform activity results; nothing in this system calls it.
  virtual bool HandleActivityResult(int32_t /*requestCode*/, int32_t /*resultCode*/, const JavaObject& /*data*/) {
    return false;
  }
  // The offer-wall component of the scene object "Main", or null; looked
  // up on the UI thread (the caller waits). Use it on the UI thread.
  static ITapjoy* GetTapjoy();

  // One piece of the support upload (SupportTransfer.h).
  using SpTask = SupportTask;

  // --- support transfers (the support endpoint over plain HTTP) ----------------
  // They block on the calling worker; none runs on the UI thread.
  // The endpoint's host (with its port, no scheme) and its fixed path
  // segment.
  static inline ConfigText SUPPORT_HOST{u"support.skybase.invalid"};
  static inline ConfigText SUPPORT_PATH{u"Tq4wZp8m"};
  // Bytes per upload or download chunk.
  static constexpr int32_t SP_CHUNK_SIZE = 1048576;
  // "https://" + SUPPORT_HOST + "/" + SUPPORT_PATH + "/" + script + "?pid="
  // + Config::PID; the script is "save_debug.php" with Config::DEBUG on or
  // while the input recorder records or replays, else "save.php".
  static String URL_SP();
  // The endpoint's address for a script.
  static String SupportAddress(const String& script);
  // Uploads data with a report under a label of the device time and the
  // cleaned name (MakeSendDataTask); "&err=1" marks a report with an error.
  // progress, when given, goes from 0 to 100. The first failing step is
  // raised; the steps sent before it stay on the endpoint.
  static void SpOut(const ByteArray& data, const String& name, const String& infomation,
                    const std::exception* error);
  static void SpOut(std::atomic<int32_t>* progress, const ByteArray& data, const String& name,
                    const String& infomation, const std::exception* error);
  // The upload steps: the report ("dev=", "ver=", "userid=" when there is a
  // user id, "locale=", the information, "error=" with the failure) as
  // "info" 0, then data (required) in SP_CHUNK_SIZE chunks as "save" 0, 1,
  // ... The device model is read on the UI thread.
  static std::vector<SpTask> MakeSendDataTask(const ByteArray& data, const String& infomation,
                                              const std::exception* error);
  // The file stored under code ("save.bin" for an empty code) in
  // SP_CHUNK_SIZE chunks; empty when nothing is stored under it. Outside
  // debug builds a code's file is deleted once every byte arrived. Any
  // other refusal, or a download that ends early, raises sys::IOException.
  static ByteArray SpIn(const String& code);
  static ByteArray SpIn(std::atomic<int32_t>* progress, const String& code);

  // Hooks of the game's client.
  virtual void OnInit() {}
  virtual void OnStart() {}
  virtual void OnStart(const String& /*processName*/) {}
  virtual void OnLoad(const std::shared_ptr<InputStream>& /*stream*/) {}
  virtual void OnWrite(const std::shared_ptr<OutputStream>& /*os*/) {}
  virtual void OnNewGame(bool /*take*/) {}
  virtual void OnLoadGame(const std::shared_ptr<InputStream>& /*stream*/) {}
  virtual void OnWriteGame(const std::shared_ptr<OutputStream>& /*os*/) {}
  virtual void OnPreConnection(String& /*url*/, ByteArray& /*send*/) {}
  virtual void OnPostConnection(const String& /*url*/, const ByteArray& /*send*/, const ByteArray& /*recv*/) {}

  // --- The maker's app list ------------------------------------------------
  static constexpr const char16_t* APPLIST_FILE = u"app/list.bin";
  static constexpr const char16_t* APPLIST_RESOURCE = u"applist.txt";
  static constexpr int32_t APPLIST_COLUMNS = 50;
  // The common server (app list, line-up, language packs) of development
  // and public builds.
  static inline ConfigText COMMON_SERVER_DEVELOP{u"https://common-dev.skybase.invalid/"};
  static inline ConfigText COMMON_SERVER_PUBLIC{u"https://common.skybase.invalid/"};

  // Takes the packaged list, then the stored copy when it is newer; a
  // source that cannot be read or parsed is logged and skipped.
  void LoadAppList();
  // Parses an app list: the int32 date, then the table text. Empty data is
  // an empty list with date -1; a damaged list raises.
  static std::vector<GameAppli> LoadAppList(const ByteArray& data, int32_t& date);
  // A newer list from the common server; null when not allowed (offline)
  // or the answer is empty.
  ByteArray ConnectAppList(int32_t localFileDate);
  // A filtered copy of the held list (loaded first when it is empty).
  std::vector<GameAppli> GetAppList(bool languageOnly, bool releaseOnly);
  int32_t GetAppListDate() const;
  String GetCommonServer();

  // --- The maker's app line-up ("com/cgi/lineup.php" of the common server) ----
  // A newer list than `time`: piece 0 the list, piece 1 its update time;
  // null when there is none, or without a request while IsUpdateLineup is
  // off (offline).
  Array<ByteArray> ConnectLineupList(const String& time);
  // The pictures named in `files` (piece 0 the first one's bytes).
  Array<ByteArray> ConnectLineupImage(const String& files);

  // --- Language packs ("com/cgi/langpack.php" of the common server) -----------
  // The service wants the text of this file, version and hash: the answer
  // read as a decimal is 1 (an answer that is no number raises).
  bool ConnectLangPackCheck(const String& file, int32_t ver, int32_t hash);
  // Uploads a pack text (UTF-8).
  void ConnectLangPackSet(const String& file, int32_t ver, int32_t hash, const String& data);
  // Opens the service's page of a pack (and of its copy text when given) in
  // the browser; blanks and ideographic spaces are taken out of the names.
  void ConnectLangPackWeb(const String& file, const String& copyFile);
  // The address ConnectLangPackWeb opens.
  String LangPackWebAddress(const String& file, const String& copyFile);
  // The pack libraries of the default locale's language, or of one language
  // into another.
  Array<ByteArray> ConnectLangPackLib();
  Array<ByteArray> ConnectLangPackLib(const String& fromLang, const String& toLang);

  // --- Data transfer to another device ("migration.php") ---------------------
  // Every request goes through Connect and raises its failures; offline
  // nothing is sent and the offline value comes back.
  // Uploads the transfer payload; the data code the service answers (null
  // offline).
  String ConnectMigrationStart(const ByteArray& data);
  // The payload stored under the code, expanded (null offline).
  ByteArray ConnectMigrationRead(const String& pw);
  // The state after marking the transfer complete, cancelling it, or as it
  // stands (-1 none, 0 waiting, 1 taken); -1 offline. An answer that is no
  // int raises FormatException.
  int32_t ConnectMigrationComplete(const String& pw);
  int32_t ConnectMigrationCancel(const String& pw);
  int32_t ConnectMigrationState(const String& pw);
  // The upload time (seconds since 1970) the service keeps for a code sent
  // by that user; -1 offline and for an answer that is no number or below 1.
  int64_t ConnectMigrationCheck(const String& pw, int32_t backUserid);
  // Null for null; data of more than 3 bytes that begins with "ZIP" is the
  // rest expanded by Compressor (a block that does not expand raises
  // IllegalFileException); any other data unchanged.
  static ByteArray Expand(const ByteArray& data);

  // --- coin log ("com/cgi/coin.php") -------------------------------------------
  // One report entry: a Tokyo day's medals gained and spent, from its first
  // change's time (ms).
  struct CoinLogEntry {
    int64_t time = 0;
    int32_t gained = 0;
    int32_t spent = 0;
  };
  // The daily totals of the (time ms, medal change) pairs, oldest first,
  // later than LastCoinTime(); a change beyond 1000000000 is split in
  // chunks, and an entry takes a further chunk only while both totals stay
  // at or below 999999999.
  static std::vector<CoinLogEntry> MakeCoinLog(const std::vector<std::pair<int64_t, int64_t>>& log);
  // Per entry: int32 seconds, int32 gained, int32 spent (big-endian).
  static ByteArray WriteCoinLog(const std::vector<CoinLogEntry>& entries);
  // Reports the totals not yet reported; when the report is taken,
  // LastCoinTime() moves to the newest time of the log.
  void SendCoinLog(const std::vector<std::pair<int64_t, int64_t>>& log, bool async);
  // The coin-log service's base address (the common server's when
  // Config::DEBUG is on or the input recorder records or replays).
  static inline ConfigText COINLOG_SERVER{u"https://coin.skybase.invalid/"};
  // Sends the body to "com/cgi/coin.php" with the user id, package and
  // country, queued as a deferred request without limits when async, else at
  // once (a failed request raises). True when sent or queued; false offline
  // (nothing is sent) and without a user id, so the changes stay for a later
  // report.
  virtual bool ConnectCoinLog(const ByteArray& send, bool async);
  // --- end of coin log -----------------------------------------------------------

  // --- notifications ("notification.php") ----------------------------------------
  // A game's client is registered (not the fallback client).
  static bool HasInstance();
  // A push to the player with `friendId`: the own friend id, "mode" send,
  // "to_friendid", "key" (left out when null) and the text as the body.
  // Nothing offline, nor while a registered notification manager has push
  // disabled (logged).
  void ConnectNotificationSend(const String& friendId, const String& text, const String& key);
  // --- end of notifications --------------------------------------------------------

  static int64_t LastCoinTime() { return lastCoinTime_.load(); }
  static void SetLastCoinTime(int64_t time) { lastCoinTime_.store(time); }

  // --- backups ("cgi/savedata.php" and "cgi/server.php" of the backup server) ---
  // The game hands the data through a backup method; a backup is reserved
  // in the preferences (by BackupUploadReserve, or when an automatic period
  // ran out) and uploaded by one backup thread at a time, which re-reserves
  // on failure and holds the next attempt back: 30 s without data, 3 min
  // after a success, 5, 10, 30 and then 60 min after consecutive failures.
  // Preferences are touched on the UI thread only. Offline nothing is sent
  // (an upload answers false).
  using BackupDelegate = std::function<ByteArray()>;
  static constexpr const char16_t* BACKUP_RESERVE_PREF = u"BACKUP_RESERVE";
  static constexpr const char16_t* BACKUP_LASTTIME_PREF = u"BACKUP_LASTTIME";
  static constexpr const char16_t* BACKUP_INTERVAL_PREF = u"BACKUP_INTERVAL";
  static constexpr const char16_t* BACKUP_LASTDATE_PREF = u"BACKUP_LASTDATE";
  static constexpr const char16_t* BACKUP_AUTO_PREF = u"BACKUP_AUTO";
  // The backup server of development builds (Config::DEBUG, or the input
  // replay) and of public ones. A server that "cgi/server.php" names is
  // taken only when it is one of these two hosts.
  static inline ConfigText BACKUP_SERVER_DEVELOP{u"https://backup-dev.skybase.invalid/"};
  static inline ConfigText BACKUP_SERVER_PUBLIC{u"https://backup.skybase.invalid/"};
  // With a random automatic interval of 3 days to just under 7 days.
  void SetBackupMethod(BackupDelegate method);
  // An interval above 0 (ms) is stored in seconds for the current period
  // unless one is stored already; 0 or less: no automatic backups.
  void SetBackupMethod(BackupDelegate method, int64_t autoBackupInterval);
  // Automatic backups are on (the preference, 1 by default); the setter
  // stores and saves it.
  bool IsAutoBackup();
  void SetIsAutoBackup(bool on);
  // Uploads one backup at once: false without a method, without data or
  // offline; true once sent (the dates stored, the client saved); a request
  // failure is raised.
  bool BackupUpload();
  // Reserves a backup in the preferences.
  void BackupUploadReserve();
  // The frame step (UI thread): a due automatic period reserves a backup,
  // and a reservation starts the backup thread when none runs, the client
  // has started and a method is set.
  void UpdateBackupReserve();
  // The trusted-clock time (ms) of the last successful backup; 0 for none.
  int64_t GetLastBackupTime();
  // The upload request: Compress(data, true) as the body.
  void ConnectSaveSet(const ByteArray& data);
  // The backup server's host the service names, empty for the default.
  String ConnectSaveServer();
  // "ZIP" followed by the Compressor block when that is shorter (and, with
  // verify, expands to data again); otherwise data itself. Null and empty
  // data come back as they are.
  static ByteArray Compress(const ByteArray& data, bool verify);
  // A backup thread runs (an attempt or the hold after it).
  bool IsBackupRunning() const;

 private:
  // One attempt of the backup thread, then its hold. The client outlives
  // its backup thread (one client per process).
  void backupThread();
  // The base address of the upload: the server ConnectSaveServer names
  // when it is one of the build's backup hosts (another is logged and left
  // out), else the build's own.
  String backupBase();
  mutable std::mutex backupLock_;
  BackupDelegate backupMethod_;        // guarded by backupLock_
  JThreadPtr thBackupThread_;          // guarded by backupLock_
  std::atomic<int64_t> autoBackupInterval_{0};
  std::atomic<int32_t> failedBackupCount_{0};
  // --- end of backups ------------------------------------------------------------

 public:
  // The fallback client: its saves and save hooks do nothing.
  class OrvelDummy;

 protected:
  ConfigText host_{u""};  // service base address
  std::atomic<int32_t> appliVersion_{0};
  ConfigText userId_{u""};
  std::atomic<bool> started_{false};
  std::atomic<bool> isPlaying_{false};
  std::atomic<bool> login_{false};
  ConfigText friendId_{u""};
  ConfigText netUserId_{u""};
  ConfigText gcmId_{u""};  // the push id last registered
  ConfigText pubHost_{u""};
  ConfigText publicHost_{u""};
  ConfigText developHost_{u""};
  std::atomic<int32_t> latestVersion_{0};
  std::atomic<int32_t> pkgId_{-1};
  std::atomic<int32_t> networkLevel_{NETLEVEL_LOW};
  std::atomic<int32_t> startCount_{0};
  std::atomic<int32_t> flag_{0};
  std::atomic<int32_t> accountType_{-1};
  std::atomic<bool> init_{false};

 private:
  friend class ConnectObject;
  static inline std::atomic<bool> offlineMode_{false};
  static inline std::atomic<int64_t> lastCoinTime_{0};

  void applyLoginAnswer(const Array<String>& lines);
  // The game block into the flag word and the game's hook; no balance call.
  void loadGameBlock(const ByteArray& data);
  // The offer wall's CallBalance, when the component exists.
  static void callTapjoyBalance();
  // CgiLogin; with `retry` the request asks the retry question on failure.
  Array<String> cgiLogin(const String& userid, const String& c, const String& pkg, const String& r, bool retry);
  // HttpConnect; `retry` as for the login's request.
  Array<ByteArray> httpConnect(const String& url, const ByteArray& send, bool check, bool split, bool retry);
  // Tells the player when the stored user id belongs to the other server;
  // false when the player cancelled (the application ends).
  bool confirmServer(String& host, const String& devHost);
  // The start's network check on the UI thread: true once the platform
  // reports a network, false when the player gave up.
  bool checkNetworkAsking();
  void readRecord(const ByteArray& data);

  std::atomic<int32_t> reserveSave_{0};
  // Guards the lists, the arguments, the processes and the marks below.
  mutable std::mutex stateLock_;
  std::vector<String> arguments_;
  std::vector<int32_t> argumentsInt_;
  std::vector<AccessCount> accessCounter_;
  std::vector<AccessCount> userCounter_;
  std::vector<ConnectTask> connectTaskList_;
  // Held for a whole run of ExecuteConnectTask.
  std::mutex executeConnectTaskLock_;
  std::vector<StartProcess> processList_;
  size_t processNow_ = 0;
  bool processProgressOn_ = false;
  std::array<int32_t, 2> prgStart_{0, 0};
  std::vector<GameAppli> appList_;
  int32_t appListDate_ = 0;
  String commonServer_;  // null until chosen
  void updateAppList();

  mutable std::mutex cgiLogLevelLock_;
  std::map<String, int32_t> cgiLogLevel_;  // guarded by cgiLogLevelLock_
  std::mutex connectsLock_;
  std::vector<ConnectObject*> connects_;  // guarded by connectsLock_
};

class OrvelBase::OrvelDummy final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

}  // namespace orvel
