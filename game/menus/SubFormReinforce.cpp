// The screens of reinforcing parts.

#include "game/menus/SubFormReinforce.h"

namespace game {

void SubForm::Reinforce::init() {}

bool SubForm::Reinforce::update() { return true; }

}  // namespace game
