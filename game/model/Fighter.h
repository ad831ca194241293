#pragma once
// A unit on a field or in a battle, built from an aircraft with its pilot or
// from a creature: where it stands, how it is drawn (coordinate type, shape
// pattern, scale, direction) and the animation state of its propeller and
// tyres. It draws by queueing records into depth list 0 of AppData, which
// finds it again through AppData::fighters_; effects and effect records
// placed for a fighter keep their position relative to it and find it again
// by its id.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/model/Airplane.h"
#include "game/model/GameObject.h"

namespace game {

class Character;

class Fighter : public GameObject {
 public:
  static constexpr int32_t COORDTYPE_LAND = 0;
  static constexpr int32_t COORDTYPE_FLY = 1;
  static constexpr int32_t COORDTYPE_CENTER = 2;
  static constexpr int32_t COORDTYPE_TOKEN = 3;
  static constexpr int32_t COORDTYPE_PILOT = 4;
  static constexpr int32_t COORDTYPE_FACE = 5;
  static constexpr int32_t DIR_RIGHT = 0;
  static constexpr int32_t DIR_LEFT = 1;
  // What the unit is built for; USETYPE_HANGAR is an aircraft standing in
  // the hangar.
  static constexpr int32_t USETYPE_HANGAR = 0;

  Fighter() = default;

  // An aircraft unit: shape pattern 0 land, 1 flight, 2 inverted; scale in
  // percent; dir DIR_RIGHT or DIR_LEFT.
  void Init(int32_t coordType, std::shared_ptr<Airplane> airplane, int32_t pattern, std::shared_ptr<Character> pilot,
            int32_t tireDownRaio, int32_t propellerSpeed, int32_t scale, bool shadow, int32_t dir);
  // Places the aircraft's fitted weapons at the model's shape points.
  void SetShapeParts() { renderArms_ = true; }
  void SetPosition(float x, float y, float h) {
    x_ = x;
    y_ = y;
    h_ = h;
  }
  // The draw depth of the unit: 200 per unit of y, as every scene object.
  int32_t GetDepth() const;
  // Queues the body into depth list 0 at (x, y - h) plus the offset, at
  // depth 200 y, as one record of type GOBJTYPE_FIGHTER over every line of
  // the frame of the shape pattern, scaled and mirrored as the unit is. The
  // unit must be in AppData::fighters_.
  void Render(float ofsX, float ofsY);

  int32_t id_ = -1;
  int32_t useType_ = -1;
  AirplanePtr airplane_;
  std::shared_ptr<Character> pilot_;
  bool pilotVisible_ = true;
  int32_t coordType_ = COORDTYPE_LAND;
  int32_t pattern_ = 0;
  int32_t propeller_ = 0;
  int32_t propellerSpeed_ = 0;
  // 0 tyres up, 100 fully down.
  int32_t tireDownRaio_ = 0;
  int32_t tireRoll_ = 0;
  // How far the unit sinks, in pixels.
  int32_t subduction_ = 0;
  int32_t scale_ = 100;
  bool shadow_ = false;
  int32_t dir_ = DIR_RIGHT;
  bool renderArms_ = false;

  // --- vapour trails ---
  // Forgets the last vapour points and the open segments, so the next trail
  // starts afresh instead of joining the old one.
  void InitVapour() {
    vapourPoints_.clear();
    vapourSegments_.clear();
  }
  // {x, y, h} of each vapour point of the model in the last frame.
  std::vector<std::array<float, 3>> vapourPoints_;
  // The segment each point extends, as AppData::AddVapour gave it.
  std::vector<sys::Array<int32_t>> vapourSegments_;
};

using FighterPtr = std::shared_ptr<Fighter>;

}  // namespace game
