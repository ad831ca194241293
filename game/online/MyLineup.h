#pragma once
// The game's line-up service. Tests install their own manager.

#include <memory>

#include "framework/service/LineupManager.h"

namespace game {

class MyLineup {
 public:
  MyLineup() = delete;
  static orvel::LineupManager& GetInstance();
  // Tests only: a manager in place of the game's (null restores it); the
  // game's hub, bound to the manager before, is made again.
  static void InstallForTest(std::shared_ptr<orvel::LineupManager> manager);
};

}  // namespace game
