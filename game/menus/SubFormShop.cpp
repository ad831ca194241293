// Shops and the aircraft purchase.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::initShop() {}

bool SubForm::updateShop() { return true; }

}  // namespace game
