// Speeding up a floor's work with medals.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initWorkSpeedup() {}

bool SubForm::updateWorkSpeedup() { return true; }

}  // namespace game
