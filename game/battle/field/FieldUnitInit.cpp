// Binding a unit to its fighter and map token, its balloon, its leader
// test and the experience it gives.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/sys/IntMath.h"
#include "framework/forms/FormManagerBase.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/battle/screen/BattleForm.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"

namespace game {

namespace {

constexpr int32_t TOKEN_SCALE = 50;

// The token of the fighter's aircraft or creature, facing as a token does.
std::shared_ptr<Fighter> MakeToken(const Fighter& fighter) {
  // A fighter with neither an aircraft nor a creature still gets a token, but neither Init
  // overload runs on it.
  auto token = std::make_shared<Fighter>();
  if (fighter.airplane_) {
    token->Init(Fighter::COORDTYPE_TOKEN, fighter.airplane_, 1, fighter.pilot_, 0, 100, TOKEN_SCALE, true,
                Fighter::DIR_RIGHT);
  } else if (fighter.creature_) {
    token->Init(Fighter::COORDTYPE_TOKEN, fighter.creature_, fighter.level_, TOKEN_SCALE, fighter.IsFlying(),
                Fighter::DIR_LEFT);
  }
  token->interpolation_ = true;
  token->SetArea(fighter.GetArea());
  token->token_ = true;
  token->SetPosition(0, 0, 0);
  token->propeller_ = 0;
  // A token wider than a battle-map cell shrinks to fit it.
  const int32_t width = token->GetRenderRect()[2];
  constexpr int32_t fit = BattleForm::CELL_W - 4;
  // The inner division works out the width the token would have at scale 100, and the outer one
  // the scale that brings it down to fit. For a fit of 40, a width of 60 at scale 50 gives 6000 /
  // 50 = 120, then 4000 / 120 = 33.
  if (width > fit) token->scale_ = sys::Div(fit * 100, sys::Div(width * 100, token->scale_));
  // The token shows the fighter's weapons.
  token->shapeParts_ = fighter.shapeParts_;
  token->shapeFrame_ = fighter.shapeFrame_;
  token->shapeLoaded_ = fighter.shapeLoaded_;
  token->shapeReload_ = fighter.shapeReload_;
  return token;
}

}  // namespace

// Starts the unit over for a fighter, which may be null: the area then falls back to AREA_LAND and
// no token is made. The unit must already be owned by a shared_ptr, because weak_from_this gives
// an empty link otherwise.
void FieldUnit::Init(int32_t type, std::shared_ptr<Fighter> fighter) {
  type_ = type;
  fighter_ = std::move(fighter);
  area_ = fighter_ ? fighter_->GetArea() : AREA_LAND;
  battleTokenScale_ = 100;
  records_ = {};
  const auto& skills = AppData::GetInstance().skillData_;
  skillUseNum_ = sys::Array<int32_t>(skills.IsNull() ? 0 : skills.Length());
  // An entry stays -1 unless the pilot has the skill at level 1 or more and the first countsMax_
  // entry is positive.
  for (int32_t i = 0; i < skillUseNum_.Length(); ++i) skillUseNum_[i] = -1;
  InitFukidashi();
  if (!fighter_) return;
  token_ = MakeToken(*fighter_);
  // The unit owns both bodies, so their links back are weak; shared ones would form a cycle and
  // keep all three alive.
  fighter_->unit_ = weak_from_this();
  token_->unit_ = weak_from_this();
  const auto& pilot = fighter_->pilot_;
  if (!pilot || pilot->skillLevel_.IsNull()) return;
  for (int32_t i = 0; i < skillUseNum_.Length() && i < pilot->skillLevel_.Length(); ++i) {
    const auto& skill = skills[i];
    if (!skill || pilot->skillLevel_[i] <= 0) continue;
    if (skill->countsMax_.IsNull() || skill->countsMax_.Length() == 0 || skill->countsMax_[0] <= 0) continue;
    skillUseNum_[i] = skill->GetCountMax(fighter_.get());
  }
}

// Makes a dummy that holds only a place in a group and an area. The fighter, token and skill
// counts are left as they were.
void FieldUnit::Init(int32_t area, const std::shared_ptr<FieldGroup>& group) {
  type_ = TYPE_DUMMY;
  area_ = area;
  group_ = group;
  battleTokenScale_ = 100;
  InitFukidashi();
}

// Starts a balloon and decides where it shows. It stays at the fighter unless the unit is in the
// player's group and the bottom form calls for the status box, as each early return leaves the
// default in place.
void FieldUnit::SetFukidashi(int32_t id, int32_t time) {
  fukidashiTimeMax_ = time;
  fukidashiNo_ = id;
  fukidashiTime_ = 0;
  fukidashiPosition_ = FUKIPOS_FIGHTER;
  if (GetGroupType() != FieldGroup::TYPE_MY) return;
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr || manager->GetFormsNum() == 0) return;
  const auto bottom = manager->GetForm(0);
  if (!bottom) return;
  const AppData& app = AppData::GetInstance();
  if (bottom == app.frmField_) {
    fukidashiPosition_ = FUKIPOS_STATUSBOX;
  } else if (bottom == app.frmBattle_) {
    const auto* battle = dynamic_cast<const BattleForm*>(bottom.get());
    // Outside STATE_BATTLE the active unit keeps its balloon at the fighter; others in the
    // player's group use their status box.
    if (battle && battle->state_ != BattleForm::STATE_BATTLE && battle->activeUnit_.get() != this) {
      fukidashiPosition_ = FUKIPOS_STATUSBOX;
    }
  }
}

// Counts before it compares, so a time of 3 closes the balloon on the third call, and a time of 0
// or 1 on the first. The number -1 means no balloon.
void FieldUnit::UpdateFukidashi() {
  if (fukidashiNo_ == -1) return;
  if (++fukidashiTime_ >= fukidashiTimeMax_) fukidashiNo_ = -1;
}

// Besides the leader itself, a unit whose fighter points to the same creature record as the
// leader's also passes.
bool FieldUnit::IsLeader() const {
  const auto group = group_.lock();
  const auto leader = group ? group->GetLeader() : nullptr;
  if (!leader) return false;
  if (leader.get() == this) return true;
  return leader->fighter_ && fighter_ && fighter_->creature_ && leader->fighter_->creature_ == fighter_->creature_;
}

// Needs a fighter. One without a creature gives half the table's value for rank 6 at level 1.
int32_t FieldUnit::GetAcquireExp() const {
  if (fighter_->creature_) return fighter_->creature_->GetDropExp(fighter_->level_);
  return CreatureData::GetValueFromRank(CreatureData::STRANKPARAM_EXP, 6, 1) / 2;
}

// Numbers units A to Z, then AA onwards. The - 1 is needed because the letters have no zero digit:
// 26 gives A, then 26 / 26 - 1 = 0 gives another A, so AA; 701 gives ZZ and 702 AAA. Negative
// counts give A.
sys::String FieldUnit::GetEnemyLetters(int32_t count) {
  std::u16string letters;
  for (int64_t n = std::max(count, 0); ; n = n / 26 - 1) {
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + n % 26));
    if (n < 26) break;
  }
  return sys::String(letters);
}

}  // namespace game
