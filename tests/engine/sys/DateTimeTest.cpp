/*
 * Pins down calendar arithmetic on DateTime, the link between DateTime and the installed clock,
 * and the limits on custom time zones. Expected values are written out by hand, chiefly at leap
 * days, month ends and the two ends of the range from year 1 to 9999. Anything that would leave
 * that range must raise rather than wrap or clamp.
 */
#include "engine/sys/DateTime.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "engine/sys/TimeZoneInfo.h"

using sys::DateTime;
using sys::DateTimeKind;

TEST(DateTime, FieldsOfKnownDates) {
  // dayOfYear counts from 1, so 29 February is 31 + 29 = 60. In dayOfWeek Monday is 1 and Friday
  // 5.
  struct Case {
    int32_t y, mo, d, h, mi, s, ms;
    int32_t dayOfYear, dayOfWeek;
  };
  const Case cases[] = {
      {.y = 1, .mo = 1, .d = 1, .h = 0, .mi = 0, .s = 0, .ms = 0, .dayOfYear = 1, .dayOfWeek = 1},  // a Monday
      {.y = 1970, .mo = 1, .d = 1, .h = 9, .mi = 0, .s = 0, .ms = 0, .dayOfYear = 1, .dayOfWeek = 4},  // a Thursday
      // leap day of a century leap year
      {.y = 2000, .mo = 2, .d = 29, .h = 23, .mi = 59, .s = 59, .ms = 999, .dayOfYear = 60, .dayOfWeek = 2},
      // 1900 is no leap year
      {.y = 1900, .mo = 12, .d = 31, .h = 12, .mi = 0, .s = 0, .ms = 0, .dayOfYear = 365, .dayOfWeek = 1},
      {.y = 2024, .mo = 12, .d = 31, .h = 0, .mi = 0, .s = 0, .ms = 7, .dayOfYear = 366, .dayOfWeek = 2},
      {.y = 9999, .mo = 12, .d = 31, .h = 23, .mi = 59, .s = 59, .ms = 999, .dayOfYear = 365, .dayOfWeek = 5},
  };
  for (const Case& c : cases) {
    const DateTime t(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_EQ(t.Year(), c.y);
    EXPECT_EQ(t.Month(), c.mo);
    EXPECT_EQ(t.Day(), c.d);
    EXPECT_EQ(t.Hour(), c.h);
    EXPECT_EQ(t.Minute(), c.mi);
    EXPECT_EQ(t.Second(), c.s);
    EXPECT_EQ(t.Millisecond(), c.ms);
    EXPECT_EQ(t.DayOfYear(), c.dayOfYear) << c.y;
    EXPECT_EQ(t.DayOfWeek(), c.dayOfWeek) << c.y;
  }
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  // A tick is 100 ns, so a millisecond holds 10,000 of them. The last millisecond's first tick
  // therefore lies 9,999 before MaxTicks.
  EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MaxTicks);
}

// The month moves first, then the day drops to the new month's last day if it does not exist
// there; the time of day is kept. 31 January 2024 plus one month gives 29 February, and 1 January
// 2024 less 13 months gives December 2022.
TEST(DateTime, MonthShiftsTakeTheLastDayWhenNeeded) {
  struct Case {
    DateTime from;
    int64_t months;
    DateTime to;
  };
  const Case cases[] = {
      {DateTime(2023, 1, 31), 1, DateTime(2023, 2, 28)},
      {DateTime(2024, 1, 31), 1, DateTime(2024, 2, 29)},
      {DateTime(2024, 3, 31), -1, DateTime(2024, 2, 29)},
      {DateTime(2024, 5, 31, 13, 5), 1, DateTime(2024, 6, 30, 13, 5)},
      {DateTime(2024, 11, 15), 3, DateTime(2025, 2, 15)},
      {DateTime(2024, 2, 29), 12, DateTime(2025, 2, 28)},
      {DateTime(2024, 1, 1), -13, DateTime(2022, 12, 1)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.from.AddMonths(c.months), c.to) << c.months;
  // Years follow the same rule: 29 February becomes the 28th in 2025 but stays the 29th in 2028,
  // again a leap year.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4), DateTime(2028, 2, 29));
}

TEST(DateTime, LeavingYears1To9999IsARangeError) {
  const DateTime first(1, 1, 1);
  const DateTime last(9999, 12, 31, 23, 59, 59, 999);
  EXPECT_THROW(first.AddMilliseconds(-1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(last.AddDays(1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(last.AddMonths(1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(first.AddYears(-1), sys::ArgumentOutOfRangeException);
  // Counts this large overflow 64 bits once turned into ticks or added to a month number. The
  // overflow has to be caught, or a wrapped result could land back inside the valid range.
  EXPECT_THROW(first.AddHours(INT64_MAX), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(first.AddMonths(INT64_MIN), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(-1), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(2023, 2, 29), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(DateTime(10000, 1, 1), sys::ArgumentOutOfRangeException);
  // Moving inward from the very edge still works: 999 ms becomes 998.
  EXPECT_EQ(last.AddMilliseconds(-1).Millisecond(), 998);
}

TEST(DateTime, UtcNowReadsTheInstalledClock) {
  // The clock counts milliseconds from the Unix epoch. One day is 86,400,000 ms, and the other
  // 1,234 make 1.234 s past midnight on 2 January 1970.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(86400000 + 1234));
  const DateTime now = DateTime::UtcNow();
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
  EXPECT_EQ(now, DateTime(1970, 1, 2, 0, 0, 1, 234));
  EXPECT_EQ(now.ToUniversalTime(), now);
}

// Offsets are in milliseconds: nine hours is 9 * 3,600,000 = 32,400,000. Exactly 14 hours either
// way is still accepted.
TEST(TimeZoneInfo, FixedOffsetsInWholeMinutesWithin14Hours) {
  const auto tokyo = sys::TimeZoneInfo::CreateCustomTimeZone(u"Asia/Tokyo", 32400000, u"Asia/Tokyo", u"Asia/Tokyo");
  EXPECT_EQ(tokyo->Id(), sys::String(u"Asia/Tokyo"));
  EXPECT_EQ(tokyo->BaseUtcOffsetMillis(), 32400000);
  EXPECT_NO_THROW(sys::TimeZoneInfo::CreateCustomTimeZone(u"x", 14 * 3600000, u"x", u"x"));
  EXPECT_NO_THROW(sys::TimeZoneInfo::CreateCustomTimeZone(u"x", -14 * 3600000, u"x", u"x"));
  // The first two are whole minutes but one minute beyond 14 hours; the last two are well within
  // range but not whole minutes. Each rule is thus tested apart from the other.
  for (int64_t bad : {int64_t{14 * 3600000 + 60000}, int64_t{-14 * 3600000 - 60000}, int64_t{30000}, int64_t{-1}}) {
    EXPECT_THROW(sys::TimeZoneInfo::CreateCustomTimeZone(u"x", bad, u"x", u"x"), sys::ArgumentException) << bad;
  }
  // A default-constructed String is null, which has its own exception type.
  EXPECT_THROW(sys::TimeZoneInfo::CreateCustomTimeZone(sys::String(), 0, u"", u""), sys::ArgumentNullException);
  EXPECT_THROW(sys::TimeZoneInfo::CreateCustomTimeZone(u"", 0, u"", u""), sys::ArgumentException);
}
