#include "game/online/MyMigration.h"

#include <mutex>

#include "game/online/OrvelService.h"

namespace game {

namespace {
std::mutex g_mutex;
std::shared_ptr<MyMigration>& Own() {
  static std::shared_ptr<MyMigration> migration;
  return migration;
}
}  // namespace

MyMigration& MyMigration::GetInstance() {
  std::lock_guard lock(g_mutex);
  if (!Own()) {
    Own() = std::make_shared<MyMigration>();
    orvel::Migration::SetInstance(Own());
  }
  return *Own();
}

void MyMigration::ResetForTest() {
  OrvelService::ResetForTest();
  std::lock_guard lock(g_mutex);
  orvel::Migration::SetInstance(nullptr);
  Own().reset();
}

void MyMigration::Init() {
  orvel::Migration::Init();
  CANCEL_SOFT_KEY = SOFT_CANCEL;
}

}  // namespace game
