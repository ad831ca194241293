// The parts table and equipping parts and weapons.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initEquip() {}

bool SubForm::updateEquip() { return true; }

}  // namespace game
