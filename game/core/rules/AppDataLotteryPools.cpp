// The banded pools of materials and part models: the records the player
// has found (or the lottery's records) up to the best value owned.

#include <algorithm>
#include <memory>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/rules/AppDataLotCandidate.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/model/DataPack.h"

namespace game {

namespace {

// Draws a random material or part model from value bands set by the player's best level. Each draw
// sorts the offered records into a main list inside the band and a sub list below it, then hands
// both to RandomChoiceData with a minimum. The lottery flag decides what is offered: the lottery's
// records whether found or not, or else the records already found.
template <class T>
bool Offered(const T& record, bool lottery) {
  return lottery ? record.isLottery_ : record.state_ != BaseData::STATE_UNFINDED;
}

bool PartsPass(const PartsData& d, bool lottery) { return d.isEnable_ && Offered(d, lottery) && d.CheckAcquirePossible(); }

}  // namespace

// Eggs and materials with a composeDurability_ other than -1 are never drawn.
std::shared_ptr<ItemData> AppDataRules::RandomChoiceMaterial(bool lottery, bool premium) const {
  int32_t high = GetHighValueFromMaterial();
  int32_t low = 0;
  if (premium) {
    // Premium aims at exactly one level above the best, capped at the highest existing. With a
    // best of 6 and a ceiling of 9 only level 7 enters the main list, and lower levels go to the
    // sub list. Otherwise low is 0 and the sub list stays empty.
    high = std::min(high + 1, GetHighValueFromMaterialAll());
    low = high;
  }
  std::vector<LotCandidate> mainList;
  std::vector<LotCandidate> subList;
  const auto row = ItemData::CATEGORY_MATERIAL < itemDataTable_.Length() ? itemDataTable_[ItemData::CATEGORY_MATERIAL]
                                                                          : Array<std::shared_ptr<ItemData>>(0);
  for (int32_t i = 0; !row.IsNull() && i < row.Length(); ++i) {
    const auto& d = row[i];
    if (!d || !Offered(*d, lottery) || d->Check(ItemData::FLAG_EGG) || d->composeDurability_ != -1) continue;
    const int32_t v = d->GetValue(false);
    if (v < 0) continue;
    if (low <= v && v <= high) {
      mainList.push_back({DataPack(d), v});
    } else if (v < low) {
      subList.push_back({DataPack(d), v});
    }
  }
  // Taken before the lists are moved away. A main list of 45 gives 15, one of 12 gives 10.
  const int32_t minimum = premium ? 3 : std::max(10, static_cast<int32_t>(mainList.size()) / 3);
  const auto chosen = RandomChoiceData(std::move(mainList), std::move(subList), minimum);
  return chosen ? chosen->GetItemData() : nullptr;
}

std::shared_ptr<PartsData> AppDataRules::RandomChoiceParts(int32_t partsType, bool lottery, bool premium) const {
  const int32_t categories = std::min(partsCategoryData_.Length(), partsDataTable_.Length());
  IntArray weights(categories);
  for (int32_t c = 0; c < categories; ++c) {
    const auto& category = partsCategoryData_[c];
    const auto& row = partsDataTable_[c];
    if (!category || row.IsNull() || (partsType != -1 && category->GetTypeA() != partsType)) continue;
    // Stops at the first part that passes, so a category weighs 100 however many parts it has.
    for (int32_t i = 0; i < row.Length() && weights[c] == 0; ++i) {
      if (row[i] && PartsPass(*row[i], lottery)) weights[c] = 100;
    }
  }
  while (true) {
    const int32_t c = RandomChoice(weights);
    if (c < 0) return nullptr;
    // The band follows the drawn category's own best level, not the best over all parts.
    int32_t high = GetHighValueFromPartsOfCategory(c);
    int32_t low = 0;
    if (premium) {
      high = std::min(high + 1, GetHighValueFromPartsAllOfCategory(c));
      low = high;
    }
    std::vector<LotCandidate> mainList;
    std::vector<LotCandidate> subList;
    const auto& row = partsDataTable_[c];
    for (int32_t i = 0; i < row.Length(); ++i) {
      const auto& d = row[i];
      if (!d || !PartsPass(*d, lottery)) continue;
      const int32_t v = d->GetValue();
      if (v < 0) continue;
      if (low <= v && v <= high) {
        mainList.push_back({DataPack(d), v});
      } else if (v < low) {
        subList.push_back({DataPack(d), v});
      }
    }
    const auto chosen = RandomChoiceData(std::move(mainList), std::move(subList), premium ? 1 : 5);
    if (chosen && chosen->GetPartsData()) return chosen->GetPartsData();
    // A category that yielded nothing is taken out before drawing again, so the loop cannot keep
    // returning to it.
    weights[c] = 0;
  }
}

}  // namespace game
