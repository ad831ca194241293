#pragma once
// A decoration of the base: found, its next rank ready, the rank acquired.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class DecorationData : public BaseData {
 public:
  DecorationData() = default;

  String name_;
  int32_t state_ = STATE_UNFINDED;
  bool acquireOk_ = false;
  int32_t acquireRank_ = 0;
};

using DecorationDataPtr = std::shared_ptr<DecorationData>;

}  // namespace game
