#pragma once
// A unit on a field or in a battle, built from an aircraft or a creature.
// Effects and effect records placed for a fighter keep their position
// relative to it and find it again by its id.

#include <cstdint>
#include <memory>

#include "game/model/Airplane.h"
#include "game/model/GameObject.h"

namespace game {

class Fighter : public GameObject {
 public:
  // What the unit is built for; USETYPE_HANGAR is an aircraft standing in
  // the hangar.
  static constexpr int32_t USETYPE_HANGAR = 0;

  Fighter() = default;

  // The draw depth of the unit: 200 per unit of y, as every scene object.
  int32_t GetDepth() const;
  void SetPosition(float x, float y, float h) {
    x_ = x;
    y_ = y;
    h_ = h;
  }

  int32_t id_ = -1;
  int32_t useType_ = -1;
  AirplanePtr airplane_;
};

using FighterPtr = std::shared_ptr<Fighter>;

}  // namespace game
