#pragma once
// An owned item stack: one item record at one quality and the number held;
// people wear items as equipment.
// Research points, medals and money are not counted here: the stacks of
// those categories stand for the game's own counts.

#include <cstdint>
#include <memory>

#include "engine/sys/Object.h"

namespace game {

class ItemData;

class Item : public sys::Object {
 public:
  Item() = default;
  // A stack of 1 of the record at quality 0, or at quality.
  explicit Item(const std::shared_ptr<ItemData>& record) : Item(record, 0) {}
  Item(std::shared_ptr<ItemData> data, int32_t quality);
  Item(const Item& other) = default;
  Item& operator=(const Item& other) = default;

  // The quality and the matching stack index.
  void SetQuality(int32_t quality);
  // With the game flag FLAG_RANDOM_PARAM, a quality drawn from the item row
  // of the quality-ratio table (entry bonus), else 0.
  void SetRandomQuality(int32_t bonus);

  // The item's record.
  const std::shared_ptr<ItemData>& GetData() const { return data_; }
  // Research points, medals and money for categories 3, 4 and 5, else the
  // stack's own count.
  int64_t GetStock() const;
  // Changes the stack (never below 0, saturating at the int range) or the
  // count it stands for; recomputes the store while store updating is on
  // and the record is a store item.
  void AddStock(int64_t num);
  int32_t GetCategoryId() const;
  int32_t GetRank() const;
  int32_t GetValue() const;
  int64_t GetPurchasePrice() const;

  // Index into the owned stacks (AppData::GetItemIndex), -1 for none.
  int32_t id_ = -1;
  int32_t itemId_ = -1;
  int32_t quality_ = 0;
  int32_t stock_ = 0;

 private:
  std::shared_ptr<ItemData> data_;
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace game
