// The base screen's calendar and wall-clock timers: the calendar's step and
// its month and year boundaries, the season's picture reset, the re-arming
// of the periodic event groups, the low-money event, stamina with its
// speed-up items, and the daily boot count in the player's zone.

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/sys/Exception.h"
#include "framework/app/Canvas.h"
#include "framework/service/OrvelBase.h"
#include "game/base/GameForm.h"
#include "game/base/Hangar.h"
#include "game/core/AppData.h"
#include "game/core/FormManager.h"
#include "game/core/GameView.h"
#include "game/core/MyConfig.h"
#include "game/core/PlayerCalendar.h"
#include "game/data/EventData.h"
#include "game/data/ItemData.h"
#include "game/data/WappenData.h"
#include "game/menus/SubForm.h"
#include "game/model/Item.h"
#include "tests/game/base/BaseScreenWorld.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/StockWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::FormManager;
using game::GameForm;

// 2026-03-10 14:00 UTC: 23:00 of the same day in Tokyo.
const int64_t T0 = game::detail::LocalCalendarTime(2026, 3, 10, 14, 0, 0, 0, 0);
// Milliseconds, the unit of T0 and of the clock values given to UpdateStamina and UpdateBootDays.
// The calendar of the game counts in its own units instead: a week there is 86400 of them,
// whatever the wall clock says.
constexpr int64_t MIN = 60000;
constexpr int64_t HOUR = 60 * MIN;
constexpr int64_t DAY = 24 * HOUR;

// Fixture with a base screen built by BaseScreenWorld. Tests set the save slots by hand, drive the
// screen through ProgressTime or the static and boot-day calls, and read the same slots back, so a
// test has to set up every slot its result depends on.
class BaseCalendar : public BaseScreenWorld {
 protected:
  void SetUp() override {
    BaseScreenWorld::SetUp();
  }
  // The base screen made current and entered; openPub_ runs the opening.
  void Open(bool openPub) {
    ASSERT_TRUE(Enter(openPub));
  }
  // The screen on top of the base, or null; closed after it is read.
  int32_t TakeTopType() {
    // A top form that is no SubForm gives -1, which the tests read as "no screen opened". Popping
    // the found form puts the base back on top, so the next check does not see the same screen
    // twice. The shared pointer keeps the form alive, so its type can still be read after the pop.
    FormManager& forms = FormManager::GetInstance();
    forms.ExecuteInitAndFinish();
    const auto top = std::dynamic_pointer_cast<game::SubForm>(forms.GetTopForm());
    if (!top) return -1;
    forms.Pop(top);
    forms.ExecuteInitAndFinish();
    return top->type_;
  }
  // Calls ProgressTime directly, without the frame loop, so one step is exactly one calendar
  // update and the tests can count updates by counting steps.
  void Step(int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) base_->ProgressTime(GameForm::CALENDAR_STEP, 0);
  }
  // Marks every cell of every term's table with one value. A nonzero mark makes a later clearing
  // visible, and a single cell left over is enough for RecordsAre to fail.
  void FillRecords(int64_t value) {
    for (auto& term : App().recordReports_) {
      for (auto& row : term) row.fill(value);
    }
  }
  bool RecordsAre(int32_t term, int64_t value) {
    for (const auto& row : App().recordReports_[static_cast<size_t>(term)]) {
      for (const int64_t v : row) {
        if (v != value) return false;
      }
    }
    return true;
  }
  // Returns a reference into the save, so the same call serves to set a slot and to read it, as
  // Int does for the 32-bit slots.
  int64_t& Long(int32_t slot) { return App().save_->lngs[slot]; }
};

// A week ends at 86400 units, a month after week 3 and a year after month 11, all counted from 0.
// What is left over carries on: 85900 + 540 = 86440 becomes 40 in the next week. A month boundary
// clears the monthly table and adds one to the month progress; a year boundary clears the yearly
// table too.
TEST_F(BaseCalendar, TheStepWrapsWeeksMonthsAndYearsAndClearsTheRecordTablesAtTheirBoundaries) {
  Open(false);
  struct Case {
    const char* name;
    int32_t add;
    std::array<int32_t, 4> from;  // year, month, week, time
    std::array<int32_t, 4> to;
    bool monthCleared;
    bool yearCleared;
  };
  // The long steps check that whole weeks are carried and not just one. Five weeks from week 2
  // give 2 + 5 = 7, which is one month and week 3, with the time of 7 unchanged.
  const std::vector<Case> cases = {
      {"within a week", 540, {2, 4, 1, 1000}, {2, 4, 1, 1540}, false, false},
      {"85900 + 540: next week", 540, {2, 4, 0, 85900}, {2, 4, 1, 40}, false, false},
      {"86399 stays in the week", 499, {2, 4, 0, 85900}, {2, 4, 0, 86399}, false, false},
      {"week 3: next month", 540, {2, 4, 3, 85900}, {2, 5, 0, 40}, true, false},
      {"week 3 of month 11: next year", 540, {2, 11, 3, 85900}, {3, 0, 0, 40}, true, true},
      {"several weeks in one step", 2 * 86400 + 100, {2, 4, 1, 0}, {2, 4, 3, 100}, false, false},
      {"five weeks cross a month", 5 * 86400, {2, 0, 2, 7}, {2, 1, 3, 7}, true, false},
  };
  for (const auto& c : cases) {
    Int(AppData::SAVEI_YEAR) = c.from[0];
    Int(AppData::SAVEI_MONTH) = c.from[1];
    Int(AppData::SAVEI_WEEK) = c.from[2];
    Int(AppData::SAVEI_TIME) = c.from[3];
    // Every slot and both tables are seeded again for each case, since the step before has changed
    // them. The 7 is only a start value: it must become 8 when a month was crossed and stay 7
    // otherwise.
    Int(AppData::SAVEI_PROGRESS_MONTH) = 7;
    FillRecords(9);
    base_->ProgressTime(c.add, 0);
    EXPECT_EQ(Int(AppData::SAVEI_YEAR), c.to[0]) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_MONTH), c.to[1]) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_WEEK), c.to[2]) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_TIME), c.to[3]) << c.name;
    EXPECT_EQ(Int(AppData::SAVEI_PROGRESS_MONTH), c.monthCleared ? 8 : 7) << c.name;
    EXPECT_TRUE(RecordsAre(AppData::REPORTTERM_MONTH, c.monthCleared ? 0 : 9)) << c.name;
    EXPECT_TRUE(RecordsAre(AppData::REPORTTERM_YEAR, c.yearCleared ? 0 : 9)) << c.name;
  }
}

// Months count from 0, so the picture is reset on entering months 2, 5 and 11, while 5 to 6, 6 to
// 7 and the turn of the year from 11 to 0 stay within a season. INT_MAX in the first camera value
// marks the cached picture as no longer valid.
TEST_F(BaseCalendar, ASeasonChangeRedrawsTheCachedPictureAndAMonthOfTheSameSeasonDoesNot) {
  Open(false);
  struct Case {
    int32_t month;
    bool reset;
  };
  for (const Case c : {Case{4, true}, Case{5, false}, Case{1, true}, Case{10, true}, Case{11, false}, Case{6, false}}) {
    Int(AppData::SAVEI_MONTH) = c.month;
    // Week 3 at 86000 is 400 units short of the month's end, so a single step crosses it.
    Int(AppData::SAVEI_WEEK) = 3;
    Int(AppData::SAVEI_TIME) = 86000;
    // An ordinary position is planted first. Without it a mark left by the previous case would
    // pass for a new reset.
    base_->qCam_[static_cast<size_t>(base_->GetSceneType())] = {5, 6};
    Step();
    // Guards the case itself: if the month had not moved, a missing reset would prove nothing.
    ASSERT_NE(Int(AppData::SAVEI_MONTH), c.month) << c.month;
    const bool reset = base_->qCam_[static_cast<size_t>(base_->GetSceneType())][0] == INT_MAX;
    EXPECT_EQ(reset, c.reset) << "month " << c.month << " to the next";
  }
}

// A restart sets the group's script index to 0. The test parks every index at 99, notes the update
// at which one turns 0, and parks it again so that the next restart can be told from the last.
TEST_F(BaseCalendar, ThePeriodicGroupsRestartTheirScansEvery14And109And614Updates) {
  Open(false);
  auto& index = App().checkScriptIndex_;
  for (int32_t g = 0; g < index.Length(); ++g) index[g] = 99;
  // The short, middle and long groups have their wait and time slots next to each other in the
  // save, in that order, which is why one offset reaches all three. Zeroing them makes the first
  // period start at update 1.
  for (int32_t i = 0; i < 3; ++i) {
    Int(AppData::SAVEI_SCRIPT_SHORT_WAIT + i) = 0;
    Long(AppData::SAVEL_SCRIPT_SHORT_TIME + i) = 0;
  }
  // These two groups have no period of their own here. A wait of 3 runs down once and restarts the
  // active group on update 3; a wait of 0 means nothing is pending, so the rank-up group must stay
  // silent.
  Int(AppData::SAVEI_SCRIPT_ACTIVE_WAIT) = 3;
  Int(AppData::SAVEI_SCRIPT_RANKUP_WAIT) = 0;
  std::array<std::vector<int32_t>, AppData::TIMING_END> restarts;
  for (int32_t update = 1; update <= 1300; ++update) {
    Step();
    for (int32_t g = 0; g < index.Length(); ++g) {
      if (index[g] == 0) {
        restarts[static_cast<size_t>(g)].push_back(update);
        index[g] = 99;
      }
    }
  }
  // 1300 / 14 gives 92 whole periods, the last ending on update 1288. The long group fits twice,
  // at 614 and 1228, as a third period would end at 1842.
  EXPECT_EQ(restarts[AppData::TIMING_SHORT].size(), 1300u / 14);
  for (size_t i = 0; i < restarts[AppData::TIMING_SHORT].size(); ++i) {
    EXPECT_EQ(restarts[AppData::TIMING_SHORT][i], static_cast<int32_t>(14 * (i + 1)));
  }
  EXPECT_EQ(restarts[AppData::TIMING_MIDDLE].front(), 109);
  EXPECT_EQ(restarts[AppData::TIMING_MIDDLE][1], 218);
  EXPECT_EQ(restarts[AppData::TIMING_LONG], (std::vector<int32_t>{614, 1228}));
  EXPECT_EQ(restarts[AppData::TIMING_ACTIVE], (std::vector<int32_t>{3})) << "the wait another rule set, once";
  EXPECT_TRUE(restarts[AppData::TIMING_RANKUP].empty()) << "no wait set, no restart";
  EXPECT_TRUE(restarts[AppData::TIMING_FRAME].empty());
}

// The count runs only under contract and with less than 500, so 499 and 0 fire while 500 does not.
// The 400 updates hold three periods of 120, which shows that the event does not come back while
// the money stays low.
TEST_F(BaseCalendar, TheLowMoneyEventFiresOnceOnThe120thUpdateWithLittleMoneyUnderContract) {
  Open(false);
  struct Case {
    const char* name;
    int64_t money;
    bool contract;
    int32_t firesAt;  // -1: never
  };
  const std::vector<Case> cases = {
      {"499 under contract", 499, true, 120},
      {"500 under contract", 500, true, -1},
      {"no money under contract", 0, true, 120},
      {"499 before the contract", 499, false, -1},
  };
  for (const auto& c : cases) {
    // Both the event's run count and the waiting count outlive a case, so they are cleared here;
    // otherwise the second firing case would find the event already done.
    App().eventNum_[105] = 0;
    base_->rackMoneyCount_ = 0;
    if (c.contract) {
      App().On(AppData::FLAG_YARROW);
    } else {
      App().Off(AppData::FLAG_YARROW);
    }
    int32_t firedAt = -1;
    for (int32_t update = 1; update <= 400; ++update) {
      // Written again before every step, so that the balance seen by the update is the one in the
      // table, even if an earlier update or event changed it.
      Long(AppData::SAVEL_MONEY) = c.money;
      Step();
      if (firedAt == -1 && App().eventNum_[105] > 0) firedAt = update;
    }
    EXPECT_EQ(firedAt, c.firesAt) << c.name;
    EXPECT_EQ(App().eventNum_[105], c.firesAt == -1 ? 0 : 1) << c.name << ": at most once";
    if (c.firesAt == -1) {
      // Where the conditions do not hold, the count must not merely stop short of 120 but never be
      // left above 0.
      EXPECT_EQ(base_->rackMoneyCount_, 0) << c.name;
    }
  }
}

// One update at 500 throws away the 100 already counted. If the count were only paused, the event
// would come 20 updates into the second run; instead it needs the full 120 again.
TEST_F(BaseCalendar, AMoneyRiseRestartsTheLowMoneyCount) {
  Open(false);
  App().On(AppData::FLAG_YARROW);
  Long(AppData::SAVEL_MONEY) = 499;
  Step(100);
  Long(AppData::SAVEL_MONEY) = 500;
  Step();
  EXPECT_EQ(base_->rackMoneyCount_, 0);
  Long(AppData::SAVEL_MONEY) = 499;
  Step(119);
  EXPECT_EQ(App().eventNum_[105], 0);
  Step();
  EXPECT_EQ(App().eventNum_[105], 1);
}

// Elapsed time is added to the banked rest, whole periods of 300000 ms become points and the
// remainder is banked. From 100 banked and 900050 elapsed come 900150: three points and 150 kept.
// Reaching the maximum drops the remainder, so time spent full gives no head start once stamina is
// used.
TEST_F(BaseCalendar, StaminaTurnsWholePeriodsIntoPointsAndBanksNothingWhileFull) {
  Open(false);
  ASSERT_EQ(App().GetStaminaTime(), 300) << "the period without the calendar bonus";
  const int32_t max = App().GetStaminaMax();
  ASSERT_GT(max, 2);
  struct Case {
    const char* name;
    int32_t stamina;
    int64_t banked;
    int64_t elapsed;
    int32_t wantStamina;
    int64_t wantBanked;
  };
  const std::vector<Case> cases = {
      {"299999 + 2 ms: a point, 1 ms kept", 0, 299999, 2, 1, 1},
      {"short of a period", 0, 0, 299999, 0, 299999},
      {"three periods and some", 1, 100, 3 * 300000 + 50, 4, 150},
      {"at the maximum nothing is banked", max, 299999, 2, max, 0},
      {"full after the points", max - 1, 0, 10 * 300000 + 5, max, 0},
      {"full, short of a period", max, 0, 1000, max, 0},
      {"a clock set back counts nothing", 0, 1000, -5000, 0, 1000},
  };
  for (const auto& c : cases) {
    Int(AppData::SAVEI_STAMINA) = c.stamina;
    Long(AppData::SAVEL_STAMINA_ELAPSE_TIME) = c.banked;
    // The update's own time replaces this stamp in every case. After a clock set back by 5000 ms
    // the bank stays at 1000 but the stamp moves back as well, so later time counts from the new
    // clock.
    Long(AppData::SAVEL_STAMINA_TIME) = T0;
    // Items in use would stretch the elapsed time, so the plain cases need an empty list.
    App().usingItems_.clear();
    GameForm::UpdateStamina(T0 + c.elapsed);
    EXPECT_EQ(Int(AppData::SAVEI_STAMINA), c.wantStamina) << c.name;
    EXPECT_EQ(Long(AppData::SAVEL_STAMINA_ELAPSE_TIME), c.wantBanked) << c.name;
    EXPECT_EQ(Long(AppData::SAVEL_STAMINA_TIME), T0 + c.elapsed) << c.name;
  }
}

TEST_F(BaseCalendar, TheEntryTurnsTheTimeAwayIntoStamina) {
  ASSERT_EQ(App().GetStaminaTime(), 300);
  ASSERT_GT(App().GetStaminaMax(), 2);
  Int(AppData::SAVEI_STAMINA) = 0;
  Long(AppData::SAVEL_STAMINA_ELAPSE_TIME) = 0;
  // The stamp lies 650000 ms back, worth two points and 50000 ms over. It has to be set before
  // Open, because entering the screen is what does the conversion.
  Long(AppData::SAVEL_STAMINA_TIME) = AppData::GetTimeMillis() - 2 * 300000 - 50000;
  // The opening's logic updates leave the calendar alone.
  Open(true);
  ASSERT_EQ(base_->state_, GameForm::STATE_OPEN);
  EXPECT_EQ(Int(AppData::SAVEI_STAMINA), 2);
  // The real clock runs on during the entry, so the rest is checked as a range: at least the 50000
  // planted and less than one more period.
  EXPECT_GE(Long(AppData::SAVEL_STAMINA_ELAPSE_TIME), 50000);
  EXPECT_LT(Long(AppData::SAVEL_STAMINA_ELAPSE_TIME), 300000);
}

// A use adds its percentage of the time it overlaps the gap between the last update and now. A
// 10-minute use begun 6 minutes before the gap overlaps it by 4, and half of that adds 2, giving
// 12 minutes.
TEST_F(BaseCalendar, AStaminaSpeedUpItemAddsItsShareOfTheGapItCovers) {
  Open(false);
  ASSERT_EQ(App().GetStaminaTime(), 300);
  App().itemData_ = sys::Array<std::shared_ptr<game::ItemData>>(10);
  auto speed = std::make_shared<game::ItemData>();
  speed->toolUseEffect_ = game::IntArray({game::ItemData::USEEFF_STAMINA_SPEED, 50});
  auto other = std::make_shared<game::ItemData>();
  other->toolUseEffect_ = game::IntArray({game::ItemData::USEEFF_SPEED, 50});
  App().itemData_[7] = speed;
  App().itemData_[8] = other;
  struct Case {
    const char* name;
    std::vector<std::array<int64_t, 3>> used;  // {item, start, duration}
    int64_t wantElapsed;                        // of the 10-minute gap
  };
  // The expected value is the stretched gap, from which points and rest follow by division: 14
  // minutes are 840000 ms, so two points and 240000 ms banked.
  const std::vector<Case> cases = {
      {"none", {}, 10 * MIN},
      {"+50 % over the whole gap adds 5 minutes", {{7, T0, 10 * MIN}}, 15 * MIN},
      {"+50 % over a longer use, clipped to the gap", {{7, T0 - HOUR, 2 * HOUR}}, 15 * MIN},
      {"the part before the last update does not count", {{7, T0 - 6 * MIN, 10 * MIN}}, 12 * MIN},
      {"the part after now does not count", {{7, T0 + 8 * MIN, 10 * MIN}}, 11 * MIN},
      {"a use that ended before", {{7, T0 - HOUR, 10 * MIN}}, 10 * MIN},
      {"another effect gives nothing", {{8, T0, 10 * MIN}}, 10 * MIN},
      {"two uses add up", {{7, T0, 4 * MIN}, {7, T0 + 6 * MIN, 4 * MIN}}, 14 * MIN},
  };
  for (const auto& c : cases) {
    App().usingItems_.clear();
    for (const auto& u : c.used) {
      game::LongArray row(10);
      row[0] = u[0];
      row[1] = u[1];
      row[2] = u[2];
      App().usingItems_.push_back(row);
    }
    Int(AppData::SAVEI_STAMINA) = 0;
    Long(AppData::SAVEL_STAMINA_ELAPSE_TIME) = 0;
    Long(AppData::SAVEL_STAMINA_TIME) = T0;
    GameForm::UpdateStamina(T0 + 10 * MIN);
    const int64_t period = 300000;
    EXPECT_EQ(Int(AppData::SAVEI_STAMINA), c.wantElapsed / period) << c.name;
    EXPECT_EQ(Long(AppData::SAVEL_STAMINA_ELAPSE_TIME), c.wantElapsed % period) << c.name;
  }
}

// The calls build on each other, so their order matters: each one is judged against the last boot
// time left by those before it. The return value tells whether a further day was counted, and is
// false for the very first call although that sets both counts to 1.
TEST_F(BaseCalendar, BootDaysCountCalendarDaysOfThePlayersZoneWithTheLoginBonus) {
  Open(false);
  App().sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = orvel::String(u"Asia/Tokyo");
  App().Off(AppData::FLAG_YARROW);
  // Slot 0 is null and slot 1 pays no medals yet, so until medals are given below, only a run of
  // consecutive days can bring up the login screen.
  App().wappenData_ = sys::Array<std::shared_ptr<game::WappenData>>{nullptr, std::make_shared<game::WappenData>()};

  // The first call of a game.
  Long(AppData::SAVEL_LAST_BOOT_TIME) = -1;
  EXPECT_FALSE(base_->UpdateBootDays(T0));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 1);
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_CONTINUE), 1);
  EXPECT_EQ(Long(AppData::SAVEL_LAST_BOOT_TIME), T0);
  EXPECT_EQ(TakeTopType(), -1) << "no login bonus on the first day";

  // Before the contract no further day counts.
  EXPECT_FALSE(base_->UpdateBootDays(T0 + 2 * DAY));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 1);
  EXPECT_EQ(Long(AppData::SAVEL_LAST_BOOT_TIME), T0);

  App().On(AppData::FLAG_YARROW);
  // 23:59 in Tokyo: the same day.
  EXPECT_FALSE(base_->UpdateBootDays(T0 + 59 * MIN));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 1);

  // 00:30 of the next Tokyo day, still the 10th in UTC.
  Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY) = 4;
  Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT) = 5;
  Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MEDAL) = 6;
  // 15:30 UTC is 00:30 on the 11th in Tokyo. Only 90 minutes have passed, so the day is counted by
  // the zone's date and not by 24 elapsed hours.
  const int64_t nextDay = T0 + 90 * MIN;
  EXPECT_TRUE(base_->UpdateBootDays(nextDay));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 2);
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_CONTINUE), 2);
  EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MONEY), 0);
  EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_POINT), 0);
  EXPECT_EQ(Int(AppData::SAVEI_ESTIMATEBONUS_DAY_MEDAL), 0);
  EXPECT_EQ(Long(AppData::SAVEL_LAST_BOOT_TIME), nextDay);
  EXPECT_EQ(TakeTopType(), 140) << "the second day in a row shows the login bonus";

  // Later the same Tokyo day: nothing.
  EXPECT_FALSE(base_->UpdateBootDays(nextDay + 20 * HOUR));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 2);

  // Two days later the run restarts; without medals no screen.
  const int64_t later = nextDay + 2 * DAY;
  EXPECT_TRUE(base_->UpdateBootDays(later));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 3);
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_CONTINUE), 1);
  EXPECT_EQ(TakeTopType(), -1) << "a restarted run without medals shows nothing";

  // With a wappen paying medals the screen shows also for a restarted run.
  App().wappenData_[1]->medal_ = game::IntArray{3, 3};
  EXPECT_TRUE(base_->UpdateBootDays(later + 3 * DAY));
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_CONTINUE), 1);
  EXPECT_EQ(TakeTopType(), 140);
}

// An unknown zone name falls back to UTC. At 15:30 UTC Tokyo would already be on the next day, so
// the first call returning false shows that the fallback is in use.
TEST_F(BaseCalendar, TheSameInstantsCountInUtcWhenTheZoneIsUnknown) {
  Open(false);
  App().sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = orvel::String(u"Nowhere/Place");
  App().On(AppData::FLAG_YARROW);
  Long(AppData::SAVEL_LAST_BOOT_TIME) = T0;
  Int(AppData::SAVEI_BOOT_DAYS_TOTAL) = 1;
  EXPECT_FALSE(base_->UpdateBootDays(T0 + 90 * MIN)) << "15:30 UTC is the same day";
  EXPECT_TRUE(base_->UpdateBootDays(T0 + 10 * HOUR)) << "00:00 UTC starts the next";
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 2);
}

TEST_F(BaseCalendar, TheOpeningCountsTheBootDayAndEveryLogicUpdateStepsTheCalendar) {
  Long(AppData::SAVEL_LAST_BOOT_TIME) = -1;
  Open(true);
  // Screens opened on the way are closed after each frame, and the limit of 100 frames turns an
  // opening that never ends into a failed assertion instead of a hang.
  for (int32_t frames = 0; base_->state_ == GameForm::STATE_OPEN && frames < 100; ++frames) {
    Frame();
    TakeTopType();
  }
  ASSERT_EQ(base_->state_, GameForm::STATE_PUB);
  EXPECT_EQ(Int(AppData::SAVEI_BOOT_DAYS_TOTAL), 1);
  EXPECT_NE(Long(AppData::SAVEL_LAST_BOOT_TIME), -1);

  Int(AppData::SAVEI_GAME_SPEED) = 0;
  Int(AppData::SAVEI_WEEK) = 0;
  Int(AppData::SAVEI_TIME) = 1000;
  // The calendar check below holds for a single logic update, so the frame counter is compared
  // first. One update then adds 540 to the time.
  const int32_t frame = base_->frame_;
  Frame();
  ASSERT_EQ(base_->frame_, frame + 1) << "one logic update";
  EXPECT_EQ(Int(AppData::SAVEI_TIME), 1540);
}

// The first-material event is due in every case, so whether it ran shows how far the step got.
// When the recruiting time is up, the list opens and the step returns before reaching the event;
// in the other two cases the event runs.
TEST_F(BaseCalendar, RecruitingThatRanItsTimeOpensTheRecruitListAndEndsTheStep) {
  Open(false);
  AppData& app = App();
  Int(AppData::SAVEI_GET_MATERIAL) = 1;
  struct Case {
    const char* name;
    int64_t startedAgo;
    bool run;
    bool opens;
  };
  const std::vector<Case> cases = {
      {"still running", 1000, true, false},
      {"time up", 10000, true, true},
      {"not recruiting", 10000, false, false},
  };
  for (const auto& c : cases) {
    app.eventNum_[274] = 0;
    app.recruitRun_ = c.run;
    app.recruitTimeMax_ = 5000;
    // Begin times of 1 and 10 seconds ago lie well on either side of the 5-second limit, so the
    // few milliseconds the test takes cannot change the outcome.
    app.recruitBegin_ = AppData::GetTimeMillis() - c.startedAgo;
    Step();
    EXPECT_EQ(TakeTopType(), c.opens ? 86 : -1) << c.name;
    EXPECT_EQ(app.eventNum_[274], c.opens ? 0 : 1) << c.name << ": the first-material event after it";
  }
  app.recruitRun_ = false;
  Step();
  EXPECT_EQ(app.eventNum_[274], 1) << "once";
}

// The store clean-up and the compensation event, on a
// game state with a store and a base screen that is not on the stack.
class BaseCalendarStore : public StockWorld {
 protected:
  void SetUp() override {
    StockWorld::SetUp();
    AppData& app = App();
    // The tests only look at run counts, so empty event records are enough. The arrays must reach
    // past index 600, the compensation event.
    app.eventData_ = sys::Array<std::shared_ptr<game::EventData>>(700);
    app.eventNum_ = game::IntArray(700);
    AddStoreFloor(60);
    AddStoreFloor(40);
    // Material 2 (price 100) goes before material 1 (price 500); tool 3
    // stays: 105 goods for 100 places take 3 of 2 and 2 of 1.
    AddItemRecord(1, game::ItemData::CATEGORY_MATERIAL, game::ItemData::FLAG_STORE, 500, 1);
    AddItemRecord(2, game::ItemData::CATEGORY_MATERIAL, game::ItemData::FLAG_STORE, 100, 1);
    AddItemRecord(3, game::ItemData::CATEGORY_ITEM, game::ItemData::FLAG_STORE, 0, 1);
    Stack(1, 0).stock_ = 50;
    Stack(2, 0).stock_ = 3;
    Stack(3, 0).stock_ = 52;
    // UpdateStore has to run after the stacks are filled, as it compares goods with places and
    // sets the overflow flag that the removal tests start from.
    ASSERT_TRUE(app.UpdateStore());
    ASSERT_EQ(Int(AppData::SAVEI_STORE_OVERFLOW), 1);
    form_ = std::make_shared<GameForm>();
  }
  void Step(int32_t times = 1) {
    for (int32_t i = 0; i < times; ++i) form_->ProgressTime(GameForm::CALENDAR_STEP, 0);
  }
  // The overflow period of six hours ran out `ago` ms before now.
  void PeriodOverSince(int64_t ago) {
    Long(AppData::SAVEL_SWEEP_TIME) = AppData::GetTimeMillis() - 21600000 - ago;
  }
  std::shared_ptr<GameForm> form_;
};

// Once the period is over, each update adds one to the wait, and the tenth takes out the surplus
// and sets the wait back to 0. The cheaper material goes first: all 3 of it, then 2 of the 50,
// leaving 48 + 52 = 100.
TEST_F(BaseCalendarStore, TheOverflowIsTakenOutOnTheTenthUpdateAfterItsPeriod) {
  AppData& app = App();
  PeriodOverSince(1000);
  const size_t popups = app.popupMessages_.size();
  Step(9);
  EXPECT_EQ(form_->sweepWait_, 9);
  EXPECT_EQ(Stock(2, 0), 3) << "nothing before the tenth update";
  Step();
  EXPECT_EQ(Stock(2, 0), 0);
  EXPECT_EQ(Stock(1, 0), 48);
  EXPECT_EQ(Stock(3, 0), 52);
  EXPECT_EQ(form_->sweepWait_, 0);
  EXPECT_TRUE(app.updateStoreEnable_);
  EXPECT_EQ(Int(AppData::SAVEI_STORE_OVERFLOW), 0) << "the store fits again";
  EXPECT_EQ(app.popupMessages_.size(), popups + 1) << "the player is told";
}

// The wait counts only consecutive updates with the period over. Five are gathered, then a fresh
// sweep time puts the period back and a single update drops them to 0.
TEST_F(BaseCalendarStore, NothingIsTakenWhileThePeriodRunsAndTheWaitRestartsWhenItIsBack) {
  Long(AppData::SAVEL_SWEEP_TIME) = AppData::GetTimeMillis();
  Step(30);
  EXPECT_EQ(form_->sweepWait_, 0);
  EXPECT_EQ(Stock(2, 0), 3);
  PeriodOverSince(1000);
  Step(5);
  EXPECT_EQ(form_->sweepWait_, 5);
  Long(AppData::SAVEL_SWEEP_TIME) = AppData::GetTimeMillis();
  Step();
  EXPECT_EQ(form_->sweepWait_, 0);
  EXPECT_EQ(Stock(2, 0), 3);
}

TEST_F(BaseCalendarStore, AFailedRemovalSwitchesStoreUpdatesBackOnAndPassesOn) {
  AppData& app = App();
  PeriodOverSince(1000);
  Step(9);
  // The hook is static and shared with other tests, so it is kept and put back. EXPECT_THROW
  // continues after a failure, where an ASSERT would leave the test with the throwing hook still
  // installed.
  const auto hook = game::Item::StockRedrawHook;
  game::Item::StockRedrawHook = [](AppData&) { throw sys::InvalidOperationException(u"stock change failed"); };
  EXPECT_THROW(Step(), sys::InvalidOperationException);
  game::Item::StockRedrawHook = hook;
  EXPECT_TRUE(app.updateStoreEnable_);
}

// Running the event clears the due flag in the save, which is why the second step leaves the run
// count at 1.
TEST_F(BaseCalendarStore, ADueCompensationRunsItsEventOnce) {
  Int(AppData::SAVEI_PR_VARDO_COMPENSATION) = 1;
  Step();
  EXPECT_EQ(Int(AppData::SAVEI_PR_VARDO_COMPENSATION), 0);
  EXPECT_EQ(App().eventNum_[600], 1);
  Step();
  EXPECT_EQ(App().eventNum_[600], 1);
}

TEST_F(BaseCalendarStore, AfterTheInvitationTermTheKnownInvitationItemIsForgottenUnlessTheCheckSwitchIsOn) {
  // The step compares the real clock with the end of the invitation term, so the cases only mean
  // something once that term has passed.
  ASSERT_GE(AppData::GetTimeMillis(), App().GetFriendInviteTerm());
  const auto invite = AddItemRecord(491, game::ItemData::CATEGORY_ITEM, 0);
  struct Case {
    bool check;
    int32_t from;
    int32_t want;
  };
  // Only state 1 falls back to 0, and only with the switch off. State 2 is left alone even then.
  for (const Case c : {Case{false, 1, 0}, Case{true, 1, 1}, Case{false, 2, 2}}) {
    game::MyConfig::LTCHECK.store(c.check);
    invite->state_ = c.from;
    Step();
    EXPECT_EQ(invite->state_, c.want) << "switch " << c.check << ", state " << c.from;
  }
  // The switch is static and would carry over into later tests if it stayed on.
  game::MyConfig::LTCHECK.store(false);
}

}  // namespace
}  // namespace gametest
