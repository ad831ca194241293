#pragma once
// The calendar fields of an instant as a value: year, month 1 to 12, day of
// the month, time of day and the day of the week (0 Sunday to 6 Saturday).
// The setters go through JCalendar, so values out of range roll over into
// the larger fields.

#include <cstdint>

namespace orvel {

class JCalendar;

class Calendar {
 public:
  Calendar() = default;
  // The fields of `cal`'s local time.
  explicit Calendar(const JCalendar& cal);
  Calendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
           int32_t milisecond);

  // Today's calendar in the device's zone with these fields set in order
  // (year, month, day, hour, minute, second, millisecond), read back. A year
  // outside 1 to 9999 raises sys::ArgumentOutOfRangeException and leaves the
  // value unchanged.
  void Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
           int32_t milisecond);

  int16_t Year() const { return year_; }
  int8_t Month() const { return month_; }
  int8_t Day() const { return day_; }
  int8_t Hour() const { return hour_; }
  int8_t Minute() const { return minute_; }
  int8_t Second() const { return second_; }
  int16_t Milisecond() const { return milisecond_; }
  int8_t DeyOfWeek() const { return deyOfWeek_; }

  void SetYear(int32_t v) { Set(v, month_, day_, hour_, minute_, second_, milisecond_); }
  void SetMonth(int32_t v) { Set(year_, v, day_, hour_, minute_, second_, milisecond_); }
  void SetDay(int32_t v) { Set(year_, month_, v, hour_, minute_, second_, milisecond_); }
  void SetHour(int32_t v) { Set(year_, month_, day_, v, minute_, second_, milisecond_); }
  void SetMinute(int32_t v) { Set(year_, month_, day_, hour_, v, second_, milisecond_); }
  void SetSecond(int32_t v) { Set(year_, month_, day_, hour_, minute_, v, milisecond_); }
  void SetMilisecond(int32_t v) { Set(year_, month_, day_, hour_, minute_, second_, v); }
  // Moves forward 0 to 6 days, to the next day of that weekday (or stays).
  void SetDeyOfWeek(int32_t v);

  // The instant of these fields as local time of TimeUtil's zone.
  int64_t GetTime() const;

  bool operator==(const Calendar&) const = default;

 private:
  int16_t year_ = 0;
  int8_t month_ = 0;
  int8_t day_ = 0;
  int8_t hour_ = 0;
  int8_t minute_ = 0;
  int8_t second_ = 0;
  int16_t milisecond_ = 0;
  int8_t deyOfWeek_ = 0;
};

}  // namespace orvel
