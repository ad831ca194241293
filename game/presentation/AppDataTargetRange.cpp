/*
 * Works out the screen rectangle around the units a battle target shows, then draws the target
 * frame there and registers its touch area. Enemies add the box of their token and other units add
 * their status box; the result is the union of these, or nothing if no unit adds one. The drawing
 * step first asks the top form which target is selected, because that choice sets the pulse of the
 * rectangle, the look of the frame and whether touches are taken.
 */
#include <algorithm>
#include <climits>

#include "engine/sys/IntMath.h"
#include "framework/graphics/Graphics.h"
#include "game/battle/screen/BattleForm.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/menus/SubForm.h"
#include "game/model/Fighter.h"

namespace game {

using orvel::Graphics;

namespace {

// An enemy counts while it stands in one of the battle's front cells.
bool InFrontCells(const FieldUnit& unit, size_t cells) {
  // The unit holds its group weakly; once the group is gone the unit is in no cell.
  const auto group = unit.group_.lock();
  if (!group) return false;
  // Without a battle form cells is 0, so no enemy counts.
  const size_t n = std::min(cells, group->units_.size());
  for (size_t i = 0; i < n; ++i) {
    if (group->units_[i].get() == &unit) return true;
  }
  return false;
}

}  // namespace

std::optional<std::array<int32_t, 4>> AppDataBattle::GetTargetRange(const BattleTarget& target, bool focus) {
  const auto* battle = dynamic_cast<const BattleForm*>(frmBattle_.get());
  const size_t cells = battle != nullptr ? battle->unitCells_.size() : 0;
  // The edges start at opposite extremes, so the first box found replaces all four.
  int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (const auto& unit : target.showUnits_) {
    if (!unit) continue;
    if (unit->GetGroupType() == FieldGroup::TYPE_ENEMY) {
      if (!InFrontCells(*unit, cells) || !unit->token_) continue;
      Fighter& token = *unit->token_;
      const auto r = token.GetRenderRect();
      // The render rectangle is relative to the token, whose position is added before the cut to
      // whole pixels.
      const int32_t sx = sys::ToInt(static_cast<float>(r[0]) + token.x_);
      int32_t sy = sys::ToInt(static_cast<float>(r[1]) + (token.y_ - token.h_));
      // A flat token still gets a box 26 high, grown upwards.
      if (r[3] < 26) sy -= 26 - r[3];
      const int32_t height = std::max(r[3], 26);
      // The chosen target's frame pulses every 10 frames of the battle.
      const int32_t m = focus && battle != nullptr ? sys::Mod(battle->loopCounter_ / 10, 2) - 6 : -6;
      // m is negative, so it widens the box on all four sides. A token from 100 to 130 gives 94 to
      // 136 at -6 and 95 to 135 at -5.
      left = std::min(left, sx + m);
      top = std::min(top, sy + m);
      right = std::max(right, sx + r[2] - m);
      bottom = std::max(bottom, sy + height - m);
    } else {
      const auto box = unit->GetStatusBox();
      if (!box) continue;
      left = std::min(left, box->x_);
      right = std::max(right, box->x_ + box->GetWidth());
      // A status box counts from the top of the screen, so only its x, width and height are read.
      top = std::min(top, 0);
      bottom = std::max(bottom, box->GetHeight());
    }
  }
  // Each unit that adds a box also lowers top, so an untouched top means there is nothing to
  // frame.
  if (top == INT_MAX) return std::nullopt;
  return std::array<int32_t, 4>{left, top, right - left, bottom - top};
}

void AppDataBattle::DrawTargetRange(Graphics& g, const std::shared_ptr<BattleTarget>& target, int32_t xi, int32_t yi) {
  if (!target) return;
  std::shared_ptr<BattleTarget> chosen;
  const auto top = FormManager::GetInstance().GetTopForm();
  if (top && top->GetId() == FORMID_SUB) {
    if (const auto* sub = dynamic_cast<const SubForm*>(top.get())) chosen = sub->GetSelectTarget();
  }
  // target is not null here, so with no selection chosen is null and focus is false.
  const bool focus = chosen == target;
  const auto r = GetTargetRange(*target, focus);
  if (!r) return;
  App().DrawTargetFrame(g, (*r)[0], (*r)[1], (*r)[2], (*r)[3], focus, 0, true);
  // While a selection is open each target drawn takes touches, not just the chosen one, so that
  // the player can switch.
  if (chosen) {
    // Packs the cell into 16 bits with xi in the high byte: xi 2 and yi 3 give 515. The touch area
    // reaches one pixel beyond the frame on each side.
    const int32_t cell = (xi * 256 + yi % 256) % 65536;
    GameView::AddTouch(g, GameView::ID_TARGET, (*r)[0] - 1, (*r)[1] - 1, (*r)[2] + 2, (*r)[3] + 2,
                       GameView::VALUE_SELECTS + cell);
  }
}

void AppDataDrawing::DrawEnchantMiniIcon(Graphics& g, int32_t x, int32_t y, const Fighter::Enchant& enchant) {
  DrawEnchantMiniIcon(g, x, y, enchant.skillId_, enchant.itemId_);
}

}  // namespace game
