// The screens of the arena: opponents, revenge, an opponent's aircraft, the log and ranking, the result and the rules.

#include "game/menus/SubFormArena.h"

namespace game {

void SubForm::Arena::init() {}

bool SubForm::Arena::update() { return true; }

void SubForm::Arena::finish() {}

void SubForm::Arena::draw(orvel::Graphics&) {}

}  // namespace game
