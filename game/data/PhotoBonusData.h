#pragma once
// A photo bonus, unlocked once the photo points reach its points.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class PhotoBonusData : public BaseData {
 public:
  static constexpr int32_t STATE_LOCKED = 0;
  static constexpr int32_t STATE_UNLOCKED = 1;

  PhotoBonusData() = default;

  int32_t points_ = 0;
  int32_t state_ = STATE_LOCKED;
};

using PhotoBonusDataPtr = std::shared_ptr<PhotoBonusData>;

}  // namespace game
