#pragma once
// An event met on a field map: its scripts by outcome.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class MapEventData : public BaseData {
 public:
  MapEventData() = default;
  void ChangeState(int32_t state) { state_ = state; }

  int32_t state_ = STATE_UNFINDED;
  IntTable execsScript_ = IntTable(0);
  IntTable successScript_ = IntTable(0);
  IntTable failureScript_ = IntTable(0);
  IntTable battleScript_ = IntTable(0);
  IntTable winScript_ = IntTable(0);
  IntTable loseScript_ = IntTable(0);
};

using MapEventDataPtr = std::shared_ptr<MapEventData>;

}  // namespace game
