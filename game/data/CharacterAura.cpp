// The aura of a pilot: rolling a level, raising it and delaying a first one.

#include <algorithm>
#include <exception>

#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/Character.h"

namespace game {

void Character::PutAura(bool bonus, bool delay) {
  // Chance points: 50 and 25 more per finished hangar floor of the aura
  // model, and the learnt aura skills; the squadron's hangar holds no such
  // floor, so only the bonus counts.
  int32_t chance = 0;
  if (bonus) chance += 50;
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
