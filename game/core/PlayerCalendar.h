#pragma once
// Calendar values in the player's fixed-offset zone (the system save's
// SYSSAVES_TIMEZONE), for the calendar rules of the game core and the
// records: the fields of an instant and the instant of a local date.
// An id that names no zone counts as UTC, with a warning in the log, so one
// bad setting does not fail every calendar rule.

#include <cstdint>

namespace game {

class AppData;

namespace detail {

struct LocalDate {
  int32_t year = 1970;
  int32_t month = 1;  // 1 to 12
  int32_t day = 1;
  int32_t week = 4;  // 0 Sunday to 6 Saturday
  int32_t hour = 0;
  int32_t minute = 0;
  int32_t second = 0;
  int32_t ms = 0;

  bool SameDay(const LocalDate& o) const { return year == o.year && month == o.month && day == o.day; }
};

constexpr int64_t DAY_MS = 86400000;
constexpr int64_t HOUR_MS = 3600000;

// The offset east of UTC in ms of the player's zone (0 without a system save).
int64_t PlayerZoneOffset(const AppData& app);
// The local fields of time (negative taken as 0).
LocalDate LocalCalendar(int64_t time, int64_t offset);
// The instant of a local date; months and days out of range roll over.
int64_t LocalCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t ms, int64_t offset);
// 00:00 of the local day of time.
int64_t LocalDayStart(int64_t time, int64_t offset);

}  // namespace detail
}  // namespace game
