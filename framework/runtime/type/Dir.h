#pragma once
// The four grid directions and their offsets. y grows downwards, so UP is a
// step of dy -1.

#include <array>
#include <cstdint>

#include "framework/runtime/type/Location.h"
#include "framework/runtime/type/Point.h"

namespace orvel {

class Dir {
 public:
  Dir() = delete;

  static constexpr int32_t UP = 0;
  static constexpr int32_t RIGHT = 1;
  static constexpr int32_t DOWN = 2;
  static constexpr int32_t LEFT = 3;
  static constexpr int32_t END = 4;  // the number of directions

  // (dx, dy) per direction.
  using Table = std::array<std::array<int32_t, 2>, 4>;
  static constexpr Table VECTOR = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
  static constexpr Table CELL_OFFSET = {{{0, -1}, {1, 0}, {0, 1}, {-1, 0}}};
  // One step on the isometric view: two units across for one up or down.
  static constexpr Table ISOMETRIC_OFFSET = {{{2, -1}, {2, 1}, {-2, 1}, {-2, -1}}};

  // A direction outside 0..3 raises IndexOutOfRangeException.
  static Location GetCellOffset(int32_t dir);
  static Point GetIsometricOffset(int32_t dir);

  // The direction from cell 1 toward cell 2, or -1. With adjacentOnly only a
  // neighbouring cell in one of the four directions has one; without it any
  // cell in the same row or column does. A diagonal or the same cell gives -1.
  static int32_t GetDirect(int32_t xi1, int32_t yi1, int32_t xi2, int32_t yi2, bool adjacentOnly);
  static int32_t GetDirect(const Location& loc1, const Location& loc2, bool adjacentOnly) {
    return GetDirect(loc1.Xi, loc1.Yi, loc2.Xi, loc2.Yi, adjacentOnly);
  }
};

}  // namespace orvel
