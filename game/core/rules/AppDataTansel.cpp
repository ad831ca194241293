// The banded lottery pools the shop restock draws from, and the restock of
// the merchant Tansel's goods. Every draw goes through the shared
// generator in a fixed order, so one saved seed gives one restock.

#include <algorithm>

#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/rules/AppDataLotCandidate.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/AttributeData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// Highest level first; equal levels keep their order.
void SortByLevel(std::vector<AppData::LotCandidate>& list) {
  // The order must be stable because the draw returns an index into this list. With equal levels
  // in an unspecified order, the same seed could pick a different candidate.
  std::stable_sort(list.begin(), list.end(),
                   [](const AppData::LotCandidate& a, const AppData::LotCandidate& b) { return a.level > b.level; });
}

// The first kind of record the pack holds decides. A pack with none of the three counts as rarity
// 0, so its weight is not halved in the draw.
int32_t RarityOf(const DataPack& pack) {
  if (const auto item = pack.GetItemData()) return item->rare_;
  if (const auto parts = pack.GetPartsData()) return parts->rare_;
  if (const auto plane = pack.GetPlaneData()) return plane->rare_;
  return 0;
}

// Draws num = a / 100, plus 1 with a chance of a mod 100 in 100.
int32_t DrawCount(int32_t a) {
  // The remainder is a percentage: 250 gives 2 and in half the cases 3, while 600 gives exactly 6.
  // The generator is called even when the remainder is 0, so each call uses up one draw and the
  // later ones keep their places in the sequence.
  const int32_t count = a / 100;
  return Util::Random(100) < a % 100 ? count + 1 : count;
}

}  // namespace

// Both lists are taken by value because they are sorted and the sub-list is used up. The main list
// is topped up from the sub-list, each candidate is weighted by its distance from the top level,
// and one weighted draw decides. No candidates means no value and no draw.
std::optional<DataPack> AppDataRules::RandomChoiceData(std::vector<LotCandidate> mainList,
                                                  std::vector<LotCandidate> subList, int32_t candidateNumMin) const {
  if (mainList.empty() && subList.empty()) return std::nullopt;
  // One candidate stands for all: the weighting below is chosen once, so a call must not mix
  // items, parts and planes.
  const int32_t type = (mainList.empty() ? subList : mainList).front().pack.type_;
  SortByLevel(mainList);
  SortByLevel(subList);
  int32_t level = subList.empty() ? 1 : subList.front().level;
  // Whole levels move over, never part of one, so the minimum may be exceeded. With 7 in the main
  // list, a minimum of 10 and sub-levels 5, 5, 5, 5, 3, all four fives move and the 3 stays
  // behind. Levels without a candidate are stepped over by the decrement.
  while (static_cast<int32_t>(mainList.size()) < candidateNumMin && !subList.empty()) {
    while (!subList.empty() && subList.front().level == level) {
      mainList.push_back(subList.front());
      subList.erase(subList.begin());
    }
    --level;
  }
  if (mainList.empty()) return std::nullopt;

  int32_t base = 0;
  int32_t offset = 0;
  int32_t damp = 0;
  switch (type) {
    case DataPack::TYPE_ITEM_DATA:
      // The offset lets items down to two levels below the top keep the full 1000; three below
      // gets 800, four below 640. Parts drop faster: 800, 200, 50 for one, two and three levels
      // below.
      base = 800, offset = -2, damp = 80;
      break;
    case DataPack::TYPE_PARTS_DATA:
      base = 800, damp = 25;
      break;
    case DataPack::TYPE_PLANE_DATA:
      base = 800, damp = 80;
      break;
    default:
      break;
  }
  // The front is the highest level only while the sub-list lies below the main list, as
  // RandomChoiceEgg builds them. The list is not sorted again after the top-up.
  const int32_t top = mainList.front().level;
  IntArray weights(static_cast<int32_t>(mainList.size()));
  int64_t total = 0;
  for (size_t i = 0; i < mainList.size(); ++i) {
    const LotCandidate& c = mainList[i];
    int32_t d = top - c.level + offset;
    // Planes stop losing weight five levels down: 800, 640, 512, 409, 327. The floor of 327
    // further down is that last step.
    if (type == DataPack::TYPE_PLANE_DATA) d = std::min(d, 5);
    int32_t w = 1000;
    if (d == 1) {
      w = base;
    } else if (d >= 2) {
      w = base;
      for (int32_t k = 1; k < d; ++k) w = w * damp / 100;
      if (type == DataPack::TYPE_PLANE_DATA) w = std::max(w, 327);
    }
    if (const auto parts = c.pack.GetPartsData(); parts && parts->attribute_ == AttributeData::ID_BEEM) w *= 2;
    // Each point of rarity halves the weight, so rarity 2 turns 1000 into 250. The minimum of 1
    // afterwards keeps even the rarest candidate in the draw.
    for (int32_t k = 0; k < RarityOf(c.pack) && w > 0; ++k) w = w * 50 / 100;
    w = std::max(w, 1);
    weights[static_cast<int32_t>(i)] = w;
    total += w;
  }
  const int32_t choice = Util::RandomChoice(weights, total);
  if (choice < 0) return std::nullopt;
  return mainList[static_cast<size_t>(choice)].pack;
}

// Every seed has the same chance, and its state is not looked at, so one not yet found can come
// up. Without seeds the result is null and the generator is not touched.
std::shared_ptr<ItemData> AppDataRules::RandomChoiceSeed(bool /*lottery*/, bool /*premium*/) const {
  std::vector<std::shared_ptr<ItemData>> seeds;
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    const auto& d = itemData_[i];
    if (d && d->category_ == ItemData::CATEGORY_ITEM && d->Check(ItemData::FLAG_SEED)) seeds.push_back(d);
  }
  if (seeds.empty()) return nullptr;
  return seeds[static_cast<size_t>(Util::Random(static_cast<int32_t>(seeds.size())))];
}

std::shared_ptr<ItemData> AppDataRules::RandomChoiceEgg(bool lottery, bool premium, bool weak) const {
  int32_t high = GetHighValueFromMaterial();
  int32_t low = 0;
  if (premium) {
    // Premium narrows the band to a single value, one above the current best but no higher than
    // the overall one. Eggs below it become the sub-list, which steps in when nothing has exactly
    // that value.
    high = std::min(high + 1, GetHighValueFromMaterialAll());
    low = high;
  }
  // Weak keeps 60 to 100 percent of the upper limit, rounded down but at least 1: a limit of 5
  // with the lowest roll becomes 3.
  if (weak) high = std::max(1, high * (60 + Util::Random(41)) / 100);
  std::vector<LotCandidate> mainList;
  std::vector<LotCandidate> subList;
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    const auto& d = itemData_[i];
    if (!d || d->category_ != ItemData::CATEGORY_MATERIAL || !d->Check(ItemData::FLAG_EGG)) continue;
    if (lottery ? !d->isLottery_ : d->state_ == BaseData::STATE_UNFINDED) continue;
    const int32_t v = d->GetValue(lottery);
    if (v < 0) continue;
    if (low <= v && v <= high) {
      mainList.push_back({DataPack(d), v});
    } else if (v < low) {
      subList.push_back({DataPack(d), v});
    }
  }
  const auto chosen = RandomChoiceData(std::move(mainList), std::move(subList), premium ? 1 : 10);
  return chosen ? chosen->GetItemData() : nullptr;
}

void AppDataRules::ResetTanselShop() {
  // The next seed is drawn first and stored at once, so the following restock differs while a
  // reload of the same save repeats this one. Adding, removing or moving a draw below changes what
  // a stored seed yields.
  Util::Randomize(save_->ints[SAVEI_TANSEL_SEED]);
  save_->ints[SAVEI_TANSEL_SEED] = Util::Random(2147483647);

  // Goods with 1 in their second option survive the restock; the rest make room.
  std::erase_if(shopGoods_, [](const DataPack& goods) { return goods.opt_.size() < 2 || goods.opt_[1] != 1; });

  const int32_t rank = save_->ints[SAVEI_RANK];
  const int32_t itemNum = DrawCount(orvel::Graph::Easing(250, 600, 20, rank, 0));
  const int32_t partsNum = DrawCount(orvel::Graph::Easing(100, 250, 20, rank, 0));

  const auto egg = Util::Random(2) != 0 ? RandomChoiceSeed(false, false) : RandomChoiceEgg(false, false, false);
  if (egg) AddShopGoods(DataPack(std::make_shared<Item>(egg)), 1, false);

  // Items: closer to the best value of their group weigh more.
  std::vector<std::shared_ptr<ItemData>> items;
  int32_t hi = 0;
  int32_t lo = 0;
  for (int32_t i = 0; i < itemData_.Length(); ++i) {
    const auto& d = itemData_[i];
    if (!d || !d->isSaleTansel_ || d->state_ != BaseData::STATE_FINDED) continue;
    items.push_back(d);
    // Seeds and eggs are on offer but do not raise the best value, so their own values cannot push
    // down the weights of ordinary goods.
    if (d->Check(ItemData::FLAG_SEED) || d->Check(ItemData::FLAG_EGG)) continue;
    int32_t& best = d->category_ == ItemData::CATEGORY_MATERIAL ? hi : lo;
    best = std::max(best, d->GetValue(true));
  }
  auto itemTop = [&](const ItemData& d) { return d.category_ == ItemData::CATEGORY_MATERIAL ? hi : lo; };
  IntArray itemWeights(static_cast<int32_t>(items.size()));
  for (size_t i = 0; i < items.size(); ++i) {
    int32_t w = 100;
    // Each step below the best takes a tenth, rounded down: three steps give 90, 81, 72.
    for (int32_t k = items[i]->GetValue(true); k < itemTop(*items[i]); ++k) w = w * 90 / 100;
    itemWeights[static_cast<int32_t>(i)] = w;
  }

  // Parts: closer to the best value of their category weigh more.
  std::vector<std::shared_ptr<PartsData>> parts;
  std::vector<int32_t> partsWeights;
  for (int32_t c = 0; c < partsDataTable_.Length(); ++c) {
    const auto& row = partsDataTable_[c];
    if (row.IsNull()) continue;
    std::vector<std::shared_ptr<PartsData>> offered;
    int32_t best = 0;
    for (int32_t i = 0; i < row.Length(); ++i) {
      const auto& d = row[i];
      if (!d || !d->isSaleTansel_ || d->state_ != BaseData::STATE_FINDED || !d->CheckAcquirePossible()) continue;
      offered.push_back(d);
      best = std::max(best, d->GetValue());
    }
    for (const auto& d : offered) {
      // Each category is measured against its own best, so a weak category still offers its top
      // part at 100. One, two and three steps below give 75, 56, 42.
      int32_t w = 100;
      for (int32_t k = d->GetValue(); k < best; ++k) w = w * 75 / 100;
      parts.push_back(d);
      partsWeights.push_back(w);
    }
  }
  IntArray partsWeightArray(static_cast<int32_t>(partsWeights.size()));
  for (size_t i = 0; i < partsWeights.size(); ++i) partsWeightArray[static_cast<int32_t>(i)] = partsWeights[i];

  for (int32_t n = 0; n < itemNum; ++n) {
    const int32_t choice = Util::RandomChoice(itemWeights);
    if (choice < 0) break;
    // A zero weight takes the entry out of later draws, so one restock does not pick the same
    // record twice. Once nothing is left to draw, the negative choice ends the loop early.
    itemWeights[choice] = 0;
    const auto& d = items[static_cast<size_t>(choice)];
    // Rare items come as a single copy, items at least two below the best as one to three, others
    // as one or two. Each copy is its own Item with its own quality roll.
    const int32_t k = d->rare_ >= 1 ? 1 : d->GetValue(true) <= itemTop(*d) - 2 ? 3 : 2;
    const int32_t copies = Util::Random(k) + 1;
    for (int32_t i = 0; i < copies; ++i) {
      auto item = std::make_shared<Item>(d);
      item->SetRandomQuality(0);
      AddShopGoods(DataPack(item), 1, false);
    }
  }
  for (int32_t n = 0; n < partsNum; ++n) {
    const int32_t choice = Util::RandomChoice(partsWeightArray);
    if (choice < 0) break;
    partsWeightArray[choice] = 0;
    auto made = std::make_shared<Parts>(parts[static_cast<size_t>(choice)]);
    made->SetRandomAttribute(-1, 80);
    made->SetRandomQuality();
    AddShopGoods(DataPack(made), 1, false);
  }

  // Back to the clock, or every later draw in the game would follow from the saved seed.
  Util::Randomize(orvel::JSystem::CurrentTimeMillis());
}

}  // namespace game
