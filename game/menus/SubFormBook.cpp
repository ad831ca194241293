// The screens of the books and the charts.

#include "game/menus/SubFormBook.h"

namespace game {

void SubForm::Books::init() {}

bool SubForm::Books::update() { return true; }

void SubForm::Books::finish() {}

}  // namespace game
