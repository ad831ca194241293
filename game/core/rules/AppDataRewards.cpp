// The save layout version, and the reward tables' share of the game state:
// the photo bonuses' thresholds.

#include "game/core/AppData.h"
#include "game/data/CreatureData.h"
#include "game/data/PhotoBonusData.h"

namespace game {

int32_t AppDataSaves::GetSaveVersion() const {
  const auto& save = ReadingState().save_;
  return save ? save->ints[SAVEI_SAVEDATA_VERSION] : defSaveI_[SAVEI_SAVEDATA_VERSION];
}

void AppDataRules::SetPhotoBonusPoints() {
  // Worked in 64 bits: a large creature table times a ratio must not wrap.
  int64_t total = 0;
  for (int32_t i = 0; i < creatureData_.Length(); ++i) {
    const auto& creature = creatureData_[i];
    if (creature && !creature->Check(CreatureData::FLAG_HIDE)) total += creature->GetPhotoPointMax();
  }
  for (int32_t i = 0; i < photoBonusData_.Length(); ++i) {
    const auto& bonus = photoBonusData_[i];
    if (bonus) bonus->points_ = static_cast<int32_t>(total * bonus->pointRatio_ / 100);
  }
}

}  // namespace game
