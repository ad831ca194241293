// A floor's work order: its configuration, start, stop and cancel, and its
// times.

#include "game/base/LaboTask.h"

#include <algorithm>
#include <optional>

#include "framework/runtime/math/Graph.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The level-up row {item id, count} of the technology's current level, or
// none.
std::optional<std::array<int32_t, 2>> LevelMaterial(const std::shared_ptr<TechnologyData>& tech) {
  // A level at or past the end of the table has no row, and neither does a row with a negative
  // item id; in both cases Start takes no material and Cancel gives none back.
  if (!tech || tech->levelups_.IsNull() || tech->level_ < 0 || tech->level_ >= tech->levelups_.Length()) {
    return std::nullopt;
  }
  const auto& row = tech->levelups_[tech->level_];
  if (row.IsNull() || row.Length() < 2 || row[0] < 0) return std::nullopt;
  return std::array<int32_t, 2>{row[0], row[1]};
}

}  // namespace

bool LaboTask::isMarked(const DataPack& pack) { return !pack.opt_.empty() && pack.opt_[0] == 1; }

// Stop has to run first, while type_ and workData_ still describe the old order, because it
// returns that order's materials to stock from them. medal_ is not touched here.
void LaboTask::Init(int32_t type, const DataPack& target) {
  Stop();
  type_ = type;
  target_ = target;
  passageTime_ = 0;
  totalTime_ = 0;
  lastTime_ = 0;
  workTime_ = 0;
  workTask_.clear();
  workData_.clear();
  start_ = false;
  analyzeResult_.clear();
}

// A row between slots brings no pack, so workData_ does not grow with it.
void LaboTask::AddWorkTask(int32_t from, int32_t to, int32_t time, int32_t usePoint) {
  workTask_.push_back({from, to, time, usePoint, 0, 0, 0, 0});
}

// Row and pack are appended together, so the n-th material row belongs to the n-th pack; keep both
// pushes in step.
void LaboTask::AddWorkTask(DataPackPtr data, int32_t to, int32_t time, int32_t usePoint) {
  workTask_.push_back({-1, to, time, usePoint, 0, 0, 0, 0});
  workData_.push_back(std::move(data));
}

void LaboTask::AddWorkTask(int32_t point) { workTask_.push_back({-1, -1, -1, point, 0, 0, 0, 0}); }

// Durability to restore and time are measured against the same maximum: 10 missing points store 10
// in the row's value and 1800000 ms, half an hour, as its time. Without an aircraft both are 0.
void LaboTask::AddWorkTaskRepair(int32_t point) {
  const auto plane = target_.GetPlane();
  const int32_t restore = plane ? plane->GetDurabilityMax(true) - plane->durability_ : 0;
  workTask_.push_back({-1, -1, static_cast<int32_t>(GetWorkTimeRepair(plane)), point, 0, 0, 0, restore});
}

void LaboTask::AddWorkTaskTechnology(int32_t time) { workTask_.push_back({-1, -1, time, 0, 0, 0, 0, 0}); }

// The task holds no link to its floor, so the search compares addresses; a copy of a task, or one
// on a floor outside the hangar, finds nothing.
std::shared_ptr<HangarFloor> LaboTask::GetFloor() const {
  const auto& hangar = AppData::GetInstance().hangar_;
  if (!hangar) return nullptr;
  for (int32_t row = 0; !hangar->floors_.IsNull() && row < hangar->floors_.Length(); ++row) {
    const auto& places = hangar->floors_[row];
    for (int32_t i = 0; !places.IsNull() && i < places.Length(); ++i) {
      if (places[i] && &places[i]->laboTask_ == this) return places[i];
    }
  }
  return nullptr;
}

// Medals come off the sum, not off single rows: rows of 1 and 2 hours with one medal give 2 hours,
// with four medals 0.
int64_t LaboTask::GetTotalTime(int32_t medal) const {
  int64_t total = 0;
  for (const auto& row : workTask_) total += row[WORKTASK_TIME];
  return std::max<int64_t>(total - int64_t{medal} * MEDAL_REDUCE_TIME, 0);
}

int32_t LaboTask::GetProgressRatio() const {
  if (type_ == TYPE_NONE || totalTime_ <= 0) return 0;
  return static_cast<int32_t>(std::clamp<int64_t>(passageTime_ * 100 / totalTime_, 0, 100));
}

// Runs once per configured order: it takes stock and overwrites the rows' times, so a second call
// would take the materials and apply the medals again.
void LaboTask::Start() {
  AppData& app = AppData::GetInstance();
  const auto floor = GetFloor();
  materialSlot_ = sys::Array<std::array<int32_t, 2>>();
  if (type_ == TYPE_PARTS_REINFORCE) {
    if (const auto part = target_.GetParts()) {
      const int32_t n = std::clamp(part->GetSpeck(PartsData::SPECK_REINFORCE), 0, Parts::REINFORCE_SLOT_MAX);
      materialSlot_ = sys::Array<std::array<int32_t, 2>>(n);
      for (int32_t i = 0; i < n; ++i) {
        const auto& slot = part->reinforceSlot_[static_cast<size_t>(i)];
        // Records the slot as it is before any row works on it; -1 stands for an empty slot.
        materialSlot_[i] = {slot.itemId_ == -1 ? -1 : app.GetItemIndex(slot.itemId_, slot.quality_), 0};
      }
      for (const auto& row : workTask_) {
        // A source slot without a destination is a removal, which marks the slot with -1.
        if (row[WORKTASK_FROM] >= 0 && row[WORKTASK_FROM] < n && row[WORKTASK_TO] == -1) {
          materialSlot_[row[WORKTASK_FROM]][1] = -1;
        }
      }
    }
  }
  // The materials leave the stock, except those that come out of another
  // slot of this order.
  for (const auto& pack : workData_) {
    if (!pack || isMarked(*pack)) continue;
    if (const auto item = pack->GetItem()) {
      item->AddStock(-1);
    } else if (const auto part = pack->GetParts()) {
      app.SubStockParts(part);
    }
  }
  // The medal speed-up shortens every row by one share.
  const int64_t whole = GetTotalTime(0);
  // p is the percentage of time left. Rows of 1 and 3 hours with one medal keep 3 of 4 hours, so p
  // is 75 and they become 45 and 135 minutes. An order without time gets 0, which avoids a
  // division by zero. As the divisions drop fractions, totalTime_ is summed again from the
  // shortened rows.
  int64_t p = 100;
  if (medal_ >= 1) p = whole == 0 ? 0 : GetTotalTime(medal_) * 100 / whole;
  totalTime_ = 0;
  for (auto& row : workTask_) {
    row[WORKTASK_TIME] = static_cast<int32_t>(p * row[WORKTASK_TIME] / 100);
    totalTime_ += row[WORKTASK_TIME];
  }
  // The longer count applies only when the last row brings in material and the medals have left
  // some time.
  endLength_ = !workTask_.empty() && workTask_.back()[WORKTASK_FROM] == -1 && p > 0 ? 70 : 50;
  // The queue of material icons.
  const int32_t step = type_ == TYPE_IMPROVE ? -17 : -15;
  int32_t k = -1;
  for (size_t i = 0; i < workTask_.size(); ++i) {
    auto& row = workTask_[i];
    if (row[WORKTASK_FROM] != -1) continue;
    // Place 0 goes only to a material row that opens the order; after a leading removal the icons
    // start at place 1. A removal and two materials of an improvement thus get x -17 and -34.
    k = k == -1 ? (i == 0 ? 0 : 1) : k + 1;
    row[WORKTASK_X] = k * step;
    row[WORKTASK_Y] = -6;
    row[WORKTASK_H] = 0;
  }
  // Counting begins now, so time spent configuring the order is not credited to it.
  lastTime_ = AppData::GetTimeMillis();
  passageTime_ = 0;
  workTime_ = 0;
  end_ = false;
  endFrame_ = 0;
  endEvent_ = false;
  start_ = true;
  // Must stay below the choice of endLength_, which it overrides.
  if (floor && floor->modelId_ == HangarFloor::MODEL_LABORATORY) {
    if (floor->param_.size() > 3) floor->param_[3] = 0;
    // The end is announced at the first update after the last row.
    endLength_ = 0;
  }
  // Cancel looks the material up again by the technology's level, so the refund matches only while
  // that level stays the same during the order.
  if (type_ == TYPE_TECHNOLOGY) {
    if (const auto material = LevelMaterial(target_.GetTechnology())) {
      if (const auto item = RecordAt(app.itemData_, (*material)[0])) item->AddStock(-(*material)[1]);
    }
  }
  // Copies the list but shares the packs: it outlasts the emptying of workData_, while a mark
  // cleared by TakeKeptItem shows in both.
  insertData_ = workData_;
  removeData_.clear();
  for (const auto& row : workTask_) {
    // Only removals are listed; a row with both a source and a destination takes nothing out of
    // the order's target.
    if (row[WORKTASK_FROM] < 0 || row[WORKTASK_TO] != -1) continue;
    if (type_ == TYPE_PARTS_REINFORCE) {
      const auto part = target_.GetParts();
      if (!part || row[WORKTASK_FROM] >= Parts::REINFORCE_SLOT_MAX) continue;
      const auto& slot = part->reinforceSlot_[static_cast<size_t>(row[WORKTASK_FROM])];
      const auto record = RecordAt(app.itemData_, slot.itemId_);
      // A new item is built from the slot's values, so the record does not depend on what the slot
      // holds later.
      removeData_.push_back(std::make_shared<DataPack>(std::make_shared<Item>(record, slot.quality_)));
    } else if (type_ == TYPE_IMPROVE) {
      const auto plane = target_.GetPlane();
      if (!plane || plane->parts_.IsNull() || plane->parts_.Length() < 1) continue;
      const auto& slots = plane->parts_[0];
      if (slots.IsNull() || row[WORKTASK_FROM] >= slots.Length()) continue;
      removeData_.push_back(std::make_shared<DataPack>(slots[row[WORKTASK_FROM]]));
    }
  }
  if (type_ == TYPE_ANALYZE) drawAnalysis();
}

// Fixes the outcome when the order starts: each pack gets its own roll, a fallback may turn one
// failure into a success, and a last pass fills in what the successes yield.
void LaboTask::drawAnalysis() {
  analyzeResult_.clear();
  sys::Array<int32_t> boosters(static_cast<int32_t>(workData_.size()));
  for (size_t i = 0; i < workData_.size(); ++i) {
    const auto item = workData_[i] ? workData_[i]->GetItem() : nullptr;
    // The ids of all packs are gathered first, because each item's ratio is worked out against the
    // whole set.
    boosters[static_cast<int32_t>(i)] = item ? item->id_ : -1;
  }
  sys::Array<int32_t> ratios(static_cast<int32_t>(workData_.size()));
  bool any = false;
  for (size_t i = 0; i < workData_.size(); ++i) {
    const auto item = workData_[i] ? workData_[i]->GetItem() : nullptr;
    const int32_t r = item ? item->GetAnalyzeRatio(boosters) : 0;
    ratios[static_cast<int32_t>(i)] = r;
    const bool succeed = Util::Random(100) < r;
    any = any || succeed;
    // A pack without an item still gets a row, which keeps the results and workData_ aligned by
    // index for the last pass.
    analyzeResult_.push_back(
        {item ? item->itemId_ : -1, item ? item->quality_ : 0, succeed ? 1 : 0, -1, 0, 0});
  }
  // One success at least, drawn by the ratios, unless none can succeed.
  if (!any && !analyzeResult_.empty()) {
    int64_t total = 0;
    for (int32_t i = 0; i < ratios.Length(); ++i) total += std::max(ratios[i], 0);
    // With ratios {0, 0} there is nothing to draw from and every row stays failed.
    if (total > 0) {
      const int32_t chosen = Util::RandomChoice(ratios);
      if (chosen >= 0 && static_cast<size_t>(chosen) < analyzeResult_.size()) {
        analyzeResult_[static_cast<size_t>(chosen)][ANALYZE_SUCCEED] = 1;
      }
    }
  }
  // Runs after the fallback so that a success granted there also receives its item.
  const AppData& app = AppData::GetInstance();
  for (size_t i = 0; i < analyzeResult_.size(); ++i) {
    auto& row = analyzeResult_[i];
    if (row[ANALYZE_SUCCEED] != 1) continue;
    const auto item = workData_[i] ? workData_[i]->GetItem() : nullptr;
    const auto record = item ? item->GetData() : nullptr;
    if (!record) continue;
    row[ANALYZE_EXT_ITEM] = record->analyzeItem_;
    row[ANALYZE_EXT_NUM] = record->analyzeItemNum_;
    const auto obtained = RecordAt(app.itemData_, record->analyzeItem_);
    // The temporary item serves only to read the quality a newly made one has.
    row[ANALYZE_EXT_QUALITY] = record->analyzeItem_ != -1 && obtained ? Item(obtained).quality_ : 0;
  }
}

// The return on an idle order keeps a repeated call from giving the materials back twice. Marked
// packs are skipped because Start never took them from stock.
void LaboTask::Stop() {
  if (type_ == TYPE_NONE) return;
  AppData& app = AppData::GetInstance();
  // An analysis that ended has used up its materials, so they must be dropped before the loop
  // below returns them.
  if (type_ == TYPE_ANALYZE && end_) workData_.clear();
  for (const auto& pack : workData_) {
    if (!pack || isMarked(*pack)) continue;
    if (const auto item = pack->GetItem()) {
      item->AddStock(1);
    } else if (const auto part = pack->GetParts()) {
      app.AddStockParts(part, false);
    }
  }
  target_ = DataPack();
  workTask_.clear();
  workData_.clear();
  end_ = false;
  start_ = false;
  type_ = TYPE_NONE;
  analyzeResult_.clear();
}

// Everything that reads target_ comes before Stop, which clears it.
void LaboTask::Cancel() {
  if (type_ == TYPE_NONE) return;
  // An analysis took its materials at the start and gives none back.
  if (type_ == TYPE_ANALYZE) workData_.clear();
  if (const auto part = target_.GetParts()) {
    part->CheckAndResetAttribute();
    part->CheckAndResetSe();
  }
  if (type_ == TYPE_TECHNOLOGY) {
    if (const auto material = LevelMaterial(target_.GetTechnology())) {
      AppData::GetInstance().AddStockItem((*material)[0], int64_t{(*material)[1]});
    }
  }
  Stop();
}

int64_t LaboTask::GetWorkTime(const std::shared_ptr<Parts>& parts, const std::shared_ptr<Item>& item, bool equip,
                              bool recycle) {
  const auto model = parts ? parts->GetData() : nullptr;
  // Subtracting 2 makes a part and an item of value 1 each start the curve at 0; a missing one
  // counts as value 0.
  const int32_t value = (model ? model->GetValue() : 0) + (item ? item->GetValue() : 0) - 2;
  const int32_t a = orvel::Graph::Easing(60, 540, 18, value, -80);
  // Rounds down to a step that grows with the time: 100 minutes become 90 in steps of 30, and 275
  // become 240 in steps of 60. Taking out a recycled item at 100 then costs 45 minutes.
  const int32_t step = a > 120 ? 60 : a > 60 ? 30 : 5;
  const int32_t b = a / step * step;
  int64_t minutes = 1;
  if (equip) {
    minutes = b;
  } else if (recycle) {
    minutes = b / 2;
  }
  return minutes * 60000;
}

// The curve is in hours, hence the factor 3600000; a null technology counts as level 0.
int64_t LaboTask::GetWorkTimeTechnology(const std::shared_ptr<TechnologyData>& tech) {
  return int64_t{orvel::Graph::Easing(3, 72, 9, tech ? tech->level_ : 0, -80)} * 3600000;
}

int64_t LaboTask::GetWorkTimeRepair(const std::shared_ptr<Airplane>& airplane) {
  if (!airplane) return 0;
  return int64_t{airplane->GetDurabilityMax(true) - airplane->durability_} * 180000;
}

// Needs the same item id and quality, and clears one mark per call, so two equal items need two
// calls. Once unmarked, the pack counts as an ordinary material, and Stop puts it into stock if it
// is still waiting in workData_.
bool LaboTask::TakeKeptItem(int32_t itemId, int32_t quality) {
  for (const DataPackPtr& pack : workData_) {
    const auto item = pack ? pack->GetItem() : nullptr;
    if (item && item->itemId_ == itemId && item->quality_ == quality && !pack->opt_.empty() && pack->opt_[0] == 1) {
      pack->opt_[0] = 0;
      return true;
    }
  }
  return false;
}

}  // namespace game
