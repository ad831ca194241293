/*
 * Converts between UTC milliseconds and local date fields using integer arithmetic alone, with the
 * zone reduced to an offset in milliseconds. LocalCalendar splits an instant and LocalCalendarTime
 * rebuilds one. LocalDayStart chains the two, so it shares the clamping of negative times to 0.
 */
#include "game/core/PlayerCalendar.h"

#include "game/core/AppData.h"

namespace game::detail {

namespace {

// Rounds toward minus infinity where plain division rounds toward zero: FloorDiv(-1, 12) is -1,
// not 0, so a negative local time falls in the day before.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1 to 12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // January and February count to the year before, so a leap day ends the counted year and shifts
  // no later month.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int64_t PlayerZoneOffset(const AppData& app) { return app.timeZoneOffset(); }

LocalDate LocalCalendar(int64_t time, int64_t offset) {
  const int64_t local = (time < 0 ? 0 : time) + offset;
  const int64_t days = FloorDiv(local, DAY_MS);
  const int64_t inDay = local - days * DAY_MS;
  // Civil date from days (the inverse of DaysFromCivil).
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  LocalDate out;
  out.day = static_cast<int32_t>(doy - (153 * mp + 2) / 5 + 1);
  out.month = static_cast<int32_t>(mp < 10 ? mp + 3 : mp - 9);
  out.year = static_cast<int32_t>(yoe + era * 400 + (out.month <= 2 ? 1 : 0));
  // Day 0 was a Thursday, hence the 4; the 7 keeps the sum positive for negative days: -1 gives 3,
  // Wednesday.
  out.week = static_cast<int32_t>(((days % 7) + 7 + 4) % 7);
  out.hour = static_cast<int32_t>(inDay / HOUR_MS);
  out.minute = static_cast<int32_t>(inDay / 60000 % 60);
  out.second = static_cast<int32_t>(inDay / 1000 % 60);
  out.ms = static_cast<int32_t>(inDay % 1000);
  return out;
}

int64_t LocalCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t ms, int64_t offset) {
  const int64_t m0 = static_cast<int64_t>(month) - 1;
  const int64_t y = year + FloorDiv(m0, 12);
  // Month 14 of 2023 has m0 13, giving February 2024; month 0 gives December of the year before.
  const int64_t m = m0 - FloorDiv(m0, 12) * 12 + 1;
  // The day is added as a plain count from the first, so 31 April becomes 1 May.
  const int64_t days = DaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1);
  return days * DAY_MS + hour * HOUR_MS + minute * int64_t{60000} + second * int64_t{1000} + ms - offset;
}

int64_t LocalDayStart(int64_t time, int64_t offset) {
  const LocalDate d = LocalCalendar(time, offset);
  return LocalCalendarTime(d.year, d.month, d.day, 0, 0, 0, 0, offset);
}

}  // namespace game::detail
