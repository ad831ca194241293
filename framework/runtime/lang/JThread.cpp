#include "framework/runtime/lang/JThread.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "framework/runtime/util/Log.h"

namespace orvel {

namespace detail {

enum State : int { kUnstarted, kRunning, kWaitSleepJoin, kStopped };

struct PlatformThread {
  std::atomic<int> state{kUnstarted};
  std::atomic<bool> interruptPending{false};
  std::atomic<pid_t> tid{0};
  std::mutex startMutex;
  bool started = false;  // guarded by startMutex
  std::function<void()> body;
};

}  // namespace detail

using detail::PlatformThread;

namespace {

std::atomic<bool> g_abort{false};

std::mutex g_registryMutex;
std::vector<JThreadPtr> g_threadBuffer;  // guarded by g_registryMutex

// The platform thread record of the calling thread; marked stopped when the
// thread ends.
struct ThreadSelf {
  std::shared_ptr<PlatformThread> p;
  ~ThreadSelf() {
    if (p) p->state.store(detail::kStopped);
  }
};
thread_local ThreadSelf t_self;

const std::shared_ptr<PlatformThread>& Self() {
  if (!t_self.p) {
    // A thread that JThread did not start (the engine's main thread, a
    // library's thread): record it on first use.
    auto p = std::make_shared<PlatformThread>();
    p->started = true;
    p->tid.store(gettid());
    p->state.store(detail::kRunning);
    t_self.p = std::move(p);
  }
  return t_self.p;
}

void ApplyPriority(const PlatformThread& p, int32_t code) {
  const pid_t tid = p.tid.load();
  if (tid == 0) return;
  int nice = 0;
  switch (code) {
    case JThread::NORM_PRIORITY: nice = 0; break;
    case JThread::MAX_PRIORITY: nice = -5; break;
    case JThread::MIN_PRIORITY: nice = 10; break;
    default: return;
  }
  // Raising a priority needs a right the host may not grant; the stored
  // code stays the answer of GetPriority either way.
  (void)setpriority(PRIO_PROCESS, static_cast<id_t>(tid), nice);
}

void ThrowIfInterrupted(PlatformThread& p) {
  if (p.interruptPending.exchange(false)) {
    p.state.store(detail::kRunning);
    throw sys::ThreadInterruptedException();
  }
}

}  // namespace

JThread::JThread() = default;

JThread::JThread(std::shared_ptr<JRunnable> target) : thread_(std::make_shared<PlatformThread>()) {
  thread_->body = [target = std::move(target)] {
    if (target) target->Run();
  };
}

JThread::JThread(std::function<void()> start) : thread_(std::make_shared<PlatformThread>()) {
  thread_->body = std::move(start);
}

JThread::~JThread() = default;

void JThread::Start() {
  if (!thread_) return;
  {
    std::lock_guard lock(thread_->startMutex);
    if (thread_->started) throw sys::ThreadStateException(u"Thread is running or terminated; it cannot restart.");
    thread_->started = true;
  }
  thread_->state.store(detail::kRunning);
  const int32_t priority = priority_.load();
  // Admitted to the clock, so a clock that paces the process's threads
  // (a headless run's) counts this one from its start.
  std::thread(sys::AdmittedThreadBody([p = thread_, priority] {
    t_self.p = p;
    p->tid.store(gettid());
    if (priority != NORM_PRIORITY) ApplyPriority(*p, priority);
    try {
      if (p->body) p->body();
    } catch (const sys::ThreadAbortException&) {
      // The application terminated while the thread slept: it ends here.
    } catch (const std::exception& e) {
      Log::Info(u"JThread: the thread ended with an uncaught error", &e);
    } catch (...) {
      Log::Info(u"JThread: the thread ended with an uncaught error of an unknown kind", nullptr);
    }
    p->body = nullptr;  // release what the body holds before the thread ends
    p->state.store(detail::kStopped);
  })).detach();
}

void JThread::Interrupt() {
  if (thread_) thread_->interruptPending.store(true);
}

void JThread::SetPriority(int32_t newPriority) {
  priority_.store(newPriority);
  if (thread_) ApplyPriority(*thread_, newPriority);
}

void JThread::Sleep(int64_t millis) {
  const int32_t ms = static_cast<int32_t>(millis);
  PlatformThread& self = *Self();
  ThrowIfInterrupted(self);
  self.state.store(detail::kWaitSleepJoin);
  sys::Clock& clock = sys::Clock::Current();
  if (ms <= 0) {
    clock.SleepMillis(0);
  } else {
    // In steps, so that an interruption ends a long sleep early.
    int32_t remaining = ms;
    while (remaining > 0) {
      const int32_t step = std::min(remaining, 100);
      clock.SleepMillis(step);
      remaining -= step;
      ThrowIfInterrupted(self);
    }
  }
  self.state.store(detail::kRunning);
  if (g_abort.load()) throw sys::ThreadAbortException();
}

JThreadPtr JThread::CurrentThread() {
  const std::shared_ptr<PlatformThread>& self = Self();
  std::lock_guard lock(g_registryMutex);
  for (const auto& w : g_threadBuffer) {
    if (w->thread_ == self) return w;
  }
  if (g_threadBuffer.size() > 6) {
    for (std::size_t i = g_threadBuffer.size(); i-- > 0;) {
      const auto& t = g_threadBuffer[i]->thread_;
      if (!t || t->state.load() != detail::kRunning) {
        g_threadBuffer.erase(g_threadBuffer.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
  }
  auto w = std::make_shared<JThread>();
  w->thread_ = self;
  g_threadBuffer.push_back(w);
  return w;
}

bool JThread::IsCurrentThread(const JThreadPtr& thread) { return thread && thread->thread_ && thread->thread_ == Self(); }

bool JThread::Equals(const sys::Object* obj) const {
  if (const auto* other = dynamic_cast<const JThread*>(obj)) {
    if (thread_ && thread_ == other->thread_) return true;
  }
  return obj == this;
}

bool JThread::Same(const JThreadPtr& a, const JThreadPtr& b) {
  if (!a || !b) return !a && !b;
  return a->Equals(b.get());
}

void JThread::SetAbort() { g_abort.store(true); }
bool JThread::IsAbort() { return g_abort.load(); }

void JThread::ResetForTest() {
  g_abort.store(false);
  std::lock_guard lock(g_registryMutex);
  g_threadBuffer.clear();
}

int32_t JThread::RegistrySizeForTest() {
  std::lock_guard lock(g_registryMutex);
  return static_cast<int32_t>(g_threadBuffer.size());
}

}  // namespace orvel
