// A part's place in the hangar: the workshop floor whose task works on it.

#include <memory>

#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/model/Parts.h"

namespace game {

// Returns the first built workshop whose order targets this very object; parts are matched by
// address, so an equal part does not count. Without a hangar or a match the answer is null.
std::shared_ptr<HangarFloor> Parts::GetLaboratory() const {
  const auto& hangar = AppData::GetInstance().hangar_;
  if (!hangar || hangar->floors_.IsNull()) return nullptr;
  for (int32_t row = 0; row < hangar->floors_.Length(); ++row) {
    const auto& places = hangar->floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      const auto& floor = places[i];
      // Idle floors are passed over before their target is read.
      if (!floor || floor->state_ != HangarFloor::STATE_BUILT || floor->modelId_ != HangarFloor::MODEL_WORKSHOP ||
          floor->laboTask_.type_ == -1) {
        continue;
      }
      if (floor->laboTask_.target_.GetParts().get() == this) return floor;
    }
  }
  return nullptr;
}

}  // namespace game
