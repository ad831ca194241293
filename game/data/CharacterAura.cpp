// The aura of a pilot: rolling a level, raising it and delaying a first one.

#include <algorithm>
#include <exception>

#include "framework/io/serial/Property.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"

namespace game {

void Character::PutAura(bool bonus, bool delay) {
  // Chance points in hundredths of a level: 50 and 25 more per finished
  // hangar floor of the aura model, 50 with the bonus, and 50 once per game
  // for the first roll with such a floor. Learnt skills add nothing: the
  // skill records hold no aura potence.
  AppData& app = AppData::GetInstance();
  const int32_t floors = app.hangar_ ? app.hangar_->GetFloorNum(FLOOR_MODEL_AURA, true) : 0;
  int32_t chance = floors == 0 ? 0 : 50 + 25 * (floors - 1);
  if (bonus) chance += 50;
  if (floors > 0 && app.save_ && app.save_->ints[AppData::SAVEI_ROOM_AURA_BONUS] == 0) {
    app.save_->ints[AppData::SAVEI_ROOM_AURA_BONUS] = 1;
    chance += 50;
  }
  const int32_t level = std::min(chance / 100 + (Util::Random(100) < chance % 100 ? 1 : 0), 9);
  PutAura(level, bonus, delay);
}

void Character::PutAura(int32_t level, bool bonus, bool delay) {
  if (auraLevel_ != -1 || !delay) {
    auraLevel_ = std::max(level, std::min(auraLevel_ + 1, 9));
    AppData& app = AppData::GetInstance();
    if (!app.CheckAlreadyEvent(EVENT_AURA_EXPLAIN)) {
      try {
        app.ExecEvent(EVENT_AURA_EXPLAIN, name_ + u"\t" + omit_);
      } catch (const std::exception&) {
        // The explanation is a courtesy; the aura stands without it.
      }
    }
    app.PlaySe(AppData::RESSOUND_AURA);
    return;
  }
  if (useAuraType_ == -1) {
    delayAuraLevel_ = level;
    delayAuraWait_ = 40 + Util::Random(40);
  }
}

}  // namespace game
