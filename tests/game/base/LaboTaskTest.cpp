// A work order's configuration, start, stop and cancel: the medal
// speed-up, the materials taken and given back, the analysis draw and the
// work times.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "framework/runtime/util/ClockTime.h"
#include "game/base/Hangar.h"
#include "game/base/HangarFloor.h"
#include "game/core/AppData.h"
#include "game/core/Util.h"
#include "game/data/AirplaneData.h"
#include "game/data/ItemData.h"
#include "game/data/PartsData.h"
#include "game/data/TechnologyData.h"
#include "game/model/Airplane.h"
#include "game/model/Item.h"
#include "game/model/Parts.h"
#include "tests/support/TestClocks.h"
#include "tests/game/base/HangarWorld.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::DataPack;
using game::HangarFloor;
using game::LaboTask;

// One hour in milliseconds. It is 64 bits wide, so a row time is cast down where the order's
// builders take 32 bits; the longest time here, 72 hours, is 259,200,000 and fits.
constexpr int64_t HOUR = 3600000;
constexpr int32_t MATERIAL = 5;

// A new-game hangar with a workshop and a laboratory, a material item
// record with 10 pieces at quality 0, and a held clock.
class WorkOrder : public HangarWorld {
 protected:
  void SetUp() override {
    SetUpWorld(1'000'000'000, MATERIAL);
    NewHangar();
    game::AppData& app = App();
    workshop_ = app.hangar_->BuildFloor(HangarFloor::MODEL_WORKSHOP, nullptr, true, 0);
    lab_ = app.hangar_->BuildFloor(HangarFloor::MODEL_LABORATORY, nullptr, true, 0);
  }
  // A pack of the owned stack of the material.
  game::DataPackPtr Material() { return std::make_shared<DataPack>(App().GetItem(MATERIAL, 0)); }

  game::HangarFloorPtr workshop_;
  game::HangarFloorPtr lab_;
};

// The medals take one percentage off all rows alike. Three hours with one medal leave 66 percent,
// which fits a medal worth an hour: 120 of 180 minutes, rounded down. Each row then lasts
// 2,376,000 ms.
TEST_F(WorkOrder, MedalsShortenEveryRowByOneShare) {
  const struct Case {
    const char* what;
    std::vector<int64_t> rows;  // row times; the last row is a material row
    int32_t medal;
    // A -1 says that each row keeps its own time, which the last case needs because its two rows
    // differ.
    int64_t rowAfter;  // each row's time after the start
    int32_t endLength;
  } cases[] = {
      {"three hours, one medal: 66 percent", {HOUR, HOUR, HOUR}, 1, HOUR * 66 / 100, 70},
      {"two hours, three medals: nothing left", {HOUR, HOUR}, 3, 0, 50},
      {"no medal", {HOUR, 2 * HOUR}, 0, -1, 70},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto part = NewParts(3);
    LaboTask& task = workshop_->laboTask_;
    task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
    // Plain slot rows for all but the last entry. Writing i + 1 < size() avoids size() - 1, which
    // would wrap for an empty list.
    for (size_t i = 0; i + 1 < c.rows.size(); ++i) task.AddWorkTask(static_cast<int32_t>(i), -1, static_cast<int32_t>(c.rows[i]));
    task.AddWorkTask(Material(), 0, static_cast<int32_t>(c.rows.back()));
    task.medal_ = c.medal;
    task.Start();
    int64_t total = 0;
    for (size_t i = 0; i < c.rows.size(); ++i) {
      const int64_t want = c.rowAfter == -1 ? c.rows[i] : c.rowAfter;
      EXPECT_EQ(task.workTask_[i][LaboTask::WORKTASK_TIME], want) << i;
      total += want;
    }
    // The total is the sum of the shortened rows. Shortening the total separately could differ
    // from it by the rounding: three rows at 66 percent give 7,128,000 ms, not a full two hours.
    EXPECT_EQ(task.totalTime_, total);
    EXPECT_EQ(task.endLength_, c.endLength);
    EXPECT_TRUE(task.start_);
    EXPECT_EQ(task.lastTime_, game::AppData::GetTimeMillis());
    // The cases share the workshop's one task. Cancelling empties it and returns the material
    // before the next Init().
    task.Cancel();
  }
}

TEST_F(WorkOrder, TimesNeverGoBelowZeroAndProgressStaysWithinAHundred) {
  // This order belongs to no floor and is not started, so the total and the elapsed time are set
  // by hand below.
  LaboTask task;
  EXPECT_EQ(task.GetProgressRatio(), 0) << "idle";
  task.Init(LaboTask::TYPE_ANALYZE, DataPack());
  task.AddWorkTaskAnalyze(Material(), static_cast<int32_t>(HOUR));
  // The single row holds one hour and the argument 2 takes off more than that, so the result stops
  // at 0. With 0 the hour stays whole.
  EXPECT_EQ(task.GetTotalTime(2), 0);
  EXPECT_EQ(task.GetTotalTime(0), HOUR);
  task.totalTime_ = HOUR;
  // Twice the total has passed: the ratio would be 200 and the remaining time minus one hour
  // without the limits at 100 and 0.
  task.passageTime_ = 2 * HOUR;
  EXPECT_EQ(task.GetProgressRatio(), 100);
  EXPECT_EQ(task.GetRemainingTime(), 0);
  task.passageTime_ = HOUR / 4;
  EXPECT_EQ(task.GetProgressRatio(), 25);
  // This only answers whether an order may be cancelled. Cancel() itself does not refuse an
  // analysis, as the test of the returned materials below shows.
  EXPECT_FALSE(task.IsCancelable());
  task.type_ = LaboTask::TYPE_REPAIR;
  EXPECT_TRUE(task.IsCancelable());
}

// The technology time climbs from 3 hours at level 0 to 72 hours at level 9 and stays there, so
// level 30 gives no more.
TEST_F(WorkOrder, WorkTimes) {
  auto tech = std::make_shared<game::TechnologyData>();
  const struct {
    int32_t level;
    int64_t time;
  } levels[] = {{0, 3 * HOUR}, {9, 72 * HOUR}, {30, 72 * HOUR}};
  for (const auto& l : levels) {
    tech->level_ = l.level;
    EXPECT_EQ(LaboTask::GetWorkTimeTechnology(tech), l.time) << l.level;
  }
  // The part and item values sum to 2: the easing starts at 60 minutes.
  const auto part = NewParts(3);
  const auto item = App().GetItem(MATERIAL, 0);
  // The value is written to the item's data record, and GetWorkTime() reads it on each call; the
  // change to 10 further down works the same way.
  item->GetData()->value_ = 2;
  EXPECT_EQ(LaboTask::GetWorkTime(part, item, true, false), HOUR);
  // With the last flag set instead of the third, the time is half: 30 minutes here, and 270
  // instead of 540 below.
  EXPECT_EQ(LaboTask::GetWorkTime(part, item, false, true), HOUR / 2);
  // Values summing to 20 pass the easing's end: 540 minutes.
  AddPartsModel(4, false, 0, 10);
  const auto rare = NewParts(4);
  item->GetData()->value_ = 10;
  // With both flags off the values play no part, so even the dearest pair takes 60,000 ms.
  EXPECT_EQ(LaboTask::GetWorkTime(rare, item, false, false), 60000) << "kept back: one minute";
  EXPECT_EQ(LaboTask::GetWorkTime(rare, item, true, false), 540 * 60000);
  EXPECT_EQ(LaboTask::GetWorkTime(rare, item, false, true), 270 * 60000);
}

TEST_F(WorkOrder, ARepairRestoresWhatTheAircraftLacksAtThreeMinutesAPoint) {
  auto model = PutAircraftModelZero(App());
  auto plane = std::make_shared<game::Airplane>(model);
  const int32_t full = plane->GetDurabilityMax(true);
  // Set relative to the maximum the aircraft reports, so the missing 7 points hold whatever its
  // model gives.
  plane->durability_ = full - 7;
  LaboTask& task = workshop_->laboTask_;
  task.Init(LaboTask::TYPE_REPAIR, DataPack(plane));
  task.AddWorkTaskRepair(3);
  ASSERT_EQ(task.workTask_.size(), 1u);
  // 7 points at 180,000 ms each make 1,260,000 ms, or 21 minutes. The argument 3 lands in the
  // fourth column and the missing points in the last.
  EXPECT_EQ(task.workTask_[0], (LaboTask::WorkRow{-1, -1, 7 * 180000, 3, 0, 0, 0, 7}));
  EXPECT_EQ(LaboTask::GetWorkTimeRepair(plane), 7 * 180000);
}

TEST_F(WorkOrder, StoppingOrCancellingGivesBackWhatTheOrderDidNotUse) {
  auto tech = std::make_shared<game::TechnologyData>();
  tech->id_ = 4;
  // One row of item and count: the level costs 3 pieces, which takes the stock from 10 to 7 at the
  // start.
  tech->levelups_ = game::IntTable{game::IntArray{MATERIAL, 3}};
  const struct Case {
    const char* what;
    int32_t type;
    bool cancel;
    int64_t started;  // the stock after the start
    int64_t after;    // and after the stop or cancel
  } cases[] = {
      {"a technology's material comes back on cancel", LaboTask::TYPE_TECHNOLOGY, true, 7, 10},
      {"an analysis loses its items on cancel", LaboTask::TYPE_ANALYZE, true, 8, 8},
      {"a reinforcement's unused material comes back", LaboTask::TYPE_PARTS_REINFORCE, true, 9, 10},
      {"a stopped reinforcement gives it back too", LaboTask::TYPE_PARTS_REINFORCE, false, 9, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Refilled for each case, because the analysis does not give its two pieces back and would
    // shift the numbers of the cases after it.
    Stack(MATERIAL, 0).stock_ = 10;
    const auto floor = c.type == LaboTask::TYPE_PARTS_REINFORCE ? workshop_ : lab_;
    LaboTask& task = floor->laboTask_;
    if (c.type == LaboTask::TYPE_TECHNOLOGY) {
      task.Init(c.type, DataPack(tech));
      task.AddWorkTaskTechnology(static_cast<int32_t>(LaboTask::GetWorkTimeTechnology(tech)));
    } else if (c.type == LaboTask::TYPE_ANALYZE) {
      task.Init(c.type, DataPack());
      task.AddWorkTaskAnalyze(Material(), 900000);
      task.AddWorkTaskAnalyze(Material(), 900000);
    } else {
      task.Init(c.type, DataPack(NewParts(3)));
      task.AddWorkTask(Material(), 0, 60000);
    }
    task.Start();
    EXPECT_EQ(Stock(MATERIAL, 0), c.started);
    if (c.cancel) {
      task.Cancel();
    } else {
      task.Stop();
    }
    EXPECT_EQ(Stock(MATERIAL, 0), c.after);
    EXPECT_EQ(task.type_, LaboTask::TYPE_NONE);
    EXPECT_TRUE(task.workTask_.empty());
    // Emptying the order must keep its link to the floor, or the next order on the same task would
    // have none.
    EXPECT_EQ(floor->laboTask_.GetFloor(), floor);
  }
  EXPECT_EQ(tech->level_, 0) << "cancelling leaves the level";
}

TEST_F(WorkOrder, AnAnalysisSucceedsAtLeastOnceWhenAnyRowCan) {
  game::AppData& app = App();
  AddItemRecord(6, 0, 0);  // what the analysis finds
  auto other = AddItemRecord(7, 0, 0);
  auto gold = AddItemRecord(8, 0, 0);
  // Only item 8 can give anything: 4 pieces of item 6. Item 7 keeps a ratio of 0, so a success
  // forced onto one of its rows would be wrong.
  gold->analyzeItem_ = 6;
  gold->analyzeItemNum_ = 4;
  for (int32_t id : {7, 8}) Stack(id, 0).stock_ = 5;
  const struct Case {
    const char* what;
    int32_t lastRatio;
    bool lastSucceeds;
  } cases[] = {{"all ratios 0: every row fails", 0, false}, {"ratios 0, 0, 50: the third succeeds", 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other->analyzeRatio_ = 0;
    gold->analyzeRatio_ = c.lastRatio;
    // Several fixed seeds, each set before Start() makes the draw, so that one lucky draw cannot
    // pass for the rule and a failure can be repeated.
    for (int32_t seed : {1, 2, 3}) {
      game::Util::Randomize(seed);
      LaboTask& task = lab_->laboTask_;
      task.Init(LaboTask::TYPE_ANALYZE, DataPack());
      for (int32_t id : {7, 7, 8}) {
        task.AddWorkTaskAnalyze(std::make_shared<DataPack>(app.GetItem(id, 0)), 900000);
      }
      task.Start();
      ASSERT_EQ(task.analyzeResult_.size(), 3u);
      for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(task.analyzeResult_[i], (LaboTask::AnalyzeRow{7, 0, 0, -1, 0, 0})) << seed << " row " << i;
      }
      // A success holds the analysed item and its quality, a 1, then the found item, its quality
      // and the count. A failed row has 0 for success and -1 for the found item.
      const LaboTask::AnalyzeRow last = c.lastSucceeds ? LaboTask::AnalyzeRow{8, 0, 1, 6, 0, 4}
                                                       : LaboTask::AnalyzeRow{8, 0, 0, -1, 0, 0};
      EXPECT_EQ(task.analyzeResult_[2], last) << seed;
      task.Cancel();
    }
  }
}

TEST_F(WorkOrder, TheStartQueuesTheMaterialIconsAndRecordsWhatComesOut) {
  auto part = NewParts(3);
  // Slot 1 is filled beforehand, so the plain row for slot 1 has something to take out. That piece
  // is what removeData_ holds after the start.
  part->SetReinforceSlot(1, App().GetItem(MATERIAL, 0));
  LaboTask& task = workshop_->laboTask_;
  task.Init(LaboTask::TYPE_PARTS_REINFORCE, DataPack(part));
  task.AddWorkTask(Material(), 0, 60000);
  task.AddWorkTask(1, -1, 60000);
  task.AddWorkTask(Material(), 2, 60000);
  task.AddWorkTask(Material(), 3, 60000);
  task.Start();
  // A material row first in the queue stands at 0, the later ones from 1.
  const int32_t xs[] = {0, 0, -15, -30};
  for (size_t i = 0; i < 4; ++i) {
    // Material rows carry -1 here; the row for slot 1 does not and is skipped, so xs[1] is a
    // filler. Rows 2 and 3 stand 15 apart, at -15 and -30.
    if (task.workTask_[i][LaboTask::WORKTASK_FROM] != -1) continue;
    EXPECT_EQ(task.workTask_[i][LaboTask::WORKTASK_X], xs[i]) << i;
    EXPECT_EQ(task.workTask_[i][LaboTask::WORKTASK_Y], -6) << i;
  }
  EXPECT_EQ(task.insertData_, task.workData_);
  ASSERT_EQ(task.removeData_.size(), 1u);
  const auto removed = task.removeData_[0]->GetItem();
  ASSERT_NE(removed, nullptr);
  EXPECT_EQ(removed->itemId_, MATERIAL);
  EXPECT_NE(removed, App().GetItem(MATERIAL, 0)) << "a new stack, not the owned one";
  // Three material rows take one piece each from the 10. The piece removed from slot 1 is not
  // added to the stock by the start.
  EXPECT_EQ(Stock(MATERIAL, 0), 7);
  task.Cancel();
}

}  // namespace
}  // namespace gametest
