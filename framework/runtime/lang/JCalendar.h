#pragma once
// The fields of an instant read and changed as local time of a zone: UTC plus
// the zone's standard offset, never daylight saving.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/lang/JDate.h"
#include "framework/runtime/lang/JTimeZone.h"

namespace sys {
class DateTime;
}

namespace orvel {

class JCalendar : public sys::Object {
 public:
  static constexpr int32_t YEAR = 1;
  static constexpr int32_t MONTH = 2;
  static constexpr int32_t DATE = 5;
  static constexpr int32_t DAY_OF_MONTH = 5;
  static constexpr int32_t DAY_OF_YEAR = 6;
  static constexpr int32_t DAY_OF_WEEK = 7;
  static constexpr int32_t AM_PM = 9;
  static constexpr int32_t HOUR = 10;
  static constexpr int32_t HOUR_OF_DAY = 11;
  static constexpr int32_t MINUTE = 12;
  static constexpr int32_t SECOND = 13;
  static constexpr int32_t MILLISECOND = 14;

  static constexpr int32_t SUNDAY = 1;
  static constexpr int32_t MONDAY = 2;
  static constexpr int32_t TUESDAY = 3;
  static constexpr int32_t WEDNESDAY = 4;
  static constexpr int32_t THURSDAY = 5;
  static constexpr int32_t FRIDAY = 6;
  static constexpr int32_t SATURDAY = 7;

  static constexpr int32_t JANUARY = 0;
  static constexpr int32_t FEBRUARY = 1;
  static constexpr int32_t MARCH = 2;
  static constexpr int32_t APRIL = 3;
  static constexpr int32_t MAY = 4;
  static constexpr int32_t JUNE = 5;
  static constexpr int32_t JULY = 6;
  static constexpr int32_t AUGUST = 7;
  static constexpr int32_t SEPTEMBER = 8;
  static constexpr int32_t OCTOBER = 9;
  static constexpr int32_t NOVEMBER = 10;
  static constexpr int32_t DECEMBER = 11;

  static constexpr int32_t AM = 0;
  static constexpr int32_t PM = 1;

  // Now, in the device's zone or in `zone`.
  JCalendar();
  explicit JCalendar(JTimeZonePtr zone);
  static std::shared_ptr<JCalendar> GetInstance();
  static std::shared_ptr<JCalendar> GetInstance(JTimeZonePtr zone);

  // A field of the local time: MONTH 0 to 11, DAY_OF_WEEK 1 (Sunday) to 7,
  // HOUR 0 to 11. Another field number raises sys::NotSupportedException.
  int32_t Get(int32_t field) const;
  // Moves the local time by the difference between `value` and the field's
  // value, in the field's unit, so values outside the range roll over into
  // the larger units. Months and years keep the day of the month when the
  // target month has it and otherwise take its last day. Another field
  // number raises sys::NotSupportedException and a result outside years 1
  // to 9999 sys::ArgumentOutOfRangeException; the calendar is then unchanged.
  void Set(int32_t field, int32_t value);
  void Set(int32_t year, int32_t month, int32_t date);
  void Set(int32_t year, int32_t month, int32_t date, int32_t hourOfDay, int32_t minute);
  void Set(int32_t year, int32_t month, int32_t date, int32_t hourOfDay, int32_t minute, int32_t second);
  // Set(field, Get(field) + value), the sum taken without wrapping.
  void Add(int32_t field, int32_t value);

  int64_t GetTimeInMillis() const { return date_->GetTime(); }
  // Changes the shared JDate.
  void SetTimeInMillis(int64_t millis) { date_->SetTime(millis); }
  // A copy of the instant.
  JDatePtr GetTime() const { return date_->Clone(); }
  // Works on `date` itself from now on (no copy).
  void SetTime(JDatePtr date);

  // A new zone of the same id (its offset looked up again).
  JTimeZonePtr GetTimeZone() const { return std::make_shared<JTimeZone>(timezone_->GetID()); }
  void SetTimeZone(JTimeZonePtr value);

  // For a calendar: strictly later (earlier) than `when`; false for
  // anything else.
  bool After(const sys::Object* when) const;
  bool Before(const sys::Object* when) const;
  bool Equals(const sys::Object* other) const override;

  // The format with its tokens replaced on the local time: "[YYYY]" "[YY]"
  // "[MM]" "[M]" "[DD]" "[D]" "[HH]" "[H]" "[hh]" "[h]" "[ap]" "[mm]" "[m]"
  // "[ss]" "[s]" "[ms]" "[w]" "[wj]" "[we]" "[tz]" "[tzs]" "[tzd]" "[date]".
  String GetString(const String& format) const;

  // The start of year 1 in the calendar's zone, or the earliest instant the
  // platform holds when that start lies before it (zones east of UTC).
  void Clear();

 private:
  sys::DateTime _local() const;
  void _setLocal(const sys::DateTime& local);
  void _set(int32_t field, int64_t value);

  JDatePtr date_;
  JTimeZonePtr timezone_;
};

using JCalendarPtr = std::shared_ptr<JCalendar>;

}  // namespace orvel
