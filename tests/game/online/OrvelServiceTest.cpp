// The game's client of the online service: its save tails behind the
// client's record and game block, the flag bits that say which sub-records
// follow, the coin-log report and the service texts.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "framework/io/serial/StreamUtil.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/OrvelBase.h"
#include "game/online/CoinManager.h"
#include "game/core/AppData.h"
#include "game/online/OrvelService.h"
#include "tests/game/core/GameWorld.h"

namespace gametest {
namespace {

using game::MyCoin;
using game::OrvelService;
using game::OrvelText;
using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::StreamUtil;
using orvel::String;

constexpr int32_t kSystemBits =
    OrvelService::FLAG_MIGRATION_SYSTEM_SAVE_DATA | OrvelService::FLAG_INSTALL_BONUS_SYSTEM_SAVE_DATA;
// The tail OnWrite appends: six length fields and the wallet's empty record.
constexpr int32_t kSystemTail = 6 * 4;

std::vector<uint8_t> Bytes(const ByteArray& a) { return std::vector<uint8_t>(a.begin(), a.end()); }

ByteArray Join(const ByteArray& head, const std::vector<int32_t>& lengths) {
  const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
  StreamUtil::Write(os, head);
  for (int32_t n : lengths) StreamUtil::WriteInt(os, n);
  return os->ToByteArray();
}

// The client saves the system save as it starts: a game world holds one.
class ServiceClient : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    App().InitSystemSaveData();
    MyCoin::ResetForTest();
    OrvelBase::SetOfflineMode(true);
    OrvelBase::SetLastCoinTime(0);
    client_ = std::make_shared<OrvelService>();
    client_->Init(211, u"dev", u"pub", ByteArray(), 0);
    ASSERT_TRUE(client_->IsInit());
  }
  void TearDown() override {
    OrvelBase::SetOfflineMode(false);
    OrvelBase::SetLastCoinTime(0);
    MyCoin::ResetForTest();
    GameWorld::TearDown();
  }
  // The client's own record fields: its record without the tail.
  ByteArray Head() {
    const ByteArray full = client_->Write();
    ByteArray head(full.Length() - kSystemTail);
    for (int32_t i = 0; i < head.Length(); ++i) head[i] = full[i];
    return head;
  }
  std::shared_ptr<OrvelService> client_;
};

TEST_F(ServiceClient, InitSwitchesOnTheBitsOfTheTails) {
  EXPECT_EQ(client_->GetFlag() & kSystemBits, kSystemBits);
  EXPECT_TRUE(client_->Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
  // The very first system save stores both system bits ahead of its tail.
  const ByteArray record = client_->Write();
  auto fresh = std::make_shared<OrvelService>();
  fresh->Load(record);
  EXPECT_EQ(fresh->GetFlag() & kSystemBits, kSystemBits);
}

TEST_F(ServiceClient, SystemTailHoldsSixSubRecordsWithAbsentOnesAsMinusOne) {
  const ByteArray full = client_->Write();
  ASSERT_GE(full.Length(), kSystemTail);
  std::vector<uint8_t> tail(full.end() - kSystemTail, full.end());
  const std::vector<uint8_t> none{0xFF, 0xFF, 0xFF, 0xFF}, empty{0, 0, 0, 0};
  std::vector<uint8_t> expected;
  for (const auto* part : {&none, &empty, &none, &none, &none, &empty}) {
    expected.insert(expected.end(), part->begin(), part->end());
  }
  EXPECT_EQ(tail, expected);
}

TEST_F(ServiceClient, OlderRecordsWithoutTheFlaggedSubRecordsLoad) {
  client_->Off(kSystemBits);
  const ByteArray head = Head();
  struct Case {
    const char* what;
    std::vector<int32_t> tail;
  } cases[] = {
      {"reserved, friend and line-up only", {0, -1, -1}},
      {"and a wallet record behind them", {0, -1, -1, 0}},
  };
  for (const Case& c : cases) {
    auto fresh = std::make_shared<OrvelService>();
    EXPECT_NO_THROW(fresh->Load(Join(head, c.tail))) << c.what;
    // Loading replaces the flag word: the bits are switched on again.
    EXPECT_EQ(fresh->GetFlag() & kSystemBits, kSystemBits) << c.what;
  }
}

TEST_F(ServiceClient, SubRecordRunningPastTheEndFailsTheLoad) {
  const ByteArray bad = Join(Head(), {-1, 0, 40});
  auto fresh = std::make_shared<OrvelService>();
  EXPECT_ANY_THROW(fresh->Load(bad));
}

TEST_F(ServiceClient, GameBlockCarriesTheWalletThroughAFreshClient) {
  MyCoin::GetInstance().NewGame(0);
  MyCoin::GetInstance().AddCoin(33, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  const ByteArray block = client_->WriteGame();
  MyCoin::ResetForTest();
  MyCoin::GetInstance().NewGame(0);
  auto fresh = std::make_shared<OrvelService>();
  fresh->LoadGame(block);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 33);
  EXPECT_TRUE(fresh->Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
}

TEST_F(ServiceClient, GameBlockWithoutTheInstallBitHasNoInstallSlot) {
  MyCoin::GetInstance().NewGame(0);
  MyCoin::GetInstance().AddCoin(8, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  client_->Off(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  const ByteArray block = client_->WriteGame();
  const ByteArray wallet = MyCoin::GetInstance().WriteGame();
  EXPECT_EQ(block.Length(), 4 + 4 + 4 + 4 + wallet.Length());
  MyCoin::ResetForTest();
  auto fresh = std::make_shared<OrvelService>();
  fresh->LoadGame(block);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 8);
}

TEST_F(ServiceClient, NewGameEmptiesTheWallet) {
  MyCoin::GetInstance().NewGame(0);
  MyCoin::GetInstance().AddCoin(20, nullptr, MyCoin::LOGTYPE_GAME, sys::Array<int32_t>(0));
  client_->Off(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA);
  client_->NewGame(false);
  EXPECT_EQ(MyCoin::GetInstance().GetCoin(), 0);
  EXPECT_TRUE(client_->Check(OrvelService::FLAG_INSTALL_BONUS_GAME_SAVE_DATA));
  EXPECT_TRUE(client_->IsPlaying());
}

// --- coin log --------------------------------------------------------------------

constexpr int64_t kHour = 3600000;
// 2026-03-01 00:00 in Tokyo.
constexpr int64_t kMarch1Tokyo = 1772290800000;

TEST(CoinLog, ChangesAddUpPerTokyoDay) {
  OrvelBase::SetLastCoinTime(0);
  struct Case {
    const char* what;
    std::vector<std::pair<int64_t, int64_t>> log;
    std::vector<std::array<int64_t, 3>> entries;  // time, gained, spent
  } cases[] = {
      {"same day", {{kMarch1Tokyo + kHour, 5}, {kMarch1Tokyo + 2 * kHour, -3}}, {{kMarch1Tokyo + kHour, 5, 3}}},
      {"either side of midnight",
       {{kMarch1Tokyo - 60000, 5}, {kMarch1Tokyo + 60000, -3}},
       {{kMarch1Tokyo - 60000, 5, 0}, {kMarch1Tokyo + 60000, 0, 3}}},
      {"zero change skipped", {{kMarch1Tokyo, 0}, {kMarch1Tokyo + 1, 4}}, {{kMarch1Tokyo + 1, 4, 0}}},
      {"a huge change is split",
       {{kMarch1Tokyo, 2500000000LL}},
       {{kMarch1Tokyo, 1000000000, 0}, {kMarch1Tokyo, 1000000000, 0}, {kMarch1Tokyo, 500000000, 0}}},
  };
  for (const Case& c : cases) {
    std::vector<std::array<int64_t, 3>> got;
    for (const auto& e : OrvelBase::MakeCoinLog(c.log)) got.push_back({e.time, e.gained, e.spent});
    EXPECT_EQ(got, c.entries) << c.what;
  }
}

TEST(CoinLog, ReportMovesTheReportedTimeOnlyWhenTaken) {
  OrvelBase::SetLastCoinTime(kMarch1Tokyo);
  const std::vector<std::pair<int64_t, int64_t>> log{{kMarch1Tokyo - 5, 7}, {kMarch1Tokyo + 9, 2}};
  auto entries = OrvelBase::MakeCoinLog(log);
  ASSERT_EQ(entries.size(), 1u);  // the change not later than the reported time is skipped
  EXPECT_EQ(Bytes(OrvelBase::WriteCoinLog(entries)),
            Bytes(OrvelBase::WriteCoinLog({{kMarch1Tokyo + 9, 2, 0}})));
  EXPECT_EQ(OrvelBase::WriteCoinLog(entries).Length(), 12);

  OrvelService client;
  OrvelBase::SetOfflineMode(false);
  client.SendCoinLog(log, true);  // no user id: nothing taken
  EXPECT_EQ(OrvelBase::LastCoinTime(), kMarch1Tokyo);
  OrvelBase::SetOfflineMode(true);
  client.SendCoinLog(log, true);  // offline: skipped, and the time moves on
  EXPECT_EQ(OrvelBase::LastCoinTime(), kMarch1Tokyo + 9);
  OrvelBase::SetOfflineMode(false);
  OrvelBase::SetLastCoinTime(0);
}

// --- texts -------------------------------------------------------------------------

TEST(ServiceText, PlaceholderTakesTheArgument) {
  EXPECT_EQ(OrvelText::LT(u"残り<0>回", u"3"), String(u"残り3回"));
  EXPECT_EQ(OrvelText::LT(u"残り<0>回", 12), String(u"残り12回"));
  EXPECT_EQ(OrvelText::LT(u"通信エラーが発生しました"), String(u"通信エラーが発生しました"));
}

}  // namespace
}  // namespace gametest
