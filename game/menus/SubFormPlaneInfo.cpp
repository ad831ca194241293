// Aircraft selection and information.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initPlaneInfo() {}

bool SubForm::updatePlaneInfo() { return true; }

}  // namespace game
