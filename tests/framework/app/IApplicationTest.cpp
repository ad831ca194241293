#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

using namespace orvel;
using testsupport::SpinUntil;

namespace {

class RunOnUiThreadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedPrint_ = Config::PRINT.load();
    Config::PRINT.store(true);
  }
  void TearDown() override { Config::PRINT.store(savedPrint_); }

  // Runs `body` on a worker while this (the UI) thread drains the queue.
  void OnWorker(std::function<void()> body) {
    std::atomic<bool> done{false};
    JThread worker([&] {
      body();
      done.store(true);
    });
    worker.Start();
    ASSERT_TRUE(SpinUntil([&] { return done.load(); }, [&] { app_.ExecuteUIMethods(); }));
  }

  bool savedPrint_ = true;
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>();
  sys::ScopedClock scoped_{clock_};
  testsupport::ConsoleCapture console_;
  testsupport::TestApplication app_;
};

sys::ObjectPtr Boxed(int32_t v) { return std::make_shared<JInteger>(v); }

int32_t Unboxed(const sys::ObjectPtr& p) { return std::dynamic_pointer_cast<JInteger>(p)->IntValue(); }

}  // namespace

TEST_F(RunOnUiThreadTest, OnTheUiThreadRunsAtOnceWithoutTheQueue) {
  EXPECT_TRUE(IApplication::CheckUiThread());
  int runs = 0;
  IApplication::RunOnUiThread([&] { ++runs; }, true);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(Unboxed(IApplication::RunOnUiThread([] { return Boxed(7); }, true)), 7);
  EXPECT_EQ(Unboxed(IApplication::RunOnUiThread([] { return Boxed(8); }, false)), 8);
  EXPECT_EQ(app_.ExecuteUIMethods(), 0);  // nothing was queued
}

TEST_F(RunOnUiThreadTest, FailuresOnTheUiThread) {
  auto failing = [] () -> sys::ObjectPtr { throw sys::ArgumentException(u"no"); };
  EXPECT_THROW(IApplication::RunOnUiThread(failing, true), sys::ArgumentException);
  EXPECT_TRUE(console_.Contains(
      u"RunOnUiThread:orvel.ui.IApplication+UIMethod:System.ArgumentException: no"));
  EXPECT_EQ(IApplication::RunOnUiThread(failing, false), nullptr);  // swallowed
  console_.Clear();
  auto failingAction = [] { throw sys::IOException(u"disk"); };
  EXPECT_THROW(IApplication::RunOnUiThread(failingAction, true), sys::IOException);
  EXPECT_TRUE(console_.Contains(u"RunOnUiThread:System.Action:System.IO.IOException: disk"));
  console_.Clear();
  EXPECT_NO_THROW(IApplication::RunOnUiThread(failingAction, false));  // swallowed, still logged
  EXPECT_TRUE(console_.Contains(u"RunOnUiThread:System.Action:System.IO.IOException: disk"));
  console_.Clear();
  Config::PRINT.store(false);
  EXPECT_EQ(IApplication::RunOnUiThread(failing, false), nullptr);
  EXPECT_NO_THROW(IApplication::RunOnUiThread(failingAction, false));
  EXPECT_TRUE(console_.Lines().empty());
}

TEST_F(RunOnUiThreadTest, WorkerWaitsForTheDrainAndGetsTheResult) {
  std::atomic<bool> ranOnUi{false};
  int32_t got = 0;
  OnWorker([&] {
    EXPECT_FALSE(IApplication::CheckUiThread());
    got = Unboxed(IApplication::RunOnUiThread(
        [&] {
          ranOnUi.store(IApplication::CheckUiThread());
          return Boxed(42);
        },
        true));
  });
  EXPECT_EQ(got, 42);
  EXPECT_TRUE(ranOnUi.load());
}

TEST_F(RunOnUiThreadTest, WorkerGetsTheFailureRaisedInItsThread) {
  bool caught = false;
  String message;
  OnWorker([&] {
    try {
      IApplication::RunOnUiThread(
          []() -> sys::ObjectPtr { throw sys::InvalidOperationException(u"ui failed"); }, true);
    } catch (const sys::InvalidOperationException& e) {
      caught = true;
      message = e.Message();
    }
  });
  EXPECT_TRUE(caught);
  EXPECT_EQ(message, u"ui failed");
  EXPECT_TRUE(console_.Contains(
      u"ExecuteUIMethods:orvel.ui.IApplication+UIMethod:System.InvalidOperationException: ui failed"));
  // The action form carries its failure too.
  bool actionFailed = false;
  OnWorker([&] {
    try {
      IApplication::RunOnUiThread([] { throw sys::IOException(u"disk"); }, true);
    } catch (const sys::IOException&) {
      actionFailed = true;
    }
  });
  EXPECT_TRUE(actionFailed);
}

TEST_F(RunOnUiThreadTest, WithoutWaitTheWorkerReturnsAtOnce) {
  std::atomic<bool> returned{false};
  std::atomic<int> runs{0};
  sys::ObjectPtr result = Boxed(1);
  JThread worker([&] {
    result = IApplication::RunOnUiThread([&] { runs.fetch_add(1); return Boxed(5); }, false);
    returned.store(true);
  });
  worker.Start();
  ASSERT_TRUE(SpinUntil([&] { return returned.load(); }));  // nobody drains meanwhile
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(runs.load(), 0);
  EXPECT_EQ(app_.ExecuteUIMethods(), 1);
  EXPECT_EQ(runs.load(), 1);
}

TEST_F(RunOnUiThreadTest, DrainRunsInOrderPastFailuresAndRunsWorkQueuedMeanwhile) {
  std::vector<int> order;
  std::atomic<bool> queued{false};
  JThread worker([&] {
    IApplication::RunOnUiThread([&] { order.push_back(1); }, false);
    IApplication::RunOnUiThread(
        [&] {
          order.push_back(2);
          throw sys::ArgumentException(u"second");
        },
        false);
    IApplication::RunOnUiThread(
        [&] {
          order.push_back(3);
          // Work that another worker hands over while the drain runs.
          std::atomic<bool> nestedQueued{false};
          JThread nested([&] {
            IApplication::RunOnUiThread([&] { order.push_back(4); }, false);
            nestedQueued.store(true);
          });
          nested.Start();
          SpinUntil([&] { return nestedQueued.load(); });
        },
        false);
    queued.store(true);
  });
  worker.Start();
  ASSERT_TRUE(SpinUntil([&] { return queued.load(); }));
  EXPECT_EQ(app_.ExecuteUIMethods(), 3);  // one drain, the failing task not counted
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(console_.Contains(u"ExecuteUIMethods:System.Action:System.ArgumentException: second"));
}

TEST_F(RunOnUiThreadTest, TerminateEndsAWorkerWaitingForTheUiThread) {
  std::atomic<bool> waiting{false}, cleaned{false}, returned{false};
  struct Cleanup {
    std::atomic<bool>& f;
    ~Cleanup() { f.store(true); }
  };
  JThread worker([&] {
    Cleanup c{cleaned};
    waiting.store(true);
    IApplication::RunOnUiThread([] {}, true);  // the UI thread never drains
    returned.store(true);
  });
  worker.Start();
  ASSERT_TRUE(SpinUntil([&] { return waiting.load(); }));
  EXPECT_FALSE(app_.IsTermination());
  app_.Terminate();
  app_.Terminate();  // once
  EXPECT_TRUE(app_.IsTermination());
  EXPECT_TRUE(JThread::IsAbort());
  ASSERT_TRUE(SpinUntil([&] { return cleaned.load(); }));
  EXPECT_FALSE(returned.load());
}

TEST_F(RunOnUiThreadTest, AnInterruptedWaiterTakesItsTaskAlongAndTheDrainRunsNothingOfIt) {
  std::atomic<bool> waiting{false}, interrupted{false};
  std::atomic<int32_t> ran{0};
  JThread worker([&] {
    try {
      IApplication::RunOnUiThread(
          [&] {
            waiting.store(true);  // never reached: nobody drains before the interrupt
            ran.fetch_add(1);
          },
          true);
    } catch (const std::exception&) {
      interrupted.store(true);
    }
  });
  worker.Start();
  // The worker is waiting once its task is queued; nothing drains it.
  ASSERT_TRUE(SpinUntil([&] { return IApplicationTestPeer::QueuedTasks(app_) == 1; }));
  worker.Interrupt();
  ASSERT_TRUE(SpinUntil([&] { return interrupted.load(); }));
  EXPECT_EQ(IApplicationTestPeer::QueuedTasks(app_), 0u) << "the waiter's frame is gone: so is its task";
  EXPECT_EQ(app_.ExecuteUIMethods(), 0);
  EXPECT_EQ(ran.load(), 0);
  EXPECT_FALSE(waiting.load());
}

TEST(UiThreadCheck, WithoutRegistrationOrBeforeCreation) {
  testsupport::ConsoleCapture console;
  EXPECT_EQ(IApplication::GetCurrentApp(), nullptr);
  EXPECT_TRUE(IApplication::CheckUiThread());  // no application: no one to hand over to
  int runs = 0;
  IApplication::RunOnUiThread([&] { ++runs; }, true);
  EXPECT_EQ(runs, 1);

  struct Bare final : IApplication {
    void OnUpdate() override {}
    void OnDraw() override {}
  };
  const bool savedPrint = Config::PRINT.load();
  Config::PRINT.store(true);
  {
    Bare app;
    IApplication::Init(&app);
    EXPECT_EQ(IApplication::GetCurrentApp(), &app);
    EXPECT_FALSE(IApplication::CheckUiThread());  // no UI thread recorded yet
    EXPECT_TRUE(console.Contains(u"アプリケーションの初期化が完了していません。"));
    app.RecordUiThread();
    app.MarkCreated();
    console.Clear();
    EXPECT_TRUE(IApplication::CheckUiThread());
    EXPECT_TRUE(console.Lines().empty());
  }
  EXPECT_EQ(IApplication::GetCurrentApp(), nullptr);  // unregistered with its end
  Config::PRINT.store(savedPrint);
  JThread::ResetForTest();
}
