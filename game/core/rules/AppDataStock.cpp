// Belongings and the store: owned parts and item stacks, the store figures
// and the goods over capacity, and the shop goods.

#include <algorithm>
#include <limits>

#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/data/FloorData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SpecialEffectData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Keeps the lists of owned parts and item stacks, compares their total with the room the hangar's
// store floors give, and lists the goods that don't fit. Adding or removing parts ends in a store
// update unless updates are switched off. The update counts goods and capacity, writes both to the
// save, tracks the start and end of an overflow, and rebuilds the overflow list from the cheapest
// goods up. Shop goods are a separate list in which equal items share one entry.
constexpr int32_t EVENT_FIRE_PARTS = 225;
constexpr int32_t ATTRIBUTE_FIRE = 1;

// Sums are made in 64 bits and clamped on the way out: 3000000000 becomes 2147483647 instead of
// wrapping to a negative count.
int32_t SaturateInt(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

// With acquire off, the parts only join the list. With it on, the first-time flags, special
// effects, have count and fire event are handled too, and parts must not be null.
void AppDataRules::AddStockParts(const std::shared_ptr<Parts>& parts, bool acquire) {
  parts_.push_back(parts);
  if (acquire) {
    if (parts->IsArms()) {
      save_->ints[SAVEI_GET_ARMS] = 1;
    } else if (parts->IsParts()) {
      save_->ints[SAVEI_GET_PARTS] = 1;
    }
    if (!parts->specialEffects_.IsNull()) {
      for (int32_t i = 0; i < parts->specialEffects_.Length(); ++i) {
        const IntArray& effect = parts->specialEffects_[i];
        if (effect.IsNull() || effect.Length() == 0) continue;
        const int32_t id = effect[0];
        // The first number of an effect row is its id; ids outside the table are passed over.
        if (id >= 0 && id < specialEffectData_.Length() && specialEffectData_[id]) {
          specialEffectData_[id]->ChangeState(BaseData::STATE_FINDED);
        }
      }
    }
    if (const auto data = parts->GetData()) data->haveCount_ = std::min(data->haveCount_ + 1, PartsData::HAVE_COUNT_MAX);
    if (parts->attribute_ == ATTRIBUTE_FIRE && Check(FLAG_YARROW) && !CheckAlreadyEvent(EVENT_FIRE_PARTS)) {
      try {
        App().ExecEvent(EVENT_FIRE_PARTS, parts->GetName());
      } catch (const std::exception&) {
        // The part is got whatever its event does.
      }
    }
  }
  // Comes last because the store count includes parts_.size(), which must already hold the new
  // entry.
  if (updateStoreEnable_) UpdateStore();
}

// Removes by pointer, so equal parts held as another object stay. Parts that aren't in the list
// change nothing, though the store is still updated.
void AppDataRules::SubStockParts(const std::shared_ptr<Parts>& parts) {
  const auto it = std::find(parts_.begin(), parts_.end(), parts);
  if (it != parts_.end()) parts_.erase(it);
  if (updateStoreEnable_) UpdateStore();
}

std::shared_ptr<Item> AppDataRules::GetItem(int32_t itemId, int32_t quality) const {
  const int32_t index = GetItemIndex(itemId, quality);
  if (index < 0 || static_cast<size_t>(index) >= items_.size()) return nullptr;
  return items_[static_cast<size_t>(index)];
}

// Sums the stock over the qualities in the item's index row; an unknown id or an empty row gives
// 0.
int64_t AppDataRules::GetStockItem(int32_t itemId) const {
  if (itemIndexTable_.IsNull() || itemId < 0 || itemId >= itemIndexTable_.Length()) return 0;
  const IntArray& row = itemIndexTable_[itemId];
  if (row.IsNull()) return 0;
  int64_t sum = 0;
  for (int32_t quality = 0; quality < row.Length(); ++quality) sum += GetStockItem(itemId, quality);
  return sum;
}

int64_t AppDataRules::GetStockItem(int32_t itemId, int32_t quality) const {
  const auto item = GetItem(itemId, quality);
  return item ? item->GetStock() : 0;
}

void AppDataRules::AddStockItem(int32_t itemId, int32_t quality, int64_t stock) {
  // With no stack for this id and quality, the stock is dropped without an error.
  if (const auto item = GetItem(itemId, quality)) item->AddStock(stock);
}

// Parts count one each and store items count by stock: three parts with stacks of 10 and 5 make
// 18.
int32_t AppDataRules::GetStoreItemNum() const {
  int64_t num = static_cast<int64_t>(parts_.size());
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    const auto& data = itemData_[i];
    if (data && data->Check(ItemData::FLAG_STORE)) num += GetStockItem(data->id_);
  }
  return SaturateInt(num);
}

int32_t AppDataRules::GetStoreItemMax() const {
  if (!hangar_ || hangar_->floors_.IsNull()) return 0;
  int64_t max = 0;
  for (int32_t row = 0; row < hangar_->floors_.Length(); ++row) {
    const auto& places = hangar_->floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      // Only finished floors whose model has the store flag give room; the first number of the
      // model's data is their capacity.
      if (!floor || floor->state_ != HangarFloor::STATE_BUILT) continue;
      const auto model = floor->GetData();
      if (!model || !model->Check(FloorData::FLAG_STORE)) continue;
      const IntTable& data = model->data_;
      if (data.IsNull() || data.Length() == 0 || data[0].IsNull() || data[0].Length() == 0) continue;
      max += data[0][0];
    }
  }
  return SaturateInt(max);
}

// Returns true only on the call in which an overflow begins. While it lasts, further calls keep
// the flag and the sweep time as they are, so the time still marks its start.
bool AppDataRules::UpdateStore() {
  const int32_t num = GetStoreItemNum();
  const int32_t max = GetStoreItemMax();
  save_->ints[SAVEI_STORE_ITEM_NUM] = num;
  save_->ints[SAVEI_STORE_ITEM_MAX] = max;
  bool started = false;
  if (save_->ints[SAVEI_STORE_OVERFLOW] == 0) {
    if (num > max) {
      save_->ints[SAVEI_STORE_OVERFLOW] = 1;
      save_->lngs[SAVEL_SWEEP_TIME] = GetTimeMillis();
      started = true;
    }
  } else if (num <= max) {
    save_->ints[SAVEI_STORE_OVERFLOW] = 0;
  }
  // Cleared before the early return, so no old entries remain once the goods fit again.
  overflowGoods_.clear();
  if (num <= max) return started;

  struct Candidate {
    int64_t key;
    std::shared_ptr<Item> item;
    std::shared_ptr<Parts> parts;
  };
  std::vector<Candidate> candidates;
  const int32_t openBox = save_->ints[SAVEI_OPEN_BOX_ITEM];
  for (const auto& item : items_) {
    if (!item || item->GetStock() <= 0) continue;
    const auto data = item->GetData();
    if (!data || !data->Check(ItemData::FLAG_STORE)) continue;
    // Goods with the lowest key leave first. This high key holds back items that aren't materials,
    // and the box waiting to be opened.
    int64_t key = 1000000000;
    // The box waiting to be opened is named by its item id.
    if (data->category_ == ItemData::CATEGORY_MATERIAL && item->itemId_ != openBox) {
      // Rank outweighs price: rank 2 at a price of 5000 gives 50 + 20000000 = 20000050, ahead of
      // rank 3 at a price of 0 with 30000000.
      key = item->GetPurchasePrice() / 100 + int64_t{item->GetRank()} * 10000000;
    }
    candidates.push_back({key, item, nullptr});
  }
  for (const auto& parts : parts_) {
    if (!parts) continue;
    int64_t key = parts->GetPurchasePrice() / 100 + int64_t{parts->GetValue()} * 10000000;
    // Parts in a workshop task get 2147483647, which puts them behind even the held-back items.
    if (IsPartsWorking(parts)) key = std::numeric_limits<int32_t>::max();
    candidates.push_back({key, nullptr, parts});
  }
  // Equal keys keep their order from above, so items go before parts.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const Candidate& a, const Candidate& b) { return a.key < b.key; });

  // With 18 goods and room for 12, the excess is 6: a first stack of 4 goes whole and the next
  // gives 2.
  int64_t excess = int64_t{num} - max;
  for (const auto& c : candidates) {
    if (excess <= 0) break;
    if (c.item) {
      const int64_t n = std::min(excess, c.item->GetStock());
      // The entry holds a copy of the stack, with the surplus amount as its option; stock itself
      // is not reduced here.
      overflowGoods_.push_back(DataPack(std::make_shared<Item>(*c.item)).SetOption(static_cast<int32_t>(n)));
      excess -= n;
    } else {
      overflowGoods_.push_back(DataPack(c.parts).SetOption(1));
      excess -= 1;
    }
  }
  return started;
}

// Compares the task's target by pointer; a task type of -1 means the floor has no task.
bool AppDataRules::IsPartsWorking(const std::shared_ptr<Parts>& parts) const {
  if (!hangar_ || hangar_->floors_.IsNull()) return false;
  for (int32_t row = 0; row < hangar_->floors_.Length(); ++row) {
    const auto& places = hangar_->floors_[row];
    if (places.IsNull()) continue;
    for (int32_t i = 0; i < places.Length(); ++i) {
      const auto& floor = places[i];
      if (floor && floor->laboTask_.type_ != -1 && floor->laboTask_.target_.data_ == parts) return true;
    }
  }
  return false;
}

// Switching off lets many parts be moved without a recount each time; switching on recounts once
// to catch up.
void AppDataRules::SetUpdateStore(bool enable) {
  updateStoreEnable_ = enable;
  if (enable) UpdateStore();
}

// Option 0 of an entry is its count and option 1 its important mark. Adding 2 to an item entry of
// 3 makes 5, and a mark once set is not cleared by a later unimportant add.
void AppDataRules::AddShopGoods(const DataPack& goods, int32_t num, bool important) {
  if (goods.type_ == DataPack::TYPE_ITEM) {
    const auto item = goods.GetItem();
    for (auto& entry : shopGoods_) {
      const auto held = entry.GetItem();
      if (!held || !item || held->itemId_ != item->itemId_ || held->quality_ != item->quality_) continue;
      if (entry.opt_.size() < 2) entry.opt_.resize(2);
      entry.opt_[0] = SaturateInt(int64_t{entry.opt_[0]} + num);
      if (important) entry.opt_[1] = 1;
      return;
    }
  }
  DataPack copy(goods);
  // Parts don't merge, so each entry counts 1 whatever num says. The options go on the copy,
  // leaving the caller's goods unchanged.
  copy.SetOption(goods.type_ == DataPack::TYPE_PARTS ? 1 : num, important ? 1 : 0);
  shopGoods_.push_back(std::move(copy));
}

void AppDataRules::DelShopGoods(const DataPack& goods, int32_t num) {
  for (auto it = shopGoods_.begin(); it != shopGoods_.end(); ++it) {
    if (!DataPack::Equals(&*it, &goods)) continue;
    if (it->opt_.empty()) it->opt_.resize(1);
    it->opt_[0] = SaturateInt(int64_t{it->opt_[0]} - num);
    if (it->opt_[0] < 1) {
      shopGoods_.erase(it);
      // Must leave at once, since the erase has made the iterator invalid.
      return;
    }
  }
}

}  // namespace game
