// The field steps that move the squad's marker and the camera, pace the
// queue and drive what the player sees and hears: the command box's
// messages, the notice banner, screen effects and cells being revealed.

#include <algorithm>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/sortie/FieldForm.h"

namespace game {

void FieldForm::RemoveStep(const ScriptEntry& entry) {
  const auto at = std::find_if(script_.begin(), script_.end(), [&](const auto& e) { return e.get() == &entry; });
  if (at != script_.end()) script_.erase(at);
}

int32_t FieldForm::GetNextScriptId() const { return script_.size() < 2 ? -1 : script_[1]->script[0]; }

std::shared_ptr<FieldChip> FieldForm::GetMarkerChip() const {
  return field_ ? field_->GetMapChipFromPosition(unitX_, unitPosY_) : nullptr;
}

}  // namespace game
