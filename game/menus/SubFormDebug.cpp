// The screens of the debug and test screens.

#include "game/menus/SubFormDebug.h"

namespace game {

void SubForm::Debug::init() {}

bool SubForm::Debug::update() { return true; }

void SubForm::Debug::finish() {}

}  // namespace game
