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
    default: break;
  }
  const bool result = _update2();
  SetSoftlabel();
  return result;
}

bool SubForm::_update2() { return _update3(); }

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
    default: return true;
  }
}

}  // namespace game
