#pragma once
// One cell of a field's map: its column and row, and its top-left corner in
// map pixels. Rows lean to the left: a column step is (30, 0) and a row step
// (-8, 16).

#include <cstdint>

namespace game {

class FieldChip {
 public:
  FieldChip() = default;
  // The cell at column xi and row yi, its corner from its indices.
  FieldChip(int32_t xi, int32_t yi);

  // Event ids of a map event start here (index + MAP_EVENT_BASE).
  static constexpr int32_t MAP_EVENT_BASE = 100;

  int32_t x_ = 0;
  int32_t y_ = 0;
  int32_t xi_ = 0;
  int32_t yi_ = 0;
  // The cell's own event: -1 none, an event kind (StageData EVENT_), or
  // a map event.
  int32_t eventId_ = -1;
};

}  // namespace game
