/*
 * Tests a Java-style calendar built on .NET-style date-times, together with its dates, time zones
 * and locales. A calendar holds an absolute instant in UTC milliseconds and a zone; reading a
 * field or formatting adds the zone's offset, and setting a field works on that local time before
 * converting back. Most tests therefore fix an instant with Utc, build a calendar with At, and
 * compare either local fields or the resulting milliseconds. The locale tests at the end redirect
 * the preference store to a temporary folder, because the default locale can depend on a stored
 * setting.
 */
#include "framework/runtime/lang/JCalendar.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/runtime/lang/JDate.h"
#include "framework/runtime/lang/JLocale.h"
#include "framework/runtime/lang/JTimeZone.h"

using namespace orvel;

namespace {

// Milliseconds, the unit of the calendar's instants.
constexpr int64_t kHour = 3600000;
constexpr int64_t kDay = 24 * kHour;

// A calendar in a zone at the instant of a local date-time given in UTC
// milliseconds of that wall clock.
JCalendarPtr At(const char16_t* zone, int64_t millis) {
  auto cal = JCalendar::GetInstance(JTimeZone::GetTimeZone(zone));
  // The millisecond count is an absolute instant; the zone changes how it reads, not what it is. A
  // test that wants a given Tokyo wall clock has to subtract nine hours itself.
  cal->SetTimeInMillis(millis);
  return cal;
}

// Milliseconds of a UTC date-time.
int64_t Utc(int32_t y, int32_t mo, int32_t d, int32_t h = 0, int32_t mi = 0, int32_t s = 0, int32_t ms = 0) {
  // The month here counts from 1, unlike the calendar's MONTH field, which counts from 0: March is
  // 3 in Utc and 2 in Get.
  return JDate(sys::DateTime(y, mo, d, h, mi, s, ms, sys::DateTimeKind::Utc)).GetTime();
}

}  // namespace

// Tokyo is nine hours ahead, so instant zero reads 09:00 on the same Thursday.
TEST(JCalendar, TokyoAtInstantZero) {
  const auto cal = At(u"Asia/Tokyo", 0);
  EXPECT_EQ(cal->Get(JCalendar::YEAR), 1970);
  EXPECT_EQ(cal->Get(JCalendar::MONTH), JCalendar::JANUARY);
  EXPECT_EQ(cal->Get(JCalendar::DATE), 1);
  EXPECT_EQ(cal->Get(JCalendar::HOUR_OF_DAY), 9);
  EXPECT_EQ(cal->Get(JCalendar::DAY_OF_WEEK), JCalendar::THURSDAY);
  EXPECT_EQ(cal->Get(JCalendar::AM_PM), JCalendar::AM);
  EXPECT_EQ(cal->GetString(u"[YYYY]/[MM]/[DD] [HH]:[mm]:[ss] [w][wj]"), String(u"1970/01/01 09:00:00 Thu.木"));
}

TEST(JCalendar, FieldsOfTheLocalTime) {
  // 2024-03-10 23:45:30.250 UTC is 2024-03-11 08:45:30.250 in Tokyo (a Monday)
  // and 2024-03-10 18:45:30.250 in New York (a Sunday, no daylight saving).
  const int64_t t = Utc(2024, 3, 10, 23, 45, 30, 250);
  struct Case {
    int32_t field;
    int32_t tokyo, newYork;
  };
  // The day of the year counts from 1: 31 + 29 + 11 = 71 in Tokyo. Weekdays start with Sunday as
  // 1, and AM_PM is 0 or 1. HOUR is the twelve-hour reading, so 18 o'clock in New York gives 6.
  const Case cases[] = {
      {JCalendar::YEAR, 2024, 2024},     {JCalendar::MONTH, 2, 2},          {JCalendar::DAY_OF_MONTH, 11, 10},
      {JCalendar::DAY_OF_YEAR, 71, 70},  {JCalendar::DAY_OF_WEEK, 2, 1},    {JCalendar::AM_PM, 0, 1},
      {JCalendar::HOUR, 8, 6},           {JCalendar::HOUR_OF_DAY, 8, 18},   {JCalendar::MINUTE, 45, 45},
      {JCalendar::SECOND, 30, 30},       {JCalendar::MILLISECOND, 250, 250},
  };
  const auto tokyo = At(u"Asia/Tokyo", t);
  const auto newYork = At(u"America/New_York", t);
  for (const Case& c : cases) {
    EXPECT_EQ(tokyo->Get(c.field), c.tokyo) << c.field;
    EXPECT_EQ(newYork->Get(c.field), c.newYork) << c.field;
  }
}

TEST(JCalendar, FormatsTokens) {
  struct Case {
    int64_t millis;
    const char16_t* format;
    const char16_t* expected;
  };
  // Subtracted from the Utc values so that the arguments in the table read as Tokyo wall clock
  // time.
  const int64_t tokyo = 9 * kHour;  // local wall clock = UTC + 9 h
  // The twelve-hour tokens run from 0 to 11, so half past noon prints "0PM" and not "12PM".
  // Doubled letters pad to two digits, [ms] to three and [YYYY] to four. An unknown token such as
  // [x] and an unclosed bracket are copied through unchanged, and a token may occur more than
  // once.
  const Case cases[] = {
      {Utc(2024, 5, 6) - tokyo, u"[YY]", u"24"},
      {Utc(2005, 5, 6) - tokyo, u"[YY]/[M]/[D]", u"05/5/6"},
      {Utc(2024, 1, 1, 12, 30) - tokyo, u"[h][ap]", u"0PM"},
      {Utc(2024, 1, 1, 23, 5) - tokyo, u"[hh]:[m] [ap] [H]", u"11:5 PM 23"},
      {Utc(2024, 1, 1, 3, 4, 5, 7) - tokyo, u"[ms] [s] [ss] [HH]", u"007 5 05 03"},
      {Utc(2024, 1, 6) - tokyo, u"[w] [we] [wj]", u"Sat. Sat. 土"},
      {0, u"[tz]|[tzs]|[tzd]", u"Asia/Tokyo|Asia/Tokyo|Asia/Tokyo"},
      {1234, u"[date]", u"1234"},
      {Utc(2024, 1, 1) - tokyo, u"[YYYY][YYYY] [x] [", u"20242024 [x] ["},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(At(u"Asia/Tokyo", c.millis)->GetString(c.format), String(c.expected)) << String(c.format).ToUtf8();
  }
  const auto early = At(u"UTC", Utc(33, 1, 1));
  EXPECT_EQ(early->GetString(u"[YYYY]"), String(u"0033"));
}

// Set adds the difference between the new and the current value, so values outside a field's range
// roll over. With HOUR at 9 for 21:00, setting 2 moves by -7 hours to 14:00, staying in the
// afternoon. Setting DATE to 0 on the 15th goes back 15 days. Months and years are different: a
// day the target month lacks is cut to its last day, so 31 January becomes 28 or 29 February.
TEST(JCalendar, SetMovesByTheDifference) {
  struct Case {
    const char* name;
    int64_t from;  // UTC, calendar in UTC
    int32_t field, value;
    int64_t to;
  };
  const Case cases[] = {
      {"month end clamped", Utc(2023, 1, 31, 10), JCalendar::MONTH, 1, Utc(2023, 2, 28, 10)},
      {"month end clamped in a leap year", Utc(2024, 1, 31), JCalendar::MONTH, 1, Utc(2024, 2, 29)},
      {"year from a leap day", Utc(2024, 2, 29), JCalendar::YEAR, 2025, Utc(2025, 2, 28)},
      {"date 0 is the last of the previous month", Utc(2024, 3, 15, 6), JCalendar::DATE, 0, Utc(2024, 2, 29, 6)},
      {"date 32 in January rolls over", Utc(2024, 1, 10), JCalendar::DATE, 32, Utc(2024, 2, 1)},
      {"month 12 is January next year", Utc(2024, 5, 5), JCalendar::MONTH, 12, Utc(2025, 1, 5)},
      {"day of year 1 keeps the time", Utc(2024, 8, 20, 13, 14, 15), JCalendar::DAY_OF_YEAR, 1, Utc(2024, 1, 1, 13, 14, 15)},
      {"day of week within the week", Utc(2024, 1, 3), JCalendar::DAY_OF_WEEK, JCalendar::SUNDAY, Utc(2023, 12, 31)},
      {"pm moves twelve hours", Utc(2024, 1, 1, 9), JCalendar::AM_PM, JCalendar::PM, Utc(2024, 1, 1, 21)},
      {"hour of twelve", Utc(2024, 1, 1, 21), JCalendar::HOUR, 2, Utc(2024, 1, 1, 14)},
      {"minute 60 rolls over", Utc(2024, 1, 1, 5, 10), JCalendar::MINUTE, 60, Utc(2024, 1, 1, 6, 0)},
      {"second", Utc(2024, 1, 1, 0, 0, 30), JCalendar::SECOND, -1, Utc(2023, 12, 31, 23, 59, 59)},
      {"millisecond", Utc(2024, 1, 1, 0, 0, 0, 5), JCalendar::MILLISECOND, 999, Utc(2024, 1, 1, 0, 0, 0, 999)},
  };
  for (const Case& c : cases) {
    // A fresh calendar per row, because Set changes the calendar in place.
    const auto cal = At(u"UTC", c.from);
    cal->Set(c.field, c.value);
    EXPECT_EQ(cal->GetTimeInMillis(), c.to) << c.name;
  }
}

TEST(JCalendar, SetWorksOnTheLocalDate) {
  // 2024-01-31 20:00 UTC is already 2024-02-01 05:00 in Tokyo.
  const auto cal = At(u"Asia/Tokyo", Utc(2024, 1, 31, 20));
  // 10:20:30 in Tokyo is 01:20:30 UTC. The 31st has to survive although the calendar starts in
  // February, which has no such day.
  cal->Set(2024, JCalendar::MARCH, 31, 10, 20, 30);
  EXPECT_EQ(cal->GetTimeInMillis(), Utc(2024, 3, 31, 1, 20, 30));
  // The shorter forms leave the fields they don't name alone: this one keeps 10:20:30, and the one
  // with hour and minute below keeps the 30 seconds.
  cal->Set(2024, JCalendar::JANUARY, 15);
  EXPECT_EQ(cal->GetString(u"[YYYY]-[MM]-[DD] [HH]:[mm]:[ss]"), String(u"2024-01-15 10:20:30"));
  cal->Set(2023, JCalendar::DECEMBER, 1, 0, 0);
  EXPECT_EQ(cal->GetString(u"[YYYY]-[MM]-[DD] [HH]:[mm]:[ss]"), String(u"2023-12-01 00:00:30"));
}

TEST(JCalendar, AddMovesAhead) {
  const auto cal = At(u"Asia/Tokyo", 0);
  cal->Add(JCalendar::HOUR_OF_DAY, 30);
  EXPECT_EQ(cal->GetTimeInMillis(), 30 * kHour);
  cal->Add(JCalendar::DATE, -2);
  // 30 hours less 48 is -18 hours, so the instant is negative; times before 1970 are valid.
  EXPECT_EQ(cal->GetTimeInMillis(), 30 * kHour - 2 * kDay);
  cal->SetTimeInMillis(0);
  cal->Add(JCalendar::MILLISECOND, INT32_MAX);  // no wrap of the sum
  EXPECT_EQ(cal->GetTimeInMillis(), INT32_MAX);
}

// A failed call must leave the calendar as it was, which is why the instant is read again after
// the errors.
TEST(JCalendar, UnsupportedFieldsAndRangeErrorsChangeNothing) {
  const auto cal = At(u"UTC", 5000);
  for (int32_t field : {0, 3, 4, 8, 15, -1}) {
    EXPECT_THROW(cal->Get(field), sys::NotSupportedException) << field;
    EXPECT_THROW(cal->Set(field, 1), sys::NotSupportedException) << field;
  }
  // Date-times cover the years 1 to 9999. Year 10000 is past the end, and 1970 - 1970 gives year
  // 0, just before the start.
  EXPECT_THROW(cal->Set(JCalendar::YEAR, 10000), sys::ArgumentOutOfRangeException);
  EXPECT_THROW(cal->Add(JCalendar::YEAR, -1970), sys::ArgumentOutOfRangeException);
  EXPECT_EQ(cal->GetTimeInMillis(), 5000);
  EXPECT_THROW(cal->SetTimeInMillis(INT64_MAX), sys::ArgumentOutOfRangeException);
  EXPECT_EQ(cal->GetTimeInMillis(), 5000);
}

TEST(JCalendar, SharesTheDateItIsGiven) {
  const auto cal = At(u"UTC", 0);
  auto date = std::make_shared<JDate>(int64_t{1000});
  // SetTime keeps the given JDate object itself, so a later change to the calendar shows in the
  // caller's date. GetTime works the other way and returns a copy, so changing that leaves the
  // calendar at 2000.
  cal->SetTime(date);
  cal->SetTimeInMillis(2000);
  EXPECT_EQ(date->GetTime(), 2000);
  const JDatePtr copy = cal->GetTime();
  copy->SetTime(int64_t{3000});
  EXPECT_EQ(cal->GetTimeInMillis(), 2000);
}

// The zone plays no part: Tokyo and UTC calendars at 1000 ms are equal, and neither is after the
// other.
TEST(JCalendar, ComparesInstants) {
  const auto a = At(u"Asia/Tokyo", 1000);
  const auto b = At(u"UTC", 1000);
  const auto c = At(u"UTC", 2000);
  EXPECT_TRUE(a->Equals(b.get()));
  EXPECT_FALSE(a->Equals(c.get()));
  EXPECT_TRUE(c->After(a.get()));
  EXPECT_FALSE(a->After(b.get()));
  EXPECT_TRUE(a->Before(c.get()));
  const JDate date(int64_t{0});
  // Although 2000 is later than 0, a JDate is not a calendar, and comparing with another class
  // gives false.
  EXPECT_FALSE(c->After(&date));
  EXPECT_FALSE(a->Before(&date));
  EXPECT_FALSE(a->Equals(&date));
  EXPECT_FALSE(a->Before(nullptr));
}

TEST(JCalendar, ZonesAreLookedUpAgain) {
  const auto cal = At(u"Asia/Kolkata", 0);
  const JTimeZonePtr zone = cal->GetTimeZone();
  EXPECT_EQ(zone->GetID(), String(u"Asia/Kolkata"));
  // 19800000 ms is five and a half hours; offsets needn't be whole hours, and Kathmandu below adds
  // another quarter.
  EXPECT_EQ(zone->UtcOffset(), 19800000);
  EXPECT_EQ(cal->GetString(u"[HH]:[mm]"), String(u"05:30"));
  // Changing the zone keeps the instant and moves the local reading, here from 05:30 to 05:45.
  cal->SetTimeZone(JTimeZone::GetTimeZone(u"Asia/Kathmandu"));
  EXPECT_EQ(cal->GetString(u"[HH]:[mm]"), String(u"05:45"));
}

TEST(JCalendar, NowComesFromTheInstalledClock) {
  // 15:00 UTC is midnight of the next day in Tokyo, so the date checks fail if the default zone
  // isn't applied. The clock stays installed until this object goes out of scope.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(Utc(2030, 6, 1, 15)));
  const auto cal = JCalendar::GetInstance();
  EXPECT_EQ(cal->GetTimeZone()->GetID(), String(u"Asia/Tokyo"));
  EXPECT_EQ(cal->GetString(u"[YYYY]/[MM]/[DD] [HH]"), String(u"2030/06/02 00"));
  EXPECT_EQ(JDate().GetTime(), Utc(2030, 6, 1, 15));
}

// Clear aims for local midnight on 1 January of year 1. In New York that is 05:00 UTC and can be
// represented. In Tokyo it would lie nine hours before the earliest date-time, so the instant
// stops at tick 0, which reads as 09:00 there.
TEST(JCalendar, ClearGoesToTheFirstInstantOfTheZone) {
  const auto west = At(u"America/New_York", 0);
  west->Clear();
  EXPECT_EQ(west->GetString(u"[YYYY]-[MM]-[DD] [HH]:[mm]"), String(u"0001-01-01 00:00"));
  const auto east = At(u"Asia/Tokyo", 0);
  east->Clear();
  EXPECT_EQ(east->GetTime()->GetDateTime().Ticks(), 0);
  EXPECT_EQ(east->Get(JCalendar::YEAR), 1);
  EXPECT_EQ(east->Get(JCalendar::HOUR_OF_DAY), 9);
}

TEST(JDate, EqualityIsTheSameInstantToTheMillisecond) {
  const JDate a(int64_t{86400000 + 5});
  const JDate b(int64_t{86400000 + 5});
  const JDate otherDay(int64_t{2 * 86400000 + 5});
  EXPECT_TRUE(a.Equals(&b));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  EXPECT_FALSE(a.Equals(&otherDay));
  EXPECT_FALSE(a.Equals(nullptr));
  // A tick is 100 ns and a millisecond has 10,000 of them, so 9999 extra ticks still fall within
  // the same millisecond.
  const JDate subMillisecond(sys::DateTime(a.GetDateTime().Ticks() + 9999, sys::DateTimeKind::Utc));
  EXPECT_TRUE(a.Equals(&subMillisecond));
  EXPECT_EQ(JDate(int64_t{-1}).GetTime(), -1);
  const JDate beforeEpoch(sys::DateTime(JDate::UNIX_TIME.Ticks() - 5, sys::DateTimeKind::Utc));
  EXPECT_EQ(beforeEpoch.GetTime(), 0);  // cut toward zero
  const auto clone = a.Clone();
  EXPECT_TRUE(clone->Equals(&a));
  EXPECT_NE(clone.get(), &a);
  // The millisecond count is checked against the range of date-times at construction, so an
  // extreme value raises an error rather than wrapping round.
  EXPECT_THROW(JDate(int64_t{INT64_MIN}), sys::ArgumentOutOfRangeException);
}

TEST(JTimeZone, BuiltFromTheOffsetTable) {
  const auto tokyo = JTimeZone::GetTimeZone(u"Asia/Tokyo");
  ASSERT_TRUE(tokyo);
  EXPECT_EQ(tokyo->UtcOffset(), 32400000);
  EXPECT_EQ(tokyo->ToString(), String(u"Asia/Tokyo"));
  EXPECT_EQ(tokyo->GetTimeZoneInfo()->DisplayName(), String(u"Asia/Tokyo"));
  EXPECT_EQ(tokyo->GetTimeZoneInfo()->BaseUtcOffsetMillis(), 32400000);
  const auto unknown = JTimeZone::GetTimeZone(u"Nowhere/Special");
  ASSERT_TRUE(unknown);  // an unknown id is UTC, not null
  EXPECT_EQ(unknown->UtcOffset(), 0);
  // The lookup answers null for a null or empty id, while the constructor raises an error for an
  // empty one. Callers of GetTimeZone therefore have to handle null, though not for an unknown
  // name.
  EXPECT_EQ(JTimeZone::GetTimeZone(String()), nullptr);
  EXPECT_EQ(JTimeZone::GetTimeZone(u""), nullptr);
  EXPECT_THROW(JTimeZone(u""), sys::ArgumentException);
  EXPECT_EQ(JTimeZone::GetDefault()->GetID(), String(u"Asia/Tokyo"));
  EXPECT_NE(JTimeZone::GetDefault(), JTimeZone::GetDefault());  // a new zone each call
  const auto clone = tokyo->Clone();
  EXPECT_EQ(clone->GetID(), tokyo->GetID());
  EXPECT_NE(clone.get(), tokyo.get());
}

TEST(JLocale, TextsAndEquality) {
  // With no country the text is the language alone, without a trailing hyphen.
  EXPECT_EQ(JLocale(u"ja").ToString(), String(u"ja"));
  EXPECT_EQ(JLocale(u"ja", u"JP").ToString(), String(u"ja-JP"));
  EXPECT_EQ(JLocale::ROOT->ToString(), String(u""));
  EXPECT_EQ(JLocale::CHINESE->GetCountry(), String(u""));
  EXPECT_EQ(JLocale::UK->ToString(), String(u"en-GB"));
  // The operators on locale pointers compare language and country, not addresses, so a newly made
  // zh-TW equals the constant. They also accept null on either side.
  EXPECT_TRUE(JLocale::PRC == JLocale::CHINA);
  EXPECT_TRUE(JLocale::TAIWAN == std::make_shared<const JLocale>(u"zh", u"TW"));
  EXPECT_TRUE(JLocale::JAPAN != JLocale::JAPANESE);
  EXPECT_TRUE(JLocale::US != std::make_shared<const JLocale>(u"en", u"us"));  // exact comparison
  const JLocalePtr none;
  EXPECT_TRUE(none == nullptr);
  EXPECT_TRUE(none != JLocale::ROOT);
  EXPECT_TRUE(JLocale::ROOT != none);
  EXPECT_EQ(JLocale::KOREA->GetHashCode(), JLocale(u"ko", u"KR").GetHashCode());
}

namespace {

// The default locale depends on a global setting, a stored preference and a cached object, so the
// fixture isolates all three and restores the setting afterwards.
class JLocaleDefault : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    folder_ = std::filesystem::temp_directory_path() / ("jlocale-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    engine::PreferenceStore::SetFolder(folder_);
    engine::PreferenceStore::DeleteAll();
    editor_ = Config::OMBRA_EDITOR.load();
    JLocale::ResetForTest();
  }
  void TearDown() override {
    Config::OMBRA_EDITOR = editor_;
    engine::PreferenceStore::DeleteAll();
    JLocale::ResetForTest();
    std::error_code ignored;
    // The error-code form doesn't throw, so a folder that can't be removed doesn't fail the test.
    std::filesystem::remove_all(folder_, ignored);
  }
  std::filesystem::path folder_;
  bool editor_ = true;
};

}  // namespace

TEST_F(JLocaleDefault, DeviceLocaleOffTheDevice) {
  Config::OMBRA_EDITOR = false;
  // Stored on purpose to show that it is ignored while OMBRA_EDITOR is false.
  engine::PreferenceStore::SetString(u"LANGUAGE_EMULATION", u"en-US");
  const JLocalePtr locale = JLocale::GetDefault();
  EXPECT_EQ(locale->ToString(), String(u"ja-JP"));
  EXPECT_EQ(JLocale::GetDefault().get(), locale.get());  // the same object later
}

TEST_F(JLocaleDefault, EditorEmulatesALanguage) {
  struct Case {
    const char16_t* emulation;
    const char16_t* language;
    const char16_t* country;
  };
  // The first part is the language and the second the country; further parts are dropped, so
  // "zh-TW-x" is zh and TW. A lone language has an empty country, and an empty setting falls back
  // to ja-JP.
  const Case cases[] = {
      {u"en-US", u"en", u"US"},
      {u"zh-TW-x", u"zh", u"TW"},
      {u"fr", u"fr", u""},
      {u"", u"ja", u"JP"},
  };
  Config::OMBRA_EDITOR = true;
  for (const Case& c : cases) {
    // GetDefault keeps the locale it first made, so without this reset the later rows would still
    // see en-US.
    JLocale::ResetForTest();
    engine::PreferenceStore::SetString(u"LANGUAGE_EMULATION", c.emulation);
    const JLocalePtr locale = JLocale::GetDefault();
    EXPECT_EQ(locale->GetLanguage(), String(c.language)) << String(c.emulation).ToUtf8();
    EXPECT_EQ(locale->GetCountry(), String(c.country)) << String(c.emulation).ToUtf8();
  }
}
