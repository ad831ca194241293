#include "game/data/StageData.h"

#include "game/core/Util.h"

namespace game {

void StageData::ResetLevel(int32_t rank) {
  if (levels_.IsNull() || levels_.Length() < 2 || levels_[0] < LEVEL_RELATIVE) return;
  const int64_t low = int64_t{rank} * (levels_[0] - LEVEL_RELATIVE) / 100;
  const int64_t high = levels_[1] == -1 ? low : int64_t{rank} * (levels_[1] - LEVEL_RELATIVE) / 100;
  level_ = static_cast<int32_t>(high > low ? low + Util::Random(high - low + 1) : low);
}

}  // namespace game
