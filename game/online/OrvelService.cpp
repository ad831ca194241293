#include "game/online/OrvelService.h"

#include <mutex>

#include "framework/service/OrvelBase.h"
#include "game/model/ArenaLog.h"

namespace game {

namespace {
std::mutex g_mutex;
std::shared_ptr<OrvelService>& Installed() {
  static std::shared_ptr<OrvelService> service;
  return service;
}
}  // namespace

OrvelService& OrvelService::GetInstance() {
  std::lock_guard lock(g_mutex);
  static OrvelService own;
  return Installed() ? *Installed() : own;
}

void OrvelService::InstallForTest(std::shared_ptr<OrvelService> service) {
  std::lock_guard lock(g_mutex);
  Installed() = std::move(service);
}

int32_t OrvelService::GetFriendIdInt() { return orvel::OrvelBase::GetInstance().GetFriendIdInt(); }

void OrvelService::ConnectGameData(const orvel::String& /*tbname*/,
                                   const std::vector<orvel::GameDataRecord>& /*dataList*/) {}

void OrvelService::ConnectArenaLogInsert(const ArenaLog& /*log*/) {}

std::vector<std::shared_ptr<ArenaLog>> OrvelService::ConnectArenaLogList(int64_t /*time*/) { return {}; }

}  // namespace game
