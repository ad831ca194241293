#include "game/battle/field/FieldChip.h"

#include "game/battle/field/Field.h"

namespace game {

FieldChip::FieldChip(int32_t xi, int32_t yi) : x_(xi * 30 - yi * 8), y_(yi * 16), xi_(xi), yi_(yi) {}

std::array<int32_t, 2> Field::GetCellLocation(int32_t x, int32_t y) {
  // Truncating divisions: the offsets move every position of the map's
  // reach above 0 first, so the result is the lower cell.
  return {(x - (y * -8) / 16 + 3000) / 30 - 100, (y + 1600) / 16 - 100};
}

}  // namespace game
