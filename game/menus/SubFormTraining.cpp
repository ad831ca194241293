// The screens of training, power-up, rank-up notice and lunch choice.

#include "game/menus/SubFormTraining.h"

namespace game {

void SubForm::Training::init() {}

bool SubForm::Training::update() { return true; }

}  // namespace game
