/*
 * Converts between a JCalendar, which counts months from 0 and weekdays from 1, and plain value
 * fields. The numeric constructor and the setters go through Set, which writes the numbers into a
 * JCalendar and reads all fields back, so the weekday follows the date.
 */
#include "framework/runtime/util/Calendar.h"

#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/util/TimeUtil.h"

namespace orvel {

Calendar::Calendar(const JCalendar& cal)
    : year_(static_cast<int16_t>(cal.Get(JCalendar::YEAR))),
      month_(static_cast<int8_t>(cal.Get(JCalendar::MONTH) + 1)),
      day_(static_cast<int8_t>(cal.Get(JCalendar::DATE))),
      hour_(static_cast<int8_t>(cal.Get(JCalendar::HOUR_OF_DAY))),
      minute_(static_cast<int8_t>(cal.Get(JCalendar::MINUTE))),
      second_(static_cast<int8_t>(cal.Get(JCalendar::SECOND))),
      milisecond_(static_cast<int16_t>(cal.Get(JCalendar::MILLISECOND))),
      deyOfWeek_(static_cast<int8_t>(cal.Get(JCalendar::DAY_OF_WEEK) - 1)) {}

Calendar::Calendar(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t milisecond) {
  Set(year, month, day, hour, minute, second, milisecond);
}

// The fields are replaced only by the last assignment, so an exception on the way leaves the old
// value whole.
void Calendar::Set(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                   int32_t milisecond) {
  const JCalendarPtr cal = JCalendar::GetInstance();
  cal->Set(JCalendar::YEAR, year);
  cal->Set(JCalendar::MONTH, month - 1);
  cal->Set(JCalendar::DATE, day);
  cal->Set(JCalendar::HOUR_OF_DAY, hour);
  cal->Set(JCalendar::MINUTE, minute);
  cal->Set(JCalendar::SECOND, second);
  cal->Set(JCalendar::MILLISECOND, milisecond);
  *this = Calendar(*cal);
}

// From Friday (5) to Monday (1) the difference is -4, its remainder stays -4, and adding 7 gives 3
// days ahead.
void Calendar::SetDeyOfWeek(int32_t v) {
  // Non-negative remainder, so a value outside 0 to 6 still moves forward.
  const int32_t ahead = ((v - deyOfWeek_) % 7 + 7) % 7;
  Set(year_, month_, day_ + ahead, hour_, minute_, second_, milisecond_);
}

int64_t Calendar::GetTime() const {
  return TimeUtil::GetCalendarTime(year_, month_, day_, hour_, minute_, second_, milisecond_);
}

}  // namespace orvel
