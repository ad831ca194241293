/*
 * Finds the selected battle target: the command box answers for target selection, the arms screen
 * looks in its own grid, and other types give null.
 */
#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/CommandBox.h"
#include "game/menus/SubForm.h"

namespace game {

std::shared_ptr<BattleTarget> SubForm::GetSelectTarget() const {
  if (type_ == TYPE_TARGET_SELECT) return CommandBox::GetInstance().GetSelectTarget();
  if (type_ != TYPE_ARMS_SELECT) return nullptr;
  const int32_t column = selects_[0];
  const int32_t row = selects_[1];
  if (row < 0 || static_cast<size_t>(row) >= battleTargets_.size()) return nullptr;
  const auto& cells = battleTargets_[static_cast<size_t>(row)];
  // Rows may differ in length, so the column is checked against its own row.
  if (column < 0 || static_cast<size_t>(column) >= cells.size()) return nullptr;
  return cells[static_cast<size_t>(column)];
}

}  // namespace game
