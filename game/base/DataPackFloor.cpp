// The packs that refer to a hangar floor: made from the floor, read back as
// it, its floor model's record and name, and its reference in the save
// record, the floor's model and number joined, which the second pass looks
// up in the hangar of the game being read.

#include <memory>

#include "framework/runtime/util/BitUtil.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/PlayState.h"
#include "game/data/FloorData.h"
#include "game/model/DataPack.h"

namespace game {

DataPack::DataPack(const std::shared_ptr<HangarFloor>& floor) : type_(TYPE_FLOOR), data_(floor) {}

DataPack& DataPack::Init(const std::shared_ptr<HangarFloor>& floor) { return set(TYPE_FLOOR, floor); }

std::shared_ptr<HangarFloor> DataPack::GetFloor() const {
  return type_ == TYPE_FLOOR ? std::static_pointer_cast<HangarFloor>(data_) : nullptr;
}

std::shared_ptr<FloorData> DataPack::GetFloorData(bool flex) const {
  if (flex && type_ == TYPE_FLOOR) {
    const auto floor = GetFloor();
    return floor ? floor->GetData() : nullptr;
  }
  return type_ == TYPE_FLOOR_DATA ? std::static_pointer_cast<FloorData>(data_) : nullptr;
}

sys::String DataPack::floorName() const { return GetFloor()->GetName(); }

int32_t DataPack::floorReference() const {
  const auto floor = GetFloor();
  return orvel::BitUtil::Join(static_cast<int16_t>(floor->modelId_), static_cast<int16_t>(floor->number_));
}

void DataPack::resolveFloor(const PlayState& owned, int32_t ref) {
  const auto split = orvel::BitUtil::Split(ref);
  data_ = owned.hangar_ ? owned.hangar_->SearchFloor(split[0], split[1]) : nullptr;
}

}  // namespace game
