#pragma once
// An aircraft the player owns: an instance of an aircraft model with its own
// id, kept in the owned, salvage or trunk lists of AppData.

#include <cstdint>
#include <memory>

#include "engine/sys/Array.h"
#include "game/model/Parts.h"

namespace orvel {
class Seb;
}
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

class AirplaneData;

class Airplane {
 public:
  Airplane() = default;

  // The saved form in the game save's aircraft block: the id.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);

  // The aircraft's id; -1 until it is given one (AppData::PatchAirplaneIds).
  int32_t id_ = -1;

  // --- model, colour and fitted parts ---------------------------------------
  // Slot groups of fitted parts; row PARTS_ARMS holds the weapons.
  static constexpr int32_t PARTS_ARMS = 1;
  static constexpr int32_t PARTS_ROWS = 2;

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

  int32_t color_ = 0;
  sys::Array<sys::Array<PartsPtr>> parts_ = sys::Array<sys::Array<PartsPtr>>(0);

 private:
  std::shared_ptr<AirplaneData> data_;
};

using AirplanePtr = std::shared_ptr<Airplane>;

}  // namespace game
