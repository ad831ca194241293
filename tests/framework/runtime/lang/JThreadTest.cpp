/*
 * Exercises JThread with real threads but a virtual clock: sleeping, aborting, interrupting,
 * starting, and the registry that maps running threads to wrappers. Workers report through
 * atomics, and the tests poll these with SpinUntil instead of joining. The abort state and the
 * registry are static, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"
#include "tests/support/TestSupport.h"

using namespace orvel;
using testsupport::SpinUntil;

namespace {

class JThreadTest : public ::testing::Test {
 protected:
  void SetUp() override { JThread::ResetForTest(); }
  void TearDown() override { JThread::ResetForTest(); }
  // Must stay declared before scoped_: members are initialized in declaration order, and scoped_
  // takes this pointer.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1000);
  sys::ScopedClock scoped_{clock_};
};

// Sets the flag when its scope is left, by return or by exception. Inside a worker, a true flag
// thus shows that the stack was unwound.
struct Flag {
  std::atomic<bool>& flag;
  ~Flag() { flag.store(true); }
};

}  // namespace

TEST_F(JThreadTest, SleepMovesTheInstalledClock) {
  // Starts from the fixture's 1000, so 250 ms of sleep must read 1250.
  JThread::Sleep(250);
  EXPECT_EQ(JSystem::CurrentTimeMillis(), 1250);
  JThread::Sleep(0);
  JThread::Sleep(-5);  // nothing to wait for
  EXPECT_EQ(JSystem::CurrentTimeMillis(), 1250);
  // The count is narrowed to 32 bits first: 2^32 + 7 sleeps 7 ms.
  JThread::Sleep((int64_t{1} << 32) + 7);
  EXPECT_EQ(JSystem::CurrentTimeMillis(), 1257);
}

TEST_F(JThreadTest, WorkerSleepingAfterTerminateEndsAndCleansUp) {
  std::atomic<bool> cleaned{false}, slept{false}, afterSleep{false}, caughtByCatchAll{false};
  auto worker = std::make_shared<JThread>([&] {
    Flag cleanup{cleaned};
    // The loop has no exit of its own. Sleep has to throw once the abort is set, and the thrown
    // type must not derive from std::exception, or the handler below would swallow it and the loop
    // would go on.
    for (;;) {
      try {
        JThread::Sleep(10);
        slept.store(true);
      } catch (const std::exception&) {
        caughtByCatchAll.store(true);  // must not see the abort
      }
    }
    afterSleep.store(true);
  });
  worker->Start();
  // Waits for one completed sleep, so that the abort reaches a worker already inside its loop.
  ASSERT_TRUE(SpinUntil([&] { return slept.load(); }));
  JThread::SetAbort();
  ASSERT_TRUE(SpinUntil([&] { return cleaned.load(); }));
  EXPECT_FALSE(afterSleep.load());
  EXPECT_FALSE(caughtByCatchAll.load());
  EXPECT_TRUE(JThread::IsAbort());
}

TEST_F(JThreadTest, SleepWithoutTerminateReturns) {
  std::atomic<bool> done{false};
  JThread worker([&] {
    JThread::Sleep(5);
    JThread::Yield();
    done.store(true);
  });
  worker.Start();
  EXPECT_TRUE(SpinUntil([&] { return done.load(); }));
}

TEST_F(JThreadTest, RunnableBodyAndSecondStart) {
  struct Body : JRunnable {
    std::atomic<int> runs{0};
    void Run() override { runs.fetch_add(1); }
  };
  auto body = std::make_shared<Body>();
  JThread t(body);
  t.Start();
  // A thread can be started once. The error must not run the body again, and the count of 1 is
  // checked next.
  EXPECT_THROW(t.Start(), sys::ThreadStateException);
  EXPECT_TRUE(SpinUntil([&] { return body->runs.load() == 1; }));
  JThread empty;
  EXPECT_NO_THROW(empty.Start());  // no platform thread: nothing
  EXPECT_NO_THROW(empty.Interrupt());
}

TEST_F(JThreadTest, InterruptEndsTheNextSleep) {
  std::atomic<bool> ready{false}, interrupted{false}, cleanedUp{false};
  auto t = std::make_shared<JThread>([&] {
    Flag f{cleanedUp};
    ready.store(true);
    try {
      // Sleeps repeatedly because the interrupt may arrive between two sleeps; a later one then
      // raises it.
      for (;;) JThread::Sleep(1);
    } catch (const sys::ThreadInterruptedException&) {
      interrupted.store(true);
    }
  });
  t->Start();
  ASSERT_TRUE(SpinUntil([&] { return ready.load(); }));
  t->Interrupt();
  // Waiting for cleanedUp rather than interrupted is deliberate: f is destroyed after the handler
  // has finished, so interrupted already has its final value when it is read.
  EXPECT_TRUE(SpinUntil([&] { return cleanedUp.load(); }));
  EXPECT_TRUE(interrupted.load());
}

TEST_F(JThreadTest, UncaughtErrorEndsOnlyTheWorker) {
  std::atomic<bool> cleaned{false};
  JThread t([&] {
    Flag f{cleaned};
    // An exception that leaves the function of a std::thread ends the whole process, so JThread
    // has to catch it inside the worker.
    throw sys::InvalidOperationException(u"broken");
  });
  t.Start();
  EXPECT_TRUE(SpinUntil([&] { return cleaned.load(); }));
}

TEST_F(JThreadTest, PriorityCodesAreStored) {
  JThread t([] {});
  EXPECT_EQ(t.GetPriority(), JThread::NORM_PRIORITY);
  t.SetPriority(5);
  EXPECT_EQ(t.GetPriority(), 5);
  t.SetPriority(JThread::MIN_PRIORITY);
  EXPECT_EQ(t.GetPriority(), 2);
}

TEST_F(JThreadTest, CurrentThreadRegistry) {
  const JThreadPtr a = JThread::CurrentThread();
  const JThreadPtr b = JThread::CurrentThread();
  EXPECT_EQ(a.get(), b.get());
  EXPECT_TRUE(JThread::IsCurrentThread(a));
  EXPECT_FALSE(JThread::IsCurrentThread(nullptr));
  EXPECT_FALSE(JThread::IsCurrentThread(std::make_shared<JThread>()));
  EXPECT_EQ(JThread::RegistrySizeForTest(), 1);

  // Wrappers of threads that have ended; the registry prunes them only once
  // it holds more than 6 entries.
  auto addEnded = [](int n) {
    for (int i = 0; i < n; ++i) {
      std::thread([] { JThread::CurrentThread(); }).join();
    }
  };
  addEnded(5);
  EXPECT_EQ(JThread::RegistrySizeForTest(), 6);
  EXPECT_EQ(JThread::CurrentThread().get(), a.get());
  JThread::ResetForTest();
  // Six ended entries don't exceed the limit, so adding the main thread makes 7. With seven in the
  // next round, all are pruned first and only the main thread remains.
  addEnded(6);
  const JThreadPtr c = JThread::CurrentThread();  // 6 entries: no pruning
  EXPECT_EQ(JThread::RegistrySizeForTest(), 7);
  JThread::ResetForTest();
  addEnded(7);
  const JThreadPtr d = JThread::CurrentThread();  // 7 entries: the ended go
  EXPECT_EQ(JThread::RegistrySizeForTest(), 1);
  // A new wrapper of the same thread: equal, but its own identity hash.
  EXPECT_NE(d.get(), a.get());
  EXPECT_TRUE(d->Equals(a.get()));
  EXPECT_TRUE(JThread::Same(c, d));
  // The wrapper a dates from before both resets. Dropping registry entries doesn't change which
  // platform thread a wrapper stands for, so it still compares equal.
  EXPECT_TRUE(*c == *a);
}

TEST_F(JThreadTest, EqualityOfWrappers) {
  std::atomic<bool> equal{false}, done{false};
  auto t = std::make_shared<JThread>();
  JThreadPtr self;
  auto body = std::make_shared<JThread>([&] {
    const JThreadPtr inside = JThread::CurrentThread();
    equal.store(inside->Equals(self.get()) && JThread::IsCurrentThread(self));
    done.store(true);
  });
  // Must be set before Start, because the worker reads self through a reference.
  self = body;
  body->Start();
  // The worker stores equal before done, so once done is seen, equal is final.
  ASSERT_TRUE(SpinUntil([&] { return done.load(); }));
  EXPECT_TRUE(equal.load());

  const JThreadPtr main = JThread::CurrentThread();
  EXPECT_FALSE(main->Equals(body.get()));
  EXPECT_FALSE(t->Equals(std::make_shared<JThread>().get()));  // no platform threads: identity
  EXPECT_TRUE(t->Equals(t.get()));
  // Same accepts null on either side: two nulls match, and one null never matches a wrapper.
  EXPECT_TRUE(JThread::Same(nullptr, nullptr));
  EXPECT_FALSE(JThread::Same(nullptr, t));
  EXPECT_FALSE(JThread::Same(t, nullptr));
}
