#pragma once
// One grid cell's state in a PassFinder search.

#include <cstdint>

namespace orvel {

class PassNode {
 public:
  static constexpr int8_t FLAG_FIX = 1;         // taken off the queue
  static constexpr int8_t FLAG_QUEUE = 2;       // in the queue
  static constexpr int8_t FLAG_GOAL = 4;        // a goal cell
  static constexpr int8_t FLAG_GOAL_GROUP = 8;  // reserved: nothing sets it

  int32_t Cost = 0;   // from the start, in step units (ONE_STEP_COST each)
  int32_t Hcost = 0;  // Cost plus the estimate to the nearest goal
  int16_t Xi = 0;
  int16_t Yi = 0;
  int16_t Dist = 0;  // steps from the start
  PassNode* From = nullptr;  // previous node of the best route found
  int8_t Flag = 0;

  // Every field 0 or none.
  PassNode() = default;
  // A node of that cell, not reached yet: the costs are the largest int.
  PassNode(int32_t xi, int32_t yi);

  bool IsFix() const noexcept { return (Flag & FLAG_FIX) != 0; }
  bool IsQueue() const noexcept { return (Flag & FLAG_QUEUE) != 0; }
  bool IsGoal() const noexcept { return (Flag & FLAG_GOAL) != 0; }
  bool IsGoalGroup() const noexcept { return (Flag & FLAG_GOAL_GROUP) != 0; }

  // A copy of this node (the same From); this node is left as it is.
  PassNode Clone() const { return *this; }
};

}  // namespace orvel
