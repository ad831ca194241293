#pragma once
// One floor of the base: its model, whether it is built, and the lab task
// running on it.

#include <cstdint>
#include <memory>

#include "game/model/DataPack.h"

namespace game {

class FloorData;

// A workshop task; type_ -1 is no task, target_ holds what is worked on.
class LaboTask {
 public:
  int32_t type_ = -1;
  DataPack target_;
};

class HangarFloor {
 public:
  static constexpr int32_t STATE_BUILT = 0;

  std::shared_ptr<FloorData> data_;
  // 0 when built; other values while it is being built.
  int32_t state_ = STATE_BUILT;
  LaboTask laboTask_;
};

using HangarFloorPtr = std::shared_ptr<HangarFloor>;

}  // namespace game
