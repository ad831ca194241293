#include "game/online/MyNotify.h"

#include <mutex>

#include "game/online/OrvelService.h"

namespace game {

namespace {
std::mutex g_mutex;

bool HasKey(const orvel::String& key) {
  if (key.IsNull()) return false;
  for (char16_t c : key.View()) {
    if (c > u' ') return true;
  }
  return false;
}
}  // namespace

std::unique_ptr<MyNotify>& MyNotify::slot() {
  static std::unique_ptr<MyNotify> manager;
  return manager;
}

MyNotify& MyNotify::GetInstance() {
  std::lock_guard lock(g_mutex);
  if (!slot()) {
    // No offer-wall SDK stands behind this build: no push key.
    slot() = std::make_unique<MyNotify>(orvel::String());
    Register(slot().get());
  }
  return *slot();
}

void MyNotify::ResetForTest() {
  OrvelService::ResetForTest();
  std::lock_guard lock(g_mutex);
  Register(nullptr);
  slot().reset();
}

MyNotify::MyNotify(const orvel::String& pushKey) {
  if (HasKey(pushKey)) pushEnable_.store(true);
}

}  // namespace game
