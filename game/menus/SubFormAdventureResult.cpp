// The screens of the adventure result and special prize.

#include "game/menus/SubFormAdventureResult.h"

namespace game {

void SubForm::AdventureResult::init() {}

bool SubForm::AdventureResult::update() { return true; }

}  // namespace game
