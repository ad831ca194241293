// The screens of the team information, the team registration and the emblems.

#include "game/menus/SubFormTeam.h"

namespace game {

void SubForm::Team::init() {}

bool SubForm::Team::update() { return true; }

void SubForm::Team::finish() {}

}  // namespace game
