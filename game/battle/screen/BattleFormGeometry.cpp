// Where the battle screen puts things: the view a unit is drawn in, the
// active player unit's offset on the map, the units of an action view, the
// action views on the screen, and the layout after a change of game size.

#include <algorithm>
#include <array>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/data/AreaData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

// Heights a unit of one action view stands at over its camera's ground.
constexpr int32_t kSkyUnitHeight = 3000;
constexpr int32_t kFlyingUnitLift = 30;
// In the running scene the sky units stand a little lower, and lower
// still under a thunder field's clouds.
constexpr int32_t kBattleSkyDrop = -10;
constexpr int32_t kThunderDropMany = -140;
constexpr int32_t kThunderDropTwo = -110;

// A unit without a fighter counts as a dummy too, so code past this check may use the fighter
// without testing it.
bool IsDummy(const FieldUnit& unit) { return unit.type_ == FieldUnit::TYPE_DUMMY || !unit.fighter_; }

}  // namespace

std::shared_ptr<Viewport> BattleForm::GetRenderView(const std::shared_ptr<FieldUnit>& unit) const {
  if (!CheckRenderUnit(unit)) return nullptr;
  // In the running scene the fighter knows its own view. Outside it, enemies are drawn in the
  // second command view and other units have none.
  if (state_ == STATE_BATTLE) return unit->fighter_ ? unit->fighter_->GetViewport() : nullptr;
  if (unit->GetGroupType() == FieldGroup::TYPE_ENEMY) return commandView_[1];
  return nullptr;
}

std::array<int32_t, 2> BattleForm::GetBattleMapUnitOffset(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit || unit != activeUnit_) return {0, 0};
  const auto body = GetRenderFighter(unit);
  if (!body) return {0, 0};
  const auto r = body->GetRenderRect();
  // The body is centred in the friend area. One wider than the area is set flush with its right
  // edge instead and sticks out on the left: in an area from 0 to 400, a body 500 wide ends at 400
  // and starts at -100.
  const int32_t x = std::min(FRIENDVIEW_LEFT + (FRIENDVIEW_RIGHT - FRIENDVIEW_LEFT) / 2 - r[0] - r[2] / 2,
                             FRIENDVIEW_RIGHT - r[0] - r[2]);
  const int32_t y = VIEW_Y + VIEW_H / 2 - r[1] - r[3] + 2995;
  return {x, y};
}

void BattleForm::ResetUnitPosition() {
  for (size_t i = 0; i < viewportList_.size() && i < static_cast<size_t>(VIEW_END); ++i) {
    ResetUnitPosition(viewportList_[i]);
  }
}

void BattleForm::ResetUnitPosition(const std::shared_ptr<Viewport>& view) {
  if (view) ResetUnitPosition(view->units_);
}

// Places the fighters of one view: units are put in drawing order, each place in that order has a
// fixed spot, and the side decides the mirroring. The work is done on a copy, so the caller's list
// keeps its order.
void BattleForm::ResetUnitPosition(const std::vector<std::shared_ptr<FieldUnit>>& list) {
  std::vector<std::shared_ptr<FieldUnit>> units;
  for (const auto& unit : list) {
    if (unit) units.push_back(unit);
  }
  if (units.empty()) return;
  // Row 1 (odd slots) first, then row 0, each by ascending slot.
  std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
    const bool oddA = (a->index_ & 1) != 0;
    const bool oddB = (b->index_ & 1) != 0;
    if (oddA != oddB) return oddA;
    return a->index_ < b->index_;
  });
  // Holds only if every real fighter is surprised; a single one that is not turns it off for the
  // whole group.
  bool surprised = true;
  for (const auto& unit : units) {
    if (!IsDummy(*unit) && unit->fighter_->defenseMode_ != Fighter::DEFENSEMODE_SURPRISE) surprised = false;
  }
  const int32_t n = static_cast<int32_t>(units.size());
  std::vector<int32_t> size(units.size(), 0);
  for (size_t k = 0; k < units.size(); ++k) {
    if (IsDummy(*units[k])) continue;
    const auto r = units[k]->fighter_->GetRenderRect(100);
    size[k] = r[2] * r[3];
  }
  // Small units come forward: a bubble pass over the sizes.
  for (int32_t i = 0; i <= n - 2; ++i) {
    for (int32_t j = n - 1; j >= i + 1; --j) {
      const auto a = static_cast<size_t>(j - 1);
      const auto b = static_cast<size_t>(j);
      // The margin keeps units of similar size in slot order. Against a size of 4000 the limit is
      // 4800, so 5000 goes behind it and 4700 stays in front. Dummies have size 0 and so tend to
      // move forward.
      if (size[a] > size[b] * 110 / 100 + 400) {
        // Size and unit must be swapped together, as the two lists are matched by index.
        std::swap(size[a], size[b]);
        std::swap(units[a], units[b]);
      }
    }
  }
  // The unit now in front decides the layout for the whole group, whereas the height further down
  // goes by each unit's own area.
  const int32_t area = units.front()->area_;
  const bool thunder = field_ && field_->landform_ == AreaData::LANDFORM_THUNDER;
  // The side factor for x: -1 for a player's group facing right, 1 if the first real fighter faces
  // the other way or if any unit is not the player's.
  int32_t d = -1;
  if (const auto first = std::find_if(units.begin(), units.end(), [](const auto& u) { return !IsDummy(*u); });
      first != units.end() && (*first)->fighter_->dir_ != Fighter::DIR_RIGHT) {
    d = 1;
  } else if (std::any_of(units.begin(), units.end(),
                         [](const auto& u) { return u->GetGroupType() != FieldGroup::TYPE_MY; })) {
    d = 1;
  }
  for (int32_t k = 0; k < n; ++k) {
    const auto& unit = units[static_cast<size_t>(k)];
    int32_t x = 0;
    int32_t y = 0;
    int32_t h = 0;
    if (area == FieldUnit::AREA_LAND || area == FieldUnit::AREA_MARINE) {
      if (n > 1) {
        // Ground units stand in rows of two, where l is the row and m the number of units in it.
        // Two units get x = -70 and 30; a third, alone in row 1, gets x = 0 and stands 70 further
        // along y. A single unit stays at 0.
        const int32_t l = k / 2;
        const int32_t m = std::min(n - 2 * l, 2);
        x = (1 - m) * 50 + (k % 2) * 100 - 20 + 20 * l;
        y = (n > 2 ? -PLURALGROUNDCAMERA_ALTITUDE_OFFSET : 0) - 70 * l;
      }
    } else if (area == FieldUnit::AREA_SKY && n >= 2) {
      // The table is read up to its fourth entry. Later units share that spot, and only their y
      // still moves them apart.
      const auto& pos = SKYVIEWUNIT_POS[static_cast<size_t>(std::min(k, 3))];
      x = pos[0];
      y = -80 * k;
      h = PLURALSKYCAMERA_ALTITUDE_OFFSET + pos[1];
    }
    // A surprised group stands mirrored, on top of the mirroring by side.
    if (surprised) x = -x;
    if (unit->area_ == FieldUnit::AREA_SKY) {
      h += kSkyUnitHeight;
      if (state_ == STATE_BATTLE) {
        h += kBattleSkyDrop;
        // A lone sky unit gets no drop for thunder. Three of them stand at 3000 - 10 - 140 = 2850
        // plus the height of their spot.
        if (thunder && n >= 3) h += kThunderDropMany;
        if (thunder && n == 2) h += kThunderDropTwo;
      }
    } else if (unit->fighter_ && unit->fighter_->IsFlying()) {
      h += kFlyingUnitLift;
    }
    // Dummies are skipped only here, after the spot was worked out, so they leave a gap instead of
    // letting the others close up.
    if (IsDummy(*unit)) continue;
    Fighter& f = *unit->fighter_;
    const auto r = f.GetRenderRect();
    // The drawn body may not start at the fighter's origin, so the rect is taken off to bring its
    // middle to the spot. For a spot at 70 with a rect from -10 and 60 wide, x is 50 and the body
    // spans 40 to 100.
    f.SetPosition(static_cast<float>(x * d - r[0] - r[2] / 2), static_cast<float>(y), static_cast<float>(h));
  }
}

// Sorts the action views with units into a grid of two rows and two columns, rearranges the grid
// for facing and special cases, then gives each view its share of the screen in percent.
void BattleForm::UpdateViewportPosition() {
  using List = std::vector<Viewport*>;
  // [row][column]: row 0 the sky, row 1 land and sea; column 0 the acting
  // side, column 1 the receiving side.
  std::array<std::array<List, 2>, 2> g;
  // The cell of each view by its index. Land and sea share a cell, so several views can end up
  // side by side in one column.
  constexpr std::array<std::array<size_t, 2>, VIEW_END> kCells = {{{0, 0}, {1, 0}, {1, 0}, {0, 1}, {1, 1}, {1, 1}}};
  for (size_t i = 0; i < viewportList_.size() && i < kCells.size(); ++i) {
    Viewport* view = viewportList_[i].get();
    if (!view) continue;
    // A view without units is hidden and takes no room on the screen.
    view->SetVisible(!view->units_.empty());
    if (view->visible_) g[kCells[i][0]][kCells[i][1]].push_back(view);
  }
  const auto facesLeft = [](const List& list) { return !list.empty() && list.front()->dir_ == Viewport::DIR_LEFT; };
  // An acting side that faces left belongs on the right. The columns are swapped and each list
  // reversed, so the whole picture is mirrored.
  if (facesLeft(g[0][0]) || facesLeft(g[1][0])) {
    for (auto& row : g) {
      std::swap(row[0], row[1]);
      for (auto& list : row) std::reverse(list.begin(), list.end());
    }
  }
  const auto count = [](const std::array<List, 2>& row) { return row[0].size() + row[1].size(); };
  if (state_ == STATE_BATTLE) {
    // Two sky views alone are stacked.
    if (count(g[1]) == 0 && !g[0][0].empty() && !g[0][1].empty()) std::swap(g[0][1], g[1][1]);
  } else if (count(g[0]) == 1 && count(g[1]) == 1) {
    const Viewport* active = activeUnit_ ? activeUnit_->view_.lock().get() : nullptr;
    size_t first = 0;
    for (size_t i = 0; i < g.size(); ++i) {
      for (const auto& list : g[i]) {
        if (std::find(list.begin(), list.end(), active) != list.end()) first = i;
      }
    }
    const auto single = [](const std::array<List, 2>& row) { return row[0].empty() ? row[1].front() : row[0].front(); };
    Viewport* lead = single(g[first]);
    Viewport* other = single(g[1 - first]);
    const bool leadLeft = lead->dir_ == Viewport::DIR_RIGHT;
    g[0][0] = {leadLeft ? lead : other};
    g[0][1] = {leadLeft ? other : lead};
    g[1][0].clear();
    g[1][1].clear();
  }
  // Only rows in use count, so a single row fills the full height even if it is the lower one.
  const int32_t rows = (count(g[0]) > 0 ? 1 : 0) + (count(g[1]) > 0 ? 1 : 0);
  if (rows == 0) return;
  for (size_t i = 0; i < g.size(); ++i) {
    const int32_t k = (g[i][0].empty() ? 0 : 1) + (g[i][1].empty() ? 0 : 1);
    if (k == 0) continue;
    const int32_t w = 100 / k;
    for (size_t j = 0; j < g[i].size(); ++j) {
      const List& list = g[i][j];
      const int32_t left = k > 1 ? static_cast<int32_t>(j) * w : 0;
      const int32_t right = left + w;
      const auto n = static_cast<int32_t>(list.size());
      for (int32_t v = 0; v < n; ++v) {
        // The column's width is split among its views. With both columns filled, the right one
        // runs from 50 to 100, and with two rows the lower one starts at 50.
        const auto cell = AppData::GetEvenlyDivisionArea(left, right, 0, v, n);
        const int32_t top = rows < 2 ? 0 : static_cast<int32_t>(i) * 100 / rows;
        list[static_cast<size_t>(v)]->SetViewportRatio(cell[0], top, cell[1] - cell[0], 100 / rows);
      }
    }
  }
}

void BattleForm::UpdateScreenSize() {
  // The last size is left untouched here, so a change during the encounter is made up for by the
  // first call after it.
  if (state_ == STATE_ENCOUNT) return;
  GameView& gv = GameView::GetInstance();
  const int32_t gw = gv.GetGameWidth();
  const int32_t gh = gv.GetGameHeight();
  if (gw == lastGameWidth_ && gh == lastGameHeight_) return;
  const int32_t dx = gw - lastGameWidth_;
  const int32_t dy = gh - lastGameHeight_;
  ResetViewSize();
  // Things are moved by the difference in size, not placed anew. From 800 by 600 to 1000 by 700,
  // turn markers move by 200 and 100 and so keep their distance to the lower right corner.
  for (auto& t : turnObjects_) {
    t.obj[TURNOBJ_X] += dx;
    t.obj[TURNOBJ_Y] += dy;
  }
  if (groups_.size() > static_cast<size_t>(GROUP_ENEMY) && groups_[GROUP_ENEMY]) {
    const FieldGroup& enemy = *groups_[GROUP_ENEMY];
    // Enemy tokens, front and rear, follow the right edge fully but the height only by half, which
    // keeps them level with the middle of the screen.
    for (const auto* list : {&enemy.units_, &enemy.rear_}) {
      for (const auto& unit : *list) {
        if (!unit || !unit->token_) continue;
        unit->token_->x_ += static_cast<float>(dx);
        unit->token_->y_ += static_cast<float>(dy / 2);
      }
    }
  }
  if (commandView_[0]) commandView_[0]->SetViewportRect(VIEW_X, VIEW_Y, VIEW_W, VIEW_H);
  if (commandView_[1]) {
    commandView_[1]->SetViewportRect(VIEW_X + VIEW_W - BORDERRIGHT_WIDTH, VIEW_Y, BORDERRIGHT_WIDTH, VIEW_H);
  }
  if (commandView_[2]) commandView_[2]->SetViewportRect(0, 0, gw, gh);
  // The first two cameras move by the same half height as the tokens; the full-screen view keeps
  // its camera.
  for (size_t i = 0; i < 2; ++i) {
    if (!commandView_[i]) continue;
    const auto& c = commandView_[i]->camera_;
    commandView_[i]->SetCamera(c[Viewport::CAM_X], c[Viewport::CAM_Y],
                               c[Viewport::CAM_H] + static_cast<float>(dy / 2));
  }
  // Stored last, because the differences above need the old size. A second call at the same size
  // then returns early and shifts nothing twice.
  lastGameWidth_ = gw;
  lastGameHeight_ = gh;
}

}  // namespace game
