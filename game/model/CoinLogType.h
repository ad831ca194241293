#pragma once
// Why the medal wallet changed: the types of its change-log entries, kept
// in the log by number. The wallet (online/CoinManager) names them
// MyCoin::LOGTYPE_*; owned objects that move medals name them here.

#include <cstdint>

namespace game {

struct CoinLogType {
  static constexpr int32_t ETC = 0;
  static constexpr int32_t LOGIN = 1;
  static constexpr int32_t NET = 2;
  static constexpr int32_t SHOP = 3;
  static constexpr int32_t GAME = 4;
  static constexpr int32_t RECOVERY = 5;
  static constexpr int32_t TAKE = 6;
  // The number of types.
  static constexpr int32_t END = 7;
};

}  // namespace game
