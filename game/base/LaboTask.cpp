// The progress of a floor's work order.

#include <algorithm>

#include "framework/runtime/math/Graph.h"
#include "game/base/HangarFloor.h"
#include "game/data/PartsData.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

int32_t LaboTask::GetProgressRatio() const {
  if (type_ == TYPE_NONE || totalTime_ <= 0) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(passageTime_ * 100 / totalTime_, 0, 100));
}

int64_t LaboTask::GetWorkTime(const std::shared_ptr<Parts>& parts, const std::shared_ptr<Item>& item, bool equip,
                              bool recycle) {
  const auto model = parts ? parts->GetData() : nullptr;
  const int32_t value = (model ? model->GetValue() : 0) + (item ? item->GetValue() : 0) - 2;
  const int32_t a = orvel::Graph::Easing(60, 540, 18, value, -80);
  const int32_t step = a > 120 ? 60 : a > 60 ? 30 : 5;
  const int32_t b = a / step * step;
  int64_t minutes = 1;
  if (equip) {
    minutes = b;
  } else if (recycle) {
    minutes = b / 2;
  }
  return minutes * 60000;
}

}  // namespace game
