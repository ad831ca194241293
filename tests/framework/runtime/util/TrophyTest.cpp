/*
 * Drives the static Trophy ledger through its public calls and checks records, points and log
 * lines. A test picks a platform, makes records with SetData and may pass achievement ids to
 * StartAchievementSystem; the record count and the ids decide whether the limit is 6 or 128.
 * Unlock then stamps a record with the clock's time, and the queries and point sums read that
 * stamp, where -1 means locked. Ledger and Config are static state shared by all tests, so the
 * fixture resets the one and restores the other.
 */
#include "framework/runtime/util/Trophy.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/Exception.h"
#include "framework/app/Config.h"
#include "framework/runtime/lang/JInteger.h"
#include "tests/support/TestSupport.h"

using namespace orvel;

namespace {

// A fresh ledger on a chosen platform, a virtual clock and a captured console.
class TrophyTest : public ::testing::Test {
 protected:
  // PRINT has to be on, because many tests read the captured console lines. PS4 is a platform
  // where trophies are enabled; tests that need another call RunOn themselves.
  void SetUp() override {
    Trophy::ResetForTest();
    Config::PRINT.store(true);
    RunOn(Platforms::PS4);
  }
  // Puts back the Config values read when the fixture was built, so that tests running later in
  // the process see them unchanged.
  void TearDown() override {
    Trophy::ResetForTest();
    Config::OMBRA_EDITOR.store(editor_);
    Config::editorPlatform_.store(editorPlatform_);
    Config::PRINT.store(print_);
  }
  // In the editor the detected platform is the platform.
  static void RunOn(Platforms p) {
    Config::OMBRA_EDITOR.store(true);
    Config::editorPlatform_.store(static_cast<int32_t>(p));
  }
  // Hands out the ledger's own record, not a copy: tests write grade and getDate through it and
  // the ledger sees the change. SetData must have made a record with this index first.
  static std::shared_ptr<TrophyData> Record(int32_t i) { return Trophy::GetData()[i]; }

  // These initialisers run when the fixture is constructed, before SetUp overwrites the three
  // switches, so they hold the values to restore.
  bool editor_ = Config::OMBRA_EDITOR.load();
  int32_t editorPlatform_ = Config::editorPlatform_.load();
  bool print_ = Config::PRINT.load();
  // Stands still unless advanced, which lets a test compare getDate with NowMillis() exactly.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'700'000'000'000);
  sys::ScopedClock scopedClock_{clock_};
  testsupport::ConsoleCapture console_;
};

}  // namespace

TEST_F(TrophyTest, EnabledOnlyOnConsoleAndDesktop) {
  struct Case {
    Platforms platform;
    bool enabled;
  };
  const Case cases[] = {{Platforms::Android, false}, {Platforms::iOS, false}, {Platforms::NSwitch, false},
                        {Platforms::PS4, true},      {Platforms::x86, true}};
  for (const Case& c : cases) {
    RunOn(c.platform);
    EXPECT_EQ(Trophy::IsEnable(), c.enabled) << static_cast<int>(c.platform);
  }
  // Outside the editor the platform is always Android.
  Config::OMBRA_EDITOR.store(false);
  // The PS4 setting must be ignored here, since it counts only while the editor switch is on.
  Config::editorPlatform_.store(static_cast<int32_t>(Platforms::PS4));
  EXPECT_FALSE(Trophy::IsEnable());
}

// SetData still makes the records on a disabled platform, but Unlock leaves getDate at -1 and
// writes no log line. IsUnlock and shouldUnlock are both false for id 3, so one is not simply the
// opposite of the other.
TEST_F(TrophyTest, PhoneBuildAnswersAsDisabled) {
  RunOn(Platforms::Android);
  Trophy::SetData(6);
  EXPECT_FALSE(Trophy::IsUnlock(3));
  Trophy::Unlock(3, false);
  EXPECT_EQ(Record(3)->getDate, -1);
  EXPECT_FALSE(Trophy::shouldUnlock(3));
  EXPECT_TRUE(console_.Lines().empty());
  // Ids beyond the limit count as done even here.
  EXPECT_TRUE(Trophy::IsUnlock(6));
}

// Either of two signs lifts the limit from 6 to 128: exactly 19 records, or a null id 0 together
// with an id 1 that is set. 18 or 20 records do not count, and an id 0 that is empty but not null
// does not either.
TEST_F(TrophyTest, LimitFollowsThePlatinumRule) {
  struct Case {
    const char* name;
    int32_t records;  // 0: no SetData
    StringArray ids;  // null: no StartAchievementSystem
    bool platinum;
    int32_t limit;
  };
  const Case cases[] = {
      {"nothing set", 0, {}, false, 6},
      {"6 records", 6, {}, false, 6},
      {"18 records", 18, {}, false, 6},
      {"19 records", 19, {}, true, 128},
      {"20 records", 20, {}, false, 6},
      {"no id 0, id 1 set", 6, StringArray{String(), u"ACH_1"}, true, 128},
      {"no id 0, id 1 empty", 6, StringArray{String(), u""}, false, 6},
      {"id 0 empty, id 1 set", 6, StringArray{u"", u"ACH_1"}, false, 6},
      {"ids 0 and 1 set", 6, StringArray{u"ACH_0", u"ACH_1"}, false, 6},
      {"19 records and ids 0 and 1 set", 19, StringArray{u"ACH_0", u"ACH_1"}, true, 128},
  };
  for (const Case& c : cases) {
    // Records and ids outlast a case; without this reset the 19 records or the ids of one case
    // would decide the limit of the next.
    Trophy::ResetForTest();
    if (c.records > 0) Trophy::SetData(c.records);
    if (!c.ids.IsNull()) Trophy::StartAchievementSystem(c.ids);
    EXPECT_EQ(Trophy::IsPlatinum(false), c.platinum) << c.name;
    EXPECT_EQ(Trophy::LimitNum(), c.limit) << c.name;
  }
}

// The limit outranks the record count: records 6 to 9 exist here, yet their ids read as unlocked,
// earn no points and cannot be stamped.
TEST_F(TrophyTest, IdsAtOrBeyondTheLimitCountAsUnlockedAndAreNeverMarked) {
  Trophy::SetData(10);  // more records than the limit of 6
  EXPECT_TRUE(Trophy::IsUnlock(6));
  EXPECT_FALSE(Trophy::shouldUnlock(6));
  Trophy::Unlock(7, false);
  EXPECT_EQ(Record(7)->getDate, -1);
  EXPECT_TRUE(console_.Lines().empty()) << "no log for an id that does not count";
  EXPECT_EQ(Trophy::GetUnlockPoint(7), 0);
}

// The second argument of Unlock decides only whether a repeat is reported. In both forms the first
// time stays in the record.
TEST_F(TrophyTest, UnlockKeepsTheFirstTimeAndReportsARepeat) {
  Trophy::SetData(6);
  EXPECT_TRUE(Trophy::shouldUnlock(2));
  Trophy::Unlock(2, false);
  const int64_t first = clock_->NowMillis();
  EXPECT_EQ(Record(2)->getDate, first);
  EXPECT_TRUE(Trophy::IsUnlock(2));
  EXPECT_FALSE(Trophy::shouldUnlock(2));
  EXPECT_FALSE(Trophy::IsUnlock(1));

  // Time has to move on here; otherwise a stamp written again would equal the first one and go
  // unnoticed.
  clock_->Advance(5000);
  Trophy::Unlock(2, false);
  EXPECT_EQ(Record(2)->getDate, first);
  Trophy::Unlock(2, true);
  EXPECT_EQ(Record(2)->getDate, first);

  // Three Unlock calls give three lines, so the queries in between wrote nothing. The second call
  // was a repeat too, but with false it logs the plain line.
  const auto lines = console_.Lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_TRUE(lines[0].Contains(u"Trophy.Unlock(2)")) << lines[0];
  EXPECT_FALSE(lines[0].Contains(u"ALREADY"));
  EXPECT_FALSE(lines[1].Contains(u"ALREADY"));
  EXPECT_TRUE(lines[2].Contains(u"Trophy.Unlock(2)    ALREADY")) << lines[2];

  // Lock and Clear have no effect on these platforms.
  Trophy::Lock(2);
  Trophy::Clear();
  Trophy::Update();
  EXPECT_TRUE(Trophy::IsUnlock(2));
}

// With true, a first unlock must still be stamped, and the repeat mark must not appear.
TEST_F(TrophyTest, CheckOnetimeOnAFreshTrophyUnlocksIt) {
  Trophy::SetData(6);
  Trophy::Unlock(4, true);
  EXPECT_EQ(Record(4)->getDate, clock_->NowMillis());
  EXPECT_FALSE(console_.Contains(u"ALREADY"));
}

// Before SetData there is no record array. The calls then log an error and answer false or 0
// instead of throwing; the total without an id logs itself as -1.
TEST_F(TrophyTest, WithoutRecordsQueriesFailSoftlyAndSaySo) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char16_t* line;
  };
  const Case cases[] = {
      {"Unlock", [] { Trophy::Unlock(1, false); }, u"Trophy.Unlock(1)    [ERROR]Not Set Data"},
      {"IsUnlock", [] { EXPECT_FALSE(Trophy::IsUnlock(2)); }, u"Trophy.IsUnlock(2)    [ERROR]Not Set Data"},
      {"GetUnlockPoint", [] { EXPECT_EQ(Trophy::GetUnlockPoint(3), 0); },
       u"Trophy._getUnlockPoint(3)    [ERROR]Not Set Data"},
      {"total", [] { EXPECT_EQ(Trophy::GetUnlockPoint(), 0); }, u"Trophy._getUnlockPoint(-1)    [ERROR]Not Set Data"},
  };
  for (const Case& c : cases) {
    console_.Clear();
    c.call();
    EXPECT_TRUE(console_.Contains(c.line)) << c.name;
  }
  // With the console switch off nothing is written.
  Config::PRINT.store(false);
  console_.Clear();
  // The expectations inside the lambdas run again, so the answers must be the same with the output
  // off.
  for (const Case& c : cases) c.call();
  // An array of one entry is a length mismatch, which would be logged if the switch were on.
  Trophy::SetPoints(IntArray{1});
  EXPECT_TRUE(console_.Lines().empty());
}

TEST_F(TrophyTest, IdsWithoutARecordBelowTheLimitAreAnError) {
  // The platinum rule through the id table lifts the limit to 128 over six records.
  Trophy::SetData(6);
  // A null id 0 with id 1 set meets the platinum rule although there are only six records.
  Trophy::StartAchievementSystem(StringArray{String(), u"ACH_1"});
  ASSERT_EQ(Trophy::LimitNum(), 128);
  // 10 is below the limit of 128, so it is looked up, but the records end at 5. With a limit of 6
  // the same id would have counted as unlocked.
  EXPECT_THROW(Trophy::IsUnlock(10), sys::IndexOutOfRangeException);
  EXPECT_THROW(Trophy::Unlock(10, false), sys::IndexOutOfRangeException);
  EXPECT_THROW(Trophy::IsUnlock(-1), sys::IndexOutOfRangeException);
  EXPECT_THROW(Trophy::GetUnlockPoint(-1), sys::IndexOutOfRangeException);
  // The ledger still works afterwards.
  Trophy::Unlock(5, false);
  EXPECT_TRUE(Trophy::IsUnlock(5));
}

// The grade is taken modulo 4, with negatives wrapped upwards: -1 and -5 both become 3 and give
// 36. INT_MAX leaves remainder 3 and INT_MIN leaves 0, so neither end of the range reads outside
// the table.
TEST_F(TrophyTest, GradePointsWrapRoundTheFourGrades) {
  struct Case {
    int32_t grade;
    int32_t points;
  };
  const Case cases[] = {{0, 3},  {1, 6},  {2, 18}, {3, 36},       {4, 3},       {5, 6},
                        {-1, 36}, {-4, 3}, {-5, 36}, {INT_MAX, 36}, {INT_MIN, 3}};
  for (const Case& c : cases) EXPECT_EQ(Trophy::GetGradePoint(c.grade), c.points) << c.grade;
}

TEST_F(TrophyTest, SetPointsTakesExactlyFourAndKeepsTheCallersArray) {
  struct Case {
    IntArray points;
    const char16_t* line;  // null: accepted
  };
  const Case cases[] = {
      {IntArray{1, 2, 3}, u"Trophy.SetPoints[ERROR]    points.Length = 3(MISMATCH)"},
      {IntArray{1, 2, 3, 4, 5}, u"Trophy.SetPoints[ERROR]    points.Length = 5(MISMATCH)"},
      {IntArray(0), u"Trophy.SetPoints[ERROR]    points.Length = 0(MISMATCH)"},
  };
  // A refused array must leave the default points in place, so the first and the last grade are
  // checked after each attempt.
  for (const Case& c : cases) {
    console_.Clear();
    Trophy::SetPoints(c.points);
    EXPECT_TRUE(console_.Contains(c.line)) << String(c.line);
    EXPECT_EQ(Trophy::GetGradePoint(0), 3);
    EXPECT_EQ(Trophy::GetGradePoint(3), 36);
  }
  // A null array throws, unlike an empty one, which is only logged as a mismatch of length 0.
  EXPECT_THROW(Trophy::SetPoints(IntArray()), sys::NullReferenceException);

  IntArray mine{10, 20, 30, 40};
  Trophy::SetPoints(mine);
  EXPECT_EQ(Trophy::GetGradePoint(2), 30);
  mine[2] = 99;  // the ledger holds the caller's array itself
  EXPECT_EQ(Trophy::GetGradePoint(2), 99);
}

// Points come from a record's grade and count only once it is unlocked. Grade 5 of id 4 wraps to 1
// and so earns 6 like silver.
TEST_F(TrophyTest, UnlockPointsFollowGradesOfUnlockedTrophies) {
  Trophy::SetData(6);
  const int32_t grades[] = {Trophy::TROPHY_GRADE_BRONZE, Trophy::TROPHY_GRADE_SILVER, Trophy::TROPHY_GRADE_GOLD,
                            Trophy::TROPHY_GRADE_PLATINUM, 5, Trophy::TROPHY_GRADE_GOLD};
  for (int32_t i = 0; i < 6; ++i) Record(i)->grade = grades[i];
  EXPECT_EQ(Trophy::GetUnlockPoint(), 0);
  for (int32_t id : {1, 2, 4}) Trophy::Unlock(id, false);

  struct Case {
    int32_t id;
    int32_t points;
  };
  // 0, 3 and 5 are still locked; 6 and 200 lie beyond the limit and earn nothing although they
  // count as unlocked.
  const Case cases[] = {{0, 0}, {1, 6}, {2, 18}, {3, 0}, {4, 6}, {5, 0}, {6, 0}, {200, 0}};
  for (const Case& c : cases) EXPECT_EQ(Trophy::GetUnlockPoint(c.id), c.points) << c.id;
  EXPECT_EQ(Trophy::GetUnlockPoint(), 6 + 18 + 6);
}

// Record 0 has the default grade 0 and brings 3 points. Record 7 carries a date as well, but the
// sum stops at the limit, so the total stays 3.
TEST_F(TrophyTest, TotalCountsOnlyTrophiesBelowTheLimit) {
  Trophy::SetData(8);
  Trophy::Unlock(0, false);
  Record(7)->getDate = 1;  // marked by hand beyond the limit of 6
  EXPECT_EQ(Trophy::GetUnlockPoint(), 3);
}

// A count of zero or less is refused: with no records the data stays null, and existing records
// are kept. A positive count builds a new set even when the size is the same.
TEST_F(TrophyTest, SetDataMakesNumberedRecordsAndReplacesTheOldOnes) {
  Trophy::SetData(0);
  Trophy::SetData(-3);
  EXPECT_TRUE(Trophy::GetData().IsNull());

  Trophy::SetData(3);
  const TrophyDataArray records = Trophy::GetData();
  ASSERT_EQ(records.Length(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(records[i]->id, i);
    EXPECT_EQ(records[i]->grade, 0);
    EXPECT_FALSE(records[i]->hide);
    EXPECT_EQ(records[i]->title, String(u""));
    EXPECT_EQ(records[i]->explain, String(u""));
    EXPECT_EQ(records[i]->getDate, -1);
  }
  Trophy::Unlock(1, false);
  Trophy::SetData(0);  // refused: the records stay
  EXPECT_TRUE(Trophy::IsUnlock(1));
  Trophy::SetData(3);  // replaced: the unlock is gone
  EXPECT_FALSE(Trophy::IsUnlock(1));
}

// The columns, parted by tabs, are id, grade, hide, title and explain. Missing ones at the end
// keep their defaults, extra ones are ignored, and spaces around a number are accepted.
TEST_F(TrophyTest, RecordLoadsTheFieldsItHas) {
  struct Case {
    const char16_t* line;
    int32_t id, grade;
    bool hide;
    const char16_t* title;
    const char16_t* explain;
  };
  const Case cases[] = {
      {.line = u"7", .id = 7, .grade = 0, .hide = false, .title = u"", .explain = u""},
      {.line = u"3\t2\t1\t勇者の証\t全ての章を終えた", .id = 3, .grade = 2, .hide = true, .title = u"勇者の証", .explain = u"全ての章を終えた"},
      {.line = u"3\t1", .id = 3, .grade = 1, .hide = false, .title = u"", .explain = u""},
      {.line = u"3\t1\t1", .id = 3, .grade = 1, .hide = true, .title = u"", .explain = u""},
      {.line = u"3\t1\t0\tTitle", .id = 3, .grade = 1, .hide = false, .title = u"Title", .explain = u""},
      // only 1 marks a hidden trophy
      {.line = u"4\t0\t2\tT\tE", .id = 4, .grade = 0, .hide = false, .title = u"T", .explain = u"E"},
      {.line = u"4\t0\t0\tT\tE\textra", .id = 4, .grade = 0, .hide = false, .title = u"T", .explain = u"E"},
      {.line = u" 12 \t 3 ", .id = 12, .grade = 3, .hide = false, .title = u"", .explain = u""},
  };
  for (const Case& c : cases) {
    // A new record for each line, so a field the line lacks shows its default and not a value from
    // the line before.
    TrophyData d;
    d.Load(c.line);
    const std::string name = String(c.line).ToUtf8();
    EXPECT_EQ(d.id, c.id) << name;
    EXPECT_EQ(d.grade, c.grade) << name;
    EXPECT_EQ(d.hide, c.hide) << name;
    EXPECT_EQ(d.title, String(c.title)) << name;
    EXPECT_EQ(d.explain, String(c.explain)) << name;
    EXPECT_EQ(d.getDate, -1) << name;
  }
}

// The numbers must all be read before a field is stored: with "5" and "gold" the id is valid and
// the grade is not, yet the id stays 9.
TEST_F(TrophyTest, RecordRefusesBadNumbersAndStaysAsItWas) {
  const char16_t* lines[] = {u"", u"x", u"5\tgold", u"5\t1\tyes"};
  for (const char16_t* line : lines) {
    TrophyData d;
    d.Load(u"9\t2\t1\tOld\tKept");
    EXPECT_THROW(d.Load(line), sys::FormatException) << String(line).ToUtf8();
    EXPECT_EQ(d.id, 9);
    EXPECT_EQ(d.grade, 2);
    EXPECT_TRUE(d.hide);
    EXPECT_EQ(d.title, String(u"Old"));
  }
  TrophyData d;
  // A null line fails with the same exception as a line holding no number.
  EXPECT_THROW(d.Load(String()), sys::FormatException);
}

// Looking up by index gives null for an entry without text and for any index outside the table.
// Looking up by text gives the first match, so ACH_B, stored at 1 and 4, is found at 1, and -1
// means not found.
TEST_F(TrophyTest, AchievementIdTable) {
  Trophy::StartAchievementSystem(StringArray{u"ACH_A", u"ACH_B", u"", String(), u"ACH_B"});
  struct IdCase {
    int32_t index;
    const char16_t* id;  // null: none
  };
  const IdCase ids[] = {{0, u"ACH_A"}, {1, u"ACH_B"}, {2, nullptr}, {3, nullptr},  {4, u"ACH_B"},
                        {5, nullptr},  {99, nullptr}, {100, nullptr}, {-1, nullptr}};
  for (const IdCase& c : ids) {
    const String got = Trophy::GetAchievementId(c.index);
    if (c.id) {
      EXPECT_EQ(got, String(c.id)) << c.index;
    } else {
      EXPECT_TRUE(got.IsNull()) << c.index;
    }
  }
  struct IndexCase {
    String id;
    int32_t index;
  };
  const IndexCase indexes[] = {{u"ACH_A", 0}, {u"ACH_B", 1}, {u"ACH_Z", -1}, {u"", 2}, {String(), -1}};
  for (const IndexCase& c : indexes) {
    EXPECT_EQ(Trophy::GetAchievementIndex(c.id), c.index) << (c.id.IsNull() ? "null" : c.id.ToUtf8());
  }
}

// The table has 100 places: of 120 ids those from 0 to 99 are taken over and the rest are dropped
// without an error.
TEST_F(TrophyTest, AchievementIdsCopyAtMostTheTableAndKeepTheRest) {
  std::vector<String> many;
  for (int32_t i = 0; i < 120; ++i) many.push_back(String(u"id") + JInteger::ToString(i));
  Trophy::StartAchievementSystem(StringArray::From(many));
  EXPECT_EQ(Trophy::GetAchievementId(99), String(u"id99"));
  EXPECT_TRUE(Trophy::GetAchievementId(100).IsNull());
  EXPECT_EQ(Trophy::GetAchievementIndex(u"id100"), -1);

  // A shorter array overwrites only the places it covers, so id1 from the first call is still
  // there. A null array changes nothing.
  Trophy::StartAchievementSystem(StringArray{u"first"});
  EXPECT_EQ(Trophy::GetAchievementId(0), String(u"first"));
  EXPECT_EQ(Trophy::GetAchievementId(1), String(u"id1"));
  Trophy::StartAchievementSystem(StringArray());
  EXPECT_EQ(Trophy::GetAchievementId(0), String(u"first"));
}

// Four threads unlock the same 19 ids and sum the points meanwhile, so unlocking and reading
// overlap on the same records.
TEST_F(TrophyTest, WorkersShareOneLedger) {
  Trophy::SetData(19);  // platinum: limit 128
  // The workers pass true, so repeats would be logged as well; with the switch off they write no
  // lines.
  Config::PRINT.store(false);
  std::vector<std::thread> workers;
  for (int32_t w = 0; w < 4; ++w) {
    workers.emplace_back([] {
      for (int32_t id = 0; id < 19; ++id) {
        Trophy::Unlock(id, true);
        (void)Trophy::GetUnlockPoint();
      }
    });
  }
  // The checks below need every worker finished, and a std::thread destroyed while still joinable
  // would end the process.
  for (auto& t : workers) t.join();
  for (int32_t id = 0; id < 19; ++id) EXPECT_TRUE(Trophy::IsUnlock(id)) << id;
  // Each record has the default grade 0, worth 3 points, and counts once however many threads
  // unlocked it: 57 in total.
  EXPECT_EQ(Trophy::GetUnlockPoint(), 19 * 3);
}
