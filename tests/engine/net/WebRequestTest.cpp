/*
 * Runs WebRequest against a loopback server and checks its results, errors, callbacks and limits.
 * A request starts in Get or Post and ends once: by an answer, a failure, a cancel or a refusal up
 * front. Tests wait with WaitUntilDone before reading results, except for refusals and cancels,
 * which must be done at once. Callbacks and the clock hold may finish on the transfer thread, so
 * what they touch is atomic and some tests wait a little longer for them. Settings are
 * process-wide, so tests that change them restore them through ScopedSettings.
 */
#include "engine/net/WebRequest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "engine/net/Url.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "tests/support/Bytes.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using testsupport::TextOf;

sys::String U(const std::string& s) { return sys::String::FromUtf8(s); }

// Restores the request settings after a test changed them.
class ScopedSettings {
 public:
  // The old settings are read in the initializer, before the body replaces them. The order must
  // stay, or the destructor would restore the new ones.
  explicit ScopedSettings(const WebRequestSettings& s) : old_(WebRequest::GetSettings()) { WebRequest::SetSettings(s); }
  ~ScopedSettings() { WebRequest::SetSettings(old_); }

 private:
  WebRequestSettings old_;
};

// Each test gets a fixture of its own, and with it a fresh server.
class WebRequestTest : public ::testing::Test {
 protected:
  testsupport::LoopbackServer server_;
};

TEST_F(WebRequestTest, GetReturnsCodeAndBody) {
  auto request = WebRequest::Get(U(server_.Url("/hello")));
  request->WaitUntilDone();
  EXPECT_TRUE(request->IsDone());
  EXPECT_TRUE(request->GetError().IsNull()) << request->GetError();
  EXPECT_EQ(request->GetResponseCode(), 200);
  EXPECT_EQ(TextOf(request->GetResponseBytes()), "hello world");
}

// The bodies aim at what could get lost on the way: no bytes at all, zero and high bytes, and a
// size well beyond a single small buffer.
TEST_F(WebRequestTest, PostSendsTheBodyUnchanged) {
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  std::vector<uint8_t> large(200000);
  // Wraps modulo 256 (3, 10, 17, ...), so neighbouring bytes differ and a shifted or dropped piece
  // shows up.
  for (size_t i = 0; i < large.size(); ++i) large[i] = static_cast<uint8_t>(i * 7 + 3);
  const struct {
    const char* name;
    std::vector<uint8_t> body;
  } cases[] = {{"empty", {}}, {"every byte value", all}, {"200 kB", large}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto request = WebRequest::Post(U(server_.Url("/echo")), c.body);
    request->WaitUntilDone();
    ASSERT_TRUE(request->GetError().IsNull()) << request->GetError();
    EXPECT_EQ(request->GetResponseCode(), 200);
    const sys::ByteArray got = request->GetResponseBytes();
    // An empty answer must be an empty array and not null, which stands for no answer.
    ASSERT_FALSE(got.IsNull());
    EXPECT_EQ(std::vector<uint8_t>(got.begin(), got.end()), c.body);
  }
}

// The server answers with the X-Test value, a bar and the content type it received. The last case
// spells the header in lower case: the caller's type must replace the default whatever its case.
TEST_F(WebRequestTest, HeadersAreSentAndPostDefaultsToOctetStream) {
  const struct {
    const char* name;
    bool post;
    WebHeaders headers;
    const char* expected;
  } cases[] = {
      {"get with header", false, {{u"X-Test", u"abc"}}, "abc|"},
      {"post default type", true, {{u"X-Test", u"1"}}, "1|application/octet-stream"},
      {"post own type", true, {{u"content-type", u"text/plain"}}, "|text/plain"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> body = {1, 2, 3};
    auto request = c.post ? WebRequest::Post(U(server_.Url("/headers")), body, c.headers)
                          : WebRequest::Get(U(server_.Url("/headers")), c.headers);
    request->WaitUntilDone();
    ASSERT_TRUE(request->GetError().IsNull()) << request->GetError();
    EXPECT_EQ(TextOf(request->GetResponseBytes()), c.expected);
  }
}

// An HTTP error is still an answer, so code and body stay readable beside the error text.
// Transfers that fail without an answer give code 0 and null bytes instead.
TEST_F(WebRequestTest, ErrorStatusKeepsCodeAndBodyAndReportsAnError) {
  auto request = WebRequest::Get(U(server_.Url("/missing")));
  request->WaitUntilDone();
  EXPECT_EQ(request->GetResponseCode(), 404);
  EXPECT_EQ(request->GetError(), "HTTP error 404");
  EXPECT_EQ(TextOf(request->GetResponseBytes()), "not here");
}

TEST_F(WebRequestTest, StalledServerHitsTheTimeOut) {
  WebRequestSettings settings;
  // Short, so the test ends soon, since the stalled address does not answer by itself.
  settings.timeoutMillis = 300;
  ScopedSettings scoped(settings);
  auto request = WebRequest::Get(U(server_.Url("/stall")));
  request->WaitUntilDone();
  ASSERT_FALSE(request->GetError().IsNull());
  EXPECT_NE(request->GetError().ToUtf8().find("timed out"), std::string::npos) << request->GetError();
  EXPECT_EQ(request->GetResponseCode(), 0);
  EXPECT_TRUE(request->GetResponseBytes().IsNull());
}

TEST_F(WebRequestTest, ResponseBeyondTheSizeLimitFails) {
  WebRequestSettings settings;
  // One byte too few for the answer. The second half sets exactly its size, which shows that the
  // limit itself is still allowed.
  settings.maxResponseBytes = testsupport::LoopbackServer::BIG_SIZE - 1;
  ScopedSettings scoped(settings);
  auto request = WebRequest::Get(U(server_.Url("/big")));
  request->WaitUntilDone();
  EXPECT_FALSE(request->GetError().IsNull());
  EXPECT_TRUE(request->GetResponseBytes().IsNull());
  // What came before the limit was hit is freed with the failure, not kept
  // until the request is disposed.
  EXPECT_EQ(request->BufferedBytesForTest(), 0);

  settings.maxResponseBytes = testsupport::LoopbackServer::BIG_SIZE;
  // Set directly, as `scoped` already holds the original settings and puts them back at the end.
  WebRequest::SetSettings(settings);
  auto fits = WebRequest::Get(U(server_.Url("/big")));
  fits->WaitUntilDone();
  EXPECT_TRUE(fits->GetError().IsNull()) << fits->GetError();
  EXPECT_EQ(fits->GetResponseBytes().Length(), static_cast<int32_t>(testsupport::LoopbackServer::BIG_SIZE));
  EXPECT_EQ(TextOf(fits->GetResponseBytes()), std::string(testsupport::LoopbackServer::BIG_SIZE, 'x'));
  // After a success the received bytes have moved into the result, so no second copy stays
  // buffered.
  EXPECT_EQ(fits->BufferedBytesForTest(), 0);
}

// A server may send the client on to another http address but must not make it read a local file.
TEST_F(WebRequestTest, RedirectsAreFollowedOnlyToHttp) {
  auto ok = WebRequest::Get(U(server_.Url("/redirect-hello")));
  ok->WaitUntilDone();
  EXPECT_TRUE(ok->GetError().IsNull()) << ok->GetError();
  EXPECT_EQ(TextOf(ok->GetResponseBytes()), "hello world");

  auto file = WebRequest::Get(U(server_.Url("/redirect-file")));
  file->WaitUntilDone();
  EXPECT_FALSE(file->GetError().IsNull());
  EXPECT_TRUE(file->GetResponseBytes().IsNull());
}

TEST_F(WebRequestTest, CancelEndsARunningRequestAtOnce) {
  auto request = WebRequest::Get(U(server_.Url("/stall")));
  // Holds without a race because the stalled server cannot have answered yet.
  EXPECT_FALSE(request->IsDone());
  request->Cancel();
  EXPECT_TRUE(request->IsDone());
  EXPECT_EQ(request->GetError(), "cancelled");
  request->Dispose();  // again: nothing changes
  EXPECT_EQ(request->GetError(), "cancelled");
  // The transfer thread goes on serving other requests.
  auto next = WebRequest::Get(U(server_.Url("/hello")));
  // A cancel must end only its own transfer and leave the thread fit for the next one.
  next->WaitUntilDone();
  EXPECT_EQ(next->GetResponseCode(), 200);
}

TEST_F(WebRequestTest, DoneCallbacksRunOnceForEveryWayOfEnding) {
  // Answered, failed, cancelled, refused: each callback runs exactly once,
  // after the results are fixed; one registered after the end runs at once.
  struct Case {
    const char* name;
    std::string url;
    bool cancel;
  };
  const Case cases[] = {
      {"answered", server_.Url("/hello"), false},
      {"error status", server_.Url("/missing"), false},
      {"cancelled", server_.Url("/stall"), true},
      {"refused address", "file:///etc/hostname", false},
  };
  for (const auto& c : cases) {
    // Declared before the request and so destroyed after it, since the callback refers to both by
    // reference.
    std::atomic<int> calls{0};
    std::atomic<bool> doneWhenCalled{false};
    auto request = WebRequest::Get(U(c.url));
    const WebRequest* raw = request.get();
    request->OnDone([&] {
      // Stored before the count goes up, so whoever sees the count at 1 also sees this flag.
      doneWhenCalled = raw->IsDone();
      calls.fetch_add(1);
    });
    // For the refused address the request has ended before OnDone was called, so that callback has
    // already run on this thread.
    if (c.cancel) request->Cancel();
    request->WaitUntilDone();
    // The transfer thread may still be returning from the callback.
    while (calls.load() == 0) std::this_thread::yield();
    EXPECT_EQ(calls.load(), 1) << c.name;
    EXPECT_TRUE(doneWhenCalled) << c.name;
    // A plain int is enough: a callback registered after the end runs inside OnDone, on this
    // thread.
    int late = 0;
    request->OnDone([&late] { ++late; });
    EXPECT_EQ(late, 1) << c.name;
    // Disposing a finished request must not report its end a second time.
    request->Dispose();
    EXPECT_EQ(calls.load(), 1) << c.name;
  }
}

TEST_F(WebRequestTest, DestroyingRunningRequestsIsSafe) {
  for (int i = 0; i < 5; ++i) {
    // The request is destroyed at the end of each turn while its transfer is still waiting for the
    // server.
    auto request = WebRequest::Get(U(server_.Url("/stall")));
  }
  auto next = WebRequest::Get(U(server_.Url("/hello")));
  next->WaitUntilDone();
  EXPECT_EQ(next->GetResponseCode(), 200);
}

// All sixteen are started before the first wait. Each body is different, so an answer delivered to
// the wrong request would be noticed.
TEST_F(WebRequestTest, ManyRequestsRunAtOnce) {
  std::vector<std::unique_ptr<WebRequest>> requests;
  for (int i = 0; i < 16; ++i) {
    const std::string body = "n" + std::to_string(i);
    requests.push_back(WebRequest::Post(U(server_.Url("/echo")), std::vector<uint8_t>(body.begin(), body.end())));
  }
  for (int i = 0; i < 16; ++i) {
    requests[static_cast<size_t>(i)]->WaitUntilDone();
    EXPECT_EQ(TextOf(requests[static_cast<size_t>(i)]->GetResponseBytes()), "n" + std::to_string(i));
  }
}

// A clock that counts the holds a transfer takes on its time and notes what
// was in place when each was let go.
class HoldingClock final : public sys::Clock {
 public:
  // Time stands still here, so real waiting in the test has to use std::this_thread.
  int64_t NowMillis() override { return 0; }
  int64_t MonotonicNanos() override { return 0; }
  void SleepMillis(int32_t) override {}
  std::shared_ptr<void> HoldForWork() override {
    taken.fetch_add(1);
    // The pointer owns nothing. Its deleter serves as the signal that the last copy of the hold is
    // gone, and it uses the clock, which must therefore outlive every hold.
    return std::shared_ptr<void>(this, [this](void*) {
      WebRequest* const r = request.load();
      doneAtRelease.store(r != nullptr && r->IsDone());
      callbackAtRelease.store(callbackRan.load());
      // Counted last, so a test that sees the new count can rely on the two flags stored before
      // it.
      released.fetch_add(1);
    });
  }
  std::atomic<int> taken{0}, released{0};
  std::atomic<bool> doneAtRelease{false}, callbackAtRelease{false}, callbackRan{false};
  // Null while no request is being watched. A release then records doneAtRelease as false.
  std::atomic<WebRequest*> request{nullptr};
};

// A clock that moves by frames waits for a transfer it does not schedule:
// the hold lasts until the answer and the done callbacks are in place, and
// every way of ending lets it go.
TEST_F(WebRequestTest, ATransferHoldsTheClockUntilItsResultsAreInPlace) {
  auto clock = std::make_shared<HoldingClock>();
  // Must be in place before the first request, as the hold is taken while Get runs.
  sys::ScopedClock installed(clock);
  {
    auto cancelled = WebRequest::Get(U(server_.Url("/stall")));
    EXPECT_EQ(clock->taken.load(), 1);
    EXPECT_EQ(clock->released.load(), 0) << "held while the server has not answered";
    cancelled->Cancel();
    // Checked without waiting, since Cancel itself must drop the hold before it returns.
    EXPECT_EQ(clock->released.load(), 1) << "a cancel lets go at once";
  }
  {
    auto request = WebRequest::Get(U(server_.Url("/stall")));
    // Set while the server still stalls, so the release cannot come before the clock knows the
    // request to look at.
    clock->request = request.get();
    request->OnDone([&] { clock->callbackRan = true; });
    EXPECT_EQ(clock->taken.load(), 2);
    server_.ReleaseStall();
    request->WaitUntilDone();
    // WaitUntilDone may return before the transfer thread has run the callbacks and let go. The
    // wait is bounded to 2000 sleeps of a millisecond, so a hold that is never released fails the
    // test instead of hanging it.
    for (int i = 0; i < 2000 && clock->released.load() < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(clock->released.load(), 2);
    EXPECT_TRUE(clock->doneAtRelease.load());
    EXPECT_TRUE(clock->callbackAtRelease.load()) << "the callbacks ran before the clock went on";
    // The request is destroyed at the end of this block, and the clock must not keep a pointer to
    // it.
    clock->request = nullptr;
  }
  auto refused = WebRequest::Get(U("ftp://127.0.0.1/x"));
  EXPECT_EQ(clock->taken.load(), 2) << "a request refused before it starts holds nothing";
}

// A failure to connect arrives after the start, unlike a refused address, so this test has to
// wait. The error must carry text and not just be set.
TEST(WebRequestRefusalTest, RefusedConnectionGivesAnErrorText) {
  const int port = testsupport::ClosedLoopbackPort();
  auto request = WebRequest::Get(U("http://127.0.0.1:" + std::to_string(port) + "/hello"));
  request->WaitUntilDone();
  EXPECT_FALSE(request->GetError().IsNullOrEmpty(request->GetError()));
  EXPECT_EQ(request->GetResponseCode(), 0);
  EXPECT_TRUE(request->GetResponseBytes().IsNull());
}

// No server is needed, as the scheme decides before a connection is made. "httpx" shows that the
// scheme is compared whole and not by its beginning.
TEST(WebRequestRefusalTest, OnlyHttpAndHttpsAddressesAreAccepted) {
  const char* refused[] = {
      "file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "dict://127.0.0.1:1/",
      "127.0.0.1/hello",      "",                  "javascript:alert(1)", "httpx://127.0.0.1/",
  };
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(U(url));
    EXPECT_TRUE(request->IsDone());  // refused at once, nothing sent
    EXPECT_NE(request->GetError().ToUtf8().find("unsupported address"), std::string::npos) << request->GetError();
  }
}

TEST_F(WebRequestTest, AddressesWithControlCharactersAreRefused) {
  const std::string base = server_.Url("/hello");
  // The zero byte is added as a counted string, because a C literal would end at it and the rest
  // would never reach the request.
  const std::string bad[] = {base + std::string(1, '\0') + "x", base + "\r\nX-Injected: 1", base + "\t"};
  for (const std::string& url : bad) {
    // Traces the length, as the addresses themselves hold characters that would garble the output.
    SCOPED_TRACE(url.size());
    auto request = WebRequest::Get(U(url));
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->GetError().ToUtf8().find("invalid address"), std::string::npos) << request->GetError();
  }
}

TEST_F(WebRequestTest, SchemeCaseDoesNotMatter) {
  auto request = WebRequest::Get(U("HTTP://127.0.0.1:" + std::to_string(server_.Port()) + "/hello"));
  request->WaitUntilDone();
  EXPECT_EQ(request->GetResponseCode(), 200) << request->GetError();
}

TEST_F(WebRequestTest, HttpsOnlyRefusesPlainHttpExceptToLoopbackHosts) {
  WebRequestSettings settings;
  settings.httpsOnly = true;
  ScopedSettings scoped(settings);
  // The mixed-case schemes must not slip past the rule. The last three put a loopback address or a
  // user name where a careless reading would take it for the host. Names under .invalid are
  // reserved and do not resolve.
  const char* refused[] = {"http://example.invalid/a", "HTTP://example.invalid/a", "Http://example.invalid/a",
                           "http://127.0.0.1.example.invalid/", "http://user@example.invalid/",
                           "http://127.0.0.1@example.invalid/"};
  for (const char* url : refused) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(U(url));
    EXPECT_TRUE(request->IsDone());  // refused at once, nothing sent
    EXPECT_NE(request->GetError().ToUtf8().find("plain http refused"), std::string::npos) << request->GetError();
  }
  const std::string port = std::to_string(server_.Port());
  // Loopback hosts stay reachable over plain http, by number and by name, and with the scheme in
  // upper case.
  for (const std::string& url : {"http://127.0.0.1:" + port + "/hello", "HTTP://localhost:" + port + "/hello"}) {
    SCOPED_TRACE(url);
    auto request = WebRequest::Get(U(url));
    request->WaitUntilDone();
    EXPECT_EQ(request->GetResponseCode(), 200) << request->GetError();
  }
}

// Parse lowers the scheme but keeps the host as written, drops the port and the user part, and
// keeps the brackets of an IPv6 address. It only reads: ftp is parsed here although a request
// would refuse it.
TEST(UrlTest, SchemesAndHostsAreReadAsTheTransferReadsThem) {
  struct Case {
    const char* url;
    const char* scheme;  // null: refused
    const char* host;
    bool loopback;
  };
  const Case cases[] = {
      {"HTTP://Example.invalid/a", "http", "Example.invalid", false},
      {"hTTpS://127.0.0.1:8080/", "https", "127.0.0.1", true},
      {"http://[::1]:99/a", "http", "[::1]", true},
      {"http://localhost/a", "http", "localhost", true},
      {"http://127.0.0.1.example.invalid/", "http", "127.0.0.1.example.invalid", false},
      {"http://127.0.0.1@example.invalid/", "http", "example.invalid", false},
      {"ftp://127.0.0.1/x", "ftp", "127.0.0.1", true},
      {"127.0.0.1/hello", nullptr, nullptr, false},
      {"", nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const auto parts = Url::Parse(c.url);
    ASSERT_EQ(parts.has_value(), c.scheme != nullptr);
    // A refused address has no parts to compare, and its null expectations must not be used.
    if (!parts) continue;
    EXPECT_EQ(parts->scheme, c.scheme);
    EXPECT_EQ(parts->host, c.host);
    EXPECT_EQ(Url::IsLoopbackHost(parts->host), c.loopback);
  }
  // Looks like a loopback address but is none: the last number has four digits. The next one has
  // an empty part.
  EXPECT_FALSE(Url::IsLoopbackHost("127.0.0.1234"));
  EXPECT_FALSE(Url::IsLoopbackHost("127..0.1"));
  EXPECT_EQ(Url::WithScheme("HTTP://Example.invalid/a?b=http://x", "https").value_or(""),
            "https://Example.invalid/a?b=http://x");
  EXPECT_FALSE(Url::WithScheme("no address", "https").has_value());
}

// A line break in a name or value would start a header of its own on the wire. A name that is
// empty or holds a space or colon is refused as well, and all of this happens before anything is
// sent.
TEST_F(WebRequestTest, HeadersWithLineBreaksAreRefused) {
  const WebHeaders bad[] = {
      {{u"X-Test", u"a\r\nX-Injected: 1"}},
      {{u"X-Test\nEvil", u"1"}},
      {{u"", u"1"}},
      {{u"X Test", u"1"}},
      {{u"X-Test:", u"1"}},
  };
  for (const WebHeaders& headers : bad) {
    SCOPED_TRACE(headers[0].first.ToUtf8());
    auto request = WebRequest::Get(U(server_.Url("/headers")), headers);
    EXPECT_TRUE(request->IsDone());
    EXPECT_NE(request->GetError().ToUtf8().find("invalid request header"), std::string::npos);
  }
}

// Each setting breaks just one limit, so either check alone must throw. The refused settings must
// also leave the current ones as they were, with no field half applied.
TEST(WebRequestSettingsTest, LimitsBelowOneAreRefused) {
  const WebRequestSettings before = WebRequest::GetSettings();
  WebRequestSettings zeroTimeout;
  zeroTimeout.timeoutMillis = 0;
  WebRequestSettings zeroSize;
  zeroSize.maxResponseBytes = 0;
  for (const WebRequestSettings& s : {zeroTimeout, zeroSize}) {
    EXPECT_THROW(WebRequest::SetSettings(s), sys::ArgumentOutOfRangeException);
  }
  EXPECT_EQ(WebRequest::GetSettings().timeoutMillis, before.timeoutMillis);
  EXPECT_EQ(WebRequest::GetSettings().maxResponseBytes, before.maxResponseBytes);
}

}  // namespace
}  // namespace engine
