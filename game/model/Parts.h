#pragma once
// A part or weapon the player owns, fitted to an aircraft's slots. Aircraft
// tell their fitted weapons apart by the part objects themselves.

#include <cstdint>
#include <memory>

namespace game {

class Parts {
 public:
  Parts() = default;

  int32_t attribute_ = 0;
  int32_t level_ = 1;
  int32_t quality_ = 0;
  int32_t useNum_ = 0;
};

using PartsPtr = std::shared_ptr<Parts>;

}  // namespace game
