// The club app's chat and ranking bridge: where it works, the data block it
// hands over, what Open saves and opens off the device and on a recorded
// one, and how a failing launch ends.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/io/store/IntentUtil.h"
#include "framework/io/store/ScrambleSettings.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/LobiManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/framework/service/ServiceKit.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace {

using orvel::LobiManager;
using orvel::String;

// Supplies a manager whose country, global flag and score rows the test chooses, and follows them
// through the enabled check, the written block and Open. The block tests call WriteSendData
// directly and compare bytes, while the LobiOpen tests register a counting client and look at the
// console text, the save count and the calls recorded by a device. Each Bridge counts how often
// its rows are asked for, which shows whether a path packed them at all.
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

// A service client that counts its whole saves.
class CountingClient final : public servicetest::LoggedInClient<> {
 public:
  // The address is just a value for the base constructor: these tests use the client to count
  // saves, and SaveAll does not call the base, so nothing is really saved.
  CountingClient() : LoggedInClient("127.0.0.1:1") {}
  void SaveAll() override { ++saveAlls; }
  int32_t saveAlls = 0;
};

// Either condition is enough: JP opens the pages without the global flag, and the flag opens them
// for US. An empty country counts as any other country that is not JP.
TEST(LobiManager, ThePagesOpenInJapanOrForAGlobalGame) {
  EXPECT_TRUE(Bridge(u"JP", false).IsEnabled());
  EXPECT_FALSE(Bridge(u"US", false).IsEnabled());
  EXPECT_FALSE(Bridge(u"", false).IsEnabled());
  EXPECT_FALSE(Bridge(u"jp", false).IsEnabled()) << "the country code is compared as it stands";
  EXPECT_TRUE(Bridge(u"US", true).IsEnabled());
}

TEST(LobiManager, TheBlockCarriesTheAppThePageAndForRankingsTheRows) {
  testsupport::ConfigSnapshot config;
  orvel::Config::PID = 25;
  Bridge bridge(u"JP", false, {{0, 0x0102030405060708}});
  const auto chat = testsupport::VectorOf(bridge.WriteSendData(LobiManager::TYPE_CHAT, 3));
  // The header is twelve bytes, three big-endian int32 values: the PID 25 first, the second
  // argument 3 last, and four zero bytes for the chat type between them.
  EXPECT_EQ(chat, (std::vector<uint8_t>{0, 0, 0, 25, 0, 0, 0, 0, 0, 0, 0, 3}));
  EXPECT_EQ(bridge.scoreCalls, 0) << "a chat block has no rows";
  const auto ranking = testsupport::VectorOf(bridge.WriteSendData(LobiManager::TYPE_RANKING, 0));
  // 36 bytes: the 12 of the header, 4 for the number of rows, 4 for the length of the single row
  // and 16 for its two int64 values.
  ASSERT_EQ(ranking.size(), 4u + 8 + 4 + 4 + 16);
  EXPECT_EQ(std::vector<uint8_t>(ranking.begin() + 12, ranking.end()),
            (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}));
  // Rows of their own lengths, each behind its count.
  Bridge ragged(u"JP", false, {{-1}, {}, {5, 6, 7}});
  // An empty row still costs the four bytes of its count, so the three rows take 12, 4 and 28
  // bytes; with the header and the row count that makes 60.
  const auto rows = testsupport::VectorOf(ragged.WriteSendData(LobiManager::TYPE_RANKING, 1));
  EXPECT_EQ(rows.size(), 12u + 4 + (4 + 8) + 4 + (4 + 24));
  // Bytes 12 to 27 hold the row count 3, the first row's length 1 and its value -1, which is eight
  // 0xff bytes in two's complement.
  EXPECT_EQ(std::vector<uint8_t>(rows.begin() + 12, rows.begin() + 28),
            (std::vector<uint8_t>{0, 0, 0, 3, 0, 0, 0, 1, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}));
}

// Registers the counting client for the duration of one test. The client is built by its member
// initializer, so it already exists when SetUp hands it over, and TearDown takes it out of
// OrvelBase before the members are destroyed.
class LobiOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    // These key words stay set for the whole test, so the packing inside Open and the unpacking in
    // the test work under the same ones.
    orvel::ScrambleSettings::SetPayloadKeyWords(std::vector<int32_t>{1, 2, 3, 4});
    orvel::Config::PORTAL_ANDROID_PAGE = String(u"https://club.example/android/");
    orvel::OrvelBase::SetInstance(client_);
  }
  void TearDown() override {
    orvel::OrvelBase::SetInstance(nullptr);
    orvel::ScrambleSettings::ResetForTest();
  }
  testsupport::ConfigSnapshot config_;
  testsupport::TestApplication app_;
  std::shared_ptr<CountingClient> client_ = std::make_shared<CountingClient>();
};

TEST_F(LobiOpen, OffTheDeviceOnlyAnEnabledBridgeSavesAndShowsTheGuidePage) {
  const struct {
    const char16_t* country;
    bool global;
    bool opens;
  } cases[] = {{u"US", false, false}, {u"JP", false, true}, {u"US", true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(String(c.country).ToUtf8() + (c.global ? " global" : ""));
    // The client is shared by all cases, so its count starts again here; the bridge and the
    // console capture are new in each round and need no reset.
    client_->saveAlls = 0;
    testsupport::ConsoleCapture console;
    Bridge bridge(c.country, c.global, {{0, 1}});
    bridge.Open(LobiManager::TYPE_RANKING, 0);
    EXPECT_EQ(console.Contains(u"[OpenBrowser] https://club.example/android/orvelclub/guide"), c.opens);
    EXPECT_EQ(client_->saveAlls, c.opens ? 1 : 0);
    EXPECT_EQ(bridge.scoreCalls, c.opens ? 1 : 0) << "the rows are packed only for an open";
  }
}

TEST_F(LobiOpen, OnTheDeviceTheClubGetsThePackedBlockOrTheGuidePageOpens) {
  orvel::Config::PID = 25;
  testsupport::ScopedAndroid device;
  const struct {
    const char* what;
    int32_t activities;  // what answers the intent
    bool started;
  } cases[] = {{"the club is installed", 1, true}, {"no club", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Has to come before the answers are set, and keeps the startActivity and putExtra calls of
    // the first case out of the counts of the second.
    device->Clear();
    device->Answer("object", "queryIntentActivities", orvel::JavaObject{900});
    // The size of the activity list decides the case: with 1 the intent is started, with 0 the
    // guide page opens instead.
    device->Answer("object", "size", c.activities);
    testsupport::ConsoleCapture console;
    Bridge bridge(u"JP", false, {{0, 77}});
    bridge.Open(LobiManager::TYPE_RANKING, 4);
    EXPECT_EQ(device->CountOf("startActivity"), c.started ? 1u : 0u);
    EXPECT_EQ(console.Contains(u"[OpenBrowser] https://club.example/android/orvelclub/guide"), !c.started);
    const auto extras = device->CallsOf("putExtra");
    // Both extras are put in either case, so the block is packed even when no club answers the
    // intent.
    ASSERT_EQ(extras.size(), 2u);
    ASSERT_EQ(extras[1].args.size(), 2u);
    const String packed = orvel::JavaAs<String>(extras[1].args[1]);
    // The unpacked bytes are compared with a second WriteSendData call, which yields the same
    // block because the PID, the rows and the arguments have not changed since Open.
    EXPECT_EQ(testsupport::VectorOf(orvel::IntentUtil::UnpackReceivedData(packed)),
              testsupport::VectorOf(bridge.WriteSendData(LobiManager::TYPE_RANKING, 4)))
        << "the club receives the block as written";
  }
}

TEST_F(LobiOpen, AFailingLaunchIsLoggedAndGoesNoFurther) {
  testsupport::ScopedAndroid device;
  // The exception starts inside the Java call that Open makes, so the test shows that Open itself
  // catches it before any activity or page is opened.
  device->Handle("object", "getPackageManager",
                 [](const orvel::JavaArgs&) -> orvel::JavaValue { throw std::runtime_error("no package manager"); });
  orvel::Config::PRINT = true;
  testsupport::ConsoleCapture console;
  Bridge bridge(u"JP", false);
  EXPECT_NO_THROW(bridge.Open(LobiManager::TYPE_CHAT, 0));
  EXPECT_TRUE(console.Contains(u"LobiManager: Open Lobi failed."));
  EXPECT_TRUE(console.Contains(u"no package manager")) << "with the failure itself";
  EXPECT_EQ(device->CountOf("startActivity"), 0u);
  EXPECT_FALSE(console.Contains(u"[OpenBrowser]")) << "a failure is no missing club";
}

TEST(LobiManager, TheRegisteredManagerIsTheInstance) {
  LobiManager::SetInstance(nullptr);
  EXPECT_EQ(LobiManager::GetInstance(), nullptr);
  auto bridge = std::make_shared<Bridge>(u"JP", false);
  LobiManager::SetInstance(bridge);
  EXPECT_EQ(LobiManager::GetInstance(), bridge.get());
  // Leaves no manager registered for the tests that follow.
  LobiManager::SetInstance(nullptr);
}

}  // namespace
