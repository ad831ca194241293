/*
 * Drives the application's connect thread and its form post routine against a client and a
 * loopback server that can hold their answers back. The thread tests install a client in
 * OrvelBase, start the thread and pump ExecuteUIMethods from the test's own thread until the
 * client's save is seen. The post tests step the routine from DoProcOnSrv by hand and read the
 * result from the static GetRetOfSrvProc. The OrvelBase instance and Config are global, so
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

// A client with deferred requests queued; sending can be held open.
class QueuedClient final : public OrvelBase {
 public:
  explicit QueuedClient(bool loggedIn, int32_t queued) : queued_(queued) { login_ = loggedIn; }
  void Save() override { ++saves; }
  void SaveAll() override {}
  int32_t GetAsyncConnectNum() override { return queued_; }
  // The call is counted before the wait, so a test that sees sends reach 1 knows the thread is
  // inside a held send. After the release it fails on purpose.
  void ExecuteConnectTask() override {
    ++sends;
    std::unique_lock lock(mutex_);
    released_.wait(lock, [this] { return open_; });
    throw sys::InvalidOperationException(u"the service failed");  // swallowed
  }
  // The flag stays set, so opening before the thread starts lets a later send pass without
  // blocking.
  void Open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    released_.notify_all();
  }
  std::atomic<int32_t> saves{0};
  std::atomic<int32_t> sends{0};

 private:
  int32_t queued_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool open_ = false;
};

class ApplicationOnlineTest : public ::testing::Test {
 protected:
  void TearDown() override { OrvelBase::SetInstance(nullptr); }
  testsupport::TestApplication app_;
};

TEST_F(ApplicationOnlineTest, TheConnectThreadStartsOnlyWhenThereIsWorkAndNoneRuns) {
  struct Case {
    bool loggedIn;
    int32_t queued;
    bool starts;
  } cases[] = {{false, 3, false}, {true, 0, false}, {true, 2, true}};
  for (const Case& c : cases) {
    auto client = std::make_shared<QueuedClient>(c.loggedIn, c.queued);
    OrvelBase::SetInstance(client);
    client->Open();
    app_.StartAsyncConnectThread();
    if (!c.starts) {
      EXPECT_FALSE(app_.IsAsyncConnectThreadRunning());
      continue;
    }
    // No frame loop runs here, so the wait itself pumps the UI queue while it looks for the save.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return client->saves.load() == 1; }, [&] { app_.ExecuteUIMethods(); }));
    EXPECT_EQ(client->sends.load(), 1) << "the failure was swallowed and the client saved";
    EXPECT_FALSE(app_.IsAsyncConnectThreadRunning());
  }
}

TEST_F(ApplicationOnlineTest, ASecondStartWhileOneRunsStartsNothing) {
  auto client = std::make_shared<QueuedClient>(true, 1);
  OrvelBase::SetInstance(client);
  app_.StartAsyncConnectThread();
  // Waiting for the send makes sure that the first thread is still held when the second start
  // arrives.
  ASSERT_TRUE(testsupport::SpinUntil([&] { return client->sends.load() == 1; }));
  app_.StartAsyncConnectThread();
  client->Open();
  ASSERT_TRUE(testsupport::SpinUntil([&] { return client->saves.load() == 1; }, [&] { app_.ExecuteUIMethods(); }));
  EXPECT_EQ(client->sends.load(), 1);
}

class FormPostTest : public ApplicationOnlineTest {
 protected:
  void SetUp() override {
    savedHttps_ = Config::HTTPS.load();
    Config::HTTPS = false;
  }
  // The held handler is let go before the server member is destroyed; otherwise it would keep
  // waiting up to STALL_LIMIT.
  void TearDown() override {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
    Config::HTTPS = savedHttps_;
    ApplicationOnlineTest::TearDown();
  }
  // Steps the routine as the frames would until it ends.
  void Run(IApplication::Routine routine) {
    // The routine returns true while it wants another frame and false once it has ended.
    ASSERT_TRUE(testsupport::SpinUntil([&] { return !routine(); }));
  }

  std::shared_ptr<testsupport::HeldClock> clock_ = std::make_shared<testsupport::HeldClock>(1000);
  sys::ScopedClock scoped_{clock_};
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  // Declared after the mutex, the condition and the flag, so it is destroyed before them and its
  // handlers never outlive what they lock.
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    s.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
      // A field that was not sent reads as empty, so the single key x is echoed as "x||1".
      res.set_content(req.get_param_value("keyword1") + "|" + req.get_param_value("keyword2") + "|" +
                          std::to_string(req.params.size()),
                      "text/plain");
    });
    s.Post("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, testsupport::LoopbackServer::STALL_LIMIT, [this] { return release_; });
      res.set_content("late", "text/plain");
    });
    s.Post("/fail", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
  }};
  bool savedHttps_ = true;
};

TEST_F(FormPostTest, TheKeysGoOutAsNumberedKeywordFields) {
  const StringArray keys = StringArray::From(std::vector<String>{u"a b&c", u"ユーザー"});
  Run(app_.DoProcOnSrv(String::FromUtf8(server_.Url("/form")), keys));
  EXPECT_EQ(IApplication::GetRetOfSrvProc(), String(u"a b&c|ユーザー|2"));
}

TEST_F(FormPostTest, AFailedPostAnswersTheEmptyText) {
  // A good post first leaves a non-empty answer, so the empty text afterwards must come from the
  // failed one.
  Run(app_.DoProcOnSrv(String::FromUtf8(server_.Url("/form")), StringArray::From(std::vector<String>{u"x"})));
  ASSERT_EQ(IApplication::GetRetOfSrvProc(), String(u"x||1"));
  Run(app_.DoProcOnSrv(String::FromUtf8(server_.Url("/fail")), StringArray(0)));
  EXPECT_EQ(IApplication::GetRetOfSrvProc(), String(u""));
}

TEST_F(FormPostTest, NoAnswerInTenSecondsIsATimeOutThatLeavesNoAnswer) {
  testsupport::ConsoleCapture console;
  Run(app_.DoProcOnSrv(String::FromUtf8(server_.Url("/form")), StringArray::From(std::vector<String>{u"old"})));
  ASSERT_EQ(IApplication::GetRetOfSrvProc(), String(u"old||1"));

  auto routine = app_.DoProcOnSrv(String::FromUtf8(server_.Url("/hang")), StringArray(0));
  EXPECT_TRUE(routine());
  // The first step took place at 1000 on the held clock. At 10999 the wait goes on, and one
  // millisecond later the full 10000 have passed.
  clock_->Advance(9999);
  EXPECT_TRUE(routine());
  EXPECT_FALSE(console.Contains(u"TimeOut"));
  clock_->Advance(1);
  EXPECT_TRUE(routine()) << "the time-out ends the wait after this frame";
  EXPECT_TRUE(console.Contains(u"TimeOut"));
  EXPECT_FALSE(routine());
  EXPECT_EQ(IApplication::GetRetOfSrvProc(), String(u"")) << "the earlier answer is not this one's";
}

}  // namespace
}  // namespace orvel
