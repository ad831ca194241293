#pragma once
// The base: its floors, rows of places that may be empty, and the objects
// shown in the hangar scene.

#include <memory>
#include <vector>

#include "engine/sys/Array.h"
#include "game/base/HangarFloor.h"
#include "game/base/RoomObject.h"

namespace game {

class Hangar {
 public:
  // The floors of a floor model; finished ones only with
  // excludeConstruction.
  int32_t GetFloorNum(int32_t modelId, bool excludeConstruction) const;
  // The room object of that type whose data holds data, or null.
  RoomObjectPtr SearchRoomObject(int32_t type, const std::shared_ptr<sys::Object>& data) const;

  sys::Array<sys::Array<HangarFloorPtr>> floors_ = sys::Array<sys::Array<HangarFloorPtr>>(0);
  std::vector<RoomObjectPtr> roomObjects_;
};

using HangarPtr = std::shared_ptr<Hangar>;

}  // namespace game
