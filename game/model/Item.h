#pragma once
// An owned item stack: one item record at one quality and the number held;
// people wear items as equipment. AppData keeps one stack per (item id,
// quality) in items_; any other Item is a transient copy describing a
// quantity (a prize, a shop good, a reference), and stock given through a
// copy lands on the table's stack.
// Research points, medals and money are not counted here: the stacks of
// those categories stand for the game's own counts.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/sys/Array.h"
#include "engine/sys/Object.h"
#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/InputStream.h"
#include "framework/runtime/lang/OutputStream.h"

namespace game {

using sys::String;

class AppData;
class ItemData;

class Item : public sys::Object {
 public:
  // The lunch ticket: its record is marked found when first stocked.
  static constexpr int32_t ID_LUNCH_TICKET = 5;
  // The game-save version from which the stock is an int, not a byte.
  static constexpr int32_t VERSION_INT_STOCK = 15;

  Item() = default;
  // A stack of 1 of the record at quality 0, or at quality.
  explicit Item(const std::shared_ptr<ItemData>& record) : Item(record, 0) {}
  Item(const std::shared_ptr<ItemData>& record, int32_t quality);
  Item(const Item& other) = default;
  Item& operator=(const Item& other) = default;

  // itemId_ and quality_ from the record (0 for a kind without quality), the
  // matching stack index and a stock of 1; returns this item.
  Item& Init(const std::shared_ptr<ItemData>& record) { return Init(record, 0); }
  Item& Init(const std::shared_ptr<ItemData>& record, int32_t quality);
  // Empties a table stack when a game starts.
  void NewGame() { stock_ = 0; }

  // The quality (at least the record's rarity, 0 for a kind without
  // quality, at most 2) and the matching stack index.
  void SetQuality(int32_t quality);
  // A quality drawn from the item row of the quality-ratio table (entry
  // bonus); the draw always advances the shared generator and is used only
  // with the game flag FLAG_RANDOM_PARAM (else 0).
  void SetRandomQuality(int32_t bonus);

  // The item's record.
  const std::shared_ptr<ItemData>& GetData() const { return data_; }
  sys::String GetName() const;
  int32_t GetRank() const;
  int32_t GetValue() const;
  int32_t GetIcon() const;
  int32_t GetCategoryId() const;
  bool Check(int32_t bit) const;
  bool IsPurchase() const;
  bool IsBelongings() const;
  bool IsAnalyze() const;
  // --- analysis (the record's at this item's quality; ItemAnalyze.cpp) ---
  int32_t GetAnalyzeRatio(const sys::Array<int32_t>& items) const;
  int32_t GetAnalyzeRatio() const { return GetAnalyzeRatio(sys::Array<int32_t>()); }
  int64_t GetAnalyzeCost(const sys::Array<int32_t>& items) const;
  int64_t GetAnalyzeCost() const { return GetAnalyzeCost(sys::Array<int32_t>()); }
  // --- end of analysis ---
  sys::String GetExplain() const;
  // The count as the record writes it (money, grouping, unit); null without a record.
  sys::String GetNumText(int64_t num) const;
  sys::String GetAnalyzePotenceText() const { return sys::String(u""); }
  int32_t GetItemId() const { return itemId_; }
  int32_t GetQuality() const { return quality_; }

  // Money: the record's price (a multiple of 50) raised by the quality,
  // cut down to a multiple of 50.
  int64_t GetBasePrice() const;
  // What the shop asks.
  int64_t GetPrice() const;
  // What the shop pays; at least 50.
  int64_t GetPurchasePrice() const;
  // One and a half times the base price, cut down to a multiple of 50.
  int64_t GetReinforceCost() const;
  int32_t GetRecycleCost() const;
  // A reinforcement material that has a stack in the table.
  bool IsReinforceParts() const;

  // Research points, medals and money for categories 3, 4 and 5, else the
  // stack's own count.
  int64_t GetStock() const;
  // Changes the table's stack (never below 0, saturating at the int range)
  // or, for the currencies, the wallet by the record's first data value
  // times num; then the game-state marks of the item's kind. The event,
  // script and "found" steps swallow their failures so the change stands.
  // Whatever changed, StockRedrawHook runs once when the change ends, also
  // when it fails.
  void AddStock(int64_t num);
  void SubStock(int64_t num) { AddStock(-num); }
  // Has the base screen draw its picture again after a stock change, so
  // that the change shows. The base screen (GameForm) installs it when one
  // is made; until then no base screen exists and nothing is drawn.
  static inline std::function<void(AppData&)> StockRedrawHook;

  // Same stack: same index and quality.
  bool Equals(const std::shared_ptr<Item>& item) const;

  // Save record: int item id, byte quality, int stock (a byte in saves
  // before version 15).
  void Serialize(const orvel::OutputStreamPtr& os) const;
  void Deserialize(const orvel::InputStreamPtr& stream);
  // Upload record: int item id, and a byte quality for a kind with quality.
  void SerializeUpload(const orvel::OutputStreamPtr& os) const;
  void DeserializeUpload(const orvel::InputStreamPtr& stream);

  // Index into the owned stacks (AppData::GetItemIndex), -1 for none.
  int32_t id_ = -1;
  int32_t itemId_ = -1;
  int32_t quality_ = 0;
  int32_t stock_ = 0;

 private:
  void addKindMarks(int64_t num);

  std::shared_ptr<ItemData> data_;
};

using ItemPtr = std::shared_ptr<Item>;

}  // namespace game
