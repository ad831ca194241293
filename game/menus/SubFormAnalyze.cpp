// The screens of item analysis and technology.

#include "game/menus/SubFormAnalyze.h"

namespace game {

void SubForm::Analyze::init() {}

bool SubForm::Analyze::update() { return true; }

}  // namespace game
