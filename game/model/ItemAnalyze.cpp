// An owned item's analysis figures: its record's at the item's quality.

#include "game/data/ItemData.h"
#include "game/model/Item.h"

namespace game {

int32_t Item::GetAnalyzeRatio(const sys::Array<int32_t>& items) const {
  return data_ ? data_->GetAnalyzeRatio(items, quality_) : 0;
}

int64_t Item::GetAnalyzeCost(const sys::Array<int32_t>& items) const {
  return data_ ? data_->GetAnalyzeCost(items, quality_) : 0;
}

}  // namespace game
