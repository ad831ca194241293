// Speeding up a floor's work with medals: the medal count input, the
// question, spending the medals on a construction or a running lab task,
// and applying a lab task whose time is used up at once.

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/app/Canvas.h"
#include "framework/runtime/lang/JInteger.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/AppData2.h"
#include "game/core/Counter.h"
#include "game/data/TechnologyData.h"
#include "game/menus/SubForm.h"
#include "game/model/Airplane.h"
#include "game/model/CoinLogType.h"
#include "game/model/DataPack.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"

namespace game {

namespace {

// The sound of a speed-up.
constexpr int32_t kSpeedupSe = 34;

// Spreads the reduction over the rows of task, shortest remaining first, so
// that the rows' ends draw together: each pass first brings the longer rows
// down towards the shortest, then shares what is left over all of them.
// What two passes cannot place is not used.
void SpreadReduction(LaboTask& task, int64_t reduce) {
  // Example: remaining times of 10, 30 and 50 with a reduction of 30. The share is 10, so the
  // longer rows drop to 20 and 40. The 10 left gives a share of 3, and the rows end at 7, 17 and
  // 37 with 1 unused.
  const size_t n = task.workTask_.size();
  if (n == 0) return;
  std::vector<std::pair<size_t, int64_t>> rest;
  for (size_t i = 0; i < n; ++i) {
    int64_t time = task.workTask_[i][LaboTask::WORKTASK_TIME];
    // Only row 0 has time already worked off, so that is taken away to compare the rows by what
    // remains. It is added back when the times are written.
    if (i == 0) time -= task.workTime_;
    rest.emplace_back(i, time);
  }
  // A stable exchange sort from the end.
  for (size_t i = 0; i + 1 < n; ++i) {
    // Only a strictly shorter row moves forward, so rows with equal time keep their order. The
    // pair carries the row's index, because task.workTask_ itself is not reordered.
    for (size_t j = n - 1; j > i; --j) {
      if (rest[j].second < rest[j - 1].second) std::swap(rest[j], rest[j - 1]);
    }
  }
  const auto count = static_cast<int64_t>(n);
  // Takes at most `most` from a row, never more than the row has left and never a negative amount.
  // The row, the task's total and the remaining reduction change together, which keeps them in
  // step.
  const auto cut = [&](std::pair<size_t, int64_t>& row, int64_t most) {
    const int64_t c = std::max<int64_t>(0, std::min(most, row.second));
    row.second -= c;
    task.totalTime_ -= c;
    reduce -= c;
  };
  for (int32_t pass = 0; pass < 2 && reduce > 0; ++pass) {
    int64_t share = reduce / count;
    if (n > 1) {
      const int64_t shortest = rest[0].second;
      // A row is not cut below the shortest one, so rest[0] stays the shortest and the sort need
      // not be repeated for the second pass.
      for (size_t k = 1; k < n; ++k) cut(rest[k], std::min(rest[k].second - shortest, share));
      // Worked out again because the cuts above have used up part of the reduction.
      share = reduce / count;
    }
    for (auto& row : rest) cut(row, share);
  }
  for (const auto& [index, time] : rest) {
    const int64_t written = index == 0 ? time + task.workTime_ : time;
    task.workTask_[index][LaboTask::WORKTASK_TIME] = static_cast<int32_t>(written);
  }
}

// The next waiting object of the task, in row order; null when none is left.
DataPackPtr NextWorkData(const LaboTask& task, size_t& next) {
  // Returns the current object and moves next on by one. An entry may itself be null, and callers
  // treat that like a missing one.
  return next < task.workData_.size() ? task.workData_[next++] : nullptr;
}

// Applies the rows in order. From -1 puts the next waiting item into slot `to`, and to -1 empties
// slot `from`; a row that names two slots changes nothing here.
void FinishReinforce(LaboTask& task) {
  AppData& app = AppData::GetInstance();
  const auto part = task.target_.GetParts();
  const auto valid = [](int32_t slot) { return slot >= 0 && slot < Parts::REINFORCE_SLOT_MAX; };
  size_t next = 0;
  for (const auto& row : task.workTask_) {
    const int32_t from = row[LaboTask::WORKTASK_FROM];
    const int32_t to = row[LaboTask::WORKTASK_TO];
    if (from == -1) {
      // Taken even when the part is missing or the slot is invalid; otherwise every later row
      // would receive the object of the row before it.
      const auto pack = NextWorkData(task, next);
      if (part && valid(to)) part->SetReinforceSlot(to, pack ? pack->GetItem() : nullptr);
    } else if (to == -1 && part && valid(from)) {
      // Read before the slot is emptied, since the id and quality are still needed to return the
      // item.
      const auto held = part->reinforceSlot_[static_cast<size_t>(from)];
      part->SetReinforceSlot(from, std::shared_ptr<Item>());
      // As the floor's own end: a kept item another slot of the order takes
      // moves there instead of going back to stock.
      if (held.itemId_ != -1 && row[LaboTask::WORKTASK_POINT] > 0 && !task.TakeKeptItem(held.itemId_, held.quality_)) {
        app.AddStockItem(held.itemId_, held.quality_, 1);
      }
    }
  }
}

// Works on the first parts row of the aircraft and gives up when there is none. Unlike a
// reinforcement, a row naming two valid slots swaps their contents.
void FinishImprove(LaboTask& task) {
  const auto plane = task.target_.GetPlane();
  if (!plane || plane->parts_.IsNull() || plane->parts_.Length() == 0 || plane->parts_[0].IsNull()) return;
  auto& slots = plane->parts_[0];
  const auto valid = [&](int32_t slot) { return slot >= 0 && slot < slots.Length(); };
  size_t next = 0;
  for (const auto& row : task.workTask_) {
    const int32_t from = row[LaboTask::WORKTASK_FROM];
    const int32_t to = row[LaboTask::WORKTASK_TO];
    if (from == -1) {
      // Consumed before the slot is checked, so rows and waiting parts stay paired. Without a pack
      // the slot is equipped with nothing.
      const auto pack = NextWorkData(task, next);
      if (valid(to)) plane->Equip(pack ? pack->GetParts() : nullptr, 0, to);
    } else if (to == -1) {
      if (valid(from)) plane->Equip(nullptr, 0, from);
    } else if (valid(from) && valid(to)) {
      std::swap(slots[from], slots[to]);
    }
  }
}

}  // namespace

// Stores the time still left in valueL1_, which spendSpeedupMedals compares with the reduction.
void SubForm::initWorkSpeedup() {
  if (!floor_) return;
  if (floor_->state_ == HangarFloor::STATE_BUILD) {
    // Begin plus length is the planned end, so taking away the present time leaves what remains.
    valueL1_ = floor_->buildTimeLength_ + floor_->buildTimeBegin_ - AppData::GetTimeMillis();
  } else {
    valueL1_ = floor_->laboTask_.GetRemainingTime();
  }
}

bool SubForm::updateWorkSpeedup() {
  AppData& app = AppData::GetInstance();
  if (dialog_) {
    // The question is taken out of dialog_ first, so its answer is handled once. Any result but 0
    // falls through to the input below with the chosen count unchanged.
    const std::shared_ptr<SubForm> child = std::move(dialog_);
    dialog_.reset();
    if (child->result_ == 0 && floor_) {
      spendSpeedupMedals();
      return Pop(0);
    }
  }
  updateMedalCount(value3_);
  // A count of 0 opens no question, so there is always something to spend when the answer is read.
  if (canvas_->CheckKeyPulse(orvel::Canvas::KEY_SELECT) && value3_ > 0) {
    dialog_ = askSpeedupMedals();
    return FormBase::Push(dialog_);
  }
  if (app.IsPushSoftLabel(SOFTLABEL_BACK)) return Pop(-1);
  return true;
}

// Left is tested last and wins when both keys report. The count cannot fall below 0.
void SubForm::updateMedalCount(int32_t& count) {
  orvel::Canvas& canvas = *canvas_;
  int32_t direction = 0;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_RIGHT)) direction = 1;
  if (canvas.CheckKeyRepeat(orvel::Canvas::KEY_LEFT)) direction = -1;
  if (direction == 0) {
    pressFrame_ = 0;
    return;
  }
  ++pressFrame_;
  // The step grows with the number of updates in a row that report a direction. From 0, ten
  // updates give 10, the next fifty bring it to 110, and the 61st makes it 115.
  const int32_t step = pressFrame_ <= 10 ? 1 : pressFrame_ <= 60 ? 2 : 5;
  count = std::max(0, count + direction * step);
}

std::shared_ptr<SubForm> SubForm::askSpeedupMedals() const {
  return MakeMedalDialogYesNo(LT(u"<0>を使って作業を\nスピードアップします", String(MEDAL_NAME)), value3_, -1);
}

void SubForm::spendSpeedupMedals() {
  AppData& app = AppData::GetInstance();
  const int32_t medals = value3_;
  Counter::CountUp(Counter::Speed, medals);
  app.SubMedal(medals, CoinLogType::GAME, IntArray(0));
  // Widened before the multiplication, so a large count is multiplied in 64 bits.
  const int64_t reduce = int64_t{medals} * LaboTask::MEDAL_REDUCE_TIME;
  if (floor_->state_ == HangarFloor::STATE_BUILD) {
    // The construction is shortened through its length while its begin stays. With a length of 600
    // and 400 elapsed, a reduction of 100 leaves it running to 500, and one of 300 ends it now.
    floor_->buildTimeLength_ = std::max<int64_t>(floor_->buildTimeLength_ - reduce, 0);
    if (AppData::GetTimeMillis() - floor_->buildTimeBegin_ < floor_->buildTimeLength_) {
      app.AddPopupMessage(0, LT(u"<co=60,100,200><0></co>の工期が短縮!!", floor_->GetName()));
      app.PlaySe(kSpeedupSe);
      return;
    }
    floor_->FinishConstruction();
    auto finish = std::make_shared<SubForm>(TYPE_BUILD_FINISH);
    finish->ary1_ = {std::make_shared<DataPack>(floor_)};
    FormBase::Push(finish);
    return;
  }
  // When the reduction covers all the remaining time, the task is finished at once and nothing is
  // spread over its rows.
  if (valueL1_ - reduce < 1) {
    LaboTaskFinish(floor_);
    return;
  }
  LaboTask& task = floor_->laboTask_;
  task.medal_ += medals;
  SpreadReduction(task, reduce);
  app.AddPopupMessage(0, LT(u"<co=60,100,200><0></co>がｽﾋﾟｰﾄﾞｱｯﾌﾟ!!", floor_->GetName()));
  app.PlaySe(kSpeedupSe);
}

// Applies the result of the task by its type, then opens the matching finish screen. A type
// without a case leaves the task untouched and opens nothing.
void SubForm::LaboTaskFinish(const std::shared_ptr<HangarFloor>& floor) {
  if (!floor) return;
  LaboTask& task = floor->laboTask_;
  int32_t finishType = -1;
  switch (task.type_) {
    case LaboTask::TYPE_PARTS_REINFORCE:
      FinishReinforce(task);
      finishType = TYPE_REINFORCE_FINISH;
      break;
    case LaboTask::TYPE_IMPROVE:
      FinishImprove(task);
      finishType = TYPE_IMPROVE_FINISH;
      break;
    case LaboTask::TYPE_ANALYZE: finishType = TYPE_ANALYZE_FINISH; break;
    case LaboTask::TYPE_TECHNOLOGY: {
      // The event raises the level and opens the level-up screen.
      if (const auto tech = task.target_.GetTechnology()) {
        AppData::GetInstance().ExecEvent(AppData2::EVENT_TECHNOLOGY_LEVELUP_SKIP,
                                         tech->name_ + u"\t" + orvel::JInteger::ToString(tech->level_ + 1),
                                         IntArray{tech->id_});
      }
      // The technology leaves here because its event brings its own screen; no finish screen is
      // pushed as well.
      task.Stop();
      return;
    }
    default: return;
  }
  // The rows of the other two types have been applied above and are cleared so they cannot be
  // applied twice. An analysis has applied nothing yet, so its rows and data stay with the floor
  // handed to the finish screen.
  if (finishType != TYPE_ANALYZE_FINISH) {
    task.workTask_.clear();
    task.workData_.clear();
  }
  auto finish = std::make_shared<SubForm>(finishType);
  finish->floor_ = floor;
  FormBase::Push(finish);
}

}  // namespace game
