#pragma once
// The framework's client of the studio's online service. One client per
// process: the game derives its own from this class and registers it; until
// then GetInstance() hands out a fallback client that does nothing.
//
// Requests: a script name and its query become an address (MakeUrl) whose
// query travels scrambled with digests; the request goes out on the calling
// thread through its own connection when it has one (ReadyConnection),
// otherwise through the shared HTTP client.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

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
  // before the top form's update; nothing in the base.
  virtual void Update() {}
  // Whether a game is being played (loaded or started); the form manager
  // restores the state a screen had when it first became the screen.
  virtual void SetGameState(bool playing) { isPlaying_.store(playing); }
  bool IsPlaying() const { return isPlaying_.load(); }
  // Reserved saves are allowed; the form manager sets it when an update
  // pass fails.
  std::atomic<bool> reserveSaveEnable{true};

  // A login succeeded (or was skipped offline).
  bool IsLogin() const { return login_.load(); }
  // The deferred requests waiting to be sent; none are queued in the base.
  virtual int32_t GetAsyncConnectNum() { return 0; }
  // Sends the deferred requests on the calling thread; nothing in the base.
  virtual void ExecuteConnectTask() {}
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

  // The application's package name, sent with every request.
  static inline ConfigText PACKAGE_NAME{u""};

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
  // The score request: no score service stands behind this client, so it
  // answers "OK\n0,0" without sending anything (null offline).
  ByteArray ConnectGetScore(int32_t m);

  // The fallback client: its saves and save hooks do nothing.
  class OrvelDummy;

 protected:
  ConfigText host_{u""};  // service base address
  std::atomic<int32_t> appliVersion_{0};
  ConfigText userId_{u""};
  std::atomic<bool> started_{false};
  std::atomic<bool> isPlaying_{false};
  std::atomic<bool> login_{false};

 private:
  friend class ConnectObject;
  static inline std::atomic<bool> offlineMode_{false};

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
