#pragma once
// A lottery of the lottery table; its id names what it draws.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class LotData : public BaseData {
 public:
  static constexpr int32_t ID_ITEM = 0;
  static constexpr int32_t ID_PLANE = 1;
  static constexpr int32_t ID_PARTS = 2;
  static constexpr int32_t ID_PLANE_DX = 3;

  LotData() = default;
};

using LotDataPtr = std::shared_ptr<LotData>;

}  // namespace game
