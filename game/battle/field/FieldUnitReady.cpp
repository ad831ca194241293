/*
 * Readies the token, then the fighter, skipping whichever is null.
 */
#include "game/battle/field/FieldUnit.h"
#include "game/model/Fighter.h"

namespace game {

void FieldUnit::Ready() {
  if (token_) token_->Ready();
  if (fighter_) fighter_->Ready();
}

}  // namespace game
