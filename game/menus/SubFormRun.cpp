// The body of the screen's worker thread.

#include "game/menus/SubForm.h"

namespace game {

void SubForm::Run() {}

}  // namespace game
