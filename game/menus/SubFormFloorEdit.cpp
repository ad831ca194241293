// The screens of hangar floor editing and building.

#include "game/menus/SubFormFloorEdit.h"

namespace game {

void SubForm::FloorEdit::init() {}

bool SubForm::FloorEdit::update() { return true; }

}  // namespace game
