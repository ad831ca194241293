#pragma once
// A line of talk a resident of the pub can say once it is found.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class ResidentTalkData : public BaseData {
 public:
  ResidentTalkData() = default;

  void Find() { state_ = STATE_FINDED; }

  int32_t state_ = STATE_UNFINDED;
};

using ResidentTalkDataPtr = std::shared_ptr<ResidentTalkData>;

}  // namespace game
