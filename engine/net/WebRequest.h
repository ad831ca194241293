#pragma once
// The engine's web request: one HTTP or HTTPS GET or POST of bytes that runs
// on a background transfer thread while its owner polls IsDone().
//
// Threads: a WebRequest belongs to the UI thread, like every engine object
// (workers reach it through IApplication::RunOnUiThread). Its getters may be
// polled at any time; the transfer itself runs on the engine's single
// transfer thread, which carries every request at once.
//
// Safety: only "http" and "https" addresses are accepted (the scheme as the
// transfer library parses it, in any case), and a redirect is
// followed only to those schemes and never from https down to http. TLS peer
// and host name verification are always on. Header names and values holding
// line breaks are refused.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "engine/sys/Array.h"
#include "engine/sys/String.h"

namespace engine {

// Settings of every request made after they are set.
struct WebRequestSettings {
  // Limit for the whole request (connecting, sending and receiving), in ms.
  int32_t timeoutMillis = 60000;
  // A longer response body fails the request, so a misbehaving server
  // cannot exhaust memory.
  int64_t maxResponseBytes = int64_t{64} * 1024 * 1024;
  // Plain http is refused except to loopback hosts (this machine), and
  // redirects lead only to https.
  bool httpsOnly = false;
  // A PEM file of the certificate authorities that HTTPS servers must chain
  // to, in place of the system's store (which it replaces whole); null or
  // empty: the system's store. Verification stays on either way, and a file
  // that cannot be read fails every HTTPS request.
  sys::String trustedCaFile;
};

// Request headers, sent in order ("Name", "value").
using WebHeaders = std::vector<std::pair<sys::String, sys::String>>;

class WebRequest {
 public:
  // Raises sys::ArgumentOutOfRangeException for a time-out or size limit
  // below 1.
  static void SetSettings(const WebRequestSettings& settings);
  static WebRequestSettings GetSettings();

  // Start a transfer. A refused address or header gives a request that is
  // already done with an error; nothing is sent then.
  static std::unique_ptr<WebRequest> Get(const sys::String& url, const WebHeaders& headers = {});
  // The same with a body limit of this request alone: the smaller of
  // maxResponseBytes and the settings' limit (a longer body fails the
  // transfer as the settings' limit does). Raises
  // sys::ArgumentOutOfRangeException for a limit below 1.
  static std::unique_ptr<WebRequest> Get(const sys::String& url, const WebHeaders& headers, int64_t maxResponseBytes);
  // The body is sent as it stands, as "application/octet-stream" unless the
  // headers name a Content-Type.
  static std::unique_ptr<WebRequest> Post(const sys::String& url, std::span<const uint8_t> body,
                                          const WebHeaders& headers = {});

  // Disposes (cancels a transfer still running).
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  const sys::String& GetUrl() const { return url_; }

  // True once the transfer has ended: answered, failed, timed out or
  // cancelled. The results below are fixed from then on.
  bool IsDone() const;
  // Null while running and after success; otherwise the reason, e.g. the
  // transport's text, "HTTP error 404", "timeout" texts, "cancelled",
  // "response larger than <limit> bytes". An
  // answer with a code of 400 or above is an error, and keeps its code and
  // body.
  sys::String GetError() const;
  // The HTTP status of the answer; 0 while running or when none came.
  int32_t GetResponseCode() const;
  // The answer's body; null while running and when no answer came.
  sys::ByteArray GetResponseBytes() const;

  // Bytes of the answer the transfer holds: what came while it runs, 0 once
  // it has ended (the answer moves to GetResponseBytes, a failure frees it).
  int64_t BufferedBytesForTest() const;

  // Ends a running transfer at once: the request becomes done with the
  // error "cancelled". Does nothing once done.
  void Cancel();
  // Cancel(); the object may then only be destroyed or read.
  void Dispose() { Cancel(); }

  // Blocks the calling thread until done. For tools, benchmarks and tests;
  // the system's own code polls IsDone().
  void WaitUntilDone() const;

  // Calls callback once the transfer has ended (answered, failed, timed out
  // or cancelled), on the thread that ends it, or at once on the calling
  // thread when it has ended already. Lets a poller sleep until then; the
  // callback must be short and must not call back into this request.
  void OnDone(std::function<void()> callback);

  struct State;  // shared with the transfer thread

 private:
  WebRequest(sys::String url, std::shared_ptr<State> state) : url_(std::move(url)), state_(std::move(state)) {}
  static std::unique_ptr<WebRequest> startRequest(const sys::String& url, bool post, std::span<const uint8_t> body,
                                            const WebHeaders& headers, int64_t maxResponseBytes = 0);
  sys::String url_;
  std::shared_ptr<State> state_;
};

}  // namespace engine
