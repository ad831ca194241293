// The screen's worker operations: starting one, and handling its outcome
// in the update.

#include "game/menus/SubForm.h"

namespace game {

std::optional<bool> SubForm::handleWorkerResult() {
  thState_ = THSTATE_NONE;
  return std::nullopt;
}

}  // namespace game
