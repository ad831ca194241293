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
#include "game/core/PlayerCalendar.h"
#include "game/data/Character.h"

namespace game {

using orvel::Language;
using orvel::StringUtil;

namespace {

constexpr int64_t DAY_MS = detail::DAY_MS;

}  // namespace

// Swaps angle brackets for their full-width forms, so that a name containing "<lname>" is shown as
// text and not filled in as a tag by the later steps of Replace.
String AppDataDrawing::Untagged(const String& text) {
  if (text.IsNull()) return text;
  return StringUtil::Replace(StringUtil::Replace(text, u"<", u"＜"), u">", u"＞");
}

// The digital form shows hours within the day and leaves out the days, so 25 hours read
// "01:00:00". The worded form keeps the largest unit and adds the next one only if it is not zero:
// 3725000 gives 1 hour and 2 minutes, without the 5 seconds.
String AppDataDrawing::GetTimeText(int64_t time, bool digital) {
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
  // Zero and negative times also end here, as 0 seconds.
  return Language::LT(u"<0>秒", s);
}

// Gives a single unit, rounded down: 119999 is 1 minute.
String AppDataDrawing::GetTimeTextUnit(int64_t time, bool useDay) {
  const int64_t t = std::max<int64_t>(time, 0);
  if (t < 60000) return Language::LT(u"<0>秒", t / 1000);
  if (t < 3600000) return Language::LT(u"<0>分", t / 60000);
  // With useDay hours run up to 25 hours, so exactly 24 hours still read as 24 hours and 25 as 1
  // day. Without it they run up to 100 hours, which then read as 4 days.
  if (t < (useDay ? int64_t{90000000} : int64_t{360000000})) return Language::LT(u"<0>時間", t / 3600000);
  return Language::LT(u"<0>日", t / DAY_MS);
}

// The order is milliseconds, seconds, minutes, hours, days, and GetTimeText relies on these
// positions. Negative times count as 0, and days are capped so that the cast to 32 bits cannot
// overflow.
std::array<int32_t, 5> AppDataDrawing::GetTimeElements(int64_t time) {
  const int64_t t = std::max<int64_t>(time, 0);
  const int64_t days = t / DAY_MS;
  return {static_cast<int32_t>(t % 1000), static_cast<int32_t>(t / 1000 % 60), static_cast<int32_t>(t / 60000 % 60),
          static_cast<int32_t>(t / 3600000 % 24),
          static_cast<int32_t>(std::min<int64_t>(days, std::numeric_limits<int32_t>::max()))};
}

int64_t AppDataRules::timeZoneOffset() const {
  // The id stays null without a system save or when its string list is too short to hold a zone;
  // it then falls through to UTC below.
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
    // Calendar calls ask for the offset each time, so the last unknown id is remembered to keep
    // the same warning from filling the log.
    warnedTimeZone_ = id;
    orvel::Log::Println(u"unknown time zone \"" + (id.IsNull() ? String(u"null") : id) + u"\": using UTC");
  }
  return 0;
}

IntArray AppDataDrawing::GetCalendar(const IntArray& inAry, int64_t time, bool) {
  // A given array needs room for eight entries; null asks for a new one.
  IntArray out = inAry.IsNull() ? IntArray(8) : inAry;
  const detail::LocalDate d = detail::LocalCalendar(time, timeZoneOffset());
  out[0] = d.year;
  out[1] = d.month;
  out[2] = d.day;
  out[3] = d.week;
  out[4] = d.hour;
  out[5] = d.minute;
  out[6] = d.second;
  out[7] = d.ms;
  return out;
}

IntArray AppDataDrawing::GetCalendar(const IntArray& inAry, bool currentTimeZone) {
  return GetCalendar(inAry, GetTimeMillis(), currentTimeZone);
}

IntArray AppDataDrawing::GetCalendar(int64_t time, bool currentTimeZone) {
  return GetCalendar(IntArray(), time, currentTimeZone);
}

// Takes the same zone offset as GetCalendar, so both directions agree on the zone.
int64_t AppDataDrawing::GetCalendarTime(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute,
                                 int32_t second, int32_t ms, bool) {
  return detail::LocalCalendarTime(year, month, day, hour, minute, second, ms, timeZoneOffset());
}

// Weeks repeat in a cycle of four, each 21600 long, and time is divided by 4 with the fraction
// dropped. Week 5 and time 400 give 21600 + 100 = 21700.
int32_t AppDataEvents::GetTime(int32_t week, int32_t time) { return sys::Mod(week, 4) * 21600 + time / 4; }

// Returns 1 for a month already past, -1 for one to come and 0 for the current one. The save
// counts year and month from 0 and the arguments from 1: with 2 and 5 saved, year 3 month 4 gives
// 1, year 3 month 6 gives 0 and year 4 month 1 gives -1.
int32_t AppDataDrawing::CheckDate(int32_t year, int32_t month) const {
  const int32_t curYear = save_->ints[SAVEI_YEAR] + 1;
  const int32_t curMonth = save_->ints[SAVEI_MONTH] + 1;
  if (year != curYear) return year < curYear ? 1 : -1;
  if (month != curMonth) return month < curMonth ? 1 : -1;
  return 0;
}

String AppDataDrawing::Replace(const String& text, const String& args) const {
  if (text.IsNull()) return text;
  // args goes in first, so that tags it brings along are filled in by the steps below.
  String out = args.IsNull() ? text : StringUtil::Replace(text, args);
  const bool hasStrings = save_ && !save_->strs.IsNull() && save_->strs.Length() > 0;
  if (hasStrings) out = StringUtil::Replace(out, u"<name>", Untagged(save_->strs[SAVES_NAME]));
  if (hasStrings) {
    // Without a leader the two leader tags stay in the text as they are.
    if (const auto leader = GetLeader()) {
      out = StringUtil::Replace(out, u"<lname>", Untagged(leader->name_));
      out = StringUtil::Replace(out, u"<lomit>", Untagged(leader->omit_));
    }
  }
  return ReplaceTeamRating(out);
}

String AppDataDrawing::Format(int64_t v, int32_t len, char16_t pad) {
  return StringUtil::FormatString(v, len, String(std::u16string(1, pad)));
}

// The fixed message stands in only when Http has no error text of its own, that is, when it
// returns null.
String AppDataDrawing::GetHttpErrorText() {
  const String text = orvel::Http::GetErrorText();
  return text.IsNull() ? Language::TranslateText(u"通信を許可し電波状況\nを確認して下さい", true) : text;
}

}  // namespace game
