/*
 * Moves a held clock through local dates and checks how AppData opens and closes the guerrilla
 * areas. Each test places area records in the tables, sets the time or an area's begin time, calls
 * the update and reads the results from the records, the save slots, the popup buffer and the form
 * stack. The first closing ever runs an event and ends that update, so tests that need openings
 * and closings together run the event beforehand. The egg and medal areas have their own times in
 * the save, and the last test reads the list of open areas directly.
 */
#include <gtest/gtest.h>

#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/data/AreaData.h"
#include "game/data/MapEventData.h"
#include "game/data/StageData.h"
#include "game/model/DataPack.h"
#include "game/menus/SubForm.h"
#include "tests/support/game/CalendarKit.h"

namespace {

using game::AppData;
using game::AreaData;
using game::StageData;
using game::detail::DAY_MS;
using game::detail::HOUR_MS;
using Areas = std::vector<std::shared_ptr<AreaData>>;

class GuerrillaTest : public gametest::CalendarWorld {
 protected:
  void SetUp() override {
    CalendarWorld::SetUp();
    // Records sit at the index of their id, so every id used here, ID_EGG and ID_MEDAL included,
    // has to be below 64. Slots no test fills stay null.
    App().areaData_ = sys::Array<std::shared_ptr<AreaData>>(64);
    App().stageData_ = sys::Array<std::shared_ptr<StageData>>(8);
    App().mapEventData_ = sys::Array<std::shared_ptr<game::MapEventData>>(8);
    // Zeroed times mean no egg wait, no egg taken and no medal day chosen yet, so a test starts
    // without leftovers from a new save.
    Long(AppData::SAVEL_GUERRILLA_EGG_WAIT) = 0;
    Long(AppData::SAVEL_PERIODICAL_EGG_TIME) = 0;
    Long(AppData::SAVEL_GUERRILLA_MEDAL_TIME) = 0;
  }

  // Days are weekday numbers with 0 for Sunday and 6 for Saturday; hours is how long the area
  // stays open. The table holds the returned record itself, so a test sees the update's changes
  // through it.
  std::shared_ptr<AreaData> Area(int32_t id, game::IntArray days, int32_t hours, int32_t state) {
    auto a = std::make_shared<AreaData>();
    a->id_ = id;
    a->name_ = orvel::String(u"Storm");
    a->type_ = AreaData::TYPE_GUERRILLA;
    a->guerrillaDay_ = days;
    a->guerrillaTime_ = hours;
    a->state_ = state;
    App().areaData_[id] = a;
    return a;
  }
  // Marks the first closing as seen, so closings go on to openings.
  void Run(int32_t id) { App().ExecEvent(id); }
  // Reads the buffer without emptying it, so messages pile up over several updates unless the test
  // clears it. App() isn't const, hence the direct call for the instance.
  std::vector<orvel::String> Messages() const {
    std::vector<orvel::String> out;
    for (const auto& p : game::AppData::GetInstance().popupScriptBuffer_) out.push_back(p.popMsg);
    return out;
  }
  static game::IntArray EveryDay() { return game::IntArray{0, 1, 2, 3, 4, 5, 6}; }
};

TEST_F(GuerrillaTest, AThreeHourAreaClosesFromThirteenAndStaysShutThatDay) {
  // The script adds 1 to the money, which starts at 0, so the money counts how often the event
  // ran.
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "0,1");
  const auto area = Area(5, EveryDay(), 3, AreaData::STATE_HIDE);
  SetLocal(2026, 6, 10, 10, 0);
  Areas hide, show;
  App().UpdateGuerrillaField(hide, show, true);
  ASSERT_EQ(show.size(), 1u);
  EXPECT_EQ(area->state_, AreaData::STATE_FINDED);
  // The three hours count from the update that opened the area: 10:00 plus 3 hours is 13:00. At
  // 12:59 it is still open, and at 13:00 exactly it closes.
  EXPECT_EQ(area->guerrillaBeginTime_, Now());

  SetLocal(2026, 6, 10, 12, 59);
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_TRUE(area->IsAppear());

  // The first closing ever runs event 566 and ends the update there.
  SetLocal(2026, 6, 10, 13, 0);
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_EQ(area->state_, AreaData::STATE_HIDE);
  ASSERT_EQ(hide.size(), 1u);
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 1);
  EXPECT_TRUE(App().CheckAlreadyEvent(AppData::EVENT_GUERRILLA_HIDE));

  // Later that day it is due by its weekday but already opened today.
  SetLocal(2026, 6, 10, 20, 0);
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_EQ(area->state_, AreaData::STATE_HIDE);
  // The list held the area after the first update, so being empty also shows that old entries
  // don't survive the later calls.
  EXPECT_TRUE(show.empty());
  EXPECT_EQ(Long(AppData::SAVEL_MONEY), 1);  // 566 runs only the first time

  // The limit is one opening per calendar day and not per 24 hours: only 14 hours and a minute
  // have passed since 10:00.
  SetLocal(2026, 6, 11, 0, 1);
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_EQ(area->state_, AreaData::STATE_FINDED);
}

TEST_F(GuerrillaTest, TheFirstClosingLeavesOpeningsToTheNextCall) {
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "");
  const auto closing = Area(5, EveryDay(), 1, AreaData::STATE_FINDED);
  // Opened two hours ago for one hour, so it is an hour overdue and the next update must close it.
  closing->guerrillaBeginTime_ = Now() - 2 * HOUR_MS;
  const auto waiting = Area(6, EveryDay(), 1, AreaData::STATE_HIDE);
  Areas hide, show;
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_EQ(waiting->state_, AreaData::STATE_HIDE);
  EXPECT_TRUE(Messages().empty());
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_EQ(waiting->state_, AreaData::STATE_FINDED);
}

TEST_F(GuerrillaTest, MessagesAndTheNoticeSwitch) {
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "");
  // With the event already run, a closing no longer ends the update, and one call can both close
  // and open.
  Run(AppData::EVENT_GUERRILLA_HIDE);
  // Its only day is Sunday, which keeps it from coming back among the openings counted below.
  const auto closing = Area(5, game::IntArray{0}, 1, AreaData::STATE_FINDED);
  closing->guerrillaBeginTime_ = Now() - 2 * HOUR_MS;
  const auto unseen = Area(6, EveryDay(), 1, AreaData::STATE_UNFINDED);
  Areas hide, show;
  // Without notice an area never seen stays; the closing alone is told.
  App().UpdateGuerrillaField(hide, show, false);
  EXPECT_EQ(unseen->state_, AreaData::STATE_UNFINDED);
  EXPECT_EQ(Messages(), std::vector<orvel::String>{orvel::String(u"<co=60,100,200>Storm</co>が去りました")});

  // A closing with an opening in the same call tells only the opening.
  App().popupScriptBuffer_.clear();
  // The begin time stays two hours back, so reopening it by hand makes it overdue again at once.
  closing->state_ = AreaData::STATE_FINDED;
  App().UpdateGuerrillaField(hide, show, true);
  EXPECT_EQ(hide.size(), 1u);
  ASSERT_EQ(show.size(), 1u);
  // Both areas are called Storm, so only the words after the name tell an appearance from a
  // departure.
  EXPECT_EQ(Messages(), std::vector<orvel::String>{orvel::String(u"<co=60,100,200>Storm</co>が出現!!")});
  // Its first opening shows the new-field screen with the area.
  const auto screen = std::dynamic_pointer_cast<game::SubForm>(Top());
  // The cast gives null if the base screen is still on top, and the assert stops the test before
  // the pointer is used.
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->type_, game::SubForm::TYPE_NEW_FIELD);
  EXPECT_EQ(screen->area_, unseen);
}

TEST_F(GuerrillaTest, ClosingResetsTheStages) {
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "");
  Run(AppData::EVENT_GUERRILLA_HIDE);
  // An empty day list means the area can't open again in the same call, so the checks see the work
  // of the closing alone.
  const auto area = Area(5, game::IntArray{}, 1, AreaData::STATE_CLEAR);
  area->stages_ = game::IntArray{2};
  auto stage = std::make_shared<StageData>();
  stage->achieveRatio_ = 80;
  stage->visibleMapChips_ = sys::Array<game::ByteArray>{game::ByteArray{1, 1}};
  stage->dropItems_ = game::IntTable{game::IntArray(6), game::IntArray(6), game::IntArray(6)};
  stage->appearDropItems_ = game::IntArray{1, 1, 1};
  stage->fieldDropItems_ = {std::make_shared<game::DataPack>(3)};
  stage->acquireDropItem_ = 9;
  stage->mapEventIds_ = game::IntArray{3};
  App().stageData_[2] = stage;
  auto ev = std::make_shared<game::MapEventData>();
  ev->state_ = 2;
  App().mapEventData_[3] = ev;
  App().UpdateGuerrillaField(true);
  EXPECT_EQ(stage->achieveRatio_, 0);
  EXPECT_EQ(stage->visibleMapChips_[0][1], 0);
  // The flags are zeroed but keep one entry for each of the three drop rows.
  EXPECT_EQ(stage->appearDropItems_.Length(), 3);
  EXPECT_EQ(stage->appearDropItems_[0], 0);
  EXPECT_TRUE(stage->fieldDropItems_.empty());
  EXPECT_EQ(stage->acquireDropItem_, 0);
  EXPECT_EQ(ev->state_, 0);
}

TEST_F(GuerrillaTest, OpeningScattersMapEventsAwayFromStartAndGoal) {
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "");
  Run(AppData::EVENT_GUERRILLA_HIDE);
  const auto area = Area(5, EveryDay(), 1, AreaData::STATE_HIDE);
  area->stages_ = game::IntArray{2};
  auto stage = std::make_shared<StageData>();
  stage->state_ = StageData::STATE_CLEAR;
  // One row of 12 route cells: start at 0, goal at 11, an old event at 5.
  game::IntTable row(12);
  // The third number of a cell is its marker: -1 for nothing, 3 for the start, 2 for the goal and
  // 100 or more for a map event.
  for (int32_t x = 0; x < 12; ++x) row[x] = game::IntArray{0, 0, -1};
  row[0][2] = 3;
  row[11][2] = 2;
  row[5][2] = 104;
  stage->mapchips_ = sys::Array<game::IntTable>{row};
  stage->mapEventIds_ = game::IntArray{7, 8};
  App().stageData_[2] = stage;
  App().UpdateGuerrillaField(true);
  // The area's only stage is already cleared, so it opens as cleared and not as merely found.
  EXPECT_EQ(area->state_, AreaData::STATE_CLEAR);
  std::vector<int32_t> placed;
  for (int32_t x = 0; x < 12; ++x) {
    if (row[x][2] >= 100) placed.push_back(x);
  }
  // Two ids give two markers. A third would mean the old event at cell 5 was left in place. The
  // exact cells aren't fixed, so only their bounds are checked.
  ASSERT_EQ(placed.size(), 2u);
  for (int32_t x : placed) {
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 11);
  }
  EXPECT_EQ(row[0][2], 3);
  EXPECT_EQ(row[11][2], 2);
  EXPECT_NE(row[placed[0]][2], row[placed[1]][2]);
}

TEST_F(GuerrillaTest, TheMedalDayIsOneOfTheFirstRunOfDays) {
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "");
  Run(AppData::EVENT_GUERRILLA_HIDE);
  // July 2026 begins on a Wednesday; Saturday 4 and Sunday 5 qualify,
  // Monday 6 raises the week counter and ends the walk.
  const auto area = Area(AreaData::ID_MEDAL, game::IntArray{0, 6}, 24, AreaData::STATE_HIDE);
  SetLocal(2026, 7, 2, 9, 0);
  Int(AppData::SAVEI_MEDALBOSS_DROP_COUNT) = 4;
  App().UpdateGuerrillaField(true);
  const int64_t day = Long(AppData::SAVEL_GUERRILLA_MEDAL_TIME);
  EXPECT_TRUE(day == Local(2026, 7, 4) || day == Local(2026, 7, 5)) << day;
  // The update on Thursday 2 July only picks the day and stores its midnight; the area opens once
  // the clock is inside that day.
  EXPECT_EQ(area->state_, AreaData::STATE_HIDE);
  clock_->Set(day + HOUR_MS);
  App().UpdateGuerrillaField(true);
  EXPECT_EQ(area->state_, AreaData::STATE_FINDED);
  EXPECT_EQ(Long(AppData::SAVEL_GUERRILLA_MEDAL_TIME), day);
  EXPECT_EQ(Int(AppData::SAVEI_MEDALBOSS_DROP_COUNT), 0);
}

TEST_F(GuerrillaTest, PeriodicalEggFromNoonOnEvenDaysOnce) {
  for (const int64_t zone : {gametest::kTokyo, gametest::kNewYork}) {
    UseZone(zone);
    SCOPED_TRACE(zone);
    // The pass for the first zone leaves a time in the save, which would make the noon check fail
    // for the second.
    Long(AppData::SAVEL_PERIODICAL_EGG_TIME) = 0;
    // An even local day number.
    int32_t day = 10;
    // The zone offset turns the time into local time before whole days are counted. 10 June 2026
    // is day 20614 since 1 January 1970, which is even, so day stays 10.
    if ((Local(2026, 6, day) + zone) / DAY_MS % 2 != 0) ++day;
    EXPECT_FALSE(App().CheckPeriodicalGuerrillaEgg(Local(2026, 6, day, 11, 59)));
    EXPECT_TRUE(App().CheckPeriodicalGuerrillaEgg(Local(2026, 6, day, 12, 0)));
    EXPECT_FALSE(App().CheckPeriodicalGuerrillaEgg(Local(2026, 6, day + 1, 12, 0)));
    // An egg time of 12:30 on the same day blocks the check at 18:00, though the day is even and
    // noon has passed.
    Long(AppData::SAVEL_PERIODICAL_EGG_TIME) = Local(2026, 6, day, 12, 30);
    EXPECT_FALSE(App().CheckPeriodicalGuerrillaEgg(Local(2026, 6, day, 18, 0)));
  }
}

TEST_F(GuerrillaTest, TheEggWaitsHalfAnHourAfterClosing) {
  AddEvent(AppData::EVENT_GUERRILLA_HIDE, "");
  Run(AppData::EVENT_GUERRILLA_HIDE);
  const auto egg = Area(AreaData::ID_EGG, EveryDay(), 2, AreaData::STATE_HIDE);
  SetLocal(2026, 6, 10, 9, 0);
  App().UpdateGuerrillaField(true);
  ASSERT_EQ(egg->state_, AreaData::STATE_FINDED);
  // The wait is set on opening, from the planned closing: 9:00 plus 2 hours plus 30 minutes is
  // 11:30.
  EXPECT_EQ(Long(AppData::SAVEL_GUERRILLA_EGG_WAIT), Now() + 2 * HOUR_MS + 30 * 60000);
}

TEST_F(GuerrillaTest, NoOpenAreaGivesNoList) {
  Area(5, EveryDay(), 1, AreaData::STATE_HIDE);
  EXPECT_FALSE(App().GetAppearGuerrilla().has_value());
  // A cleared area still counts as open. The hidden one stays in the table but isn't listed, so
  // the size is 1.
  Area(6, EveryDay(), 1, AreaData::STATE_CLEAR);
  const auto open = App().GetAppearGuerrilla();
  ASSERT_TRUE(open.has_value());
  EXPECT_EQ(open->size(), 1u);
}

}  // namespace
