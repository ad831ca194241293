/*
 * Checks the helpers of AppData: clamping, calendar sums, seasons, flags, arena scores, service
 * requests, soft labels and game time. The static helpers are called directly with worked values.
 * The others run in a GameWorld, where App() gives the one AppData instance, and a test that needs
 * a save puts a new one in save_ before it touches flags or offsets. The request tests send their
 * calls to a loopback server and look at both what it received and what the helper made of the
 * answer.
 */
#include <gtest/gtest.h>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/Encrypter.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::AppData;

TEST(AppDataHelpers, ClampsLetMinWinOverMax) {
  // The first case has its limits crossed: 5 between min 10 and max 0 gives 10. Applying the min
  // before the max would give 0 instead.
  struct Case {
    int32_t val, min, max, want;
  } cases[] = {{5, 10, 0, 10}, {-3, 0, 9, 0}, {12, 0, 9, 9}, {4, 0, 9, 4}};
  for (const auto& c : cases) EXPECT_EQ(AppData::Clamp(c.val, c.min, c.max), c.want) << c.val;
  EXPECT_EQ(AppData::Clamp(int64_t{5}, int64_t{10}, int64_t{0}), 10);
  EXPECT_FLOAT_EQ(AppData::Clamp(0.5f, 1.0f, 0.0f), 1.0f);
  EXPECT_EQ(AppData::ClampMin(3, 7), 7);
  EXPECT_EQ(AppData::ClampMax(3, 7), 3);
}

TEST(AppDataHelpers, SeasonsByMonth) {
  // Months count from 0, so 2 to 4 are season 0 and season 3 runs across the turn of the year as
  // 11, 0 and 1. Numbers outside 0 to 11 fall into season 3 as well.
  const int32_t want[] = {3, 3, 0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int32_t m = 0; m < 12; ++m) EXPECT_EQ(AppData::GetSeason(m), want[m]) << m;
  EXPECT_EQ(AppData::GetSeason(-1), 3);
  EXPECT_EQ(AppData::GetSeason(12), 3);
}

TEST(AppDataHelpers, CrossPointsTruncateTowardZero) {
  EXPECT_EQ(AppData::GetCrossPoint(0, 0, 4, 0, false), (std::array<int32_t, 2>{2, -1}));
  // Side true swaps the roles: m = (0 + 0) / 2, k = 0 - 4 / 2 with the points swapped.
  EXPECT_EQ(AppData::GetCrossPoint(4, 0, 0, 0, true), (std::array<int32_t, 2>{2, -1}));
  // -3 / 2 truncates to -1, not -2.
  EXPECT_EQ(AppData::GetCrossPoint(-3, 0, 0, 0, false), (std::array<int32_t, 2>{-1, 0}));
  // The form without a side returns both points, the one for true first and the one for false
  // second.
  const auto both = AppData::GetCrossPoint(0, 0, 4, 0);
  EXPECT_EQ(both[0], AppData::GetCrossPoint(0, 0, 4, 0, true));
  EXPECT_EQ(both[1], AppData::GetCrossPoint(0, 0, 4, 0, false));
}

TEST(AppDataHelpers, IntsToLongOrsWithoutShifting) {
  // The two values are joined by a bitwise or: 1 | 2 = 3. The first is not moved to the upper
  // half, and -1 keeps its sign when widened.
  EXPECT_EQ(AppData::IntsToLong(1, 2), 3);
  EXPECT_EQ(AppData::IntsToLong(-1, 0), -1);
  // A year has twelve months of four weeks, which is 336 days. In seconds that makes 29030400 for
  // a year, 2419200 for a month and 604800 for a week; the last argument is added as it is.
  EXPECT_EQ(AppData::DateToTime(1, 2, 3, 4), 29030400 + 2 * 2419200 + 3 * 604800 + 4);
  EXPECT_EQ(AppData::DateToDays(1, 2, 3), 336 + 56 + 21);
}

TEST(AppDataHelpers, DateToTimeHoldsYearsPastTheIntRange) {
  EXPECT_EQ(AppData::DateToTime(73, 0, 0, 0), 2119219200);
  // Year 73 starts below the int32_t limit of 2147483647 and passes it before its end, so the sum
  // has to be made in 64 bits and not just returned that way.
  EXPECT_EQ(AppData::DateToTime(73, 11, 3, 59), 2147644859LL);
  EXPECT_EQ(AppData::DateToTime(74, 0, 0, 0), 2148249600LL);
  EXPECT_EQ(AppData::DateToTime(75, 11, 3, 59), 2205705659LL);
  EXPECT_EQ(AppData::DateToTime(-75, 0, 0, 0), -2177280000LL);
}

TEST(AppDataHelpers, FlagConstantsAreSingleBits) {
  EXPECT_EQ(AppData::FLAG_DROP, 1);
  // This is bit 32, and FLAG_ARENA below is bit 48. Neither fits an int32_t, so masks and the flag
  // word must stay 64 bits wide.
  EXPECT_EQ(AppData::FLAG_CUSTOM_SHOP, 4294967296LL);
  EXPECT_EQ(AppData::FLAG_ARENA, 281474976710656LL);
  EXPECT_EQ(AppData::TIME_YEAR, 12 * AppData::TIME_MONTH);
}

TEST(AppDataHelpers, QueriesOfMissingParametersAreEmpty) {
  // A missing value drops the name too, so the request does not carry an empty parameter.
  EXPECT_EQ(AppData::MakeQuery(u"&cm=", orvel::String()), orvel::String(u""));
  EXPECT_EQ(AppData::MakeQuery(u"&cm=", u"x"), orvel::String(u"&cm=x"));
}

class AppDataTest : public GameWorld {};

// The download and registration helpers against a loopback service: the
// addresses they build and the answer forms they read.
class AppDataRequests : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App();  // made first: its start builds the service addresses
    orvel::Config::HTTPS = false;  // the loopback server speaks plain HTTP
    orvel::Config::URL_DATA = orvel::String(server_.Url("/903/"));
    // The address already holds a query, so further parameters can be joined to it with "&".
    orvel::Config::URL_REGIST = orvel::String(server_.Url("/regist.php?q=1"));
  }
  testsupport::ConfigSnapshot config_;
  std::string cm_, r_, ver_;
  // Declared last, so it is destroyed first: its handlers write to the strings above, which must
  // outlive it.
  testsupport::LoopbackServer server_{[this](httplib::Server& s) {
    // Two length-prefixed pieces: "ab" and "c".
    s.Get("/903/maps/m1.dat", [](const httplib::Request&, httplib::Response& res) {
      // The length is given because the text holds zero bytes: 4 + 2 for the first piece and 4 + 1
      // for the second make 11.
      res.set_content(std::string("\0\0\0\2ab\0\0\0\1c", 11), "application/octet-stream");
    });
    s.Get("/903/top.dat", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("whole", "application/octet-stream");
    });
    s.Get("/regist.php", [this](const httplib::Request& req, httplib::Response& res) {
      ver_ = req.get_param_value("ver");
      cm_ = req.get_param_value("cm");
      // An absent parameter would read as an empty string, so it gets a mark of its own.
      r_ = req.has_param("r") ? req.get_param_value("r") : "<none>";
      res.set_content("OK\nregistered", "text/plain");
    });
  }};
};

TEST_F(AppDataRequests, DownloadsReadTheirFileUnderTheDataFolder) {
  const auto pieces = AppData::PhpDlFile(u"maps", u"m1");
  ASSERT_EQ(pieces.Length(), 2);
  EXPECT_EQ(std::string(pieces[0].begin(), pieces[0].end()), "ab");
  EXPECT_EQ(std::string(pieces[1].begin(), pieces[1].end()), "c");
  // Without a folder, the file stands in the data folder itself, unsplit.
  const auto whole = AppData::PhpDlFile2(orvel::String(), u"top");
  EXPECT_EQ(std::string(whole.begin(), whole.end()), "whole");
  EXPECT_THROW(AppData::PhpDlFile2(orvel::String(), u"absent"), std::exception);
}

TEST_F(AppDataRequests, RegistrationSendsTheVersionAndTheGivenParametersAndChecksTheAnswer) {
  const auto answer = App().CgiRegist(u"7", orvel::String());
  // The leading OK line is taken off before the rest is returned.
  EXPECT_EQ(std::string(answer.begin(), answer.end()), "registered");
  EXPECT_EQ(ver_, "211");
  EXPECT_EQ(cm_, "7");
  EXPECT_EQ(r_, "<none>");
}

TEST_F(AppDataTest, FlagsChangeAndTestTheFlagWordByMask) {
  AppData& app = App();
  app.save_ = AppData::NewGameSave();
  app.On(AppData::FLAG_QUEST | AppData::FLAG_BELL);
  EXPECT_TRUE(app.Check(AppData::FLAG_QUEST));
  // One bit of the mask is enough: FLAG_DROP is off, but FLAG_BELL is on.
  EXPECT_TRUE(app.Check(AppData::FLAG_DROP | AppData::FLAG_BELL));
  EXPECT_FALSE(app.Check(AppData::FLAG_DROP));
  app.Off(AppData::FLAG_QUEST);
  EXPECT_FALSE(app.Check(AppData::FLAG_QUEST));
  EXPECT_EQ(app.save_->lngs[AppData::SAVEL_FLAG], AppData::FLAG_BELL);
}

TEST(AppDataHelpers, ArenaScoreGrowsByHalfEachBand) {
  const struct {
    // Each band is worth 300 points and is twice as wide as the one before: 15, 30, 60, 120 and
    // 240 ranks. Rank 16 therefore gives 300 + 10 and rank 46 gives 600 + 5. From rank 465 on the
    // score stays at 1500.
    int32_t rank, score;
  } cases[] = {{1, 20}, {15, 300}, {16, 310}, {45, 600}, {46, 605}, {105, 900}, {225, 1200}, {465, 1500}, {1000, 1500}};
  for (const auto& c : cases) EXPECT_EQ(AppData::GetArenaScoreFromRank(c.rank), c.score) << c.rank;
}

TEST_F(AppDataTest, ArenaFlagRecomputesTheServerScoreEveryTime) {
  AppData& app = App();
  app.save_ = AppData::NewGameSave();
  app.save_->ints[AppData::SAVEI_RANK] = 16;
  app.On(AppData::FLAG_ARENA);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_ARENA_SERVER_SCORE], 310);
  app.save_->ints[AppData::SAVEI_RANK] = 45;
  // The flag is already on here, yet setting it again has to bring the score up to the new rank.
  // Setting another flag, as below, leaves the score alone even though the rank has changed.
  app.On(AppData::FLAG_ARENA);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_ARENA_SERVER_SCORE], 600);
  app.save_->ints[AppData::SAVEI_RANK] = 1;
  app.On(AppData::FLAG_QUEST);
  EXPECT_EQ(app.save_->ints[AppData::SAVEI_ARENA_SERVER_SCORE], 600);
}

TEST_F(AppDataTest, InitInstallsTheConfiguredRecordKey) {
  App();
  const orvel::ByteArray key = orvel::ScrambleSettings::RecordKey();
  ASSERT_EQ(key.Length(), 44);
  EXPECT_FALSE(orvel::ScrambleSettings::AssetChecksums().IsNull());
  EXPECT_EQ(orvel::ScrambleSettings::AssetChecksums().Length(), 30);
}

TEST_F(AppDataTest, GetInstanceBuildsOneObject) {
  AppData* first = &App();
  EXPECT_EQ(first, &App());
  EXPECT_NE(first->canvas_, nullptr);
}

TEST_F(AppDataTest, SoftLabelPushFollowsTheShownLabelOrTheKey) {
  AppData& app = App();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  canvas.SetSoftLabel(1, AppData::softLabels_[AppData::SOFT_MENU]);
  canvas.KeyDown(orvel::Canvas::KEY_SOFT2, true);
  // The key events take effect for the queries once DecideKeyState has run, so it follows each
  // KeyDown.
  canvas.DecideKeyState();
  EXPECT_FALSE(app.IsPushSoftLabel(AppData::SOFT_MODORU));
  EXPECT_TRUE(app.IsPushSoftLabel(AppData::SOFT_MENU));
  canvas.KeyUp(orvel::Canvas::KEY_SOFT2);
  // A pulse of the key itself counts without any label.
  canvas.KeyDown(orvel::Canvas::KEY_5, true);
  canvas.DecideKeyState();
  EXPECT_TRUE(app.IsPushSoftLabel(AppData::SOFT_KETTEI, orvel::Canvas::KEY_5));
}

class PlainForm final : public orvel::FormBase {
 public:
  PlainForm() : orvel::FormBase(1) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

TEST_F(AppDataTest, TimeOffsetCountsOutsideTheBootAndTitleScreens) {
  // With a virtual clock the two readings compared below can be equal to the millisecond.
  sys::ScopedClock clock(std::make_shared<sys::VirtualClock>(1'000'000));
  orvel::ClockTime::ResetForTest();
  AppData& app = App();
  orvel::FormManagerBase forms;
  const int64_t base = orvel::ClockTime::GetTime();
  // No game save: the clock alone.
  EXPECT_EQ(AppData::GetTimeMillis(), base);
  app.save_ = AppData::NewGameSave();
  app.save_->lngs[AppData::SAVEL_OFFSETTIME] = 5000;
  EXPECT_EQ(AppData::GetTimeMillis(), orvel::ClockTime::GetTime() + 5000);
  app.frmTitle_ = std::make_shared<PlainForm>();
  // The offset is left out while the title form is the current one, and counts again as soon as
  // another form is pushed over it.
  forms.Push(app.frmTitle_);
  EXPECT_EQ(AppData::GetTimeMillis(), orvel::ClockTime::GetTime());
  auto other = std::make_shared<PlainForm>();
  forms.Push(other);
  EXPECT_EQ(AppData::GetTimeMillis(), orvel::ClockTime::GetTime() + 5000);
  orvel::ClockTime::ResetForTest();
}

}  // namespace
}  // namespace gametest
