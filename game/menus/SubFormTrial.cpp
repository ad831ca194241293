// The screens of the trials, their result and the compensations.

#include "game/menus/SubFormTrial.h"

namespace game {

void SubForm::Trials::init() {}

bool SubForm::Trials::update() { return true; }

void SubForm::Trials::finish() {}

}  // namespace game
