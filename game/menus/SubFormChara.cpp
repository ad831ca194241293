// Pilot detail and pilot lists.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initChara() {}

bool SubForm::updateChara() { return true; }

}  // namespace game
