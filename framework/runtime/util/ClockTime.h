#pragma once
// The trusted clock: the time in ms since 1970 (UTC) that game timers, the
// time stamps of requests and rankings use. Until a time is set it is the
// device time. Once the service's time is known, either the Android plug-in
// keeps the clock or a counter thread advances it from the device time at
// most one second per step, so setting the device clock back never moves
// the trusted time back and setting it forward gains at most a second.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "framework/runtime/lang/JThread.h"

namespace orvel {

class ClockTime {
 public:
  // Waits of the server-time thread between failed attempts, in seconds;
  // the last one repeats.
  static constexpr int32_t SERVER_RETRY_WAITS[] = {5, 15, 30, 60};

  // Advances the trusted time on its own thread.
  class ClockTimeCounter {
   public:
    ClockTimeCounter() = default;
    ClockTimeCounter(const ClockTimeCounter&) = delete;
    ClockTimeCounter& operator=(const ClockTimeCounter&) = delete;

    // Takes the time and starts the counter thread when none runs.
    void SetTime(int64_t time, int32_t precision);
    // The counter loop, until stopped.
    void Run();
    int64_t Now() const { return now_.load(); }
    void Stop() { stop_.store(true); }

   private:
    friend class ClockTime;
    // One step: the device's progress since the last step, 0 .. 1000 ms.
    void _step();

    std::mutex mutex_;  // makes a step and a SetTime indivisible
    std::atomic<int64_t> now_{0};
    int64_t lastUpdateTime_ = 0;  // guarded by mutex_
    std::atomic<int32_t> precision_{10};
    std::atomic<bool> stop_{false};
    JThreadPtr th_;  // guarded by mutex_
    std::weak_ptr<ClockTimeCounter> self_;
  };

  ClockTime() = delete;

  static void SetTime(int64_t time, int32_t precision);
  static int64_t GetTime();
  // Stops the counter thread; a later SetTime makes a new counter.
  static void Destroy();
  // Starts the server-time thread when a time is set, this side keeps the
  // clock and no such thread runs.
  static void UpdateServerTime();

  static bool IsSetTime() { return isSetTime_.load(); }
  static bool IsServerConnection() { return isServerConnection_.load(); }
  static bool IsServerTimeUpdating() { return serverTimeUpdating_.load(); }
  // True while the server-time thread exists.
  static bool IsServerThreadRunning();

  // Tests only: stops the counter and forgets every state. A server-time
  // thread still running is told to stop.
  static void ResetForTest();

 private:
  static void _serverTimeLoop();

  static inline std::atomic<bool> isSetTime_{false};
  static inline std::atomic<bool> isServerConnection_{true};
  static inline std::atomic<bool> serverTimeUpdating_{false};
};

}  // namespace orvel
