/*
 * Fixes an action's scope and target limit when a choice is built, and then fills the choice with
 * units. The longer constructors go through the first one, which hands the creature's action row
 * from GetCAction to Fighter::GetAttackScope. Units come in through AddTagetUnit, which also
 * enables the choice, so a newly built choice without units is disabled. GetUseNum counts the
 * units held at the moment of the call, so it should be asked once the choice is filled and
 * narrowed.
 */
#include "game/battle/field/BattleTarget.h"

#include <utility>

#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/data/BaseData.h"
#include "game/data/BulletData.h"
#include "game/data/CreatureData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

BattleTarget::BattleTarget(std::shared_ptr<FieldUnit> from, std::shared_ptr<FieldGroup> group,
                           std::shared_ptr<SkillData> skill, std::shared_ptr<Parts> parts, int32_t cactNo,
                           std::shared_ptr<ItemData> item)
    : from_(std::move(from)),
      skill_(std::move(skill)),
      parts_(std::move(parts)),
      item_(std::move(item)),
      cactNo_(cactNo),
      group_(std::move(group)) {
  // The parameters have been moved from, so the body must read the members. GetCAction also needs
  // from_ and cactNo_ to be in place.
  const Fighter* fighter = from_ ? from_->fighter_.get() : nullptr;
  const auto [scope, limit] = Fighter::GetAttackScope(fighter, parts_.get(), GetCAction(), skill_.get());
  scope_ = scope;
  targetsLimit_ = limit;
}

BattleTarget::BattleTarget(std::shared_ptr<FieldUnit> from, std::shared_ptr<FieldGroup> group,
                           std::shared_ptr<SkillData> skill, std::shared_ptr<Parts> parts, int32_t cactNo,
                           std::shared_ptr<ItemData> item, std::shared_ptr<FieldUnit> targetUnit)
    : BattleTarget(std::move(from), std::move(group), std::move(skill), std::move(parts), cactNo, std::move(item)) {
  mainTerget_ = targetUnit;
  // name_ is still empty here, so the choice takes this unit's name.
  AddTagetUnit(targetUnit);
}

BattleTarget::BattleTarget(std::shared_ptr<FieldUnit> from, std::shared_ptr<FieldGroup> group,
                           std::shared_ptr<SkillData> skill, std::shared_ptr<Parts> parts, int32_t cactNo,
                           std::shared_ptr<ItemData> item, sys::String name)
    : BattleTarget(std::move(from), std::move(group), std::move(skill), std::move(parts), cactNo, std::move(item)) {
  // Units added later leave a name that is not empty as it is.
  name_ = std::move(name);
}

void BattleTarget::AddTagetUnit(const std::shared_ptr<FieldUnit>& unit) {
  units_.push_back(unit);
  showUnits_.push_back(unit);
  if (sys::String::IsNullOrEmpty(name_) && unit) name_ = unit->GetNameLong();
  enable_ = true;
}

sys::Array<int32_t> BattleTarget::GetCAction() const {
  if (cactNo_ == -1 || !from_ || !from_->fighter_ || !from_->fighter_->creature_) return {};
  const auto& table = from_->fighter_->creature_->actionData_;
  if (table.IsNull() || cactNo_ < 0 || cactNo_ >= table.Length()) return {};
  return table[cactNo_];
}

int32_t BattleTarget::GetArmsCategory() const {
  if (parts_) return parts_->GetCategoryId();
  const auto cact = GetCAction();
  if (cact.IsNull() || cact.Length() <= CreatureData::ACTDATA_BULLET) return -1;
  const int32_t bulletId = cact[CreatureData::ACTDATA_BULLET];
  if (bulletId == -1) return -1;
  const auto bullet = RecordAt(AppData::GetInstance().bulletData_, bulletId);
  // A bullet id without a record gives 21, the same as a bullet that is no missile.
  return bullet && bullet->trajectory_ == BulletData::TRAJECT_MISSILE ? 22 : 21;
}

int32_t BattleTarget::GetUseNum() const {
  if (scope_ == SCOPE_RANDOM || units_.empty()) return 1;
  return static_cast<int32_t>(units_.size());
}

}  // namespace game
