// The screens of the special-effect and attribute choice and the painting.

#include "game/menus/SubFormPaint.h"

namespace game {

void SubForm::Paint::init() {}

bool SubForm::Paint::update() { return true; }

void SubForm::Paint::finish() {}

}  // namespace game
