#include "game/battle/screen/BattleForm.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/command/StatusBox.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/core/GameView.h"
#include "game/model/Fighter.h"

namespace game {

BattleForm::BattleForm() : MyFormBase(AppData::FORMID_BATTLE) {}

void BattleForm::OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                              const std::vector<std::shared_ptr<SkillData>>& skills,
                              const sys::Array<int32_t>& impactPoint) {
  potenceNotices_.push_back({unit, skills, impactPoint});
}

// Events 2 to 4 act on the battle's units; a battle without units takes none.
bool BattleForm::OnEffectEvent(const EffectEvent& /*evt*/) { return false; }

std::shared_ptr<Fighter> BattleForm::GetRenderFighter(const std::shared_ptr<FieldUnit>& unit) const {
  if (!unit) return nullptr;
  return actionScene_ || unit->type_ != FieldUnit::TYPE_ENEMY ? unit->fighter_ : unit->token_;
}

std::shared_ptr<Viewport> BattleForm::GetEffectView(const std::shared_ptr<FieldUnit>& unit) const {
  return unit ? unit->view_.lock() : nullptr;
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
  if (unit->index_ < 0 || unit->index_ >= static_cast<int32_t>(unitCells_.size())) return std::nullopt;
  const auto& cell = unitCells_[static_cast<size_t>(unit->index_)];
  GameView& view = GameView::GetInstance();
  const int32_t gw = view.GetGameWidth();
  const int32_t gh = view.GetGameHeight();
  const bool sky = body->GetArea() == FieldUnit::AREA_SKY;
  const int32_t x = cell[0] + CELL_W / 2 + gw - 240;
  int32_t y = cell[1] + CELL_H + gh - 240;
  const int32_t h = sky ? 0 : (body->IsFlying() ? 20 : 0);
  if (sky) {
    // Centred in its cell.
    const auto r = body->GetRenderRect();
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
    const int32_t lift = fighter->IsFlying() ? r[1] + r[3] / 2 : r[1] / 2;
    return std::array<int32_t, 4>{r[0] + sys::ToInt(fighter->x_) + r[2] / 2, sys::ToInt(fighter->y_),
                                  sys::ToInt(fighter->h_) - lift, fighter->GetFrontDepth()};
  }
  if (unit->GetGroupType() == FieldGroup::TYPE_ENEMY) {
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

void BattleForm::DropCasket(const std::shared_ptr<FieldUnit>& unit, bool rare) {
  const auto body = GetRenderFighter(unit);
  if (!body) return;
  AppData::GetInstance().AddEffectCasket(GetEffectView(unit), body, sys::ToInt(body->x_), sys::ToInt(body->y_),
                                         sys::ToInt(body->h_), body->GetFrontDepth(), 0, 0, 0, rare);
}

}  // namespace game
