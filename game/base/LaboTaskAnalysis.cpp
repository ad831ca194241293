// The analysis rows of a laboratory's work order.

#include <utility>

#include "game/base/HangarFloor.h"

namespace game {

bool LaboTask::AddWorkTaskAnalyze(DataPackPtr data, int32_t time) {
  if (static_cast<int64_t>(workTask_.size()) >= ANALYZE_MAX) return false;
  workTask_.push_back({-1, -1, time, 0, 0, 0, 0, 0});
  workData_.push_back(std::move(data));
  return true;
}

}  // namespace game
