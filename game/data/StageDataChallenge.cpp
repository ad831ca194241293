#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/StageData.h"

namespace game {

void StageData::MakeChallenge(int32_t stageNo, int32_t landform, int32_t /*topography*/) {
  id_ = 100 + stageNo;
  stageNo_ = stageNo;
  chalLandform_ = landform;
  const auto& area = AppData::GetInstance().challengeArea_;
  area_ = area ? area->id_ : -1;
}

}  // namespace game
