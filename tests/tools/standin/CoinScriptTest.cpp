// The stand-in's coin log through the framework's own report: a report is
// queued, survives a stand-in that is down, arrives once it is back and
// never twice; bodies that are no run of entries and unknown players are
// refused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/io/net/Http.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelBase.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/CoinScript.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;

// 2026-03-01 10:00 in Tokyo, and a day later.
constexpr int64_t kMorning = 1772326800000;
constexpr int64_t kDay = int64_t{24} * 3600 * 1000;

ByteArray Bytes(const std::string& s) {
  ByteArray out(static_cast<int32_t>(s.size()));
  for (size_t i = 0; i < s.size(); ++i) out[static_cast<int32_t>(i)] = static_cast<uint8_t>(s[i]);
  return out;
}

class CoinScriptTest : public standintest::StandinFixture<> {
 protected:
  CoinScriptTest() {
    Start("coin", ServiceScripts());
    OrvelBase::SetLastCoinTime(0);
    coinServer_ = OrvelBase::COINLOG_SERVER.Get();
    OrvelBase::COINLOG_SERVER = String::FromUtf8(server_->Address());
    player_ = LogIn();
  }
  ~CoinScriptTest() override {
    OrvelBase::COINLOG_SERVER = coinServer_;
    OrvelBase::SetLastCoinTime(0);
  }
  std::vector<CoinEntry> Stored() {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return CoinEntries(service.GetDatabase(), std::stoi(player_.userId));
  }

  String coinServer_;
  Player player_;
};

TEST_F(CoinScriptTest, AReportArrivesLateButOnceWhenTheStandinWasDown) {
  OrvelBase& client = *player_.client;
  client.SendCoinLog({{kMorning, 5}, {kMorning + 3600000, -3}, {kMorning + kDay, 2}}, true);
  EXPECT_EQ(client.GetAsyncConnectNum(), 1) << "queued, not sent";
  const std::vector<CoinEntry> expected{{static_cast<int32_t>(kMorning / 1000), 5, 3},
                                        {static_cast<int32_t>((kMorning + kDay) / 1000), 2, 0}};
  server_->SetDrop(Drop::Close);
  for (int attempt = 0; attempt < 2; ++attempt) {
    client.ExecuteConnectTask();
    EXPECT_EQ(client.GetAsyncConnectNum(), 1) << "kept while the stand-in is down";
  }
  server_->SetDrop(Drop::None);
  EXPECT_TRUE(Stored().empty());
  client.ExecuteConnectTask();
  EXPECT_EQ(client.GetAsyncConnectNum(), 0);
  EXPECT_EQ(Stored(), expected);
  // Reported: the same log again queues nothing, and the queue runs empty.
  client.SendCoinLog({{kMorning, 5}, {kMorning + 3600000, -3}, {kMorning + kDay, 2}}, true);
  client.ExecuteConnectTask();
  EXPECT_EQ(Stored(), expected);
}

TEST_F(CoinScriptTest, ABodySentAgainIsTakenOnceAndBadBodiesAreRefused) {
  const ByteArray body = OrvelBase::WriteCoinLog({{kMorning, 7, 0}, {kMorning, 1000000000, 0}});
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(As(player_, [&](standintest::KitClient& c) { ASSERT_TRUE(c.ConnectCoinLog(body, false)); }), 0);
  }
  const int32_t seconds = static_cast<int32_t>(kMorning / 1000);
  EXPECT_EQ(Stored(), (std::vector<CoinEntry>{{seconds, 7, 0}, {seconds, 1000000000, 0}}));
  // Off the device the package name is empty, so the query has none.
  orvel::OrvelPlugin::SetPackageNameForTest(u"");
  EXPECT_EQ(As(player_, [&](standintest::KitClient& c) {
              ASSERT_TRUE(c.ConnectCoinLog(OrvelBase::WriteCoinLog({{kMorning + kDay, 0, 4}}), false));
            }),
            0);
  orvel::OrvelPlugin::SetPackageNameForTest(u"com.example.game");
  ASSERT_EQ(Stored().size(), 3u);
  EXPECT_EQ(Stored().back(), (CoinEntry{static_cast<int32_t>((kMorning + kDay) / 1000), 0, 4}));
  const struct {
    const char* what;
    std::string body;
  } refused[] = {
      {"empty", ""},
      {"a cut entry", std::string(13, '\0')},
      {"a negative count", std::string("\0\0\0\1\xff\xff\xff\xff\0\0\0\0", 12)},
      {"past the chunk", std::string("\0\0\0\1\x3b\x9a\xca\x01\0\0\0\0", 12)},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(As(player_, [&](standintest::KitClient& c) { c.ConnectCoinLog(Bytes(r.body), false); }),
              code::kParamNg);
  }
  EXPECT_EQ(Stored().size(), 3u);
  // An id the stand-in did not make is nobody's.
  player_.client->SetUser("12345");
  EXPECT_EQ(As(player_, [&](standintest::KitClient& c) { c.ConnectCoinLog(body, false); }), code::kNg);
}

}  // namespace
}  // namespace standin
