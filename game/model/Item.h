#pragma once
// The player's stock of one item in one quality; people wear items as
// equipment.

#include <cstdint>
#include <memory>

namespace game {

class ItemData;

class Item {
 public:
  Item(std::shared_ptr<ItemData> data, int32_t quality);

  // The item's record.
  const std::shared_ptr<ItemData>& GetData() const { return data_; }

  int32_t itemId_ = -1;
  int32_t quality_ = 0;

 private:
  std::shared_ptr<ItemData> data_;
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace game
