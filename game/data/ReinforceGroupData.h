#pragma once
// A reinforcement group of "reinforce_groups.txt": a node of the tree that a
// part's group climbs when a material has no rows for that group. The record
// keeps no run-time state and is not saved.

#include <cstdint>
#include <memory>

#include "game/data/BaseData.h"

namespace game {

class ReinforceGroupData : public BaseData {
 public:
  static constexpr int32_t COLUMNS = 4;

  ReinforceGroupData() = default;
  explicit ReinforceGroupData(const String& src);
  // {id, name, parent, flag}; a short row fails.
  void Load(const String& src);

  String name_;
  // The parent group, -1 for a root.
  int32_t parent_ = -1;
};

using ReinforceGroupDataPtr = std::shared_ptr<ReinforceGroupData>;

}  // namespace game
