// The achievement and leaderboard tables and what their calls do with and
// without a table.

#include <gtest/gtest.h>

#include "framework/app/Config.h"
#include "framework/service/Achievement.h"
#include "framework/service/Leaderboard.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::Achievement;
using orvel::Config;
using orvel::Leaderboard;
using orvel::String;
using orvel::StringArray;

// Both tables are static, so they are dropped before and after each test. PRINT must be on because
// the checks read the console lines; config_ is built before SetUp changes it and so can put the
// old value back.
class SocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Config::PRINT = true;
    Achievement::ResetForTest();
    Leaderboard::ResetForTest();
  }
  void TearDown() override {
    Achievement::ResetForTest();
    Leaderboard::ResetForTest();
  }
  testsupport::ConfigSnapshot config_;
  testsupport::ConsoleCapture console_;
};

TEST_F(SocialTest, WithoutATableNothingHasAKey) {
  EXPECT_EQ(Achievement::GetData(), nullptr);
  // The missing key ends the call early: the error of GetKey is printed, but not the line of
  // Unlock itself.
  Achievement::Unlock(0, 100, false);
  EXPECT_TRUE(console_.Contains(u"Achievement.GetKey( 0 )    [ERROR]Not Set Data"));
  EXPECT_FALSE(console_.Contains(u"Achievement.Unlock("));
  EXPECT_EQ(Leaderboard::GetKey(3), String(u""));
  EXPECT_TRUE(console_.Contains(u"Leaderboard.GetKey( 3 )    [ERROR]Not Set Data"));
  EXPECT_EQ(Leaderboard::GetAllKey(), String(u""));
  EXPECT_FALSE(Leaderboard::StartRankingLoad());
  Leaderboard::Send(0, 10);
  EXPECT_FALSE(console_.Contains(u"Leaderboard.SendS("));
  // The call without an argument shows up in the log as -1, which is why the next line looks for
  // that number.
  EXPECT_EQ(Achievement::GetUnlockPoint(), 0);
  EXPECT_TRUE(console_.Contains(u"Achievement._getUnlockPoint(-1)    [ERROR]Not Set Data"));
  // The plug-in's game service is absent off the device.
  EXPECT_FALSE(Leaderboard::IsLogin());
  EXPECT_EQ(Leaderboard::IsEndRankingLoad(), Leaderboard::RESULT_CONNECTING);
}

TEST_F(SocialTest, LeaderboardLinesAndTheirEnableColumn) {
  Leaderboard::SetData(StringArray{u"0\tfirst\t0\tOff", u"1\tsecond", u"2\t\t1", u"3\tthird\t5\tHigh"});
  const auto table = Leaderboard::GetData();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->size(), 4u);
  EXPECT_FALSE((*table)[0].enable_);
  EXPECT_EQ((*table)[0].title_, String(u"Off"));
  EXPECT_TRUE((*table)[1].enable_) << "a line without the column is enabled";
  EXPECT_EQ(Leaderboard::GetKey(0), String(u""));
  EXPECT_TRUE(console_.Contains(u"Leaderboard.GetKey( 0 )    [ERROR]Flag Disable"));
  EXPECT_EQ(Leaderboard::GetKey(1), String(u"second"));
  // 4 is the first index past the four lines, so this checks the upper bound itself. The message
  // names the index and the count.
  EXPECT_EQ(Leaderboard::GetKey(4), String(u""));
  EXPECT_TRUE(console_.Contains(u"Leaderboard.GetKey( 4 )    [ERROR]Array Over(4/4)"));
  EXPECT_EQ(Leaderboard::GetAllKey(), String(u"second|third")) << "no empty or disabled key, no leading bar";
  EXPECT_TRUE(Leaderboard::StartRankingLoad());
  // The score is larger than 32 bits can hold, so a narrowing on the way would show in the printed
  // line.
  Leaderboard::Send(3, 1234567890123);
  EXPECT_TRUE(console_.Contains(u"Leaderboard.SendS( third / 1234567890123 )"));
  // The id "x" is not a number. The lines have to be read completely before the old table is
  // replaced, or the failure would leave a partial one.
  EXPECT_THROW(Leaderboard::SetData(StringArray{u"x\tkey"}), sys::FormatException);
  EXPECT_EQ(Leaderboard::GetData()->size(), 4u) << "a bad line keeps the table";
}

// Progress is held to 0 to 100, so -5 is sent as 0 and 150 as 100. The order of the cases matters:
// the third finds "ALREADY" only because the second unlocked the same entry.
TEST_F(SocialTest, UnlockLimitsTheProgressAndRemembersTheUnlock) {
  Achievement::SetData(StringArray{u"0\tfirst", u"1\tsecond"});
  struct Case {
    int32_t id, progress;
    bool once;
    const char16_t* line;
  };
  const Case cases[] = {
      {1, -5, false, u"Achievement.Unlock( second / 0 )"},
      {0, 150, true, u"Achievement.Unlock( first / 100 )"},
      {0, 100, true, u"Achievement.Unlock( first )    ALREADY"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so that a line found below was printed by this call.
    console_.Clear();
    Achievement::Unlock(c.id, c.progress, c.once);
    EXPECT_TRUE(console_.Contains(c.line)) << String(c.line).ToUtf8();
  }
  // -1 marks an entry that is not unlocked; reaching 100 puts another value there.
  EXPECT_NE((*Achievement::GetData())[0].getDate_, -1);
  EXPECT_EQ((*Achievement::GetData())[1].getDate_, -1) << "progress below 100 does not unlock";
  Achievement::ResetAll();
  EXPECT_EQ((*Achievement::GetData())[0].getDate_, -1);
  console_.Clear();
  Achievement::Unlock(0, 100, true);
  EXPECT_TRUE(console_.Contains(u"Achievement.Unlock( first / 100 )")) << "a reset entry unlocks again";
}

}  // namespace
