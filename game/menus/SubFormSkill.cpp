// The screens of skills and jobs.

#include "game/menus/SubFormSkill.h"

namespace game {

void SubForm::Skills::init() {}

bool SubForm::Skills::update() { return true; }

}  // namespace game
