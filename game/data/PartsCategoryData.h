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

  // What part models read of their category.
  static constexpr int32_t FLAG_ARMS = 1;
  static constexpr int32_t FLAG_LEVEL = 2;
  int32_t icon_ = -1;
  int32_t materialSlot_ = 0;
  int32_t magazine_ = 0;
  sys::Array<int32_t> specks_ = sys::Array<int32_t>(0);
  int32_t reinforceGroup_ = -1;
};

using PartsCategoryDataPtr = std::shared_ptr<PartsCategoryData>;

}  // namespace game
