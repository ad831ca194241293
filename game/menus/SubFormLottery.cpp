// The screens of the lottery.

#include "game/menus/SubFormLottery.h"

namespace game {

void SubForm::Lottery::init() {}

bool SubForm::Lottery::update() { return true; }

void SubForm::Lottery::finish() {}

}  // namespace game
