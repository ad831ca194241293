#pragma once
// The input recorder's mode, read by code that must not change stored data
// while input is recorded or replayed.

#include <atomic>
#include <cstdint>

namespace orvel {

class ActionReplay {
 public:
  static constexpr int32_t MODE_OFF = 0;
  static constexpr int32_t MODE_RECORD = 1;
  static constexpr int32_t MODE_REPLAY = 2;

  // 0 off, 1 recording input, 2 replaying input.
  static inline std::atomic<int32_t> Mode{MODE_OFF};
};

}  // namespace orvel
