// The chance and the cost of analysing an item, with the aids put in beside
// it.

#include <algorithm>

#include "game/core/AppData.h"
#include "game/data/ItemData.h"
#include "game/model/Item.h"

namespace game {

namespace {

// The sum of analyzePotentValue_ over the aids of that potence type.
int64_t AidSum(const IntArray& items, int32_t type) {
  int64_t sum = 0;
  if (items.IsNull()) return sum;
  const auto& owned = AppData::GetInstance().items_;
  for (int32_t i = 0; i < items.Length(); ++i) {
    const int32_t index = items[i];
    if (index < 0 || static_cast<size_t>(index) >= owned.size() || !owned[static_cast<size_t>(index)]) continue;
    const auto& data = owned[static_cast<size_t>(index)]->GetData();
    if (data && data->analyzePotentType_ == type) sum += data->analyzePotentValue_;
  }
  return sum;
}

}  // namespace

int32_t ItemData::GetAnalyzeRatio(const IntArray& items, int32_t quality) const {
  const int64_t r = analyzeRatio_ + AidSum(items, ANALYZEPOTENT_RATIO);
  return static_cast<int32_t>(std::clamp<int64_t>(r + quality * r * 50 / 100, 0, 100));
}

int64_t ItemData::GetAnalyzeCost(const IntArray& items, int32_t) const {
  const int64_t a = 100 + AidSum(items, ANALYZEPOTENT_COST);
  return std::max<int64_t>(a * analyzeCost_ / 5000 * 50, 0);
}

}  // namespace game
