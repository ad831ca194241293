#include "game/online/MyLineup.h"

#include <mutex>

#include "game/online/OrvelService.h"

namespace game {

namespace {
std::mutex g_mutex;
std::shared_ptr<MyLineup>& Installed() {
  static std::shared_ptr<MyLineup> manager;
  return manager;
}
}  // namespace

MyLineup& MyLineup::GetInstance() {
  std::lock_guard lock(g_mutex);
  std::shared_ptr<MyLineup>& manager = Installed();
  if (!manager) {
    manager = std::make_shared<MyLineup>();
    orvel::LineupManager::SetInstance(manager);
  }
  return *manager;
}

void MyLineup::InstallForTest(std::shared_ptr<MyLineup> manager) {
  OrvelService::ResetForTest();
  std::lock_guard lock(g_mutex);
  Installed() = std::move(manager);
  orvel::LineupManager::SetInstance(Installed());
}

}  // namespace game
