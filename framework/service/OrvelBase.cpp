#include "framework/service/OrvelBase.h"

#include <mutex>

namespace orvel {

namespace {
std::mutex g_instanceMutex;
std::shared_ptr<OrvelBase> g_instance;  // guarded by g_instanceMutex

OrvelBase& Dummy() {
  static OrvelBase::OrvelDummy dummy;
  return dummy;
}
}  // namespace

OrvelBase& OrvelBase::GetInstance() {
  std::lock_guard lock(g_instanceMutex);
  return g_instance ? *g_instance : Dummy();
}

void OrvelBase::SetInstance(std::shared_ptr<OrvelBase> client) {
  std::lock_guard lock(g_instanceMutex);
  g_instance = std::move(client);
}

}  // namespace orvel
