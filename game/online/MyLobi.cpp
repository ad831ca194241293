#include "game/online/MyLobi.h"

#include <memory>

#include "game/core/AppData.h"

namespace game {

orvel::LobiManager& MyLobi::GetInstance() {
  if (orvel::LobiManager* registered = orvel::LobiManager::GetInstance()) return *registered;
  auto lobi = std::make_shared<MyLobi>();
  orvel::LobiManager::SetInstance(lobi);
  return *lobi;
}

MyLobi::MyLobi() : apdat_(AppData::GetInstance()) {}

std::vector<std::vector<int64_t>> MyLobi::GetScoreList() {
  return {{RANKING_NUMBER_PLAY_POINT, apdat_.GetHighScore()}};
}

}  // namespace game
