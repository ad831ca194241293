// Throwing away the run-time state of a game before another one loads.

#include "game/base/GameForm.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/model/DataPack.h"
#include "game/model/LobbyPlayer.h"
#include "game/sortie/FieldForm.h"
#include "game/sortie/RunwayForm.h"

namespace game {

// Empties the run-time lists and puts new forms in place of the old ones. The save records and the
// character table are not touched here.
bool AppDataSaves::AllInit() {
  shopGoods_.clear();
  field_.reset();
  popupScriptBuffer_.clear();
  imgOffScreen_.reset();
  consortList_ = {};
  challengeCoop_.reset();
  auraGaugeUpCardInfo_ = IntArray();
  // One scan position per timing. The script rows are emptied one by one below, so their number
  // stays the same.
  checkScriptIndex_ = IntArray(TIMING_END);
  for (auto& list : checkScriptData_) list.clear();
  popupMessages_.clear();
  viewportList_.clear();
  vapourList_.clear();
  vapourBuffer_.clear();
  effect_.clear();
  objects_.clear();
  effectObjectBuffer_.clear();
  effectObjects_.clear();
  effectEvents_.clear();
  fighters_.clear();
  bullets_.clear();
  emblemBuffer_.clear();
  pubObjects_.clear();
  roomObjectEmphasis_.clear();
  challengeOtherTeams_ = Array<Array<std::shared_ptr<Character>>>(0);
  App().updateStoreEnable_ = true;
  checkScriptWait_ = 0;
  frmGame_ = std::make_shared<GameForm>();
  frmField_ = std::make_shared<FieldForm>();
  frmBattle_ = std::make_shared<BattleForm>();
  frmRunway_ = std::make_shared<RunwayForm>();
  // Cleared last, so an exception while a form is being built leaves the request as it was.
  reservedAllInit_ = false;
  return true;
}

}  // namespace game
