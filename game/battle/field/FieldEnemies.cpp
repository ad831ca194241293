// The size of a field's random enemy groups, the creatures drawn for them
// and the groups of the enemy cells.

#include <algorithm>

#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/data/StageData.h"

namespace game {

int32_t Field::GetEnemiesNum(bool boss) const {
  if (!stage_ || stage_->enemies_.IsNull() || stage_->enemies_.Length() == 0) return 0;
  const auto& e = stage_->enemies_;
  const int32_t last = e.Length() - 1;
  if (boss) return e[std::min(2, last)];
  const int32_t low = e[0];
  const int32_t high = e[std::min(1, last)];
  const int32_t length = stage_->encount_.IsNull() ? -1 : stage_->encount_.Length() - 1;
  if (randomEncount_ < 0) return low;
  if (randomEncount_ >= length) return high;
  return orvel::Graph::Easing(low, high, length, randomEncount_, 0);
}

std::vector<int32_t> Field::MakeRandomEnemies(int32_t /*area*/, int32_t /*num*/, int32_t /*excludeCreatureId*/) const {
  return {};
}

std::shared_ptr<FieldGroup> Field::MakeEnemyGroup(const std::shared_ptr<FieldChip>& /*cell*/) { return nullptr; }

}  // namespace game
