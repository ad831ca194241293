// The friend details cache against a loopback game-data service: the list's
// refresh of all reads the challenge rows, then the arena rows; the single
// refresh reads only the challenge row; entries younger than their ages are
// not asked for again; and the friend match takes only a friend whose arena
// team is free.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/runtime/util/ClockTime.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/data/AreaData.h"
#include "game/data/Character.h"
#include "game/data/JobData.h"
#include "game/data/StageData.h"
#include "game/online/FriendForm.h"
#include "game/online/FriendInfo.h"
#include "game/online/MyFriend.h"
#include "tests/support/game/GameWorld.h"
#include "tests/support/game/OnlineKit.h"

namespace gametest {
namespace {

using game::Character;
using game::Friend;
using game::FriendForm;
using game::FriendInfo;
using game::MyFriend;
using gametest::GameDataRow;
using orvel::String;

// In milliseconds: the tests add 60000 for a minute and take away 3600000 for an hour. SetUp sets
// the clock to it, so entry ages are counted from here.
constexpr int64_t kNow = 1700000000000;
// The first field, "a", comes back as the leader's name_ in the first test.
constexpr const char* kPilot = "a,0,3,0,1,-1&-1,-1&-1&-1&-1";

class FriendInfoCache : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    online_ = std::make_unique<gametest::OnlineScope>();
    // The cache is reached through static calls and would outlive a test, so it is emptied both
    // here and in TearDown.
    FriendForm::ResetFriendInfoForTest();
    // Job 0 is what the pilot texts name.
    App().jobData_ = sys::Array<std::shared_ptr<game::JobData>>(1);
    App().jobData_[0] = std::make_shared<game::JobData>();
    orvel::ClockTime::SetTime(kNow, 10);
    MyFriend::GetInstance().SetFriendName(u"Ace");
    // Friend 11 and a request from 12.
    gametest::Answer("friend/friend_get.php", "OK\n11|Bo|3|5|0,12|Cy|1|0|0");
    MyFriend::GetInstance().RefreshFriendList();
    // The friend list request is dropped, so each test starts with an empty log.
    gametest::Log().Clear();
  }
  void TearDown() override {
    FriendForm::ResetFriendInfoForTest();
    // Taken down in the reverse order of SetUp, with the online scope gone before the base
    // fixture.
    online_.reset();
    GameWorld::TearDown();
  }
  static void Challenge(const std::string& rows) {
    gametest::AnswerTable("gamedata.php", "t_gamedata_chal", "OK\n" + rows);
  }
  static void Arena(const std::string& rows) {
    gametest::AnswerTable("gamedata.php", "t_gamedata_arena", "OK\n" + rows);
  }
  // Both tables are served by the same script, so a request is told apart by its "tbname" value.
  // The result is a copy and stays usable after the log is cleared.
  static std::vector<gametest::Request> Tables(const std::string& table) {
    std::vector<gametest::Request> out;
    for (const auto& r : gametest::Requests()) {
      if (r.script == "gamedata.php" && servicetest::PlainValue(r.query, "tbname") == table) out.push_back(r);
    }
    return out;
  }

  std::unique_ptr<gametest::OnlineScope> online_;
};

TEST_F(FriendInfoCache, ARefreshOfAllReadsChallengeThenArenaRows) {
  // The pilot text stands after the bar in "s_info". The play points, 12345678901, do not fit in
  // 32 bits, so a narrower field would fail the check below.
  Challenge(GameDataRow(11, {{"s_info", std::string("T|") + kPilot}, {"rank", "9"}, {"playpoint", "12345678901"},
                             {"advstg", "4"}}));
  // The arena rank is lower than the challenge rank: the higher one stays.
  Arena(GameDataRow(11, {{"v0", "1500"}, {"defensed", "1000"}, {"chara_code", "3"}, {"plane_code", "3"}, {"rank", "2"}}) +
        GameDataRow(12, {{"v0", "700"}, {"rank", "5"}, {"s_info", std::string("Cy,5,700|") + kPilot}}));
  FriendForm::UpdateFriendInfo();

  const auto bo = FriendForm::GetFriendInfo(11);
  ASSERT_TRUE(bo.has_value());
  EXPECT_EQ(bo->Rank, 9);
  EXPECT_EQ(bo->Playoint, 12345678901);
  EXPECT_EQ(bo->Stage, 4);
  // A range and not an exact time, since the clock may move on between SetUp and the refresh.
  EXPECT_GE(bo->Timestamp, kNow);
  EXPECT_LE(bo->Timestamp, orvel::ClockTime::GetTime());
  EXPECT_EQ(bo->ArenaScore_, 1500);
  // 1000 seconds become 1000000 milliseconds, the unit that CheckMatch compares with its time
  // argument.
  EXPECT_EQ(bo->ArenaDefensed_, 1000000);  // seconds in the table
  EXPECT_TRUE(bo->ArenaExist_);
  ASSERT_NE(bo->Leader, nullptr);
  EXPECT_EQ(bo->Leader->name_, String(u"a"));
  EXPECT_EQ(bo->Leader->id_, -1);
  // The leader carries the player's id as its team id.
  EXPECT_EQ(bo->Leader->belongTeamId_, 11);

  // The requester has no challenge row: its leader comes from its arena team.
  const auto cy = FriendForm::GetFriendInfo(12);
  ASSERT_TRUE(cy.has_value());
  EXPECT_EQ(cy->Rank, 5);
  // An arena row brings no stage, so the entry keeps the -1 it starts with.
  EXPECT_EQ(cy->Stage, -1);
  EXPECT_EQ(cy->ArenaScore_, 700);
  ASSERT_NE(cy->Leader, nullptr);
  EXPECT_EQ(cy->Leader->type_, Character::TYPE_PC);

  // Both players in one challenge request and one arena request; the arena
  // row asks for "s_info" only for the player without a leader.
  ASSERT_EQ(Tables("t_gamedata_chal").size(), 1u);
  const auto arena = Tables("t_gamedata_arena");
  ASSERT_EQ(arena.size(), 1u);
  EXPECT_EQ(servicetest::PlainValue(arena[0].query, "mode"), "get");
  const std::string& body = arena[0].body;
  // If the text were missing, find and rfind would both give npos and this would still pass; the
  // next check rules that out, and the two together mean exactly one.
  EXPECT_EQ(body.find("s_info"), body.rfind("s_info"));  // once: for player 12 only
  EXPECT_NE(body.find("s_info"), std::string::npos);
}

TEST_F(FriendInfoCache, AnInfoWithoutAPilotGivesRankPointsAndStageButNoLeader) {
  // Two ways to have no leader: "T" has no bar and so no pilot part, while "T|broken" has one that
  // cannot be read. Stage "0" is a real stage, distinct from the -1 of an entry without one.
  Challenge(GameDataRow(11, {{"s_info", "T"}, {"rank", "3"}, {"playpoint", "8"}, {"advstg", "0"}}) +
            GameDataRow(12, {{"s_info", "T|broken"}, {"rank", "4"}}));
  FriendForm::UpdateFriendInfo();
  const auto bo = FriendForm::GetFriendInfo(11);
  ASSERT_TRUE(bo.has_value());
  EXPECT_EQ(bo->Rank, 3);
  EXPECT_EQ(bo->Playoint, 8);
  EXPECT_EQ(bo->Stage, 0);
  EXPECT_EQ(bo->Leader, nullptr);
  EXPECT_FALSE(bo->ArenaExist_);
  // A pilot text that does not read gives no leader and stops nothing.
  const auto cy = FriendForm::GetFriendInfo(12);
  ASSERT_TRUE(cy.has_value());
  EXPECT_EQ(cy->Rank, 4);
  EXPECT_EQ(cy->Leader, nullptr);
}

TEST_F(FriendInfoCache, EntriesAreAskedForAgainOnlyWhenOlderThanTheirAge) {
  const std::optional<Friend> bo = MyFriend::GetInstance().GetFriend(u"11");
  ASSERT_TRUE(bo.has_value());
  const auto answer = [] {
    Challenge(GameDataRow(11, {{"s_info", "T"}, {"rank", "3"}}) + GameDataRow(12, {{"s_info", "T"}, {"rank", "1"}}));
  };
  // The single refresh has the shorter age. At 4 minutes it asks again while the list's refresh
  // still trusts the entry; at 6 minutes both ask. The exact limits are not pinned, only that they
  // lie between 0 and 4 minutes and between 4 and 6.
  struct Case {
    int64_t minutes;
    bool list;    // the list's refresh asks again
    bool single;  // the single refresh asks again
  };
  for (const Case c : {Case{0, false, false}, Case{4, false, true}, Case{6, true, true}}) {
    SCOPED_TRACE(c.minutes);
    // Each kind of refresh starts from its own newly filled cache. Run one after the other on the
    // same entries, the first could renew them and hide what the second does.
    for (const bool single : {false, true}) {
      FriendForm::ResetFriendInfoForTest();
      orvel::ClockTime::SetTime(kNow, 10);
      answer();
      FriendForm::UpdateFriendInfo();
      ASSERT_TRUE(FriendForm::GetFriendInfo(11).has_value());
      // The entries were stamped at about kNow, so moving the clock makes them this old: 6 minutes
      // is 360000 milliseconds.
      orvel::ClockTime::SetTime(kNow + c.minutes * 60000, 10);
      // Forgets the request that filled the cache, leaving only the second refresh to be counted.
      gametest::Log().Clear();
      if (single) {
        // The single refresh asks for one player, so its answer holds only that row.
        Challenge(GameDataRow(11, {{"s_info", "T"}, {"rank", "3"}}));
      } else {
        answer();
      }
      if (single) {
        FriendForm::UpdateFriendInfo(bo);
      } else {
        FriendForm::UpdateFriendInfo();
      }
      EXPECT_EQ(Tables("t_gamedata_chal").size(), (single ? c.single : c.list) ? 1u : 0u) << "single " << single;
      // The single refresh reads no arena data.
      if (single) {
        EXPECT_TRUE(Tables("t_gamedata_arena").empty());
      }
    }
  }
}

TEST_F(FriendInfoCache, APlayerWithoutGameDataKeepsWhatTheCacheHad) {
  // Exists but no "s_info": nothing made.
  Challenge(GameDataRow(11, {{"rank", "3"}}));
  FriendForm::UpdateFriendInfo(MyFriend::GetInstance().GetFriend(u"11"));
  EXPECT_FALSE(FriendForm::GetFriendInfo(11).has_value());
  // Neither no friend nor a friend with an empty id sends anything, so the count stays at the one
  // request made for 11.
  FriendForm::UpdateFriendInfo(std::nullopt);
  FriendForm::UpdateFriendInfo(Friend(u"", u"x", Friend::STATE_FRIEND, 0, 0));
  EXPECT_TRUE(Tables("t_gamedata_chal").size() == 1u);
  // Offline nothing is sent.
  orvel::OrvelBase::SetOfflineMode(true);
  FriendForm::UpdateFriendInfo();
  FriendForm::UpdateFriendInfo(MyFriend::GetInstance().GetFriend(u"11"));
  orvel::OrvelBase::SetOfflineMode(false);
  EXPECT_TRUE(Tables("t_gamedata_chal").size() == 1u);
}

TEST_F(FriendInfoCache, AFailedRequestPassesToTheCallerAndKeepsWhatWasFilled) {
  Challenge(GameDataRow(11, {{"s_info", "T"}, {"rank", "3"}}));
  Arena("");
  // The status "NG" in place of "OK" makes the arena read throw. The challenge rows were stored
  // before it, so rank 3 survives while the arena part stays unset.
  gametest::AnswerTable("gamedata.php", "t_gamedata_arena", "NG\n");
  EXPECT_ANY_THROW(FriendForm::UpdateFriendInfo());
  const auto bo = FriendForm::GetFriendInfo(11);
  ASSERT_TRUE(bo.has_value());
  EXPECT_EQ(bo->Rank, 3);
  EXPECT_FALSE(bo->ArenaExist_);
}

TEST_F(FriendInfoCache, StageAndAreaFollowTheTables) {
  auto area0 = std::make_shared<game::AreaData>();
  auto challenge = std::make_shared<game::AreaData>();
  App().areaData_ = sys::Array<std::shared_ptr<game::AreaData>>(1);
  App().areaData_[0] = area0;
  App().challengeArea_ = challenge;
  App().stageData_ = sys::Array<std::shared_ptr<game::StageData>>(1);
  App().stageData_[0] = std::make_shared<game::StageData>();
  // A new entry has Stage -1, which gives neither stage nor area. Other numbers outside the table,
  // here 7 and -2, give no stage but the challenge area.
  FriendInfo info(5);
  EXPECT_EQ(info.GetStage(), nullptr);
  EXPECT_EQ(info.GetArea(), nullptr);  // Stage -1
  info.Stage = 0;
  EXPECT_EQ(info.GetStage(), App().stageData_[0]);
  EXPECT_EQ(info.GetArea(), area0);
  info.Stage = 7;  // past the table
  EXPECT_EQ(info.GetStage(), nullptr);
  EXPECT_EQ(info.GetArea(), challenge);
  info.Stage = -2;
  EXPECT_EQ(info.GetStage(), nullptr);
  EXPECT_EQ(info.GetArea(), challenge);
}

// Needs no fixture, as CheckMatch gets the entry and the time as arguments.
TEST(FriendMatch, OnlyAFreeArenaTeamOfTheUploadFormCanBeFought) {
  // An entry that passes the data checks; each case below copies it and changes what it tests.
  FriendInfo ready(1);
  ready.ArenaExist_ = true;
  ready.ArenaCharaCode_ = Character::UPLOAD_CODE;
  ready.ArenaPlaneCode_ = Character::UPLOAD_CODE;
  struct Case {
    const char* what;
    int64_t defendedHoursAgo;
    bool disabled;
    FriendForm::MatchCheck check;
  };
  const int64_t hour = 3600000;
  // The wait after a defence ends somewhere between 2 and 4 hours: 7200000 milliseconds ago is
  // still Busy, 14400000 is Ready. With the switch on, the same 2 hours are Ready.
  for (const Case& c : {Case{"defended 2 hours ago", 2, false, FriendForm::MatchCheck::Busy},
                        Case{"defended 4 hours ago", 4, false, FriendForm::MatchCheck::Ready},
                        Case{"defence check off", 2, true, FriendForm::MatchCheck::Ready}}) {
    SCOPED_TRACE(c.what);
    FriendInfo info = ready;
    info.ArenaDefensed_ = kNow - c.defendedHoursAgo * hour;
    game::MyConfig::ARENA_DEFENSE_DISABLE.store(c.disabled);
    EXPECT_EQ(FriendForm::CheckMatch(info, kNow), c.check);
  }
  // The switch is static, so it is put back for the checks below and for other tests.
  game::MyConfig::ARENA_DEFENSE_DISABLE.store(false);
  FriendInfo other = ready;
  // One code that differs is enough for NoData, even though the character code still matches.
  other.ArenaPlaneCode_ = 2;
  EXPECT_EQ(FriendForm::CheckMatch(other, kNow), FriendForm::MatchCheck::NoData);
  other = ready;
  other.ArenaExist_ = false;
  EXPECT_EQ(FriendForm::CheckMatch(other, kNow), FriendForm::MatchCheck::NoData);
  // An empty optional is what GetFriendInfo gives for a player without an entry.
  EXPECT_EQ(FriendForm::CheckMatch(std::nullopt, kNow), FriendForm::MatchCheck::NoData);
}

}  // namespace
}  // namespace gametest
