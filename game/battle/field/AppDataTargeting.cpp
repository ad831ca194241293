// The target map of one battle action and the small battle helpers around
// it: the usable choices of a map, the area check of an enemy list, the
// fighter of a pilot on the field and the battle formation.

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/sys/Exception.h"
#include "framework/forms/FormBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/battle/field/BattleTarget.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/MyFormBase.h"
#include "game/core/Util.h"
#include "game/data/BaseData.h"
#include "game/data/CreatureData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/SkillData.h"
#include "game/model/Fighter.h"
#include "game/model/Parts.h"

namespace game {

namespace {

using Row = std::vector<BattleTargetPtr>;

// Which areas the action may reach: land, marine, sky.
struct Areas {
  bool allowed[CreatureData::AREA_END] = {true, true, true};
  bool Allows(int32_t area) const { return area >= 0 && area < CreatureData::AREA_END && allowed[area]; }
};

// The weapon sets all three areas, its ground value covering both land and marine. The skill then
// overrides the areas for which it has a value other than -1, so it must come second. A weapon for
// ground alone with skill values -1, -1, 1 reaches all three areas.
Areas AreaRules(const PartsData* weapon, const SkillData* skill) {
  Areas a;
  if (weapon) {
    const bool ground = weapon->GetSpeck(PartsData::SPECK_ATK_GROUND) == 1;
    a.allowed[CreatureData::AREA_LAND] = ground;
    a.allowed[CreatureData::AREA_MARINE] = ground;
    a.allowed[CreatureData::AREA_SKY] = weapon->GetSpeck(PartsData::SPECK_ATK_AIR) == 1;
  }
  if (skill && !skill->targetArea_.IsNull()) {
    for (int32_t i = 0; i < CreatureData::AREA_END && i < skill->targetArea_.Length(); ++i) {
      if (skill->targetArea_[i] != -1) a.allowed[i] = skill->targetArea_[i] == 1;
    }
  }
  return a;
}

// Positions outside the grid fall into its nearest cell: with size 2, -1 gives 0 and 5 gives 1.
// The inner max keeps the upper bound from going below 0, which std::clamp does not allow.
int32_t CellIndex(int32_t index, int32_t size) { return std::clamp(index, 0, std::max(size - 1, 0)); }

bool IsCreature(const FieldUnitPtr& unit) { return unit && unit->fighter_ && unit->fighter_->creature_; }

}  // namespace

// Builds the grid of choices for one action. An empty map means that there is no action or no
// group to aim at; a group without a usable target gives one disabled choice without units
// instead.
AppData::TargetMap AppDataBattle::MakeTargetMap(const FieldUnitPtr& unit, const std::shared_ptr<SkillData>& skill,
                                          const std::shared_ptr<Parts>& parts, int32_t cactNo,
                                          const std::shared_ptr<ItemData>& item) {
  // The choices carry the action; their scope and limit come from it.
  const auto make = [&](const FieldGroupPtr& group) {
    return std::make_shared<BattleTarget>(unit, group, skill, parts, cactNo, item);
  };
  const IntArray cact = BattleTarget(unit, nullptr, nullptr, nullptr, cactNo, nullptr).GetCAction();
  if (!item && !skill && !parts && cact.IsNull()) return {};
  const Fighter* actor = unit ? unit->fighter_.get() : nullptr;
  const auto [scope, limit] = Fighter::GetAttackScope(actor, parts.get(), cact, skill.get());

  const std::shared_ptr<PartsData> weapon = parts ? parts->GetData() : nullptr;
  int32_t target = weapon ? weapon->target_ : -1;
  // The creature action replaces the weapon's target and the skill replaces both, where they state
  // one; -1 leaves the earlier value.
  if (!cact.IsNull() && cact.Length() > CreatureData::ACTDATA_TARGET && cact[CreatureData::ACTDATA_TARGET] != -1) {
    target = cact[CreatureData::ACTDATA_TARGET];
  }
  if (skill && skill->target_ != -1) target = skill->target_;
  const Areas areas = AreaRules(weapon.get(), skill.get());

  FieldGroupPtr group;
  const FieldGroupPtr own = unit ? unit->group_.lock() : nullptr;
  switch (target) {
    case PartsData::TARGET_OWN:
    case PartsData::TARGET_FRIEND:
    case PartsData::TARGET_MEMBER:
      group = own;
      break;
    case PartsData::TARGET_ENEMY:
      group = own ? own->target_.lock() : nullptr;
      break;
    default:
      break;
  }
  if (!group) return {};

  std::vector<FieldUnitPtr> candidates;
  for (const auto& u : group->units_) {
    if (u && u->IsExistFront() && areas.Allows(u->fighter_->GetArea())) candidates.push_back(u);
  }
  const bool member = target == PartsData::TARGET_MEMBER;
  // When the target is a fellow member, the actor is left out of the choices that can hit several
  // units. The single-target grid keeps it in its cell but disables that cell.
  const auto others = [&] {
    std::vector<FieldUnitPtr> list;
    for (const auto& u : candidates) {
      if (!member || u != unit) list.push_back(u);
    }
    return list;
  };
  const int32_t rows = std::max(group->height_, 1);
  const int32_t cols = std::max(group->width_, 1);

  TargetMap map;
  if (scope == PartsData::SCOPE_ONE && target == PartsData::TARGET_OWN) {
    map = {{std::make_shared<BattleTarget>(unit, group, skill, parts, cactNo, item, unit)}};
  } else if (scope == PartsData::SCOPE_ONE) {
    // Each cell gets its own choice, also where no unit stands, so a place in the map matches a
    // place in the group's grid. Cells without a unit stay disabled.
    map.assign(rows, Row{});
    for (auto& row : map) {
      for (int32_t c = 0; c < cols; ++c) row.push_back(make(group));
    }
    for (const auto& u : candidates) {
      auto& entry = map[CellIndex(u->GetYIndex(), rows)][CellIndex(u->GetXIndex(), cols)];
      entry->AddTagetUnit(u);
      entry->mainTerget_ = u;
      // This must follow AddTagetUnit, which enables the choice.
      if (member && u == unit) entry->enable_ = false;
    }
  } else if (scope == PartsData::SCOPE_ALL) {
    auto entry = make(group);
    // The name is set before the units are added; otherwise AddTagetUnit would name the choice
    // after its first unit.
    entry->name_ = MyFormBase::LT(u"全体");
    const auto units = others();
    for (const auto& u : units) entry->AddTagetUnit(u);
    if (limit != -1 && limit < static_cast<int32_t>(units.size())) {
      std::vector<FieldUnitPtr> pool = units;
      // units_ is cleared and showUnits_ is not, so with a limit of 2 and five units two are hit
      // while showUnits_ still holds all five.
      entry->units_.clear();
      for (int32_t n = 0; n < limit && !pool.empty(); ++n) {
        IntArray weights(static_cast<int32_t>(pool.size()));
        for (int32_t i = 0; i < weights.Length(); ++i) {
          // The product is formed in 64 bits and held between 1 and INT32_MAX, so the weight
          // neither overflows nor drops to 0: ratio 0 weighs 1, ratio 3 weighs 300.
          const int64_t w = int64_t{100} * pool[i]->fighter_->GetTargetRatio(actor);
          weights[i] = static_cast<int32_t>(std::clamp<int64_t>(w, 1, INT32_MAX));
        }
        const int32_t pick = std::max(Util::RandomChoice(weights), 0);
        entry->units_.push_back(pool[pick]);
        // Removing the drawn unit keeps it from being drawn again, and the weights are rebuilt for
        // those left.
        pool.erase(pool.begin() + pick);
      }
      entry->name_ = MyFormBase::LT(u"ランダムで <0>体", static_cast<int64_t>(entry->units_.size()));
    }
    map = {{entry}};
  } else if (scope == PartsData::SCOPE_XLINE) {
    for (int32_t r = 0; r < rows; ++r) {
      auto entry = make(group);
      entry->name_ = MyFormBase::LT(rows == 1 ? u"中央の列" : r == 0 ? u"上の列" : u"下の列");
      map.push_back({entry});
    }
    for (const auto& u : others()) map[CellIndex(u->GetYIndex(), rows)][0]->AddTagetUnit(u);
  } else if (scope == PartsData::SCOPE_YLINE) {
    Row row;
    for (int32_t c = 0; c < cols; ++c) {
      auto entry = make(group);
      entry->name_ = MyFormBase::LT(cols == 1 ? u"中央の列" : c == 0 ? u"左の列" : u"右の列");
      row.push_back(entry);
    }
    for (const auto& u : others()) row[CellIndex(u->GetXIndex(), cols)]->AddTagetUnit(u);
    map = {row};
  } else if (scope == PartsData::SCOPE_RANDOM) {
    auto entry = make(group);
    entry->name_ = MyFormBase::LT(u"全体");
    for (const auto& u : others()) entry->AddTagetUnit(u);
    map = {{entry}};
  }

  const bool camera = item && (item->flag_ & ItemData::FLAG_CAMERA) != 0;
  const bool photo = skill && skill->id_ == SkillData::ID_PHOTO;
  BattleTargetPtr last;
  for (const auto& row : map) {
    for (const auto& entry : row) {
      if (entry->units_.empty()) continue;
      // Outside random scope a part needs one use for each unit hit: with 2 uses left, a line of
      // three units is marked ng_ and a single unit is not.
      if (parts && parts->useNum_ < entry->GetUseNum()) entry->ng_ = true;
      // Photographing needs a creature. The test applies to choices with a main target, so whole
      // groups and lines pass it.
      if (entry->mainTerget_ && (photo || camera) && !IsCreature(entry->mainTerget_)) entry->ng_ = true;
      last = entry;
    }
  }
  // The map stands or falls with its last choice that has units.
  if (!last || last->ng_) {
    return {{std::make_shared<BattleTarget>(unit, group, skill, parts, cactNo, item,
                                            MyFormBase::LT(u"ﾀｰｹﾞｯﾄなし"))}};
  }
  return map;
}

// Flattens the map row by row. The result can be empty although the map is not, as with the single
// choice that stands for no target.
std::vector<BattleTargetPtr> AppDataBattle::GetValidTargets(const TargetMap& targets) {
  std::vector<BattleTargetPtr> valid;
  for (const auto& row : targets) {
    for (const auto& entry : row) {
      if (entry && entry->IsEnable()) valid.push_back(entry);
    }
  }
  return valid;
}

// Tells whether one area suits all named enemies. A creature for land and sky with one for sky
// alone gives true; land alone with sky alone gives false. Ids of -1 are skipped, and a list of
// nothing else gives true, because all_of holds for an empty list. An id without a record throws.
bool AppDataBattle::CheckEnemyArea(const Array<IntArray>& enemies) {
  const auto& table = AppData::GetInstance().creatureData_;
  std::vector<std::shared_ptr<CreatureData>> named;
  for (int32_t i = 0; i < enemies.Length(); ++i) {
    const int32_t id = enemies[i][0];
    if (id == -1) continue;
    auto creature = RecordAt(table, id);
    if (!creature) throw sys::ArgumentException(u"no creature " + orvel::JInteger::ToString(id));
    named.push_back(std::move(creature));
  }
  for (int32_t area = 0; area < CreatureData::AREA_END; ++area) {
    if (std::all_of(named.begin(), named.end(), [area](const auto& c) { return c->IsArea(area); })) return true;
  }
  return false;
}

// Answers while the field or battle form is the bottom form. Pilots are compared by pointer, so a
// copy of the same character does not match.
std::shared_ptr<Fighter> AppDataBattle::GetFieldFighter(const std::shared_ptr<Character>& pilot) const {
  auto* manager = orvel::FormManagerBase::GetInstance();
  if (manager == nullptr || manager->GetFormsNum() == 0) return nullptr;
  const auto bottom = manager->GetForm(0);
  if (!bottom || (bottom->GetId() != FORMID_FIELD && bottom->GetId() != FORMID_BATTLE)) return nullptr;
  // Creatures fly no pilot: a null pilot names no fighter.
  if (!pilot || !field_ || field_->groups_.empty()) return nullptr;
  for (const auto& u : field_->allUnitList_) {
    if (u && u->fighter_ && u->fighter_->pilot_ == pilot) return u->fighter_;
  }
  return nullptr;
}

void AppDataBattle::ResetFormation(std::shared_ptr<Character> p1, std::shared_ptr<Character> p2,
                             std::shared_ptr<Character> p3, std::shared_ptr<Character> p4) {
  battleTeam_ = {std::move(p1), std::move(p2), std::move(p3), std::move(p4)};
}

}  // namespace game
