#pragma once
// The base: its floors, rows of places that may be empty.

#include <memory>

#include "engine/sys/Array.h"
#include "game/base/HangarFloor.h"

namespace game {

class Hangar {
 public:
  sys::Array<sys::Array<HangarFloorPtr>> floors_ = sys::Array<sys::Array<HangarFloorPtr>>(0);
};

using HangarPtr = std::shared_ptr<Hangar>;

}  // namespace game
