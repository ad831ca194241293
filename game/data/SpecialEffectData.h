#pragma once
// A special effect a part may carry; found once a part carrying it is got.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class SpecialEffectData : public BaseData {
 public:
  SpecialEffectData() = default;

  // Found marks the effect new when it was unfound.
  void ChangeState(int32_t state) {
    if (state == STATE_FINDED && state_ == STATE_UNFINDED) new_ = true;
    state_ = state;
  }

  int32_t state_ = STATE_UNFINDED;
  bool new_ = false;
};

using SpecialEffectDataPtr = std::shared_ptr<SpecialEffectData>;

}  // namespace game
