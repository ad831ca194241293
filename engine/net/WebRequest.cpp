#include "engine/net/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/net/Url.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"

namespace engine {

// One request's transfer and results. The transfer thread owns `easy` and
// `received` while the request runs; the results are written once, under
// `mutex`, and `done` is set last.
//
// The answer arrives in pieces of at most PIECE_BYTES: taking more never
// copies what came, so a transfer holds its body's size plus one piece, and
// the pieces are freed as they are joined, and at once when it fails.
struct WebRequest::State {
  std::string url;
  bool post = false;
  std::vector<uint8_t> body;
  std::vector<std::string> headerLines;
  WebRequestSettings settings;
  std::string caFile;  // settings.trustedCaFile in UTF-8

  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  static constexpr size_t PIECE_BYTES = 64 * 1024;
  std::vector<std::vector<uint8_t>> received;
  std::atomic<size_t> receivedBytes{0};
  bool tooLarge = false;

  mutable std::mutex mutex;
  mutable std::condition_variable doneChanged;
  std::atomic<bool> done{false};
  sys::String error;
  int32_t code = 0;
  sys::ByteArray bytes;
  std::vector<std::function<void()>> onDone;  // guarded by mutex, run once by Finish
  // The process clock's hold on its time while the transfer runs (null on
  // the real clock); let go once the results and callbacks are in place.
  std::shared_ptr<void> clockHold;  // guarded by mutex

  ~State() {
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }

  // Fixes the results; the first call wins (a cancel beats a late answer).
  // A null answer means none came.
  bool Finish(sys::String err, int32_t status, sys::ByteArray answer = {}) {
    std::vector<std::function<void()>> callbacks;
    {
      std::lock_guard lock(mutex);
      if (done.load()) return false;
      error = std::move(err);
      code = status;
      bytes = std::move(answer);
      done.store(true);
      callbacks.swap(onDone);
    }
    doneChanged.notify_all();
    for (auto& callback : callbacks) callback();
    std::shared_ptr<void> hold;
    {
      std::lock_guard lock(mutex);
      hold.swap(clockHold);
    }
    return true;
  }

  // Transfer thread: the pieces joined into one array, each freed once
  // copied.
  sys::ByteArray TakeReceived() {
    sys::ByteArray out(static_cast<int32_t>(receivedBytes.load()));
    size_t at = 0;
    for (auto& piece : received) {
      std::copy(piece.begin(), piece.end(), out.Data() + at);
      at += piece.size();
      std::vector<uint8_t>().swap(piece);
    }
    DropReceived();
    return out;
  }

  // Transfer thread: forgets what came.
  void DropReceived() {
    std::vector<std::vector<uint8_t>>().swap(received);
    receivedBytes.store(0);
  }
};

namespace {

using State = WebRequest::State;

std::mutex g_settingsMutex;
WebRequestSettings g_settings;  // guarded by g_settingsMutex

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The engine's one transfer thread: a curl multi handle that carries every
// running request, woken when requests come or go.
class TransferThread {
 public:
  static constexpr int32_t MAX_HOST_CONNECTIONS = 4;
  static constexpr int32_t MAX_TOTAL_CONNECTIONS = 16;

  static TransferThread& Instance() {
    static TransferThread instance;
    return instance;
  }

  void Submit(std::shared_ptr<State> state) {
    {
      std::lock_guard lock(mutex_);
      incoming_.push_back(std::move(state));
    }
    curl_multi_wakeup(multi_);
  }

  void Cancel(std::shared_ptr<State> state) {
    {
      std::lock_guard lock(mutex_);
      cancelled_.push_back(std::move(state));
    }
    curl_multi_wakeup(multi_);
  }

 private:
  TransferThread() : multi_(curl_multi_init()) {
    if (!multi_) throw sys::InvalidOperationException(u"curl_multi_init failed");
    // Bounded like a browser: a few connections per host, more transfers wait
    // for one to free up (a burst would otherwise overrun a small server's
    // listen queue and stall in SYN retries).
    curl_multi_setopt(multi_, CURLMOPT_MAX_HOST_CONNECTIONS, static_cast<long>(MAX_HOST_CONNECTIONS));
    curl_multi_setopt(multi_, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(MAX_TOTAL_CONNECTIONS));
    thread_ = std::thread([this] { runTransfers(); });
  }

  ~TransferThread() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    curl_multi_wakeup(multi_);
    thread_.join();
    for (auto& [easy, state] : active_) {
      curl_multi_remove_handle(multi_, easy);
      state->Finish(u"shut down", 0);
    }
    for (auto& state : incoming_) state->Finish(u"shut down", 0);
    curl_multi_cleanup(multi_);
  }

  void runTransfers() {
    for (;;) {
      std::vector<std::shared_ptr<State>> incoming, cancelled;
      {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        incoming.swap(incoming_);
        cancelled.swap(cancelled_);
      }
      for (auto& state : incoming) {
        if (state->done.load()) continue;  // cancelled before it started
        if (const CURLMcode rc = curl_multi_add_handle(multi_, state->easy); rc != CURLM_OK) {
          state->Finish(sys::String::FromUtf8(curl_multi_strerror(rc)), 0);
          continue;
        }
        active_[state->easy] = std::move(state);
      }
      for (auto& state : cancelled) {
        if (active_.erase(state->easy) > 0) curl_multi_remove_handle(multi_, state->easy);
        state->DropReceived();
      }

      int running = 0;
      curl_multi_perform(multi_, &running);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        auto it = active_.find(msg->easy_handle);
        if (it == active_.end()) continue;
        std::shared_ptr<State> state = std::move(it->second);
        active_.erase(it);
        curl_multi_remove_handle(multi_, state->easy);
        completeTransfer(*state, msg->data.result);
      }
      curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
    }
  }

  static void completeTransfer(State& s, CURLcode result) {
    long status = 0;
    curl_easy_getinfo(s.easy, CURLINFO_RESPONSE_CODE, &status);
    if (result != CURLE_OK) {
      // A declared length past the limit fails before the body arrives.
      if (result == CURLE_FILESIZE_EXCEEDED) s.tooLarge = true;
      std::string text = s.tooLarge ? "response larger than " + std::to_string(s.settings.maxResponseBytes) + " bytes"
                         : s.errorBuffer[0] ? std::string(s.errorBuffer)
                                            : std::string(curl_easy_strerror(result));
      s.DropReceived();
      s.Finish(sys::String::FromUtf8(text), 0);
      return;
    }
    const int32_t code = static_cast<int32_t>(status);
    s.Finish(code >= 400 ? sys::String::FromUtf8("HTTP error " + std::to_string(code)) : sys::String(), code,
             s.TakeReceived());
  }

  CURLM* multi_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::shared_ptr<State>> incoming_;   // guarded by mutex_
  std::vector<std::shared_ptr<State>> cancelled_;  // guarded by mutex_
  bool stop_ = false;                              // guarded by mutex_
  std::map<CURL*, std::shared_ptr<State>> active_;  // transfer thread only
};

size_t WriteCallback(char* data, size_t size, size_t count, void* user) {
  auto* s = static_cast<State*>(user);
  const size_t n = size * count;
  // One array holds the answer in the end, so its length limit bounds it too.
  const int64_t limit = std::min<int64_t>(s->settings.maxResponseBytes, 0x7FFFFFFF);
  if (static_cast<int64_t>(s->receivedBytes.load() + n) > limit) {
    s->tooLarge = true;
    s->DropReceived();
    return 0;  // aborts the transfer
  }
  size_t done = 0;
  while (done < n) {
    if (s->received.empty() || s->received.back().size() == State::PIECE_BYTES) {
      s->received.emplace_back();
      s->received.back().reserve(std::min(State::PIECE_BYTES, n - done));
    }
    auto& piece = s->received.back();
    const size_t take = std::min(State::PIECE_BYTES - piece.size(), n - done);
    if (piece.capacity() < piece.size() + take) piece.reserve(std::min(State::PIECE_BYTES, 2 * (piece.size() + take)));
    piece.insert(piece.end(), data + done, data + done + take);
    done += take;
  }
  s->receivedBytes += n;
  return n;
}

// Line breaks and NULs would end a header or an address early (what follows
// could become a request of its own); other control characters are refused too.
bool HasControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 32 || u == 127;
  });
}

bool HasLineBreak(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

bool IsHeaderName(const std::string& name) {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u > 32 && u < 127 && c != ':';
  });
}

// Prepares the curl handle; returns the reason when the request is refused.
std::string Prepare(State& s, const WebHeaders& headers) {
  if (HasControl(s.url)) return "invalid address (control characters)";
  const std::optional<UrlParts> parts = Url::Parse(s.url);
  const std::string scheme = parts ? parts->scheme : std::string();
  if (scheme != "http" && scheme != "https") return "unsupported address (only http and https): " + s.url;
  if (s.settings.httpsOnly && scheme == "http" && !Url::IsLoopbackHost(parts->host)) {
    return "plain http refused (https only): " + s.url;
  }

  bool hasContentType = false;
  for (const auto& [name, value] : headers) {
    const std::string n = name.ToUtf8();
    const std::string v = value.ToUtf8();
    if (!IsHeaderName(n) || HasLineBreak(v)) return "invalid request header: " + n;
    std::string lower = n;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "content-type") hasContentType = true;
    // "Name;" is curl's way of sending a header with an empty value.
    s.headerLines.push_back(v.empty() ? n + ";" : n + ": " + v);
  }
  if (s.post && !hasContentType) s.headerLines.push_back("Content-Type: application/octet-stream");
  // No "Expect: 100-continue" round trip before larger bodies.
  s.headerLines.push_back("Expect:");

  GlobalInit();
  s.easy = curl_easy_init();
  if (!s.easy) return "curl_easy_init failed";
  for (const std::string& line : s.headerLines) {
    curl_slist* next = curl_slist_append(s.headers, line.c_str());
    if (!next) return "out of memory";
    s.headers = next;
  }
  CURL* e = s.easy;
  curl_easy_setopt(e, CURLOPT_URL, s.url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 8L);
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR,
                   scheme == "https" || s.settings.httpsOnly ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!s.caFile.empty()) {
    // Only this file: the built-in folder of system certificates is dropped.
    curl_easy_setopt(e, CURLOPT_CAINFO, s.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
#if LIBCURL_VERSION_NUM >= 0x075700
    // Read at every connection: a file replaced under the same name (a
    // service restarted with a new authority) counts at once.
    curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 0L);
#endif
  }
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(s.settings.timeoutMillis));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.settings.timeoutMillis));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.settings.maxResponseBytes));
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, s.errorBuffer);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, WriteCallback);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &s);
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, s.headers);
  if (s.post) {
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(s.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, s.body.empty() ? "" : reinterpret_cast<const char*>(s.body.data()));
  } else {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  }
  return {};
}

}  // namespace

void WebRequest::SetSettings(const WebRequestSettings& settings) {
  if (settings.timeoutMillis < 1) throw sys::ArgumentOutOfRangeException(u"timeoutMillis");
  if (settings.maxResponseBytes < 1) throw sys::ArgumentOutOfRangeException(u"maxResponseBytes");
  std::lock_guard lock(g_settingsMutex);
  g_settings = settings;
}

WebRequestSettings WebRequest::GetSettings() {
  std::lock_guard lock(g_settingsMutex);
  return g_settings;
}

std::unique_ptr<WebRequest> WebRequest::Get(const sys::String& url, const WebHeaders& headers) {
  return startRequest(url, false, {}, headers);
}

std::unique_ptr<WebRequest> WebRequest::Get(const sys::String& url, const WebHeaders& headers, int64_t maxResponseBytes) {
  if (maxResponseBytes < 1) throw sys::ArgumentOutOfRangeException(u"maxResponseBytes");
  return startRequest(url, false, {}, headers, maxResponseBytes);
}

std::unique_ptr<WebRequest> WebRequest::Post(const sys::String& url, std::span<const uint8_t> body,
                                             const WebHeaders& headers) {
  return startRequest(url, true, body, headers);
}

std::unique_ptr<WebRequest> WebRequest::startRequest(const sys::String& url, bool post, std::span<const uint8_t> body,
                                               const WebHeaders& headers, int64_t maxResponseBytes) {
  auto state = std::make_shared<State>();
  state->url = url.ToUtf8();
  state->post = post;
  state->body.assign(body.begin(), body.end());
  state->settings = GetSettings();
  if (maxResponseBytes > 0) {
    state->settings.maxResponseBytes = std::min(state->settings.maxResponseBytes, maxResponseBytes);
  }
  if (!state->settings.trustedCaFile.IsNull()) state->caFile = state->settings.trustedCaFile.ToUtf8();
  std::unique_ptr<WebRequest> request(new WebRequest(url, state));
  const std::string refused = Prepare(*state, headers);
  if (!refused.empty()) {
    state->Finish(sys::String::FromUtf8(refused), 0);
  } else {
    {
      std::lock_guard lock(state->mutex);
      state->clockHold = sys::Clock::Current().HoldForWork();
    }
    TransferThread::Instance().Submit(std::move(state));
  }
  return request;
}

WebRequest::~WebRequest() { Cancel(); }

bool WebRequest::IsDone() const { return state_->done.load(); }

sys::String WebRequest::GetError() const {
  std::lock_guard lock(state_->mutex);
  return state_->error;
}

int32_t WebRequest::GetResponseCode() const {
  std::lock_guard lock(state_->mutex);
  return state_->code;
}

sys::ByteArray WebRequest::GetResponseBytes() const {
  std::lock_guard lock(state_->mutex);
  return state_->bytes;
}

int64_t WebRequest::BufferedBytesForTest() const { return static_cast<int64_t>(state_->receivedBytes.load()); }

void WebRequest::Cancel() {
  if (state_->Finish(u"cancelled", 0)) TransferThread::Instance().Cancel(state_);
}

void WebRequest::OnDone(std::function<void()> callback) {
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->done.load()) {
      state_->onDone.push_back(std::move(callback));
      return;
    }
  }
  callback();
}

void WebRequest::WaitUntilDone() const {
  std::unique_lock lock(state_->mutex);
  state_->doneChanged.wait(lock, [&] { return state_->done.load(); });
}

}  // namespace engine
