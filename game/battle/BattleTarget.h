#pragma once
// The targets an action was aimed at: how they were chosen, how many may be
// hit, and the units chosen.

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class FieldUnit;

class BattleTarget {
 public:
  // Targets drawn at random.
  static constexpr int32_t SCOPE_RANDOM = 4;

  int32_t scope_ = 0;
  // -1: no limit.
  int32_t targetsLimit_ = -1;
  std::vector<std::shared_ptr<FieldUnit>> units_;
};

}  // namespace game
