#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

bool AppData::DelEnchant(Fighter& fighter, int32_t skillId) {
  for (const auto& enchant : fighter.enchants_) {
    if (enchant->skillId_ != skillId) continue;
    // The record leaves the list it is found in.
    const auto found = enchant;
    return fighter.DelEnchant(found);
  }
  return false;
}

}  // namespace game
