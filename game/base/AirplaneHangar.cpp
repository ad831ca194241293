// An aircraft's place in the hangar: the workshop floor whose task works on
// it, and the floor it is parked on as its save record writes and reads it.

#include <array>
#include <memory>
#include <optional>

#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/model/Airplane.h"

namespace game {

std::shared_ptr<HangarFloor> Airplane::GetWorkshop() const {
  const auto& hangar = AppData::GetInstance().hangar_;
  if (!hangar || hangar->floors_.IsNull()) return nullptr;
  for (int32_t row = 0; row < hangar->floors_.Length(); ++row) {
    const auto& places = hangar->floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (!floor || floor->state_ != HangarFloor::STATE_BUILT || floor->modelId_ != FLOOR_WORKSHOP ||
          floor->laboTask_.type_ == -1) {
        continue;
      }
      if (floor->laboTask_.target_.GetPlane().get() == this) return floor;
    }
  }
  return nullptr;
}

std::optional<std::array<int32_t, 2>> Airplane::parkingCell() const {
  const auto floor = hangar_.lock();
  if (!floor) return std::nullopt;
  return std::array<int32_t, 2>{floor->xi_, floor->yi_};
}

std::shared_ptr<HangarFloor> Airplane::readingFloorAt(uint8_t column, uint8_t row) {
  const auto& hangar = AppData::GetInstance().ReadingState().hangar_;
  const auto& floors = hangar ? hangar->floors_ : sys::Array<sys::Array<HangarFloorPtr>>();
  if (floors.IsNull() || row >= floors.Length() || floors[row].IsNull() || column >= floors[row].Length()) {
    return nullptr;
  }
  return floors[row][column];
}

}  // namespace game
