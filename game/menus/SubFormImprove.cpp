// The screens of aircraft customisation and the work confirmation.

#include "game/menus/SubFormImprove.h"

namespace game {

void SubForm::Improve::init() {}

bool SubForm::Improve::update() { return true; }

}  // namespace game
