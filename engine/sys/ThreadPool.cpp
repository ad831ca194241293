#include "engine/sys/ThreadPool.h"

#include <exception>

#include "engine/sys/Exception.h"

namespace sys {

ThreadPool::ThreadPool(int32_t maxThreads) : max_(maxThreads < 1 ? 1 : maxThreads) {}

ThreadPool::~ThreadPool() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  for (auto& t : threads_) t.join();
}

ThreadPool& ThreadPool::Shared() {
  static ThreadPool pool;
  return pool;
}

bool ThreadPool::SetMaxThreads(int32_t maxThreads) {
  if (maxThreads < 1) return false;
  {
    std::lock_guard lock(mutex_);
    max_ = maxThreads;
  }
  changed_.notify_all();
  return true;
}

int32_t ThreadPool::MaxThreads() const {
  std::lock_guard lock(mutex_);
  return max_;
}

int32_t ThreadPool::ThreadCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int32_t>(threads_.size());
}

void ThreadPool::QueueUserWorkItem(std::function<void()> work) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(work));
    const auto started = static_cast<int32_t>(threads_.size());
    // A new thread only when every started one is (or will be) busy.
    if (started < max_ && started < busy_ + static_cast<int32_t>(queue_.size())) {
      threads_.emplace_back([this] { _worker(); });
    }
  }
  changed_.notify_all();
}

void ThreadPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return queue_.empty() && busy_ == 0; });
}

void ThreadPool::_worker() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return (!queue_.empty() && busy_ < max_) || (stop_ && queue_.empty()); });
    if (queue_.empty()) return;  // stopping, nothing left
    auto work = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    try {
      work();
    } catch (const std::exception&) {
      // The item's own failure; the thread serves the next item.
    } catch (const ThreadAbortException&) {
      // The application is ending: the item is over, the thread stays for
      // whatever is still queued.
    }
    work = nullptr;  // release what the item holds before reporting idle
    lock.lock();
    --busy_;
    changed_.notify_all();
  }
}

}  // namespace sys
