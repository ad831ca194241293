// What runs after a request, and the coin-log report, against a loopback
// service: the push id's registration, the deferred queue's order, limits
// and maintenance answers, and the coin log sent at once or through the
// queue.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/ActionReplay.h"
#include "framework/app/Config.h"
#include "framework/io/net/Http.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/ErrorCode.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::ByteArray;
using orvel::Config;
using orvel::OrvelBase;
using orvel::String;
using testsupport::BytesOf;

using Client = servicetest::LoggedInClient<>;

// One received request. The target is the path together with its query as sent, which the path
// alone lacks.
struct Hit {
  std::string path;
  std::string target;
  std::string body;
};

// Filled by the server's handler and read by the test, so every access is made under the mutex.
struct Seen {
  std::mutex mutex;
  std::vector<Hit> hits;
  std::map<std::string, std::string> answers;  // by path; default "OK\n"
  std::map<std::string, std::function<void()>> holds;  // by path; run before the answer
};

Seen& Service() {
  static Seen seen;
  return seen;
}

testsupport::LoopbackServer& Server() {
  static testsupport::LoopbackServer server([](httplib::Server& s) {
    auto handle = [](const httplib::Request& req, httplib::Response& res) {
      std::function<void()> hold;
      {
        // The hold is only copied under the lock and run after it is given up. A hold may block
        // for long, and with the mutex kept, Hits() in the test would block with it. The request
        // is recorded first, so it is visible while it is held.
        std::lock_guard lock(Service().mutex);
        Service().hits.push_back({req.path, req.target, req.body});
        auto held = Service().holds.find(req.path);
        if (held != Service().holds.end()) hold = held->second;
      }
      if (hold) hold();
      // Locked again for the answer, which is looked up only now; one set while the request was
      // held still counts.
      std::lock_guard lock(Service().mutex);
      auto it = Service().answers.find(req.path);
      res.set_content(it == Service().answers.end() ? std::string("OK\n") : it->second, "text/plain");
    };
    // Only addresses ending in .php have a handler. A request for anything else fails and leaves
    // no entry in the hits, which the transport failure test relies on.
    s.Get(R"(/.+\.php)", handle);
    s.Post(R"(/.+\.php)", handle);
  });
  return server;
}

const ByteArray& QueryKey() {
  static const ByteArray key = {0x27, 0x18, 0x28};
  return key;
}

constexpr const char* kCgi = "/android/gm25/cgi/";

class Deferred : public ::testing::Test {
 protected:
  // Clock, Http, offline mode and the reported coin time are static and would carry over from the
  // test before, so each is set here before the client is made.
  void SetUp() override {
    orvel::ClockTime::ResetForTest();
    orvel::Http::ResetForTest();
    orvel::ScrambleSettings::SetQueryKey(QueryKey());
    orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
    OrvelBase::SetOfflineMode(false);
    // Coin changes are reported only when they are newer than this time; from 0 on, all the
    // changes used in these tests are new.
    OrvelBase::SetLastCoinTime(0);
    OrvelBase::COINLOG_SERVER = String::FromUtf8(Server().Url("/"));
    // The product id and the application type have to fit kCgi, where they show up as "gm25" and
    // "android".
    Config::PID = 25;
    Config::DEBUG = false;
    Config::APPLI_TYPE = Config::APPLITYPE_ANDROID;
    Config::HTTPS = false;  // the loopback server speaks plain HTTP
    Config::POST_MARK = false;
    client_ = std::make_shared<Client>(Server().Url("/"));
    OrvelBase::SetInstance(client_);
    std::lock_guard lock(Service().mutex);
    Service().hits.clear();
    Service().answers.clear();
    Service().holds.clear();
  }
  void TearDown() override {
    // Drops the shared instance, so later code can't reach this test's client through the static
    // functions.
    OrvelBase::SetInstance(nullptr);
    OrvelBase::SetOfflineMode(false);
    OrvelBase::SetLastCoinTime(0);
    OrvelBase::COINLOG_SERVER = u"https://coin.skybase.invalid/";
    orvel::OrvelPlugin::SetPackageNameForTest(orvel::String());
    orvel::ScrambleSettings::ResetForTest();
    orvel::ClockTime::ResetForTest();
  }
  void Answer(const std::string& path, const std::string& body) {
    std::lock_guard lock(Service().mutex);
    Service().answers[path] = body;
  }
  // The hold runs on the server's side for every request to this path until the next SetUp clears
  // it, so it must be able to run as often as the path is asked for.
  void Hold(const std::string& path, std::function<void()> hold) {
    std::lock_guard lock(Service().mutex);
    Service().holds[path] = std::move(hold);
  }
  std::vector<Hit> Hits() {
    std::lock_guard lock(Service().mutex);
    return Service().hits;
  }
  std::vector<std::string> Paths() {
    std::vector<std::string> out;
    for (const Hit& h : Hits()) out.push_back(h.path);
    return out;
  }
  static std::string Cgi(const std::string& script) { return kCgi + script; }
  // The scripts still waiting, in the order they would be sent. The 5 is the length of "/cgi/",
  // taken off both the start and the length: ".../cgi/b.php?..." gives "b.php".
  std::vector<std::string> Queued() {
    std::vector<std::string> out;
    for (const auto& t : client_->GetConnectTasks()) {
      const std::string url = t.url.ToUtf8();
      const size_t at = url.find("/cgi/");
      out.push_back(url.substr(at + 5, url.find('?') - at - 5));
    }
    return out;
  }

  // Built before SetUp and destroyed after TearDown, so it spans every change to the settings made
  // in a test.
  testsupport::ConfigSnapshot config_;
  std::shared_ptr<Client> client_;
};

// A notification manager as the game registers its own.
class PushManager final : public orvel::NotifyManager {
 public:
  // Registers itself for just as long as it lives. The destructor takes the pointer back even when
  // an assertion ends the test early.
  PushManager() { Register(this); }
  ~PushManager() override { Register(nullptr); }
};

TEST_F(Deferred, AChangedPushIdIsRegisteredOnceBeforeTheQueueGoes) {
  testsupport::ScopedAndroid device;
  std::mutex tokenMutex;
  String token(u"tok1");
  // Answers with whatever token holds at the moment of the call, so the test can change the
  // device's id midway. The mutex covers a call from another thread.
  device->Handle("orvel.android.plugin.Utility", "getGCMRegistrationId", [&](const orvel::JavaArgs&) {
    std::lock_guard lock(tokenMutex);
    return orvel::JavaValue(token);
  });
  client_->SetFriend(u"815");
  PushManager push;
  OrvelBase::Connect(u"b.php");
  EXPECT_EQ(Paths(), (std::vector<std::string>{Cgi("b.php")})) << "push disabled: no registration";
  push.SetPushEnable(true);
  // Queued before c.php is requested, yet sent last: after a request the registration goes first
  // and the queue follows.
  OrvelBase::ConnectAsync(u"a.php", ByteArray());
  OrvelBase::Connect(u"c.php");
  const auto hits = Hits();
  ASSERT_EQ(Paths(),
            (std::vector<std::string>{Cgi("b.php"), Cgi("c.php"), Cgi("notification.php"), Cgi("a.php")}));
  // The query is scrambled on its way, so its values can be checked only after it has been made
  // plain with the test's key.
  const std::string plain = servicetest::PlainQuery(String::FromUtf8(hits[2].target), QueryKey());
  EXPECT_EQ(servicetest::PlainValue(plain, "mode"), "regist");
  EXPECT_EQ(servicetest::PlainValue(plain, "gcmid"), "tok1");
  EXPECT_EQ(servicetest::PlainValue(plain, "friendid"), "815");
  EXPECT_EQ(client_->GetGcmId(), String(u"tok1"));

  // The same id again registers nothing; a failed registration keeps the
  // old id and is tried again after the next request.
  OrvelBase::Connect(u"d.php");
  // Four requests before and d.php alone now; a registration would have made it six.
  EXPECT_EQ(Hits().size(), 5u);
  {
    std::lock_guard lock(tokenMutex);
    token = String(u"tok2");
  }
  Answer(Cgi("notification.php"), "NG\n1\nbusy");
  testsupport::ConsoleCapture console;
  Config::PRINT = true;
  // The registration runs after e.php has its answer, so its failure is logged and must not reach
  // the caller of e.php.
  EXPECT_NO_THROW(OrvelBase::Connect(u"e.php"));
  EXPECT_TRUE(console.Contains(u"push id registration failed"));
  EXPECT_FALSE(console.Contains(u"tok2")) << "the device's id is never logged";
  EXPECT_EQ(client_->GetGcmId(), String(u"tok1"));
  Answer(Cgi("notification.php"), "OK\n");
  OrvelBase::Connect(u"f.php");
  // The new id is taken over only once the service has accepted it. Taken earlier, it would count
  // as registered and never be sent again.
  EXPECT_EQ(client_->GetGcmId(), String(u"tok2"));
  EXPECT_EQ(Paths().back(), Cgi("notification.php"));
}

TEST_F(Deferred, TasksAreSentInOrderWithTheUserOfTheMoment) {
  OrvelBase::ConnectAsync(u"a.php", BytesOf("one"));
  OrvelBase::ConnectAsync(u"b.php", ByteArray());
  EXPECT_EQ(client_->GetAsyncConnectNum(), 2);
  EXPECT_TRUE(Hits().empty());  // queuing sends nothing
  // Changed between queuing and sending: the user id is put into the address when the task is
  // sent, so both tasks go out as u9.
  client_->SetUser(u"u9");
  client_->ExecuteConnectTask();
  const auto hits = Hits();
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].path, Cgi("a.php"));
  EXPECT_EQ(hits[0].body, "one");
  EXPECT_NE(hits[0].target.find("&userid=u9"), std::string::npos);
  EXPECT_EQ(hits[1].path, Cgi("b.php"));
  EXPECT_EQ(client_->GetAsyncConnectNum(), 0);
}

TEST_F(Deferred, TheCountIsReadableWhileASendIsBlocked) {
  // The service holds the first task's request until the test lets it go.
  std::promise<void> arrived;
  std::promise<void> release;
  // The hold is stored in a std::function, which needs a copyable callable. A shared_future can be
  // copied into it; a plain future could not.
  const std::shared_future<void> released = release.get_future().share();
  Hold(Cgi("slow.php"), [&arrived, released] {
    arrived.set_value();
    released.wait();
  });
  OrvelBase::ConnectAsync(u"slow.php", ByteArray());
  OrvelBase::ConnectAsync(u"b.php", ByteArray());
  std::thread runner([&] { client_->ExecuteConnectTask(); });
  // However the test ends, the request is let go and the run joined.
  struct Finish {
    std::promise<void>& release;
    std::thread& runner;
    bool released = false;
    // Also runs when an assertion leaves the test early. Without the release the join would wait
    // forever, and without the join the destruction of a running std::thread would end the
    // program.
    ~Finish() {
      if (!released) release.set_value();
      runner.join();
    }
    // Notes the release, because setting a promise a second time raises, which in the destructor
    // would end the program.
    void Release() {
      release.set_value();
      released = true;
    }
  } finish{release, runner};
  // Bounds only a failing run; a passing one goes on as soon as the events arrive.
  constexpr auto kBound = std::chrono::seconds(30);
  ASSERT_EQ(arrived.get_future().wait_for(kBound), std::future_status::ready) << "the run never sent";
  // Asked on a thread of its own, so a blocked count shows up as a timeout and doesn't hang the
  // test. The async policy matters: a deferred call would not start until someone waited for it.
  std::future<int32_t> count = std::async(std::launch::async, [&] { return client_->GetAsyncConnectNum(); });
  const bool read = count.wait_for(kBound) == std::future_status::ready;
  // Comes before the assertion on purpose. The future of std::async waits for its call when
  // destroyed, and count is destroyed before finish; leaving with the request still held could
  // wait without end.
  finish.Release();
  ASSERT_TRUE(read) << "the count waited for the blocked send";
  EXPECT_EQ(count.get(), 1) << "the task in flight has left the list, the next one waits";
}

TEST_F(Deferred, AFailureEndsTheRunAndRequeuesWithinTheLimits) {
  OrvelBase::ConnectAsync(u"a.php", ByteArray());
  OrvelBase::ConnectAsync(u"b.php", ByteArray());  // two attempts, one day
  OrvelBase::ConnectAsync(u"c.php", ByteArray());
  Answer(Cgi("b.php"), "NG\n500\nbroken");
  // a.php succeeds and b.php fails, which ends the run before c.php is tried. The failed task goes
  // to the back, so c.php gets its turn first next time.
  client_->ExecuteConnectTask();
  EXPECT_EQ(Paths(), (std::vector<std::string>{Cgi("a.php"), Cgi("b.php")}));
  EXPECT_EQ(Queued(), (std::vector<std::string>{"c.php", "b.php"}));
  client_->ExecuteConnectTask();  // c goes, b fails its second attempt and is dropped
  EXPECT_EQ(Queued(), std::vector<std::string>{});
}

TEST_F(Deferred, AMaintenanceAnswerKeepsTheTaskAndItsCount) {
  // One attempt allowed: an ordinary failure would drop this task at once, so its survival shows
  // that maintenance doesn't count.
  OrvelBase::ConnectAsync(u"a.php", ByteArray(), 1, -1);
  OrvelBase::ConnectAsync(u"b.php", ByteArray());
  Answer(Cgi("a.php"), "NG\n2\nmaintenance");
  client_->ExecuteConnectTask();
  client_->ExecuteConnectTask();
  const auto tasks = client_->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 2u);
  // Unlike after an ordinary failure, the task keeps its place at the front. Both runs ended with
  // it, so the two hits are both for a.php and b.php has not been sent.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"a.php", "b.php"}));
  EXPECT_EQ(tasks[0].count, 0);
  EXPECT_EQ(Hits().size(), 2u);
}

// The asynchronous request thread sends the queue through a connection of
// its own; the maintenance rule reads the code of that connection's request.
class DeferredOnOwnConnection : public Deferred {
 protected:
  // Runs the queue on a thread of its own with its own connection, as the
  // application's asynchronous request thread does; returns Http's error
  // code as that thread reads it afterwards.
  int32_t RunOnOwnConnection() {
    int32_t code = -12345;
    std::thread runner([&] {
      // Held in a named variable so that the connection lives through the run and through the
      // reading of its error code.
      const auto connection = client_->ReadyConnection();
      client_->ExecuteConnectTask();
      // Read before the thread ends, since the code belongs to the request made here; the calling
      // thread would see a record of its own.
      code = orvel::Http::GetErrorCode();
    });
    // The join also makes code readable here without a lock, as the thread has finished writing
    // it.
    runner.join();
    return code;
  }
};

TEST_F(DeferredOnOwnConnection, AMaintenanceAnswerKeepsTheTaskAndItsCount) {
  OrvelBase::ConnectAsync(u"a.php", ByteArray(), 1, -1);
  OrvelBase::ConnectAsync(u"b.php", ByteArray());
  Answer(Cgi("a.php"), "NG\n2\nmaintenance");
  EXPECT_EQ(RunOnOwnConnection(), orvel::ErrorCode::ERROR_MAINTENANCE);
  const auto tasks = client_->GetConnectTasks();
  ASSERT_EQ(Queued(), (std::vector<std::string>{"a.php", "b.php"}));
  EXPECT_EQ(tasks[0].count, 0);
  EXPECT_EQ(Paths(), std::vector<std::string>{Cgi("a.php")});
}

TEST_F(DeferredOnOwnConnection, ATransportFailureCountsWhateverAnotherThreadWasAnswered) {
  // Another thread's request leaves its record idle with a maintenance code.
  Answer(Cgi("m.php"), "NG\n2\nmaintenance");
  std::thread other([&] {
    EXPECT_ANY_THROW(orvel::Http::Connect(client_->MakeUrl(u"m.php"), ByteArray(), true));
    EXPECT_EQ(orvel::Http::GetErrorCode(), orvel::ErrorCode::ERROR_MAINTENANCE);
  });
  // Finished before the queue runs, so the maintenance code is already in place as a false trail.
  other.join();
  // No script answers "gone.txt": the transfer itself fails.
  OrvelBase::ConnectAsync(u"gone.txt", ByteArray(), 1, -1);
  OrvelBase::ConnectAsync(u"b.php", ByteArray());
  // Had the rule read the other thread's code, it would have taken this failure for maintenance
  // and kept gone.txt with no attempt counted.
  EXPECT_EQ(RunOnOwnConnection(), orvel::Http::HTTP_NG);
  EXPECT_EQ(Queued(), std::vector<std::string>{"b.php"}) << "the failed task used its one attempt";
  EXPECT_EQ(Paths(), std::vector<std::string>{Cgi("m.php")}) << "the run ended at the failure";
}

TEST_F(Deferred, ADayLimitDropsALateRetryAndLimitsAreCapped) {
  orvel::ClockTime::SetTime(1'700'000'000'000, 1);
  // Five attempts but one day, so only the day limit can drop this task after its first failure.
  OrvelBase::ConnectAsync(u"a.php", ByteArray(), 5, 1);
  // 500 and 300 are both cut to 100, while the -1 of the next task means no limit and must not be
  // capped.
  OrvelBase::ConnectAsync(u"b.php", ByteArray(), 500, 300);
  OrvelBase::ConnectAsync(u"c.php", ByteArray(), -1, -1);
  const auto tasks = client_->GetConnectTasks();
  EXPECT_EQ(tasks[1].countMax, 100);
  EXPECT_EQ(tasks[1].dayMax, 100);
  EXPECT_EQ(tasks[2].countMax, -1);
  EXPECT_EQ(tasks[2].dayMax, -1);
  Answer(Cgi("a.php"), "NG\n500\nbroken");
  // 25 hours are 90,000,000 ms against the 86,400,000 of a day, so the failed task is too old to
  // be queued again. The run ends at its failure, which leaves b.php and c.php waiting.
  orvel::ClockTime::SetTime(1'700'000'000'000 + 25LL * 3600 * 1000, 1);
  client_->ExecuteConnectTask();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"b.php", "c.php"}));
}

TEST_F(Deferred, NothingIsSentWhileLoggedOutOrOffline) {
  OrvelBase::ConnectAsync(u"a.php", ByteArray());
  client_->SetLogin(false);
  client_->ExecuteConnectTask();
  // Logged in again before going offline, so each of the two conditions is shown to stop the queue
  // by itself.
  client_->SetLogin(true);
  OrvelBase::SetOfflineMode(true);
  client_->ExecuteConnectTask();
  EXPECT_TRUE(Hits().empty());
  EXPECT_EQ(client_->GetAsyncConnectNum(), 1);
}

TEST_F(Deferred, TheQueueSurvivesTheServiceRecord) {
  client_->Init(211, u"dev", String::FromUtf8(Server().Url("/")), ByteArray(), 0);
  // The missing limit is the delicate value here: the record holds the limits in single bytes, and
  // a -1 read back without its sign would come out as 255.
  OrvelBase::ConnectAsync(u"a.php", BytesOf("xy"), -1, 3);
  const ByteArray record = client_->Write();
  auto fresh = std::make_shared<Client>(Server().Url("/"));
  fresh->Load(record);
  const auto tasks = fresh->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].countMax, -1);
  EXPECT_EQ(tasks[0].dayMax, 3);
  EXPECT_EQ(testsupport::TextOf(tasks[0].send), "xy");
}

TEST_F(Deferred, AFullQueueDropsItsOldestTaskAndSaysSo) {
  testsupport::ConsoleCapture console;
  Config::PRINT = true;
  // Fills the queue exactly to its limit, which must not drop anything yet.
  for (int32_t i = 0; i < OrvelBase::MAX_CONNECT_TASKS; ++i) OrvelBase::ConnectAsync(u"old.php", ByteArray());
  EXPECT_FALSE(console.Contains(u"queue full"));
  // Each of these two pushes out one old task, so the length stays at the limit and the new ones
  // end up last in their order.
  OrvelBase::ConnectAsync(u"a.php", ByteArray());
  OrvelBase::ConnectAsync(u"b.php", ByteArray());
  EXPECT_TRUE(console.Contains(u"queue full"));
  const std::vector<std::string> queued = Queued();
  ASSERT_EQ(queued.size(), static_cast<size_t>(OrvelBase::MAX_CONNECT_TASKS));
  EXPECT_EQ(queued[queued.size() - 2], "a.php");
  EXPECT_EQ(queued.back(), "b.php");
  EXPECT_EQ(queued.front(), "old.php");
}

TEST_F(Deferred, ARecordLongerThanTheQueueKeepsItsNewestTasks) {
  // A record as a client without the limit would have written it.
  const auto out = std::make_shared<orvel::ByteArrayOutputStream>();
  using orvel::StreamUtil;
  // The order and the width of these writes are the record's format, with no names to go by. When
  // the client's record changes, this sequence has to change in the same places.
  StreamUtil::WriteByte(out, int8_t{1});
  StreamUtil::WriteString(out, String(u"u1"));
  StreamUtil::WriteString(out, String(u"f1"));
  StreamUtil::WriteByte(out, int8_t{1});
  StreamUtil::WriteInt(out, 3);
  StreamUtil::WriteLong(out, static_cast<int64_t>(0));
  StreamUtil::WriteInt(out, 0);
  StreamUtil::WriteLong(out, static_cast<int64_t>(0));
  StreamUtil::WriteByte(out, int8_t{0});
  StreamUtil::WriteByte(out, int8_t{0});
  // Three tasks more than the queue holds. Their names carry their index, which tells below which
  // ones were kept.
  const int32_t total = OrvelBase::MAX_CONNECT_TASKS + 3;
  StreamUtil::WriteInt(out, total);
  for (int32_t i = 0; i < total; ++i) {
    StreamUtil::WriteString(out, String::FromUtf8("t" + std::to_string(i)));
    StreamUtil::WriteBoolean(out, false);
    StreamUtil::WriteLong(out, static_cast<int64_t>(i));
    StreamUtil::WriteByte(out, int8_t{0});
    StreamUtil::WriteByte(out, int8_t{1});
    StreamUtil::WriteByte(out, int8_t{2});
  }
  client_->Load(out->ToByteArray());
  const auto tasks = client_->GetConnectTasks();
  ASSERT_EQ(tasks.size(), static_cast<size_t>(OrvelBase::MAX_CONNECT_TASKS));
  // t0, t1 and t2, the oldest, are gone and the rest keep their order.
  EXPECT_EQ(tasks.front().url, String(u"t3"));
  EXPECT_EQ(tasks.back().url, String::FromUtf8("t" + std::to_string(total - 1)));
}

TEST_F(Deferred, AttemptsOfATaskWithoutLimitsStopAtTheCap) {
  OrvelBase::ConnectAsync(u"a.php", ByteArray(), -1, -1);
  Answer(Cgi("a.php"), "NG\n500\nbroken");
  // Each run sends the one task, fails and queues it again, so 101 runs make 101 requests.
  for (int run = 0; run < 101; ++run) client_->ExecuteConnectTask();
  ASSERT_EQ(Hits().size(), 101u);
  auto tasks = client_->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 1u);
  // Stays at 100 after the 101st failure. The count is stored in a signed byte, which would
  // overflow past 127 if it went on growing.
  EXPECT_EQ(tasks[0].count, 100);
  // A maintenance answer at the cap still takes no attempt away.
  Answer(Cgi("a.php"), "NG\n2\nmaintenance");
  client_->ExecuteConnectTask();
  tasks = client_->GetConnectTasks();
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].count, 100);
}

// --- the coin log --------------------------------------------------------------------

TEST_F(Deferred, TheCoinLogIsSentAtOnceWithItsQuery) {
  // With false the log is sent within the call and the result tells that it went out; with true it
  // would join the queue.
  ASSERT_TRUE(client_->ConnectCoinLog(BytesOf("body"), false));
  const auto hits = Hits();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].path, "/com/cgi/coin.php");
  EXPECT_EQ(hits[0].body, "body");
  const std::string plain = servicetest::PlainQuery(String::FromUtf8(hits[0].target), QueryKey());
  EXPECT_EQ(servicetest::PlainValue(plain, "userid"), "u1");
  EXPECT_EQ(servicetest::PlainValue(plain, "pkg"), "com.example.game");
  Answer("/com/cgi/coin.php", "NG\n500\nbroken");
  // Sent at once, a failure reaches the caller as an exception, and nothing retries it.
  EXPECT_ANY_THROW(client_->ConnectCoinLog(BytesOf("body"), false));
}

TEST_F(Deferred, AReportQueuesTheCoinLogAndMovesTheReportedTime) {
  // 2026-03-01 10:00 and 11:00 in Tokyo: one day, one entry.
  const int64_t t = 1772326800000;
  // Changes of one day are added up into one entry with the day's first time, gains and spendings
  // apart: +5 and -3 become {t, 5, 3}.
  client_->SendCoinLog({{t, 5}, {t + 3600000, -3}}, true);
  // Moves to the newest change as soon as the report is queued, before anything is sent. From then
  // on the queue is responsible for the delivery.
  EXPECT_EQ(OrvelBase::LastCoinTime(), t + 3600000);
  EXPECT_TRUE(Hits().empty());
  client_->ExecuteConnectTask();
  const auto hits = Hits();
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].path, "/com/cgi/coin.php");
  const std::vector<uint8_t> body(hits[0].body.begin(), hits[0].body.end());
  EXPECT_EQ(body, testsupport::VectorOf(OrvelBase::WriteCoinLog({{t, 5, 3}})));
  // Reported once: the same log again sends nothing.
  client_->SendCoinLog({{t, 5}, {t + 3600000, -3}}, true);
  // Neither change is newer than the reported time any more, so no task is queued.
  EXPECT_EQ(client_->GetAsyncConnectNum(), 0);
}

// Nothing sent is nothing reported: without a user id and offline the
// changes wait for a later report.
TEST_F(Deferred, WithoutAUserOrOfflineTheCoinLogWaits) {
  for (const bool offline : {false, true}) {
    SCOPED_TRACE(offline ? "offline" : "no user id");
    // Each round sets exactly one obstacle: first a missing user id while online, then offline
    // mode with the user id present.
    client_->SetUser(offline ? u"u1" : u"");
    OrvelBase::SetOfflineMode(offline);
    EXPECT_FALSE(client_->ConnectCoinLog(BytesOf("body"), true));
    client_->SendCoinLog({{1000, 5}}, true);
    // Had the time moved to 1000, this change would count as reported and be lost.
    EXPECT_EQ(OrvelBase::LastCoinTime(), 0);
    EXPECT_EQ(client_->GetAsyncConnectNum(), 0);
    EXPECT_TRUE(Hits().empty());
  }
}

// The developer's runs report to the common server: with the debug switch
// on, and while the input recorder records or replays.
TEST_F(Deferred, DeveloperRunsSendTheCoinLogToTheCommonServer) {
  const String develop = OrvelBase::COMMON_SERVER_DEVELOP.Get(), pub = OrvelBase::COMMON_SERVER_PUBLIC.Get();
  // Set up before the first change, so the static servers and the recorder's mode are put back
  // even when an assertion ends the test.
  const sys::ScopeGuard restore([&] {
    OrvelBase::COMMON_SERVER_DEVELOP = develop;
    OrvelBase::COMMON_SERVER_PUBLIC = pub;
    orvel::ActionReplay::Mode = orvel::ActionReplay::MODE_OFF;
    Config::DEBUG = false;
  });
  // Both common servers point to the same place, so the test asks only whether a common server is
  // chosen, not which one. The extra "/common" in the path tells it from the coin server.
  OrvelBase::COMMON_SERVER_DEVELOP = String::FromUtf8(Server().Url("/common/"));
  OrvelBase::COMMON_SERVER_PUBLIC = String::FromUtf8(Server().Url("/common/"));
  const struct {
    const char* what;
    bool debug;
    int32_t mode;
    const char* path;
  } cases[] = {
      {"a product run", false, orvel::ActionReplay::MODE_OFF, "/com/cgi/coin.php"},
      {"debug switch", true, orvel::ActionReplay::MODE_OFF, "/common/com/cgi/coin.php"},
      {"recording", false, orvel::ActionReplay::MODE_RECORD, "/common/com/cgi/coin.php"},
      {"replaying", false, orvel::ActionReplay::MODE_REPLAY, "/common/com/cgi/coin.php"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Config::DEBUG = c.debug;
    orvel::ActionReplay::Mode = c.mode;
    {
      std::lock_guard lock(Service().mutex);
      // Emptied for each case, so that the single hit checked below belongs to it.
      Service().hits.clear();
    }
    ASSERT_TRUE(client_->ConnectCoinLog(BytesOf("body"), false));
    const auto hits = Hits();
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].path, c.path);
  }
}

}  // namespace
