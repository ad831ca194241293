#pragma once
// An element attribute a weapon or part may carry.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class AttributeData : public BaseData {
 public:
  // Weapons and parts may carry the attribute.
  static constexpr int32_t FLAG_ATTACK = 1;
  static constexpr int32_t ID_NORMAL = 0;
  static constexpr int32_t ID_FIRE = 1;
  static constexpr int32_t ID_BEEM = 7;

  AttributeData() = default;

  String name_;
  // The opposed attribute, -1 for none.
  int32_t contrary_ = -1;
};

using AttributeDataPtr = std::shared_ptr<AttributeData>;

}  // namespace game
