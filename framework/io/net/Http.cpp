#include "framework/io/net/Http.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <optional>
#include <string>

#include "engine/net/Url.h"
#include "engine/net/WebRequest.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JTimeZone.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/OrvelException.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

// --- Small text helpers -----------------------------------------------------

// The lines of an error answer, split at every "\n" exactly as they stand.
// StringUtil::Split differs in two ways that matter here: it gives no piece
// at all for an empty text (the answer code is then read from an empty first
// line and fails as not a number), and on newer engine versions it folds
// "\r\n" into "\n" first, which would change the player's text.
std::vector<String> SplitLines(const String& text) {
  std::vector<String> lines;
  const std::u16string_view v = text.View();
  size_t pos = 0;
  for (;;) {
    const size_t hit = v.find(u'\n', pos);
    if (hit == std::u16string_view::npos) {
      lines.emplace_back(v.substr(pos));
      return lines;
    }
    lines.emplace_back(v.substr(pos, hit - pos));
    pos = hit + 1;
  }
}

// The answer code: a decimal int32 as the platform parses one (blanks
// around it, an optional sign, digits only, in range). False otherwise.
bool ParseInt32(const String& text, int32_t& out) {
  try {
    out = JInteger::ParseInt(text);
    return true;
  } catch (const sys::FormatException&) {
    return false;
  } catch (const sys::OverflowException&) {
    return false;
  }
}

String Utf8Text(const ByteArray& bytes, int32_t from) {
  if (bytes.IsNull() || from >= bytes.Length()) return String(u"");
  return String::FromUtf8(
      std::string_view(reinterpret_cast<const char*>(bytes.Data()) + from, static_cast<size_t>(bytes.Length() - from)));
}

// The script an address names, for logs: the last piece of its path. The
// query is left out, as are the host and folders.
String ScriptOf(const String& url) {
  if (url.IsNull()) return String(u"");
  const String path = Http::WithoutQuery(url);
  const int32_t slash = path.LastIndexOf(u'/');
  return slash < 0 ? path : path.Substring(slash + 1);
}

// A failure's text for logs: every address in it loses its query (from a
// "?" to the next blank), so no session value or id reaches the log.
String WithoutQueries(const String& text) {
  if (text.IsNull()) return String(u"");
  std::u16string out;
  bool inQuery = false;
  for (const char16_t c : text.View()) {
    if (c == u'?') inQuery = true;
    if (c == u' ' || c == u'\t' || c == u'\n') inQuery = false;
    if (!inQuery) out += c;
  }
  return String(std::move(out));
}

// True for http addresses whose host is a loopback address, without user
// parts (which make an address easy to misread).
bool IsLoopbackUrl(const std::optional<engine::UrlParts>& parts) {
  return parts && parts->scheme == "http" && !parts->credentials && engine::Url::IsLoopbackHost(parts->host);
}

// While the HTTPS switch is on, the engine request itself refuses plain
// http to any host but this machine, whatever address reaches it.
void ApplyHttpsSwitch() {
  engine::WebRequestSettings settings = engine::WebRequest::GetSettings();
  const bool on = Config::HTTPS.load();
  if (settings.httpsOnly == on) return;
  settings.httpsOnly = on;
  engine::WebRequest::SetSettings(settings);
}

// --- The engine request on the UI thread --------------------------------------

// Disposes an engine request on the UI thread (directly when called there).
void DisposeOnUiThread(std::shared_ptr<engine::WebRequest> request) {
  if (!request) return;
  if (IApplication::CheckUiThread()) {
    request->Dispose();
    return;
  }
  IApplication::RunOnUiThread([request] { request->Dispose(); }, false);
}

int64_t MonotonicMillis() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

// Set when the engine request of one call has ended; the request's done
// callback holds it, so it outlives whichever of the two ends last.
struct TransferEnd {
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;  // guarded by mutex

  void Signal() {
    {
      std::lock_guard lock(mutex);
      ended = true;
    }
    changed.notify_all();
  }
  bool Ended() {
    std::lock_guard lock(mutex);
    return ended;
  }
};

// One pause of the poll loop: until the transfer ends, at most POLL_MILLIS.
// Under the real clock the end of the transfer wakes the caller at once. Any
// other clock is slept on as before, since its sleeps are what moves its time
// (a VirtualClock counts the time-out down, a held clock only yields); an
// ended transfer skips the pause under either. A pause ends in a sleep of the
// calling thread, so an interrupted thread stops there as in any sleep.
void PauseUntilEnd(TransferEnd& end) {
  if (end.Ended()) return;
  if (!sys::Clock::Current().IsRealTime()) {
    JThread::Sleep(Http::POLL_MILLIS);
    return;
  }
  {
    std::unique_lock lock(end.mutex);
    end.changed.wait_for(lock, std::chrono::milliseconds(Http::POLL_MILLIS), [&end] { return end.ended; });
  }
  JThread::Sleep(0);
}

// The thread records, most recently used first.
std::mutex g_lock;
std::vector<std::shared_ptr<Http::HttpThread>> g_httpThreads;  // guarded by g_lock

// Under g_lock: the record of the current thread, or the end.
auto FindCurrent() {
  const JThreadPtr me = JThread::CurrentThread();
  return std::find_if(g_httpThreads.begin(), g_httpThreads.end(),
                      [&](const auto& r) { return JThread::Same(r->thread, me); });
}

void MoveToFront(const std::shared_ptr<Http::HttpThread>& record) {
  auto it = std::find(g_httpThreads.begin(), g_httpThreads.end(), record);
  if (it == g_httpThreads.end()) {
    g_httpThreads.insert(g_httpThreads.begin(), record);
  } else if (it != g_httpThreads.begin()) {
    std::rotate(g_httpThreads.begin(), it, it + 1);
  }
}

// Under g_lock, past MAX_IDLE_THREADS records: drops the oldest idle one
// behind the front record.
void PruneIdle() {
  if (g_httpThreads.size() <= static_cast<size_t>(Http::MAX_IDLE_THREADS)) return;
  for (size_t i = g_httpThreads.size(); i-- > 1;) {
    if (!g_httpThreads[i]->connect) {
      g_httpThreads.erase(g_httpThreads.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// Set by Http::NoPostMarkScope on its own thread only.
thread_local bool t_noPostMark = false;

bool NoPostMarkHere() { return t_noPostMark; }

}  // namespace

Http::NoPostMarkScope::NoPostMarkScope() : previous_(t_noPostMark) { t_noPostMark = true; }

Http::NoPostMarkScope::~NoPostMarkScope() { t_noPostMark = previous_; }

// What the UI thread hands back after the request has finished.
struct HttpObject::Answer {
  bool interrupted = false;
  bool timedOut = false;
  String error;
  ByteArray body;
};

// --- HttpObject ---------------------------------------------------------------

HttpObject::HttpObject(bool retryEnable) : isRetryEnable_(retryEnable) {}

HttpObject::~HttpObject() { DisposeOnUiThread(_takeRequest()); }

std::shared_ptr<engine::WebRequest> HttpObject::_takeRequest() {
  std::lock_guard lock(mutex_);
  return std::exchange(http_, nullptr);
}

ByteArray HttpObject::Connect(const String& url, const ByteArray& send, bool check) {
  Array<ByteArray> pieces = Connect(url, send, check, false);
  return pieces.IsNull() || pieces.Length() == 0 ? ByteArray() : pieces[0];
}

Array<ByteArray> HttpObject::Connect(const String& url, const ByteArray& send, bool check, bool split) {
  for (int32_t attempt = 0;;) {
    try {
      return _connect(url, send, check, split);
    } catch (const std::exception&) {
      if (!askRetry_.load()) throw;
      if (attempt > 0) JThread::Sleep(500);
      const String text = Language::Japanese()
                              ? String(u"ネットワーク接続に失敗しました。\n電波が無いか、通信が許可されていない可能性があります。")
                              : String(u"Failure to network connection. \nOr radio waves do not, there is a "
                                       u"possibility that the communication is not permitted.");
      // The in-game dialog answers later: it only reports the failure.
      const bool retry = Dialog::AskConnectionRetry(text);
      ++attempt;
      if (!retry) throw;
    }
  }
}

Array<ByteArray> HttpObject::_connect(const String& url0, const ByteArray& send0, bool check, bool split) {
  OrvelPlugin::LogAndroidOnly(u"[HttpObject._connect] 1");
  askRetry_.store(false);
  {
    std::lock_guard lock(mutex_);
    errorText_ = String();
    errorUrl_ = String();
    errorTextOrg_ = String();
    error_ = nullptr;
    errorCode_ = 0;
  }
  interrupted_.store(false);

  String url = url0 + (url0.Contains(u"?") ? u"&" : u"?") + GetTimeStampParam();
  if (Config::TRACE_URL.load() && Config::PRINT.load()) Log::Println(u"[URL] " + Http::WithoutQuery(url));

  ByteArray send = send0;
  if (!send.IsNull() && Config::POST_MARK.load() && !NoPostMarkHere()) {
    // A copy: the caller's body stays as it was.
    const uint32_t mark = Http::POST_MARK_VALUE.load();
    ByteArray marked(send.Length() + 4);
    std::copy(send.Data(), send.Data() + send.Length(), marked.Data());
    for (int i = 0; i < 4; ++i) marked[send.Length() + i] = static_cast<uint8_t>(mark >> (24 - 8 * i));
    send = marked;
  }

  OrvelPlugin::LogAndroidOnly(u"[HttpObject._connect] 2");
  const int64_t start = MonotonicMillis();
  // Whatever ends the call, no engine request outlives it.
  struct Cleanup {
    HttpObject* self;
    ~Cleanup() {
      try {
        DisposeOnUiThread(self->_takeRequest());
      } catch (const std::exception&) {
        // The request dies with the last holder anyway.
      }
    }
  } cleanup{this};

  try {
    if (!Config::INTERNET.load()) {
      throw sys::IOException(u"インターネット通信は無効です！。Config.INTERNETを確認してください。");
    }
    url = Http::GetHttpsUrl(url);

    const auto transferEnd = std::make_shared<TransferEnd>();
    // The calling thread's limit: the request itself starts on the UI thread.
    const int64_t limit = Http::ResponseLimit::Current();
    IApplication::RunOnUiThread(
        [&] {
          ApplyHttpsSwitch();
          std::shared_ptr<engine::WebRequest> request =
              !send.IsNull() ? engine::WebRequest::Post(url, std::span<const uint8_t>(send.Data(), send.Length()))
              : limit > 0    ? engine::WebRequest::Get(url, {}, limit)
                             : engine::WebRequest::Get(url);
          request->OnDone([transferEnd] { transferEnd->Signal(); });
          std::lock_guard lock(mutex_);
          http_ = std::move(request);
        },
        true);
    OrvelPlugin::LogAndroidOnly(u"[HttpObject._connect] 3");

    // The time-out is counted on sys::Clock's monotonic time. Under the real
    // clock each pause ends when the transfer does (ended, failed, cancelled
    // by Interrupt or disposed), or after POLL_MILLIS to look at the time-out.
    // Under a test's VirtualClock every pause's sleep moves that time on by
    // POLL_MILLIS at once, so a stalled request gives "timeout" after
    // TIMEOUT_MILLIS / POLL_MILLIS polls without any real waiting, while the
    // engine's own transfer still runs in real time (bounded by
    // WebRequestSettings). Tests that expect an answer use a clock that does
    // not move while polling.
    for (;;) {
      bool finished = false;
      IApplication::RunOnUiThread(
          [&] {
            std::shared_ptr<engine::WebRequest> expired;
            {
              std::lock_guard lock(mutex_);
              if (!http_ || interrupted_.load() || http_->IsDone()) {
                finished = true;
              } else if (MonotonicMillis() - start >= Http::TIMEOUT_MILLIS) {
                expired = std::exchange(http_, nullptr);
                finished = true;
              }
            }
            if (expired) expired->Dispose();
          },
          true);
      OrvelPlugin::LogAndroidOnly(u"[HttpObject._connect] 4");
      if (finished) break;
      PauseUntilEnd(*transferEnd);
    }

    OrvelPlugin::LogAndroidOnly(u"[HttpObject._connect] 5");
    Answer answer;
    IApplication::RunOnUiThread(
        [&] {
          std::lock_guard lock(mutex_);
          if (interrupted_.load()) {
            answer.interrupted = true;
          } else if (!http_) {
            answer.timedOut = true;
          } else {
            answer.error = http_->GetError();
            answer.body = http_->GetResponseBytes();
          }
        },
        true);
    if (answer.timedOut || (!answer.interrupted && !answer.error.IsNull())) {
      // The reason of a transport failure reaches the log whatever the print
      // switch says: the player is only shown the generic text.
      Log::DebugLog(u"Http\t\t[failed]" + ScriptOf(url) + u": " +
                    (answer.timedOut ? String(u"timeout") : WithoutQueries(answer.error)));
    }
    Array<ByteArray> pieces = _read(answer, check, split);
    OrvelPlugin::LogAndroidOnly(u"[HttpObject._connect] 6");
    return pieces;
  } catch (const std::exception&) {
    {
      std::lock_guard lock(mutex_);
      error_ = std::current_exception();
    }
    _fail(url);
    throw;
  }
}

void HttpObject::_fail(const String& url) {
  std::lock_guard lock(mutex_);
  errorUrl_ = url;
  if (errorCode_ == 0) errorCode_ = Http::HTTP_NG;
}

Array<ByteArray> HttpObject::_read(const Answer& answer, bool check, bool split) {
  if (answer.interrupted) {
    askRetry_.store(false);
    throw sys::ThreadInterruptedException(u"interrupted");
  }
  if (answer.timedOut) {
    askRetry_.store(IsRetryEnable());
    throw sys::IOException(u"timeout");
  }
  if (!answer.error.IsNull()) {
    // Transport failures and answers of status 400 or more: the engine's
    // text ("HTTP error 404" ...), never the body of such an answer.
    askRetry_.store(IsRetryEnable());
    throw sys::IOException(answer.error);
  }
  HttpAnswer read = ReadAnswer(answer.body, check, split);
  if (read.ok) return read.pieces;
  String code;
  String text;
  {
    std::lock_guard lock(mutex_);
    errorTextOrg_ = read.errorTextOrg;
    errorCode_ = read.errorCode;
    if (!read.errorText.IsNull()) errorText_ = read.errorText;
    code = String(std::to_string(errorCode_));
    text = errorText_;
  }
  if (Config::PRINT.load()) Log::Println(u"Http\t\t[error]" + code + u":" + (text.IsNull() ? String(u"") : text));
  throw OrvelException(u"http error", text, nullptr);
}

HttpAnswer HttpObject::ReadAnswer(const ByteArray& answerBody, bool check, bool split) {
  const ByteArray body = answerBody.IsNull() ? ByteArray(0) : answerBody;
  const int32_t length = body.Length();
  int32_t pos = 0;
  HttpAnswer result;
  if (check) {
    if (length < 2) throw sys::IOException(u"response " + String(std::to_string(length)) + u" bytes");
    const bool ok = body[0] == 'O' && body[1] == 'K';
    pos = length > 2 ? 3 : 2;
    if (!ok) {
      result.ok = false;
      result.errorTextOrg = Utf8Text(body, 0);
      const String rest = Utf8Text(body, pos);
      const std::vector<String> lines = SplitLines(rest);
      int32_t value = 0;
      if (ParseInt32(lines[0], value)) {
        result.errorCode = value;
        if (lines.size() > 1) result.errorText = StringUtil::Replace(lines[1], u"|", u"\n");
      } else {
        result.errorCode = Http::HTTP_NG;
        result.errorText = StringUtil::Replace(
            StringUtil::Replace(StringUtil::Replace(rest, u"<", u"("), u">", u")"), u"\n", u" ");
      }
      return result;
    }
  }
  std::vector<ByteArray> pieces;
  if (split) {
    while (pos < length) {
      const int32_t remain = length - pos;
      if (remain < 4) {
        throw EOFException(u"request[4] read[" + String(std::to_string(remain)) + u"]");
      }
      const int32_t size = static_cast<int32_t>(static_cast<uint32_t>(body[pos]) << 24 |
                                                static_cast<uint32_t>(body[pos + 1]) << 16 |
                                                static_cast<uint32_t>(body[pos + 2]) << 8 | body[pos + 3]);
      pos += 4;
      if (size < 0) throw sys::OverflowException(u"piece length " + String(std::to_string(size)));
      if (size > length - pos) {
        throw EOFException(u"request[" + String(std::to_string(size)) + u"] read[" +
                           String(std::to_string(length - pos)) + u"]");
      }
      ByteArray piece(size);
      std::copy(body.Data() + pos, body.Data() + pos + size, piece.Data());
      pieces.push_back(piece);
      pos += size;
    }
  } else if (pos < length) {
    ByteArray piece(length - pos);
    std::copy(body.Data() + pos, body.Data() + length, piece.Data());
    pieces.push_back(piece);
  }
  if (pieces.empty()) {
    result.pieces = split ? Array<ByteArray>(0) : Array<ByteArray>({ByteArray(0)});
    return result;
  }
  result.pieces = Array<ByteArray>(static_cast<int32_t>(pieces.size()));
  for (size_t i = 0; i < pieces.size(); ++i) result.pieces[static_cast<int32_t>(i)] = pieces[i];
  return result;
}

void HttpObject::Interrupt() {
  interrupted_.store(true);
  try {
    DisposeOnUiThread(_takeRequest());
  } catch (const std::exception&) {
    // A request that cannot be disposed is left to its owner's clean-up.
  }
  std::lock_guard lock(mutex_);
  errorUrl_ = String();
  errorCode_ = Http::HTTP_NG;
}

bool HttpObject::IsConnect() const {
  std::lock_guard lock(mutex_);
  return http_ != nullptr;
}

int32_t HttpObject::GetErrorCode() const {
  std::lock_guard lock(mutex_);
  return errorCode_;
}

String HttpObject::GetErrorText() const {
  {
    std::lock_guard lock(mutex_);
    if (!errorText_.IsNull()) return errorText_;
  }
  if (Language::Japanese()) return Language::TranslateText(u"通信を許可し電波状況<br>を確認して下さい", false);
  return u"Make sure to allow connection to network and<br>check your signal quality.";
}

String HttpObject::GetErrorText2() const {
  std::lock_guard lock(mutex_);
  return errorTextOrg_;
}

String HttpObject::GetErrorUrl() const {
  std::lock_guard lock(mutex_);
  return errorUrl_;
}

int32_t HttpObject::PopErrorCode() {
  std::lock_guard lock(mutex_);
  return std::exchange(errorCode_, 0);
}

String HttpObject::PopErrorText() {
  String text = GetErrorText();
  std::lock_guard lock(mutex_);
  errorText_ = String();
  return text;
}

String HttpObject::PopErrorUrl() {
  std::lock_guard lock(mutex_);
  return std::exchange(errorUrl_, String());
}

void HttpObject::CopyErrorState(const HttpObject& other) {
  if (&other == this) return;
  std::scoped_lock lock(mutex_, other.mutex_);
  errorUrl_ = other.errorUrl_;
  errorCode_ = other.errorCode_;
  errorText_ = other.errorText_;
  errorTextOrg_ = other.errorTextOrg_;
}

String HttpObject::GetTimeStampParam() {
  JCalendar cal(JTimeZone::GetDefault());
  cal.SetTimeInMillis(ClockTime::GetTime());
  const auto two = [](int32_t value) { return StringUtil::FormatString(int64_t{value}, 2, u"0"); };
  return u"_ts=" + JInteger::ToString(cal.Get(JCalendar::YEAR)) + two(cal.Get(JCalendar::MONTH) + 1) +
         two(cal.Get(JCalendar::DATE)) + two(cal.Get(JCalendar::HOUR_OF_DAY)) + two(cal.Get(JCalendar::MINUTE)) +
         two(cal.Get(JCalendar::SECOND));
}

// --- Http ---------------------------------------------------------------------

namespace {
thread_local int64_t t_responseLimit = 0;
}  // namespace

Http::ResponseLimit::ResponseLimit(int64_t bytes) : previous_(t_responseLimit) {
  if (bytes < 1) throw sys::ArgumentOutOfRangeException(u"bytes");
  t_responseLimit = bytes;
}

Http::ResponseLimit::~ResponseLimit() { t_responseLimit = previous_; }

int64_t Http::ResponseLimit::Current() { return t_responseLimit; }

ByteArray Http::Connect(const String& url, const ByteArray& send, bool check) {
  Array<ByteArray> pieces = Connect(url, send, check, false);
  return pieces.IsNull() || pieces.Length() == 0 ? ByteArray() : pieces[0];
}

Array<ByteArray> Http::Connect(const String& url, const ByteArray& send, bool check, bool split) {
  return Connect(url, send, check, split, false);
}

Array<ByteArray> Http::Connect(const String& url, const ByteArray& send, bool check, bool split, bool retry) {
  const std::shared_ptr<HttpThread> record = MakeHttp();
  struct Release {
    const std::shared_ptr<HttpThread>& record;
    ~Release() {
      std::lock_guard lock(g_lock);
      MoveToFront(record);
      record->connect = false;
    }
  } release{record};
  if (Config::DEBUG.load() && IApplication::GetCurrentApp() != nullptr && IApplication::CheckUiThread()) {
    // Off the device a toast only reaches the log.
    Log::Println(u"UIスレッドで通信が行われました。\niOS版ではフリーズします。\n" + Http::WithoutQuery(url));
  }
  std::shared_ptr<HttpObject> http;
  {
    std::lock_guard lock(g_lock);
    http = record->http;
  }
  // The request object is this call's own, so the switch reaches no other.
  if (retry) http->SetRetryEnable(true);
  return http->Connect(url, send, check, split);
}

std::shared_ptr<Http::HttpThread> Http::MakeHttp() {
  std::lock_guard lock(g_lock);
  std::shared_ptr<HttpThread> record;
  auto it = FindCurrent();
  if (it != g_httpThreads.end()) {
    record = *it;
    MoveToFront(record);
  } else {
    record = std::make_shared<HttpThread>();
    record->thread = JThread::CurrentThread();
    g_httpThreads.insert(g_httpThreads.begin(), record);
    // The caller's own record, at the front, is never pruned: it is marked
    // running only below, and pruning it would hide its request from
    // Interrupt and its error state from the caller.
    PruneIdle();
  }
  record->http = std::make_shared<HttpObject>(IsRetryEnable());
  record->connect = true;
  return record;
}

std::shared_ptr<Http::HttpThread> Http::GetHttp() {
  std::lock_guard lock(g_lock);
  if (g_httpThreads.empty()) return nullptr;
  auto it = FindCurrent();
  if (it != g_httpThreads.end()) return *it;
  for (const auto& r : g_httpThreads) {
    if (!r->connect) return r;
  }
  return g_httpThreads.front();
}

namespace {
std::shared_ptr<HttpObject> CurrentObject() {
  const auto record = Http::GetHttp();
  if (!record) return nullptr;
  std::lock_guard lock(g_lock);
  return record->http;
}
}  // namespace

int32_t Http::GetErrorCode() {
  const auto h = CurrentObject();
  return h ? h->GetErrorCode() : 0;
}

String Http::GetErrorText() {
  const auto h = CurrentObject();
  return h ? h->GetErrorText() : String(u"");
}

String Http::GetErrorText2() {
  const auto h = CurrentObject();
  return h ? h->GetErrorText2() : String(u"");
}

String Http::GetErrorUrl() {
  const auto h = CurrentObject();
  return h ? h->GetErrorUrl() : String(u"");
}

int32_t Http::PopErrorCode() {
  const auto h = CurrentObject();
  return h ? h->PopErrorCode() : 0;
}

String Http::PopErrorText() {
  const auto h = CurrentObject();
  return h ? h->PopErrorText() : String(u"");
}

String Http::PopErrorUrl() {
  const auto h = CurrentObject();
  return h ? h->PopErrorUrl() : String(u"");
}

void Http::KeepErrorState(const HttpObject& used) {
  auto kept = std::make_shared<HttpObject>(IsRetryEnable());
  kept->CopyErrorState(used);
  std::lock_guard lock(g_lock);
  auto it = FindCurrent();
  if (it == g_httpThreads.end()) {
    auto record = std::make_shared<HttpThread>();
    record->thread = JThread::CurrentThread();
    record->http = std::move(kept);
    g_httpThreads.insert(g_httpThreads.begin(), std::move(record));
    PruneIdle();
    return;
  }
  // The calling thread is here, so its record is idle: its object holds no
  // request, and the swap leaves the old one to end outside the lock.
  const std::shared_ptr<HttpThread> record = *it;
  std::swap(record->http, kept);
  MoveToFront(record);
}

void Http::Interrupt() {
  std::lock_guard lock(g_lock);
  for (const auto& r : g_httpThreads) {
    if (!r->connect || !r->http) continue;
    try {
      r->http->Interrupt();
    } catch (const std::exception&) {
      // Interrupting is best effort for every thread.
    }
  }
}

std::span<const std::pair<const char16_t*, const char16_t*>> Http::HTTP_TO_HTTPS() {
  static constexpr std::array<std::pair<const char16_t*, const char16_t*>, 5> kHosts = {{
      {u"service.orvel.invalid", u"secure.orvel.invalid"},
      {u"service-dev.orvel.invalid", u"secure-dev.orvel.invalid"},
      {u"common.orvel.invalid", u"secure-common.orvel.invalid"},
      {u"common-dev.orvel.invalid", u"secure-common-dev.orvel.invalid"},
      {u"support.orvel.invalid", u"secure-support.orvel.invalid"},
  }};
  return kHosts;
}

String Http::WithoutQuery(const String& url) {
  const int32_t q = url.IndexOf(u'?');
  return q < 0 ? url : url.Substring(0, q);
}

String Http::GetHttpsUrl(const String& url) {
  if (url.IsNull()) return url;
  // Requests leave the device over HTTPS whatever the switch says; the
  // switch off keeps plain HTTP only for loopback addresses (local servers
  // of development and tests).
  // The scheme is read as the transfer reads it, so "HTTP://" and
  // "Http://" are plain http too.
  if (!Config::HTTPS.load() && IsLoopbackUrl(engine::Url::Parse(url.ToUtf8()))) return url;
  String out = url;
  for (const auto& [host, secure] : HTTP_TO_HTTPS()) out = StringUtil::Replace(out, host, secure);
  const std::string text = out.ToUtf8();
  const auto parts = engine::Url::Parse(text);
  if (!parts || parts->scheme != "http") return out;  // https, or refused by the request
  const auto secure = engine::Url::WithScheme(text, "https");
  // An address the library reads but cannot write back is not sent at all.
  return secure ? String::FromUtf8(*secure) : String(u"");
}

void Http::ResetForTest() {
  std::lock_guard lock(g_lock);
  g_httpThreads.clear();
}

int32_t Http::ThreadCountForTest() {
  std::lock_guard lock(g_lock);
  return static_cast<int32_t>(g_httpThreads.size());
}

}  // namespace orvel
