// Shops and the aircraft purchase.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initBuyPlane() {}

bool SubForm::updateBuyPlane() { return true; }

}  // namespace game
