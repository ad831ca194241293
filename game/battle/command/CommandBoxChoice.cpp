// The choices a screen over the field map or the battle makes in the
// command box: the mode and its state, the keys over the command column,
// the hand and the target table, and the selection results.

#include <algorithm>
#include <exception>
#include <utility>

#include "framework/app/Canvas.h"
#include "game/battle/command/Card.h"
#include "game/battle/command/CommandBox.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/core/AppData.h"

namespace game {

namespace {

using orvel::Canvas;
using TargetTable = std::vector<std::vector<std::shared_ptr<BattleTarget>>>;

// One-time events the keys start: a trouble card first in the hand, the
// move and the battle commands first taken.
constexpr int32_t kEventTroubleCard = 151;
constexpr int32_t kEventMove = 140;
constexpr int32_t kEventBattle = 478;
// The battle command's event waits for this many sorties.
constexpr int32_t kEventBattleSorties = 3;
constexpr int32_t kSeCardDecide = 46;
// Select held shortens a message wait by this much each update.
constexpr int32_t kMessageWaitHold = 5;

// (value + step) mod size, wrapping both ways; value itself for no size.
int32_t Wrap(int32_t value, int32_t step, int32_t size) {
  // The C++ remainder takes the sign of its left side, so size is added and the remainder taken
  // again: from 0 with step -1 and size 3, -1 becomes 2. The size test keeps out a division by
  // zero.
  return size <= 0 ? value : ((value + step) % size + size) % size;
}

// -1 for back, 1 for forth, 0 when neither key repeats.
int32_t RepeatStep(Canvas& canvas, int32_t back, int32_t forth) {
  // Back is asked first, so it wins when both keys repeat in one update.
  if (canvas.CheckKeyRepeat(back)) return -1;
  if (canvas.CheckKeyRepeat(forth)) return 1;
  return 0;
}

// The arguments come column first, while the table is indexed row first. The result points into
// the table, so it holds until the table changes, and the cell it points to may itself be empty.
const std::shared_ptr<BattleTarget>* CellAt(const TargetTable& table, int32_t column, int32_t row) {
  if (row < 0 || static_cast<size_t>(row) >= table.size()) return nullptr;
  const auto& cells = table[static_cast<size_t>(row)];
  if (column < 0 || static_cast<size_t>(column) >= cells.size()) return nullptr;
  return &cells[static_cast<size_t>(column)];
}

bool HoldsUnit(const TargetTable& table, int32_t column, int32_t row) {
  const auto* cell = CellAt(table, column, row);
  return cell && *cell && !(*cell)->units_.empty();
}

// The top left cell alone decides for the whole table. Without a cell or group there the table
// counts as not enemy, which picks row order in SetTargetTable and the left and right walk in
// targetKeys.
bool IsEnemyTable(const TargetTable& table) {
  const auto* first = CellAt(table, 0, 0);
  return first && *first && (*first)->group_ && (*first)->group_->type_ == FieldGroup::TYPE_ENEMY;
}

// Runs a one-time event unless it has run; a failure inside it is dropped.
void RunOnce(int32_t id) {
  AppData& app = AppData::GetInstance();
  if (app.CheckAlreadyEvent(id)) return;
  try {
    app.ExecEvent(id);
  } catch (const std::exception&) {
    // The keys go on as if the event had run.
  }
}

}  // namespace

std::vector<int32_t> CommandBox::SceneCommands() const {
  if (scene_ == SCENE_BATTLE) return {COMMAND_BATTLE, COMMAND_IDLE, COMMAND_ITEM};
  return {COMMAND_MOVE, COMMAND_SKILL, COMMAND_ITEM};
}

void CommandBox::SetMode(int32_t mode, bool init) {
  mode_ = mode;
  // Without init the command cursor and the card selection stay as they were; the way back from
  // the hand relies on this.
  if (!init) return;
  switch (mode) {
    case MODE_COMMAND:
      commandTable_.clear();
      commandTable_.push_back(SceneCommands());
      commandSelect_[0] = 0;
      break;
    case MODE_CARD:
    case MODE_CARD_SKILL: SetCardSelect(0); break;
    case MODE_MESSAGE: messageLines_.clear(); break;
    // keys() ignores the target keys while this flag is set, so entering the mode opens them
    // again. The table and its selection are left alone.
    case MODE_TARGET: targetDecide_ = false; break;
    default: break;
  }
}

void CommandBox::SetTargetTable(TargetTable table) {
  const auto rows = static_cast<int32_t>(table.size());
  const auto columns = rows == 0 ? 0 : static_cast<int32_t>(table.front().size());
  // An enemy table is searched down each column, others along each row. With units at column 1,
  // row 0 and at column 0, row 1, an enemy table starts on the latter and another table on the
  // former. Without a unit the start is 0, 0.
  const bool byColumn = IsEnemyTable(table);
  int32_t xi = 0, yi = 0;
  bool found = false;
  const int32_t outer = byColumn ? columns : rows;
  for (int32_t a = 0; a < outer && !found; ++a) {
    // Going by rows, each row's own length counts. Going by columns, the first row sets the width
    // and HoldsUnit turns down cells that a shorter row lacks.
    const int32_t inner = byColumn ? rows : static_cast<int32_t>(table[static_cast<size_t>(a)].size());
    for (int32_t b = 0; b < inner && !found; ++b) {
      const int32_t column = byColumn ? a : b, row = byColumn ? b : a;
      if (HoldsUnit(table, column, row)) {
        xi = column;
        yi = row;
        found = true;
      }
    }
  }
  SetTargetTable(std::move(table), xi, yi);
}

void CommandBox::SetTargetTable(TargetTable table, int32_t xi, int32_t yi) {
  targetTable_ = std::move(table);
  // Stored as column, then row, with no range check here; readers go through CellAt or clamp.
  targetSelect_ = {xi, yi};
}

std::shared_ptr<BattleTarget> CommandBox::GetSelectTarget() const {
  if (mode_ != MODE_TARGET) return nullptr;
  const auto* cell = CellAt(targetTable_, targetSelect_[0], targetSelect_[1]);
  return cell ? *cell : nullptr;
}

sys::Array<int32_t> CommandBox::Update(bool key) {
  if (mode_ == MODE_MESSAGE) ++messageFrame_;
  // Scripts go on in a hidden or inactive box too, and before the keys, so keys() sees the queue
  // as this update left it.
  if (!scripts_.empty()) UpdateScript();
  if (!active_ || !visible_ || !key) return sys::Array<int32_t>();
  return keys();
}

sys::Array<int32_t> CommandBox::keys() {
  Canvas& canvas = Canvas::GetInstance();
  AppData& app = AppData::GetInstance();
  if (mode_ == MODE_MESSAGE && !scripts_.empty()) {
    auto& head = scripts_.front().script;
    if (head[0] == SCR_MSGPUSH && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) head[2] = 0;
    if (head[0] == SCR_MSGWAIT && canvas.CheckKeyState(Canvas::KEY_SELECT)) head[2] -= kMessageWaitHold;
  }
  // A waiting script blocks the choices in every mode; an empty result means nothing was chosen.
  if (!scripts_.empty()) return sys::Array<int32_t>();
  auto& hand = app.cards_;
  const auto cards = static_cast<int32_t>(hand.size());
  if (mode_ == MODE_CARD || mode_ == MODE_CARD_SKILL) {
    const bool trouble = std::any_of(hand.begin(), hand.end(),
                                     [](const auto& c) { return c && c->type_ == Card::TYPE_TROUBLE; });
    if (trouble) RunOnce(kEventTroubleCard);
  }
  switch (mode_) {
    case MODE_COMMAND: {
      if (commandTable_.empty()) break;
      const auto& row = commandTable_.back();
      // The last row of the table is the open one, and its cursor is found by depth, held to the
      // last slot commandSelect_ has.
      const auto at = std::min(commandTable_.size() - 1, commandSelect_.size() - 1);
      int32_t& s = commandSelect_[at];
      const auto length = static_cast<int32_t>(row.size());
      s = Wrap(s, RepeatStep(canvas, Canvas::KEY_UP, Canvas::KEY_DOWN), length);
      if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        if (s < 0 || s >= length) break;
        const int32_t command = row[static_cast<size_t>(s)];
        if (command == COMMAND_MOVE) {
          RunOnce(kEventMove);
        } else if (command == COMMAND_BATTLE) {
          if (app.save_->ints[AppData::SAVEI_ADVENTURE_COUNT] >= kEventBattleSorties) RunOnce(kEventBattle);
        } else {
          // Commands other than move and battle need no card: they go out alone as a single value
          // and the mode stays.
          return sys::Array<int32_t>{command};
        }
        SetMode(MODE_CARD, true);
      } else if (canvas.CheckKeyPulse(Canvas::KEY_RIGHT)) {
        SetMode(MODE_CARD, true);
      } else if (canvas.CheckKeyPulse(Canvas::KEY_LEFT)) {
        SetMode(MODE_CARD, true);
        // This has to follow SetMode, which puts the selection on card 0. An empty hand gives -1,
        // the value for no card.
        SetCardSelect(cards - 1);
      }
      break;
    }
    case MODE_CARD: {
      const int32_t step = RepeatStep(canvas, Canvas::KEY_LEFT, Canvas::KEY_RIGHT);
      if (step != 0 && cards > 0) {
        const int32_t next = Wrap(cardSelect_, step, cards);
        // With a single card the wrap comes back to the same index, and SetCardSelect is not
        // called again.
        if (next != cardSelect_) SetCardSelect(next);
      }
      if (cardSelect_ != -1 && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
        app.PlaySe(kSeCardDecide);
        // The result is the command and the index in the hand. The mode does not change here, so
        // the same card can be reported again on a later press.
        const int32_t command = scene_ == SCENE_BATTLE ? GetSelectCommand() : COMMAND_MOVE;
        return sys::Array<int32_t>{command, cardSelect_};
      }
      if (app.IsPushSoftLabel(AppData::SOFT_MODORU)) SetMode(MODE_COMMAND, false);
      break;
    }
    case MODE_CARD_SKILL: {
      const int32_t step = RepeatStep(canvas, Canvas::KEY_LEFT, Canvas::KEY_RIGHT);
      if (cards == 0) {
        // This mode moves the selection but reports no decision from here.
        SetCardSelect(-1);
      } else if (step != 0) {
        // From no card, left starts at the last card and right at the first.
        SetCardSelect(cardSelect_ < 0 ? (step > 0 ? 0 : cards - 1) : Wrap(cardSelect_, step, cards));
      }
      break;
    }
    case MODE_TARGET:
      if (!targetDecide_) targetKeys(canvas);
      break;
    default: break;
  }
  return sys::Array<int32_t>();
}

void CommandBox::targetKeys(Canvas& canvas) {
  const TargetTable& table = targetTable_;
  // From here on rows and columns are at least 1, which the clamps and the remainders below need.
  if (table.empty() || table.front().empty()) return;
  const auto rows = static_cast<int32_t>(table.size());
  const auto columns = static_cast<int32_t>(table.front().size());
  auto& [column, row] = targetSelect_;
  if (IsEnemyTable(table)) {
    // The order of the entries is the order of precedence: the first repeating key is handled and
    // the rest wait for another update.
    static constexpr struct {
      int32_t key, dr, dc;
    } kMoves[] = {{Canvas::KEY_UP, -1, 0}, {Canvas::KEY_DOWN, 1, 0}, {Canvas::KEY_LEFT, 0, -1}, {Canvas::KEY_RIGHT, 0, 1}};
    for (const auto& m : kMoves) {
      if (!canvas.CheckKeyRepeat(m.key)) continue;
      int32_t r = Wrap(row, m.dr, rows), c = Wrap(column, m.dc, columns);
      // With 2 rows and 3 columns, down from column 0, row 0 tries column 0, row 1, then column 1,
      // row 1, then column 1, row 0.
      if (!HoldsUnit(table, c, r)) {
        // Slide once across the move, then once more along it.
        if (m.dr != 0) {
          c = Wrap(c, 1, columns);
        } else {
          r = Wrap(r, 1, rows);
        }
        if (!HoldsUnit(table, c, r)) {
          r = Wrap(r, m.dr, rows);
          c = Wrap(c, m.dc, columns);
        }
      }
      // If the last try is empty too, the selection stays where it was.
      if (HoldsUnit(table, c, r)) {
        row = r;
        column = c;
      }
      return;
    }
    return;
  }
  const int32_t step = RepeatStep(canvas, Canvas::KEY_LEFT, Canvas::KEY_RIGHT);
  if (step == 0) return;
  // Reading order over every cell, wrapping; the first enabled cell, or back
  // where the walk began.
  const int32_t cells = rows * columns;
  // The cell as one number, row times columns plus column: row 1, column 0 of a table 3 wide is 3.
  // The clamps bring a stored selection outside the table back in.
  const int32_t start = std::clamp(row, 0, rows - 1) * columns + std::clamp(column, 0, columns - 1);
  for (int32_t i = 1; i <= cells; ++i) {
    // With 6 cells, left from 3 visits 2, 1, 0, 5, 4 and then 3 again; 2 is column 2, row 0. The
    // last pass is accepted unconditionally, so the walk ends where it started if no other cell is
    // enabled.
    const int32_t at = Wrap(start, step * i, cells);
    const auto* cell = CellAt(table, at % columns, at / columns);
    if (i == cells || (cell && *cell && (*cell)->enable_)) {
      column = at % columns;
      row = at / columns;
      return;
    }
  }
}

}  // namespace game
