#include <gtest/gtest.h>

#include "engine/sys/Exception.h"
#include "framework/io/serial/Property.h"
#include "game/core/AppData.h"
#include "game/model/ArenaLog.h"
#include "game/online/OrvelService.h"
#include "tests/game/core/CalendarKit.h"

namespace {

using game::AppData;
using game::ArenaLog;
using game::detail::HOUR_MS;

// The service as the arena sees it: rows and inserts recorded, a list of
// attacks to hand out, and a switch that fails the next requests.
class ServiceDouble : public game::OrvelService {
 public:
  int32_t GetFriendIdInt() override { return 77; }
  void ConnectGameData(const orvel::String& tbname, const std::vector<orvel::GameDataRecord>& rows) override {
    if (fail) throw sys::InvalidOperationException(u"offline");
    table = tbname;
    sent.push_back(rows);
  }
  void ConnectArenaLogInsert(const ArenaLog& log) override {
    if (failInsert) throw sys::InvalidOperationException(u"offline");
    inserted.push_back(log.key_);
  }
  std::vector<std::shared_ptr<ArenaLog>> ConnectArenaLogList(int64_t time) override {
    askedSince = time;
    return std::exchange(attacks, {});
  }

  bool fail = false;
  bool failInsert = false;
  orvel::String table;
  std::vector<std::vector<orvel::GameDataRecord>> sent;
  std::vector<int32_t> inserted;
  std::vector<std::shared_ptr<ArenaLog>> attacks;
  int64_t askedSince = -1;
};

class ArenaLogTest : public gametest::CalendarWorld {
 protected:
  void SetUp() override {
    CalendarWorld::SetUp();
    game::OrvelService::InstallForTest(service_);
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = 1000;
  }
  void TearDown() override {
    game::OrvelService::InstallForTest(nullptr);
    CalendarWorld::TearDown();
  }
  std::shared_ptr<ArenaLog> Defence(int64_t when, int32_t myScore, const char16_t* info = u"Hawks,12,1400|a|b") {
    auto log = std::make_shared<ArenaLog>(ArenaLog::Defence);
    log->timestamp_ = when;
    log->myScore_ = myScore;
    log->vsInfo_ = orvel::String(info);
    return log;
  }
  std::shared_ptr<ArenaLog> Offence(int32_t vs, int32_t key, int32_t my, int32_t their) {
    auto log = std::make_shared<ArenaLog>(ArenaLog::Offence);
    log->vsFriendid_ = vs;
    log->key_ = key;
    log->myScore_ = my;
    log->vsScore_ = their;
    App().arenaLog_[AppData::ARENALOG_OFFENCE].push_back(log);
    return log;
  }
  static std::vector<std::pair<int32_t, std::u16string>> Rows(const std::vector<orvel::GameDataRecord>& rows) {
    std::vector<std::pair<int32_t, std::u16string>> out;
    for (const auto& r : rows) {
      EXPECT_EQ(r.number_, 0);
      EXPECT_FALSE(r.insert_);
      EXPECT_EQ(r.values_.size(), 1u);
      EXPECT_EQ(r.values_[0].first, orvel::String(u"v0"));
      out.emplace_back(r.friendId_, std::u16string(r.values_[0].second.View()));
    }
    return out;
  }
  std::shared_ptr<ServiceDouble> service_ = std::make_shared<ServiceDouble>();
};

TEST_F(ArenaLogTest, InfoUnpacksEvenWithCommasInTheName) {
  auto log = Defence(0, 0, u"Red, Blue,12,7000|m1|m2");
  log->UnpackInfo();
  EXPECT_EQ(log->teamName_, orvel::String(u"Red, Blue"));
  EXPECT_EQ(log->teamRank_, 12);
  EXPECT_EQ(log->score_, 5000);
  ASSERT_EQ(log->members_.Length(), 2);
  EXPECT_EQ(log->members_[1], orvel::String(u"m2"));
}

TEST_F(ArenaLogTest, FetchedAttacksKeepTheLastThirtySortedAndCloseOldOnes) {
  auto& list = App().arenaLog_[AppData::ARENALOG_DEFENCE];
  for (int32_t i = 0; i < 28; ++i) {
    auto log = Defence(Now() - (40 - i) * HOUR_MS, 0);
    log->decision_ = true;
    list.push_back(log);
  }
  // Five arrive out of order; one battle was 25 hours ago, so its revenge
  // time is already over and it closes in the same call.
  for (int64_t back : {2, 25, 1, 3, 4}) service_->attacks.push_back(Defence(Now() - back * HOUR_MS, -30));
  EXPECT_EQ(App().UpdateServerArenaLog(), 5);
  EXPECT_EQ(service_->askedSince, Now() - 13 * HOUR_MS);
  ASSERT_EQ(list.size(), 30u);
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1]->timestamp_, list[i]->timestamp_);
  int32_t closed = 0;
  for (const auto& log : list) {
    if (log->isRevenge_) {
      ++closed;
      EXPECT_EQ(log->timestamp_, Now() - 25 * HOUR_MS);
      EXPECT_EQ(log->revengeScore_, -30);
    }
  }
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), 970);
  EXPECT_EQ(list.back()->teamName_, orvel::String(u"Hawks"));
  // The newest undecided attack is the challenger.
  EXPECT_EQ(App().GetArenaChallenger(), list.back());
}

TEST_F(ArenaLogTest, ClosingADefenceKeepsTheScoreWithinRange) {
  for (const auto& [start, change, want] : std::vector<std::tuple<int32_t, int32_t, int32_t>>{{10, -30, 0}, {4990, 30, 5000}}) {
    Int(AppData::SAVEI_ARENA_SERVER_SCORE) = start;
    App().arenaLog_[AppData::ARENALOG_DEFENCE] = {Defence(Now() - 25 * HOUR_MS, change)};
    App().UpdateArenaLog();
    EXPECT_EQ(Int(AppData::SAVEI_ARENA_SERVER_SCORE), want);
    EXPECT_EQ(App().GetArenaChallenger(), nullptr);
  }
}

TEST_F(ArenaLogTest, SendArenaSumsPerFriendAndMarksAfterSuccess) {
  Offence(5, 1, 12, -8);
  Offence(5, 2, -4, 6);
  Offence(9, 3, 10, -10);
  auto closed = Defence(Now() - 30 * HOUR_MS, -20);
  App().arenaLog_[AppData::ARENALOG_DEFENCE].push_back(closed);
  App().UpdateArenaLog();
  closed->revengeScore_ = -5;  // the base screen revised the revenge
  ASSERT_TRUE(App().IsSendArena());

  service_->fail = true;
  EXPECT_THROW(App().SendArena(), sys::InvalidOperationException);
  EXPECT_TRUE(App().IsSendArena());
  for (const auto& log : App().arenaLog_[AppData::ARENALOG_OFFENCE]) EXPECT_FALSE(log->sendScore_);

  service_->fail = false;
  App().SendArena();
  EXPECT_EQ(service_->table, orvel::String(u"t_gamedata_arena"));
  ASSERT_EQ(service_->sent.size(), 1u);
  // The player: 12 - 4 + 10 + (-5 - -20) = 33; friend 5: -2; friend 9: -10.
  const std::vector<std::pair<int32_t, std::u16string>> want{{5, u"v0-2"}, {9, u"v0-10"}, {77, u"v0+33"}};
  EXPECT_EQ(Rows(service_->sent[0]), want);
  EXPECT_EQ(service_->inserted, (std::vector<int32_t>{3, 2, 1}));  // newest first
  EXPECT_FALSE(App().IsSendArena());
  App().SendArena();
  EXPECT_EQ(service_->sent.size(), 1u);
}

TEST_F(ArenaLogTest, ZeroSumsSendNoRowsButStillMark) {
  Offence(5, 1, 0, 0);
  App().arenaLog_[AppData::ARENALOG_OFFENCE][0]->sendLog_ = true;
  App().SendArena();
  ASSERT_EQ(service_->sent.size(), 1u);
  EXPECT_TRUE(service_->sent[0].empty());
  EXPECT_FALSE(App().IsSendArena());
}

TEST_F(ArenaLogTest, AFailedLogInsertLeavesTheRestPending) {
  Offence(5, 1, 1, -1)->sendScore_ = true;
  Offence(5, 2, 1, -1)->sendScore_ = true;
  service_->failInsert = true;
  EXPECT_THROW(App().SendArena(), sys::InvalidOperationException);
  EXPECT_TRUE(service_->sent.empty());  // nothing to sum
  for (const auto& log : App().arenaLog_[AppData::ARENALOG_OFFENCE]) EXPECT_FALSE(log->sendLog_);
  service_->failInsert = false;
  App().SendArena();
  EXPECT_EQ(service_->inserted, (std::vector<int32_t>{2, 1}));
}

}  // namespace
