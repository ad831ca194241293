// The scores each save leaves in the system save, and the aircraft lookup the
// loader shares with the running game.

#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/model/Airplane.h"

namespace game {

AirplanePtr AppDataRules::SearchAirplane(const std::vector<AirplanePtr>& list, int32_t id) {
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (*it && (*it)->id_ == id) return *it;
  }
  return nullptr;
}

void AppDataSaves::WriteSaveScores() {
  if (challengeArea_ && challengeArea_->state_ != BaseData::STATE_UNFINDED) {
    sysSave_->lngs[SYSSAVEL_CHALLENGE] = int64_t{save_->ints[SAVEI_CHALLENGE_STAGE]} + 1;
    sysSave_->strs[SYSSAVES_CHALLENGE_NAME] = save_->strs[SAVES_NAME];
  }
  if (Check(FLAG_CLEARPOINT)) {
    SetHighScore(App().GetPlayPoint());
    sysSave_->strs[SYSSAVES_PLAYSCORE_NAME] = save_->strs[SAVES_NAME];
  }
}

}  // namespace game
