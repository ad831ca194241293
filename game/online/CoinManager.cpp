#include "game/online/CoinManager.h"

namespace game {

int32_t CoinManager::GetCoin() const {
  int64_t sum = 0;
  for (const CoinSet& set : conList_) {
    if (!set.Expiration) sum += set.Num;
  }
  return static_cast<int32_t>(sum);
}

std::unique_ptr<MyCoin>& MyCoin::slot() {
  static std::unique_ptr<MyCoin> instance;
  return instance;
}

MyCoin& MyCoin::GetInstance() {
  auto& s = slot();
  if (!s) s.reset(new MyCoin());
  return *s;
}

void MyCoin::ResetForTest() { slot().reset(); }

}  // namespace game
