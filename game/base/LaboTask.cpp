// The progress of a floor's work order.

#include <algorithm>

#include "game/base/HangarFloor.h"

namespace game {

int32_t LaboTask::GetProgressRatio() const {
  if (type_ == TYPE_NONE || totalTime_ <= 0) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(passageTime_ * 100 / totalTime_, 0, 100));
}

}  // namespace game
