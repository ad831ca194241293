// The screens of item and tool screens.

#include "game/menus/SubFormTool.h"

namespace game {

void SubForm::Tools::init() {}

bool SubForm::Tools::update() { return true; }

}  // namespace game
