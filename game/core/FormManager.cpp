#include "game/core/FormManager.h"

#include <memory>

#include "framework/runtime/lang/JSystem.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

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

void FormManager::PreUpdate() {
  FormManagerBase::PreUpdate();
  const auto top = GetTopForm();
  if (top == nullptr) return;
  if (top->GetId() != AppData::FORMID_SUB) {
    lastTopFormId_ = top->GetId();
    return;
  }
  auto* sub = dynamic_cast<SubForm*>(top.get());
  if (sub == nullptr) return;
  if (lastTopFormId_ == AppData::FORMID_GAME) {
    if (sub->type_ == SubForm::TYPE_TALK) sub->touchInvalidTime_ = orvel::JSystem::CurrentTimeMillis();
  } else if (lastTopFormId_ == AppData::FORMID_SUB && sub->type_ == SubForm::TYPE_TALK &&
             lastTopFormType_ == SubForm::TYPE_TALK && sub->humanCharaIndex_ != lastTopFormChara_) {
    sub->wait_ = 5;
  }
  lastTopFormType_ = sub->type_;
  lastTopFormChara_ = sub->humanCharaIndex_;
  lastTopFormId_ = AppData::FORMID_SUB;
}

FormManager& FormManager::GetInstance() {
  auto& instance = Instance();
  if (!instance) instance = std::make_unique<FormManager>();
  return *instance;
}

void FormManager::ResetForTest() { Instance().reset(); }

}  // namespace game
