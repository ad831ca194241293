// Battle and field command menus.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initBattleMenu() {}

bool SubForm::updateBattleMenu() { return true; }

}  // namespace game
