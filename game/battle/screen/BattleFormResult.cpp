// The end of a battle.

#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"

namespace game {

void BattleForm::ChangeResult(int32_t result) {
  AppData& app = AppData::GetInstance();
  if (app.save_ && app.save_->ints[AppData::SAVEI_IS_ARENA_BATTLE] == 0) {
    const int32_t outcome = result == BATTLERESULT_WIN ? 1 : result == BATTLERESULT_TIMELIMIT ? 2 : 0;
    app.save_->ints[AppData::SAVEI_ADVENTURE_RESULT] = outcome;
  }
  battleResult_ = result;
  battleResultFrame_ = 0;
}

}  // namespace game
