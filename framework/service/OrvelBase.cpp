/*
 * Builds the service's addresses and sends requests to them for whichever client is registered. A
 * typical call makes its address with MakeUrl, which fills in missing parameters, scrambles the
 * query and adds digests, and passes it to HttpConnect. That asks the start-up batch first, then
 * uses the connection registered for the calling thread, and falls back to the shared Http client.
 * MakeUrl reads the client's host, version and user id at that moment, so they must be set before
 * an address is made. The registered instance, the connection list and the log levels each have
 * their own mutex.
 */
#include "framework/service/OrvelBase.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>

#include "engine/sys/ScopeGuard.h"
#include "framework/io/serial/Base64.h"
#include "framework/io/serial/MD5.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/URLEncoder.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<OrvelBase> g_instance;  // guarded by g_instanceMutex

// The fallback reads the stored app list on its first use (GetAppList), not
// when it is made: reading waits for the UI thread, and the first caller may
// be a worker the UI thread is waiting for.
OrvelBase& Dummy() {
  // The static is built on the first call, once even when several threads arrive together, and
  // serves until the process ends.
  static OrvelBase::OrvelDummy dummy;
  return dummy;
}

String Decimal(int64_t v) { return String(std::to_string(v)); }

// True when the text holds "/gm" + digits + "/cgi/".
bool HasProductFolder(std::u16string_view cgi) {
  // The search resumes one character after a failed match, so in "/gmx/gm7/cgi/a.php" the first
  // "/gm" fails for want of a digit and the second one matches.
  for (size_t at = cgi.find(u"/gm"); at != std::u16string_view::npos; at = cgi.find(u"/gm", at + 1)) {
    size_t i = at + 3;
    const size_t digits = i;
    while (i < cgi.size() && cgi[i] >= u'0' && cgi[i] <= u'9') ++i;
    // At least one digit is required. When the digits reach the end of the text, substr gives an
    // empty view and the comparison fails.
    if (i > digits && cgi.substr(i, 5) == u"/cgi/") return true;
  }
  return false;
}

// The log key of a CGI: up to ".php" (else ".cgi"), after its last "/".
String LogKey(const String& cgi) {
  std::u16string_view v = cgi.View();
  // Cutting at the extension first drops the query, so slashes in it do not matter:
  // "com/cgi/coin.php&a=1" becomes "com/cgi/coin" and then "coin". A level set for the bare script
  // therefore also applies to requests with parameters.
  size_t end = v.find(u".php");
  if (end == std::u16string_view::npos) end = v.find(u".cgi");
  if (end == std::u16string_view::npos) return cgi;
  v = v.substr(0, end);
  const size_t slash = v.rfind(u'/');
  if (slash != std::u16string_view::npos) v = v.substr(slash + 1);
  return String(v);
}

// The scrambling key of the developers' Encode and Decode.
const ByteArray& DebugKey() {
  static const ByteArray key = {0x5B, 0x2E, 0x91, 0x07};
  return key;
}

ByteArray Utf8Bytes(const String& text) {
  const std::string utf8 = text.ToUtf8();
  ByteArray bytes(static_cast<int32_t>(utf8.size()));
  std::copy(utf8.begin(), utf8.end(), bytes.Data());
  return bytes;
}

}  // namespace

// --- Instance -----------------------------------------------------------------

OrvelBase::OrvelBase() = default;
OrvelBase::~OrvelBase() = default;

OrvelBase& OrvelBase::GetInstance() {
  std::lock_guard lock(g_instanceMutex);
  // The lock covers only the choice of the client, not its use. A client must stay alive while
  // callers still hold the reference they got here.
  return g_instance ? *g_instance : Dummy();
}

bool OrvelBase::HasInstance() {
  std::lock_guard lock(g_instanceMutex);
  return g_instance != nullptr;
}

void OrvelBase::SetInstance(std::shared_ptr<OrvelBase> client) {
  std::lock_guard lock(g_instanceMutex);
  // The previous client may be destroyed by this assignment, with the mutex held, so its
  // destructor must not call GetInstance, HasInstance or SetInstance.
  g_instance = std::move(client);
}

String OrvelBase::Proc_changeUrl(const String& url, const String& /*cgi*/) { return url; }

void OrvelBase::SetOfflineMode(bool offline) {
  offlineMode_.store(offline);
  IsUpdateAppList.store(!offline);
  IsUpdateLineup.store(!offline);
}

// --- Connections --------------------------------------------------------------

OrvelBase::ConnectObject::ConnectObject(OrvelBase* base, JThreadPtr thread)
    : HttpObject(false), thread_(std::move(thread)), base_(base) {}

OrvelBase::ConnectObject::~ConnectObject() { Dispose(); }

void OrvelBase::ConnectObject::Dispose() {
  std::lock_guard lock(base_->connectsLock_);
  // The owner may call Dispose and the destructor calls it again; the flag turns the second call
  // into a no-op.
  if (disposed_) return;
  disposed_ = true;
  auto& list = base_->connects_;
  // The list holds raw pointers, so the entry must go before the object does, or httpConnect would
  // compare against a destroyed connection.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::unique_ptr<OrvelBase::ConnectObject> OrvelBase::ReadyConnection() {
  // The connection is declared before the lock, so if push_back throws, the lock is released
  // before the destructor's Dispose takes the same mutex.
  auto connection = std::make_unique<ConnectObject>(this, JThread::CurrentThread());
  std::lock_guard lock(connectsLock_);
  connects_.push_back(connection.get());
  return connection;
}

ByteArray OrvelBase::HttpConnect(const String& url, const ByteArray& send, bool check) {
  Array<ByteArray> pieces = HttpConnect(url, send, check, false);
  return pieces.IsNull() || pieces.Length() == 0 ? ByteArray() : pieces[0];
}

Array<ByteArray> OrvelBase::HttpConnect(const String& url, const ByteArray& send, bool check, bool split) {
  return httpConnect(url, send, check, split, false);
}

Array<ByteArray> OrvelBase::httpConnect(const String& url, const ByteArray& send, bool check, bool split,
                                        bool retry) {
  if (IsStartConnectBatching()) {
    Array<ByteArray> batched = RegistConnectBatching(url, send, check, split);
    // A null result means the batch has no usable answer for this request, which then goes out
    // normally.
    if (!batched.IsNull()) return batched;
  }
  ConnectObject* connection = nullptr;
  {
    const JThreadPtr me = JThread::CurrentThread();
    std::lock_guard lock(connectsLock_);
    // If a thread has registered several connections, the oldest one still in the list is used.
    for (ConnectObject* c : connects_) {
      if (JThread::Same(c->Thread(), me)) {
        connection = c;
        break;
      }
    }
  }
  // A connection is used only by its own thread, which also disposes it, so
  // it outlives this call, and its retry switch is this thread's alone. Its
  // outcome becomes the thread's error state in Http, where the callers read
  // the code of the request they just made.
  if (connection) {
    const bool saved = connection->IsRetryEnable();
    // Only a true retry changes the switch; false leaves the connection's own setting. The guards
    // put the old value back and pass on the error state even when Connect throws.
    if (retry) connection->SetRetryEnable(true);
    sys::ScopeGuard restore([&] { connection->SetRetryEnable(saved); });
    sys::ScopeGuard keep([&] { Http::KeepErrorState(*connection); });
    return connection->Connect(url, send, check, split);
  }
  return Http::Connect(url, send, check, split, retry);
}

ByteArray OrvelBase::SConnect(const String& host0, const String& cgi, const ByteArray& send) {
  if (cgi.IsNull()) return ByteArray();
  String host = host0.IsNull() ? String(u"") : host0;
  if (!host.StartsWith(u"http")) host = u"http://" + host;
  host = Http::GetHttpsUrl(host);
  // Without a client the default log level is used and Proc_changeUrl is not called, and the null
  // user id leaves "userid" out. The body goes to MakeUrl as well because its digest is part of
  // the address.
  return Http::Connect(MakeUrl(nullptr, 100, String(), host, cgi, send), send, true);
}

String OrvelBase::Encode(const String& src) {
  if (!Config::DEBUG.load()) return String(u"");
  // The text becomes Base64 first and its bytes are then scrambled in place. Decode must undo
  // these steps in the opposite order.
  const ByteArray bytes = Utf8Bytes(Base64::Encode(src.IsNull() ? String(u"") : src));
  Encrypter::Encode(bytes, DebugKey());
  std::u16string out;
  for (int32_t i = 0; i < bytes.Length(); ++i) {
    if (i > 0) out += u',';
    out += Decimal(bytes[i]).View();
  }
  return String(out);
}

String OrvelBase::Decode(const String& src) {
  if (String::IsNullOrEmpty(src)) return String(u"");
  const StringArray parts = StringUtil::Split(src, u",");
  ByteArray bytes(parts.Length());
  for (int32_t i = 0; i < parts.Length(); ++i) {
    int32_t v = 0;
    try {
      v = JInteger::ParseInt(parts[i]);
    } catch (const std::exception&) {
      return String();
    }
    // The range is checked before the cast, since 256 would otherwise turn into 0 and decode to a
    // wrong text rather than to null.
    if (v < 0 || v > 255) return String();
    bytes[i] = static_cast<uint8_t>(v);
  }
  Encrypter::Decode(bytes, DebugKey());
  const ByteArray plain = Base64::Decode(bytes);
  if (plain.IsNull()) return String();
  return String::FromUtf8(std::string_view(reinterpret_cast<const char*>(plain.Data()), static_cast<size_t>(plain.Length())));
}

// --- Addresses ----------------------------------------------------------------

String OrvelBase::MakeQuery(const String& name, const String& value) {
  // An empty value drops the name too, so no bare "&name=" is sent.
  if (String::IsNullOrEmpty(value)) return String(u"");
  String key = name.IsNull() ? String(u"") : name;
  // Both spellings of a name are accepted: "pid" and "pid=" with the value 7 each give "&pid=7".
  if (!key.StartsWith(u"&")) key = u"&" + key;
  if (!key.EndsWith(u"=")) key = key + u"=";
  return key + URLEncoder::Encode(StringUtil::Replace(value, u"\b", u""));
}

String OrvelBase::MakeQuery(const String& name, int32_t value) { return MakeQuery(name, Decimal(value)); }

String OrvelBase::MakeUrl(const String& cgi) { return MakeUrl(cgi, ByteArray()); }

String OrvelBase::MakeUrl(const String& cgi, const ByteArray& send) {
  return MakeUrl(this, appliVersion_.load(), userId_.Get(), host_.Get(), cgi, send);
}

void OrvelBase::SetLogLevel(const String& cgi, int32_t send, int32_t recv, int32_t query) {
  // The level packs three digits, send, recv and query, with -1 choosing a default for its place:
  // 1, -1 and 0 give 100 + 20 + 0 = 120. Arguments must stay within 0 to 9 or they spill into the
  // next digit.
  const int32_t level = (send == -1 ? 200 : send * 100) + (recv == -1 ? 20 : recv * 10) + (query == -1 ? 3 : query);
  std::lock_guard lock(cgiLogLevelLock_);
  cgiLogLevel_[LogKey(cgi)] = level;
}

int32_t OrvelBase::GetLogLevel(const String& cgi) const {
  std::lock_guard lock(cgiLogLevelLock_);
  auto it = cgiLogLevel_.find(LogKey(cgi));
  return it == cgiLogLevel_.end() ? DEFAULT_LOG_LEVEL : it->second;
}

String OrvelBase::MakeUrl(OrvelBase* ks, int32_t appliVersion, const String& userId, const String& host,
                          const String& cgi0, const ByteArray& send) {
  String cgi = cgi0;
  String prefix;
  const bool full = cgi.StartsWith(u"http://") || cgi.StartsWith(u"https://");
  if (full) {
    // The split is at the last slash of the whole text, so slashes inside a query must be
    // URL-encoded, as MakeQuery does with its values.
    const int32_t slash = cgi.LastIndexOf(u'/');
    prefix = cgi.Substring(0, slash + 1);
    cgi = cgi.Substring(slash + 1);
  }
  const int32_t logLevel = ks ? ks->GetLogLevel(cgi) : DEFAULT_LOG_LEVEL;

  // The query: after the first "?", else after the first "&".
  String script = cgi;
  String query(u"");
  int32_t cut = cgi.IndexOf(u'?');
  if (cut < 0) cut = cgi.IndexOf(u'&');
  if (cut >= 0) {
    script = cgi.Substring(0, cut);
    query = cgi.Substring(cut + 1);
    // The leading "&" lets the checks below find the first parameter in the same way as the later
    // ones.
    if (!query.IsEmpty()) query = u"&" + query;
  }
  const String pid = Decimal(Config::PID.load());
  const String package = OrvelPlugin::GetPackageName();
  // Parameters the caller supplied win; only missing ones are added. For "time.php" with pid 7,
  // version 120, user 55 and package p, the result is "time.php?pid=7&ver=120&userid=55&pkg=p".
  if (!query.Contains(u"&pid=")) query += MakeQuery(u"pid=", pid);
  if (!query.Contains(u"&ver=")) query += MakeQuery(u"ver=", appliVersion);
  if (!query.Contains(u"&userid=")) query += MakeQuery(u"userid=", userId);
  if (!query.Contains(u"&pkg=")) query += MakeQuery(u"pkg=", package);
  query = StringUtil::Replace(query, u"&&", u"&");
  if (!query.IsEmpty()) cgi = script + u"?" + query.Substring(query.StartsWith(u"&") ? 1 : 0);

  String url;
  if (full) {
    url = prefix + cgi;
  } else {
    // Every address on the service host has the client's last word.
    if (HasProductFolder(cgi.View())) {
      url = host + cgi;
    } else {
      const int32_t type = Config::APPLI_TYPE.load();
      const bool phone = type == Config::APPLITYPE_ANDROID || type == Config::APPLITYPE_IPHONE;
      // Android and iPhone share the "android" folder: pid 7 and "time.php" give the host followed
      // by "android/gm7/cgi/time.php". Other types get no folder name before "/gm7".
      url = host + (phone ? u"android" : u"") + u"/gm" + pid + u"/cgi/" + cgi;
    }
    // The hook runs before the scrambling, so it sees the query in plain text and its changes are
    // covered by the digest. Full addresses do not pass through it.
    if (ks) url = ks->Proc_changeUrl(url, cgi);
  }

  String params(u"");
  const int32_t q = url.IndexOf(u'?');
  // The pid is always in the query by now, so no "?" is found only if the hook removed it.
  if (q >= 0) {
    const String plain = url.Substring(q + 1);
    url = url.Substring(0, q);
    const ByteArray key = ScrambleSettings::QueryKey();
    // Stopping here keeps the query, user id included, from being sent unscrambled.
    if (key.IsNull()) throw sys::InvalidOperationException(u"the service query key is not configured");
    ByteArray bytes = Utf8Bytes(plain);
    Encrypter::Encode(bytes, key);
    const String b64 = Base64::Encode(bytes);
    // The digest covers the Base64 text before URL encoding, so a receiver has to URL-decode "_1"
    // before comparing it with "_2".
    params += u"&_1=" + URLEncoder::Encode(b64) + u"&_2=" + MD5::GetValue(Utf8Bytes(b64));
  }
  // The body must be sent exactly as passed here, or the digest no longer fits. An empty body that
  // is not null still gets one.
  if (!send.IsNull()) params += u"&_3=" + MD5::GetValue(send);
  params += String(u"&hl=") + (Language::Japanese() ? u"ja" : u"en");
  params += u"&log=" + Decimal(logLevel);
  params += u"&pkg=" + package;
  if (cgi.Contains(u"startUpSync")) params += u"&sus=1";
  // Every piece of params begins with "&", so dropping one character leaves a clean list after the
  // "?".
  return url + u"?" + params.Substring(1);
}

// --- Requests -----------------------------------------------------------------

String OrvelBase::CgiTime() {
  // The device time is in milliseconds, the form ParseTime reads, so ConnectTime also works
  // offline.
  if (OfflineMode()) return Decimal(JSystem::CurrentTimeMillis());
  const ByteArray answer = HttpConnect(MakeUrl(u"time.php"), ByteArray(), true);
  if (answer.IsNull()) return String(u"");
  return String::FromUtf8(std::string_view(reinterpret_cast<const char*>(answer.Data()),
                                           static_cast<size_t>(answer.Length())));
}

void OrvelBase::ConnectTime() { ClockTime::SetTime(ParseTime(CgiTime()), 10); }

String OrvelBase::CgiVersion() {
  if (OfflineMode()) return String(u"100");
  const ByteArray answer = HttpConnect(MakeUrl(u"version.php"), ByteArray(), true);
  if (answer.IsNull()) return String(u"");
  return String::FromUtf8(std::string_view(reinterpret_cast<const char*>(answer.Data()),
                                           static_cast<size_t>(answer.Length())));
}

void OrvelBase::ConnectVersion() {
  // A missing answer arrives as empty text, which is no number, so ParseInt raises before the
  // member is assigned.
  const int32_t version = JInteger::ParseInt(CgiVersion());
  latestVersion_ = version;
}

int64_t OrvelBase::ParseTime(const String& text) {
  std::string s = text.ToUtf8();
  auto blank = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && blank(static_cast<unsigned char>(s[i]))) ++i;
  s = s.substr(i);
  size_t digitsFrom = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
  // std::stoll alone would read "12ab" as 12, so everything after the sign must be digits. A lone
  // "-" fails because nothing follows it.
  const bool digits = s.size() > digitsFrom &&
                      std::all_of(s.begin() + static_cast<std::ptrdiff_t>(digitsFrom), s.end(),
                                  [](char c) { return c >= '0' && c <= '9'; });
  try {
    // Throwing inside the try sends this case and stoll's out-of-range error through the same
    // FormatException.
    if (!digits) throw std::invalid_argument("not a number");
    return std::stoll(s);
  } catch (const std::exception&) {
    throw sys::FormatException(u"Input string was not in a correct format.");
  }
}

ByteArray OrvelBase::ConnectGetScore(int32_t /*m*/) {
  if (OfflineMode()) return ByteArray();
  const std::string answer = "OK\n0,0";
  ByteArray bytes(static_cast<int32_t>(answer.size()));
  std::copy(answer.begin(), answer.end(), bytes.Data());
  return bytes;
}

void OrvelBase::ExecuteAsyncConnects() {
  try {
    // While no client is registered, this runs on the fallback client.
    GetInstance().ExecuteConnectTask();
  } catch (const std::exception&) {
    // A deferred request that fails waits for the next run.
  }
}

}  // namespace orvel
