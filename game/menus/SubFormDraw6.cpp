// The drawing of the composition, lobby, arena and lottery screens: each family
// draws its own.

#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormLobby.h"
#include "game/menus/SubFormLottery.h"

namespace game {

void SubForm::Draw6(orvel::Graphics& g) {
  switch (type_) {
    case TYPE_COMPOSE_MATERIAL:
    case TYPE_COMPOSE_EXECUTE: Compose{*this}.draw(g); break;
    case TYPE_LOBBY: Lobby{*this}.draw(g); break;
    case TYPE_ARENA_RESULT:
    case TYPE_ARENA_LOG: Arena{*this}.draw(g); break;
    case TYPE_LOTTERY_SELECT:
    case TYPE_LOTTERY: Lottery{*this}.draw(g); break;
    default: break;
  }
}

}  // namespace game
