// The screens of the trunk room.

#include "game/menus/SubFormTrunk.h"

namespace game {

void SubForm::Trunk::init() {}

bool SubForm::Trunk::update() { return true; }

void SubForm::Trunk::finish() {}

}  // namespace game
