#pragma once
// A stage of an area and whether it is found and cleared.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class StageData : public BaseData {
 public:
  static constexpr int32_t STATE_CLEAR = 2;
  static constexpr int32_t STATE_LOST = 3;

  StageData() = default;
  void ChangeState(int32_t state) { state_ = state; }

  String name_;
  int32_t state_ = STATE_UNFINDED;
};

using StageDataPtr = std::shared_ptr<StageData>;

}  // namespace game
