/*
 * Enters a combination of two items on both records, each under the other's id. SetCombination
 * resolves both ids and checks their range before the first write, so a bad pair raises
 * IllegalFileException and leaves both items as they were.
 */
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/util/IllegalFileException.h"
#include "game/core/AppData.h"
#include "game/data/ItemData.h"

namespace game {

namespace {

// The item table must be loaded before combinations are, since each id has to name an existing
// record.
ItemData& Record(int32_t itemId) {
  const auto& items = AppData::GetInstance().itemData_;
  if (itemId < 0 || itemId >= items.Length() || !items[itemId]) {
    throw orvel::IllegalFileException(u"combination of a missing item " + orvel::JInteger::ToString(itemId));
  }
  return *items[itemId];
}

}  // namespace

void ItemData::SetCombination(int32_t itemId1, int32_t itemId2, int32_t v) {
  // -1 on either side means there is no pair; it is skipped before the lookup, which would raise
  // an error for it.
  if (itemId1 == -1 || itemId2 == -1) return;
  ItemData& first = Record(itemId1);
  ItemData& second = Record(itemId2);
  for (const int32_t id : {itemId1, itemId2}) {
    if (id >= FIND_COMBINATION_IDS) {
      throw orvel::IllegalFileException(u"combination of item " + orvel::JInteger::ToString(itemId1) + u" with " +
                                        orvel::JInteger::ToString(itemId2) + u": ids past " +
                                        orvel::JInteger::ToString(FIND_COMBINATION_IDS - 1) +
                                        u" cannot be marked found");
    }
  }
  first._setCombination(itemId2, v);
  second._setCombination(itemId1, v);
}

}  // namespace game
