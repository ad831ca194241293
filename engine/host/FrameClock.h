#pragma once
// The clock of a headless run of a whole process: virtual time that only the
// frame loop's sleeps move. A sleep on any other thread moves nothing; it
// waits until the frames have moved time past its end (or a short real while
// at most), so a worker polling in a loop cannot run the process's time ahead
// of its frames, and a frame loop that waits for a worker still wakes it.

#include <atomic>
#include <cstdint>
#include <thread>

#include "engine/sys/Clock.h"

namespace engine {

class FrameClock final : public sys::Clock {
 public:
  // `driver` is the frame loop's thread.
  explicit FrameClock(std::thread::id driver, int64_t startMillis = 0) : driver_(driver), now_(startMillis) {}
  int64_t NowMillis() override { return now_.load(); }
  int64_t MonotonicNanos() override { return now_.load() * 1000000; }
  void SleepMillis(int32_t millis) override;

 private:
  const std::thread::id driver_;
  std::atomic<int64_t> now_;
};

}  // namespace engine
