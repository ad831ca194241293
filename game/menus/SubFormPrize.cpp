// The screens of decorations, team promotion, ending and the prize ceremony.

#include "game/menus/SubFormPrize.h"

namespace game {

void SubForm::CreateConfetti() {}

void SubForm::UpdateConfetti() {}

void SubForm::Prize::init() {}

bool SubForm::Prize::update() { return true; }

}  // namespace game
