#pragma once
// A unit place of a battle field: the fighter it shows and the area it
// stands in.

#include <cstdint>
#include <memory>

namespace game {

class Fighter;

class FieldUnit {
 public:
  static constexpr int32_t AREA_LAND = 0;
  static constexpr int32_t AREA_MARINE = 1;
  static constexpr int32_t AREA_SKY = 2;

  FieldUnit() = default;

  // area: AREA_LAND, AREA_MARINE or AREA_SKY.
  void Init(int32_t area, std::shared_ptr<Fighter> fighter) {
    area_ = area;
    fighter_ = std::move(fighter);
  }

  int32_t area_ = AREA_LAND;
  std::shared_ptr<Fighter> fighter_;
};

using FieldUnitPtr = std::shared_ptr<FieldUnit>;

}  // namespace game
