#include "framework/runtime/type/Dir.h"

#include "engine/sys/Exception.h"

namespace orvel {

namespace {

const std::array<int32_t, 2>& Entry(const Dir::Table& table, int32_t dir) {
  if (dir < 0 || dir >= Dir::END) sys::ThrowIndexOutOfRange();
  return table[static_cast<std::size_t>(dir)];
}

}  // namespace

Location Dir::GetCellOffset(int32_t dir) {
  const auto& e = Entry(CELL_OFFSET, dir);
  return Location(e[0], e[1], 0);
}

Point Dir::GetIsometricOffset(int32_t dir) {
  const auto& e = Entry(ISOMETRIC_OFFSET, dir);
  return Point(e[0], e[1], 0);
}

int32_t Dir::GetDirect(int32_t xi1, int32_t yi1, int32_t xi2, int32_t yi2, bool adjacentOnly) {
  int32_t tx = xi2;
  int32_t ty = yi2;
  if (!adjacentOnly) {
    tx = xi1 < xi2 ? xi1 + 1 : (xi2 < xi1 ? xi1 - 1 : xi1);
    ty = yi1 < yi2 ? yi1 + 1 : (yi2 < yi1 ? yi1 - 1 : yi1);
  }
  for (int32_t d = 0; d < END; ++d) {
    const auto& e = CELL_OFFSET[static_cast<std::size_t>(d)];
    if (xi1 + e[0] == tx && yi1 + e[1] == ty) return d;
  }
  return -1;
}

}  // namespace orvel
