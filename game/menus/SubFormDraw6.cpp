// The last link of the draw chain: the types no earlier link took, each
// family drawing its own; a type it does not know draws nothing.

#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormLobby.h"
#include "game/menus/SubFormTool.h"

namespace game {

void SubForm::Draw6(orvel::Graphics& g) {
  switch (type_) {
    case TYPE_COMPOSE_MATERIAL:
    case TYPE_COMPOSE_EXECUTE: Compose{*this}.draw(g); break;
    case TYPE_LOBBY: Lobby{*this}.draw(g); break;
    case TYPE_ARENA_RESULT:
    case TYPE_ARENA_LOG: Arena{*this}.draw(g); break;
    case TYPE_USE_TOOL: Tools{*this}.draw(); break;
    case TYPE_KIYAKU: DrawKiyaku(g); break;
    case TYPE_SE_BOOK:
    case TYPE_ATTRIBUTE_CHART:
    case TYPE_TOWN_INFO: drawBookScreen(g); break;
    case TYPE_DIALOG_MEDAL:
    case TYPE_METHODLOAD:
    case TYPE_DEBUG_TIMEADVANCE: drawMenuDialog(g); break;
    case TYPE_CHARA_COMMAND_MENU:
    case TYPE_LOST_COMMAND_MENU:
    case TYPE_PLANE_SORT_MENU: drawMenuScreen(g); break;
    case TYPE_LOGIN_BONUS:
    case TYPE_ESTIMATE_BONUS:
    case TYPE_RECEIVED_INSTALLBONUS:
    case TYPE_MINSTREL: drawBonusScreen(g); break;
    case TYPE_BUILD_CONFIRM:
    case TYPE_WORK_SPEEDUP: drawBuildDialog(g); break;
    default: break;
  }
}

}  // namespace game
