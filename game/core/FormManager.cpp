#include "game/core/FormManager.h"

#include <memory>

#include "game/core/AppData.h"

namespace game {

namespace {

std::unique_ptr<FormManager>& Instance() {
  static std::unique_ptr<FormManager> instance;
  return instance;
}

}  // namespace

FormManager::FormManager() { SetTargetFps(20); }

void FormManager::Updated() {
  loopCounter_ = loopCounter_ >= 2147483646 ? 0 : loopCounter_ + 1;
  // Sound requests of the update start here, at most one a frame.
  if (AppData* app = AppData::Current()) app->PlaySeFinal();
  FormManagerBase::Updated();
}

FormManager& FormManager::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<FormManager>();
  return *instance;
}

void FormManager::ResetForTest() { Instance().reset(); }

}  // namespace game
