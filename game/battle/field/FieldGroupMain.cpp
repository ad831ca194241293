// A group's set-up, the unit that stands for it, its name and its drops.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/GameText.h"
#include "game/core/Util.h"
#include "game/data/Character.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/SkillData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"

namespace game {

namespace {

// The creature that leads the group of a cell's event, -1 for none.
int32_t CellLeaderCreature(const FieldGroup& group) {
  // A group that stands on no cell has no event to read, so it has no cell leader either.
  if (!group.chip_) return -1;
  const int32_t event = group.chip_->eventId_;
  if (event == StageData::EVENT_BOSS) {
    const auto field = group.field_.lock();
    if (!field) return -1;
    // The quest's boss leader goes before the stage's. A value of -1 counts as not set, so a quest
    // with -1 falls through to the stage.
    if (field->quest_ && field->quest_->bossLeader_ != -1) return field->quest_->bossLeader_;
    if (field->stage_ && field->stage_->bossLeader_ != -1) return field->stage_->bossLeader_;
    return -1;
  }
  if (const auto mapEvent = FieldChip::GetMapEvent(event)) return mapEvent->enemyLeader_;
  return -1;
}

bool HasCreature(const FieldUnit& unit, int32_t creatureId) {
  return unit.fighter_ && unit.fighter_->creature_ && unit.fighter_->creature_->id_ == creatureId;
}

// Ranks by kind first and by level within a kind, as long as levels stay well below 10000. A
// TYPE_PC pilot of level 5 scores 20005 and beats a TYPE_PUPIL pilot of level 50 with 10050, while
// a TYPE_NETWORK pilot of level 50 gets -9950.
int64_t MemberScore(const Character& pilot) {
  int64_t score = pilot.level_;
  if (pilot.type_ == Character::TYPE_PC) score += 20000;
  if (pilot.type_ == Character::TYPE_PUPIL) score += 10000;
  if (pilot.type_ == Character::TYPE_NETWORK) score -= 10000;
  return score;
}

}  // namespace

void FieldGroup::Init(const std::shared_ptr<Field>& field, std::shared_ptr<FieldChip> chip, int32_t type) {
  field_ = field;
  chip_ = std::move(chip);
  type_ = type;
  // An empty slot is a null entry, so the size of units_ says nothing about how many units the
  // group has; GetGroupName counts the entries that are set.
  units_.assign(UNIT_NUM, nullptr);
  rear_.clear();
  reinforce_.clear();
  width_ = 2;
  height_ = 2;
  ClearDropInfo();
}

void FieldGroup::SetRearUnit(const std::shared_ptr<FieldUnit>& unit) {
  // The index and the rear mark are set before SetUnit receives the unit, so it arrives there
  // already as a rear unit.
  unit->index_ = 0;
  unit->rear_ = true;
  SetUnit(unit);
}

bool FieldGroup::IsBoss() const {
  return chip_ && (chip_->eventId_ == StageData::EVENT_BOSS || chip_->eventId_ == StageData::EVENT_GOAL);
}

// A TYPE_MY group checks its choice on each call and replaces it when that unit is no longer in
// front. Other groups settle once and keep the unit they found, whatever happens to it later.
std::shared_ptr<FieldUnit> FieldGroup::GetMainUnit() {
  if (type_ == TYPE_MY) {
    if (mainUnit_ && mainUnit_->IsExistFront()) return mainUnit_;
    std::shared_ptr<FieldUnit> best;
    int64_t bestScore = 0;
    for (const auto& unit : unitList_) {
      if (!unit || !unit->IsExistFront()) continue;
      const auto& pilot = unit->fighter_->pilot_;
      const int64_t score = pilot ? MemberScore(*pilot) : 0;
      // The test for an empty best is needed because a score can lie below the starting 0: a
      // network pilot of level 5 has -9995 and must still be chosen when nobody else is in front.
      // Equal scores keep the earlier unit.
      if (!best || score > bestScore) {
        best = unit;
        bestScore = score;
      }
    }
    // With nobody in front the former main unit stays, which may be null if none was ever chosen.
    if (best) mainUnit_ = best;
    return mainUnit_;
  }
  if (mainUnit_) return mainUnit_;
  // The group's own leader comes first, then the creature named by the cell's event, and the
  // scores below decide when neither is found.
  if (const auto leader = leader_.lock()) return mainUnit_ = leader;
  if (const int32_t creature = CellLeaderCreature(*this); creature != -1) {
    for (const auto& unit : unitList_) {
      if (unit && HasCreature(*unit, creature)) return mainUnit_ = unit;
    }
  }
  std::vector<std::shared_ptr<FieldUnit>> top;
  int64_t highest = 0;
  for (const auto& unit : unitList_) {
    if (!unit || !unit->fighter_) continue;
    const Fighter& fighter = *unit->fighter_;
    // Level outweighs AP, and a creature at home in the group's area outweighs both. Level 12 with
    // an AP limit of 340 gives 120340, or 100120340 with the area bonus.
    int64_t score = int64_t{fighter.level_} * 10000 + fighter.GetStatusLimit(Fighter::STATUS_AP)[1];
    if (fighter.creature_ && fighter.creature_->baseArea_ == area_) score += 100000000;
    if (score > highest) {
      // A new highest score drops the units tied at the old one, so top ends up holding just those
      // that share the maximum.
      highest = score;
      top.clear();
    }
    if (score == highest) top.push_back(unit);
  }
  if (top.empty()) return mainUnit_;
  // The draw among tied units is stored, so later calls return the same unit instead of drawing
  // again.
  mainUnit_ = top[static_cast<size_t>(Util::Random(static_cast<int32_t>(top.size())))];
  return mainUnit_;
}

sys::String FieldGroup::GetGroupName() {
  if (!name_.IsNull()) return name_;
  const auto main = GetMainUnit();
  // Without a main unit the name stays null, not empty, so the next call tries again.
  if (!main || !main->fighter_) return name_;
  const Fighter& fighter = *main->fighter_;
  sys::String base;
  if (fighter.creature_) {
    base = fighter.creature_->name_;
  } else if (fighter.pilot_ && !sys::String::IsNullOrEmpty(fighter.pilot_->belongTeam_)) {
    // A team name already speaks for the whole group, so it returns here and skips the plural
    // ending below.
    return name_ = fighter.pilot_->GetBelongTeamName();
  } else {
    base = fighter.GetName();
  }
  // One taken slot gives the plain name; two or more add the plural ending.
  const auto taken = std::count_if(units_.begin(), units_.end(), [](const auto& unit) { return unit != nullptr; });
  name_ = taken > 1 ? base + GameText::LT(u"達") : base;
  return name_;
}

void FieldGroup::ClearDropInfo() {
  dropExp_ = 0;
  dropItems_ = {};
}

void FieldGroup::AddDropItem(std::shared_ptr<DataPack> data) { dropItems_.push_back(std::move(data)); }

int32_t FieldGroup::GetPicking() const { return GetGroupPotence(SkillData::CMDID_PICKING); }

int32_t FieldGroup::GetScouting() const { return GetGroupPotence(SkillData::CMDID_SCOUTING); }

int32_t FieldGroup::GetAuraSpeedPercent() const {
  // The average is a bonus on a base of 100: an average of 15 gives 115.
  return 100 + GetGroupPotenceAverage(SkillData::CMDID_AURA_SPEED);
}

int32_t FieldGroup::GetEncountGaugeUp() const {
  // The average is taken off 100 and stops at zero: 30 gives 70, and 120 gives 0 rather than -20.
  return std::max(0, 100 - GetGroupPotenceAverage(SkillData::CMDID_TALISMAN));
}

int32_t FieldGroup::GetEnemyIncrease() const { return GetGroupPotenceAverage(SkillData::CMDID_ENEMY_INCREASE); }

int32_t FieldGroup::GetCardValueBonus() const { return GetGroupPotenceAverage(SkillData::CMDID_CARD_VALUE); }

}  // namespace game
