// The command menus: the main menu and the menus it opens.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initMenus() {}

bool SubForm::updateMenus() { return true; }

}  // namespace game
