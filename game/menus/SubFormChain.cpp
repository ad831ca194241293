// The update chain: Update's own cases, then _update2's, then _update3's.
// A case that ends normally has the soft labels applied after it; one that
// closed the screen or opened another returns at once.

#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"

namespace game {

bool SubForm::stillShown() const {
  return IsAlive() && FormManager::GetInstance().GetTopForm().get() == this;
}

bool SubForm::labelled(bool result) {
  if (stillShown()) SetSoftlabel();
  return result;
}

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
    default: break;
  }
  const bool result = _update2();
  SetSoftlabel();
  return result;
}

bool SubForm::_update2() {
  switch (type_) {
    case TYPE_SALVAGE: return updateResult();
    default: return _update3();
  }
}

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
    default: return true;
  }
}

}  // namespace game
