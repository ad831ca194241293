/*
 * Keeps a group's front slots, rear list and links to its units in step as units are placed and
 * removed, and sums up its front fighters' potence as group abilities. A unit carries its own
 * place: SetUnit reads index_ and rear_ from it, so both must be set beforehand, as SetFrontUnit
 * does. The abilities read the front slots alone, so moving a unit to the rear takes its potence
 * out of them.
 */
#include "game/battle/field/FieldGroup.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>

#include "engine/sys/Exception.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldUnit.h"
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
    // The slot is emptied rather than erased, so the units behind it still stand where their
    // index_ says. The lists of units ever placed are not touched.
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
  // The old place is cleared first; otherwise a unit moving from slot 0 to slot 2 would stand in
  // both.
  for (auto& slot : units_) {
    if (slot == unit) slot = nullptr;
  }
  rear_.erase(std::remove(rear_.begin(), rear_.end(), unit), rear_.end());
  if (unit->rear_) {
    rear_.push_back(unit);
  } else {
    // The slots grow on demand: index 2 in an empty group makes three slots, the first two null.
    if (units_.size() <= static_cast<size_t>(unit->index_)) units_.resize(static_cast<size_t>(unit->index_) + 1);
    units_[static_cast<size_t>(unit->index_)] = unit;
  }
  // The group must already be owned by a shared_ptr, or the unit is left with an empty link.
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
    // With a model direction of 1, a unit of the player's group (side 0) is flipped and one of any
    // other group (side 1) is not.
    if (fighter) fighter->flip_ = dir != enemySide;
  }
  // Results and records find every unit ever placed; a unit moved from
  // the rear into a front slot is listed once.
  const auto listOnce = [&unit](std::vector<std::shared_ptr<FieldUnit>>& list) {
    if (std::find(list.begin(), list.end(), unit) == list.end()) list.push_back(unit);
  };
  listOnce(unitList_);
  if (const auto field = field_.lock()) listOnce(field->allUnitList_);
}

namespace {

// The potence number of the unit's fighter when it stands in front; a
// fighter whose accumulators were never built counts as 0.
std::optional<int32_t> FrontPotence(const std::shared_ptr<FieldUnit>& unit, int32_t potenceId) {
  // No value leaves the unit out of the count, while the 0 returned below still counts: a standing
  // fighter without accumulators beside one of 30 pulls the average down to 15.
  if (!unit || !unit->fighter_ || !unit->fighter_->IsExistFront()) return std::nullopt;
  const auto& values = unit->fighter_->enchantPotence_;
  if (values.IsNull() || potenceId < 0 || potenceId >= values.Length()) return 0;
  const auto& value = values[potenceId];
  if (!value || value->data_.IsNull() || value->data_.Length() == 0 || value->data_[0].IsNull()) return 0;
  return value->GetNumber();
}

}  // namespace

int32_t FieldGroup::GetGroupPotenceAverage(int32_t potenceId) const {
  int64_t sum = 0;
  int32_t count = 0;
  for (const auto& unit : units_) {
    const auto number = FrontPotence(unit, potenceId);
    if (!number) continue;
    ++count;
    sum += *number;
  }
  return count == 0 ? 0 : static_cast<int32_t>(sum / count);
}

int32_t FieldGroup::GetGroupPotence(int32_t potenceId) const {
  std::array<int32_t, 10> numbers{};
  size_t count = 0;
  for (const auto& unit : units_) {
    const auto number = FrontPotence(unit, potenceId);
    if (number && count < numbers.size()) numbers[count++] = *number;
  }
  // Only the filled part is sorted, since the unused zeros would otherwise come ahead of negative
  // numbers and take their weights.
  std::sort(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(count), std::greater<>());
  int64_t sum = 0;
  int64_t weight = 100;
  for (size_t i = 0; i < count; ++i) {
    sum += int64_t{numbers[i]} * weight / 100;
    // Integer halving brings the weight to 0 at the eighth unit, so units from there on add
    // nothing.
    weight /= 2;
  }
  return static_cast<int32_t>(sum);
}

int32_t FieldGroup::GetIndustry() const { return GetGroupPotence(SkillData::CMDID_INDUSTRY); }

// This is an average, where industry is a weighted sum: 40, 20 and 10 give 23 here but 52 there.
int32_t FieldGroup::GetRankPointBonus() const { return GetGroupPotenceAverage(SkillData::CMDID_RANKPOINT_BONUS); }

}  // namespace game
