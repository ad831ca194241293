#include "engine/host/FrameClock.h"

#include <algorithm>
#include <chrono>

namespace engine {

void FrameClock::SleepMillis(int32_t millis) {
  if (std::this_thread::get_id() == driver_) {
    if (millis > 0) now_.fetch_add(millis);
    std::this_thread::yield();
    return;
  }
  // The real bound keeps a driver that waits without sleeping from stalling
  // this thread; time is not moved by it either way.
  const int64_t end = now_.load() + std::max(millis, 0);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
  while (now_.load() < end && std::chrono::steady_clock::now() < giveUp) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  std::this_thread::yield();
}

}  // namespace engine
