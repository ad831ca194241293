#pragma once
// The game's line-up of the maker's other apps: at boot it draws one entry
// to show on the line-up screen. The first GetInstance makes it and
// registers it as the framework's line-up manager; tests install their own.

#include <memory>

#include "framework/service/LineupManager.h"

namespace game {

class MyLineup : public orvel::LineupManager {
 public:
  static MyLineup& GetInstance();
  // Draws the one entry the line-up screen shows.
  using LineupManager::Start;
  void Start() { LineupManager::Start(1); }
  // Tests only: a manager in place of the game's (null restores a fresh
  // one); the game's hub, bound to the manager before, is made again.
  static void InstallForTest(std::shared_ptr<MyLineup> manager);
};

}  // namespace game
