#include "game/core/FormManager.h"

#include <memory>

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
  FormManagerBase::Updated();
}

FormManager& FormManager::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<FormManager>();
  return *instance;
}

void FormManager::ResetForTest() { Instance().reset(); }

}  // namespace game
