// Packed element numbers: one int naming an item, part or aircraft by its
// master-data id with an optional quality and attribute. Bits 0-15 hold the
// id, 16-19 quality + 1, 20-23 attribute + 1, 24-27 kind + 1; 0 in a 4-bit
// field means "not given".

#include "game/core/AppData.h"

namespace game {

std::optional<std::array<int32_t, 4>> AppDataRules::UnpackElementsInfo(int32_t value) {
  if (value == -1) return std::nullopt;
  // The shift is arithmetic: any other negative value decodes to kind 14.
  return std::array<int32_t, 4>{((value >> 24) & 15) - 1, ((value >> 20) & 15) - 1, ((value >> 16) & 15) - 1,
                                value & 65535};
}

int32_t AppDataRules::GetItemIndex(int32_t itemId, int32_t quality) const {
  if (itemIndexTable_.IsNull() || itemId < 0 || itemId >= itemIndexTable_.Length()) return -1;
  const IntArray& row = itemIndexTable_[itemId];
  // A quality outside the row names no stack rather than failing the caller.
  if (row.IsNull() || quality < 0 || quality >= row.Length()) return -1;
  return row[quality];
}

}  // namespace game
