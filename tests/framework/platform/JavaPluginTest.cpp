/*
 * Checks JavaPlugin's built-in zone table and its answers without a device. The table is sorted by
 * offset in milliseconds, and GetUtcOffset finds a zone by its exact id.
 */
#include "framework/platform/JavaPlugin.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace orvel;

TEST(JavaPlugin, ZoneTableHoldsThePlatformListSortedByOffset) {
  const auto table = JavaPlugin::CreateUtcOffsetTable();
  // ASSERT, because front() and back() on an empty table would be undefined.
  ASSERT_EQ(table.size(), 623u);
  EXPECT_EQ(String(table.front().id), String(u"Etc/GMT+12"));
  EXPECT_EQ(table.front().offset, -43200000);
  EXPECT_EQ(String(table.back().id), String(u"Pacific/Kiritimati"));
  EXPECT_EQ(table.back().offset, 50400000);
  std::set<std::u16string> ids;
  std::set<int64_t> offsets;
  for (std::size_t i = 0; i < table.size(); ++i) {
    ids.insert(table[i].id);
    offsets.insert(table[i].offset);
    if (i > 0) {
      // Less or equal, since many zones share an offset: 623 ids have only 41 different ones. The
      // ends are -12 hours (-43200000) and +14 hours (50400000).
      EXPECT_LE(table[i - 1].offset, table[i].offset) << String(table[i].id).ToUtf8();
    }
  }
  EXPECT_EQ(ids.size(), table.size());  // no id twice
  EXPECT_EQ(offsets.size(), 41u);
}

// Offsets are standard time without daylight saving: New York is -18000000 / 3600000 = -5 hours,
// Sydney +10. Some are not whole hours, Asia/Riyadh87 being 3 h 7 min, so nothing may round them.
TEST(JavaPlugin, StandardOffsetsOfTellingZones) {
  struct Case {
    const char16_t* id;
    int64_t offset;
  };
  const Case cases[] = {
      {u"Asia/Tokyo", 32400000},      {u"JST", 32400000},           {u"Japan", 32400000},
      {u"UTC", 0},                    {u"GMT", 0},                  {u"Etc/UTC", 0},
      {u"Europe/London", 0},          {u"America/New_York", -18000000}, {u"America/Caracas", -16200000},
      {u"America/St_Johns", -12600000}, {u"Europe/Moscow", 10800000}, {u"Asia/Riyadh87", 11220000},
      {u"Asia/Kolkata", 19800000},    {u"Asia/Calcutta", 19800000}, {u"Asia/Kathmandu", 20700000},
      {u"Australia/Eucla", 31500000}, {u"Pacific/Norfolk", 41400000}, {u"Pacific/Chatham", 45900000},
      {u"NZ-CHAT", 45900000},         {u"PST", -28800000},          {u"MIT", 46800000},
      {u"AST", -32400000},            {u"HST", -36000000},          {u"CNT", -12600000},
      {u"SystemV/EST5EDT", -18000000}, {u"US/Pacific", -28800000},  {u"Australia/Sydney", 36000000},
      {u"Europe/Dublin", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(JavaPlugin::GetUtcOffset(c.id), c.offset) << String(c.id).ToUtf8();
}

TEST(JavaPlugin, OffTheDeviceFallbacks) {
  // An unknown id, a wrong case and null all give 0, so a caller cannot tell them from UTC.
  EXPECT_EQ(JavaPlugin::GetUtcOffset(u"Mars/Olympus_Mons"), 0);
  EXPECT_EQ(JavaPlugin::GetUtcOffset(u"asia/tokyo"), 0);  // ids are exact
  EXPECT_EQ(JavaPlugin::GetUtcOffset(String()), 0);
  EXPECT_EQ(JavaPlugin::GetDefaultTimeZone(), String(u"Asia/Tokyo"));
  const auto [language, country] = JavaPlugin::GetDefaultLocale();
  EXPECT_EQ(language, String(u"ja"));
  EXPECT_EQ(country, String(u"JP"));
  EXPECT_EQ(JavaPlugin::FreeMemory(), 0);
  EXPECT_EQ(JavaPlugin::TotalMemory(), 0);
}
