#pragma once
// An area of the world map and whether it is found and cleared.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class AreaData : public BaseData {
 public:
  static constexpr int32_t STATE_CLEAR = 2;

  AreaData() = default;

  String name_;
  int32_t state_ = STATE_UNFINDED;
};

using AreaDataPtr = std::shared_ptr<AreaData>;

}  // namespace game
