/*
 * Resolves a battle unit to the fighter and view that its effects are drawn with, and places
 * casket effects on them. DropCasket takes position and front depth from the fighter
 * GetRenderFighter picks. Potence notices are only appended to potenceNotices_ here, in order of
 * arrival.
 */
#include "game/battle/BattleForm.h"

#include "engine/sys/IntMath.h"
#include "game/battle/FieldUnit.h"
#include "game/battle/Viewport.h"
#include "game/core/AppData.h"
#include "game/model/Fighter.h"

namespace game {

BattleForm::BattleForm() : orvel::FormBase(AppData::FORMID_BATTLE) {}

void BattleForm::OnPutPotence(const std::shared_ptr<FieldUnit>& unit,
                              const std::vector<std::shared_ptr<SkillData>>& skills,
                              const sys::Array<int32_t>& impactPoint) {
  potenceNotices_.push_back({unit, skills, impactPoint});
}

// Events 2 to 4 act on the battle's units; a battle without units takes none.
bool BattleForm::OnEffectEvent(const EffectEvent& /*evt*/) { return false; }

std::shared_ptr<Fighter> BattleForm::GetRenderFighter(const std::shared_ptr<FieldUnit>& unit) const {
  if (!unit) return nullptr;
  // An enemy is shown by its token outside an action scene; all other units use their fighter in
  // both cases.
  return actionScene_ || unit->type_ != FieldUnit::TYPE_ENEMY ? unit->fighter_ : unit->token_;
}

std::shared_ptr<Viewport> BattleForm::GetEffectView(const std::shared_ptr<FieldUnit>& unit) const {
  return unit ? unit->view_.lock() : nullptr;
}

bool BattleForm::CheckRenderUnit(const std::shared_ptr<FieldUnit>& /*unit*/) const { return false; }

void BattleForm::DropCasket(const std::shared_ptr<FieldUnit>& unit, bool rare) {
  // A null unit yields no fighter, so this one check covers both.
  const auto body = GetRenderFighter(unit);
  if (!body) return;
  AppData::GetInstance().AddEffectCasket(GetEffectView(unit), body, sys::ToInt(body->x_), sys::ToInt(body->y_),
                                         sys::ToInt(body->h_), body->GetFrontDepth(), 0, 0, 0, rare);
}

}  // namespace game
