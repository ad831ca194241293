// The base screen's picture: the repaint, the cached play area and the
// panes drawn over it.

#include "game/base/GameForm.h"

namespace game {

void GameForm::Draw(orvel::Graphics& g) { MyFormBase::Draw(g); }

}  // namespace game
