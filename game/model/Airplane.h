#pragma once
// An aircraft the player owns: an instance of an aircraft model with its own
// id, colour and fitted parts, kept in the owned, salvage or trunk lists of
// AppData.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"
#include "game/model/Parts.h"

namespace orvel {
class Seb;
}

namespace game {

class AirplaneData;
class HangarFloor;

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

  // The saved form in the game save's aircraft block: the id.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);

  // An aircraft of the model in a colour (SetColor), with empty slots.
  void Init(const std::shared_ptr<AirplaneData>& model, int32_t color);
  // The same in the model's own colour.
  void Init(const std::shared_ptr<AirplaneData>& model);
  // color_ = color, or 0 when the model is painted one way only.
  void SetColor(int32_t color);
  const std::shared_ptr<AirplaneData>& GetData() const { return data_; }
  // The model's bank (image_ + 100) of AppData's resAirplane_; null when the
  // set does not hold it.
  std::shared_ptr<orvel::Seb> GetSeb() const;

  // The aircraft is the target of a running workshop task.
  bool IsWorking() const;
  // The floor whose running task works on this aircraft, or null.
  std::shared_ptr<HangarFloor> GetWorkshop() const;
  // fallTime_ + SALVAGE_TIME - now, at least 0 (ms).
  int64_t GetSalvageTimeLimit() const;

  // The aircraft's id; -1 until it is given one (AppData::PatchAirplaneIds).
  int32_t id_ = -1;
  int32_t color_ = 0;
  // Row 0 the part slots, row 1 the weapon slots; an empty slot is null.
  sys::Array<sys::Array<PartsPtr>> parts_ = sys::Array<sys::Array<PartsPtr>>(0);
  // The floor it is parked on (the floor owns the aircraft's place).
  std::weak_ptr<HangarFloor> hangar_;
  // When it was shot down (ms).
  int64_t fallTime_ = 0;

 private:
  std::shared_ptr<AirplaneData> data_;
};

using AirplanePtr = std::shared_ptr<Airplane>;

}  // namespace game
