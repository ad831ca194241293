// The club app's chat and ranking bridge: where it works, the data block it
// hands over, and what Open does off the device.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/LobiManager.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::LobiManager;
using orvel::String;

class Bridge final : public LobiManager {
 public:
  Bridge(const char16_t* country, bool global, std::vector<std::vector<int64_t>> rows = {})
      : global_(global), rows_(std::move(rows)) {
    country_ = String(country);
  }
  std::vector<std::vector<int64_t>> GetScoreList() override {
    ++scoreCalls;
    return rows_;
  }
  bool IsGlobal() override { return global_; }
  int32_t scoreCalls = 0;

 private:
  bool global_;
  std::vector<std::vector<int64_t>> rows_;
};

TEST(LobiManager, ThePagesOpenInJapanOrForAGlobalGame) {
  EXPECT_TRUE(Bridge(u"JP", false).IsEnabled());
  EXPECT_FALSE(Bridge(u"US", false).IsEnabled());
  EXPECT_FALSE(Bridge(u"", false).IsEnabled());
  EXPECT_TRUE(Bridge(u"US", true).IsEnabled());
}

TEST(LobiManager, TheBlockCarriesTheAppThePageAndForRankingsTheRows) {
  testsupport::ConfigSnapshot config;
  orvel::Config::PID = 25;
  Bridge bridge(u"JP", false, {{0, 0x0102030405060708}});
  const auto chat = testsupport::VectorOf(bridge.WriteSendData(LobiManager::TYPE_CHAT, 3));
  EXPECT_EQ(chat, (std::vector<uint8_t>{0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(bridge.scoreCalls, 0) << "a chat block has no rows";
  const auto ranking = testsupport::VectorOf(bridge.WriteSendData(LobiManager::TYPE_RANKING, 0));
  ASSERT_EQ(ranking.size(), 4u + 8 + 4 + 4 + 16);
  EXPECT_EQ(std::vector<uint8_t>(ranking.begin() + 12, ranking.end()),
            (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(LobiManager, OpenOffTheDeviceShowsTheGuidePageOnlyWhereEnabled) {
  testsupport::TestApplication app;
  orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
  const auto forgetKey = sys::ScopeGuard([] { orvel::ScrambleSettings::ResetForTest(); });
  const String site = orvel::OrvelPlugin::CLUB_SITE_URL.Get();
  const auto restore = sys::ScopeGuard([site] { orvel::OrvelPlugin::CLUB_SITE_URL = site; });
  orvel::OrvelPlugin::CLUB_SITE_URL = String(u"https://club.example/guide.html");
  {
    testsupport::ConsoleCapture console;
    Bridge abroad(u"US", false, {{0, 1}});
    abroad.Open(LobiManager::TYPE_RANKING, 0);
    EXPECT_FALSE(console.Contains(u"[OpenBrowser]"));
    EXPECT_EQ(abroad.scoreCalls, 0) << "nothing is packed";
  }
  testsupport::ConsoleCapture console;
  Bridge home(u"JP", false, {{0, 1}});
  home.Open(LobiManager::TYPE_RANKING, 0);
  EXPECT_TRUE(console.Contains(u"[OpenBrowser] https://club.example/guide.html"));
  EXPECT_EQ(home.scoreCalls, 1);
}

TEST(LobiManager, TheRegisteredManagerIsTheInstance) {
  LobiManager::SetInstance(nullptr);
  EXPECT_EQ(LobiManager::GetInstance(), nullptr);
  auto bridge = std::make_shared<Bridge>(u"JP", false);
  LobiManager::SetInstance(bridge);
  EXPECT_EQ(LobiManager::GetInstance(), bridge.get());
  LobiManager::SetInstance(nullptr);
}

}  // namespace
