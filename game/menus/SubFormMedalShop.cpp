// The screens of the medal shop.

#include "game/menus/SubFormMedalShop.h"

namespace game {

void SubForm::MedalShop::init() {}

bool SubForm::MedalShop::update() { return true; }

void SubForm::MedalShop::finish() {}

}  // namespace game
