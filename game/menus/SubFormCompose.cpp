// The screens of the composition of aircraft and parts and its entry screens.

#include "game/menus/SubFormCompose.h"

namespace game {

void SubForm::Compose::init() {}

bool SubForm::Compose::update() { return true; }

void SubForm::Compose::finish() {}

void SubForm::Compose::draw(orvel::Graphics&) {}

}  // namespace game
