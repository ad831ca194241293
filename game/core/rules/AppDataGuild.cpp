// Progress figures: the best value levels the player can obtain, and the
// play points summed from rank, money, decorations and stages.

#include <algorithm>

#include "game/core/AppData.h"
#include "game/data/AirplaneData.h"
#include "game/data/AreaData.h"
#include "game/data/DecorationData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsCategoryData.h"
#include "game/data/PartsData.h"
#include "game/data/StageData.h"

namespace game {

namespace {

// Works out the best value levels among planes, parts and materials, and the play points of the
// current save. The level queries pass a filter and a value getter to one table scan, which skips
// null records and returns its start value when the table is null or nothing passes. Queries with
// All in their name drop the found and lottery conditions, giving the ceiling against which the
// others are measured. The play points are built as a table of figures and points, whose points
// column is then summed. Nothing here changes the save.
template <class T, class Filter, class Value>
int32_t BestValue(const Array<std::shared_ptr<T>>& table, int32_t start, Filter filter, Value value) {
  int32_t best = start;
  if (table.IsNull()) return best;
  for (int32_t i = 0; i < table.Length(); ++i) {
    const auto& record = table[i];
    if (record && filter(*record)) best = std::max(best, value(*record));
  }
  return best;
}

bool Found(int32_t state) { return state != BaseData::STATE_UNFINDED; }

int32_t PlaneValue(const AirplaneData& d) { return d.GetValue(); }
int32_t PartsValue(const PartsData& d) { return d.GetValue(); }
int32_t ItemValue(const ItemData& d) { return d.GetValue(false); }

}  // namespace

// The plane result is the starting value of the parts scan, so the answer is the larger of both
// and at least 1: planes at 7 and parts at 5 give 7. Only the exact found state counts here,
// whereas Found accepts every state but unfound.
int32_t AppDataRules::GetHighValueFromPartsAndPlane() const {
  const int32_t planes = BestValue(
      airplaneData_, 1, [](const AirplaneData& d) { return d.state_ == BaseData::STATE_FINDED; }, PlaneValue);
  return BestValue(
      partsData_, planes,
      [](const PartsData& d) { return d.state_ == BaseData::STATE_FINDED && d.CheckAcquirePossible(); }, PartsValue);
}

// Starts at 1, so a player without materials still has a usable level.
int32_t AppDataRules::GetHighValueFromMaterial() const {
  return BestValue(
      itemData_, 1,
      [](const ItemData& d) { return d.category_ == ItemData::CATEGORY_MATERIAL && Found(d.state_) && d.isLottery_; },
      ItemValue);
}

int32_t AppDataRules::GetHighValueFromMaterialAll() const {
  return BestValue(
      itemData_, 1, [](const ItemData& d) { return d.category_ == ItemData::CATEGORY_MATERIAL; }, ItemValue);
}

// A type of -1 takes all plane types; 0 means that no plane passed.
int32_t AppDataRules::GetHighValueFromPlane(int32_t type) const {
  return BestValue(
      airplaneData_, 0,
      [type](const AirplaneData& d) { return Found(d.state_) && d.isLottery_ && (type == -1 || d.type_ == type); },
      PlaneValue);
}

int32_t AppDataRules::GetHighValueFromPlaneAll(int32_t type) const {
  return BestValue(
      airplaneData_, 0, [type](const AirplaneData& d) { return type == -1 || d.type_ == type; }, PlaneValue);
}

// A category outside the table gives 0, the same as one with nothing found.
int32_t AppDataRules::GetHighValueFromPartsOfCategory(int32_t category) const {
  if (partsDataTable_.IsNull() || category < 0 || category >= partsDataTable_.Length()) return 0;
  return BestValue(
      partsDataTable_[category], 0,
      [](const PartsData& d) { return Found(d.state_) && d.isLottery_ && d.CheckAcquirePossible(); }, PartsValue);
}

// Ignores found state and lottery flag, but parts that cannot be acquired still do not raise the
// ceiling.
int32_t AppDataRules::GetHighValueFromPartsAllOfCategory(int32_t category) const {
  if (partsDataTable_.IsNull() || category < 0 || category >= partsDataTable_.Length()) return 0;
  return BestValue(
      partsDataTable_[category], 0, [](const PartsData& d) { return d.CheckAcquirePossible(); }, PartsValue);
}

int32_t AppDataRules::GetHighValueFromParts(int32_t partsType) const {
  int32_t best = 0;
  for (int32_t i = 0; i < partsDataTable_.Length(); ++i) {
    // Category records and part rows share an index; a row without a category record has no type
    // to compare and is skipped, even for -1.
    if (i >= partsCategoryData_.Length() || !partsCategoryData_[i]) continue;
    if (partsType != -1 && partsCategoryData_[i]->GetTypeA() != partsType) continue;
    best = std::max(best, GetHighValueFromPartsOfCategory(i));
  }
  return best;
}

int32_t AppDataRules::GetHighValueFromPartsAll(int32_t partsType) const {
  int32_t best = 0;
  for (int32_t i = 0; i < partsDataTable_.Length(); ++i) {
    if (i >= partsCategoryData_.Length() || !partsCategoryData_[i]) continue;
    if (partsType != -1 && partsCategoryData_[i]->GetTypeA() != partsType) continue;
    best = std::max(best, GetHighValueFromPartsAllOfCategory(i));
  }
  return best;
}

// The two values are maximised separately and may come from different planes: {3, 8} and {6, 2}
// give {6, 8}.
std::array<int32_t, 2> AppDataRules::GetHighValueFromPlanes() const {
  std::array<int32_t, 2> best{0, 0};
  for (int32_t i = 0; i < airplaneData_.Length(); ++i) {
    const auto& d = airplaneData_[i];
    if (!d || !Found(d->state_) || !d->isLottery_) continue;
    const IntArray values = d->GetValues();
    for (int32_t c = 0; c < 2; ++c) best[c] = std::max(best[c], values[c]);
  }
  return best;
}

// Rows are rank, money, decorations and stages; column 0 holds the figure and column 1 its points.
// A table passed in is zeroed and refilled, so it needs at least 4 rows of 2.
LongTable AppDataRules::GetPlayPointDetails(LongTable details) const {
  if (details.IsNull()) {
    details = LongTable(4);
    for (int32_t i = 0; i < 4; ++i) details[i] = LongArray(2);
  }
  for (int32_t i = 0; i < details.Length(); ++i) {
    for (int32_t j = 0; j < details[i].Length(); ++j) details[i][j] = 0;
  }
  const int64_t rank = save_->ints[SAVEI_RANK];
  details[0][0] = rank;
  // Rank 1 is worth nothing and each further rank 2000, so rank 5 gives 8000.
  details[0][1] = rank * 2000 - 2000;
  const int64_t money = save_->lngs[SAVEL_MONEY];
  details[1][0] = money;
  // Division drops the remainder, so 1999 money gives 99 points, and a negative balance gives 0
  // instead of lowering the total.
  details[1][1] = std::max<int64_t>(money / 20, 0);
  int64_t decorations = 0;
  for (int32_t i = 0; i < decorationData_.Length(); ++i) {
    if (decorationData_[i]) decorations += decorationData_[i]->acquireRank_;
  }
  details[2][0] = decorations;
  // Each acquired decoration rank counts: decorations at ranks 2 and 3 give 5 * 25000 = 125000.
  details[2][1] = decorations * 25000;
  int64_t stages = 0;
  for (int32_t a = 0; a < areaData_.Length(); ++a) {
    const auto& area = areaData_[a];
    if (!area || area->stages_.IsNull()) continue;
    for (int32_t s = 0; s < area->stages_.Length(); ++s) {
      const int32_t id = area->stages_[s];
      if (id < 0 || id >= stageData_.Length() || !stageData_[id]) continue;
      const int32_t state = stageData_[id]->state_;
      // Lost stages count like cleared ones. Stages are reached through their areas, so one that
      // no area lists adds nothing.
      if (state == StageData::STATE_CLEAR || state == StageData::STATE_LOST) ++stages;
    }
  }
  details[3][0] = stages;
  details[3][1] = stages * 5000;
  return details;
}

// Sums the points column only: 8000 for rank 5, 99 for 1999 money, 125000 for 5 decoration ranks
// and 50000 for 10 stages make 183099.
int64_t AppDataRules::GetPlayPoint() const {
  const LongTable details = GetPlayPointDetails();
  int64_t total = 0;
  for (int32_t i = 0; i < 4; ++i) total += details[i][1];
  return total;
}

}  // namespace game
