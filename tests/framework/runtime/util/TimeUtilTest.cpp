// Duration texts, the game clock and the calendar values, on a virtual clock.

#include "framework/runtime/util/TimeUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/sys/Clock.h"
#include "framework/runtime/lang/JTimeZone.h"
#include "framework/runtime/util/Calendar.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/TimeElements.h"

namespace {

using orvel::Calendar;
using orvel::ClockTime;
using orvel::String;
using orvel::TimeElements;
using orvel::TimeUtil;

// 2024-03-05 07:08:09.000 in UTC+9, a Tuesday.
constexpr int64_t kTuesdayMorning = 1'709'590'089'000;
constexpr int64_t kHour = 3'600'000;
constexpr int64_t kDay = 24 * kHour;

// Every test here gets a clock that stands still until the test moves it, so exact milliseconds
// can be compared. The static state of ClockTime and TimeUtil outlives a test, which is why it is
// reset on both sides.
class TimeUtilTest : public ::testing::Test {
 protected:
  // The fixture's members are built before SetUp runs, so the virtual clock is already in place
  // when the two static classes are reset.
  void SetUp() override {
    ClockTime::ResetForTest();
    TimeUtil::ResetForTest();
  }
  // Runs before the members are destroyed, so both resets still happen under the virtual clock.
  // The order is the reverse of SetUp.
  void TearDown() override {
    TimeUtil::ResetForTest();
    ClockTime::ResetForTest();
  }

  // Must stay declared before scoped_: members are initialised in declaration order, and scoped_
  // is built from this pointer. Tests keep using the pointer to move the time on.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(kTuesdayMorning);
  sys::ScopedClock scoped_{clock_};
};

// A duration in milliseconds and its text in UTF-8, shared by the first two tests.
struct TextCase {
  int64_t time;
  const char* expected;
};

// The second unit is written only when it directly follows the first and is not zero. 90'061'000
// is 1 day, 1 hour, 1 minute and 1 second and stops after the hour; 2 days and 59 minutes gives
// just the days. Fractions are cut, so 59'999 stays at 59 seconds, and a negative time reads as
// zero.
TEST_F(TimeUtilTest, TimeTextNamesTheTwoLargestUnits) {
  const TextCase cases[] = {
      {90'061'000, "1日と1時間"}, {86'400'000, "1日"},      {2 * kDay + 59 * 60'000, "2日"},
      {3'661'000, "1時間と1分"},  {3'601'000, "1時間"},     {61'000, "1分と1秒"},
      {60'000, "1分"},            {59'999, "59秒"},         {0, "0秒"},
      {-1, "0秒"},                {-90'061'000, "0秒"},
  };
  // Leaving out the second argument must give the same text as passing false; true selects the
  // digital form tested next.
  for (const TextCase& c : cases) {
    EXPECT_EQ(TimeUtil::GetTimeText(c.time).ToUtf8(), c.expected) << c.time;
    EXPECT_EQ(TimeUtil::GetTimeText(c.time, false).ToUtf8(), c.expected) << c.time;
  }
}

// Hours, minutes and seconds keep two digits even at zero, while the day prefix appears only from
// one full day. kDay - 1 is 86'399'999 ms and stays at 23:59:59, because milliseconds are cut and
// not rounded.
TEST_F(TimeUtilTest, DigitalTimeTextFillsEveryClockField) {
  const TextCase cases[] = {
      {3'661'000, "01:01:01"},      {90'061'000, "1d 01:01:01"}, {0, "00:00:00"},
      {-5'000, "00:00:00"},         {kDay - 1, "23:59:59"},      {12 * kDay + 5'000, "12d 00:00:05"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(TimeUtil::GetTimeText(c.time, true).ToUtf8(), c.expected) << c.time;
}

// The leading hour or minute has no padding, the fields after it have two digits, and seconds
// alone also keep two. So 65'000 gives 1:05 but 5'000 gives 05, and forcing the minute turns the
// latter into 0:05. Forcing the hour brings the minutes along.
TEST_F(TimeUtilTest, TimeDigitalStartsAtTheLargestUnitPresentOrForced) {
  const struct {
    int64_t time;
    bool hour;
    bool minute;
    const char* expected;
  } cases[] = {
      {65'000, false, false, "1:05"},       {5'000, false, false, "05"},
      {5'000, false, true, "0:05"},         {5'000, true, false, "0:00:05"},
      {3'600'000, false, false, "1:00:00"}, {90'061'000, false, false, "1d 01:01:01"},
      {-1, false, false, "00"},             {36'005'000, false, false, "10:00:05"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::GetTimeDigital(c.time, c.hour, c.minute).ToUtf8(), c.expected)
        << c.time << " hour=" << c.hour << " minute=" << c.minute;
  }
}

// unitMax counts units from the largest one present, and a remainder of whole seconds below the
// last written unit raises that unit by one. 3'661'000 with two units is 1 hour, 1 minute and a
// second left, hence 2 minutes. Milliseconds do not round up: 59'999 stays at 59 seconds.
TEST_F(TimeUtilTest, TimeTextUnitRoundsTheLastUnitUp) {
  const struct {
    int64_t time;
    bool useDay;
    int32_t unitMax;
    bool fig;
    const char* expected;
  } cases[] = {
      {3'661'000, true, 2, false, "1時間2分"},  // a second left rounds the minutes up
      {3'660'000, true, 2, false, "1時間1分"},
      {59'999, true, 2, false, "59秒"},
      {0, true, 2, false, "0秒"},
      {-3'000, true, 2, false, "0秒"},
      {3'661'000, true, 3, true, "1時間01分01秒"},
      {3'601'000, true, 3, true, "1時間00分01秒"},
      {3'601'000, true, 3, false, "1時間1秒"},  // a zero unit is skipped without fixed figures
      {3'661'000, true, 1, false, "2時間"},
      {90'000'000, false, 2, false, "25時間"},  // no days: the hours go beyond 23
      {90'000'000, true, 2, false, "1日1時間"},
      {90'061'000, true, 2, false, "1日2時間"},
      {kDay + 23 * kHour + 1'000, true, 2, false, "2日"},  // the hours fill up and carry into the days
      {kDay + 23 * kHour + 1'000, true, 2, true, "2日00時間"},
      // The minutes carry into the hours; the seconds below are not written.
      {kDay - 1'000, true, 2, false, "24時間"},
      {kDay - 1'000, true, 2, true, "24時間00分"},
      {kDay - 1'000, true, 3, false, "23時間59分59秒"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::GetTimeTextUnit(c.time, c.useDay, c.unitMax, c.fig, u"0").ToUtf8(), c.expected)
        << c.time << " useDay=" << c.useDay << " unitMax=" << c.unitMax << " fig=" << c.fig;
  }
}

// The fill character pads single digits after the leading unit, so a space gives " 1" for one
// minute while 12 minutes is left as it is.
TEST_F(TimeUtilTest, TimeTextUnitFillsWithTheGivenCharacter) {
  EXPECT_EQ(TimeUtil::GetTimeTextUnit(3'661'000, true, 3, true, u" ").ToUtf8(), "1時間 1分 1秒");
  EXPECT_EQ(TimeUtil::GetTimeTextUnit(3'600'000 + 12 * 60'000, true, 3, true, u"0").ToUtf8(), "1時間12分00秒");
}

// The constructor keeps the sign in every field, whereas the setters replace one field and carry
// its excess into the larger ones.
TEST_F(TimeUtilTest, TimeElementsSplitAndCarry) {
  const struct {
    int64_t milis;
    int16_t days;
    int8_t hour, minute, second;
    int16_t ms;
  } cases[] = {
      {.milis = 90'061'001, .days = 1, .hour = 1, .minute = 1, .second = 1, .ms = 1},
      {.milis = 0, .days = 0, .hour = 0, .minute = 0, .second = 0, .ms = 0},
      {.milis = kDay - 1, .days = 0, .hour = 23, .minute = 59, .second = 59, .ms = 999},
      {.milis = -90'061'001, .days = -1, .hour = -1, .minute = -1, .second = -1, .ms = -1},  // cut toward zero
  };
  for (const auto& c : cases) {
    const TimeElements e(c.milis);
    EXPECT_EQ(e.Days(), c.days) << c.milis;
    EXPECT_EQ(e.Hour(), c.hour) << c.milis;
    EXPECT_EQ(e.Minute(), c.minute) << c.milis;
    EXPECT_EQ(e.Second(), c.second) << c.milis;
    EXPECT_EQ(e.Milisecond(), c.ms) << c.milis;
    EXPECT_EQ(e.GetTime(), c.milis);
  }

  // Starts at 30 minutes. Hour 25 becomes 1 day and 1 hour, and the minutes are untouched.
  TimeElements e(30 * 60'000);
  e.SetHour(25);
  EXPECT_EQ(e.Days(), 1);
  EXPECT_EQ(e.Hour(), 1);
  EXPECT_EQ(e.Minute(), 30);
  EXPECT_EQ(e.GetTime(), 25 * kHour + 30 * 60'000);

  // 90 replaces the 30 minutes instead of adding to them: 1 hour and 90 minutes make 2 hours and
  // 30 minutes.
  e.SetMinute(90);
  EXPECT_EQ(e.Hour(), 2);
  EXPECT_EQ(e.Minute(), 30);
  e.SetMilisecond(1'500);
  EXPECT_EQ(e.Second(), 1);
  EXPECT_EQ(e.Milisecond(), 500);
  // Drops the day carried over from hour 25 and leaves 2 hours, 30 minutes and 1.5 seconds.
  e.SetDays(0);
  EXPECT_EQ(e.GetTime(), 2 * kHour + 30 * 60'000 + 1'500);
  // Set replaces every field at once, so nothing of the earlier value is left beside the 61
  // seconds.
  e.Set(0, 0, 0, 61, 0);
  EXPECT_EQ(e, TimeElements(61'000));

  // Unlike the constructor, which keeps negative fields, GetTimeElements raises a negative
  // duration to zero.
  EXPECT_EQ(TimeUtil::GetTimeElements(-5), TimeElements(0));
  EXPECT_EQ(TimeUtil::GetTimeElements(90'061'001), TimeElements(90'061'001));
}

// The offset is added at each reading and not frozen into a time: after the clock moves on a day,
// the game time is still exactly one hour behind it.
TEST_F(TimeUtilTest, GameClockIsTheTrustedClockPlusTheOffset) {
  EXPECT_EQ(TimeUtil::TimeOffset(), 0);
  EXPECT_EQ(TimeUtil::GetTimeMillis(), kTuesdayMorning);
  TimeUtil::SetTimeOffset(-kHour);
  EXPECT_EQ(TimeUtil::GetTimeMillis(), kTuesdayMorning - kHour);
  clock_->Advance(kDay);
  EXPECT_EQ(TimeUtil::GetTimeMillis(), kTuesdayMorning + kDay - kHour);
}

// The first call sets the start and returns 0; later calls give the milliseconds since then, not
// since the previous call, so 1'500 and 250 add up to 1'750. A reset forgets the start.
TEST_F(TimeUtilTest, StopwatchCountsFromTheFirstCall) {
  EXPECT_EQ(TimeUtil::GetTimeMillisF(), 0.0F);
  clock_->Advance(1'500);
  EXPECT_FLOAT_EQ(TimeUtil::GetTimeMillisF(), 1'500.0F);
  clock_->Advance(250);
  EXPECT_FLOAT_EQ(TimeUtil::GetTimeMillisF(), 1'750.0F);
  TimeUtil::ResetForTest();
  EXPECT_EQ(TimeUtil::GetTimeMillisF(), 0.0F);
}

TEST_F(TimeUtilTest, CalendarOfAnInstantUsesTheFrameworkZone) {
  EXPECT_EQ(TimeUtil::TimeZone()->GetID(), String(u"Asia/Tokyo"));
  const Calendar c = TimeUtil::GetCalendar(kTuesdayMorning + 123);
  EXPECT_EQ(c.Year(), 2024);
  EXPECT_EQ(c.Month(), 3);
  EXPECT_EQ(c.Day(), 5);
  EXPECT_EQ(c.Hour(), 7);
  EXPECT_EQ(c.Minute(), 8);
  EXPECT_EQ(c.Second(), 9);
  EXPECT_EQ(c.Milisecond(), 123);
  EXPECT_EQ(c.DeyOfWeek(), 2);
  // Without an argument the calendar is taken from the game clock, which still stands at
  // kTuesdayMorning.
  EXPECT_EQ(TimeUtil::GetCalendar(), TimeUtil::GetCalendar(kTuesdayMorning));

  // Negative instants are taken as 1970-01-01 00:00 UTC, a Thursday.
  const Calendar epoch = TimeUtil::GetCalendar(-kDay);
  EXPECT_EQ(epoch, TimeUtil::GetCalendar(0));
  EXPECT_EQ(epoch.Hour(), 9);
  EXPECT_EQ(epoch.DeyOfWeek(), 4);

  // 07:08 in UTC+9 is 22:08 of the previous day in UTC, so both the hour and the day change with
  // the zone.
  TimeUtil::SetTimeZone(std::make_shared<orvel::JTimeZone>(u"UTC"));
  EXPECT_EQ(TimeUtil::GetCalendar(kTuesdayMorning).Hour(), 22);
  EXPECT_EQ(TimeUtil::GetCalendar(kTuesdayMorning).Day(), 4);
}

// Fields outside their range move the larger ones: hour 31 is 7 o'clock on the next day, 34
// February less 29 days is 5 March, and month 15 is March of the following year. Negative values
// move backwards in the same way.
TEST_F(TimeUtilTest, CalendarTimeRollsFieldsOver) {
  const struct {
    int32_t year, month, day, hour, minute, second, ms;
    int64_t expected;
  } cases[] = {
      {.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 8, .second = 9, .ms = 0, .expected = kTuesdayMorning},
      // 31 hours into the 4th
      {.year = 2024, .month = 3, .day = 4, .hour = 31, .minute = 8, .second = 9, .ms = 0, .expected = kTuesdayMorning},
      // 2024 is a leap year
      {.year = 2024, .month = 2, .day = 34, .hour = 7, .minute = 8, .second = 9, .ms = 0, .expected = kTuesdayMorning},
      // month 15 of 2023
      {.year = 2023, .month = 15, .day = 5, .hour = 7, .minute = 8, .second = 9, .ms = 0, .expected = kTuesdayMorning},
      {.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 7, .second = 69, .ms = 0, .expected = kTuesdayMorning},
      {.year = 2024, .month = 3, .day = 5, .hour = 7, .minute = 8, .second = 9, .ms = -1'000,
       .expected = kTuesdayMorning - 1'000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TimeUtil::GetCalendarTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.ms), c.expected)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
  }
  // Today's date plays no part once every field is set, even when the
  // target month lacks today's day of the month.
  clock_->Set(1'706'657'400'000);  // 2024-01-31 08:30 in UTC+9
  // February 2024 has 29 days, so 5 February lies 29 days before 5 March.
  EXPECT_EQ(TimeUtil::GetCalendarTime(2024, 2, 5, 7, 8, 9, 0), kTuesdayMorning - 29 * kDay);
  EXPECT_THROW(TimeUtil::GetCalendarTime(10'000, 1, 1, 0, 0, 0, 0), sys::ArgumentOutOfRangeException);
}

TEST_F(TimeUtilTest, CalendarValueNormalisesThroughTheCalendar) {
  // February ends on the 29th, so the 30th is 1 March, and 25 hours more lead to 2 March, 01:00.
  Calendar c(2024, 2, 30, 25, 0, 0, 0);  // 30 February plus a day and an hour
  EXPECT_EQ(c.Year(), 2024);
  EXPECT_EQ(c.Month(), 3);
  EXPECT_EQ(c.Day(), 2);
  EXPECT_EQ(c.Hour(), 1);
  EXPECT_EQ(c.DeyOfWeek(), 6);

  // Month 13 of 2024 is January 2025; the day is kept.
  c.SetMonth(13);
  EXPECT_EQ(c.Year(), 2025);
  EXPECT_EQ(c.Month(), 1);
  EXPECT_EQ(c.Day(), 2);
  // The time was 01:00, so minute -1 gives 00:59 on the same day.
  c.SetMinute(-1);
  EXPECT_EQ(c.Day(), 2);
  EXPECT_EQ(c.Hour(), 0);
  EXPECT_EQ(c.Minute(), 59);

  const Calendar t(2024, 3, 5, 7, 8, 9, 0);
  EXPECT_EQ(t, TimeUtil::GetCalendar(kTuesdayMorning));
  EXPECT_EQ(t.GetTime(), kTuesdayMorning);
}

// Weekdays count from 0 for Sunday to 6 for Saturday. The start is Tuesday the 5th, and the date
// moves on by 0 to 6 days: Monday is (1 - 2) modulo 7, which is 6 days later.
TEST_F(TimeUtilTest, DayOfWeekMovesForwardToThatWeekday) {
  const struct {
    int32_t weekday;
    int32_t day;
  } cases[] = {
      {2, 5},   // Tuesday: unchanged
      {3, 6},   // Wednesday: the next day
      {1, 11},  // Monday: six days on
      {0, 10},
      {10, 6},  // beyond Saturday: 10 is a Wednesday again
      {-4, 6},  // and so is -4; never backwards
      {-6, 11},
  };
  for (const auto& c : cases) {
    Calendar cal(2024, 3, 5, 7, 8, 9, 0);
    cal.SetDeyOfWeek(c.weekday);
    EXPECT_EQ(cal.Day(), c.day) << c.weekday;
    EXPECT_EQ(cal.Month(), 3) << c.weekday;
    EXPECT_EQ(cal.Hour(), 7) << c.weekday;
    // C++ keeps the sign of a remainder, so 7 is added before the second modulo: -4 % 7 is -4,
    // then 3, a Wednesday.
    EXPECT_EQ(cal.DeyOfWeek(), ((c.weekday % 7) + 7) % 7) << c.weekday;
  }
}

}  // namespace
