// A floor kind's next build counted from the floors of the kind in the
// hangar.

#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"

namespace game {

int32_t FloorData::floorsInHangar() const {
  const auto& hangar = AppData::GetInstance().hangar_;
  return hangar ? hangar->GetFloorNum(id_, false) : 0;
}

int64_t FloorData::GetBuildCost() const { return GetBuildCost(floorsInHangar()); }

int64_t FloorData::GetBuildTimeLength(int32_t medal) const { return GetBuildTimeLength(floorsInHangar(), medal); }

}  // namespace game
