// Aircraft lists.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initPlaneList() {}

bool SubForm::updatePlaneList() { return true; }

}  // namespace game
