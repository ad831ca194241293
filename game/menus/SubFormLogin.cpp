// The screens of the pupils' login report and the daily login bonus.

#include "game/menus/SubFormLogin.h"

namespace game {

void SubForm::Login::init() {}

bool SubForm::Login::update() { return true; }

void SubForm::Login::finish() {}

}  // namespace game
