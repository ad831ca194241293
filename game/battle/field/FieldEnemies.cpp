// The size of a field's random enemy groups, the creatures drawn for them,
// the groups of the enemy, boss and battle cells and the creature kinds a
// field can show.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/sys/IntMath.h"
#include "framework/runtime/math/Graph.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/FieldChip.h"
#include "game/battle/field/FieldGroup.h"
#include "game/battle/field/FieldUnit.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/CreatureData.h"
#include "game/data/MapEventData.h"
#include "game/data/QuestData.h"
#include "game/data/StageData.h"
#include "game/model/Fighter.h"
#include "game/model/Quest.h"
#include "game/model/ShapeData.h"

namespace game {

namespace {

constexpr size_t kLeastIds = 8;
// Rare chances are counted in ten-thousandths: a chance of 50 succeeds in 0.5 percent of the
// rolls.
constexpr int32_t kRareRoll = 10000;
constexpr int32_t kDefaultLeaderBonus = 2;

// A row's column, -1 past its end (no limit, not rare).
int32_t Column(const IntArray& row, int32_t i) { return i < row.Length() ? row[i] : -1; }

// Ids outside the vector read as 0 here and are ignored by CountUp, so callers can pass -1 or an
// id from stage data unchecked.
int32_t CountOf(const std::vector<int32_t>& counts, int32_t id) {
  return id >= 0 && static_cast<size_t>(id) < counts.size() ? counts[static_cast<size_t>(id)] : 0;
}

void CountUp(std::vector<int32_t>& counts, int32_t id) {
  if (id >= 0 && static_cast<size_t>(id) < counts.size()) ++counts[static_cast<size_t>(id)];
}

// The creature record of an id, null when the table lacks it.
std::shared_ptr<CreatureData> Creature(int32_t id) {
  const auto& table = AppData::GetInstance().creatureData_;
  return !table.IsNull() && id >= 0 && id < table.Length() ? table[id] : nullptr;
}

// The area of the render rectangle of the creature's flight pose; 0
// without a shape.
int64_t ShapeSize(int32_t id) {
  const auto creature = Creature(id);
  const auto shape = creature ? creature->GetShape() : nullptr;
  const auto& pose = shape ? shape->patterns_[ShapePattern::TYPE_FLIGHT] : nullptr;
  if (!pose || !pose->renderRect_) return 0;
  const auto& rect = *pose->renderRect_;
  // One side is widened first so that the product is formed in 64 bits.
  return int64_t{rect[2]} * rect[3];
}

}  // namespace

// The stage's list holds the smallest size, the largest and the boss size. A shorter list falls
// back on its last entry: 3 and 5 alone give a boss group of 5.
int32_t Field::GetEnemiesNum(bool boss) const {
  if (!stage_ || stage_->enemies_.IsNull() || stage_->enemies_.Length() == 0) return 0;
  const auto& e = stage_->enemies_;
  const int32_t last = e.Length() - 1;
  if (boss) return e[std::min(2, last)];
  const int32_t low = e[0];
  const int32_t high = e[std::min(1, last)];
  const int32_t length = stage_->encount_.IsNull() ? -1 : stage_->encount_.Length() - 1;
  if (randomEncount_ < 0) return low;
  // Without an encounter table length is -1, so any count from 0 up ends here with the largest
  // size. Easing is therefore reached only with a length of at least 1.
  if (randomEncount_ >= length) return high;
  return orvel::Graph::Easing(low, high, length, randomEncount_, 0);
}

// Sky and ground take turns from call to call, since encountArea_ flips each time whatever the
// draw yields. When the first area cannot fill the group, the other is tried once.
Field::RandomEnemies Field::MakeRandomEnemies(bool boss) {
  int32_t n = GetEnemiesNum(boss);
  if (myGroup_) n = sys::Saturate32(int64_t{n} + myGroup_->GetEnemyIncrease());
  // The draw below raises creatureNum_ as it goes. This copy undoes a discarded first draw, which
  // would otherwise use up the field's limits for creatures that never appear.
  const std::vector<int32_t> counts = creatureNum_;
  bool sky = encountArea_;
  encountArea_ = !encountArea_;
  RandomEnemies out;
  for (int32_t attempt = 0; attempt < 2; ++attempt) {
    out.area = sky ? FieldUnit::AREA_SKY : area_ ? area_->GetLandArea() : GetGroundArea();
    out.ids = MakeRandomEnemies(out.area, n, -1);
    // The second draw is kept even when it is the shorter one: with 4 wanted, 3 from the sky
    // followed by 2 from the ground leaves the 2.
    if (attempt > 0 || static_cast<int64_t>(out.ids.size()) >= n) break;
    creatureNum_ = counts;
    sky = !sky;
  }
  // Callers get at least eight entries; the -1 padding names no creature and has to be skipped.
  if (out.ids.size() < kLeastIds) out.ids.resize(kLeastIds, -1);
  return out;
}

// Draws up to num creature ids from the stage's table by weight, one at a time, and counts each in
// creatureNum_. The result can be shorter than num or empty when limits or the area leave no
// candidates.
std::vector<int32_t> Field::MakeRandomEnemies(int32_t area, int32_t num, int32_t excludeCreatureId) {
  std::vector<int32_t> drawn;
  const IntTable table = stage_ ? stage_->GetCreatures() : IntTable(0);
  const int32_t rows = table.IsNull() ? 0 : table.Length();
  IntArray weights(rows);
  for (int32_t attempt = 0; attempt < 2 && num >= 1; ++attempt) {
    // This attempt's count per kind, its rolled rare creatures, the
    // creatures it added and its normal draws.
    std::vector<int32_t> held(creatureNum_.size(), 0);
    std::vector<int32_t> rare;
    int32_t added = 0;
    int32_t normal = 0;
    const auto add = [&](int32_t id) {
      drawn.push_back(id);
      CountUp(creatureNum_, id);
      CountUp(held, id);
      --num;
      ++added;
    };
    bool again = false;
    while (num >= 1) {
      // Only the first creature of the first attempt must be native to the area; those after it
      // need only be able to live there.
      const bool strict = attempt == 0 && added == 0;
      int64_t total = 0;
      for (int32_t k = 0; k < rows; ++k) {
        // Weights are rebuilt for each draw because the creature just added may have reached a
        // limit. Clearing first keeps a skipped row from holding its weight of the round before.
        weights[k] = 0;
        const IntArray& row = table[k];
        const int32_t id = row.IsNull() ? -1 : Column(row, AreaData::CPARAM_ID);
        if (id == -1) continue;
        const auto creature = Creature(id);
        if (!creature) continue;
        // Two limits apply, each lifted by -1: this one counts the kind over the whole field,
        // drawingMost only within this attempt. A field limit of 3 with 3 already counted drops
        // the row.
        const int32_t fieldMost = Column(row, AreaData::CPARAM_APPEAR_MAX);
        if (fieldMost != -1 && CountOf(creatureNum_, id) >= fieldMost) continue;
        if (id == excludeCreatureId) continue;
        const int32_t drawingMost = Column(row, AreaData::CPARAM_COUBLE_APPEAR);
        if (drawingMost != -1 && CountOf(held, id) >= drawingMost) continue;
        if (!creature->IsArea(area)) continue;
        if (strict && creature->baseArea_ != area) continue;
        if (creature->lockRandomAppear_) continue;
        const int32_t weight = CountOf(creatureRatio_, id);
        weights[k] = weight;
        if (Column(row, AreaData::CPARAM_RARE) != 1) {
          total += weight;
        } else if (normal == 0 && weight <= 0 && rare.empty()) {
          const int32_t chance = CountOf(creatureRatioRare_, id);
          if (chance >= 1 && Util::Random(kRareRoll) < chance) rare.push_back(id);
        }
      }
      if (!rare.empty()) {
        // The cap at num keeps rare creatures from overfilling the group.
        const int32_t take = std::min(static_cast<int32_t>(rare.size()) - 1, num - 1) + 1;
        for (int32_t i = 0; i < take; ++i) add(rare[rare.size() - 1 - static_cast<size_t>(i)]);
      }
      if (total < 1) {
        // Only an attempt that found nothing at all is run again without
        // the area of the first creature: one that drew creatures and then
        // ran out would forget the limits it has reached.
        again = num >= 1 && attempt == 0 && added == 0;
        break;
      }
      // A rare creature may have taken the last place, which leaves nothing for a normal draw.
      if (num < 1) break;
      const int32_t pick = Util::RandomChoice(weights, total);
      // Weights below 0 can leave the draw past every row.
      if (pick < 0) break;
      add(table[pick][AreaData::CPARAM_ID]);
      ++normal;
    }
    if (!again) break;
  }
  // Largest first; equal sizes keep their order.
  std::vector<std::pair<int64_t, int32_t>> sized;
  sized.reserve(drawn.size());
  // Sizes are worked out once per creature here, so the comparisons in the sort need no shape
  // lookups.
  for (const int32_t id : drawn) sized.emplace_back(ShapeSize(id), id);
  std::stable_sort(sized.begin(), sized.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = 0; i < sized.size(); ++i) drawn[i] = sized[i].second;
  return drawn;
}

// The creature must not be null. In the sky every creature is set at the sky altitude; elsewhere
// flying ones hover at the fly altitude and the rest stand at 0.
std::shared_ptr<FieldUnit> Field::MakeEnemyUnit(const std::shared_ptr<CreatureData>& creature, int32_t level,
                                                int32_t area) {
  const bool sky = area == FieldUnit::AREA_SKY;
  auto fighter = std::make_shared<Fighter>();
  fighter->Init(Fighter::COORDTYPE_FLY, creature, level, 100, !sky && creature->IsFlying(), Fighter::DIR_LEFT);
  fighter->SetArea(area);
  fighter->SetShockRange();
  fighter->SetShapeParts();
  if (sky) {
    fighter->SetPosition(0, 0, SKY_ALTITUDE);
  } else if (creature->IsFlying()) {
    fighter->SetPosition(0, 0, FLY_ALTITUDE);
    // This replaces one entry of the shock range, so it has to stay after the SetShockRange call.
    fighter->shockRange_[2] = 15;
  } else {
    fighter->SetPosition(0, 0, 0);
  }
  auto unit = std::make_shared<FieldUnit>();
  unit->Init(FieldUnit::TYPE_ENEMY, fighter);
  return unit;
}

// Takes the formation of the quest, stage or map event behind the cell, or a random draw when that
// names no known creature. Returns null when the draw finds none either. A null cell is treated as
// one without an event.
std::shared_ptr<FieldGroup> Field::MakeEnemyGroup(const std::shared_ptr<FieldChip>& cell) {
  int32_t level = GetLevel();
  IntTable formation;
  int32_t leaderKind = -1;
  int32_t leaderBonus = -1;
  bool boss = false;
  std::shared_ptr<Quest> scriptQuest;
  std::shared_ptr<MapEventData> scriptEvent;
  const int32_t event = cell ? cell->eventId_ : -1;
  if (event == FieldChip::EVENT_BOSS) {
    boss = true;
    // A quest takes precedence over the stage even when its boss formation is empty; the group is
    // then drawn at random, still at the boss size.
    if (quest_) {
      formation = quest_->boss_;
      leaderKind = quest_->bossLeader_;
      if (quest_->data_) leaderBonus = quest_->data_->bossLevelOffset_;
      scriptQuest = quest_;
    } else if (stage_) {
      formation = stage_->boss_;
      leaderKind = stage_->bossLeader_;
      leaderBonus = stage_->bossLevelOffset_;
    }
  } else if (const auto mapEvent = FieldChip::GetMapEvent(event)) {
    // A finished or non-battle map event sets no formation, so its cell gets a random group at the
    // field's level.
    if (mapEvent->IsBattle() && mapEvent->state_ != MapEventData::STATE_FINISH) {
      formation = mapEvent->enemy_;
      leaderKind = mapEvent->enemyLeader_;
      leaderBonus = mapEvent->bossLevelOffset_;
      const int32_t stageLevel = stage_ ? stage_->GetLevel() : 0;
      // The level starts from the stage's here, not the field's, and a negative offset is ignored:
      // stage level 12 gives 16 with an offset of 4 and stays 12 with -3.
      level = sys::Saturate32(int64_t{stageLevel} + std::max(0, mapEvent->enemyLevelOffset_));
      scriptEvent = mapEvent;
    }
  }
  // Since -1 means unset, it cannot be used as a real bonus; on a cell with an event it becomes 2.
  if (event != -1 && leaderBonus == -1) leaderBonus = kDefaultLeaderBonus;

  // A row's creature id when the creature table holds it, else -1: such
  // a row stays empty.
  const auto idOf = [](const IntTable& rows, int32_t j) {
    const IntArray& row = rows[j];
    const int32_t id = row.IsNull() || row.Length() == 0 ? -1 : row[0];
    return Creature(id) ? id : -1;
  };
  const auto creatureOf = [&idOf](const IntTable& rows, int32_t j) { return Creature(idOf(rows, j)); };
  int32_t area = FieldUnit::AREA_SKY;
  bool fromFormation = false;
  for (int32_t j = 0; !formation.IsNull() && j < formation.Length(); ++j) {
    const int32_t id = idOf(formation, j);
    if (id == -1) continue;
    fromFormation = true;
    // Fixed creatures count towards the field's limits just as drawn ones do, so later random
    // groups see them.
    CountUp(creatureNum_, id);
  }
  if (fromFormation) {
    // The first creature native to somewhere other than the sky sets the area for the whole group;
    // only when there is none does it fight in the sky.
    for (int32_t j = 0; j < formation.Length(); ++j) {
      const auto creature = creatureOf(formation, j);
      if (creature && creature->baseArea_ != FieldUnit::AREA_SKY) {
        area = creature->baseArea_;
        break;
      }
    }
  } else {
    const RandomEnemies random = MakeRandomEnemies(boss);
    formation = IntTable(static_cast<int32_t>(random.ids.size()));
    bool any = false;
    for (size_t i = 0; i < random.ids.size(); ++i) {
      // Drawn ids take the same row form as fixed formations, with -1 for no level addition, so
      // one loop below builds both.
      formation[static_cast<int32_t>(i)] = IntArray{random.ids[i], -1};
      any = any || creatureOf(formation, static_cast<int32_t>(i));
    }
    if (!any) return nullptr;
    area = random.area;
  }

  auto group = std::make_shared<FieldGroup>();
  group->Init(weak_from_this().lock(), cell, FieldGroup::TYPE_ENEMY);
  group->battleScriptQuest_ = scriptQuest;
  group->battleScriptEvent_ = scriptEvent;
  group->area_ = area;
  std::shared_ptr<FieldUnit> leader;
  for (int32_t j = 0; j < formation.Length(); ++j) {
    const auto creature = creatureOf(formation, j);
    if (!creature) continue;
    const int32_t addition = Column(formation[j], 1);
    const int32_t unitLevel = addition == -1 ? level : sys::Saturate32(int64_t{level} + addition);
    auto unit = MakeEnemyUnit(creature, unitLevel, area);
    // The row number is the slot number, so an unknown creature leaves a gap: if row 1 is unknown,
    // the next unit still stands in slot 2. Rows from the fifth on go to the rear.
    if (j < FieldGroup::UNIT_NUM) {
      group->SetFrontUnit(unit, j);
    } else {
      group->SetRearUnit(unit);
    }
    // The first unit of the leader's kind leads. A leaderKind of -1 matches nothing, because rows
    // without a known creature were skipped above.
    if (!leader && idOf(formation, j) == leaderKind) leader = unit;
  }
  group->leader_ = leader;

  if (leaderBonus != -1 && leader) {
    const auto& kind = leader->fighter_->creature_;
    // The bonus goes to every unit of the leader's kind, not just the leader: with a bonus of 2,
    // two such units at level 10 both become 12.
    for (const auto& unit : group->unitList_) {
      if (!unit->fighter_ || unit->fighter_->creature_ != kind) continue;
      Fighter& fighter = *unit->fighter_;
      fighter.level_ = sys::Saturate32(int64_t{fighter.level_} + leaderBonus);
      if (unit->token_) unit->token_->level_ = sys::Saturate32(int64_t{unit->token_->level_} + leaderBonus);
      // The status has to be worked out again after the level change and before the refill, or the
      // unit would start with the values of its old level.
      fighter.UpdateStatus(false);
      fighter.status_ = fighter.statusMax_;
    }
  }
  return group;
}

// Marking ids in a table first merges duplicates and gives the list in ascending order.
sys::Array<int32_t> Field::GetUsingCreatureList() const {
  const auto& creatures = AppData::GetInstance().creatureData_;
  const int32_t kinds = creatures.IsNull() ? 0 : creatures.Length();
  std::vector<bool> used(static_cast<size_t>(kinds), false);
  const auto mark = [&used](int32_t id) {
    if (id >= 0 && static_cast<size_t>(id) < used.size()) used[static_cast<size_t>(id)] = true;
  };
  for (const auto& group : groups_) {
    if (!group) continue;
    for (const auto& unit : group->unitList_) {
      if (unit && unit->fighter_ && unit->fighter_->creature_) mark(unit->fighter_->creature_->id_);
    }
  }
  const IntTable table = stage_ ? stage_->GetCreatures() : IntTable(0);
  for (int32_t k = 0; !table.IsNull() && k < table.Length(); ++k) {
    const IntArray& row = table[k];
    const int32_t id = row.IsNull() ? -1 : Column(row, AreaData::CPARAM_ID);
    // A stage creature is listed only if its normal weight or its rare chance is above 0; units
    // already placed are listed regardless.
    if (CountOf(creatureRatio_, id) > 0 || CountOf(creatureRatioRare_, id) > 0) mark(id);
  }
  sys::Array<int32_t> list(static_cast<int32_t>(std::count(used.begin(), used.end(), true)));
  int32_t at = 0;
  for (int32_t id = 0; id < kinds; ++id) {
    if (used[static_cast<size_t>(id)]) list[at++] = id;
  }
  return list;
}

}  // namespace game
