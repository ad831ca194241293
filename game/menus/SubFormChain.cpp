// The update chain: Update's own cases, then _update2's, then _update3's.
// A case that ends normally has the soft labels applied after it; one that
// closed the screen or opened another returns at once.

#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"
#include "game/menus/SubFormAdventureResult.h"
#include "game/menus/SubFormAnalyze.h"
#include "game/menus/SubFormConsort.h"
#include "game/menus/SubFormFloorEdit.h"
#include "game/menus/SubFormImprove.h"
#include "game/menus/SubFormPrize.h"
#include "game/menus/SubFormPupil.h"
#include "game/menus/SubFormQuest.h"
#include "game/menus/SubFormRecruit.h"
#include "game/menus/SubFormReinforce.h"
#include "game/menus/SubFormSkill.h"
#include "game/menus/SubFormTool.h"
#include "game/menus/SubFormTown.h"
#include "game/menus/SubFormArena.h"
#include "game/menus/SubFormTrial.h"
#include "game/menus/SubFormLobby.h"
#include "game/menus/SubFormTeam.h"
#include "game/menus/SubFormCompose.h"
#include "game/menus/SubFormPaint.h"
#include "game/menus/SubFormLogin.h"
#include "game/menus/SubFormMedalShop.h"
#include "game/menus/SubFormTrunk.h"
#include "game/menus/SubFormBelongings.h"
#include "game/menus/SubFormMinstrel.h"
#include "game/menus/SubFormBook.h"
#include "game/menus/SubFormSettings.h"
#include "game/menus/SubFormDebug.h"
#include "game/menus/SubFormLottery.h"
#include "game/menus/SubFormTraining.h"

namespace game {

// Being alive is not enough: a screen that has just opened another one lives on underneath it.
// Comparing the top form with this catches that case.
bool SubForm::stillShown() const {
  return IsAlive() && FormManager::GetInstance().GetTopForm().get() == this;
}

// The argument is evaluated before the call, so the case's update has finished, with whatever it
// pushed or popped, by the time stillShown looks. The result itself is passed on unchanged.
bool SubForm::labelled(bool result) {
  // Without this test a screen that opened a dialog, as updateBuyPlane does for its purchase
  // question, would set its own labels while the dialog is on top.
  if (stillShown()) SetSoftlabel();
  return result;
}

// A type belongs in one link only. The compiler rejects a type listed twice within one switch but
// not one listed in two links, where the earlier link would win without notice and the later case
// would never run.
bool SubForm::updateFirstLink() {
  switch (type_) {
    case TYPE_TALK: return labelled(updateTalk());
    case TYPE_EVENT: return labelled(updateEvent());
    case TYPE_NEWS: return labelled(updateNews());
    case TYPE_DIALOG:
    case TYPE_WAIT:
    case TYPE_NO_MYMENU:
    case TYPE_DIALOG_STAMINA:
    case TYPE_DIALOG_MONEY:
    // TYPE_DIALOG_MEDAL ends in updateDialogs as well but is listed in _update3, so a change to
    // that method reaches further than the types grouped here.
    case TYPE_DIALOG_INSTALL: return labelled(updateDialogs());
    case TYPE_MAIN_MENU:
    case TYPE_ACTION_MENU:
    case TYPE_SYSTEM_MENU:
    case TYPE_SAVE_MENU:
    case TYPE_TEAM_MENU: return labelled(updateMenus());
    case TYPE_TANSEL_SHOP:
    case TYPE_TOWN_SHOP:
    case TYPE_PLANE_SHOP:
    case TYPE_WEAPON_SHOP:
    case TYPE_CUSTOM_SHOP:
    case TYPE_PAWN_SHOP:
    case TYPE_TOOL_SHOP: return labelled(updateShop());
    case TYPE_BUY_PLANE_SELECT: return labelled(updateBuyPlane());
    case TYPE_AIRPLANE_INFO:
    case TYPE_BOARD_AIRPLANE:
    case TYPE_IMPROVE_PLANE_SELECT:
    case TYPE_REPAIR_FINISH:
    case TYPE_SALE_PLANE_SELECT:
    case TYPE_PAINT_PLANE:
    case TYPE_COMPOSE_PLANE_SELECT:
    case TYPE_LOST_PLANE:
    case TYPE_TRUNK_PUSH_SELECT:
    case TYPE_TRUNK_POP_SELECT:
    case TYPE_SALE_PLANE_SELECT2: return labelled(updatePlaneInfo());
    case TYPE_AIRPLANE_LIST:
    case TYPE_BOARD_AIRPLANELIST:
    case TYPE_SALEPLANE_LIST:
    case TYPE_TRUNK_PUSH_LIST:
    case TYPE_TRUNK_POP_LIST: return labelled(updatePlaneList());
    case TYPE_EQUIP_PARTS:
    case TYPE_EQUIP_ARMS: return labelled(updateEquip());
    case TYPE_GET_AIRPLANE:
    case TYPE_ADD_FLOOR:
    case TYPE_NEW_FLOOR:
    case TYPE_NEW_LUNCH:
    case TYPE_NEW_TRAINING:
    case TYPE_GIFT:
    case TYPE_NEW_AIRPLANE:
    case TYPE_NEW_PARTS:
    case TYPE_PHOTO_BONUS:
    case TYPE_WAIRO_GIFT:
    // These pop-ups share updateResult with TYPE_SALVAGE in the second link and
    // TYPE_RECEIVED_INSTALLBONUS in the third.
    case TYPE_GUEST: return labelled(updateResult());
    case TYPE_NOTICE:
    case TYPE_ARMS_SELECT: return labelled(updateBattleMenu());
    case TYPE_FIELD_SELECT:
    case TYPE_STAGE_SELECT:
    case TYPE_BELL_FIELD:
    case TYPE_BELL_STAGE:
    case TYPE_CHALLENGE_AREA: return labelled(updateFieldSelect());
    case TYPE_CHARA_INFO:
    case TYPE_CHARA_RECRUIT:
    case TYPE_CHARA_LAYOFF:
    case TYPE_CHARALIST:
    case TYPE_PILOT_SELECT:
    case TYPE_CHARA_JOB:
    case TYPE_MERCENARY_EXPIRED:
    case TYPE_PUPIL_SELECT:
    case TYPE_PUPIL_DELETE:
    case TYPE_USE_TOOL_CHARA:
    case TYPE_ARENA_CHARA_INFO: return labelled(updateChara());
    case TYPE_IMPROVE_PLANE:
    // The helper is a temporary that lives for this one call. Whatever must last from one update
    // to the next has to be kept in the screen, not in a field of the helper; the same holds for
    // each helper made this way in the chain.
    case TYPE_WORKSHOP_START: return labelled(Improve{*this}.update());
    case TYPE_REINFORCE_PARTS_SELECT:
    case TYPE_REINFORCE_PARTS_ITEM:
    case TYPE_REINFORCE_PARTS:
    case TYPE_REINFORCE_REMOVE:
    case TYPE_REINFORCE_FINISH: return labelled(Reinforce{*this}.update());
    case TYPE_QUEST_LIST:
    // Quests also gets TYPE_QUEST_PRIZE from _update2. Several helpers have their types spread
    // over the links like this, so all three switches need a look when a helper gains or loses a
    // type.
    case TYPE_QUEST_INFO: return labelled(Quests{*this}.update());
    case TYPE_PUPIL_SELECT_LIST:
    case TYPE_PUPIL_DELETE_LIST: return labelled(Pupils{*this}.update());
    case TYPE_RECRUIT_LIST: return labelled(Recruit{*this}.update());
    case TYPE_CONSORT_SELECT: return labelled(Consorts{*this}.update());
    case TYPE_EQUIP_SKILL:
    case TYPE_ACQUIRE_SKILL:
    case TYPE_JOB_SELECT:
    case TYPE_SKILL_SELECT:
    case TYPE_ACQUIRE_SKILL_TRY: return labelled(Skills{*this}.update());
    case TYPE_USE_INVENTORY_SELECT: return labelled(Tools{*this}.update());
    case TYPE_ARENA_RESULT:
    case TYPE_ARENA_AIRPLANE_INFO: return labelled(Arena{*this}.update());
    case TYPE_COMPOSE_MENU:
    case TYPE_COMPOSE_PARTS_SELECT: return labelled(Compose{*this}.update());
    case TYPE_MEDAL_SHOP:
    case TYPE_MEDAL_SHOP2: return labelled(MedalShop{*this}.update());
    case TYPE_CONFIG:
    case TYPE_MANUAL:
    case TYPE_SAVE:
    case TYPE_AUTO_SAVE: return labelled(Settings{*this}.update());
    // Leaving the switch instead of returning is what hands the type on to the later links.
    default: break;
  }
  // The result is held back so that the labels are set after the update has run but before its
  // answer is returned.
  const bool result = _update2();
  // Here the labels are set without asking stillShown, unlike in labelled. Moving a type between
  // the first link and the later ones therefore changes when its labels are applied.
  SetSoftlabel();
  return result;
}

// The cases return their result bare because updateFirstLink sets the labels once the call comes
// back; wrapping one in labelled would set them twice.
bool SubForm::_update2() {
  switch (type_) {
    case TYPE_SALVAGE: return updateResult();
    case TYPE_ANALYZE:
    case TYPE_ANALYZE_ITEM:
    case TYPE_ANALYZE_FINISH:
    case TYPE_LVUP_TECHNOLOGY_LIST: return Analyze{*this}.update();
    case TYPE_QUEST_PRIZE: return Quests{*this}.update();
    case TYPE_ADVENTURE_RESULT: return AdventureResult{*this}.update();
    case TYPE_MERCENARY_REQUIRE: return Recruit{*this}.update();
    case TYPE_TOWN: return Town{*this}.update();
    case TYPE_TEAM_INFO:
    case TYPE_TEAM_REGIST:
    case TYPE_EMBLEM_SELECT: return Team{*this}.update();
    case TYPE_LOGIN: return Login{*this}.update();
    case TYPE_BELONGINGS:
    case TYPE_SWEEP_ITEM: return Belongings{*this}.update();
    case TYPE_LOTTERY_SELECT:
    case TYPE_LOTTERY: return Lottery{*this}.update();
    // A type unknown here goes on to the last link, whose answer comes back unchanged through both
    // callers.
    default: return _update3();
  }
}

// The last link, reached only by types that neither earlier switch lists. It too leaves the labels
// to updateFirstLink.
bool SubForm::_update3() {
  switch (type_) {
    case TYPE_CREATE_PC:
    case TYPE_CREATE_PUPIL: return updateCreatePc();
    case TYPE_LOGIN_NEWS: return updateLoginNews();
    case TYPE_FLOOR_INFO: return updateFloorInfo();
    case TYPE_CHARA_COMMAND_MENU:
    case TYPE_PLANE_SORT_MENU:
    case TYPE_LOST_COMMAND_MENU: return updateMenus();
    case TYPE_KIYAKU: return UpdateKiyaku();
    case TYPE_WORK_SPEEDUP: return updateWorkSpeedup();
    case TYPE_DIALOG_MEDAL: return updateDialogs();
    case TYPE_RECEIVED_INSTALLBONUS: return updateResult();
    case TYPE_TARGET_SELECT:
    case TYPE_ESCAPE_SELECT:
    case TYPE_CARD_SELECT:
    case TYPE_CARD_REPAINT:
    case TYPE_CONTACT: return updateBattleMenu();
    case TYPE_ADVENTURE_PLAN:
    case TYPE_ARENA_PLAN: return updateAdventurePlan();
    case TYPE_NEW_FIELD:
    case TYPE_BELL_EXEC: return updateFieldSelect();
    case TYPE_TOWN_GROWTH:
    case TYPE_TOWN_INFO: return Town{*this}.update();
    case TYPE_IMPROVE_CONFIRM:
    case TYPE_IMPROVE_FINISH:
    case TYPE_REINFORCE_CONFIRM:
    case TYPE_ANALYZE_CONFIRM:
    // The confirmations for reinforcing, analyzing and raising a technology are handled by
    // Improve, not by Reinforce or Analyze, which take the other steps of those screens.
    case TYPE_LVUP_TECHNOLOGY_CONFIRM: return Improve{*this}.update();
    case TYPE_TECHNOLOGY_LVUP: return Analyze{*this}.update();
    case TYPE_ADV_SPECIAL_BONUS: return AdventureResult{*this}.update();
    case TYPE_TRAINING:
    case TYPE_RANKUP:
    case TYPE_POWERUP_CHARA_PLAN:
    case TYPE_POWERUP_CHARA_EXEC:
    case TYPE_LUNCH_SELECT: return Training{*this}.update();
    case TYPE_PUPIL_MANAGER: return Pupils{*this}.update();
    case TYPE_EMPLOY:
    case TYPE_CONTRACT_CONTINUE: return Recruit{*this}.update();
    case TYPE_FIGHTER_STATUS_LIST:
    case TYPE_FIGHTER_STATUS:
    case TYPE_CONSORT_RESULT:
    case TYPE_ESTIMATE_BONUS: return Consorts{*this}.update();
    case TYPE_SKILL_CHARA: return Skills{*this}.update();
    case TYPE_EQUIP_ITEM:
    case TYPE_INVENTORY_SELECT:
    case TYPE_USE_TOOL_SELECT:
    case TYPE_USE_TOOL: return Tools{*this}.update();
    case TYPE_FLOOR_EDIT:
    case TYPE_FLOOR_BUILD:
    case TYPE_CREATE_FLOOR_SELECT:
    case TYPE_BUILD_CONFIRM:
    case TYPE_BUILD_FINISH: return FloorEdit{*this}.update();
    case TYPE_DECORATION_INFO:
    case TYPE_RATING_UP:
    case TYPE_ACQUIRE_DECORATION:
    case TYPE_ENDING: return Prize{*this}.update();
    case TYPE_ARENA:
    case TYPE_ARENA_LOG:
    case TYPE_ARENA_REVANGE:
    case TYPE_ARENA_EXPLAIN: return Arena{*this}.update();
    case TYPE_TRIAL_LIST:
    case TYPE_TRIAL_RESULT:
    case TYPE_COMPENSATION: return Trials{*this}.update();
    case TYPE_LOBBY:
    case TYPE_FRIEND_INVITE: return Lobby{*this}.update();
    case TYPE_COMPOSE_MATERIAL:
    case TYPE_COMPOSE_EXECUTE: return Compose{*this}.update();
    case TYPE_CHOOSE_PARTS_SE:
    case TYPE_CHOOSE_PARTS_ATTRIBUTE:
    case TYPE_PAINT_COLOR:
    case TYPE_PAINT_EXEC: return Paint{*this}.update();
    case TYPE_LOGIN_BONUS: return Login{*this}.update();
    case TYPE_TRUNK_ROOM: return Trunk{*this}.update();
    case TYPE_MINSTREL: return Minstrel{*this}.update();
    case TYPE_SE_BOOK:
    case TYPE_AIRPLANE_BOOKLIST:
    case TYPE_ATTRIBUTE_CHART:
    case TYPE_AIRPLANE_BOOK:
    case TYPE_CREATURE_LIST:
    // Books::update switches over these same six types, and a new book type needs a case in both
    // places. Listed only here it would reach the default there and do nothing; listed only there
    // it would never arrive.
    case TYPE_CREATURE_BOOK: return Books{*this}.update();
    case TYPE_DEBUG_TIMEADVANCE:
    case TYPE_ITEM_TEST:
    case TYPE_JOB_TEST: return Debug{*this}.update();
    // A type that no link lists ends here: it does nothing in its update and reports true, and
    // updateFirstLink still sets its labels. A forgotten case therefore shows up as a screen that
    // ignores its keys, not as an error.
    default: return true;
  }
}

}  // namespace game
