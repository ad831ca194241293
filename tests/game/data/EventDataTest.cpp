// Event records, the event-script text and the script string table.

#include <gtest/gtest.h>

#include <string>

#include "game/data/EventData.h"

namespace gametest {
namespace {

using game::EventData;
using orvel::String;

// Writes the rows as nested braces, which keeps two similar results apart: "{}" is a script
// without rows, "{{}}" a script with one empty row.
std::string Show(const game::Script& s) {
  std::string out = "{";
  for (int32_t i = 0; i < s.Length(); ++i) {
    out += i > 0 ? ",{" : "{";
    for (int32_t j = 0; j < s[i].Length(); ++j) out += (j > 0 ? "," : "") + std::to_string(s[i][j]);
    out += "}";
  }
  return out + "}";
}

TEST(EventScript, TextFormOfRows) {
  // "&" separates rows and "," values, with spaces around either ignored. Only empty text gives no
  // rows; spaces alone give one empty row, and a trailing "&" adds another empty one.
  const struct {
    const char16_t* text;
    const char* want;
  } cases[] = {
      {u"", "{}"},
      {u"   ", "{{}}"},
      {u"0,5000&1,120", "{{0,5000},{1,120}}"},
      {u" 0 , 5000 & 1 , 120 ", "{{0,5000},{1,120}}"},
      {u"7,20&", "{{7,20},{}}"},
      {u"&&", "{{},{},{}}"},
      {u"1,+2,-3", "{{1,2,-3}}"},
      {u"2,-2147483648", "{{2,-2147483648}}"},
  };
  for (const auto& c : cases) EXPECT_EQ(Show(EventData::ReadScript(c.text)), c.want) << String(c.text).ToUtf8();
  EXPECT_EQ(EventData::ReadScript(String()).Length(), 0);
  // A whole row may be empty, but a value inside a row may not, whether it is missing at the
  // start, in the middle or at the end.
  for (const char16_t* bad : {u"1,,2", u"1,2,", u",1"}) {
    EXPECT_THROW(EventData::ReadScript(bad), sys::FormatException) << String(bad).ToUtf8();
  }
  // One more than INT32_MAX is well formed but out of range, so the exception differs from that of
  // bad text.
  EXPECT_THROW(EventData::ReadScript(u"0,2147483648"), sys::OverflowException);
}

TEST(EventScript, PlaceholdersStandForTheRunsIntegerArguments) {
  // The lowest 100 integers are reserved as placeholders, and the index is the distance from
  // INT32_MIN. -2147483549 lies 99 above it and gives 99; the next value is an ordinary number and
  // gives -1.
  const struct {
    int32_t value, index;
  } cases[] = {{INT32_MIN, 0}, {INT32_MIN + 1, 1}, {-2147483549, 99}, {-2147483548, -1}, {0, -1},
               {5, -1},        {INT32_MAX, -1}};
  for (const auto& c : cases) EXPECT_EQ(EventData::GetArgumentIndex(c.value), c.index) << c.value;
}

TEST(EventScript, CheckScriptAndSearch) {
  // The empty row in the middle has no command to read, and the search must still get past it to
  // the last row.
  const auto script = EventData::ReadScript(u"0,1&&8,4");
  EXPECT_TRUE(EventData::CheckScript(script, EventData::SCR_FLAG_ON));
  EXPECT_TRUE(EventData::CheckScript(script, EventData::SCR_MONEY));
  EXPECT_FALSE(EventData::CheckScript(script, EventData::SCR_EVENT));
  EXPECT_FALSE(EventData::CheckScript(game::Script(), 0));
  auto a = std::make_shared<EventData>(), b = std::make_shared<EventData>();
  a->id_ = 4;
  b->id_ = 9;
  const sys::Array<std::shared_ptr<EventData>> events{a, nullptr, b};
  // The result is the position in the array and not the id, and the null entry before it is
  // skipped but still counted.
  EXPECT_EQ(EventData::Search(events, 9), 2);
  EXPECT_EQ(EventData::Search(events, 5), -1);
}

TEST(EventRecord, ColumnsOfALine) {
  // The id is in the fifth cell, after four that no check here reads. The name loses its
  // surrounding spaces, and a cell after the tenth is accepted.
  const EventData e(u"a\tb\tc\td\t120\t 開始 \t0\t3\t0,2,55\t0,5000&1,121\textra");
  EXPECT_EQ(e.id_, 120);
  EXPECT_EQ(e.name_, String(u"開始"));
  EXPECT_EQ(e.type_, EventData::TYPE_SYSTEM);
  EXPECT_EQ(e.timing_, 3);
  EXPECT_EQ(Show(e.termsScript_), "{{0,2,55}}");
  EXPECT_EQ(Show(e.execsScript_), "{{0,5000},{1,121}}");
  EXPECT_EQ(e.flag_, 0);
  EventData copy = e;
  EXPECT_EQ(copy.GetTiming(), 3);
}

TEST(EventRecord, CellOfSpacesGivesNoRows) {
  // This differs from ReadScript, which turns spaces into one empty row. In a record, a script
  // cell of spaces must count as having no rows.
  const EventData e(u"\t\t\t\t1\tn\t0\t0\t   \t ");
  EXPECT_EQ(e.termsScript_.Length(), 0);
  EXPECT_EQ(e.execsScript_.Length(), 0);
}

TEST(EventRecord, ShortOrBadLinesFail) {
  // Nine cells leave the last script cell missing, which is an index error. A cell that is present
  // but malformed gives a format error instead, also when the fault is inside a script.
  EXPECT_THROW(EventData(u"a\tb\tc\td\t1\tn\t0\t0\t"), sys::IndexOutOfRangeException);
  EXPECT_THROW(EventData(u""), sys::IndexOutOfRangeException);
  EXPECT_THROW(EventData(u"\t\t\t\tx\tn\t0\t0\t\t"), sys::FormatException);
  EXPECT_THROW(EventData(u"\t\t\t\t1\tn\t0\t0\t1,,2\t"), sys::FormatException);
}

TEST(EventStrings, LinesAreStringIds) {
  // The leading byte order mark must not become part of the first string. Both kinds of line break
  // are accepted and each string is trimmed. The blank line keeps its place, because dropping it
  // would shift the id of every string after it.
  EventData::LoadStringTable(u"\xFEFFzero\r\none\n\n three \n");
  auto table = EventData::StringTable();
  ASSERT_EQ(table.Length(), 5);
  EXPECT_EQ(table[0], String(u"zero"));
  EXPECT_EQ(table[1], String(u"one"));
  EXPECT_EQ(table[2], String(u""));
  EXPECT_EQ(table[3], String(u"three"));
  EXPECT_EQ(table[4], String(u""));  // the file's final line break
  // A second load replaces the table: two entries remain, not seven.
  EventData::LoadStringTable(u"zero\none");
  table = EventData::StringTable();
  ASSERT_EQ(table.Length(), 2);
  EXPECT_EQ(table[1], String(u"one"));
}

}  // namespace
}  // namespace gametest
