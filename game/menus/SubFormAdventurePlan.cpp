// Sortie and arena preparation.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initAdventurePlan() {}

bool SubForm::updateAdventurePlan() { return true; }

}  // namespace game
