#include "game/model/Airplane.h"

#include <algorithm>

#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/model/Parts.h"

namespace game {

std::shared_ptr<HangarFloor> Airplane::GetWorkshop() const {
  const auto& hangar = AppData::GetInstance().hangar_;
  if (!hangar || hangar->floors_.IsNull()) return nullptr;
  for (int32_t row = 0; row < hangar->floors_.Length(); ++row) {
    const auto& places = hangar->floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (floor && floor->laboTask_.type_ != -1 && floor->laboTask_.target_.data_.get() == this) return floor;
    }
  }
  return nullptr;
}

bool Airplane::IsWorking() const { return GetWorkshop() != nullptr; }

int64_t Airplane::GetSalvageTimeLimit() const {
  return std::max<int64_t>(fallTime_ + SALVAGE_TIME - AppData::GetTimeMillis(), 0);
}

}  // namespace game
