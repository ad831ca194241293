// The HTTP client against a loopback server. Requests that expect an answer
// run under a HeldClock (the poll loop waits for the real transfer without
// counting time); the time-out runs under a VirtualClock, where the poll
// loop's own sleeps use up the time-out at once while the server stalls.

#include "framework/io/net/Http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/forms/DialogForm.h"
#include "framework/runtime/lang/EOFException.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/OrvelException.h"
#include "tests/support/Bytes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::Http;
using orvel::HttpAnswer;
using orvel::HttpObject;
using orvel::String;
using testsupport::BytesOf;
using testsupport::TextOf;

// 2024-03-05 07:08:09 in the default zone (UTC+9).
constexpr int64_t kStart = 1709590089000;

// Answers of the route /say/<name>; /query answers "OK\n" and the request's
// query text; /status/<code> answers that status with body "body".
const std::map<std::string, std::string>& Answers() {
  static const std::map<std::string, std::string> answers = {
      {"ok", "OK"},
      {"hello", "OK\nhello"},
      {"plain", "hello"},
      {"pieces", std::string("OK\n\x00\x00\x00\x02" "AB\x00\x00\x00\x00", 13)},
      {"short-piece", std::string("OK\n\x00\x00\x00\x09" "AB", 9)},
      {"short-length", std::string("OK\n\x00\x00", 5)},
      {"err123", "NG\n123\nfirst|second"},
      {"errtext", "NG\nnot <b>a</b> number\nmore"},
      {"errcode", "NG\n7"},
      {"one", "X"},
      {"empty", ""},
      {"get_score.php", "OK\nfrom the server"},
  };
  return answers;
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Http::ResetForTest();
    orvel::ClockTime::ResetForTest();
    Config::INTERNET = true;
    Config::HTTPS = false;
    Config::POST_MARK = true;
    Config::TRACE_URL = false;
  }
  void TearDown() override {
    Http::ResetForTest();
    Config::INTERNET = true;
    Config::POST_MARK = true;
    Config::TRACE_URL = true;
  }

  static std::string Url(const std::string& path) { return Server().Url(path); }
  static String U(const std::string& path) { return String::FromUtf8(Url(path)); }

  // Requests that reached the server's /count in plain http.
  static std::atomic<int>& PlainHits() {
    static std::atomic<int> hits{0};
    return hits;
  }

  // Requests that reached the server's failing /fail.
  static std::atomic<int>& FailHits() {
    static std::atomic<int> hits{0};
    return hits;
  }

  static testsupport::LoopbackServer& Server() {
    static testsupport::LoopbackServer server([](httplib::Server& s) {
      s.Get(R"(/say/([^/?]+))", [](const httplib::Request& req, httplib::Response& res) {
        auto it = Answers().find(req.matches[1]);
        if (it == Answers().end()) {
          res.status = 500;
          return;
        }
        res.set_content(it->second, "application/octet-stream");
      });
      s.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
        ++FailHits();
        res.status = 503;
      });
      s.Get("/count", [](const httplib::Request&, httplib::Response& res) {
        ++PlainHits();
        res.set_content("counted", "application/octet-stream");
      });
      s.Get("/query", [](const httplib::Request& req, httplib::Response& res) {
        const std::string target = req.target;
        const size_t q = target.find('?');
        res.set_content("OK\n" + (q == std::string::npos ? std::string() : target.substr(q + 1)), "text/plain");
      });
    });
    return server;
  }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(kStart);
  sys::ScopedClock scoped_{clock_};
};

struct PieceCase {
  const char* name;
  bool check;
  bool split;
  std::vector<std::string> pieces;
};

TEST_F(HttpTest, AnswersSplitIntoPieces) {
  const PieceCase cases[] = {
      {"ok", true, false, {""}},
      {"ok", true, true, {}},
      {"hello", true, false, {"hello"}},
      {"pieces", true, true, {"AB", ""}},
      {"plain", false, false, {"hello"}},
      {"empty", false, false, {""}},
      {"empty", false, true, {}},
      {"pieces", false, false, {std::string("OK\n\x00\x00\x00\x02" "AB\x00\x00\x00\x00", 13)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " check=" + std::to_string(c.check) + " split=" + std::to_string(c.split));
    const orvel::Array<ByteArray> got = Http::Connect(U(std::string("/say/") + c.name), ByteArray(), c.check, c.split);
    ASSERT_FALSE(got.IsNull());
    ASSERT_EQ(got.Length(), static_cast<int32_t>(c.pieces.size()));
    for (int32_t i = 0; i < got.Length(); ++i) EXPECT_EQ(TextOf(got[i]), c.pieces[static_cast<size_t>(i)]);
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_OK);
  }
  // The one-piece form gives the first piece.
  EXPECT_EQ(TextOf(Http::Connect(U("/say/hello"), ByteArray(), true)), "hello");
}

TEST_F(HttpTest, ErrorAnswersKeepCodeAndText) {
  struct Case {
    const char* name;
    int32_t code;
    String text;  // null: no text sent
  };
  const Case cases[] = {
      {"err123", 123, u"first\nsecond"},
      {"errtext", Http::HTTP_NG, u"not (b)a(/b) number more"},
      {"errcode", 7, String()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const String url = U(std::string("/say/") + c.name);
    try {
      Http::Connect(url, ByteArray(), true, false);
      ADD_FAILURE() << "no error";
    } catch (const orvel::OrvelException& e) {
      EXPECT_EQ(e.Message(), String(u"http error"));
      EXPECT_EQ(e.DisplayMessage(), c.text);
    }
    EXPECT_EQ(Http::GetErrorCode(), c.code);
    EXPECT_EQ(Http::GetErrorText2(), String::FromUtf8(Answers().at(c.name)));
    EXPECT_TRUE(Http::GetErrorUrl().StartsWith(url + u"?_ts=")) << Http::GetErrorUrl().ToUtf8();
    if (!c.text.IsNull()) {
      EXPECT_EQ(Http::GetErrorText(), c.text);
    }
  }
}

TEST_F(HttpTest, TransportFailuresGiveTheirTexts) {
  struct Case {
    std::string url;
    const char* message;  // null: any text, checked to be non-empty
  };
  const Case cases[] = {
      {Url("/say/one"), "response 1 bytes"},
      {Url("/say/short-piece"), "request[9] read[2]"},
      {Url("/say/short-length"), "request[4] read[2]"},
      {Url("/missing"), "HTTP error 404"},
      {"http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/x", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    try {
      Http::Connect(String::FromUtf8(c.url), ByteArray(), true, true);
      ADD_FAILURE() << "no error";
    } catch (const sys::Exception& e) {
      if (c.message) {
        EXPECT_EQ(e.Message(), String::FromUtf8(c.message));
      } else {
        EXPECT_FALSE(String::IsNullOrEmpty(e.Message()));
      }
    }
    EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
    EXPECT_TRUE(Http::GetErrorUrl().Contains(u"_ts="));
    // No text from the server: the default text for the player.
    EXPECT_EQ(Http::GetErrorText(), String(u"通信を許可し電波状況<br>を確認して下さい"));
  }
}

TEST_F(HttpTest, AResponseLimitStopsALongerAnswerOfItsThreadOnly) {
  const int64_t big = testsupport::LoopbackServer::BIG_SIZE;
  struct Case {
    int64_t limit;  // 0: none
    bool fails;
  } cases[] = {{0, false}, {big, false}, {big - 1, true}, {1000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit);
    std::optional<Http::ResponseLimit> limit;
    if (c.limit > 0) limit.emplace(c.limit);
    try {
      const ByteArray answer = Http::Connect(U("/big"), ByteArray(), false);
      EXPECT_FALSE(c.fails);
      EXPECT_EQ(answer.Length(), big);
    } catch (const sys::Exception& e) {
      EXPECT_TRUE(c.fails) << e.Message().ToUtf8();
      EXPECT_EQ(e.Message(), String::FromUtf8("response larger than " + std::to_string(c.limit) + " bytes"));
    }
    // Another thread's request is not limited.
    std::thread other([&] { EXPECT_EQ(Http::Connect(U("/big"), ByteArray(), false).Length(), big); });
    other.join();
  }
  EXPECT_EQ(Http::ResponseLimit::Current(), 0) << "the limit ends with its scope";
}

TEST_F(HttpTest, AFailureWithRetriesOnAsksOrReportsAndPassesOn) {
  struct Case {
    bool guiDialog;
    int32_t dialogType;  // the dialog left current in the game, -1 none
  };
  const Case cases[] = {{true, orvel::Dialog::DIALOG_ERROR}, {false, -1}};
  const bool guiDialog = Config::GUI_DIALOG.load();
  Http::SetRetryEnable(true);
  for (const Case& c : cases) {
    Config::GUI_DIALOG = c.guiDialog;
    FailHits() = 0;
    EXPECT_THROW(Http::Connect(U("/fail"), ByteArray(), true, true), sys::IOException) << c.guiDialog;
    // Off the device the native question's answer is OK, not Yes: no retry.
    EXPECT_EQ(FailHits().load(), 1) << c.guiDialog;
    const std::shared_ptr<orvel::Dialog> shown = orvel::Dialog::Current();
    if (c.dialogType < 0) {
      EXPECT_EQ(shown, nullptr);
      continue;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetType(), c.dialogType);
    EXPECT_EQ(shown->GetTitle(), String(u"接続確認"));
    EXPECT_EQ(shown->GetText(),
              String(u"ネットワーク接続に失敗しました。\n電波が無いか、通信が許可されていない可能性があります。"));
    orvel::DialogForm(c.dialogType, u"", u"", String(), false).Decide();
    shown->Finish();
  }
  Http::SetRetryEnable(false);
  Config::GUI_DIALOG = guiDialog;
}

TEST_F(HttpTest, TimeStampIsAppendedInLocalTime) {
  const struct {
    std::string path;
    std::string query;
  } cases[] = {
      {"/query", "_ts=20240305070809"},
      {"/query?a=1", "a=1&_ts=20240305070809"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(TextOf(Http::Connect(U(c.path), ByteArray(), true)), c.query);
  }
  // Single digits get a leading zero; the trusted clock, not the device
  // clock, gives the time once set: 2025-12-31 23:59:05 in UTC+9.
  orvel::ClockTime::SetTime(1767193145000, 10);
  clock_->Set(0);
  EXPECT_EQ(orvel::HttpObject::GetTimeStampParam(), String(u"_ts=20251231235905"));
  orvel::ClockTime::ResetForTest();
}

TEST_F(HttpTest, PostBodyGetsTheMarkerWithoutChangingTheCallersBytes) {
  const ByteArray body = BytesOf("abc");
  const uint32_t mark = Http::POST_MARK_VALUE.load();
  const std::string marked = "abc" + std::string{static_cast<char>(mark >> 24), static_cast<char>(mark >> 16),
                                                 static_cast<char>(mark >> 8), static_cast<char>(mark)};
  EXPECT_EQ(TextOf(Http::Connect(U("/echo"), body, false)), marked);
  EXPECT_EQ(TextOf(body), "abc");
  Config::POST_MARK = false;
  EXPECT_EQ(TextOf(Http::Connect(U("/echo"), body, false)), "abc");
}

TEST_F(HttpTest, InternetSwitchOffFailsWithoutARequest) {
  Config::INTERNET = false;
  try {
    Http::Connect(U("/say/hello"), ByteArray(), true);
    ADD_FAILURE() << "no error";
  } catch (const sys::IOException& e) {
    EXPECT_EQ(e.Message(), String(u"インターネット通信は無効です！。Config.INTERNETを確認してください。"));
  }
  EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
  EXPECT_TRUE(Http::GetErrorUrl().StartsWith(U("/say/hello?_ts=")));
}

TEST_F(HttpTest, StalledServerTimesOut) {
  // The poll loop's sleeps move the virtual time on; the stalled request is
  // abandoned after the time-out without waiting for real.
  auto virtualClock = std::make_shared<sys::VirtualClock>(kStart);
  sys::ScopedClock scoped(virtualClock);
  testsupport::ConsoleCapture console;
  try {
    Http::Connect(U("/stall?userid=1234567"), ByteArray(), true);
    ADD_FAILURE() << "no error";
  } catch (const sys::IOException& e) {
    EXPECT_EQ(e.Message(), String(u"timeout"));
  }
  EXPECT_TRUE(console.Contains(u"Http\t\t[failed]stall: timeout"));
  EXPECT_FALSE(console.Contains(u"1234567"));
  EXPECT_GE(virtualClock->NowMillis() - kStart, Http::TIMEOUT_MILLIS);
  EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
  EXPECT_FALSE(Http::GetHttp()->http->IsConnect());
}

TEST_F(HttpTest, InterruptEndsARunningRequest) {
  std::atomic<bool> interrupted{false};
  std::atomic<int32_t> code{0};
  std::thread worker([&] {
    try {
      Http::Connect(U("/stall"), ByteArray(), true);
    } catch (const sys::ThreadInterruptedException& e) {
      interrupted = e.Message() == String(u"interrupted");
    } catch (const std::exception&) {
    }
    code = Http::GetErrorCode();
  });
  // Wait until the worker's request exists, then interrupt every request.
  ASSERT_TRUE(testsupport::SpinUntil([] {
    auto r = Http::GetHttp();
    return r && r->http && r->http->IsConnect();
  }));
  Http::Interrupt();
  worker.join();
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(code, Http::HTTP_NG);
}

// Real time, counting the sleeps that are more than a yield: under a clock
// that runs in real time the poll loop waits for the end of the transfer, not
// for a sleep.
class CountingRealClock final : public sys::Clock {
 public:
  int64_t NowMillis() override { return real_.NowMillis(); }
  int64_t MonotonicNanos() override { return real_.MonotonicNanos(); }
  void SleepMillis(int32_t millis) override {
    if (millis > 0) sleeps_.fetch_add(1);
    real_.SleepMillis(millis);
  }
  bool IsRealTime() const override { return true; }
  int32_t Sleeps() const { return sleeps_.load(); }

 private:
  sys::SystemClock real_;
  std::atomic<int32_t> sleeps_{0};
};

TEST_F(HttpTest, UnderRealTimeTheEndOfTheTransferWakesTheCaller) {
  auto clock = std::make_shared<CountingRealClock>();
  sys::ScopedClock scoped(clock);
  for (const char* path : {"/say/hello", "/say/err123", "/missing"}) {
    try {
      Http::Connect(U(path), ByteArray(), true);
    } catch (const std::exception&) {
      // Failures end the transfer as well.
    }
  }
  EXPECT_EQ(TextOf(Http::Connect(U("/say/hello"), ByteArray(), true)), "hello");
  EXPECT_EQ(clock->Sleeps(), 0);
}

TEST_F(HttpTest, UnderRealTimeInterruptEndsTheWait) {
  auto clock = std::make_shared<CountingRealClock>();
  sys::ScopedClock scoped(clock);
  std::atomic<bool> interrupted{false};
  std::thread worker([&] {
    try {
      Http::Connect(U("/stall"), ByteArray(), true);
    } catch (const sys::ThreadInterruptedException& e) {
      interrupted = e.Message() == String(u"interrupted");
    } catch (const std::exception&) {
    }
  });
  ASSERT_TRUE(testsupport::SpinUntil([] {
    auto r = Http::GetHttp();
    return r && r->http && r->http->IsConnect();
  }));
  Http::Interrupt();
  worker.join();
  EXPECT_TRUE(interrupted);
  EXPECT_EQ(clock->Sleeps(), 0);
}

TEST_F(HttpTest, ErrorStateIsKeptPerThread) {
  std::atomic<int32_t> failedCode{-1}, goodCode{-1};
  String failedUrl, goodUrl;
  std::thread failing([&] {
    try {
      Http::Connect(U("/say/err123"), ByteArray(), true);
    } catch (const std::exception&) {
    }
    failedCode = Http::GetErrorCode();
    failedUrl = Http::GetErrorUrl();
  });
  failing.join();
  std::thread good([&] {
    Http::Connect(U("/say/hello"), ByteArray(), true);
    goodCode = Http::GetErrorCode();
    goodUrl = Http::GetErrorUrl();
  });
  good.join();
  EXPECT_EQ(failedCode, 123);
  EXPECT_TRUE(failedUrl.Contains(u"/say/err123?_ts="));
  EXPECT_EQ(goodCode, 0);
  EXPECT_TRUE(goodUrl.IsNull());

  // Pop clears the value of this thread's own record only.
  Http::Connect(U("/say/errcode"), ByteArray(), false);  // no check: succeeds
  EXPECT_EQ(Http::PopErrorCode(), 0);
  try {
    Http::Connect(U("/say/errcode"), ByteArray(), true);
  } catch (const orvel::OrvelException&) {
  }
  EXPECT_EQ(Http::PopErrorCode(), 7);
  EXPECT_EQ(Http::GetErrorCode(), 0);
  EXPECT_FALSE(Http::PopErrorUrl().IsNull());
  EXPECT_TRUE(Http::GetErrorUrl().IsNull());
}

TEST_F(HttpTest, IdleThreadRecordsArePruned) {
  Config::INTERNET = false;  // every call fails at once, no network needed
  for (int i = 0; i < Http::MAX_IDLE_THREADS + 5; ++i) {
    std::thread t([&] {
      try {
        Http::Connect(U("/say/hello"), ByteArray(), true);
      } catch (const std::exception&) {
      }
    });
    t.join();
  }
  EXPECT_EQ(Http::ThreadCountForTest(), Http::MAX_IDLE_THREADS);
  // A thread without its own record reads the most recent idle one.
  EXPECT_TRUE(Http::GetHttp() != nullptr);
  EXPECT_EQ(Http::GetErrorCode(), Http::HTTP_NG);
}

// The step marks of the device log, in order, repeated poll marks folded.
std::vector<std::string> StepMarks(const testsupport::ConsoleCapture& console) {
  static const String kMark(u"[HttpObject._connect] ");
  std::vector<std::string> marks;
  for (const String& line : console.Lines()) {
    if (!line.StartsWith(kMark)) continue;
    const std::string step = line.Substring(kMark.Length()).ToUtf8();
    if (marks.empty() || marks.back() != step) marks.push_back(step);
  }
  return marks;
}

TEST_F(HttpTest, StepsAreMarkedInTheDeviceLogOnly) {
  const int32_t savedType = Config::APPLI_TYPE.load();
  const bool savedEditor = Config::OMBRA_EDITOR.load();
  const bool savedPrint = Config::PRINT.load();
  testsupport::ScopedAndroid device;  // the phone, with its Android side
  Config::PRINT = true;
  {
    testsupport::ConsoleCapture console;
    Http::Connect(U("/say/hello"), ByteArray(), true);
    EXPECT_EQ(StepMarks(console), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
  }
  {
    testsupport::ConsoleCapture console;
    EXPECT_THROW(Http::Connect(U("/say/err123"), ByteArray(), true), orvel::OrvelException);
    EXPECT_EQ(StepMarks(console), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  }
  {
    testsupport::ConsoleCapture console;
    Config::INTERNET = false;
    EXPECT_THROW(Http::Connect(U("/say/hello"), ByteArray(), true), sys::IOException);
    EXPECT_EQ(StepMarks(console), (std::vector<std::string>{"1", "2"}));
    Config::INTERNET = true;
  }
  {
    testsupport::ConsoleCapture console;
    Config::OMBRA_EDITOR = true;  // not the device: no marks
    Http::Connect(U("/say/hello"), ByteArray(), true);
    EXPECT_TRUE(StepMarks(console).empty());
  }
  Config::APPLI_TYPE = savedType;
  Config::OMBRA_EDITOR = savedEditor;
  Config::PRINT = savedPrint;
}

TEST_F(HttpTest, ANewRecordIsKeptWhenEveryOtherRecordIsRunning) {
  // Twenty threads each hold a running record (MakeHttp marks it running
  // until the call that made it ends, which these never reach).
  for (int i = 0; i < Http::MAX_IDLE_THREADS; ++i) {
    std::thread t([] { Http::MakeHttp(); });
    t.join();
  }
  ASSERT_EQ(Http::ThreadCountForTest(), Http::MAX_IDLE_THREADS);
  std::shared_ptr<Http::HttpThread> made, seen;
  std::thread t([&] {
    made = Http::MakeHttp();  // the 21st record: the only one not marked running while pruning
    seen = Http::GetHttp();
  });
  t.join();
  EXPECT_EQ(Http::ThreadCountForTest(), Http::MAX_IDLE_THREADS + 1);
  EXPECT_EQ(seen, made);
  // Interrupt reaches its request object.
  Http::Interrupt();
  EXPECT_EQ(made->http->GetErrorCode(), Http::HTTP_NG);
}

TEST_F(HttpTest, WorkerHandsTheRequestToTheUiThread) {
  testsupport::TestApplication app;  // the test's thread is the UI thread
  std::atomic<bool> done{false};
  std::string answer;
  std::thread worker([&] {
    answer = TextOf(Http::Connect(U("/say/hello"), ByteArray(), true));
    done = true;
  });
  const bool finished = testsupport::SpinUntil([&] { return done.load(); }, [&] { app.ExecuteUIMethods(); });
  worker.join();
  ASSERT_TRUE(finished);
  EXPECT_EQ(answer, "hello");
}

TEST_F(HttpTest, ScoreRequestsAreSentLikeAnyOther) {
  EXPECT_EQ(TextOf(Http::Connect(U("/say/get_score.php"), ByteArray(), true)), "from the server");
}

TEST_F(HttpTest, TracedAddressesLeaveOutTheQuery) {
  testsupport::ConsoleCapture console;
  Config::TRACE_URL = true;
  Config::PRINT = true;
  Http::Connect(U("/query?session=secret"), ByteArray(), true);
  EXPECT_TRUE(console.Contains(u"[URL] " + U("/query")));
  EXPECT_FALSE(console.Contains(u"secret"));
  EXPECT_FALSE(console.Contains(u"_ts="));
}

// The reason of every transport failure reaches the console once per
// request, whatever the print switch says, naming the script and never the
// query, the ids it carries or the time stamp. Answers, even error answers
// of the service, log nothing of the kind.
TEST_F(HttpTest, TransportFailuresAreLoggedOnceWithoutTheQuery) {
  const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort());
  const std::string query = "?userid=1234567&friendid=987654321";
  struct Case {
    std::string url;
    const char* line;  // the logged line, or its start; null: no line
    bool whole;        // the line is exactly that
  };
  const Case cases[] = {
      // The transfer library's text follows ("Failed to connect ...").
      {closed + "/android/gm106/cgi/login.php" + query, "Http\t\t[failed]login.php: ", false},
      {Url("/fail" + query), "Http\t\t[failed]fail: HTTP error 503", true},
      // The engine's own refusal quotes the address: its query is cut.
      {"ftp://127.0.0.1/cgi/time.php" + query,
       "Http\t\t[failed]time.php: unsupported address (only http and https): ftp://127.0.0.1/cgi/time.php", true},
      {Url("/say/err123" + query), nullptr, false},
      {Url("/say/hello" + query), nullptr, false},
  };
  // The print switch off, as in the product.
  const bool savedPrint = Config::PRINT.load();
  Config::PRINT = false;
  const sys::ScopeGuard restore([savedPrint] { Config::PRINT = savedPrint; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    testsupport::ConsoleCapture console;
    try {
      Http::Connect(String::FromUtf8(c.url), ByteArray(), true);
    } catch (const std::exception&) {
      // The failure itself is the other tests' subject.
    }
    std::vector<String> failed;
    for (const String& line : console.Lines()) {
      if (line.Contains(u"[failed]")) failed.push_back(line);
    }
    if (!c.line) {
      EXPECT_TRUE(failed.empty());
      continue;
    }
    ASSERT_EQ(failed.size(), 1u);
    if (c.whole) {
      EXPECT_EQ(failed[0], String::FromUtf8(c.line));
    } else {
      EXPECT_TRUE(failed[0].StartsWith(String::FromUtf8(c.line))) << failed[0].ToUtf8();
      EXPECT_GT(failed[0].Length(), String::FromUtf8(c.line).Length());
    }
    for (const char16_t* secret : {u"1234567", u"987654321", u"userid", u"friendid", u"_ts=", u"?"}) {
      EXPECT_FALSE(failed[0].Contains(secret)) << failed[0].ToUtf8();
    }
  }
}

// Upper-case schemes are plain http too: with the switch on such an address
// goes out over TLS (which this plain server cannot answer) or not at all,
// never in clear text to the server.
TEST_F(HttpTest, UpperCaseHttpNeverReachesTheServerInClearWithTheSwitchOn) {
  const std::string address = "://127.0.0.1:" + std::to_string(Server().Port()) + "/count";
  for (const char* scheme : {"HTTP", "Http", "hTTP"}) {
    SCOPED_TRACE(scheme);
    Config::HTTPS = true;
    const int before = PlainHits().load();
    try {
      Http::Connect(String::FromUtf8(scheme + address), ByteArray(), false);
    } catch (const std::exception&) {
      // Failing is the expected end: the server speaks no TLS.
    }
    EXPECT_EQ(PlainHits().load(), before);
    // The same address with the switch off is plain loopback http, which
    // reaches the server: the count above could have moved.
    Config::HTTPS = false;
    EXPECT_EQ(TextOf(Http::Connect(String::FromUtf8(scheme + address), ByteArray(), false)), "counted");
    EXPECT_EQ(PlainHits().load(), before + 1);
  }
}

TEST(HttpsUrl, RequestsLeaveOverHttpsExceptLoopback) {
  struct Case {
    bool https;
    const char* url;
    const char* expected;
  };
  const Case cases[] = {
      {false, "http://127.0.0.1:8080/a?b=http://x", "http://127.0.0.1:8080/a?b=http://x"},
      {false, "http://localhost/a", "http://localhost/a"},
      {false, "http://[::1]:99/a", "http://[::1]:99/a"},
      {false, "http://service.orvel.invalid/gm25/cgi/login.php", "https://secure.orvel.invalid/gm25/cgi/login.php"},
      {false, "http://example.invalid/a", "https://example.invalid/a"},
      {false, "http://127.0.0.1.example.invalid/a", "https://127.0.0.1.example.invalid/a"},
      {false, "http://user@127.0.0.1/a", "https://user@127.0.0.1/a"},
      {false, "https://example.invalid/a", "https://example.invalid/a"},
      {true, "http://127.0.0.1/a", "https://127.0.0.1/a"},
      {false, "HTTP://example.invalid/a", "https://example.invalid/a"},
      {false, "Http://service.orvel.invalid/a", "https://secure.orvel.invalid/a"},
      {false, "HTTP://127.0.0.1/a", "HTTP://127.0.0.1/a"},
      {false, "HTTPS://example.invalid/a", "HTTPS://example.invalid/a"},
      {true, "HTTP://127.0.0.1/a", "https://127.0.0.1/a"},
      {true, "hTtP://example.invalid/a?b=http://x", "https://example.invalid/a?b=http://x"},
      {true, "http://common.orvel.invalid/com/cgi/lineup.php", "https://secure-common.orvel.invalid/com/cgi/lineup.php"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    Config::HTTPS = c.https;
    EXPECT_EQ(Http::GetHttpsUrl(String(c.url)).ToUtf8(), c.expected);
  }
  Config::HTTPS = false;
}

ByteArray Body(std::string_view text) { return testsupport::BytesOf(text); }

TEST(HttpReadAnswer, DataBodiesGiveTheirPieces) {
  struct Case {
    std::string body;
    bool check;
    bool split;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"OK", true, false, {""}},
      {"OK", true, true, {}},
      {"OK\n", true, false, {""}},
      {"OK\nhello", true, false, {"hello"}},
      {"OKxhello", true, false, {"hello"}},
      {std::string("OK\n\x00\x00\x00\x02" "AB\x00\x00\x00\x00", 13), true, true, {"AB", ""}},
      {"", false, false, {""}},
      {"", false, true, {}},
      {"NG\n1", false, false, {"NG\n1"}},
      {std::string("\x00\x00\x00\x01Z", 5), false, true, {"Z"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.body) + " check=" + std::to_string(c.check) +
                 " split=" + std::to_string(c.split));
    const HttpAnswer a = HttpObject::ReadAnswer(Body(c.body), c.check, c.split);
    EXPECT_TRUE(a.ok);
    ASSERT_FALSE(a.pieces.IsNull());
    ASSERT_EQ(a.pieces.Length(), static_cast<int32_t>(c.pieces.size()));
    for (int32_t i = 0; i < a.pieces.Length(); ++i) EXPECT_EQ(TextOf(a.pieces[i]), c.pieces[static_cast<size_t>(i)]);
  }
  // A missing body reads as an empty one.
  EXPECT_EQ(HttpObject::ReadAnswer(ByteArray(), false, false).pieces.Length(), 1);
}

TEST(HttpReadAnswer, ErrorAnswersComeBackWithCodeAndText) {
  struct Case {
    std::string body;
    int32_t code;
    String text;  // null: no text line
  };
  const Case cases[] = {
      {"NG\n123\nfirst|second", 123, u"first\nsecond"},
      {"NG\n123\nfirst|second\nthird", 123, u"first\nsecond"},
      {"NG\n 42 ", 42, String()},
      {"NG\n-5\n", -5, u""},
      {"NG\nnot <b>a</b>\nnumber", Http::HTTP_NG, u"not (b)a(/b) number"},
      {"NG\n99999999999\nx", Http::HTTP_NG, u"99999999999 x"},
      {"NG", Http::HTTP_NG, u""},
      {"OX\n7\r\nline\r", 7, u"line\r"},
      {"NG\n1\n\xff", 1, u"\uFFFD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.body));
    const HttpAnswer a = HttpObject::ReadAnswer(Body(c.body), true, true);
    EXPECT_FALSE(a.ok);
    EXPECT_EQ(a.errorCode, c.code);
    EXPECT_EQ(a.errorText, c.text);
    EXPECT_EQ(a.errorTextOrg, String::FromUtf8(c.body));
  }
}

TEST(HttpReadAnswer, DamagedBodiesRaiseTheirErrors) {
  struct Case {
    std::string body;
    bool check;
    bool split;
    const char* kind;
    String message;
  };
  const Case cases[] = {
      {"", true, false, "io", u"response 0 bytes"},
      {"O", true, true, "io", u"response 1 bytes"},
      {std::string("OK\n\x00\x00", 5), true, true, "eof", u"request[4] read[2]"},
      {std::string("OK\n\x00\x00\x00\x05" "abc", 10), true, true, "eof", u"request[5] read[3]"},
      {"\xff\xff\xff\xff", false, true, "overflow", u"piece length -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.body));
    std::string kind = "none";
    String message;
    try {
      HttpObject::ReadAnswer(Body(c.body), c.check, c.split);
    } catch (const orvel::EOFException& e) {
      kind = "eof";
      message = e.Message();
    } catch (const sys::OverflowException& e) {
      kind = "overflow";
      message = e.Message();
    } catch (const sys::IOException& e) {
      kind = "io";
      message = e.Message();
    }
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(message, c.message);
  }
}

}  // namespace
