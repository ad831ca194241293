// The last link of the draw chain: the types no earlier link took, each
// family drawing its own; a type it does not know draws nothing.

#include "game/menus/SubForm.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormBook.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormDebug.h"
#include "game/menus/SubFormLobby.h"
#include "game/menus/SubFormTool.h"
#include "game/menus/SubFormTrunk.h"
#include "game/menus/SubFormTrial.h"

namespace game {

// Picks the drawer for the form's type_ and hands it the graphics context. Families with a helper
// class are drawn through a temporary built on this form, which is gone when the statement ends,
// so whatever must last from one drawing to the next has to live in the form. The remaining types
// go to member functions of the form itself.
void SubForm::Draw6(orvel::Graphics& g) {
  switch (type_) {
    case TYPE_COMPOSE_MATERIAL:
    // The compiler rejects a label that appears twice, so moving a type to another family means
    // taking it out of its old group first.
    case TYPE_COMPOSE_EXECUTE: Compose{*this}.draw(g); break;
    case TYPE_LOBBY:
    case TYPE_FRIEND_INVITE: Lobby{*this}.draw(g); break;
    case TYPE_ARENA:
    case TYPE_ARENA_REVANGE:
    case TYPE_ARENA_LOG:
    case TYPE_ARENA_EXPLAIN: Arena{*this}.draw(g); break;
    case TYPE_AIRPLANE_BOOK:
    case TYPE_CREATURE_LIST:
    // Books::draw switches on type_ once more, so a book type added to this group needs a case
    // there too, or its screen stays blank.
    case TYPE_CREATURE_BOOK: Books{*this}.draw(g); break;
    case TYPE_TRUNK_ROOM: Trunk{*this}.draw(g); break;
    case TYPE_TRIAL_LIST:
    case TYPE_TRIAL_RESULT: Trials{*this}.draw(g); break;
    case TYPE_CONTACT: drawContact(g); break;
    case TYPE_GET_AIRPLANE:
    case TYPE_EMPLOY:
    case TYPE_RANKUP:
    case TYPE_NEW_FIELD:
    case TYPE_SALVAGE:
    case TYPE_CONTRACT_CONTINUE:
    case TYPE_ADD_FLOOR:
    case TYPE_NEW_FLOOR:
    case TYPE_NEW_LUNCH:
    case TYPE_NEW_TRAINING:
    case TYPE_GIFT:
    case TYPE_BELL_EXEC:
    case TYPE_NEW_AIRPLANE:
    case TYPE_NEW_PARTS:
    case TYPE_PHOTO_BONUS:
    case TYPE_WAIRO_GIFT:
    case TYPE_GUEST:
    // These types share one call without an argument to tell them apart, so the drawer has only
    // the form's own state to go by.
    case TYPE_ARENA_RESULT: drawResultPopup(g); break;
    case TYPE_BUILD_FINISH: drawBuildFinish(g); break;
    case TYPE_TECHNOLOGY_LVUP: drawTechnologyLvup(g); break;
    case TYPE_EQUIP_ITEM:
    case TYPE_INVENTORY_SELECT:
    case TYPE_USE_INVENTORY_SELECT:
    case TYPE_USE_TOOL_SELECT:
    case TYPE_USE_TOOL: Tools{*this}.draw(g); break;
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
    case TYPE_ITEM_TEST:
    case TYPE_JOB_TEST: Debug{*this}.draw(g); break;
    case TYPE_BUILD_CONFIRM:
    case TYPE_WORK_SPEEDUP: drawBuildDialog(g); break;
    default: break;
  }
}

}  // namespace game
