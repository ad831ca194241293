#pragma once
// A base floor model of the floor table.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class FloorData : public BaseData {
 public:
  // A storage floor: the first entry of its data is the goods it holds.
  static constexpr int32_t FLAG_STORE = 4;

  FloorData() = default;

  sys::Array<sys::Array<int32_t>> data_ = sys::Array<sys::Array<int32_t>>(0);
};

using FloorDataPtr = std::shared_ptr<FloorData>;

}  // namespace game
