#include "game/core/FormManager.h"

#include <memory>

namespace game {

namespace {

std::unique_ptr<FormManager>& Instance() {
  static std::unique_ptr<FormManager> instance;
  return instance;
}

}  // namespace

FormManager& FormManager::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<FormManager>();
  return *instance;
}

void FormManager::ResetForTest() { Instance().reset(); }

}  // namespace game
