/*
 * Keeps an instant in a JDate and a time zone beside it, and works out calendar fields on demand.
 * Reads shift the instant to local time with _local(); changes go through _set(), which moves the
 * local time by a difference and stores it back as UTC with _setLocal(). Since no fields are
 * cached, each change takes effect at once and the next one builds on it.
 */
#include "framework/runtime/lang/JCalendar.h"

#include <string>

#include "engine/sys/DateTime.h"
#include "framework/runtime/util/StringUtil.h"

namespace orvel {

namespace {

using sys::DateTime;

constexpr int64_t kTicksPerMs = DateTime::TicksPerMillisecond;

[[noreturn]] void Unsupported(int32_t field) {
  throw sys::NotSupportedException(u"Calendar field " + String(std::to_string(field)) + u" is not supported.");
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", 123 at width 2 stays "123".
String Digits(int64_t value, int32_t width) {
  std::string s = std::to_string(value);
  if (static_cast<int32_t>(s.size()) < width) s.insert(0, static_cast<std::size_t>(width) - s.size(), '0');
  return String(s);
}

void Require(const void* p) {
  if (p == nullptr) throw sys::ArgumentNullException();
}

}  // namespace

JCalendar::JCalendar() : JCalendar(JTimeZone::GetDefault()) {}

// The date starts at a new JDate. The zone is checked after it has been moved into the member, so
// the check must look at timezone_, not at the emptied parameter.
JCalendar::JCalendar(JTimeZonePtr zone) : date_(std::make_shared<JDate>()), timezone_(std::move(zone)) {
  Require(timezone_.get());
}

std::shared_ptr<JCalendar> JCalendar::GetInstance() { return std::make_shared<JCalendar>(); }

std::shared_ptr<JCalendar> JCalendar::GetInstance(JTimeZonePtr zone) {
  return std::make_shared<JCalendar>(std::move(zone));
}

DateTime JCalendar::_local() const {
  return date_->GetDateTime().AddMilliseconds(timezone_->UtcOffset());
}

void JCalendar::_setLocal(const DateTime& local) {
  // The exact reverse of _local(): at an offset of +9 hours, local 09:00 is stored as 00:00 UTC.
  const DateTime utc = local.AddMilliseconds(-timezone_->UtcOffset());
  // JDate takes milliseconds counted from UNIX_TIME, so ticks finer than a millisecond are dropped
  // by the division.
  date_->SetTime((utc.Ticks() - JDate::UNIX_TIME.Ticks()) / kTicksPerMs);
}

int32_t JCalendar::Get(int32_t field) const {
  const DateTime t = _local();
  switch (field) {
    case YEAR: return t.Year();
    // Months count from 0, so January is 0 and December 11; _set works with the same numbering.
    case MONTH: return t.Month() - 1;
    case DATE: return t.Day();
    case DAY_OF_YEAR: return t.DayOfYear();
    // Days of the week count from 1 for Sunday to 7 for Saturday.
    case DAY_OF_WEEK: return t.DayOfWeek() + 1;
    case AM_PM: return t.Hour() >= 12 ? PM : AM;
    // Noon and midnight both give 0, not 12.
    case HOUR: return t.Hour() % 12;
    case HOUR_OF_DAY: return t.Hour();
    case MINUTE: return t.Minute();
    case SECOND: return t.Second();
    case MILLISECOND: return t.Millisecond();
    default: Unsupported(field);
  }
}

void JCalendar::_set(int32_t field, int64_t value) {
  switch (field) {
    // Unknown fields are turned away here, so the default branch of the second switch can only
    // mean MILLISECOND.
    case YEAR: case MONTH: case DATE: case DAY_OF_YEAR: case DAY_OF_WEEK: case AM_PM: case HOUR:
    case HOUR_OF_DAY: case MINUTE: case SECOND: case MILLISECOND: break;
    default: Unsupported(field);
  }
  // Setting a field means moving by the distance from its present value, so values outside the
  // usual range carry over. MONTH set to 12 in March (2) moves ten months on, to January of the
  // next year. DAY_OF_WEEK set to 2 on a Friday (6) moves back four days to Monday.
  const int64_t d = value - Get(field);
  const DateTime t = _local();
  DateTime moved;
  switch (field) {
    case YEAR: moved = t.AddYears(d); break;
    case MONTH: moved = t.AddMonths(d); break;
    case DATE: case DAY_OF_WEEK: case DAY_OF_YEAR: moved = t.AddDays(d); break;
    // Half a day is 12 hours: PM set at 09:00 gives d = 1 and 21:00. The bounds are tested first
    // because a signed product that overflows is undefined in C++.
    case AM_PM: moved = t.AddHours(d > INT64_MAX / 12 || d < INT64_MIN / 12 ? INT64_MAX : 12 * d); break;
    // HOUR stays in its half of the day for values 0 to 11: at 14:00 the value 5 gives d = 3 and
    // 17:00.
    case HOUR: case HOUR_OF_DAY: moved = t.AddHours(d); break;
    case MINUTE: moved = t.AddMinutes(d); break;
    case SECOND: moved = t.AddSeconds(d); break;
    default: moved = t.AddMilliseconds(d); break;
  }
  _setLocal(moved);
}

void JCalendar::Set(int32_t field, int32_t value) { _set(field, value); }

void JCalendar::Set(int32_t year, int32_t month, int32_t date) {
  Set(YEAR, year);
  Set(MONTH, month);
  // The day comes last, so that it is counted within the year and month already chosen; a day of 0
  // gives the last day of the month before.
  Set(DATE, date);
}

void JCalendar::Set(int32_t year, int32_t month, int32_t date, int32_t hourOfDay, int32_t minute) {
  Set(year, month, date);
  Set(HOUR_OF_DAY, hourOfDay);
  Set(MINUTE, minute);
}

void JCalendar::Set(int32_t year, int32_t month, int32_t date, int32_t hourOfDay, int32_t minute, int32_t second) {
  Set(year, month, date, hourOfDay, minute);
  Set(SECOND, second);
}

// Widened before the sum, so a large value cannot overflow 32 bits. Adding 1 to MONTH in December
// makes 12, and _set carries it into the next year.
void JCalendar::Add(int32_t field, int32_t value) { _set(field, static_cast<int64_t>(Get(field)) + value); }

void JCalendar::SetTime(JDatePtr date) {
  Require(date.get());
  // The caller's JDate is shared, not copied: later Set, Add or Clear calls on this calendar
  // change that object too.
  date_ = std::move(date);
}

void JCalendar::SetTimeZone(JTimeZonePtr value) {
  Require(value.get());
  // The instant stays as it is; only the local fields read from it shift.
  timezone_ = std::move(value);
}

bool JCalendar::After(const sys::Object* when) const {
  const auto* other = dynamic_cast<const JCalendar*>(when);
  return other != nullptr && GetTimeInMillis() > other->GetTimeInMillis();
}

bool JCalendar::Before(const sys::Object* when) const {
  const auto* other = dynamic_cast<const JCalendar*>(when);
  return other != nullptr && GetTimeInMillis() < other->GetTimeInMillis();
}

bool JCalendar::Equals(const sys::Object* other) const {
  const auto* calendar = dynamic_cast<const JCalendar*>(other);
  // Only the instants are compared, so calendars in different zones can be equal.
  return calendar != nullptr && calendar->GetTimeInMillis() == GetTimeInMillis();
}

String JCalendar::GetString(const String& format) const {
  // Both tables start with Sunday, matching DayOfWeek(), which counts from 0.
  static const char16_t* const kWeek[] = {u"Sun.", u"Mon.", u"Tue.", u"Wed.", u"Thu.", u"Fri.", u"Sat."};
  static const char16_t* const kWeekJa[] = {u"日", u"月", u"火", u"水", u"木", u"金", u"土"};
  const DateTime t = _local();
  const int32_t hour12 = t.Hour() % 12;
  const String& id = timezone_->GetID();
  const auto& info = timezone_->GetTimeZoneInfo();
  // Every text is worked out up front, whether the format uses its token or not.
  const std::pair<const char16_t*, String> tokens[] = {
      {u"[YYYY]", Digits(t.Year(), 4)},
      {u"[YY]", Digits(t.Year() % 100, 2)},
      {u"[MM]", Digits(t.Month(), 2)},
      {u"[M]", Digits(t.Month(), 1)},
      {u"[DD]", Digits(t.Day(), 2)},
      {u"[D]", Digits(t.Day(), 1)},
      {u"[HH]", Digits(t.Hour(), 2)},
      {u"[H]", Digits(t.Hour(), 1)},
      {u"[hh]", Digits(hour12, 2)},
      {u"[h]", Digits(hour12, 1)},
      {u"[ap]", String(t.Hour() < 12 ? u"AM" : u"PM")},
      {u"[mm]", Digits(t.Minute(), 2)},
      {u"[m]", Digits(t.Minute(), 1)},
      {u"[ss]", Digits(t.Second(), 2)},
      {u"[s]", Digits(t.Second(), 1)},
      {u"[ms]", Digits(t.Millisecond(), 3)},
      {u"[w]", String(kWeek[t.DayOfWeek()])},
      {u"[wj]", String(kWeekJa[t.DayOfWeek()])},
      {u"[we]", String(kWeek[t.DayOfWeek()])},
      {u"[tz]", id},
      {u"[tzs]", info->StandardName()},
      {u"[tzd]", info->DisplayName()},
      {u"[date]", String(std::to_string(GetTimeInMillis()))},
  };
  String result = format;
  // The brackets keep short tokens from matching inside longer ones: "[YY]" does not occur in
  // "[YYYY]". Text outside the known tokens stays as written.
  for (const auto& [token, text] : tokens) result = StringUtil::Replace(result, String(token), text);
  return result;
}

void JCalendar::Clear() {
  const int64_t offsetTicks = timezone_->UtcOffset() * kTicksPerMs;
  // Local 0001-01-01 00:00 lies at UTC minus the offset; east of UTC that is
  // before the first instant there is, which is taken instead.
  const int64_t utcTicks = offsetTicks > 0 ? 0 : -offsetTicks;
  // At an offset of -5 hours the instant is 05:00 UTC, which reads as 00:00 local; at +9 hours it
  // is 00:00 UTC, which reads as 09:00 local.
  date_->SetTime((utcTicks - JDate::UNIX_TIME.Ticks()) / kTicksPerMs);
}

}  // namespace orvel
