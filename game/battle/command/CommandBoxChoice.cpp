// The choices a screen over the field map or the battle makes in the
// command box: the target cursor over the target table and the card cursor
// over the hand.

#include <algorithm>
#include <utility>

#include "framework/app/Canvas.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/command/CommandBox.h"
#include "game/core/AppData.h"

namespace game {

namespace {

int32_t ChoiceWrap(int32_t value, int32_t step, int32_t size) {
  if (size <= 0) return value;
  return ((value + step) % size + size) % size;
}

// -1 for left or up, 1 for right or down, 0 when neither key fires.
int32_t ChoiceStep(orvel::Canvas& canvas, int32_t back, int32_t forth) {
  if (canvas.CheckKeyRepeat(back)) return -1;
  if (canvas.CheckKeyRepeat(forth)) return 1;
  return 0;
}

}  // namespace

void CommandBox::SetMode(int32_t mode, bool init) {
  mode_ = mode;
  if (init) SetTargetTable(std::move(targetTable_));
}

void CommandBox::SetTargetTable(std::vector<std::vector<std::shared_ptr<BattleTarget>>> table) {
  targetTable_ = std::move(table);
  targetCursor_ = {0, 0};
  for (size_t row = 0; row < targetTable_.size(); ++row) {
    for (size_t column = 0; column < targetTable_[row].size(); ++column) {
      const auto& cell = targetTable_[row][column];
      if (cell && cell->IsEnable()) {
        targetCursor_ = {static_cast<int32_t>(column), static_cast<int32_t>(row)};
        return;
      }
    }
  }
}

std::shared_ptr<BattleTarget> CommandBox::GetSelectTarget() const {
  if (mode_ != MODE_TARGET) return nullptr;
  const auto [column, row] = targetCursor_;
  if (row < 0 || static_cast<size_t>(row) >= targetTable_.size()) return nullptr;
  const auto& cells = targetTable_[static_cast<size_t>(row)];
  if (column < 0 || static_cast<size_t>(column) >= cells.size()) return nullptr;
  return cells[static_cast<size_t>(column)];
}

void CommandBox::Update(bool sub) {
  static_cast<void>(sub);
  // The queue runs whether or not the box is active or visible.
  UpdateScript();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  if (mode_ == MODE_TARGET && !targetTable_.empty()) {
    auto& [column, row] = targetCursor_;
    const auto rows = static_cast<int32_t>(targetTable_.size());
    row = ChoiceWrap(std::clamp(row, 0, rows - 1), ChoiceStep(canvas, orvel::Canvas::KEY_UP, orvel::Canvas::KEY_DOWN),
                     rows);
    const auto columns = static_cast<int32_t>(targetTable_[static_cast<size_t>(row)].size());
    column = ChoiceWrap(std::clamp(column, 0, std::max(columns - 1, 0)),
                        ChoiceStep(canvas, orvel::Canvas::KEY_LEFT, orvel::Canvas::KEY_RIGHT), columns);
  } else if (mode_ == MODE_CARD_SKILL) {
    const auto cards = static_cast<int32_t>(AppData::GetInstance().cards_.size());
    const int32_t step = ChoiceStep(canvas, orvel::Canvas::KEY_LEFT, orvel::Canvas::KEY_RIGHT);
    if (cards == 0) {
      cardSelect_ = -1;
    } else if (step != 0) {
      cardSelect_ = cardSelect_ < 0 ? (step > 0 ? 0 : cards - 1) : ChoiceWrap(cardSelect_, step, cards);
    }
  }
}

}  // namespace game
