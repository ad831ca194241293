// The screens of the belongings and the sweeping of items.

#include "game/menus/SubFormBelongings.h"

namespace game {

void SubForm::Belongings::init() {}

bool SubForm::Belongings::update() { return true; }

void SubForm::Belongings::finish() {}

}  // namespace game
