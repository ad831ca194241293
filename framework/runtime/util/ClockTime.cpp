/*
 * Keeps a clock that is set from outside and then advances by the device time that passes. SetTime
 * offers the time to OrvelPlugin first and falls back to a counter with its own thread; GetTime
 * gives device time until a time has been set. A second thread repeats the server time request
 * until it succeeds or meets a 404. g_mutex guards the shared counter and server thread pointers,
 * while each counter has its own mutex.
 */
#include "framework/runtime/util/ClockTime.h"

#include <algorithm>

#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"

namespace orvel {

namespace {

std::mutex g_mutex;
std::shared_ptr<ClockTime::ClockTimeCounter> g_counter;  // guarded by g_mutex
JThreadPtr g_thServer;                                    // guarded by g_mutex

// Copies the pointer under the lock, so the caller's counter stays alive even if Destroy clears
// g_counter meanwhile.
std::shared_ptr<ClockTime::ClockTimeCounter> Counter() {
  std::lock_guard lock(g_mutex);
  return g_counter;
}

String MessageOf(const std::exception& e) {
  if (const auto* s = dynamic_cast<const sys::Exception*>(&e)) return s->Message();
  return String::FromUtf8(e.what());
}

}  // namespace

// --- Counter ------------------------------------------------------------------

void ClockTime::ClockTimeCounter::SetTime(int64_t time, int32_t precision) {
  // Keeps _step from adding a span measured from the old lastUpdateTime_ to the new time.
  std::lock_guard lock(mutex_);
  now_.store(time);
  lastUpdateTime_ = JSystem::CurrentTimeMillis();
  precision_.store(precision);
  // A running thread picks up the new values on its next pass; a stopped counter is not started
  // again.
  if (th_ || stop_.load()) return;
  // The thread holds the counter while it runs.
  std::shared_ptr<ClockTimeCounter> self = self_.lock();
  if (!self) return;
  th_ = std::make_shared<JThread>([self] { self->Run(); });
  th_->Start();
}

void ClockTime::ClockTimeCounter::_step() {
  std::lock_guard lock(mutex_);
  const int64_t device = JSystem::CurrentTimeMillis();
  // A device reading 40 ms later adds 40, one 4000 ms later adds 1000, and one set back adds 0, so
  // a step never turns the clock back.
  const int64_t d = std::clamp<int64_t>(device - lastUpdateTime_, 0, 1000);
  now_.fetch_add(d);
  lastUpdateTime_ = device;
}

void ClockTime::ClockTimeCounter::Run() {
  struct Ended {
    ClockTimeCounter* self;
    ~Ended() {
      std::lock_guard lock(self->mutex_);
      self->th_ = nullptr;
    }
  } ended{this};
  while (!stop_.load()) {
    _step();
    JThread::Sleep(precision_.load());
  }
}

// --- ClockTime ----------------------------------------------------------------

void ClockTime::SetTime(int64_t time, int32_t precision) {
  if (!OrvelPlugin::SetClockTime(time, precision)) {
    std::shared_ptr<ClockTimeCounter> counter;
    {
      std::lock_guard lock(g_mutex);
      if (!g_counter) {
        g_counter = std::make_shared<ClockTimeCounter>();
        // Must precede the counter's SetTime, which starts no thread while self_ is empty.
        g_counter->self_ = g_counter;
      }
      counter = g_counter;
    }
    counter->SetTime(time, precision);
  }
  isSetTime_.store(true);
}

int64_t ClockTime::GetTime() {
  if (!isSetTime_.load()) return JSystem::CurrentTimeMillis();
  if (const auto counter = Counter()) return counter->Now();
  return OrvelPlugin::GetClockTime();
}

void ClockTime::Destroy() {
  std::lock_guard lock(g_mutex);
  if (!g_counter) return;
  g_counter->Stop();
  g_counter = nullptr;
}

bool ClockTime::IsServerThreadRunning() {
  std::lock_guard lock(g_mutex);
  return g_thServer != nullptr;
}

void ClockTime::UpdateServerTime() {
  std::lock_guard lock(g_mutex);
  // At most one loop runs, and only once a time is set and a counter exists.
  if (g_thServer || !isSetTime_.load() || !g_counter) return;
  g_thServer = std::make_shared<JThread>([] { _serverTimeLoop(); });
  // Started under g_mutex, so even a loop that ends at once clears g_thServer only after this
  // call.
  g_thServer->Start();
}

void ClockTime::_serverTimeLoop() {
  struct Ended {
    ~Ended() {
      {
        std::lock_guard lock(g_mutex);
        g_thServer = nullptr;
      }
      serverTimeUpdating_.store(false);
    }
  } ended;
  OrvelBase& base = OrvelBase::GetInstance();
  serverTimeUpdating_.store(true);
  size_t waitIndex = 0;
  constexpr size_t kLast = std::size(SERVER_RETRY_WAITS) - 1;
  while (serverTimeUpdating_.load()) {
    {
      const auto connection = base.ReadyConnection();
      try {
        base.ConnectTime();
        serverTimeUpdating_.store(false);
      } catch (const std::exception& e) {
        const String message = MessageOf(e);
        if (!message.IsNull() && message.Contains(u"404")) {
          if (Log::IsPrinting.load()) Log::Println(u"time.php : " + message);
          isServerConnection_.store(false);
          serverTimeUpdating_.store(false);
        }
        // Any other failure is tried again after the wait.
      }
      connection->Dispose();
    }
    if (serverTimeUpdating_.load()) {
      JThread::Sleep(int64_t{SERVER_RETRY_WAITS[waitIndex]} * 1000);
      // Once the last wait is reached, it repeats for every further try.
      waitIndex = std::min(waitIndex + 1, kLast);
    }
  }
}

void ClockTime::ResetForTest() {
  {
    std::lock_guard lock(g_mutex);
    if (g_counter) g_counter->Stop();
    g_counter = nullptr;
  }
  serverTimeUpdating_.store(false);
  isSetTime_.store(false);
  isServerConnection_.store(true);
}

}  // namespace orvel
