// The screens of the quest list, quest information and quest prize.

#include "game/menus/SubFormQuest.h"

namespace game {

void SubForm::Quests::init() {}

bool SubForm::Quests::update() { return true; }

}  // namespace game
