#pragma once
// The game's bridge to the club app's chat and ranking pages: one score row
// (the play-point ranking with the local high score of the game state),
// Japan only. The game opens the general chat from the game view's chat
// button.

#include <cstdint>
#include <vector>

#include "framework/service/LobiManager.h"

namespace game {

class AppData;

class MyLobi : public orvel::LobiManager {
 public:
  static constexpr bool GLOBAL = false;
  static constexpr int32_t CHAT_NUMBER_GENERAL = 0;
  static constexpr int32_t RANKING_NUMBER_PLAY_POINT = 0;

  // Made on first use and registered as the LobiManager instance.
  static orvel::LobiManager& GetInstance();

  // The base's (the device's country), then binds the game state.
  MyLobi();

  // {RANKING_NUMBER_PLAY_POINT, the local high score}: always one row.
  std::vector<std::vector<int64_t>> GetScoreList() override;
  bool IsGlobal() override { return GLOBAL; }

 private:
  AppData& apdat_;
};

}  // namespace game
