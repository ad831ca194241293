#pragma once
// The platform's date-time: 100-nanosecond ticks since 0001-01-01 00:00 in the
// proleptic Gregorian calendar, years 1 to 9999, with a kind that says whether
// the value is UTC, device-local time or unmarked. Every operation that would
// leave the range raises ArgumentOutOfRangeException.

#include <compare>
#include <cstdint>

namespace sys {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
 public:
  static constexpr int64_t TicksPerMillisecond = 10000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
  static constexpr int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t UnixEpochTicks = 621355968000000000;

  constexpr DateTime() = default;  // 0001-01-01 00:00, unmarked
  explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  // Month 1 to 12; each field in its range, else ArgumentOutOfRangeException.
  DateTime(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0,
           int32_t millisecond = 0, DateTimeKind kind = DateTimeKind::Unspecified);

  // The installed clock's time (sys::Clock) as UTC.
  static DateTime UtcNow();
  static bool IsLeapYear(int32_t year);
  static int32_t DaysInMonth(int32_t year, int32_t month);

  int64_t Ticks() const { return ticks_; }
  DateTimeKind Kind() const { return kind_; }

  int32_t Year() const;
  int32_t Month() const;  // 1 to 12
  int32_t Day() const;
  int32_t DayOfYear() const;  // 1 to 366
  int32_t DayOfWeek() const;  // 0 Sunday to 6 Saturday
  int32_t Hour() const;
  int32_t Minute() const;
  int32_t Second() const;
  int32_t Millisecond() const;

  // Shifts keep the kind. Months and years keep the day of the month when the
  // target month has it and otherwise take its last day.
  DateTime AddTicks(int64_t ticks) const;
  DateTime AddMilliseconds(int64_t value) const { return AddUnits(value, TicksPerMillisecond); }
  DateTime AddSeconds(int64_t value) const { return AddUnits(value, TicksPerSecond); }
  DateTime AddMinutes(int64_t value) const { return AddUnits(value, TicksPerMinute); }
  DateTime AddHours(int64_t value) const { return AddUnits(value, TicksPerHour); }
  DateTime AddDays(int64_t value) const { return AddUnits(value, TicksPerDay); }
  DateTime AddMonths(int64_t months) const;
  DateTime AddYears(int64_t years) const { return AddMonths(years > 10000 || years < -10000 ? INT64_MAX : years * 12); }

  // UTC values as they are; local and unmarked values are read as the
  // device's local time.
  DateTime ToUniversalTime() const;

  friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
  friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.ticks_ <=> b.ticks_; }

 private:
  DateTime AddUnits(int64_t value, int64_t unit) const;

  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace sys
