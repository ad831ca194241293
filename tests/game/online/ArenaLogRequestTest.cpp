// The hub's arena-log requests against a loopback service: an attack goes
// with its keys in order and the attacking team as the body, the list
// reads each piece as a new defence log, clear and data send the own and
// the log's ids, and a player without a user id sends nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/service/OrvelBase.h"
#include "game/model/ArenaLog.h"
#include "game/online/OrvelService.h"
#include "tests/framework/service/RecordingService.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/game/GameWorld.h"

namespace gametest {
namespace {

using game::ArenaLog;
using game::OrvelService;
using orvel::OrvelBase;
using orvel::String;
using Pieces = std::vector<std::pair<std::string, std::string>>;

servicetest::RecordingLoopback& Service() {
  static servicetest::RecordingLoopback service(R"(/android/gm\d+/cgi/arena_log\.php)", "OK\n", {0x3C, 0x5A, 0x96});
  return service;
}

// One log of the list answer.
std::string ListPiece(int32_t vs, int32_t key, int32_t result, int32_t mine, int32_t theirs, int32_t seconds,
                      const std::string& info) {
  using servicetest::Int;
  return servicetest::Piece(Int(vs) + Int(key) + Int(result) + Int(mine) + Int(theirs) + Int(seconds) +
                            servicetest::Piece(info));
}

// The game's hub logged in as user "u1", friend 4711, at the loopback
// service.
using ArenaHub = servicetest::LoggedInClient<OrvelService>;

class ArenaLogRequest : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    servicetest::BeginLoopbackClient(Service().queryKey);
    // The hub binds the services of the world just reset.
    hub_ = std::make_shared<ArenaHub>(Service().Url(), u"4711");
    OrvelService::InstallForTest(hub_);
    OrvelBase::SetInstance(hub_);
    Service().Clear();
  }
  void TearDown() override {
    OrvelService::InstallForTest(nullptr);
    servicetest::EndLoopbackClient();
    GameWorld::TearDown();
  }
  static void Answer(const std::string& answer) { Service().Answer(answer); }
  static size_t Sent() { return Service().Count(); }
  // The request's own query pieces and the body of the last request.
  static std::pair<Pieces, std::string> Last() {
    const std::vector<std::string> bodies = Service().Bodies();
    if (bodies.empty()) return {{}, "(none)"};
    return {servicetest::OwnPieces(Service().LastQuery()), bodies.back()};
  }
  static ArenaLog Attack() {
    ArenaLog log(ArenaLog::Offence);
    log.vsFriendid_ = 812;
    log.key_ = 3;
    log.myInfo_ = u"Ace,15,1200";
    log.result_ = 1;
    log.myScore_ = 20;
    log.vsScore_ = -15;
    log.data_ = sys::Array<uint8_t>{0, 0, 0, 2, 0x41};
    return log;
  }

  testsupport::ConfigSnapshot config_;
  std::shared_ptr<ArenaHub> hub_;
};

TEST_F(ArenaLogRequest, AnAttackGoesWithItsKeysInOrderAndItsTeamAsTheBody) {
  OrvelService::GetInstance().ConnectArenaLogInsert(Attack());
  const auto [pieces, body] = Last();
  EXPECT_EQ(pieces, (Pieces{{"mode", "add"},
                            {"friendid", "4711"},
                            {"vs_friendid", "812"},
                            {"key", "3"},
                            {"info", "Ace,15,1200"},
                            {"result", "1"},
                            {"my_score", "20"},
                            {"vs_score", "-15"}}));
  EXPECT_EQ(body, std::string("\0\0\0\2A", 5));
}

TEST_F(ArenaLogRequest, TheListReadsEachPieceAsANewDefenceLog) {
  Answer("OK\n" + ListPiece(812, 3, 1, -15, 20, 1'800'000'000, "Ace,15,1200") +
         ListPiece(90, 7, 0, 12, -8, 1'800'000'600, "北の翼,3,800"));
  const auto logs = OrvelService::GetInstance().ConnectArenaLogList(1'799'999'999'999);
  // The time goes in seconds.
  EXPECT_EQ(Last().first, (Pieces{{"mode", "list"}, {"friendid", "4711"}, {"time", "1799999999"}}));
  ASSERT_EQ(logs.size(), 2u);
  const ArenaLog& first = *logs[0];
  EXPECT_EQ(first.type_, ArenaLog::Defence);
  EXPECT_TRUE(first.new_);
  EXPECT_FALSE(first.decision_);
  EXPECT_EQ(first.vsFriendid_, 812);
  EXPECT_EQ(first.key_, 3);
  EXPECT_EQ(first.result_, 1);
  EXPECT_EQ(first.myScore_, -15);
  EXPECT_EQ(first.vsScore_, 20);
  EXPECT_EQ(first.timestamp_, 1'800'000'000'000);
  EXPECT_EQ(first.vsInfo_, String(u"Ace,15,1200"));
  EXPECT_EQ(logs[1]->vsFriendid_, 90);
  EXPECT_EQ(logs[1]->timestamp_, 1'800'000'600'000);
  EXPECT_EQ(logs[1]->vsInfo_, String(u"北の翼,3,800"));

  Answer("OK\n");
  EXPECT_TRUE(OrvelService::GetInstance().ConnectArenaLogList(0).empty());
  // A piece cut short fails the list.
  Answer("OK\n" + servicetest::Piece(servicetest::Int(812) + servicetest::Int(3)));
  EXPECT_ANY_THROW(OrvelService::GetInstance().ConnectArenaLogList(0));
}

TEST_F(ArenaLogRequest, ClearAndDataSendTheOwnAndTheLogsIds) {
  OrvelService& hub = OrvelService::GetInstance();
  hub.ConnectArenaLogClear();
  EXPECT_EQ(Last(), (std::pair<Pieces, std::string>{{{"mode", "clear"}, {"friendid", "4711"}}, ""}));

  ArenaLog defence(ArenaLog::Defence);
  defence.vsFriendid_ = 812;
  defence.key_ = 9;
  // Unsplit: the bytes after the head are the team.
  Answer("OK\n" + std::string("\0\0\0\1Z", 5));
  const orvel::ByteArray data = hub.ConnectArenaLogData(defence);
  EXPECT_EQ(Last().first, (Pieces{{"mode", "data"}, {"friendid", "4711"}, {"vs_friendid", "812"}, {"key", "9"}}));
  EXPECT_EQ(testsupport::TextOf(data), std::string("\0\0\0\1Z", 5));
  // An empty answer is no team.
  Answer("OK\n");
  EXPECT_TRUE(hub.ConnectArenaLogData(defence).IsNull());
}

TEST_F(ArenaLogRequest, WithoutAUserIdNothingIsSent) {
  hub_->SetUser(String(u""));
  OrvelService& hub = OrvelService::GetInstance();
  Answer("OK\n" + ListPiece(812, 3, 1, -15, 20, 1'800'000'000, "Ace,15,1200"));
  hub.ConnectArenaLogInsert(Attack());
  EXPECT_TRUE(hub.ConnectArenaLogList(0).empty());
  hub.ConnectArenaLogClear();
  EXPECT_TRUE(hub.ConnectArenaLogData(Attack()).IsNull());
  EXPECT_EQ(Sent(), 0u);
}

}  // namespace
}  // namespace gametest
