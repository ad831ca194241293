// The field's turn change.

#include "game/battle/field/Field.h"

namespace game {

bool Field::PassageTurn() {
  lastTurn_ = turn_;
  lastTurnDecimal_ = turnDecimal_;
  ++turn_;
  turnDecimal_ = 0;
  turnChangeFrame_ = 0;
  return GetTimeLimit() >= turn_;
}

}  // namespace game
