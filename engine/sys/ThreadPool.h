#pragma once
// The platform's pool of background worker threads with a settable maximum.
//
// Work items run in queue order on at most MaxThreads() threads at once.
// Threads are started when work arrives and none is free, up to the maximum,
// and stay for later work; lowering the maximum lets the extra threads wait
// without taking work. Destroying a pool runs what is still queued and joins
// every thread. A work item that raises an error ends only that item (the
// pool has no log; callers that care catch inside their items).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sys {

class ThreadPool {
 public:
  static constexpr int32_t DEFAULT_MAX_THREADS = 4;

  explicit ThreadPool(int32_t maxThreads = DEFAULT_MAX_THREADS);
  ~ThreadPool();
  ThreadPool(const ThreadPool&) = delete;
  ThreadPool& operator=(const ThreadPool&) = delete;

  // The process's shared pool.
  static ThreadPool& Shared();

  // False (and nothing changes) for a maximum below 1.
  bool SetMaxThreads(int32_t maxThreads);
  int32_t MaxThreads() const;
  // Threads started so far (never more than the largest maximum set).
  int32_t ThreadCount() const;

  void QueueUserWorkItem(std::function<void()> work);
  // Blocks until the queue is empty and no item is running.
  void WaitIdle();

 private:
  void _worker();

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  int32_t max_;
  int32_t busy_ = 0;
  bool stop_ = false;
};

}  // namespace sys
