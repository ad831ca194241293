/*
 * Places units in a group and averages a potence value over the fighters in its slots.
 * SetFrontUnit fixes the index and leaves the rest to SetUnit, which takes the unit out of its old
 * place here, stores it in units_ or rear_ and points it back at the group. RemoveUnit follows
 * that back pointer to find the group to clear, and the averages read units_ alone, so units in
 * rear_ do not count.
 */
#include "game/battle/FieldGroup.h"

#include <algorithm>

#include "engine/sys/Exception.h"
#include "game/battle/FieldUnit.h"
#include "game/data/AirplaneData.h"
#include "game/data/CreatureData.h"
#include "game/data/PotentValue.h"
#include "game/data/SkillData.h"
#include "game/model/Airplane.h"
#include "game/model/Fighter.h"

namespace game {

void FieldGroup::RemoveUnit(const std::shared_ptr<FieldUnit>& unit) {
  if (!unit) return;
  const auto own = unit->group_.lock();
  FieldGroup& slots = own ? *own : *this;
  for (auto& slot : slots.units_) {
    // The slot is emptied, not erased, so the units behind it still sit at their index_.
    if (slot == unit) slot = nullptr;
  }
  rear_.erase(std::remove(rear_.begin(), rear_.end(), unit), rear_.end());
}

void FieldGroup::SetFrontUnit(const std::shared_ptr<FieldUnit>& unit, int32_t index) {
  if (index < 0 || index >= UNIT_NUM) throw sys::ArgumentOutOfRangeException(u"index");
  unit->index_ = index;
  unit->rear_ = false;
  SetUnit(unit);
}

void FieldGroup::SetUnit(const std::shared_ptr<FieldUnit>& unit) {
  for (auto& slot : units_) {
    if (slot == unit) slot = nullptr;
  }
  rear_.erase(std::remove(rear_.begin(), rear_.end(), unit), rear_.end());
  if (unit->rear_) {
    rear_.push_back(unit);
  } else {
    // Needs an index_ of 0 or more, which SetFrontUnit checks before it calls here. Slots added by
    // the resize start out null.
    if (units_.size() <= static_cast<size_t>(unit->index_)) units_.resize(static_cast<size_t>(unit->index_) + 1);
    units_[static_cast<size_t>(unit->index_)] = unit;
  }
  unit->group_ = weak_from_this();
  // The fighter's model direction faces both the fighter and its token.
  const int32_t enemySide = type_ != TYPE_MY ? 1 : 0;
  int32_t dir = 1;
  if (const Fighter* fighter = unit->fighter_.get()) {
    if (fighter->airplane_ && fighter->airplane_->GetData()) {
      dir = fighter->airplane_->GetData()->dir_;
    } else if (fighter->creature_) {
      dir = fighter->creature_->dir_;
    }
  }
  for (Fighter* fighter : {unit->fighter_.get(), unit->token_.get()}) {
    // A dir of 1 gives true in a TYPE_MY group (1 != 0) and false in the other types (1 != 1); a
    // dir of 0 gives the reverse.
    if (fighter) fighter->flip_ = dir != enemySide;
  }
}

int32_t FieldGroup::GetGroupPotenceAverage(int32_t potenceId) const {
  int64_t sum = 0;
  int32_t count = 0;
  for (const auto& unit : units_) {
    if (!unit || !unit->fighter_ || !unit->fighter_->IsExistFront()) continue;
    ++count;
    // A fighter whose accumulators were never built counts as 0.
    const auto& values = unit->fighter_->enchantPotence_;
    if (values.IsNull() || potenceId < 0 || potenceId >= values.Length()) continue;
    const auto& value = values[potenceId];
    if (!value || value->data_.IsNull() || value->data_.Length() == 0 || value->data_[0].IsNull()) continue;
    sum += value->GetNumber();
  }
  // The division drops the fraction: 10, 5 and a fighter without values give 15 / 3 = 5, while 10
  // and 5 alone give 7. With no front fighter the result is 0.
  return count == 0 ? 0 : static_cast<int32_t>(sum / count);
}

int32_t FieldGroup::GetRankPointBonus() const { return GetGroupPotenceAverage(SkillData::CMDID_RANKPOINT_BONUS); }

}  // namespace game
