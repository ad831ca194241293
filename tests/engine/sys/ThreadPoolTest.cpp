/*
 * Checks the thread pool's limit on parallel items, its queue order, and its behaviour on failing
 * items and on destruction. The tests that measure parallelism pass their items through a shared
 * probe, which can hold them at a gate so that overlap is certain and does not depend on timing.
 * Results are read after WaitIdle or after the pool is gone, when no item can still change them.
 */
#include "engine/sys/ThreadPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/sys/Exception.h"

namespace {

// Counts the items running at once and the most seen; items can be held at a
// gate until the test opens it.
class Probe {
 public:
  // The item is counted before it waits, so WaitRunning can see items held at the gate. Waiting
  // releases the mutex, which lets further items enter.
  void Enter() {
    std::unique_lock lock(m_);
    ++running_;
    peak_ = std::max(peak_, running_);
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  // The order noted is that of finishing, which matches the queue order for certain only when one
  // thread runs the items.
  void Leave(int id) {
    std::lock_guard lock(m_);
    --running_;
    order_.push_back(id);
    changed_.notify_all();
  }
  void WaitRunning(int n) {
    std::unique_lock lock(m_);
    changed_.wait(lock, [&] { return running_ >= n; });
  }
  void Open() {
    {
      std::lock_guard lock(m_);
      open_ = true;
    }
    changed_.notify_all();
  }
  int Peak() {
    std::lock_guard lock(m_);
    return peak_;
  }
  std::vector<int> Order() {
    std::lock_guard lock(m_);
    return order_;
  }

 private:
  std::mutex m_;
  // Serves both the gate and WaitRunning, so the waiters differ in what they wait for and
  // notify_all is needed; notify_one could wake the wrong one.
  std::condition_variable changed_;
  int running_ = 0;
  int peak_ = 0;
  bool open_ = false;
  std::vector<int> order_;
};

TEST(ThreadPoolTest, OneThreadRunsItemsInQueueOrderOneAtATime) {
  sys::ThreadPool pool(4);
  ASSERT_TRUE(pool.SetMaxThreads(1));
  Probe probe;
  // The gate must be open before WaitIdle, or the single thread would stay held at the first item.
  probe.Open();
  for (int i = 0; i < 20; ++i) {
    pool.QueueUserWorkItem([&probe, i] {
      probe.Enter();
      probe.Leave(i);
    });
  }
  // The items refer to the probe, which is destroyed before the pool, so they must all be done
  // before the scope ends.
  pool.WaitIdle();
  std::vector<int> want(20);
  for (int i = 0; i < 20; ++i) want[static_cast<std::size_t>(i)] = i;
  EXPECT_EQ(probe.Order(), want);
  EXPECT_EQ(probe.Peak(), 1);
  EXPECT_EQ(pool.ThreadCount(), 1);
}

TEST(ThreadPoolTest, RunningItemsNeverExceedTheMaximum) {
  for (int max : {1, 2, 3}) {
    sys::ThreadPool pool(max);
    Probe probe;
    for (int i = 0; i < 8; ++i) {
      pool.QueueUserWorkItem([&probe, i] {
        probe.Enter();
        probe.Leave(i);
      });
    }
    probe.WaitRunning(max);  // as many as allowed are held at the gate
    EXPECT_LE(pool.ThreadCount(), max);
    probe.Open();
    pool.WaitIdle();
    EXPECT_EQ(probe.Peak(), max) << max;
    EXPECT_EQ(probe.Order().size(), 8u) << max;
    EXPECT_EQ(pool.ThreadCount(), max) << max;
  }
}

TEST(ThreadPoolTest, LoweringTheMaximumHoldsBackTheExtraThreads) {
  sys::ThreadPool pool(3);
  Probe first;
  for (int i = 0; i < 3; ++i) {
    pool.QueueUserWorkItem([&first, i] {
      first.Enter();
      first.Leave(i);
    });
  }
  // Three items held at once need three threads, so the pool has certainly grown to its maximum
  // before the gate opens.
  first.WaitRunning(3);
  first.Open();
  pool.WaitIdle();
  ASSERT_EQ(pool.ThreadCount(), 3);

  ASSERT_TRUE(pool.SetMaxThreads(1));
  Probe second;
  second.Open();
  for (int i = 0; i < 12; ++i) {
    pool.QueueUserWorkItem([&second, i] {
      second.Enter();
      second.Leave(i);
    });
  }
  pool.WaitIdle();
  EXPECT_EQ(second.Peak(), 1);
  EXPECT_EQ(second.Order().size(), 12u);
}

TEST(ThreadPoolTest, AMaximumBelowOneIsRefused) {
  sys::ThreadPool pool(2);
  EXPECT_FALSE(pool.SetMaxThreads(0));
  EXPECT_FALSE(pool.SetMaxThreads(-5));
  EXPECT_EQ(pool.MaxThreads(), 2);
}

TEST(ThreadPoolTest, FailingItemsEndOnlyThemselves) {
  // With one thread allowed, the last item can run only if the pool still has a working thread
  // after both exceptions.
  sys::ThreadPool pool(1);
  std::atomic<int> ran{0};
  pool.QueueUserWorkItem([] { throw std::runtime_error("broken"); });
  pool.QueueUserWorkItem([] { throw sys::ThreadAbortException(); });
  pool.QueueUserWorkItem([&] { ran.fetch_add(1); });
  pool.WaitIdle();
  EXPECT_EQ(ran.load(), 1);
}

TEST(ThreadPoolTest, DestructionRunsWhatIsQueuedAndJoins) {
  std::atomic<int> ran{0};
  {
    // No WaitIdle here: the destructor alone must finish the queue before the counter is read.
    sys::ThreadPool pool(2);
    for (int i = 0; i < 10; ++i) pool.QueueUserWorkItem([&] { ran.fetch_add(1); });
  }
  EXPECT_EQ(ran.load(), 10);
}

}  // namespace
