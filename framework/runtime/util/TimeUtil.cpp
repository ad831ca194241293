#include "framework/runtime/util/TimeUtil.h"

#include <array>
#include <atomic>
#include <climits>
#include <string>
#include <mutex>

#include "engine/sys/Clock.h"
#include "framework/lang/Language.h"
#include "framework/runtime/lang/JCalendar.h"
#include "framework/runtime/lang/JTimeZone.h"
#include "framework/runtime/util/ClockTime.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

constexpr int64_t kDay = TimeElements::MILLIS_PER_DAY;

// The zone is made lazily by whichever thread asks first; the lock keeps two
// first callers from racing on the pointer.
std::mutex g_zoneLock;
std::shared_ptr<JTimeZone> g_timezone;  // guarded by g_zoneLock

std::atomic<int64_t> g_timeOffset{0};

// The stopwatch's start in monotonic nanoseconds; kNotStarted until the first
// GetTimeMillisF.
constexpr int64_t kNotStarted = INT64_MIN;
std::atomic<int64_t> g_stopwatchStart{kNotStarted};

String TwoDigits(int64_t v) { return StringUtil::FormatString(v, 2, u"0"); }

String Decimal(int64_t v) { return String(std::to_string(v)); }

// The unit texts of GetTimeTextUnit, largest first, translated once at the
// first call and kept.
const std::array<String, 4>& UnitTexts() {
  static const std::array<String, 4> texts = {
      Language::LT(u"<0>日", String(u"")),
      Language::LT(u"<0>時間", String(u"")),
      Language::LT(u"<0>分", String(u"")),
      Language::LT(u"<0>秒", String(u"")),
  };
  return texts;
}

// The seconds of a day, an hour, a minute and a second.
constexpr std::array<int64_t, 4> kUnitSeconds = {86400, 3600, 60, 1};

}  // namespace

std::shared_ptr<JTimeZone> TimeUtil::TimeZone() {
  std::lock_guard lock(g_zoneLock);
  if (!g_timezone) g_timezone = JTimeZone::GetDefault();
  return g_timezone;
}

void TimeUtil::SetTimeZone(std::shared_ptr<JTimeZone> zone) {
  std::lock_guard lock(g_zoneLock);
  g_timezone = std::move(zone);
}

int64_t TimeUtil::TimeOffset() { return g_timeOffset.load(); }

void TimeUtil::SetTimeOffset(int64_t offset) { g_timeOffset.store(offset); }

int64_t TimeUtil::GetTimeMillis() { return ClockTime::GetTime() + TimeOffset(); }

float TimeUtil::GetTimeMillisF() {
  const int64_t now = sys::Clock::Current().MonotonicNanos();
  int64_t start = kNotStarted;
  // The first caller starts the stopwatch; later ones read its start.
  if (!g_stopwatchStart.compare_exchange_strong(start, now)) return static_cast<float>(now - start) / 1.0e6F;
  return 0.0F;
}

String TimeUtil::GetTimeText(int64_t time, bool digital) {
  if (time < 0) time = 0;
  const int64_t d = time / kDay;
  const int64_t h = time / 3600000 % 24;
  const int64_t m = time / 60000 % 60;
  const int64_t s = time / 1000 % 60;
  if (digital) {
    String text = TwoDigits(h) + u":" + TwoDigits(m) + u":" + TwoDigits(s);
    if (time >= kDay) text = Decimal(d) + u"d " + text;
    return text;
  }
  if (time >= kDay) {
    String text = Language::LT(u"<0>日", d);
    if (h != 0) text += Language::LT(u"と<0>時間", h);
    return text;
  }
  if (h != 0) {
    String text = Language::LT(u"<0>時間", h);
    if (m != 0) text += Language::LT(u"と<0>分", m);
    return text;
  }
  if (m != 0) {
    String text = Language::LT(u"<0>分", m);
    if (s != 0) text += Language::LT(u"と<0>秒", s);
    return text;
  }
  return Language::LT(u"<0>秒", s);
}

String TimeUtil::GetTimeDigital(int64_t time, bool hour, bool minute) {
  if (time < 0) time = 0;
  const int64_t d = time / kDay;
  const int64_t h = time / 3600000 % 24;
  const int64_t m = time / 60000 % 60;
  const int64_t s = time / 1000 % 60;
  if (time >= kDay) return Decimal(d) + u"d " + TwoDigits(h) + u":" + TwoDigits(m) + u":" + TwoDigits(s);
  if (h != 0 || hour) return Decimal(h) + u":" + TwoDigits(m) + u":" + TwoDigits(s);
  if (m != 0 || minute) return Decimal(m) + u":" + TwoDigits(s);
  return TwoDigits(s);
}

String TimeUtil::GetTimeTextUnit(int64_t time, bool useDay, int32_t unitMax, bool fig, const String& fill) {
  if (time < 0) time = 0;
  const std::array<String, 4>& unitTexts = UnitTexts();
  // Work arrays of this call only, so callers on different threads never
  // see each other's counts.
  std::array<int64_t, 4> size = kUnitSeconds;
  if (!useDay) size[0] = 0;
  std::array<int64_t, 4> count{};
  std::array<int64_t, 4> before{};  // the seconds left when the unit was taken

  int64_t s = time / 1000;
  for (size_t i = 0; i < size.size(); ++i) {
    if (size[i] == 0) continue;
    count[i] = s / size[i];
    before[i] = s;
    s %= size[i];
  }

  // Round the unitMax-th unit from the first non-zero one up while anything
  // is left below it, carrying into its larger neighbour once it is full.
  int32_t last = -1;  // the unit rounded last; smaller units are not written
  for (;;) {
    int32_t counted = 0;
    int32_t u = -1;
    for (size_t i = 0; i < size.size(); ++i) {
      if (counted == 0 && count[i] == 0) continue;
      if (++counted == unitMax) {
        u = static_cast<int32_t>(i);
        break;
      }
    }
    if (u < 0) break;
    last = u;
    if (count[u] * size[u] >= before[u]) break;
    ++count[u];
    if (u > 0 && size[u - 1] != 0 && count[u] * size[u] >= size[u - 1]) {
      ++count[u - 1];
      count[u] = 0;
      before[u] = 0;
    }
  }
  for (size_t i = static_cast<size_t>(last + 1); last >= 0 && i < count.size(); ++i) count[i] = 0;

  const String sep = Language::Japanese() ? String(u"") : String(u" ");
  String text(u"");
  int32_t n = 0;
  for (size_t i = 0; i < count.size(); ++i) {
    const bool lastUnit = i + 1 == count.size();
    if (!(count[i] != 0 || (fig && n > 0) || (lastUnit && n == 0))) continue;
    if (n > 0) text += sep;
    if (n > 0 && fig) {
      text += Language::LT(unitTexts[i], StringUtil::FormatString(Decimal(count[i]), 2, fill));
    } else {
      text += Language::LT(unitTexts[i], count[i]);
    }
    if (++n >= unitMax) break;
  }
  return text;
}

TimeElements TimeUtil::GetTimeElements(int64_t time) { return TimeElements(time < 0 ? 0 : time); }

Calendar TimeUtil::GetCalendar(int64_t time) {
  JCalendar cal(TimeZone());
  cal.SetTimeInMillis(time < 0 ? 0 : time);
  return Calendar(cal);
}

int64_t TimeUtil::GetCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                  int32_t second, int32_t ms) {
  JCalendar cal(TimeZone());
  cal.SetTimeInMillis(GetTimeMillis());
  cal.Set(JCalendar::YEAR, year);
  cal.Set(JCalendar::MONTH, month - 1);
  cal.Set(JCalendar::DATE, day);
  cal.Set(JCalendar::HOUR_OF_DAY, hour);
  cal.Set(JCalendar::MINUTE, minute);
  cal.Set(JCalendar::SECOND, second);
  cal.Set(JCalendar::MILLISECOND, ms);
  return cal.GetTimeInMillis();
}

void TimeUtil::ResetForTest() {
  SetTimeZone(nullptr);
  g_timeOffset.store(0);
  g_stopwatchStart.store(kNotStarted);
}

}  // namespace orvel
