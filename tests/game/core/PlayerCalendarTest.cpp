/*
 * Checks the conversion between instants in milliseconds and local calendar fields, and the
 * look-up of the player's time zone. The conversion takes the zone as an offset in milliseconds,
 * so its tests need no application and can go from fields to an instant and back. The zone tests
 * use an application whose system save holds the zone's name; PlayerZoneOffset turns that name
 * into the offset the conversion expects.
 */
#include "game/core/PlayerCalendar.h"

#include <gtest/gtest.h>

#include "tests/support/game/CalendarKit.h"

namespace {

using game::detail::DAY_MS;
using game::detail::HOUR_MS;
using game::detail::LocalCalendar;
using game::detail::LocalCalendarTime;
using game::detail::LocalDate;

TEST(PlayerCalendarTest, FieldsOfAnInstantInBothZones) {
  // 2026-03-01 02:30 UTC is 11:30 on Sunday in Tokyo, 21:30 on Saturday the
  // 28th of February in New York.
  const int64_t t = LocalCalendarTime(2026, 3, 1, 2, 30, 0, 0, 0);
  struct Case {
    int64_t offset;
    LocalDate want;
  } cases[] = {
      {gametest::kTokyo, {2026, 3, 1, 0, 11, 30, 0, 0}},
      {gametest::kNewYork, {2026, 2, 28, 6, 21, 30, 0, 0}},
  };
  for (const Case& c : cases) {
    const LocalDate d = LocalCalendar(t, c.offset);
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(d.year, c.want.year);
    EXPECT_EQ(d.month, c.want.month);
    EXPECT_EQ(d.day, c.want.day);
    EXPECT_EQ(d.week, c.want.week);
    EXPECT_EQ(d.hour, c.want.hour);
    EXPECT_EQ(d.minute, c.want.minute);
    // The way back must give the same instant. Seconds and milliseconds are passed as 0, which
    // works because the instant was built on a full minute.
    EXPECT_EQ(LocalCalendarTime(d.year, d.month, d.day, d.hour, d.minute, 0, 0, c.offset), t);
  }
}

TEST(PlayerCalendarTest, MonthsAndDaysRollOver) {
  EXPECT_EQ(LocalCalendarTime(2025, 13, 1, 0, 0, 0, 0, 0), LocalCalendarTime(2026, 1, 1, 0, 0, 0, 0, 0));
  // 2024 is a leap year with 29 days in February, so the 30th runs over into March 1. Day 0 goes
  // the other way, to the last day of the month before.
  EXPECT_EQ(LocalCalendarTime(2024, 2, 30, 0, 0, 0, 0, 0), LocalCalendarTime(2024, 3, 1, 0, 0, 0, 0, 0));
  EXPECT_EQ(LocalCalendarTime(2026, 1, 0, 0, 0, 0, 0, 0), LocalCalendarTime(2025, 12, 31, 0, 0, 0, 0, 0));
  // Midnight in Tokyo comes nine hours before midnight UTC, so the start of 1970 there is a
  // negative instant.
  EXPECT_EQ(LocalCalendarTime(1970, 1, 1, 0, 0, 0, 0, gametest::kTokyo), -9 * HOUR_MS);
  // 1970-01-01 was a Thursday; 2015-01-03 a Saturday.
  EXPECT_EQ(LocalCalendar(0, 0).week, 4);
  EXPECT_EQ(LocalCalendar(LocalCalendarTime(2015, 1, 3, 0, 0, 0, 0, 0), 0).week, 6);
  EXPECT_EQ(game::detail::LocalDayStart(LocalCalendarTime(2026, 5, 5, 23, 59, 0, 0, gametest::kNewYork), gametest::kNewYork),
            LocalCalendarTime(2026, 5, 5, 0, 0, 0, 0, gametest::kNewYork));
  // One day before the epoch still reads as 1970, not 1969.
  EXPECT_EQ(LocalCalendar(-DAY_MS, 0).year, 1970);
}

class PlayerZoneTest : public gametest::CalendarWorld {};

TEST_F(PlayerZoneTest, TheSystemSaveNamesTheZone) {
  EXPECT_EQ(game::detail::PlayerZoneOffset(App()), gametest::kTokyo);
  UseZone(gametest::kNewYork);
  EXPECT_EQ(game::detail::PlayerZoneOffset(App()), gametest::kNewYork);
}

TEST_F(PlayerZoneTest, AMissingZoneCountsAsUtc) {
  // Empty text, a null string and an unknown name all have to give offset 0 without an exception.
  App().sysSave_->strs[game::AppData::SYSSAVES_TIMEZONE] = orvel::String(u"");
  EXPECT_EQ(game::detail::PlayerZoneOffset(App()), 0);
  App().sysSave_->strs[game::AppData::SYSSAVES_TIMEZONE] = orvel::String();
  EXPECT_EQ(game::detail::PlayerZoneOffset(App()), 0);
  App().sysSave_->strs[game::AppData::SYSSAVES_TIMEZONE] = orvel::String(u"Nowhere/Place");
  EXPECT_EQ(game::detail::PlayerZoneOffset(App()), 0);
}

}  // namespace
