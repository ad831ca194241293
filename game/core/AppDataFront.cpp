// The medals the front overlay and the card reset read.

#include "game/core/AppData.h"
#include "game/online/CoinManager.h"

namespace game {

int32_t AppData::GetMedal() const { return MyCoin::GetInstance().GetCoin(); }

}  // namespace game
