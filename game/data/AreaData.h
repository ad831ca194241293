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
  // The area's stage ids; -1 marks an empty place.
  sys::Array<int32_t> stages_ = sys::Array<int32_t>(0);
};

using AreaDataPtr = std::shared_ptr<AreaData>;

}  // namespace game
