#pragma once
// The passive scene's records: the targets of one area with the motion they
// share (PassiveActionGroup), and each target's timing (PassiveAction): a
// wait before its motion window, the window, a wait after it, and the
// length of one weaving cycle. The scene is built in one go before it is
// played (BattleFormPassive.cpp); the bullet paths that meet the targets at
// their impact frames are fitted there too (BattleFormPathFit.cpp).

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/battle/screen/BattleForm.h"

namespace game {

class Bullet;
class FieldUnit;

class BattleForm::PassiveAction {
 public:
  PassiveAction(PassiveActionGroup* group, std::shared_ptr<FieldUnit> unit)
      : group_(group), unit_(std::move(unit)) {}

  int32_t GetTotalLength() const { return beginWait_ + length_ + endWait_; }

  // The owning group; it holds this action.
  PassiveActionGroup* group_ = nullptr;
  std::shared_ptr<FieldUnit> unit_;
  int32_t beginWait_ = 0;
  int32_t length_ = 0;
  // 1000 while the target crashes during the play, 0 otherwise.
  int32_t endWait_ = 0;
  int32_t cycleLength_ = 20;
};

class BattleForm::PassiveActionGroup {
 public:
  PassiveActionGroup() = default;
  // Actions point back at their group, so a group stays where it was made.
  PassiveActionGroup(const PassiveActionGroup&) = delete;
  PassiveActionGroup& operator=(const PassiveActionGroup&) = delete;

  // 0 land, 1 sea, 2 sky.
  int32_t area_ = 0;
  std::vector<std::shared_ptr<FieldUnit>> units_;
  // One per unit, in the order of units_.
  std::vector<PassiveAction> actions_;
  // The shots whose main target stands in the area.
  std::vector<std::shared_ptr<Bullet>> bullets_;
  // One of the ACTION_ motions, -1 none.
  int32_t action_ = -1;
};

// An outline seen from a bullet's direction: per edge both end points and
// the normal, turned into the projection plane, and {left, top, width,
// height} around the end points.
struct BattleForm::DomainProjection {
  std::vector<std::array<float, 6>> edges;
  std::array<float, 4> rect{};
};

namespace detail {

// The direction of v, zero for a vector without length.
inline std::array<float, 3> UnitVector(const std::array<float, 3>& v) {
  const float l = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (!(l > 0) || !std::isfinite(l)) return {0, 0, 0};
  return {v[0] / l, v[1] / l, v[2] / l};
}

}  // namespace detail

}  // namespace game
