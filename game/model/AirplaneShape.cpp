// The shape of an aircraft's model as the plane shows it: its poses, the
// shadow frame, the engine icon and the scorch marks of its wear.

#include <algorithm>
#include <vector>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/PartsCategoryData.h"
#include "game/model/Airplane.h"
#include "game/model/ShapeData.h"

namespace game {

// A null result stands for an index outside the loaded table, a table not loaded or an empty
// entry, so callers test the pointer and need no range check of their own.
std::shared_ptr<ShapeData> Airplane::GetShape() const {
  const int32_t index = GetShapeIndex();
  const auto& shapes = AppData::GetInstance().airplaneShape_;
  if (index < 0 || shapes.IsNull() || index >= shapes.Length()) return nullptr;
  return shapes[index];
}

std::shared_ptr<ShapePattern> Airplane::GetShapePattern(int32_t pattern) const {
  if (pattern < 0 || pattern >= ShapePattern::TYPE_END) return nullptr;
  const auto shape = GetShape();
  return shape ? shape->patterns_[static_cast<size_t>(pattern)] : nullptr;
}

// The pattern has to exist even for the two poses with a fixed frame: without it the result is -1,
// not 2.
int32_t Airplane::GetShadowFrame(int32_t pattern) const {
  const auto p = GetShapePattern(pattern);
  if (!p) return -1;
  if (pattern == ShapePattern::TYPE_LAND || pattern == ShapePattern::TYPE_FLIGHT) return 2;
  return p->frame_;
}

int32_t Airplane::GetDriveIcon() const {
  const auto& categories = AppData::GetInstance().partsCategoryData_;
  if (categories.IsNull() || categories.Length() == 0 || !categories[0]) return -1;
  return categories[0]->icon_;
}

// Marks grow with the share of durability lost, rounded down. With 6 scorch points and a maximum
// of 200, durability 120 gives 6 * 80 / 200 = 2 marks, and durability 190 gives none yet.
int32_t Airplane::GetRequestScorchingNum() const {
  const auto shape = GetShape();
  const int64_t points = shape ? static_cast<int64_t>(shape->scorchingList_.size()) : 0;
  const int64_t max = GetDurabilityMax(true);
  if (max <= 0) return 0;
  // A durability above the lowered maximum shows no marks rather than a
  // negative count.
  const int64_t n = points * (max - durability_) / max;
  return static_cast<int32_t>(std::clamp<int64_t>(n, 0, points));
}

// Keeps the marks already drawn and adds or removes just the difference, so they do not jump about
// between calls. The reference is to the member list, which a later call may change.
const std::vector<Airplane::Scorch>& Airplane::GetScorchingList() {
  // Marks hold point numbers of one model's shape, so they mean nothing on another model and are
  // dropped.
  if (modelId_ != scorchingModel_) {
    scorchingList_.clear();
    scorchingModel_ = modelId_;
  }
  const auto n = static_cast<size_t>(GetRequestScorchingNum());
  if (scorchingList_.size() == n) return scorchingList_;
  // With less wear, marks picked at random go until the count fits.
  while (scorchingList_.size() > n) {
    const auto at = Util::Random(static_cast<int32_t>(scorchingList_.size()));
    scorchingList_.erase(scorchingList_.begin() + at);
  }
  if (scorchingList_.size() < n) {
    const auto shape = GetShape();
    std::vector<Scorch> candidates;
    for (size_t i = 0; shape && i < shape->scorchingList_.size(); ++i) {
      const auto index = static_cast<int32_t>(i);
      // The first element of a mark is its point's index, which is how a point already in use is
      // recognised.
      const bool used = std::any_of(scorchingList_.begin(), scorchingList_.end(),
                                    [index](const Scorch& s) { return s[0] == index; });
      if (used) continue;
      const auto& point = shape->scorchingList_[i];
      candidates.push_back({index, point[0], point[1], point[2]});
    }
    while (scorchingList_.size() < n && !candidates.empty()) {
      const auto at = Util::Random(static_cast<int32_t>(candidates.size()));
      scorchingList_.push_back(candidates[static_cast<size_t>(at)]);
      // A drawn point leaves the candidates, so no point is marked twice.
      candidates.erase(candidates.begin() + at);
    }
  }
  return scorchingList_;
}

}  // namespace game
