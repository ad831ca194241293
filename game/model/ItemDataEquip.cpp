// The equipment tests of ItemData that take owned stacks: each stack stands
// for its record.

#include "game/data/ItemData.h"
#include "game/model/Item.h"

namespace game {

namespace {

std::shared_ptr<ItemData> RecordOf(const std::shared_ptr<Item>& item) { return item ? item->GetData() : nullptr; }

}  // namespace

int32_t ItemData::EquipTest(const std::shared_ptr<Item>& oldItem, const std::shared_ptr<Item>& newItem,
                            int32_t statusid, bool percent) {
  return EquipTest(RecordOf(oldItem), RecordOf(newItem), statusid, percent);
}

int32_t ItemData::EquipTest(const std::shared_ptr<Item>& oldItem, const std::shared_ptr<ItemData>& newItem,
                            int32_t statusid, bool percent) {
  return EquipTest(RecordOf(oldItem), newItem, statusid, percent);
}

}  // namespace game
