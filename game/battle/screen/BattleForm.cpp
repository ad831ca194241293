/*
 * Works out which body, which view and which coordinates stand for a unit, both for drawing it and
 * for aiming effects at it. The lookups of body, view and visibility turn on state_: in
 * STATE_BATTLE the unit's own fighter decides, otherwise its side and whether it is activeUnit_.
 * Outside STATE_BATTLE, an effect on an enemy or on the active unit starts from
 * GetBattleMapUnitPosition, which asks CheckRenderUnit and then GetRenderFighter, and an empty
 * result is passed on to the caller. Places are computed afresh from the current frame counters,
 * so effects follow a unit that is sliding or falling.
 */
#include "game/battle/screen/BattleForm.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Viewport.h"
#include "game/battle/screen/PassiveAction.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/model/Fighter.h"

namespace game {

BattleForm::BattleForm() : MyFormBase(AppData::FORMID_BATTLE) {}

std::shared_ptr<Fighter> BattleForm::GetRenderFighter(const std::shared_ptr<FieldUnit>& unit) const {
  if (!unit) return nullptr;
  // The || binds tighter than the ?:, so the token is chosen only for an enemy outside
  // STATE_BATTLE. Either pointer may be null, and callers must check.
  return state_ == STATE_BATTLE || unit->GetGroupType() != FieldGroup::TYPE_ENEMY ? unit->fighter_ : unit->token_;
}

std::shared_ptr<Viewport> BattleForm::GetEffectView(const std::shared_ptr<FieldUnit>& unit, bool statusBox) const {
  if (!unit) return nullptr;
  if (state_ == STATE_BATTLE) return unit->fighter_ ? unit->fighter_->GetViewport() : nullptr;
  if (unit->GetGroupType() == FieldGroup::TYPE_ENEMY) return commandView_[1];
  if (statusBox || unit != activeUnit_) return commandView_[2];
  return nullptr;
}

bool BattleForm::CheckRenderUnit(const std::shared_ptr<FieldUnit>& unit) const {
  if (!unit) return false;
  if (state_ == STATE_BATTLE) {
    const auto view = unit->fighter_ ? unit->fighter_->GetViewport() : nullptr;
    return view && std::find(view->units_.begin(), view->units_.end(), unit) != view->units_.end();
  }
  return unit->GetGroupType() == FieldGroup::TYPE_ENEMY || unit == activeUnit_;
}

std::optional<std::array<int32_t, 4>> BattleForm::GetBattleMapUnitPosition(const std::shared_ptr<FieldUnit>& unit) {
  if (!CheckRenderUnit(unit)) return std::nullopt;
  const auto body = GetRenderFighter(unit);
  if (!body) return std::nullopt;
  if (unit->GetGroupType() != FieldGroup::TYPE_ENEMY) {
    return std::array<int32_t, 4>{sys::ToInt(body->x_), sys::ToInt(body->y_), sys::ToInt(body->h_),
                                  body->GetFrontDepth()};
  }
  // An enemy's index_ doubles as its front cell number, so a unit outside the four cells has no
  // place.
  const int32_t i = unit->index_;
  if (i < 0 || i >= static_cast<int32_t>(unitCells_.size())) return std::nullopt;
  const auto& cell = unitCells_[static_cast<size_t>(i)];
  GameView& view = GameView::GetInstance();
  const int32_t gw = view.GetGameWidth();
  const int32_t gh = view.GetGameHeight();
  const bool sky = body->GetArea() == FieldUnit::AREA_SKY;
  // Cells are laid out for a 240-point screen, and the extra size is added whole: at cell x 100
  // and game width 320, rest is 100 + 33 + 80 = 213.
  const int32_t rest = cell[0] + CELL_W / 2 + gw - 240;
  int32_t x = rest;
  int32_t y = cell[1] + CELL_H + gh - 240;
  int32_t h = sky ? 0 : (body->IsFlying() ? 20 : 0);
  const bool scrolls = commandView_[1] && commandView_[1]->scrollSpeed_ != 0;
  // A slide from the right that overshoots by 8 and settles when the view
  // scrolls, else eases straight in (to restX).
  const auto slide = [&](int32_t f, int32_t restX) {
    if (scrolls) {
      if (f <= 17) return orvel::Graph::Easing(rest + 220, rest - 8, 18, f, 80);
      return orvel::Graph::Easing(rest - 8, rest, 8, f - 19, 0);
    }
    return orvel::Graph::Easing(rest + 220, restX, 25, f, 80);
  };
  if (state_ == STATE_START && startMoveUnit_ && body->GetBattleMoveSpeedRevise() >= 1) {
    // Each cell starts 3 frames after the one before. At frame_ 4, cell 2 has f = -2 and still
    // waits 300 to the right of its rest.
    const int32_t f = frame_ - 3 * i;
    x = f < 0 ? rest + 300 : slide(f, rest);
  }
  if (state_ == STATE_REINFORCE) {
    const auto entry = std::find_if(reinforseMoveUnits_.begin(), reinforseMoveUnits_.end(),
                                    [i](const std::array<int32_t, 2>& e) { return e[0] == i; });
    if (entry != reinforseMoveUnits_.end()) {
      const int32_t f = (*entry)[1];
      // A negative counter means the entrance has not begun. This query then writes to the token
      // itself, hiding it through alpha_.
      if (f < 0) {
        body->alpha_ = 0;
      } else {
        x = slide(f, rest - 8);
      }
    }
  }
  // GetFirstScriptId gives -1 on an empty queue, so front() is reached only when an entry exists.
  // items[1] is the run counter: at 5 the unit has moved 20 to the right.
  if (unit == activeUnit_ && GetFirstScriptId() == SCR_LEAVE && script_.front().items.size() > 1) {
    const int32_t s = script_.front().items[1];
    if (s >= 3) {
      x += (s - 3) * 10;
      y += orvel::Graph::Easing(0, 10, 5, s - 3, 30);
    }
  }
  // The crash is read from the unit's fighter even when the token is the body drawn. From
  // crashFrame_ 5 the height drops by 1 per 1.5 frames, so frame 11 lowers h by 4.
  if (const auto& own = unit->fighter_; own && own->state_ == Fighter::STATE_CRASH &&
                                         own->GetCrashEffect() == Fighter::CRASHEFF_FALL && own->crashFrame_ >= 5) {
    h = sys::ToInt(static_cast<double>(h) + (own->crashFrame_ - 5) / -1.5);
  }
  if (sky) {
    // Centred in its cell.
    const auto r = body->GetRenderRect();
    // Subtracting the render rectangle's top and half its height puts the picture's middle, not
    // its origin, on the cell's middle line.
    y = cell[1] + CELL_H / 2 + gh - r[1] - r[3] / 2 - 240;
  }
  return std::array<int32_t, 4>{x, y, h, body->GetFrontDepth()};
}

std::optional<std::array<int32_t, 4>> BattleForm::GetEffectPosition(const std::shared_ptr<FieldUnit>& unit,
                                                                    bool statusBox) {
  if (!unit) return std::array<int32_t, 4>{};
  const auto& fighter = unit->fighter_;
  if (state_ == STATE_BATTLE) {
    if (!fighter) return std::nullopt;
    const auto r = fighter->GetDomainRect();
    // The rectangle is relative to the body, with negative values upward. A flying body is aimed
    // at its rectangle's middle, any other at half its top edge: a top of -40 gives lift -20,
    // which raises h by 20.
    const int32_t lift = fighter->IsFlying() ? r[1] + r[3] / 2 : r[1] / 2;
    return std::array<int32_t, 4>{r[0] + sys::ToInt(fighter->x_) + r[2] / 2, sys::ToInt(fighter->y_),
                                  sys::ToInt(fighter->h_) - lift, fighter->GetFrontDepth()};
  }
  if (unit->GetGroupType() == FieldGroup::TYPE_ENEMY) {
    // Starting from the map position keeps the effect on an enemy while it slides in, leaves or
    // falls.
    const auto p = GetBattleMapUnitPosition(unit);
    if (!p) return std::nullopt;
    const auto& m = unit->battleMapRect_;
    const bool flying = fighter && fighter->IsFlying();
    return std::array<int32_t, 4>{(*p)[0] + m[0] + m[2] / 2, (*p)[1], (*p)[2] - (flying ? m[1] + m[3] / 2 : m[1] / 2),
                                  (*p)[3]};
  }
  if (statusBox || unit != activeUnit_) {
    const auto box = unit->GetStatusBox();
    if (!box) return std::nullopt;
    return std::array<int32_t, 4>{box->x_ + box->GetWidth() / 2, box->GetHeight() / 2, 0, 200000};
  }
  return GetBattleMapUnitPosition(unit);
}

}  // namespace game
