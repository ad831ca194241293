// Rewards named by a random-table id instead of a fixed record: tables,
// map events and drops give a material, part, tool, money and so on drawn
// when the reward is handed out.

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/rules/AppDataLotCandidate.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// A tool or cash-box pool: category CATEGORY_ITEM, cash boxes or not.
std::shared_ptr<ItemData> ChooseToolPool(const AppData& app, bool lottery, bool premium, bool cashBox) {
  // Without premium the main list takes values from 0 up to the material level. With premium it
  // takes just one value, a step above that level but capped by the overall maximum: a level of 3
  // with a maximum of 5 gives 4 to 4, and at 5 it stays 5.
  int32_t high = app.GetHighValueFromMaterial();
  int32_t low = 0;
  if (premium) {
    high = std::min(high + 1, app.GetHighValueFromMaterialAll());
    low = high;
  }
  std::vector<AppData::LotCandidate> mainList;
  std::vector<AppData::LotCandidate> subList;
  const auto& table = app.itemDataTable_;
  // A table too short to have this category gives an empty row, so the loop finds nothing and the
  // draw works on two empty lists.
  const auto row = ItemData::CATEGORY_ITEM < table.Length() ? table[ItemData::CATEGORY_ITEM]
                                                            : sys::Array<std::shared_ptr<ItemData>>(0);
  for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
    const auto& d = row[i];
    // A lottery draw goes by isLottery_ alone and ignores state_; other draws leave out records
    // still in STATE_UNFINDED.
    if (!d || (lottery ? !d->isLottery_ : d->state_ == BaseData::STATE_UNFINDED)) continue;
    if (d->Check(ItemData::FLAG_CASHBOX) != cashBox) continue;
    const int32_t v = d->GetValue(lottery);
    if (v < 0) continue;
    if (low <= v && v <= high) {
      mainList.push_back({DataPack(d), v});
    } else if (v < low) {
      // Reached only with premium, since low is otherwise 0 and negative values are already gone.
      // Values above high go into neither list.
      subList.push_back({DataPack(d), v});
    }
  }
  const auto chosen = app.RandomChoiceData(std::move(mainList), std::move(subList), premium ? 3 : 10);
  return chosen ? chosen->GetItemData() : nullptr;
}

// Packs a record with its count as the option. A missing record gives no reward, and the 64-bit
// count is clamped before narrowing, so a large sum stops at INT32_MAX instead of wrapping.
std::optional<DataPack> Counted(const std::shared_ptr<ItemData>& record, int64_t count) {
  if (!record) return std::nullopt;
  DataPack pack(record);
  pack.SetOption(static_cast<int32_t>(std::clamp<int64_t>(count, 0, INT32_MAX)));
  return pack;
}

}  // namespace

std::shared_ptr<ItemData> AppDataRules::RandomChoiceTool(bool lottery, bool premium) const {
  return ChooseToolPool(App(), lottery, premium, false);
}

std::shared_ptr<ItemData> AppDataRules::RandomChoiceCashBox(bool lottery, bool premium) const {
  return ChooseToolPool(App(), lottery, premium, true);
}

// Returns {id, count} for a cash item whose total price suits a drawn budget, or an empty array
// when nothing qualifies. The budget is 75% or 125% of a money draw.
IntArray AppDataRules::RandomChoiceCashItem(bool weak) const {
  const int64_t budget = RandomChoiceMoney() * (weak ? 75 : 125) / 100;
  std::vector<std::shared_ptr<ItemData>> cash;
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    if (itemData_[i] && itemData_[i]->Check(ItemData::FLAG_CASH)) cash.push_back(itemData_[i]);
  }
  // Cheapest first, because the loop below treats index 0 as the entry that may cost more than the
  // budget.
  std::stable_sort(cash.begin(), cash.end(),
                   [](const auto& a, const auto& b) { return a->GetBasePrice() < b->GetBasePrice(); });
  std::vector<std::array<int32_t, 3>> choices;  // {id, count, weight}
  for (size_t k = 0; k < cash.size(); ++k) {
    const int64_t p = cash[k]->GetBasePrice();
    int32_t n = 1;
    // The three rolls are independent, so n ends between 1 and 4. With p 100 and a budget of 350
    // all three are made, and the count can reach 4.
    if (p < budget && Util::Random(100) < 50) n = 2;
    if (2 * p < budget && Util::Random(100) < 50) ++n;
    if (3 * p < budget && Util::Random(100) < 50) ++n;
    // The budget as a percentage of the total price; 100 or more means it is affordable. A price
    // of 0 gives 0, which keeps the entry out and avoids dividing by zero.
    int64_t f = p * n == 0 ? 0 : budget * 100 / (p * n);
    if (k != 0 && f < 100) continue;
    // Choices far below the budget lose weight, down to 25. A budget of 500 against a total of 200
    // gives 250, so the weight is 100 - 50 / 10 = 95; at 950 and above it is 25.
    if (f > 200) f = std::max<int64_t>(100 - (f - 200) / 10, 25);
    f = std::min<int64_t>(f, 100);
    if (f > 0) choices.push_back({cash[k]->id_, n, static_cast<int32_t>(f)});
  }
  if (choices.empty()) return IntArray();
  int32_t total = 0;
  for (const auto& c : choices) total += c[2];
  // Weighted draw by running sum: with weights 100, 95 and 25 a roll of 150 passes the first (100)
  // and stops at the second (195).
  const int32_t r = Util::Random(total);
  int32_t sum = 0;
  for (const auto& c : choices) {
    sum += c[2];
    if (sum > r) return IntArray{c[0], c[1]};
  }
  return IntArray();
}

// Turns a random id into a record and its count, without making the item itself. An id that is not
// random, or a draw that finds nothing, gives nullopt. The stage matters only to materials and may
// be null.
std::optional<DataPack> AppDataRules::GetRandomItem(int32_t randomId, const StageData* stage) const {
  if (!ItemData::IsRandomId(randomId)) return std::nullopt;
  auto fixed = [this](int32_t id, int64_t count) -> std::optional<DataPack> {
    if (id < 0 || id >= itemData_.Length()) return std::nullopt;
    return Counted(itemData_[id], count);
  };
  auto cashItem = [&fixed](const IntArray& choice) -> std::optional<DataPack> {
    if (choice.IsNull() || choice.Length() < 2) return std::nullopt;
    return fixed(choice[0], choice[1]);
  };
  switch (randomId) {
    case ItemData::RANDOM_MATERIAL: {
      std::vector<std::shared_ptr<ItemData>> records;
      std::vector<int32_t> weights;
      // With -1 the land weights are skipped and every material starts from 100.
      const int32_t landform = stage != nullptr ? stage->GetLandform() : -1;
      for (int32_t i = 0; i < itemData_.Length(); ++i) {
        const auto& d = itemData_[i];
        if (!d || d->state_ == BaseData::STATE_UNFINDED || d->category_ != ItemData::CATEGORY_MATERIAL ||
            d->Check(ItemData::FLAG_EGG)) {
          continue;
        }
        int32_t w = 100;
        if (landform >= 0 && !d->relationalLand_.IsNull() && d->relationalLand_.Length() > landform) {
          w = d->relationalLand_[landform];
        }
        // Each step of rarity halves the weight: a land weight of 50 with rare_ 2 becomes 25, then
        // 12. Enough steps bring it to 0.
        for (int32_t r = 0; r < d->rare_ && w > 0; ++r) w /= 2;
        // Records of weight 0 are listed too, so an index into the weights is also the index into
        // records.
        records.push_back(d);
        weights.push_back(std::max(w, 0));
      }
      IntArray ratio(static_cast<int32_t>(weights.size()));
      for (size_t k = 0; k < weights.size(); ++k) ratio[static_cast<int32_t>(k)] = weights[k];
      const int32_t chosen = RandomChoice(ratio);
      if (chosen < 0) return std::nullopt;
      return Counted(records[static_cast<size_t>(chosen)], 1);
    }
    case ItemData::RANDOM_EGG:
      return Counted(RandomChoiceEgg(false, false, false), 1);
    case ItemData::RANDOM_PARTS: {
      const auto model = RandomChoiceParts(-1, false, false);
      if (!model) return std::nullopt;
      DataPack pack(model);
      pack.SetOption(1);
      return pack;
    }
    case ItemData::RANDOM_CASH:
      return cashItem(RandomChoiceCashItem(false));
    case ItemData::RANDOM_MONEY:
      return fixed(ItemData::ID_MONEY, RandomChoiceMoney());
    case ItemData::RANDOM_DATA:
      return fixed(ItemData::ID_POINT, RandomChoicePoint());
    case ItemData::RANDOM_MEDAL:
      return fixed(ItemData::ID_MEDAL, RandomChoiceMedal());
    case ItemData::RANDOM_SEED:
      return Counted(RandomChoiceSeed(false, false), 1);
    case ItemData::RANDOM_TOOL:
      return Counted(RandomChoiceTool(false, false), 1);
    case ItemData::RANDOM_CASHBOX:
      return Counted(RandomChoiceCashBox(false, false), 1);
    case ItemData::RANDOM_ETC: {
      // Out of 100: material 60, egg 5, tool 20, cash 5, seed 5, parts 5. None of these leads back
      // to RANDOM_ETC, so the call below nests only once.
      const int32_t r = Util::Random(100);
      const int32_t as = r < 60   ? ItemData::RANDOM_MATERIAL
                         : r < 65 ? ItemData::RANDOM_EGG
                         : r < 85 ? ItemData::RANDOM_TOOL
                         : r < 90 ? ItemData::RANDOM_CASH
                         : r < 95 ? ItemData::RANDOM_SEED
                                  : ItemData::RANDOM_PARTS;
      return GetRandomItem(as, stage);
    }
    case ItemData::RANDOM_EGG2:
      return Counted(RandomChoiceEgg(false, false, true), 1);
    case ItemData::RANDOM_CASH2:
      return cashItem(RandomChoiceCashItem(true));
    case ItemData::RANDOM_MEDAL2:
      return fixed(ItemData::ID_MEDAL, 5);
    default:
      return std::nullopt;
  }
}

std::optional<DataPack> AppDataRules::MakeRandomItem(int32_t randomId, int32_t num, int32_t attribute, bool rare,
                                                     const StageData* stage) const {
  // An attributeRatio of -1 selects the SetRandomAttribute call that takes no ratio.
  return MakeRandomItem(randomId, num, attribute, rare, -1, stage);
}

// Draws up to ten times until a reward is allowed, then builds a Parts or Item with its own random
// quality. Empty draws and refused rare records each use up an attempt; after ten, a random seed
// is given instead.
std::optional<DataPack> AppDataRules::MakeRandomItem(int32_t randomId, int32_t num, int32_t attribute, bool rare,
                                                int32_t attributeRatio, const StageData* stage) const {
  num = std::max(num, 1);
  if (!ItemData::IsRandomId(randomId)) return std::nullopt;
  for (int32_t attempt = 0; attempt < 10; ++attempt) {
    const auto drawn = GetRandomItem(randomId, stage);
    if (!drawn) continue;
    const int32_t drawnCount = drawn->opt_.empty() ? 1 : drawn->opt_[0];
    // The requested number multiplies the drawn count, in 64 bits so that it cannot wrap: num 3
    // with a draw of 5 medals gives 15. A drawn count of 0 still gives 1.
    const int32_t count = static_cast<int32_t>(std::clamp<int64_t>(int64_t{num} * drawnCount, 1, INT32_MAX));
    if (const auto model = drawn->GetPartsData()) {
      if (model->rare_ >= 1 && !rare) continue;
      auto parts = std::make_shared<Parts>(model);
      parts->SetRandomQuality();
      if (attributeRatio == -1) {
        parts->SetRandomAttribute(attribute);
      } else {
        parts->SetRandomAttribute(attribute, attributeRatio);
      }
      DataPack pack(parts);
      pack.SetOption(count);
      return pack;
    }
    if (const auto record = drawn->GetItemData()) {
      if (record->rare_ >= 1 && !rare) continue;
      auto item = std::make_shared<Item>(record);
      item->SetRandomQuality(0);
      DataPack pack(item);
      pack.SetOption(count);
      return pack;
    }
  }
  // The fallback takes records by FLAG_SEED alone, without looking at state_ or rare_, and gives
  // num of them.
  std::vector<std::shared_ptr<ItemData>> seeds;
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    if (itemData_[i] && itemData_[i]->Check(ItemData::FLAG_SEED)) seeds.push_back(itemData_[i]);
  }
  // A table without seed records has nothing to fall back on.
  if (seeds.empty()) return std::nullopt;
  DataPack pack(std::make_shared<Item>(seeds[static_cast<size_t>(Util::Random(static_cast<int32_t>(seeds.size())))]));
  pack.SetOption(num);
  return pack;
}

}  // namespace game
