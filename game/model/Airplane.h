#pragma once
// An aircraft the player owns: an instance of an aircraft model with its own
// id, kept in the owned, salvage or trunk lists of AppData.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

class Airplane {
 public:
  Airplane() = default;

  // The saved form in the game save's aircraft block: the id.
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);

  // The aircraft's id; -1 until it is given one (AppData::PatchAirplaneIds).
  int32_t id_ = -1;
};

using AirplanePtr = std::shared_ptr<Airplane>;

}  // namespace game
