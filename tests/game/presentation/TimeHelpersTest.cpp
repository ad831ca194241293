// Durations as text, calendars in the player's fixed zone under a virtual
// clock, the day clock and the filling of names into dialogue.

#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "game/core/AppData.h"
#include "game/data/Character.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;
using game::IntArray;
using orvel::String;

// Checks AppData's time helpers, with durations written in milliseconds through these units. The
// TimeText and DayClock tests call static functions and need no world. The Calendar tests run in a
// game world with fresh saves and a virtual clock: the zone comes from the system save, while the
// clock offset, the game date and the player's name come from the game save. Most expectations sit
// right at a boundary, such as a unit that is zero, the last second of a day or a month that
// overflows.
constexpr int64_t S = 1000, M = 60 * S, H = 60 * M, D = 24 * H;

// The second unit is the one directly below the largest, and it is left out when zero. So a day
// and a minute reads as one day, and the minute does not move up. Negative times count as zero.
TEST(TimeText, WordsTakeTheTwoLargestUnitsAndDigitalDropsTheDays) {
  struct Case {
    int64_t time;
    const char16_t* words;
  } cases[] = {
      {D + H + M + S, u"1日と1時間"}, {D + M, u"1日"},     {H, u"1時間"},      {H + 5 * M + 3 * S, u"1時間と5分"},
      {59 * S, u"59秒"},              {0, u"0秒"},          {-5 * H, u"0秒"},   {2 * M + 30 * S, u"2分と30秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(AppData::GetTimeText(c.time), String(c.words));
  }
  EXPECT_EQ(AppData::GetTimeText(D + H + M + S, true), String(u"01:01:01"));
  EXPECT_EQ(AppData::GetTimeText(25 * H, true), String(u"01:00:00"));
  EXPECT_EQ(AppData::GetTimeText(-1, true), String(u"00:00:00"));
}

// With useDay the switch comes at 25 hours, otherwise at 100, so 24 hours still reads as hours in
// both modes. Parts of a unit are cut off: 100 hours is 4 days, and one millisecond short of an
// hour is 59 minutes.
TEST(TimeText, OneUnitSwitchesToDaysAt25Or100Hours) {
  struct Case {
    int64_t time;
    bool useDay;
    const char16_t* text;
  } cases[] = {
      {D, true, u"24時間"},         {D, false, u"24時間"},       {25 * H, true, u"1日"},
      {25 * H, false, u"25時間"},   {100 * H, false, u"4日"},     {59 * S + 999, false, u"59秒"},
      {M, false, u"1分"},           {H - 1, false, u"59分"},      {-M, true, u"0秒"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(AppData::GetTimeTextUnit(c.time, c.useDay), String(c.text));
  }
}

TEST(TimeText, ElementsSplitADuration) {
  // The elements run from the smallest unit up: milliseconds, seconds, minutes, hours, days.
  EXPECT_EQ(AppData::GetTimeElements(3 * D + 4 * H + 5 * M + 6 * S + 7), (std::array<int32_t, 5>{7, 6, 5, 4, 3}));
  EXPECT_EQ(AppData::GetTimeElements(-100), (std::array<int32_t, 5>{0, 0, 0, 0, 0}));
}

TEST(DayClock, FourWeeksMakeADayAndZonesWrapPastMidnight) {
  // A week covers a quarter of the day, 21600 seconds, and its own seconds are divided by 4. Week
  // 5 counts as 5 mod 4 = 1, so the result is 21600 + 86399 / 4 = 21600 + 21599 = 43199.
  EXPECT_EQ(AppData::GetTime(5, 86399), 43199);
  EXPECT_EQ(AppData::GetTime(4, 0), 0);
  EXPECT_EQ(AppData::GetTime(3, 86399), 3 * 21600 + 21599);
  // The start hour belongs to the zone and the end hour does not. A zone from 22 to 2 holds 23 and
  // 1 but not 2.
  EXPECT_TRUE(AppData::CheckTimeZone(23, 22, 2));
  EXPECT_TRUE(AppData::CheckTimeZone(1, 22, 2));
  EXPECT_FALSE(AppData::CheckTimeZone(2, 22, 2));
  EXPECT_TRUE(AppData::CheckTimeZone(10, 10, 12));
  EXPECT_FALSE(AppData::CheckTimeZone(12, 10, 12));
  EXPECT_EQ(AppData::FrameToMilliSecond(3), 150);
  EXPECT_EQ(AppData::Format(7, 3, u'0'), String(u"007"));
  // The width is a minimum, so longer numbers are not cut.
  EXPECT_EQ(AppData::Format(12345, 3, u'0'), String(u"12345"));
}

class Calendar : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().sysSave_ = AppData::NewSystemSave();
    App().save_ = AppData::NewGameSave();
  }
  void Zone(const char16_t* id) { App().sysSave_->strs[AppData::SYSSAVES_TIMEZONE] = String(id); }

  // Must stay declared before scoped_, which is built from it, as members are initialised in order
  // of declaration.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(0);
  sys::ScopedClock scoped_{clock_};
};

// 2024-02-29 23:30:15.250 UTC, a Thursday.
constexpr int64_t LEAP_NIGHT = 1709249415250;

TEST_F(Calendar, FieldsFollowThePlayersZone) {
  AppData& app = App();
  struct Case {
    const char16_t* zone;
    std::array<int32_t, 8> fields;
  } cases[] = {
      {u"Asia/Tokyo", {2024, 3, 1, 5, 8, 30, 15, 250}},
      {u"America/New_York", {2024, 2, 29, 4, 18, 30, 15, 250}},
      {u"UTC", {2024, 2, 29, 4, 23, 30, 15, 250}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(String(c.zone).ToUtf8());
    Zone(c.zone);
    const IntArray f = app.GetCalendar(LEAP_NIGHT, false);
    ASSERT_EQ(f.Length(), 8);
    for (int32_t i = 0; i < 8; ++i) EXPECT_EQ(f[i], c.fields[static_cast<size_t>(i)]) << i;
    // Converts back without f[3], the weekday, since the date already fixes it. Getting the same
    // instant shows that both directions use the same zone.
    EXPECT_EQ(app.GetCalendarTime(f[0], f[1], f[2], f[4], f[5], f[6], f[7], false), LEAP_NIGHT);
  }
}

TEST_F(Calendar, NowComesFromTheGameClockAndACallersArrayIsFilled) {
  AppData& app = App();
  Zone(u"Asia/Tokyo");
  clock_->Set(0);
  // The game's now is the clock plus this offset: 0 + 15 hours UTC, which is midnight in Tokyo, 9
  // hours ahead.
  app.save_->lngs[AppData::SAVEL_OFFSETTIME] = 15 * H;
  // Longer than the 8 fields, so the marker in slot 9 shows that the tail is left alone.
  IntArray mine(10);
  mine[9] = 77;
  const IntArray out = app.GetCalendar(mine, false);
  EXPECT_EQ(out[1], 1);
  EXPECT_EQ(mine[2], 2);  // 1970-01-01 15:00 UTC is the 2nd in Tokyo
  EXPECT_EQ(mine[3], 5);  // a Friday
  EXPECT_EQ(mine[4], 0);
  EXPECT_EQ(mine[9], 77);
  // A negative instant counts as the epoch.
  EXPECT_EQ(app.GetCalendar(-5 * D, false)[0], 1970);
}

TEST_F(Calendar, OutOfRangeFieldsCarryAndUnknownZonesCountAsUtc) {
  AppData& app = App();
  Zone(u"America/New_York");
  EXPECT_EQ(app.GetCalendarTime(2023, 13, 1, 0, 0, 0, 0, false), app.GetCalendarTime(2024, 1, 1, 0, 0, 0, 0, false));
  EXPECT_EQ(app.GetCalendarTime(2024, 2, 30, 0, 0, 0, 0, false), app.GetCalendarTime(2024, 3, 1, 0, 0, 0, 0, false));
  EXPECT_EQ(app.GetCalendarTime(1970, 1, 1, 0, 0, 0, 0, false), 5 * H);
  Zone(u"Mars/Olympus");
  EXPECT_EQ(app.GetCalendar(LEAP_NIGHT, false)[4], 23);
  EXPECT_EQ(app.GetCalendarTime(1970, 1, 1, 9, 0, 0, 0, false), 9 * H);
}

TEST_F(Calendar, CheckDateComparesYearFirst) {
  AppData& app = App();
  app.save_->ints[AppData::SAVEI_YEAR] = 0;
  app.save_->ints[AppData::SAVEI_MONTH] = 3;
  // The save counts year and month from 0 and the arguments from 1, so 0 and 3 match (1, 4). The
  // result is 1 when the saved date is later than the given one and -1 when it is earlier. (2, 1)
  // gives -1 although its month is smaller.
  EXPECT_EQ(app.CheckDate(1, 4), 0);
  EXPECT_EQ(app.CheckDate(1, 2), 1);
  EXPECT_EQ(app.CheckDate(2, 1), -1);
  EXPECT_EQ(app.CheckDate(0, 12), 1);
  EXPECT_EQ(app.CheckDate(1, 5), -1);
  app.save_->ints[AppData::SAVEI_WEEK] = 6;
  // Week 6 counts as 2, which gives 43200, and 16080 / 4 = 4020 seconds are added. The sum of
  // 47220 is 13:07, hence minute 7.
  app.save_->ints[AppData::SAVEI_TIME] = 4 * 3600 + 4 * 60 * 7;
  EXPECT_EQ(app.GetTime(), 2 * 21600 + 3600 + 420);
  EXPECT_EQ(app.GetMinute(), 7);
}

TEST_F(Calendar, ReplaceFillsArgumentsNamesAndTheLeaderWithoutLettingNamesAddTags) {
  AppData& app = App();
  app.save_->strs[AppData::SAVES_NAME] = String(u"<co=255,0,0>Ace</co>");
  // Arguments are split at the tab. The angle brackets in the name become full-width ones, so its
  // colour tag is shown as text.
  EXPECT_EQ(app.Replace(u"<0>と<1>、<name>", u"A\tB"), String(u"AとB、＜co=255,0,0＞Ace＜/co＞"));
  // Without a leader the leader's names stay as written.
  EXPECT_EQ(app.Replace(u"<lname>/<lomit>", String()), String(u"<lname>/<lomit>"));
  app.characters_ = sys::Array<std::shared_ptr<game::Character>>(AppData::CHARA_LEADER + 1);
  auto leader = std::make_shared<game::Character>(AppData::CHARA_LEADER);
  leader->name_ = u"Hayate";
  leader->omit_ = u"Ha";
  app.characters_[AppData::CHARA_LEADER] = leader;
  EXPECT_EQ(app.Replace(u"<lname> (<lomit>) <lname>", String()), String(u"Hayate (Ha) Hayate"));
  app.save_.reset();
  EXPECT_EQ(app.Replace(u"<name>", String()), String(u"<name>"));
}

}  // namespace
}  // namespace gametest
