// The turn order of a field unit: the speed at which its active gauge fills.

#include <algorithm>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

int32_t FieldUnit::GetActiveGaugeSpeed() const {
  int64_t s = fighter_ ? fighter_->GetStatus(Fighter::STATUS_SPEED) : 0;
  const AppData* app = AppData::Current();
  int64_t b = app && app->field_ ? app->field_->turnBaseSpeed_ : s;
  if (b < s) {
    do {
      s = b + (s - b) / 2;
      b = b * 200 / 100;
    } while (s > b);
  } else if (s < b) {
    do {
      s = b - (b - s) / 2;
      b = b * 50 / 100;
    } while (b > s);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(s + 10, 1, INT32_MAX));
}

}  // namespace game
