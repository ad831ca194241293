#include "game/data/PartsData.h"

#include "game/core/AppData.h"

namespace game {

bool PartsData::CheckAcquirePossible() const {
  return IsArms() || AppData::GetInstance().Check(AppData::FLAG_FACTORY);
}

}  // namespace game
