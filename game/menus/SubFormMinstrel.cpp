// The screens of the minstrel and the play points.

#include "game/menus/SubFormMinstrel.h"

namespace game {

void SubForm::Minstrel::init() {}

bool SubForm::Minstrel::update() { return true; }

void SubForm::Minstrel::finish() {}

}  // namespace game
