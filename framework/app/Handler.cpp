/*
 * Runs delayed work with one worker thread that sleeps, scans a queue and passes what is due to
 * the UI thread. Both timed posts go through add, which stores them and starts the thread when
 * none runs; run takes due posts out under the lock and forwards them after releasing it. The
 * queue and the running flag change only under that lock, so add and an ending thread agree on
 * whether a new thread is needed.
 */
#include "framework/app/Handler.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "framework/app/IApplication.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

Handler::~Handler() {
  // The handle is moved out under the lock but joined after its release, because run needs the
  // same lock to see the empty queue and leave.
  std::thread finishing;
  {
    std::lock_guard lock(lock_);
    postQueue_.clear();  // the thread ends after its current sleep
    finishing = std::move(thread_);
  }
  if (finishing.joinable()) finishing.join();
}

bool Handler::Post(Action start) {
  IApplication::RunOnUiThread(std::move(start), false);
  return true;
}

bool Handler::PostDelayed(Action start, int64_t delayMillis) {
  PostData post;
  post.start = std::move(start);
  post.delayMillis = delayMillis;
  post.beginTime = JSystem::CurrentTimeMillis();
  add(std::move(post));
  return true;
}

bool Handler::PostAtTime(Action start, int64_t uptimeMillis) {
  PostData post;
  post.start = std::move(start);
  post.uptimeMillis = uptimeMillis;
  post.beginTime = JSystem::CurrentTimeMillis();
  add(std::move(post));
  return true;
}

std::size_t Handler::PendingCount() const {
  std::lock_guard lock(lock_);
  return postQueue_.size();
}

bool Handler::IsRunning() const {
  std::lock_guard lock(lock_);
  return running_;
}

void Handler::add(PostData post) {
  std::lock_guard lock(lock_);
  postQueue_.push_back(std::move(post));
  // A running thread is not woken: it sees the new post when its current sleep ends, at most 1000
  // ms later.
  if (running_) return;
  // A thread that decided to end has left the lock for good; join it first.
  if (thread_.joinable()) thread_.join();
  running_ = true;
  thread_ = std::thread([this] { run(); });
}

void Handler::run() {
  try {
    for (;;) {
      int64_t wait = 1000;
      std::vector<Action> due;
      {
        std::lock_guard lock(lock_);
        const int64_t now = JSystem::CurrentTimeMillis();
        for (std::size_t i = 0; i < postQueue_.size();) {
          const PostData& p = postQueue_[i];
          int64_t remaining;
          if (p.uptimeMillis != PostData::UNUSED) {
            remaining = p.uptimeMillis - now;
          } else if (p.delayMillis != PostData::UNUSED) {
            // With a delay of 250 posted at 10000, a scan at 10100 finds 150 left and cuts the
            // sleep from 1000 to 150.
            remaining = p.delayMillis - (now - p.beginTime);
          } else {
            remaining = PostData::UNUSED;  // neither time set: never due
          }
          if (remaining <= 0) {
            due.push_back(std::move(postQueue_[i].start));
            // The erase moves the next post into slot i, so the loop goes on without advancing i.
            postQueue_.erase(postQueue_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
          }
          wait = std::min(wait, remaining);
          ++i;
        }
      }
      // Handed over outside the lock, in queue order.
      for (Action& work : due) Post(std::move(work));
      if (wait >= 1) JThread::Sleep(wait);
      std::lock_guard lock(lock_);
      if (postQueue_.empty()) {
        running_ = false;
        return;
      }
    }
  } catch (const sys::ThreadAbortException&) {
    // The application terminated: the thread ends with it.
  } catch (const std::exception&) {
  }
  // Reached only after a caught exception; clearing the flag lets the next add start a thread
  // again.
  std::lock_guard lock(lock_);
  running_ = false;
}

}  // namespace orvel
