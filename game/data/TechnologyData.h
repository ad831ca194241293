#pragma once
// A technology line and the level it has reached.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

using IntTable = sys::Array<sys::Array<int32_t>>;

class TechnologyData : public BaseData {
 public:
  TechnologyData() = default;

  String name_;
  int32_t level_ = 0;
};

using TechnologyDataPtr = std::shared_ptr<TechnologyData>;

}  // namespace game
