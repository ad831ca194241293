#pragma once
// A part category: whether its parts are weapons.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class PartsCategoryData : public BaseData {
 public:
  PartsCategoryData() = default;

  // 1 for a weapon category, 0 otherwise.
  int32_t GetTypeA() const { return typeA_; }

  String name_;
  int32_t typeA_ = 0;
};

using PartsCategoryDataPtr = std::shared_ptr<PartsCategoryData>;

}  // namespace game
