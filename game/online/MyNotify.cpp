/*
 * Makes the process's one MyNotify on first use and registers it with the base class, all under
 * g_mutex. Its constructor alone decides whether push is switched on.
 */
#include "game/online/MyNotify.h"

#include <mutex>

#include "framework/service/TapjoySdk.h"
#include "game/online/OrvelService.h"

namespace game {

namespace {
std::mutex g_mutex;

// Not empty after trimming (blanks and control characters).
bool HasPushKey(const orvel::String& key) {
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
    slot() = std::make_unique<MyNotify>();
    Register(slot().get());
  }
  return *slot();
}

void MyNotify::ResetForTest() {
  // The hub keeps a reference to this manager, so it is dropped first, and before g_mutex is
  // taken: OrvelService::GetInstance locks its own mutex and then this one, and the reverse order
  // could deadlock.
  OrvelService::ResetForTest();
  std::lock_guard lock(g_mutex);
  Register(nullptr);
  slot().reset();
}

MyNotify::MyNotify() {
  if (HasPushKey(orvel::TapjoySdk::Current()->GetAndroidPushKey())) pushEnable_.store(true);
}

}  // namespace game
