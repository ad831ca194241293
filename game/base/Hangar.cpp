#include "game/base/Hangar.h"

#include "game/data/FloorData.h"

namespace game {

int32_t Hangar::GetFloorNum(int32_t modelId, bool excludeConstruction) const {
  int32_t num = 0;
  for (int32_t row = 0; row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (!floor || floor->modelId_ != modelId) continue;
      if (excludeConstruction && floor->state_ != HangarFloor::STATE_BUILT) continue;
      ++num;
    }
  }
  return num;
}

HangarFloorPtr Hangar::SearchFloor(int32_t modelId, int32_t number) const {
  for (int32_t row = 0; !floors_.IsNull() && row < floors_.Length(); ++row) {
    const auto& places = floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (floor && floor->modelId_ == modelId && floor->number_ == number) return floor;
    }
  }
  return nullptr;
}

RoomObjectPtr Hangar::SearchRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) const {
  for (const auto& obj : roomObjects_) {
    if (obj && obj->type_ == type && obj->data_ && obj->data_->data_ == data) return obj;
  }
  return nullptr;
}

}  // namespace game
