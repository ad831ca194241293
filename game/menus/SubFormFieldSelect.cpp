// Field and stage selection.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initFieldSelect() {}

bool SubForm::updateFieldSelect() { return true; }

}  // namespace game
