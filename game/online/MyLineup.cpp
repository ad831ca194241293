#include "game/online/MyLineup.h"

#include <mutex>

#include "game/online/OrvelService.h"

namespace game {

namespace {
std::mutex g_mutex;
std::shared_ptr<orvel::LineupManager>& Installed() {
  static std::shared_ptr<orvel::LineupManager> manager;
  return manager;
}
}  // namespace

orvel::LineupManager& MyLineup::GetInstance() {
  std::lock_guard lock(g_mutex);
  static orvel::LineupManager own;
  return Installed() ? *Installed() : own;
}

void MyLineup::InstallForTest(std::shared_ptr<orvel::LineupManager> manager) {
  OrvelService::ResetForTest();
  std::lock_guard lock(g_mutex);
  Installed() = std::move(manager);
}

}  // namespace game
