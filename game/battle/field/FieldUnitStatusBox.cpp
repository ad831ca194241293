/*
 * Finds the status box showing this unit by searching the app's boxes; null without an app or a
 * match.
 */
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"

namespace game {

std::shared_ptr<StatusBox> FieldUnit::GetStatusBox() const {
  const AppData* app = AppData::Current();
  if (app == nullptr) return nullptr;
  for (const auto& box : app->statusBox_) {
    if (box && box->unit_.get() == this) return box;
  }
  return nullptr;
}

}  // namespace game
