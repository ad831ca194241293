// The screens of the settings, the manual and the save screens.

#include "game/menus/SubFormSettings.h"

namespace game {

void SubForm::Settings::init() {}

bool SubForm::Settings::update() { return true; }

void SubForm::Settings::finish() {}

}  // namespace game
