// The screens of pupils.

#include "game/menus/SubFormPupil.h"

namespace game {

void SubForm::Pupils::init() {}

bool SubForm::Pupils::update() { return true; }

}  // namespace game
