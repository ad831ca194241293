// Durations as words or a digital clock, real dates in the player's fixed
// zone, the game's day clock and the filling of the player's names into
// dialogue.

#include <algorithm>
#include <limits>

#include "engine/sys/IntMath.h"
#include "framework/io/net/Http.h"
#include "framework/lang/Language.h"
#include "framework/platform/JavaPlugin.h"
#include "framework/runtime/util/Log.h"
#include "framework/runtime/util/StringUtil.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"

namespace game {

using orvel::Language;
using orvel::StringUtil;

namespace {

constexpr int64_t DAY_MS = 86400000;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }

// Days since 1970-01-01 of a proleptic Gregorian date (month 1-12).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2 ? 1 : 0;
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// {year, month 1-12, day} of a day count since 1970-01-01.
std::array<int64_t, 3> CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// A filled name shows its angle brackets instead of opening a tag.
String Untagged(const String& name) {
  return StringUtil::Replace(StringUtil::Replace(name, u"<", u"＜"), u">", u"＞");
}

}  // namespace

String AppData::GetTimeText(int64_t time, bool digital) {
  const auto e = GetTimeElements(time);
  const int32_t s = e[1], m = e[2], h = e[3], d = e[4];
  if (digital) {
    return Format(h, 2, u'0') + u":" + Format(m, 2, u'0') + u":" + Format(s, 2, u'0');
  }
  if (std::max<int64_t>(time, 0) >= DAY_MS) {
    String text = Language::LT(u"<0>日", d);
    return h != 0 ? text + Language::LT(u"と<0>時間", h) : text;
  }
  if (h != 0) {
    String text = Language::LT(u"<0>時間", h);
    return m != 0 ? text + Language::LT(u"と<0>分", m) : text;
  }
  if (m != 0) {
    String text = Language::LT(u"<0>分", m);
    return s != 0 ? text + Language::LT(u"と<0>秒", s) : text;
  }
  return Language::LT(u"<0>秒", s);
}

String AppData::GetTimeTextUnit(int64_t time, bool useDay) {
  const int64_t t = std::max<int64_t>(time, 0);
  if (t < 60000) return Language::LT(u"<0>秒", t / 1000);
  if (t < 3600000) return Language::LT(u"<0>分", t / 60000);
  if (t < (useDay ? int64_t{90000000} : int64_t{360000000})) return Language::LT(u"<0>時間", t / 3600000);
  return Language::LT(u"<0>日", t / DAY_MS);
}

std::array<int32_t, 5> AppData::GetTimeElements(int64_t time) {
  const int64_t t = std::max<int64_t>(time, 0);
  const int64_t days = t / DAY_MS;
  return {static_cast<int32_t>(t % 1000), static_cast<int32_t>(t / 1000 % 60), static_cast<int32_t>(t / 60000 % 60),
          static_cast<int32_t>(t / 3600000 % 24),
          static_cast<int32_t>(std::min<int64_t>(days, std::numeric_limits<int32_t>::max()))};
}

int64_t AppData::timeZoneOffset() {
  const String id =
      sysSave_ && SYSSAVES_TIMEZONE < sysSave_->strs.Length() ? sysSave_->strs[SYSSAVES_TIMEZONE] : String();
  if (!id.IsNull()) {
    const auto table = orvel::JavaPlugin::CreateUtcOffsetTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) { return id == String(row.id); });
    if (found != table.end()) return found->offset;
  }
  // A save from another build may name a zone this table lacks; its
  // calendar rules keep working in UTC.
  if (!(id == warnedTimeZone_)) {
    warnedTimeZone_ = id;
    orvel::Log::Println(u"unknown time zone \"" + (id.IsNull() ? String(u"null") : id) + u"\": using UTC");
  }
  return 0;
}

IntArray AppData::GetCalendar(const IntArray& inAry, int64_t time, bool) {
  IntArray out = inAry.IsNull() ? IntArray(8) : inAry;
  const int64_t local = std::max<int64_t>(time, 0) + timeZoneOffset();
  const int64_t days = FloorDiv(local, DAY_MS);
  const int64_t ms = local - days * DAY_MS;
  const auto ymd = CivilFromDays(days);
  out[0] = static_cast<int32_t>(ymd[0]);
  out[1] = static_cast<int32_t>(ymd[1]);
  out[2] = static_cast<int32_t>(ymd[2]);
  out[3] = static_cast<int32_t>(sys::Mod(days + 4, int64_t{7}));  // 1970-01-01 was a Thursday
  out[4] = static_cast<int32_t>(ms / 3600000);
  out[5] = static_cast<int32_t>(ms / 60000 % 60);
  out[6] = static_cast<int32_t>(ms / 1000 % 60);
  out[7] = static_cast<int32_t>(ms % 1000);
  return out;
}

IntArray AppData::GetCalendar(const IntArray& inAry, bool currentTimeZone) {
  return GetCalendar(inAry, GetTimeMillis(), currentTimeZone);
}

IntArray AppData::GetCalendar(int64_t time, bool currentTimeZone) {
  return GetCalendar(IntArray(), time, currentTimeZone);
}

int64_t AppData::GetCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                 int32_t second, int32_t ms, bool) {
  const int64_t m0 = int64_t{month} - 1;
  const int64_t y = year + FloorDiv(m0, 12);
  const int64_t m = sys::Mod(m0, int64_t{12}) + 1;
  const int64_t days = DaysFromCivil(y, m, 1) + (int64_t{day} - 1);
  const int64_t local =
      days * DAY_MS + int64_t{hour} * 3600000 + int64_t{minute} * 60000 + int64_t{second} * 1000 + ms;
  return local - timeZoneOffset();
}

int32_t AppData::GetTime(int32_t week, int32_t time) { return sys::Mod(week, 4) * 21600 + time / 4; }

int32_t AppData::CheckDate(int32_t year, int32_t month) const {
  const int32_t curYear = save_->ints[SAVEI_YEAR] + 1;
  const int32_t curMonth = save_->ints[SAVEI_MONTH] + 1;
  if (year != curYear) return year < curYear ? 1 : -1;
  if (month != curMonth) return month < curMonth ? 1 : -1;
  return 0;
}

String AppData::Replace(const String& text, const String& args) const {
  if (text.IsNull()) return text;
  String out = args.IsNull() ? text : StringUtil::Replace(text, args);
  const bool hasStrings = save_ && !save_->strs.IsNull() && save_->strs.Length() > 0;
  if (hasStrings) out = StringUtil::Replace(out, u"<name>", Untagged(save_->strs[SAVES_NAME]));
  if (hasStrings) {
    if (const auto leader = GetLeader()) {
      out = StringUtil::Replace(out, u"<lname>", Untagged(leader->name_));
      out = StringUtil::Replace(out, u"<lomit>", Untagged(leader->omit_));
    }
  }
  return out;
}

String AppData::Format(int64_t v, int32_t len, char16_t pad) {
  return StringUtil::FormatString(v, len, String(std::u16string(1, pad)));
}

String AppData::GetHttpErrorText() {
  const String text = orvel::Http::GetErrorText();
  return text.IsNull() ? Language::TranslateText(u"通信を許可し電波状況\nを確認して下さい", true) : text;
}

}  // namespace game
