/*
 * Converts between a single tick count and calendar fields, and does range-checked date arithmetic
 * on it. The date getters split off whole days and pass them to CivilFromDays, while construction
 * and month shifts go back through DaysFromCivil. Shifts by fixed units funnel through AddUnits
 * into AddTicks, which keeps the result between 0 and MaxTicks.
 */
#include "engine/sys/DateTime.h"

#include <time.h>

#include <algorithm>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"

namespace sys {

namespace {

[[noreturn]] void OutOfRange() {
  throw ArgumentOutOfRangeException(u"The added or subtracted value results in an un-representable DateTime.");
}

// Days from 0001-01-01 to year-month-day (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, so January and February belong to the year before and the leap
  // day falls at the year's end. For 0001-01-01, y becomes 0, doy and doe are 306, and the result
  // is day 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Days since 0000-03-01, moved to 0001-01-01 (306 days later).
  return era * 146097 + doe - 306;
}

struct Civil {
  int32_t year, month, day;
};

// The inverse of DaysFromCivil, also on March-based years within 400-year eras of 146097 days. Day
// 0 gives z = 306, yoe = 0 and mp = 10, which is month 1, and the year moves up again to 1.
Civil CivilFromDays(int64_t days) {
  const int64_t z = days + 306;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  const int64_t y = yoe + era * 400 + (m <= 2);
  return {static_cast<int32_t>(y), static_cast<int32_t>(m), static_cast<int32_t>(d)};
}

}  // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
  if (ticks < 0 || ticks > MaxTicks) {
    throw ArgumentOutOfRangeException(u"Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
  }
}

DateTime::DateTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t millisecond, DateTimeKind kind)
    : kind_(kind) {
  // The month is tested before DaysInMonth is called, so a bad month gets this constructor's
  // message and not the one from DaysInMonth.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999) {
    throw ArgumentOutOfRangeException(u"Year, Month, and Day parameters describe an un-representable DateTime.");
  }
  ticks_ = DaysFromCivil(year, month, day) * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
           second * TicksPerSecond + millisecond * TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
  return DateTime(UnixEpochTicks, DateTimeKind::Utc).AddMilliseconds(Clock::Current().NowMillis());
}

bool DateTime::IsLeapYear(int32_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int32_t DateTime::DaysInMonth(int32_t year, int32_t month) {
  static constexpr int32_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException(u"Month must be between one and twelve.");
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int32_t DateTime::Year() const { return CivilFromDays(ticks_ / TicksPerDay).year; }
int32_t DateTime::Month() const { return CivilFromDays(ticks_ / TicksPerDay).month; }
int32_t DateTime::Day() const { return CivilFromDays(ticks_ / TicksPerDay).day; }
int32_t DateTime::DayOfYear() const {
  const int64_t days = ticks_ / TicksPerDay;
  return static_cast<int32_t>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}
// 0001-01-01 was a Monday.
int32_t DateTime::DayOfWeek() const { return static_cast<int32_t>((ticks_ / TicksPerDay + 1) % 7); }
int32_t DateTime::Hour() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
int32_t DateTime::Minute() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
int32_t DateTime::Second() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
int32_t DateTime::Millisecond() const { return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000); }

DateTime DateTime::AddTicks(int64_t ticks) const {
  // Both limits are compared by subtracting from values already in range, so the test itself
  // cannot overflow, even for extreme arguments.
  if (ticks > MaxTicks - ticks_ || ticks < -ticks_) OutOfRange();
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddUnits(int64_t value, int64_t unit) const {
  // Bounding value by division first keeps value * unit within 64 bits; AddTicks then makes the
  // exact check against the current ticks.
  if (value > MaxTicks / unit || value < -(MaxTicks / unit)) OutOfRange();
  return AddTicks(value * unit);
}

DateTime DateTime::AddMonths(int64_t months) const {
  // The limit of 10000 years either way keeps the sum below from overflowing, and it also rejects
  // the INT64_MAX that AddYears passes for oversized counts.
  if (months > 120000 || months < -120000) OutOfRange();
  const Civil c = CivilFromDays(ticks_ / TicksPerDay);
  // Months are numbered from year 0, so carries need no special case: 2023-01-31 plus 1 gives
  // index 24277, hence year 2023, month 2, and the day is cut to 28. A negative index is rejected
  // before the remainder is taken.
  const int64_t index = static_cast<int64_t>(c.year) * 12 + (c.month - 1) + months;
  const int64_t year = index >= 0 ? index / 12 : -1;
  if (year < 1 || year > 9999) OutOfRange();
  const int32_t month = static_cast<int32_t>(index % 12) + 1;
  const int32_t day = std::min(c.day, DaysInMonth(static_cast<int32_t>(year), month));
  return DateTime(DaysFromCivil(year, month, day) * TicksPerDay + ticks_ % TicksPerDay, kind_);
}

DateTime DateTime::ToUniversalTime() const {
  if (kind_ == DateTimeKind::Utc) return *this;
  // The local wall time as seconds "since 1970" on a clock without zones;
  // find the UTC second whose local reading it is (two rounds settle a
  // change of offset).
  const int64_t localSeconds = ticks_ / TicksPerSecond - UnixEpochTicks / TicksPerSecond;
  time_t utc = static_cast<time_t>(localSeconds);
  // The first round looks up the offset as if the local reading were UTC, and the second looks it
  // up again at the corrected instant. With an offset of 7200 seconds, local second 36000 becomes
  // 28800. If the lookup fails, the latest estimate stands.
  for (int round = 0; round < 2; ++round) {
    struct tm parts {};
    if (localtime_r(&utc, &parts) == nullptr) break;
    utc = static_cast<time_t>(localSeconds - parts.tm_gmtoff);
  }
  // The shift is in whole seconds, so the fraction of a second survives. AddTicks throws if the
  // shift leaves the supported range.
  const int64_t shift = (static_cast<int64_t>(utc) - localSeconds) * TicksPerSecond;
  DateTime result = AddTicks(shift);
  result.kind_ = DateTimeKind::Utc;
  return result;
}

}  // namespace sys
