#pragma once
// An aircraft the player owns: an instance of an aircraft model with its own
// id, kept in the owned, salvage or trunk lists of AppData.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"

namespace game {

class HangarFloor;
class Parts;

class Airplane : public sys::Object {
 public:
  // Slot groups of fitted parts; row PARTS_ARMS holds the weapons.
  static constexpr int32_t PARTS_ARMS = 1;
  static constexpr int32_t PARTS_ROWS = 2;
  static constexpr int32_t PARTS_MAX = 6;
  static constexpr int32_t ARMS_MAX = 3;
  // How long a shot-down aircraft waits for salvage, in ms.
  static constexpr int64_t SALVAGE_TIME = 259200000;

  Airplane() = default;

  // The aircraft is the target of a running workshop task.
  bool IsWorking() const;
  // The floor whose running task works on this aircraft, or null.
  std::shared_ptr<HangarFloor> GetWorkshop() const;
  // fallTime_ + SALVAGE_TIME - now, at least 0 (ms).
  int64_t GetSalvageTimeLimit() const;

  // The aircraft's id; -1 until it is given one (AppData::PatchAirplaneIds).
  int32_t id_ = -1;
  // Row 0 the part slots, row 1 the weapon slots; an empty slot is null.
  sys::Array<sys::Array<std::shared_ptr<Parts>>> parts_ = sys::Array<sys::Array<std::shared_ptr<Parts>>>(0);
  // The floor it is parked on (the floor owns the aircraft's place).
  std::weak_ptr<HangarFloor> hangar_;
  // When it was shot down (ms).
  int64_t fallTime_ = 0;
};

using AirplanePtr = std::shared_ptr<Airplane>;

}  // namespace game
