// The field's turn change.

#include <algorithm>

#include "game/battle/field/Field.h"
#include "game/model/Fighter.h"

namespace game {

bool Field::PassageTurn() {
  lastTurn_ = turn_;
  lastTurnDecimal_ = turnDecimal_;
  ++turn_;
  turnDecimal_ = 0;
  turnChangeFrame_ = 0;
  // Removing an enchant removes every one of its skill, so the walk goes
  // over a copy and passes over those already gone.
  const auto snapshot = enchants_;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    const auto& enchant = *it;
    if (enchant->turn_ == -1) continue;
    if (std::find(enchants_.begin(), enchants_.end(), enchant) == enchants_.end()) continue;
    if (--enchant->turn_ < 0) DelEnchant(enchant->skillId_);
  }
  return GetTimeLimit() >= turn_;
}

}  // namespace game
