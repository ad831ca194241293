// FormManager: the watch on the top form that serves the talk windows
// (SubForm::TYPE_TALK).
#include "framework/runtime/lang/JSystem.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/menus/SubForm.h"

namespace game {

// Compares the top form with what the previous update recorded, to catch a talk window that has
// just come up: after the game form it gets the current time in touchInvalidTime_, after a talk
// window with another humanCharaIndex_ it gets a wait_ of 5.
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
  // Recorded last, since the comparisons above need the previous values.
  lastTopFormType_ = sub->type_;
  lastTopFormChara_ = sub->humanCharaIndex_;
  lastTopFormId_ = AppData::FORMID_SUB;
}

}  // namespace game
