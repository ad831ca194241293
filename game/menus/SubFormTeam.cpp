// The screens of the team: the information's three pages (the overview,
// the technologies and the grid of decorations won), the registration of
// the team's name and two emblems with the online service, and the emblem
// picker, which chooses an emblem and then one of its images.

#include "game/menus/SubFormTeam.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "framework/app/Canvas.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/MainPanel.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/Character.h"
#include "game/data/DecorationData.h"
#include "game/data/EmblemData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

using orvel::Canvas;

// The show aircraft's body: flight coordinates and pattern, no tyres,
// full propeller speed and scale, no shadow, facing right.
constexpr int32_t kShowCoordType = 1;
constexpr int32_t kShowPattern = 1;
constexpr int32_t kShowPropeller = 100;
constexpr int32_t kShowScale = 100;

// The remainder of a negative number is negative in C++, hence the second step: for -1 of 3, -1 %
// 3 is -1, plus 3 is 2, and 2 % 3 stays 2. A count below 1 gives 0 and avoids dividing by zero.
int32_t Wrap(int32_t value, int32_t count) { return count < 1 ? 0 : ((value % count) + count) % count; }

// A random image of a random emblem; -1 when the table offers none.
int32_t RandomEmblemImage(const sys::Array<std::shared_ptr<EmblemData>>& emblems) {
  // Two draws are made, first the emblem and then one of its images, so an image of an emblem with
  // few images comes up more often than one of an emblem with many. An empty entry or an emblem
  // without images gives -1; there is no second try.
  if (emblems.IsNull() || emblems.Length() < 1) return -1;
  const auto& emblem = emblems[Util::Random(emblems.Length())];
  if (!emblem || emblem->images_.IsNull() || emblem->images_.Length() < 1) return -1;
  return emblem->images_[Util::Random(emblem->images_.Length())];
}

}  // namespace

void SubForm::Team::init() {
  switch (s.type_) {
    case TYPE_TEAM_INFO: initInfo(); break;
    case TYPE_TEAM_REGIST: initRegist(); break;
    case TYPE_EMBLEM_SELECT: initPicker(); break;
    default: break;
  }
}

bool SubForm::Team::update() {
  switch (s.type_) {
    case TYPE_TEAM_INFO: return updateInfo();
    case TYPE_TEAM_REGIST: return updateRegist();
    case TYPE_EMBLEM_SELECT: return updatePicker();
    default: return true;
  }
}

// --- the grids -----------------------------------------------------------

std::vector<IntArray> SubForm::Team::Grid(const std::vector<int32_t>& values, int32_t rows, int32_t columns,
                                          bool byColumn) {
  // Every cell starts at -1, the mark of an empty cell that At and the screens rely on; values
  // that are themselves -1 look the same.
  std::vector<IntArray> grid(static_cast<size_t>(rows));
  for (auto& row : grid) {
    row = IntArray(columns);
    for (int32_t c = 0; c < columns; ++c) row[c] = -1;
  }
  // A table longer than the grid shows its first cells' worth.
  const int32_t placed = std::min(static_cast<int32_t>(values.size()), rows * columns);
  // With 3 rows and 4 columns, value 4 lands in row 1, column 1 when filled by column (4 % 3, 4 /
  // 3), but in row 1, column 0 when filled by row (4 / 4, 4 % 4).
  for (int32_t i = 0; i < placed; ++i) {
    const int32_t row = byColumn ? i % rows : i / columns;
    const int32_t column = byColumn ? i / rows : i % columns;
    grid[static_cast<size_t>(row)][column] = values[static_cast<size_t>(i)];
  }
  return grid;
}

// The answer is column first, then row, the order selects_ uses, so it can be assigned to the
// cursor directly. The first match in row order wins. Searching for -1 would find an empty cell,
// which is why the picker rules that value out before calling.
std::optional<std::array<int32_t, 2>> SubForm::Team::Find(const std::vector<IntArray>& grid, int32_t value) {
  for (size_t row = 0; row < grid.size(); ++row) {
    const IntArray& cells = grid[row];
    for (int32_t column = 0; !cells.IsNull() && column < cells.Length(); ++column) {
      if (cells[column] == value) return std::array<int32_t, 2>{column, static_cast<int32_t>(row)};
    }
  }
  return std::nullopt;
}

// A cursor outside the grid reads as -1, just like an empty cell, so callers need only one test.
int32_t SubForm::Team::At(const std::vector<IntArray>& grid, const std::array<int32_t, 2>& cursor) {
  const auto [column, row] = cursor;
  if (row < 0 || static_cast<size_t>(row) >= grid.size()) return -1;
  const IntArray& cells = grid[static_cast<size_t>(row)];
  if (cells.IsNull() || column < 0 || column >= cells.Length()) return -1;
  return cells[column];
}

// The row is settled before the column, since the column wraps at the length of the row the cursor
// has landed on.
void SubForm::Team::moveCursor(const std::vector<IntArray>& grid) {
  Canvas& canvas = *s.canvas_;
  const int32_t rows = static_cast<int32_t>(grid.size());
  if (rows < 1) return;
  auto& [column, row] = s.selects_;
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) row = Wrap(row - 1, rows);
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) row = Wrap(row + 1, rows);
  // Wrapped even when no key was pressed: a row left over from a larger grid must be brought into
  // range before it indexes this one.
  row = Wrap(row, rows);
  const IntArray& cells = grid[static_cast<size_t>(row)];
  const int32_t columns = cells.IsNull() ? 0 : cells.Length();
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) column = Wrap(column - 1, columns);
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) column = Wrap(column + 1, columns);
}

// --- the team information ------------------------------------------------

void SubForm::Team::initInfo() {
  const auto& decorations = AppData::GetInstance().decorationData_;
  std::vector<int32_t> shown;
  for (int32_t i = 0; !decorations.IsNull() && i < decorations.Length(); ++i) {
    const auto& deco = decorations[i];
    // A decoration is listed once it is found or has a rank of at least 1.
    if (deco && (deco->state_ == BaseData::STATE_FINDED || deco->acquireRank_ >= 1)) shown.push_back(i);
  }
  // The stable sort keeps the table's order among decorations with equal sort_ values.
  std::stable_sort(shown.begin(), shown.end(),
                   [&decorations](int32_t a, int32_t b) { return decorations[a]->sort_ < decorations[b]->sort_; });
  // Two numberings live side by side: list1_ holds positions in the decoration table, while the
  // grid holds the decorations' ids. A cell's value must therefore be searched for by id and not
  // used as an index.
  s.list1_ = IntArray(static_cast<int32_t>(shown.size()));
  std::vector<int32_t> ids;
  for (size_t i = 0; i < shown.size(); ++i) {
    s.list1_[static_cast<int32_t>(i)] = shown[i];
    ids.push_back(decorations[shown[i]]->id_);
  }
  s.qlist1_ = Grid(ids, DECORATION_GRID_ROWS, DECORATION_GRID_COLUMNS, false);
  s.selects_ = {0, 0};
}

bool SubForm::Team::updateInfo() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  // A dialog still held here is the decoration information that was opened earlier and has now
  // closed. It is released at once so that its answer is taken only once.
  if (s.dialog_) {
    const std::shared_ptr<SubForm> info = std::move(s.dialog_);
    s.dialog_.reset();
    // The cursor follows the decoration the information showed last.
    const IntArray& seen = info->list1_;
    if (!seen.IsNull() && info->page_ >= 0 && info->page_ < seen.Length()) {
      // A decoration that has no cell in the grid leaves the cursor where it was.
      if (const auto cell = Find(s.qlist1_, seen[info->page_])) s.selects_ = *cell;
    }
  }
  // The decoration page has been shown since the last update: its hint on
  // the team's page has done its work. The drawing itself writes no save.
  if (s.page_ == TEAMINFO_DECORATION_PAGE && app.save_->ints[AppData::SAVEI_DECO_GUIDE] == 1) {
    app.save_->ints[AppData::SAVEI_DECO_GUIDE] = 0;
  }
  ++s.frame_;
  // The pages form a ring: left from page 0 leads to the last one.
  if (canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) s.page_ = Wrap(s.page_ - 1, TEAMINFO_PAGES);
  if (canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) s.page_ = Wrap(s.page_ + 1, TEAMINFO_PAGES);
  if (s.page_ == TEAMINFO_DECORATION_PAGE && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    const int32_t id = At(s.qlist1_, s.selects_);
    const auto& decorations = app.decorationData_;
    // An empty cell's -1 skips the search, so select does nothing there and the back label is
    // still looked at.
    for (int32_t i = 0; id != -1 && !decorations.IsNull() && i < decorations.Length(); ++i) {
      if (!decorations[i] || decorations[i]->id_ != id) continue;
      auto info = std::make_shared<SubForm>(TYPE_DECORATION_INFO);
      info->decoration_ = decorations[i];
      // Kept besides being pushed, so that the next update can read which decoration was shown
      // last.
      s.dialog_ = info;
      return s.FormBase::Push(info);
    }
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return s.Pop(-1);
  return true;
}

// --- the team registration -----------------------------------------------

void SubForm::Team::initRegist() {
  AppData& app = AppData::GetInstance();
  s.text_ = String(u"");
  s.list1_ = IntArray(2);
  // Each slot is drawn on its own: both may get the same image, and a slot may start at -1,
  // without an emblem.
  for (int32_t slot = 0; slot < 2; ++slot) s.list1_[slot] = RandomEmblemImage(app.emblemData_);
  s.select_ = TEAMREGIST_NAME;
  // The show aircraft the emblems are painted on; content without its
  // model registers all the same.
  const auto& models = app.airplaneData_;
  if (models.IsNull() || TEAM_SHOW_PLANE >= models.Length() || !models[TEAM_SHOW_PLANE]) return;
  // The picker is given this same aircraft; when the model is absent both stay without one.
  s.airplane_ = std::make_shared<Airplane>();
  s.airplane_->Init(models[TEAM_SHOW_PLANE]);
  s.fighter_ = std::make_shared<Fighter>();
  s.fighter_->Init(kShowCoordType, s.airplane_, kShowPattern, app.GetLeader(), 0, kShowPropeller, kShowScale, false,
                   Fighter::DIR_RIGHT);
}

void SubForm::Team::openNamePanel() {
  s.FormBase::SetSoftLabel(String(u""), String(u""), String(u""), String(u""));
  s.canvas_->UpdateSoftLabel();
  s.panel_ = std::make_shared<panel::MainPanel>(LT(u"チームの名前"), s.text_, TEAM_NAME_MAX);
  // The name lands on this screen while it is on the stack, never after.
  std::weak_ptr<SubForm> screen;
  // The stack is searched because it holds the shared pointer to this screen, and the callback
  // needs a weak one made from it. If the screen is not found, the pointer stays empty and the
  // name is dropped.
  for (const auto& form : FormManager::GetInstance().GetForms()) {
    if (form.get() == &s) screen = std::static_pointer_cast<SubForm>(form);
  }
  // A null answer keeps the previous name. The forms are redrawn whatever the answer, even when
  // this screen has gone.
  s.panel_->Show(*s.canvas_, [screen](const String& name) {
    if (const auto regist = screen.lock(); regist && !name.IsNull()) regist->text_ = name;
    FormManager::GetInstance().DrawAllForms();
  });
}

bool SubForm::Team::updateRegist() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  if (s.panel_) {
    // The panel takes the keys until it has answered.
    if (!s.panel_->IsEnd()) return true;
    s.panel_.reset();
  }
  if (s.dialog_) {
    const std::shared_ptr<SubForm> child = std::move(s.dialog_);
    s.dialog_.reset();
    const int32_t r = child->result_;
    if (child->type_ == TYPE_EMBLEM_SELECT) {
      const int32_t slot = child->value1_;
      // The picker's answers are -1 for leaving the slot alone, -99 for taking the emblem off,
      // stored as -1, and otherwise the image to put on. The slot is the one handed over in
      // value1_ when the picker was opened.
      if (r != -1 && slot >= 0 && slot < s.list1_.Length()) s.list1_[slot] = r == -99 ? -1 : r;
    } else if (r == 0) {
      s.ThreadStart(THMODE_TEAM_REGIST, nullptr);
      return true;
    }
  }
  // TEAMREGIST_ENTRY is the last row, so the count to wrap at is one more; up from row 0 leads to
  // the entry row.
  if (canvas.CheckKeyRepeat(Canvas::KEY_UP)) s.select_ = Wrap(s.select_ - 1, TEAMREGIST_ENTRY + 1);
  if (canvas.CheckKeyRepeat(Canvas::KEY_DOWN)) s.select_ = Wrap(s.select_ + 1, TEAMREGIST_ENTRY + 1);
  const bool emblemRow = s.select_ == TEAMREGIST_BODY || s.select_ == TEAMREGIST_WING;
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    if (s.select_ == TEAMREGIST_NAME) {
      openNamePanel();
      return true;
    }
    if (emblemRow) {
      auto picker = std::make_shared<SubForm>(TYPE_EMBLEM_SELECT);
      picker->airplane_ = s.airplane_;
      // The row's distance from TEAMREGIST_BODY is the slot's index in list1_; the answer and the
      // remove label use the same reckoning.
      picker->value1_ = s.select_ - TEAMREGIST_BODY;
      // The picker gets its own copy of the slots, to find the image now worn; this screen's slots
      // change only when its answer is read.
      picker->list1_ = IntArray(s.list1_.Length());
      for (int32_t i = 0; i < s.list1_.Length(); ++i) picker->list1_[i] = s.list1_[i];
      s.dialog_ = picker;
      return s.FormBase::Push(picker);
    }
    // Only the name is required; slots without an emblem do not hold the registration back.
    if (String::IsNullOrEmpty(s.text_)) return s.Push(LT(u"名前を入力してください"));
    return s.Push(LT(u"この内容で宜しいですか？\n※他の人へ公開されます"), String(BUTTONSTR_HAI_IIE));
  }
  if (emblemRow && app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) {
    const int32_t slot = s.select_ - TEAMREGIST_BODY;
    if (slot < s.list1_.Length()) s.list1_[slot] = -1;
  }
  return true;
}

// --- the emblem picker ---------------------------------------------------

void SubForm::Team::initPicker() {
  const auto& emblems = AppData::GetInstance().emblemData_;
  const int32_t current = s.value1_ >= 0 && s.value1_ < s.list1_.Length() ? s.list1_[s.value1_] : -1;
  std::vector<int32_t> numbers;
  int32_t holder = -1;
  for (int32_t e = 0; !emblems.IsNull() && e < emblems.Length(); ++e) {
    const auto& emblem = emblems[e];
    // Cells hold positions in the emblem table. A missing emblem still takes up a cell, as -1, so
    // those after it keep their places.
    numbers.push_back(emblem ? e : -1);
    // The first emblem that has the slot's current image is the holder; later ones with the same
    // image are passed over.
    if (holder == -1 && emblem && current != -1 && !emblem->images_.IsNull()) {
      const auto& images = emblem->images_;
      for (int32_t k = 0; k < images.Length(); ++k) {
        if (images[k] == current) holder = e;
      }
    }
  }
  s.qlist1_ = Grid(numbers, EMBLEM_GRID_ROWS, EMBLEM_GRID_COLUMNS, true);
  s.mode_ = 0;
  const auto cell = holder == -1 ? std::nullopt : Find(s.qlist1_, holder);
  // The cursor starts on the holder, or in the top left corner when the slot is empty, no emblem
  // has the image, or its cell lies beyond the grid.
  s.selects_ = cell ? *cell : std::array<int32_t, 2>{0, 0};
}

// Expects the position of an existing emblem. The caller gets it from the grid, where missing ones
// are -1 and have already been turned away.
void SubForm::Team::openEmblem(int32_t emblem) {
  const auto& emblems = AppData::GetInstance().emblemData_;
  // Saved first, because selects_ is reused below for the image grid; the back label restores it
  // from here.
  s.emblemCursor_ = s.selects_;
  s.embelm_ = emblems[emblem];
  std::vector<int32_t> images;
  const IntArray& own = s.embelm_->images_;
  for (int32_t k = 0; !own.IsNull() && k < own.Length(); ++k) images.push_back(own[k]);
  s.qlist2_ = Grid(images, EMBLEM_GRID_ROWS, EMBLEM_GRID_COLUMNS, true);
  const int32_t current = s.value1_ >= 0 && s.value1_ < s.list1_.Length() ? s.list1_[s.value1_] : -1;
  const auto cell = current == -1 ? std::nullopt : Find(s.qlist2_, current);
  s.selects_ = cell ? *cell : std::array<int32_t, 2>{0, 0};
  s.mode_ = 1;
}

bool SubForm::Team::updatePicker() {
  AppData& app = AppData::GetInstance();
  Canvas& canvas = *s.canvas_;
  // Mode 0 chooses the emblem and mode 1 one of its images; the same cursor serves both grids. The
  // grid is picked once per update, so the steps that change the mode return straight away.
  const std::vector<IntArray>& grid = s.mode_ == 0 ? s.qlist1_ : s.qlist2_;
  moveCursor(grid);
  if (canvas.CheckKeyPulse(Canvas::KEY_SELECT)) {
    const int32_t value = At(grid, s.selects_);
    // An empty cell takes the emblem off, as the remove label does.
    if (value == -1) return s.Pop(-99);
    // In mode 1 the cell's value is the image itself and becomes the picker's answer, while in
    // mode 0 it is an emblem's position and only opens that emblem's images.
    if (s.mode_ != 0) return s.Pop(value);
    openEmblem(value);
    return true;
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) {
    // Back from the images returns to the emblem grid; only from there does it close the picker,
    // with -1, which leaves the slot unchanged.
    if (s.mode_ == 0) return s.Pop(-1);
    s.mode_ = 0;
    s.selects_ = s.emblemCursor_;
    return true;
  }
  if (app.IsPushSoftLabel(AppData::SOFT_HAZUSU)) return s.Pop(-99);
  return true;
}

}  // namespace game
