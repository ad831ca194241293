// The stage rules that read the area: levels, costs, prizes, landform and
// creatures, and the town of the area.
#include <algorithm>

#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/data/TownData.h"

namespace game {

namespace {

// The area's (first, last) pair eased over its stages at the stage's place;
// a pair of one value stands for both ends.
int64_t Eased(const AreaData& area, int32_t stageNo, int64_t v0, int64_t v1) {
  // An area with no stages, or just one, gives a length of 0 instead of -1. With 5 stages the
  // length is 4, so stage 0 sits at the first value and stage 4 at the second.
  const int64_t length = std::max<int64_t>(int64_t{area.stages_.IsNull() ? 0 : area.stages_.Length()} - 1, 0);
  return orvel::Graph::Easing(v0, v1, length, int64_t{stageNo}, 0);
}

bool HasPair(const IntArray& pair) { return !pair.IsNull() && pair.Length() >= 1; }

// Check HasPair first: with fewer than two values this reads pair[0], which an empty array does
// not have.
int64_t Second(const IntArray& pair) { return pair.Length() >= 2 ? pair[1] : pair[0]; }

bool IsLastStage(const AreaData& area, int32_t stageNo) {
  return !area.stages_.IsNull() && area.stages_.Length() > 0 && stageNo == area.stages_.Length() - 1;
}

}  // namespace

int32_t StageData::GetBaseLevel() const {
  // A level drawn by ResetLevel or set by MakeChallenge lands in level_ and from then on hides the
  // area's pair.
  if (level_ != -1) return level_;
  const auto area = GetArea();
  if (!area || !HasPair(area->stageLevel_)) return level_;
  const IntArray& pair = area->stageLevel_;
  return static_cast<int32_t>(Eased(*area, stageNo_, pair[0], Second(pair)));
}

void StageData::ResetLevel() {
  const AppData* app = AppData::Current();
  if (app == nullptr || !app->save_) return;
  ResetLevel(app->save_->ints[AppData::SAVEI_RANK]);
}

void StageData::ResetLevel(int32_t rank) {
  const auto area = GetArea();
  // The first value alone decides whether the pair is rank-relative. With rank 40 and a pair of
  // 1080 and 1120, low is 40 * 80 / 100 = 32 and high is 48, so the draw gives a level from 32 to
  // 48.
  if (!area || !HasPair(area->stageLevel_) || area->stageLevel_[0] < LEVEL_RELATIVE) return;
  const IntArray& pair = area->stageLevel_;
  const int64_t low = int64_t{rank} * (pair[0] - LEVEL_RELATIVE) / 100;
  const int64_t second = Second(pair);
  // A missing second value, or -1, means a single level, not a range.
  const int64_t high = pair.Length() < 2 || second == -1 ? low : int64_t{rank} * (second - LEVEL_RELATIVE) / 100;
  // The draw is made even for a single level, so the shared generator moves
  // on the same way whatever the range. A high below the low draws from the
  // range's width all the same (the draw is the magnitude of the remainder);
  // only a width of 0 (high one below low) would take the raw draw, and
  // keeps the low level instead.
  const int64_t n = high - low + 1;
  const int64_t r = Util::Random(n);
  level_ = static_cast<int32_t>(n == 0 ? low : low + r);
}

int32_t StageData::GetStaminaCost() const {
  if (IsChallenge()) return 0;
  const auto area = GetArea();
  AppData& app = AppData::GetInstance();
  const int64_t max = app.GetStaminaMax();
  if (!area || !HasPair(area->stageStamina_)) return 0;
  const IntArray& pair = area->stageStamina_;
  auto value = [&](int64_t v) { return v >= LEVEL_RELATIVE ? (v - LEVEL_RELATIVE) * max / 100 : v; };
  // Both ends become plain stamina before the easing, so a pair may mix a fixed value with a
  // percentage: with a maximum of 80, 1025 stands for 20.
  int64_t a = Eased(*area, stageNo_, value(pair[0]), value(Second(pair)));
  if (area->IsGuellira()) {
    a = std::min<int64_t>(a, 16);
  } else if (!area->IsChallenge()) {
    // One point comes off first, though a cost of 1 stays, and the last stage then adds 45
    // percent: 11 becomes 10, then 14.
    if (a > 1) a -= 1;
    if (IsLastStage(*area, stageNo_)) a = a * 145 / 100;
  }
  const int64_t r = AppData::GetStaminaRatio();
  // A cost of at least 1 does not round down to nothing: 1 at a ratio of 50 gives 50, below 100,
  // and so costs 1. A cost of 0 stays 0.
  const int64_t cost = a * r >= 100 || a < 1 ? a * r / 100 : 1;
  return static_cast<int32_t>(std::min(cost, max));
}

int64_t StageData::GetDepartCost() const {
  const auto area = GetArea();
  if (!area || !HasPair(area->stageDepartCost_)) return 0;
  const IntArray& pair = area->stageDepartCost_;
  return Eased(*area, stageNo_, pair[0], Second(pair)) / 50 * 50;
}

int64_t StageData::GetPrizeGold() const {
  const auto area = GetArea();
  int64_t gold = prizeGold_;
  if (gold == -1) {
    const IntArray* pair = area && HasPair(area->stageClearGold_) ? &area->stageClearGold_ : nullptr;
    // A first value of -1 counts as no pair, and the prize then follows from the stage's level,
    // bells included.
    if (pair != nullptr && (*pair)[0] != -1) {
      gold = Eased(*area, stageNo_, (*pair)[0], Second(*pair));
    } else {
      gold = GetPrizeGold(GetLevel());
    }
  }
  // The bonus also applies to a prize set in the table, and it comes before the rounding: 1140
  // becomes 1710 and pays 1700, where rounding first would pay 1650.
  if (area && !area->IsChallenge() && IsLastStage(*area, stageNo_)) gold = gold * 150 / 100;
  return gold / 50 * 50;
}

int32_t StageData::GetPrizeRankPoint() const {
  // The stage's own value wins, then the area's pair, then the points for the level.
  if (prizeRankPoint_ != -1) return prizeRankPoint_;
  const auto area = GetArea();
  if (area && HasPair(area->stageClearPoint_) && area->stageClearPoint_[0] != -1) {
    const IntArray& pair = area->stageClearPoint_;
    return static_cast<int32_t>(Eased(*area, stageNo_, pair[0], Second(pair)));
  }
  return GetPrizeClearPoint(GetLevel());
}

int64_t StageData::GetBellCost() const {
  const AppData& app = AppData::GetInstance();
  int64_t b = 100 * int64_t{app.save_ ? app.save_->ints[AppData::SAVEI_BELLSHOP_USE_TOTAL] : 0} + 250 * int64_t{bellUseNum_};
  const int64_t c = 5 * GetDepartCost();
  // Above five times the depart cost, only a fifth of the excess counts. Ten shop bells and four
  // rung here make 2000; with a depart cost of 200 the bound is 1000, so b becomes 1200 and the
  // price 1700.
  if (c < b) b = c + (b - c) / 5;
  return (b + 500) / 50 * 50;
}

std::shared_ptr<TownData> StageData::GetTown() const {
  const auto area = GetArea();
  return area ? area->GetTown() : nullptr;
}

std::vector<std::shared_ptr<AreaData>> StageData::GetLandformAreas() const {
  std::vector<std::shared_ptr<AreaData>> out;
  const AppData* app = AppData::Current();
  if (app == nullptr) return out;
  const int32_t landform = GetLandform();
  for (const auto& area : app->areaData_) {
    if (area && area->type_ == AreaData::TYPE_NORMAL && area->baseLandform_ == landform) out.push_back(area);
  }
  return out;
}

int32_t StageData::GetLandform() const {
  if (IsChallenge()) return chalLandform_;
  const auto area = GetArea();
  return area ? area->baseLandform_ : AreaData::LANDFORM_MEADOW;
}

int32_t StageData::GetAttribute() const {
  if (IsChallenge()) {
    // The list follows the area table, so back() is the landform's last normal area, where
    // MakeChallenge also starts its search for a template.
    const auto areas = GetLandformAreas();
    return areas.empty() ? -1 : areas.back()->GetAttribute();
  }
  const auto area = GetArea();
  return area ? area->GetAttribute() : -1;
}

IntTable StageData::GetExtLandform() const {
  if (IsChallenge()) {
    const auto areas = GetLandformAreas();
    return areas.empty() ? IntTable(0) : areas.back()->extLandform_;
  }
  const auto area = GetArea();
  return area ? area->extLandform_ : IntTable(0);
}

IntTable StageData::GetCreatures() const {
  if (IsChallenge()) return chalCreatures_.IsNull() ? IntTable(0) : chalCreatures_;
  const auto area = GetArea();
  return area ? area->creatures_ : IntTable(0);
}

const std::array<int32_t, 4>& StageData::GetCasketInfo() const {
  static std::array<int32_t, 4> info;
  info = {0, 0, 0, 0};
  for (const auto& event : mapEvents_) {
    if (!event || event->type_ != MapEventData::TYPE_CASKET) continue;
    ++info[CASKET_TOTAL];
    // A chest counts as available once the bells rung here reach its own number, while the drops
    // below need no bell.
    if (bellUseNum_ >= event->bell_) ++info[CASKET_AVAILABLE];
    if (event->state_ == MapEventData::STATE_FINISH) ++info[CASKET_OPENED];
  }
  for (const auto& row : dropItems_) {
    info[CASKET_AVAILABLE] += row[FDROP_NUM];
    info[CASKET_TOTAL] += row[FDROP_NUM];
  }
  info[CASKET_OPENED] += acquireDropItem_;
  // With three chests, one still waiting for a bell, and four drops, 6 of 7 are available; one
  // chest opened and two drops picked up leave 3.
  info[CASKET_LEFT] = std::max(info[CASKET_AVAILABLE] - info[CASKET_OPENED], 0);
  return info;
}

}  // namespace game
