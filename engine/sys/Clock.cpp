#include "engine/sys/Clock.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/sys/ScopeGuard.h"

namespace sys {

namespace {
std::mutex g_clockMutex;
std::shared_ptr<Clock> g_clock;  // guarded by g_clockMutex

// Built on first use and never destroyed: singletons destroyed at exit
// after this file's statics would be still ask for the time.
Clock& RealClock() {
  alignas(SystemClock) static unsigned char storage[sizeof(SystemClock)];
  static SystemClock* const clock = std::construct_at(reinterpret_cast<SystemClock*>(storage));
  return *clock;
}

// The installed clock is read on every time query; keep a reference alive
// for the duration of a call by copying under the lock.
std::shared_ptr<Clock> Installed() {
  std::lock_guard lock(g_clockMutex);
  return g_clock;
}
// Set when this thread's hold is destroyed; a plain flag stays readable
// while the process exits, when objects destroyed after the thread's locals
// (static singletons) still ask for the time.
thread_local bool t_holdGone = false;
struct Hold {
  std::shared_ptr<Clock> clock;
  ~Hold() { t_holdGone = true; }
};
thread_local Hold t_hold;
}  // namespace

Clock& Clock::Current() {
  if (t_holdGone) {
    // No other thread installs clocks while the process exits.
    std::lock_guard lock(g_clockMutex);
    return g_clock ? *g_clock : RealClock();
  }
  t_hold.clock = Installed();
  return t_hold.clock ? *t_hold.clock : RealClock();
}

void Clock::Install(std::shared_ptr<Clock> clock) {
  std::lock_guard lock(g_clockMutex);
  g_clock = std::move(clock);
}

int64_t SystemClock::NowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::MonotonicNanos() {
  using namespace std::chrono;
  return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemClock::SleepMillis(int32_t millis) {
  if (millis <= 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(millis));
}

std::function<void()> AdmittedThreadBody(std::function<void()> body) {
  std::shared_ptr<ThreadAdmission> admission = Clock::Current().AdmitThread();
  if (!admission) return body;
  return [admission = std::move(admission), body = std::move(body)] {
    admission->Enter();
    const ScopeGuard leaving([&admission] { admission->Leave(); });
    body();
  };
}

void VirtualClock::SleepMillis(int32_t millis) {
  if (millis > 0) now_.fetch_add(millis);
  std::this_thread::yield();
}

}  // namespace sys
