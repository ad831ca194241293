#pragma once
// The blocking HTTP client of worker threads.
//
// A call blocks its thread until the answer is in. The engine's web request
// belongs to the UI thread, so every step that touches it (create, poll,
// read, dispose) is handed to the UI thread with IApplication::RunOnUiThread
// while the calling thread waits: the end of the transfer wakes it, and it
// looks at the time-out every 10 ms. Each calling thread
// keeps its own record, so after a call the same thread reads the error code,
// text and address of its own last request. Traced addresses are logged
// without their query, which carries session values; the reason of each
// transport failure (the transfer's text, or "timeout") is logged once per
// request whatever the print switch says, with the script's name alone.
//
// The answer format is the online service's: "OK", a separator byte and the
// data (one piece, or int32 big-endian length-prefixed pieces); any other
// head is an error answer "<code>\n<text>" in UTF-8, where "|" in the text
// stands for a line break.

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <utility>
#include <vector>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JThread.h"

namespace engine {
class WebRequest;
}

namespace orvel {

// What the body of a service answer says.
struct HttpAnswer {
  // Data: an "OK" head, or a body read without the check.
  bool ok = true;
  // The data pieces when ok: never null; without splitting at least one.
  Array<ByteArray> pieces;
  // An error answer: the server's code (-98 when the first line is not a
  // number), the text for the player (null when a numbered answer has no
  // second line) and the whole body as text.
  int32_t errorCode = 0;
  String errorText;
  String errorTextOrg;
};

// The state of one request at a time: the running engine request and what
// the last failure left behind. The error state may be read from any thread.
class HttpObject {
 public:
  explicit HttpObject(bool retryEnable);
  virtual ~HttpObject();
  HttpObject(const HttpObject&) = delete;
  HttpObject& operator=(const HttpObject&) = delete;

  // One request; failures pass to the caller. `send` is the POST body, null
  // for a GET. The first form returns the first piece.
  ByteArray Connect(const String& url, const ByteArray& send, bool check);
  Array<ByteArray> Connect(const String& url, const ByteArray& send, bool check, bool split);
  // One request without the retry question.
  Array<ByteArray> _connect(const String& url, const ByteArray& send, bool check, bool split);

  // Ends the running request: it fails with "interrupted".
  void Interrupt();
  // An engine request exists.
  bool IsConnect() const;

  int32_t GetErrorCode() const;
  // The stored text, or the default text for the player when none is stored.
  String GetErrorText() const;
  // The server's whole error answer as text.
  String GetErrorText2() const;
  String GetErrorUrl() const;
  int32_t PopErrorCode();
  String PopErrorText();
  String PopErrorUrl();
  // Takes the error state (code, texts, address) of `other`.
  void CopyErrorState(const HttpObject& other);

  // Reads the body of an answer (null reads as empty); the request's own
  // reading of a finished transfer is this. With `check` the body opens with
  // a two-byte head and, when longer, a separator byte; a head other than
  // "OK" makes it an error answer, which comes back in the result. Refused
  // bodies raise, and nothing is kept: with `check` one of fewer than 2
  // bytes raises sys::IOException ("response <n> bytes"); with `split` a
  // piece that runs past the end raises EOFException and a negative piece
  // length sys::OverflowException.
  static HttpAnswer ReadAnswer(const ByteArray& body, bool check, bool split);

  // "_ts=" and the trusted clock's local time as yyyyMMddHHmmss.
  static String GetTimeStampParam();

  bool IsRetryEnable() const { return isRetryEnable_.load(); }
  void SetRetryEnable(bool value) { isRetryEnable_.store(value); }

 private:
  struct Answer;
  Array<ByteArray> _read(const Answer& answer, bool check, bool split);
  void _fail(const String& url);
  std::shared_ptr<engine::WebRequest> _takeRequest();

  mutable std::mutex mutex_;  // guards every field below but the atomics
  std::shared_ptr<engine::WebRequest> http_;  // touched only on the UI thread
  String errorUrl_;
  int32_t errorCode_ = 0;
  String errorText_;
  String errorTextOrg_;
  std::exception_ptr error_;
  std::atomic<bool> askRetry_{false};
  std::atomic<bool> interrupted_{false};
  std::atomic<bool> isRetryEnable_;
};

class Http {
 public:
  static constexpr int32_t HTTP_OK = 0;
  static constexpr int32_t HTTP_NOMYMENU = -1;
  static constexpr int32_t HTTP_NG = -98;
  static constexpr int32_t HTTP_PERMISSION = -99;

  // A request not finished after this long is abandoned with "timeout".
  static constexpr int32_t TIMEOUT_MILLIS = 60000;
  // The longest pause of the calling thread between two looks at its request
  // (the end of the transfer wakes it sooner).
  static constexpr int32_t POLL_MILLIS = 10;
  // Idle thread records kept beside the running ones.
  static constexpr int32_t MAX_IDLE_THREADS = 20;

  // The marker appended (big-endian) to every POST body while the POST_MARK
  // switch is on; the service expects the same value.
  static inline std::atomic<uint32_t> POST_MARK_VALUE{0x4F52564Cu};

  // While one lives, the POST bodies of the calling thread go without the
  // marker whatever the POST_MARK switch says; other threads' requests
  // keep theirs, and the switch never changes.
  class NoPostMarkScope {
   public:
    NoPostMarkScope();
    ~NoPostMarkScope();
    NoPostMarkScope(const NoPostMarkScope&) = delete;
    NoPostMarkScope& operator=(const NoPostMarkScope&) = delete;

   private:
    bool previous_;
  };

  // The record of one calling thread. The fields are guarded by Http's lock.
  struct HttpThread {
    JThreadPtr thread;
    std::shared_ptr<HttpObject> http;
    bool connect = false;
  };

  Http() = delete;

  // While it lives, the plain GET requests of the thread that made it take
  // an answer body of at most `bytes` (the engine's own limit still holds):
  // a longer answer stops the transfer and fails the request.
  class ResponseLimit {
   public:
    explicit ResponseLimit(int64_t bytes);
    ~ResponseLimit();
    ResponseLimit(const ResponseLimit&) = delete;
    ResponseLimit& operator=(const ResponseLimit&) = delete;
    // The limit of the calling thread; 0 for none.
    static int64_t Current();

   private:
    int64_t previous_;
  };

  // The first piece of Connect(url, send, check, false).
  static ByteArray Connect(const String& url, const ByteArray& send, bool check);
  // The answer's pieces; see HttpObject. Failures pass to the caller, and
  // the error state stays readable on the calling thread.
  static Array<ByteArray> Connect(const String& url, const ByteArray& send, bool check, bool split);
  // The same; with `retry` this request asks the retry question on failure
  // whatever the shared switch says, and no other request is affected.
  static Array<ByteArray> Connect(const String& url, const ByteArray& send, bool check, bool split, bool retry);

  // The calling thread's record with a fresh request object, marked running.
  static std::shared_ptr<HttpThread> MakeHttp();
  // The calling thread's record; else the first idle one; else the most
  // recent one; null when there is none.
  static std::shared_ptr<HttpThread> GetHttp();

  static int32_t GetErrorCode();
  static String GetErrorText();
  static String GetErrorText2();
  static String GetErrorUrl();
  static int32_t PopErrorCode();
  static String PopErrorText();
  static String PopErrorUrl();
  // Makes the error state of `used`, a request object of the calling thread's
  // own, that thread's record, so that the calls above read on that thread the
  // outcome of its last request whichever object sent it.
  static void KeepErrorState(const HttpObject& used);

  // Interrupts the running request of every thread.
  static void Interrupt();

  // The address to send: hosts of HTTP_TO_HTTPS replaced by their HTTPS
  // hosts and "http://" made "https://". Plain HTTP stays only for loopback
  // addresses while the HTTPS switch is off.
  static String GetHttpsUrl(const String& url);
  // The address without its query, for logs: the query carries session
  // values and account keys.
  static String WithoutQuery(const String& url);
  // Pairs of a host and the host that serves the same content over HTTPS.
  static std::span<const std::pair<const char16_t*, const char16_t*>> HTTP_TO_HTTPS();

  static bool IsRetryEnable() { return isRetryEnable_.load(); }
  static void SetRetryEnable(bool value) { isRetryEnable_.store(value); }

  // Tests only: forgets every thread record.
  static void ResetForTest();
  static int32_t ThreadCountForTest();

 private:
  static inline std::atomic<bool> isRetryEnable_{false};
};

}  // namespace orvel
