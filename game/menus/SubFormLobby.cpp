// The screens of the lobby, co-operation and the friend invitation.

#include "game/menus/SubFormLobby.h"

namespace game {

void SubForm::Lobby::init() {}

bool SubForm::Lobby::update() { return true; }

void SubForm::Lobby::finish() {}

void SubForm::Lobby::draw(orvel::Graphics&) {}

}  // namespace game
