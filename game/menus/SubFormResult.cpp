// Result pop-ups.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initResult() {}

bool SubForm::updateResult() { return true; }

}  // namespace game
