#pragma once
// The banner size codes the Android side takes (`Config::AD_SIZE`).

#include <cstdint>

namespace orvel {

struct AdSize {
  static constexpr int32_t BANNER = 0;
  static constexpr int32_t FULL_BANNER = 1;
  static constexpr int32_t LEADERBOARD = 2;
  static constexpr int32_t MEDIUM_RECTANGLE = 3;
  // Sized by the device: its height is asked of the banner itself.
  static constexpr int32_t SMART_BANNER = 4;
  static constexpr int32_t WIDE_SKYSCRAPER = 5;
  static constexpr int32_t SAFEAREA_BANNER = 6;
};

}  // namespace orvel
