// The maker's app line-up offline: the packaged list, the device copy, the
// entries' weights against the app list, the draw with pictures and the
// shown counts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/serial/StreamUtil.h"
#include "framework/io/store/Compressor.h"
#include "framework/runtime/lang/ByteArrayOutputStream.h"
#include "framework/service/LineupManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/game/boot/BootKit.h"
#include "tests/game/core/GameWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tools/democontent/Picture.h"

namespace gametest {
namespace {

using orvel::ByteArray;
using orvel::LineupData;
using orvel::LineupManager;
using orvel::OrvelBase;
using orvel::String;

class Client final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

// The app list the weights are checked against: apps 7, 8 and 9 released
// on Android in Japanese, app 25 (this application) too.
const char* kAppTable =
    "0,1,2,10,11,12\n"
    "7,ja,Seven,com.example.seven,0,20240101\n"
    "8,ja,Eight,com.example.eight,0,20240101\n"
    "9,ja,Nine,com.example.nine,0,20240101\n"
    "25,ja,Self,com.example.game,0,20240101";

std::string Png() {
  democontent::Picture p(4, 4);
  p.Fill(0, 0, 4, 4, democontent::Rgba{10, 20, 30, 255});
  const auto bytes = p.Png();
  return std::string(bytes.begin(), bytes.end());
}

std::string Packed(const std::string& text) {
  const ByteArray packed = orvel::Compressor::Compress(testsupport::BytesOf(text));
  return testsupport::TextOf(packed);
}

class Lineup : public GameWorld {
 protected:
  void SetUp() override {
    GameWorld::SetUp();
    config_ = std::make_unique<testsupport::ConfigSnapshot>();
    orvel::Config::PID = 25;
    orvel::Config::HTTPS = false;
    OrvelBase::SetOfflineMode(true);  // no newer list: the packaged one
    // Picture downloads still go out offline: to a port nobody listens on.
    const String closed = String::FromUtf8("http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/");
    OrvelBase::COMMON_SERVER_PUBLIC = closed;
    OrvelBase::COMMON_SERVER_DEVELOP = closed;
    const auto os = std::make_shared<orvel::ByteArrayOutputStream>();
    orvel::StreamUtil::WriteInt(os, 5);
    orvel::StreamUtil::WriteString(os, String::FromUtf8(kAppTable));
    Package("applist.txt", testsupport::TextOf(os->ToByteArray()));
    client_ = std::make_shared<Client>();
    OrvelBase::SetInstance(client_);
  }
  void TearDown() override {
    OrvelBase::SetInstance(nullptr);
    OrvelBase::SetOfflineMode(false);
    OrvelBase::COMMON_SERVER_PUBLIC = u"https://common.skybase.invalid/";
    OrvelBase::COMMON_SERVER_DEVELOP = u"https://common-dev.skybase.invalid/";
    config_.reset();
    GameWorld::TearDown();
  }
  void Package(const std::string& name, const std::string& bytes) {
    testsupport::WriteFileBytes(temp_.Path() / "assets" / "Data" / name, std::vector<uint8_t>(bytes.begin(), bytes.end()));
  }
  void Archive(const Entries& entries) {
    const auto bytes = JarBytes(entries);
    Package("lineup.dat", std::string(bytes.begin(), bytes.end()));
  }

  std::unique_ptr<testsupport::ConfigSnapshot> config_;
  std::shared_ptr<Client> client_;
};

TEST_F(Lineup, WeightsFollowTheAppListAndTheOverrides) {
  struct Case {
    int32_t id;
    const char* src;
    int32_t ratio;
  } cases[] = {
      {7, "text@url@@0@0,5", 5},
      {7, "text@url@@0@0,5&25,-1&77,0", 5},  // -1 keeps the default
      {7, "text@url@@0@0,5&25,0", 0},        // excluded in this application
      {7, "text@url@@0@0,-4", 0},
      {7, "@url@@0@0,5", 0},
      {25, "text@url@@0@0,5", 0},  // the application itself
      {40, "text@url@@0@0,5", 0},  // no app of the list
  };
  for (const Case& c : cases) {
    LineupData entry;
    entry.Load(c.id, String::FromUtf8(c.src));
    EXPECT_EQ(entry.GetRatio(), c.ratio) << c.src;
  }
  LineupData named;
  named.Load(8, u"t@u@b@1@0,1");
  EXPECT_EQ(named.GetFileName(), String(u"gm8b.png"));
  EXPECT_EQ(named.GetPriority(), 1);
}

TEST_F(Lineup, WithoutArchiveOrListNothingIsShown) {
  LineupManager lineup;
  const auto none = lineup.GetLineups();
  ASSERT_TRUE(none.has_value());
  EXPECT_TRUE(none->empty());
  lineup.Start(1);
  EXPECT_FALSE(lineup.CheckShowableLineup());
  Archive({{"update.txt", "1"}});
  LineupManager second;
  EXPECT_FALSE(second.GetLineups().has_value());
}

TEST_F(Lineup, TheDrawTakesAnEntryWithItsPictureAndCountsIt) {
  Archive({{"list.bin", Packed("7\tSeven<br>fly@com.example.seven@@1@0,1\n"
                              "9\tNine@http://example.invalid/nine@@0@0,3\n"
                              "8\tEight@com.example.eight@@0@0,1000000\n")},
           {"gm7.png", Png()}});
  LineupManager lineup;
  lineup.SetShowCount({0, 0, 0, 0, 0, 0, 0, 0, 0});
  lineup.Start(1);
  ASSERT_TRUE(lineup.CheckShowableLineup());
  // App 7 was never shown and has a priority; 8 and 9 have no picture.
  EXPECT_EQ(lineup.GetShowableLineups()[0].gameId_, 7);
  EXPECT_NE(lineup.GetShowableLineups()[0].GetImage(), nullptr);
  EXPECT_EQ(lineup.GetShowCount()[7], 1);
  const auto list = lineup.GetLineups();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 3u);
  EXPECT_TRUE((*list)[0].url_.StartsWith(u"market://details?id=com.example.seven&referrer="));
  EXPECT_EQ((*list)[1].url_, String(u"http://example.invalid/nine"));
}

TEST_F(Lineup, TooFewPicturesShowNothingAndKeepTheCounts) {
  Archive({{"list.bin", Packed("8\tEight@com.example.eight@@0@0,5\n")}});
  LineupManager lineup;
  lineup.SetShowCount({0, 0, 0, 0, 0, 0, 0, 0, 2});
  lineup.Start(1);
  EXPECT_FALSE(lineup.CheckShowableLineup());
  EXPECT_EQ(lineup.GetShowCount()[8], 2);
}

TEST_F(Lineup, TheDeviceCopyOfTheListComesFirst) {
  Archive({{"list.bin", Packed("8\tEight@com.example.eight@@0@0,5\n")}});
  LineupManager::PutPreferences(LineupManager::LIST_FILE, testsupport::BytesOf(Packed("9\tNine@com.example.nine@@0@0,5\n")));
  LineupManager lineup;
  const auto list = lineup.GetLineups();
  ASSERT_TRUE(list.has_value());
  ASSERT_EQ(list->size(), 1u);
  EXPECT_EQ((*list)[0].gameId_, 9);
}

}  // namespace
}  // namespace gametest
