#pragma once
// The game's clock and the texts of durations the screens show: the trusted
// clock plus an adjustable offset, a stopwatch time, calendar values in the
// framework's zone, and duration texts such as "3時間と5分", "1d 02:03:04"
// or "2時間5分". Every duration text takes a negative time as 0.

#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"
#include "framework/runtime/util/Calendar.h"
#include "framework/runtime/util/TimeElements.h"

namespace orvel {

class JTimeZone;

class TimeUtil {
 public:
  TimeUtil() = delete;

  // The framework's zone: the device's default zone, made on first use.
  static std::shared_ptr<JTimeZone> TimeZone();
  static void SetTimeZone(std::shared_ptr<JTimeZone> zone);
  // Milliseconds added to the trusted clock; 0 by default.
  static int64_t TimeOffset();
  static void SetTimeOffset(int64_t offset);

  // The trusted clock plus TimeOffset.
  static int64_t GetTimeMillis();
  // Milliseconds since the first call of this method, from the monotonic
  // clock (sys::Clock::Current().MonotonicNanos(), so a VirtualClock drives
  // it in tests).
  static float GetTimeMillisF();

  // "1日と2時間", "2時間と5分", "5分と3秒", "3秒" (translated), or with
  // `digital` "HH:MM:SS", preceded by the days and "d " from one day on.
  static String GetTimeText(int64_t time) { return GetTimeText(time, false); }
  static String GetTimeText(int64_t time, bool digital);
  // A clock-style text from the largest unit present: "1d 02:03:04",
  // "2:03:04", "3:04", "04". `hour` and `minute` force that field.
  static String GetTimeDigital(int64_t time, bool hour, bool minute);
  // The duration in at most `unitMax` units of day (when `useDay`), hour,
  // minute and second, the last written unit rounded up; the units below a
  // unit that was rounded up are not written. With `fig` every unit after
  // the first is written, its count filled to two characters with `fill`.
  static String GetTimeTextUnit(int64_t time, bool useDay, int32_t unitMax, bool fig, const String& fill);

  static TimeElements GetTimeElements(int64_t time);

  static Calendar GetCalendar() { return GetCalendar(GetTimeMillis()); }
  // The fields of `time` (negative taken as 0) in TimeZone.
  static Calendar GetCalendar(int64_t time);
  // The instant of that local time in TimeZone, set field by field on
  // today's calendar, so values out of range roll over. A year outside 1 to
  // 9999 raises sys::ArgumentOutOfRangeException.
  static int64_t GetCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                 int32_t second, int32_t ms);

  // Tests only: forgets the zone, the offset and the stopwatch.
  static void ResetForTest();
};

}  // namespace orvel
