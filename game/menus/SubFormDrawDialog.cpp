// The message dialogs, the wait screens, the talk window and the quest
// screens.
#include "framework/graphics/Graphics.h"
#include "game/menus/SubForm.h"

namespace game {

void SubFormDrawing::drawDialog(orvel::Graphics& g) {}

void SubFormDrawing::drawTalk(orvel::Graphics& g) {}

void SubFormDrawing::drawQuestScreen(orvel::Graphics& g) {}

}  // namespace game
