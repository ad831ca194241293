// The turn order of a field unit: the speed at which its active gauge fills.

#include <algorithm>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {
// Each pass halves the distance between the speed and the reference, so
// any int speed settles well within this many.
constexpr int32_t PULL_PASSES = 64;
}  // namespace

int32_t FieldUnit::GetActiveGaugeSpeed() const {
  int64_t s = fighter_ ? fighter_->GetStatus(Fighter::STATUS_SPEED) : 0;
  const AppData* app = AppData::Current();
  // A field without enemies would leave a reference of 0, which never
  // doubles: the reference is at least 1.
  int64_t b = app && app->field_ ? std::max<int64_t>(app->field_->turnBaseSpeed_, 1) : s;
  if (b < s) {
    int32_t pass = 0;
    do {
      s = b + (s - b) / 2;
      b = b * 200 / 100;
    } while (s > b && ++pass < PULL_PASSES);
  } else if (s < b) {
    int32_t pass = 0;
    do {
      s = b - (b - s) / 2;
      b = b * 50 / 100;
    } while (b > s && ++pass < PULL_PASSES);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(s + 10, 1, INT32_MAX));
}

}  // namespace game
