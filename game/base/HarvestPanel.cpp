/*
 * Lays out the hangar's finished gold and point tree floors in a small grid of cells, animates
 * them and draws them with touch areas. Create fixes the grid from the floors of that moment.
 * Update then advances floors, trees and effects, and notes which cell each effect came from. Draw
 * works in two passes: the first stores a position for each occupied cell, and the second uses it
 * to move trees, balloons and effects from hangar coordinates into the cell. Touch values are
 * column and row, the same pair GetHarvest takes.
 */
#include "game/base/HarvestPanel.h"

#include <algorithm>
#include <memory>

#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/TouchOption.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/resource/ResourceManager.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/core/ResourceBanks.h"
#include "game/data/FloorData.h"

namespace game {

using orvel::Graphics;

// Null until the first panel is constructed. The static functions use it too, which is why Create
// makes its panel before it looks at the hangar.
AppData* HarvestPanel::apdat_ = nullptr;

namespace {

constexpr float F(int32_t v) { return static_cast<float>(v); }

// Requiring the normal state keeps out trees that are still being built.
bool IsTreeFloor(const HangarFloorPtr& floor) {
  return floor && floor->state_ == HangarFloor::STATE_NORMAL &&
         (floor->modelId_ == HangarFloor::MODEL_GOLDTREE || floor->modelId_ == HangarFloor::MODEL_POINTTREE);
}

// A frame of a bank of the set; a set without the bank draws nothing, as a
// floor or tree whose picture the pack lacks shows nothing.
void DrawFrame(Graphics& g, const std::shared_ptr<orvel::ResourceManager>& set, int32_t seb, int32_t frame,
               int32_t x, int32_t y) {
  if (!FindBank(set, seb)) return;
  set->DrawSeb(g, F(x), F(y), seb, frame);
}

}  // namespace

HarvestPanel::HarvestPanel() { apdat_ = &AppData::GetInstance(); }

// Any model other than the gold tree is looked up as a point tree, so callers should pass tree
// floors only.
RoomObjectPtr HarvestPanel::treeOf(const HangarFloorPtr& floor) {
  if (!floor || !apdat_->hangar_) return nullptr;
  const int32_t type =
      floor->modelId_ == HangarFloor::MODEL_GOLDTREE ? RoomObject::TYPE_GOLD_FRUIT : RoomObject::TYPE_POINT_FRUIT;
  return apdat_->hangar_->SearchRoomObject(type, floor);
}

HarvestPanel HarvestPanel::Create() {
  HarvestPanel panel;
  std::vector<HangarFloorPtr> trees;
  if (const auto& hangar = apdat_->hangar_) {
    for (const auto& row : hangar->floors_) {
      if (row.IsNull()) continue;
      for (const auto& floor : row) {
        if (IsTreeFloor(floor)) trees.push_back(floor);
      }
    }
  }
  const int32_t n = static_cast<int32_t>(trees.size());
  panel.totalNum_ = n;
  // Two rows from two trees on, with the columns rounded up: five trees give 2 rows and 3 columns.
  // No trees still give one empty cell, so the divisions by rows and columns stay valid.
  const int32_t rows = std::clamp(n, 1, 2);
  const int32_t columns = std::max((n + rows - 1) / rows, 1);
  panel.harvests_.assign(static_cast<size_t>(rows), std::vector<HangarFloorPtr>(static_cast<size_t>(columns)));
  panel.harvestPositions_.assign(static_cast<size_t>(rows),
                                 std::vector<std::array<int32_t, 2>>(static_cast<size_t>(columns), {0, 0}));
  // From the last tree backwards: the right column first, each column
  // from the bottom row up, so an odd count leaves the top-left cell empty.
  for (int32_t j = 0; j < n; ++j) {
    const int32_t r = rows - 1 - j % rows;
    const int32_t c = columns - 1 - j / rows;
    panel.harvests_[static_cast<size_t>(r)][static_cast<size_t>(c)] = trees[static_cast<size_t>(n - 1 - j)];
  }
  return panel;
}

void HarvestPanel::Update() {
  if (totalNum_ == 0) return;
  auto& list = apdat_->effect_;
  for (int32_t r = 0; r < GetRows(); ++r) {
    for (int32_t c = 0; c < GetColumns(); ++c) {
      const auto& floor = harvests_[static_cast<size_t>(r)][static_cast<size_t>(c)];
      if (!floor) continue;
      // Effects appended while this floor updates are credited to its cell. This relies on the
      // floor adding at the end of the list and removing nothing.
      const size_t before = list.size();
      floor->Update();
      for (size_t i = before; i < list.size(); ++i) effects_.push_back({{c, r}, list[i]});
    }
  }
  for (const auto& row : harvests_) {
    for (const auto& floor : row) {
      if (const auto tree = treeOf(floor)) tree->Update();
    }
  }
  // Runs backwards so that erasing an entry does not shift those still to be visited.
  for (auto i = static_cast<int32_t>(effects_.size()) - 1; i >= 0; --i) {
    // The copied handle keeps the record usable after it leaves either list. The search goes by
    // identity, since two effects may hold equal numbers.
    const IntArray effect = effects_[static_cast<size_t>(i)].effect;
    const auto held = [&list, &effect] {
      return std::find_if(list.begin(), list.end(), [&effect](const IntArray& e) { return ReferenceEquals(e, effect); });
    };
    // An expired record leaves the game state's list, as its caller removes
    // it there; a record the list no longer holds is dropped.
    if (AppData::UpdateEffect(effect)) {
      const auto at = held();
      if (at != list.end()) list.erase(at);
    }
    if (held() == list.end()) effects_.erase(effects_.begin() + i);
  }
  ++frame_;
}

// Takes the column first, then the row. Outside the grid and on an empty cell it returns null.
RoomObjectPtr HarvestPanel::GetHarvest(int32_t xi, int32_t yi) const {
  if (yi < 0 || yi >= GetRows() || xi < 0 || xi >= GetColumns()) return nullptr;
  return treeOf(harvests_[static_cast<size_t>(yi)][static_cast<size_t>(xi)]);
}

// One row gives 40 and two give 77.
int32_t HarvestPanel::GetHeight() const { return totalNum_ == 0 ? 0 : GetRows() * 37 + 3; }

// Space is shared among at least four columns, so a few trees do not get oversized cells. Four
// columns give a width of 35, six give 23.
int32_t HarvestPanel::GetCellWidth() const {
  const int32_t k = std::max(GetColumns(), 4);
  return (146 - k) / k;
}

void HarvestPanel::Draw(Graphics& g, int32_t right, int32_t bottom) {
  if (totalNum_ == 0 || harvests_.empty()) return;
  AppData& app = *apdat_;
  orvel::ResourceManager& res = *app.resGame_;
  constexpr int32_t S = RESGAME_HARVEST_FRAME;
  const int32_t rows = GetRows();
  const int32_t L = GetColumns();
  const int32_t w = GetCellWidth();
  // Undoes GetHeight's sum, so a cell is 36 high with one row or two.
  const int32_t c = (GetHeight() - rows - 3) / rows;
  const int32_t inner = (w + 1) * L - 1;

  // The box round the cells.
  const int32_t d = right - (w + 1) * L;
  // The box is anchored at its right and bottom edges and grows left and up. With bottom 100 and
  // two rows, e is 27, f is 25 and b is 98, leaving 73 inside: two cells of 36 and a gap of 1.
  const int32_t e = bottom - rows * c - rows + 1;
  const int32_t f = e - 2;
  const int32_t b = bottom - 2;
  app.DrawSebRepeat(g, res, d - 3, f, S, 0, -1, b - f);
  app.DrawSebRepeat(g, res, right - 2, f, S, 1, -1, b - f);
  app.DrawSebRepeat(g, res, d - 1, e - 4, S, 2, inner, -1);
  app.DrawSebRepeat(g, res, d - 1, b, S, 3, inner, -1);
  res.DrawSeb(g, F(d - 3), F(e - 4), S, 4);
  res.DrawSeb(g, F(right - 2), F(e - 4), S, 5);
  res.DrawSeb(g, F(d - 3), F(b), S, 6);
  res.DrawSeb(g, F(right - 2), F(b), S, 7);
  g.SetColor(175, 204, 114);
  g.FillRect(F(d - 1), F(f), F(inner), F(b - f));

  // The cells, their floor pictures and touch areas.
  for (int32_t r = 0; r < rows; ++r) {
    for (int32_t i = 0; i < L; ++i) {
      const int32_t x = d - 2 + i * (w + 1);
      const int32_t m = f + r * (c + 1);
      app.DrawSebRepeat(g, res, x + 1, m + 1, S, 10, -1, c - 2);
      app.DrawSebRepeat(g, res, x + w, m + 1, S, 11, -1, c - 2);
      app.DrawSebRepeat(g, res, x + 2, m, S, 12, w - 2, -1);
      app.DrawSebRepeat(g, res, x + 2, m - 1 + c, S, 13, w - 2, -1);
      res.DrawSeb(g, F(x + 1), F(m), S, 14);
      res.DrawSeb(g, F(x + w), F(m), S, 15);
      res.DrawSeb(g, F(x + 1), F(m - 1 + c), S, 16);
      res.DrawSeb(g, F(x + w), F(m - 1 + c), S, 17);
      g.SetColor(45, 71, 18);
      g.FillRect(F(x + 2), F(m + 1), F(w - 2), F(c - 2));
      const auto& floor = harvests_[static_cast<size_t>(r)][static_cast<size_t>(i)];
      if (floor) {
        auto& pos = harvestPositions_[static_cast<size_t>(r)][static_cast<size_t>(i)];
        // The anchor lies at the cell's middle and 12 below its lower edge. The clip that follows
        // cuts off whatever of the floor picture falls outside the cell.
        pos = {x + 2 + (w - 2) / 2, m + c + 12};
        if (const auto data = floor->GetData()) {
          g.PushClip(F(x + 2), F(m + 1), F(w - 2), F(c - 2));
          const sys::ScopeGuard unclip([&g] { g.PopClip(); });
          DrawFrame(g, app.resHangar_, data->seb_, 0, pos[0], pos[1]);
        }
      }
      auto option = orvel::TouchOption::Create();
      option->Keys(orvel::Canvas::KEY_USER2);
      // Empty cells get a touch area as well; GetHarvest answers null for them.
      GameView::AddTouch(g, GameView::ID_HARVEST, x, m - 1, w + 2, c + 2, TouchValue(i, r), option);
    }
  }

  // The trees, their balloons and the effects their floors started.
  for (int32_t r = 0; r < rows; ++r) {
    // A second pass, so that trees and balloons reaching beyond their cell are drawn over the
    // neighbouring cells and not under them.
    for (int32_t i = 0; i < L; ++i) {
      const auto& floor = harvests_[static_cast<size_t>(r)][static_cast<size_t>(i)];
      if (!floor) continue;
      const auto [px, py] = harvestPositions_[static_cast<size_t>(r)][static_cast<size_t>(i)];
      const auto rp = floor->GetRenderPosition();
      const int32_t fx = rp[0];
      const int32_t fy = rp[1];
      const int32_t fh = rp[2];
      const bool pressed = GameView::GetInstance().CheckTouch(GameView::ID_HARVEST, TouchValue(i, r));
      if (const auto o = treeOf(floor)) {
        {
          // A pressed tree is blended with white. The inner block ends the blend before the
          // balloon is drawn, so the balloon keeps its colours.
          if (pressed) g.PushBlendMode(Graphics::BLEND_COLOR, 255, 255, 255, 128);
          const sys::ScopeGuard unblend([&g, pressed] {
            if (pressed) g.PopBlendMode();
          });
          DrawFrame(g, app.resHangar_, o->seb_, o->frame_, sys::ToInt(o->x_) - fx + px,
                    sys::ToInt(o->y_) - fy + py - (sys::ToInt(o->h_) - fh));
        }
        if (const auto info = o->GetFukidashiInfo(pressed)) {
          const auto& fi = *info;
          app.DrawFukidashi(g, F(px + fi[RoomObject::FUKIINFO_X] - fx),
                            F(py + fi[RoomObject::FUKIINFO_Y] + fh - fy - fi[RoomObject::FUKIINFO_HEIGHT]),
                            fi[RoomObject::FUKIINFO_ID], fi[RoomObject::FUKIINFO_DEPTH]);
        }
      }
      for (const auto& rec : effects_) {
        // The offset is the floor's place minus the cell's, the reverse of the shift added to the
        // tree's position above.
        if (rec.cell[0] == i && rec.cell[1] == r) app.DrawEffect(g, fx - px, fy - fh - py, rec.effect);
      }
    }
  }
}

void HarvestPanel::Dispose() {
  // totalNum_ keeps its value here, which is why Draw also tests for an empty grid.
  for (auto& row : harvests_) std::fill(row.begin(), row.end(), nullptr);
  harvests_.clear();
  harvestPositions_.clear();
}

}  // namespace game
