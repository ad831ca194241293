// The service client's addresses, its per-thread connections and the time
// request, with the trusted clock's server-time retries, against a loopback
// server. A CoarseClock counts the retry pauses (slept in steps of 100 ms)
// exactly while the shorter polls of the HTTP client take no time, so every
// wait is checked to the ms.

#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/Base64.h"
#include "framework/io/serial/MD5.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/URLDecoder.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"
#include "tests/framework/service/ServiceKit.h"

namespace {

using orvel::ByteArray;
using orvel::ClockTime;
using orvel::Config;
using orvel::OrvelBase;
using orvel::String;
using testsupport::BytesOf;
using testsupport::TextOf;

// The device time each test starts from, in ms. The server times in the answers, 1'800'000'000'000
// and 1'900'000'000'000, are far from it, so a check can tell which source set the clock.
constexpr int64_t kDevice = 1'700'000'000'000;

// A game client whose host is the loopback server.
class LoopbackClient final : public OrvelBase {
 public:
  // Fills the base class's fields directly, so MakeUrl has a host, a version and a user without a
  // saved game. With 211 and "u1" the query then carries ver and userid in escaped form.
  LoopbackClient(const std::string& host, int32_t version, const std::string& userId) {
    host_ = String::FromUtf8(host);
    appliVersion_ = version;
    userId_ = String::FromUtf8(userId);
  }
  void Save() override {}
  void SaveAll() override {}
};

// The time script's answers, in order; the last one repeats. Each request
// notes the clock's time when it arrived.
struct TimeScript {
  // Guards the fields below: the handler runs on a thread of the server while the test fills them
  // and reads them back.
  std::mutex mutex;
  // Must hold at least one entry before a request arrives, because the handler reads the front
  // without asking whether there is one.
  std::deque<std::pair<int, std::string>> answers;  // status, body
  // Times in ms of the clock under test, not of the real one, so the difference of two entries is
  // exactly the simulated wait between two requests.
  std::vector<int64_t> arrivals;
  std::vector<std::string> targets;
};

// Made at the first call and shared by all tests of the program, so SetUp has to empty it. The
// server's handler reaches it through this function too and needs no capture.
TimeScript& Script() {
  static TimeScript script;
  return script;
}

// One server, started at the first use and kept for the later tests. Its single route accepts any
// number after "gm", so it does not depend on the PID the fixture sets, but it answers only the
// time script.
testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    s.Get(R"(/android/gm\d+/cgi/time\.php)", [](const httplib::Request& req, httplib::Response& res) {
      auto& script = Script();
      std::lock_guard lock(script.mutex);
      // Asks for the current clock at each request, because the server outlives the single test
      // and its ScopedClock.
      script.arrivals.push_back(sys::Clock::Current().NowMillis());
      script.targets.push_back(req.target);
      // The binding is a copy of the pair. With a reference, the pop on the next line would
      // destroy the body before it is sent.
      const auto [status, body] = script.answers.front();
      // Keeps the last entry: with two answers scripted, the first request gets the first, and the
      // second and later ones get the second.
      if (script.answers.size() > 1) script.answers.pop_front();
      res.status = status;
      res.set_content(body, "text/plain");
    });
  });
  return server;
}

using servicetest::PlainQuery;
using servicetest::QueryValue;

// The same bytes go to ScrambleSettings in SetUp and to PlainQuery in the checks. Both sides need
// one key, or the plain query cannot be got back from the address.
const ByteArray& QueryKey() {
  static const ByteArray key = {0x5A, 0x13, 0xC7};
  return key;
}

// The clock, the connections, the settings and the registered client are static state, so SetUp
// and TearDown both put them in order. The members are built before SetUp runs, so the resets
// there already happen under the coarse clock.
class ServiceRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    OrvelBase::SetOfflineMode(false);
    Config::PID = 25;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::TRACE_URL = false;
    Config::HTTPS = false;  // the loopback server speaks plain HTTP
    client_ = std::make_shared<LoopbackClient>(Server().Url("/"), 211, "u1");
    // Registers the client for the code that reaches it through the static side of OrvelBase.
    // TearDown takes it out again before the next test makes its own.
    OrvelBase::SetInstance(client_);
    // Held to the end of SetUp, so the three lists are emptied in one step as far as the handler
    // can see.
    std::lock_guard lock(Script().mutex);
    Script().answers.clear();
    Script().arrivals.clear();
    Script().targets.clear();
  }
  // Runs while the members still exist, so the clock state is reset under the coarse clock.
  // TRACE_URL and HTTPS go back to true, the opposite of what SetUp needs for the loopback server.
  void TearDown() override {
    ClockTime::ResetForTest();
    OrvelBase::SetInstance(nullptr);
    orvel::ScrambleSettings::ResetForTest();
    orvel::OrvelPlugin::SetPackageNameForTest(orvel::String());
    Config::TRACE_URL = true;
    Config::HTTPS = true;
  }
  // Replaces the whole queue, including a last answer that was being repeated. Arrivals and
  // targets stay, so a test that calls this twice counts its requests across both calls.
  void Answer(std::vector<std::pair<int, std::string>> answers) {
    std::lock_guard lock(Script().mutex);
    Script().answers.assign(answers.begin(), answers.end());
  }

  // Must stay above scoped_, which is initialised from it: members are built in the order of their
  // declaration and destroyed in reverse, so the clock is taken out of use before it goes.
  std::shared_ptr<testsupport::CoarseClock> clock_ = std::make_shared<testsupport::CoarseClock>(kDevice, 100);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<LoopbackClient> client_;
};

// A client whose address hook sends every address it is given elsewhere and
// notes what it was given.
class ReroutingClient final : public OrvelBase {
 public:
  ReroutingClient() {
    host_ = String(u"https://svc.example.invalid/");
    appliVersion_ = 211;
  }
  void Save() override {}
  void SaveAll() override {}
  // Answers with its own host and the script alone, dropping the url it was given. The start of
  // the built address therefore shows whether the hook's result was used.
  String Proc_changeUrl(const String& url, const String& cgi) override {
    given.push_back(url.ToUtf8());
    return String(u"https://moved.example.invalid/") + cgi;
  }
  std::vector<std::string> given;
};

// A bare script name is given to the hook with "android/gm25/cgi/" in front, 25 being the PID. A
// path that already has its own cgi folder follows the host directly. A full address on another
// host goes round the hook.
TEST_F(ServiceRequestTest, EveryAddressOnTheServiceHostPassesTheAddressHook) {
  struct Case {
    const char16_t* cgi;
    const char* given;  // the address the hook was given; null: not called
    const char* sent;   // the start of the address built
  };
  const Case cases[] = {
      {u"time.php", "https://svc.example.invalid/android/gm25/cgi/time.php?",
       "https://moved.example.invalid/time.php?_1="},
      {u"tools/gm7/cgi/x.php", "https://svc.example.invalid/tools/gm7/cgi/x.php?",
       "https://moved.example.invalid/tools/gm7/cgi/x.php?_1="},
      {u"https://other.example.invalid/a/b.php", nullptr, "https://other.example.invalid/a/b.php?_1="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.cgi).ToUtf8());
    // A new client for each case, so that "given" holds the calls of this case only.
    ReroutingClient client;
    const std::string url = client.MakeUrl(c.cgi).ToUtf8();
    // rfind with position 0 can match only at the start, so this is a prefix test. The rest of the
    // address is the scrambled query, which is not compared here.
    EXPECT_EQ(url.rfind(c.sent, 0), 0u) << url;
    if (c.given) {
      ASSERT_EQ(client.given.size(), 1u);
      EXPECT_EQ(client.given[0].rfind(c.given, 0), 0u) << client.given[0];
    } else {
      EXPECT_TRUE(client.given.empty()) << "a full address keeps its prefix";
    }
  }
}

TEST_F(ServiceRequestTest, RequestsCarryThePlatformsPackageName) {
  // The name the store address is made with: the platform's answer.
  orvel::OrvelPlugin::ResetForTest();
  {
    // The fake platform lives only in this block and has to be there when MakeUrl asks for the
    // name. SetUp had set a name by hand, which the reset above removes first.
    testsupport::ScopedAndroid device;
    device->Answer("orvel.android.plugin.Utility", "getPackageName", String(u"net.example.sky"));
    const String url = client_->MakeUrl(u"time.php");
    // The name travels twice, inside the scrambled query and as a readable parameter of its own.
    // Both must come from the platform's answer.
    EXPECT_EQ(servicetest::PlainValue(PlainQuery(url, QueryKey()), "pkg"), "net.example.sky");
    EXPECT_EQ(QueryValue(url, u"pkg"), String(u"net.example.sky"));
  }
  orvel::OrvelPlugin::ResetForTest();
}

// In the plain query each letter and digit of a value is a percent escape of its character code:
// version 211 becomes %32%31%31, and "u1" becomes %75%31. The dots of the package name stay as
// they are.
TEST_F(ServiceRequestTest, AddressCarriesTheScrambledQueryAndDigests) {
  const String url = client_->MakeUrl(u"time.php");
  const String base = String::FromUtf8(Server().Url("/android/gm25/cgi/time.php?"));
  ASSERT_TRUE(url.StartsWith(base)) << url.ToUtf8();
  // The standard keys pass MakeQuery: every letter and digit escaped.
  EXPECT_EQ(PlainQuery(url, QueryKey()), "pid=%32%35&ver=%32%31%31&userid=%75%31&pkg=%63%6F%6D.%65%78%61%6D%70%6C%65.%67%61%6D%65");
  // One URL decoding turns _1 back into the Base64 text. The digest in _2 is made over that text,
  // not over its escaped form, so the decoding has to come first.
  const String b64 = orvel::URLDecoder::Decode(QueryValue(url, u"_1"));
  const std::string b64Utf8 = b64.ToUtf8();
  EXPECT_EQ(QueryValue(url, u"_2"), orvel::MD5::GetValue(BytesOf(b64Utf8)));
  // Letters and digits of the Base64 text travel as percent escapes.
  const String escaped = QueryValue(url, u"_1");
  // Without this check an empty value would pass the next two, since 0 % 3 is 0 and the loop would
  // not run.
  ASSERT_GT(escaped.Length(), 0);
  // An escape is three characters long, so a text made only of escapes has a length divisible by 3
  // and a percent sign at 0, 3, 6 and so on.
  EXPECT_EQ(escaped.Length() % 3, 0);
  for (int32_t i = 0; i < escaped.Length(); i += 3) EXPECT_EQ(escaped[i], u'%') << i;
  EXPECT_EQ(QueryValue(url, u"hl"), String(u"ja"));
  // One digit for each of the three log levels; 2 is what stands there when none was set for the
  // script.
  EXPECT_EQ(QueryValue(url, u"log"), String(u"222"));
  EXPECT_EQ(QueryValue(url, u"pkg"), String(u"com.example.game"));
  // The parameter is still in the address without a body, but empty. AddressForms checks the
  // digest it carries with one.
  EXPECT_EQ(QueryValue(url, u"_3"), String(u""));
  EXPECT_EQ(QueryValue(url, u"sus"), String(u""));
}

// The script's own parameters come first, whether they follow "?" or "&": "gift.php&pw=x" gives
// "pw=x&pid=...". A userid the script brings along replaces the client's, so the key does not
// appear twice. The path "/gm7/cgi/x.php" gets no "android/gm25/cgi/" in front.
TEST_F(ServiceRequestTest, AddressForms) {
  struct Case {
    const char* cgi;
    const char* base;   // the address before "?"
    const char* plain;  // the scrambled query in plain
  };
  const std::string host = Server().Url("/");
  const Case cases[] = {
      {"gift.php?pw=a b", "android/gm25/cgi/gift.php", "pw=a b&pid=%32%35&ver=%32%31%31&userid=%75%31&pkg=%63%6F%6D.%65%78%61%6D%70%6C%65.%67%61%6D%65"},
      {"gift.php&pw=x", "android/gm25/cgi/gift.php", "pw=x&pid=%32%35&ver=%32%31%31&userid=%75%31&pkg=%63%6F%6D.%65%78%61%6D%70%6C%65.%67%61%6D%65"},
      {"rank.php?userid=other", "android/gm25/cgi/rank.php", "userid=other&pid=%32%35&ver=%32%31%31&pkg=%63%6F%6D.%65%78%61%6D%70%6C%65.%67%61%6D%65"},
      {"/gm7/cgi/x.php", "/gm7/cgi/x.php", "pid=%32%35&ver=%32%31%31&userid=%75%31&pkg=%63%6F%6D.%65%78%61%6D%70%6C%65.%67%61%6D%65"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cgi);
    const String url = client_->MakeUrl(String(c.cgi));
    EXPECT_TRUE(url.StartsWith(String::FromUtf8(host + c.base + "?"))) << url.ToUtf8();
    EXPECT_EQ(PlainQuery(url, QueryKey()), c.plain);
  }
  // A full address keeps its prefix; with a body comes its digest.
  const ByteArray body = {1, 2, 3};
  // The static form without a client: version and user are passed in. The empty user leaves the
  // userid key out altogether, and the host argument has no effect because the script is a full
  // address.
  const String full = OrvelBase::MakeUrl(nullptr, 100, String(u""), String(u"ignored"),
                                         u"https://common.example.invalid/com/cgi/lineup.php?mode=list", body);
  EXPECT_TRUE(full.StartsWith(u"https://common.example.invalid/com/cgi/lineup.php?_1=")) << full.ToUtf8();
  EXPECT_EQ(PlainQuery(full, QueryKey()), "mode=list&pid=%32%35&ver=%31%30%30&pkg=%63%6F%6D.%65%78%61%6D%70%6C%65.%67%61%6D%65");
  // The digest is made over the raw bytes of the body, here 1, 2, 3.
  EXPECT_EQ(QueryValue(full, u"_3"), orvel::MD5::GetValue(body));
  // Log levels set per script.
  client_->SetLogLevel(u"sub/time.php", 1, -1, 0);
  EXPECT_EQ(QueryValue(client_->MakeUrl(u"time.php"), u"log"), String(u"120"));
  // The name matches without its ".php" too, and the query after the script does not disturb the
  // lookup.
  client_->SetLogLevel(u"gift", 1, 2, 2);
  EXPECT_EQ(QueryValue(client_->MakeUrl(u"gift.php?pw=x"), u"log"), String(u"122"));
  // The same script that just gave "122" gives "222" here, because the levels are kept in the
  // client and this call passes none.
  EXPECT_EQ(QueryValue(OrvelBase::MakeUrl(nullptr, 211, u"u1", u"http://h/", u"gift.php", ByteArray()), u"log"),
            String(u"222"))
      << "without a client no level is looked up";
}

// A null or empty value adds nothing at all, not even the name. The name may come with or without
// its "&" and "=", and the piece has each exactly once. In values a space becomes "+", a dot
// stays, and the backspace is dropped: "x\b" gives only %78.
TEST_F(ServiceRequestTest, MakeQueryPieces) {
  struct Case {
    const char* name;
    String value;
    const char* expected;
  };
  const Case cases[] = {
      {"m", String(), ""},
      {"m", String(u""), ""},
      {"m", String(u"a. b"), "&m=%61.+%62"},
      {"&m=", String(u"1"), "&m=%31"},
      {"nick", String(u"x\b"), "&nick=%78"},
      {"n", String(u"A b"), "&n=%41+%62"},
      {"n=", String(u"A b"), "&n=%41+%62"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OrvelBase::MakeQuery(String(c.name), c.value).ToUtf8(), c.expected);
  }
}

TEST_F(ServiceRequestTest, AnOutsideRequestSendsVersion100AndNoUser) {
  Answer({{200, "OK\noutside"}});
  std::string host = Server().Url("/");
  host = host.substr(host.find("://") + 3);  // the scheme is put in front
  // The static call takes no client. The "OK" line is taken off the answer, so only "outside"
  // comes back.
  const ByteArray answer = OrvelBase::SConnect(String::FromUtf8(host), u"android/gm25/cgi/time.php", ByteArray());
  EXPECT_EQ(TextOf(answer), "outside");
  ASSERT_EQ(Script().targets.size(), 1u);
  // The server notes only the path and the query of a request. A made-up scheme and host in front
  // turn them into a full address for PlainQuery.
  const std::string plain = PlainQuery(String::FromUtf8("http://h" + Script().targets[0]), QueryKey());
  EXPECT_EQ(servicetest::PlainValue(plain, "ver"), "100");
  EXPECT_EQ(servicetest::PlainValue(plain, "userid"), "") << "the client's user stays out of it";
  // A null script gives a null answer without reaching the server, as the unchanged count of 1 on
  // the next line shows.
  EXPECT_TRUE(OrvelBase::SConnect(String::FromUtf8(host), String(), ByteArray()).IsNull());
  EXPECT_EQ(Script().targets.size(), 1u);
}

TEST_F(ServiceRequestTest, DevelopersEncodingRoundTripsInDebugBuildsOnly) {
  // Puts DEBUG back at the end, also when a check fails on the way.
  testsupport::ConfigSnapshot config;
  Config::DEBUG = true;
  // The empty text, plain ASCII, and Japanese with the characters "," "+" and "/". The comma is
  // worth trying because the encoded form itself uses it as separator.
  for (const char16_t* text : {u"", u"userid=4711", u"テスト,+/"}) {
    const String encoded = OrvelBase::Encode(String(text));
    EXPECT_EQ(OrvelBase::Decode(encoded), String(text));
    // The encoded form is a list of decimal numbers with commas between them and has no other
    // characters.
    for (char16_t c : encoded.View()) EXPECT_TRUE(c == u',' || (c >= u'0' && c <= u'9'));
  }
  // Scrambled: the Base64 text's own bytes do not show.
  std::string unscrambled;
  // Builds the list that plain Base64 would give, one number for each byte. The cast to unsigned
  // char keeps a byte above 127 from being printed as a negative number.
  for (char c : orvel::Base64::Encode(String(u"userid=4711")).ToUtf8()) {
    unscrambled += (unscrambled.empty() ? "" : ",") + std::to_string(static_cast<unsigned char>(c));
  }
  EXPECT_NE(OrvelBase::Encode(u"userid=4711").ToUtf8(), unscrambled);
  // A part that is not a number makes the whole result null, not just that part. So does 300 on
  // the next line, which does not fit in a byte.
  EXPECT_TRUE(OrvelBase::Decode(u"1,x,3").IsNull());
  EXPECT_TRUE(OrvelBase::Decode(u"1,300").IsNull());
  Config::DEBUG = false;
  // Outside debug builds the result is the empty string, not null.
  EXPECT_EQ(OrvelBase::Encode(u"userid=4711"), String(u""));
}

// The first line of the answer is its status and the second the time in ms. Without the "OK" line
// the request would not count as answered, so each case here keeps it and varies only the second
// line.
TEST_F(ServiceRequestTest, ConnectTimeSetsTheTrustedClock) {
  Answer({{200, "OK\n1800000000000"}});
  client_->ConnectTime();
  EXPECT_EQ(ClockTime::GetTime(), 1'800'000'000'000);
  ASSERT_EQ(Script().targets.size(), 1u);
  EXPECT_NE(Script().targets[0].find("&_ts="), std::string::npos);

  // Not a number: FormatException, the clock unchanged.
  Answer({{200, "OK\nsoon"}});
  EXPECT_THROW(client_->ConnectTime(), sys::FormatException);
  EXPECT_EQ(ClockTime::GetTime(), 1'800'000'000'000);

  // Offline: the device time, without a request.
  OrvelBase::SetOfflineMode(true);
  // The clock stood at the server's time, so finding kDevice afterwards proves that the offline
  // call did set it.
  client_->ConnectTime();
  EXPECT_EQ(ClockTime::GetTime(), kDevice);
  // The good answer and the unreadable one made the two requests; the offline call added none.
  EXPECT_EQ(Script().targets.size(), 2u);
  OrvelBase::SetOfflineMode(false);
}

TEST_F(ServiceRequestTest, ConnectionsServeOnlyTheirOwnThread) {
  // After "NG" come the error code and the text, in which "|" stands for a line break. The single
  // answer repeats, so each request below fails in the same way.
  Answer({{200, "NG\n5\nbad|time"}});
  {
    // The connection belongs to this thread for as long as the variable lives, so it has to be
    // kept, and the end of the block gives it back.
    const auto connection = client_->ReadyConnection();
    EXPECT_THROW(client_->CgiTime(), std::exception);
    // The failure is in the connection, and Http reads it on this thread.
    EXPECT_EQ(connection->GetErrorCode(), 5);
    EXPECT_EQ(connection->GetErrorText(), String(u"bad\ntime"));
    EXPECT_EQ(orvel::Http::GetErrorCode(), 5);
    EXPECT_EQ(orvel::Http::GetErrorText(), String(u"bad\ntime"));

    // Another thread still goes through the shared client.
    int32_t otherCode = 0;
    // The exception is caught inside the thread, because one that leaves a thread's function ends
    // the whole program.
    std::thread other([&] {
      try {
        client_->CgiTime();
      } catch (const std::exception&) {
      }
      otherCode = orvel::Http::GetErrorCode();
    });
    // otherCode is a plain int written by the other thread; the join is what makes reading it here
    // defined.
    other.join();
    EXPECT_EQ(otherCode, 5);
    EXPECT_EQ(connection->GetErrorCode(), 5);
  }
  // Disposed: this thread is back on the shared client.
  EXPECT_THROW(client_->CgiTime(), std::exception);
  EXPECT_EQ(orvel::Http::GetErrorCode(), 5);
}

// No answer is scripted, since the client makes this one itself. It keeps its "OK" line, which
// SConnect takes off a server's answer. Offline the result is null.
TEST_F(ServiceRequestTest, ScoreAnswerIsTheClientsOwn) {
  EXPECT_EQ(TextOf(client_->ConnectGetScore(1)), "OK\n0,0");
  OrvelBase::SetOfflineMode(true);
  EXPECT_TRUE(client_->ConnectGetScore(1).IsNull());
  OrvelBase::SetOfflineMode(false);
}

// --- Server time ------------------------------------------------------------

void AwaitServerThreadEnd() {
  // An ASSERT needs a function returning void and leaves only that function. A failed wait is
  // therefore reported here, and the calling test still goes on to its own checks.
  ASSERT_TRUE(testsupport::SpinUntil([] { return !ClockTime::IsServerThreadRunning(); }));
}

// Five failures need five waits before the sixth request succeeds. The requests arrive at 0, 5,
// 20, 50, 110 and 170 seconds after the start, and the repeated 60 shows that the wait stops
// growing there.
TEST_F(ServiceRequestTest, ServerTimeRetriesWithGrowingWaits) {
  Answer({{500, "down"}, {500, "down"}, {500, "down"}, {500, "down"}, {500, "down"}, {200, "OK\n1900000000000"}});
  ClockTime::SetTime(kDevice, 10);
  ClockTime::UpdateServerTime();
  AwaitServerThreadEnd();

  std::lock_guard lock(Script().mutex);
  const auto& at = Script().arrivals;
  // Has to be an ASSERT, because the loop below reads at[i + 1] up to index 5.
  ASSERT_EQ(at.size(), 6u);
  const int64_t waits[] = {5000, 15000, 30000, 60000, 60000};
  for (size_t i = 0; i < std::size(waits); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(at[i + 1] - at[i], waits[i]);
  }
  EXPECT_EQ(ClockTime::GetTime(), 1'900'000'000'000);
  EXPECT_TRUE(ClockTime::IsServerConnection());
  EXPECT_FALSE(ClockTime::IsServerTimeUpdating());
}

// The second answer is there as a trap: a retry after the 404 would fetch it, move the clock to
// the server's time and add a second arrival.
TEST_F(ServiceRequestTest, ServerTimeNotFoundStopsTheRetries) {
  Answer({{404, "no such script"}, {200, "OK\n1900000000000"}});
  ClockTime::SetTime(kDevice, 10);
  ClockTime::UpdateServerTime();
  AwaitServerThreadEnd();
  std::lock_guard lock(Script().mutex);
  EXPECT_EQ(Script().arrivals.size(), 1u);
  EXPECT_FALSE(ClockTime::IsServerConnection());
  EXPECT_EQ(ClockTime::GetTime(), kDevice);
  EXPECT_EQ(clock_->NowMillis(), kDevice);  // no wait at all
}

}  // namespace
