// Backups and measurement hits through the framework's own client: an
// upload reaches the stand-in packed or as it is, goes only to a backup
// server of the build, and the tracker's queued hits arrive in order, a
// failed one staying first with one more failure until its tenth.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/service/AnalyticsTracker.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/Bytes.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TestSupport.h"
#include "tests/tools/standin/StandinKit.h"
#include "tools/standin/BackupScripts.h"
#include "tools/standin/Scripts.h"

namespace standin {
namespace {

using orvel::ByteArray;
using orvel::OrvelBase;
using orvel::String;
using orvel::analytics::AnalyticsData;
using orvel::analytics::AnalyticsTracker;

// The backup hosts of the build, put back at the end.
class BackupHosts {
 public:
  BackupHosts() : develop_(OrvelBase::BACKUP_SERVER_DEVELOP.Get()), public_(OrvelBase::BACKUP_SERVER_PUBLIC.Get()) {}
  ~BackupHosts() {
    OrvelBase::BACKUP_SERVER_DEVELOP = develop_;
    OrvelBase::BACKUP_SERVER_PUBLIC = public_;
  }
  BackupHosts(const BackupHosts&) = delete;
  BackupHosts& operator=(const BackupHosts&) = delete;

 private:
  String develop_, public_;
};

std::string ClosedBase() { return "https://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/"; }

class BackupScriptTest : public standintest::StandinFixture<> {
 protected:
  void Begin(ScriptRegistry scripts) {
    Start("backup", std::move(scripts));
    OrvelBase::BACKUP_SERVER_DEVELOP = String::FromUtf8(server_->Address());
    OrvelBase::BACKUP_SERVER_PUBLIC = String::FromUtf8(server_->Address());
    orvel::Config::DEBUG = false;
    player_ = LogIn();
  }
  std::optional<StoredBackup> Stored() {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    return BackupOf(service.GetDatabase(), std::stoi(player_.userId));
  }

  BackupHosts hosts_;
  Player player_;
};

TEST_F(BackupScriptTest, AnUploadArrivesPackedOnlyWhenPackingMakesItShorter) {
  Begin(ServiceScripts());
  std::string everyByte;
  for (int i = 0; i < 256; ++i) everyByte.push_back(static_cast<char>(i * 37 + 11));
  struct Case {
    const char* name;
    std::string data;
    bool packed;
  } cases[] = {{"a save of long runs", std::string(2000, '\0') + std::string(2000, 'x'), true},
               {"every byte value once", everyByte, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ByteArray data = testsupport::BytesOf(c.data);
    player_.client->SetBackupMethod([data] { return data; }, 0);
    ASSERT_TRUE(player_.client->BackupUpload());
    const std::optional<StoredBackup> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->pkg, "com.example.game");
    if (c.packed) {
      EXPECT_EQ(stored->data.substr(0, 3), "ZIP");
      EXPECT_LT(stored->data.size(), c.data.size());
      EXPECT_EQ(testsupport::TextOf(OrvelBase::Expand(testsupport::BytesOf(stored->data))), c.data);
    } else {
      EXPECT_EQ(stored->data, c.data) << "sent as it is, without the mark";
    }
  }
  EXPECT_GT(player_.client->GetLastBackupTime(), 0);
}

TEST_F(BackupScriptTest, TheUploadGoesOnlyToABackupServerOfTheBuild) {
  // The development host is a server of the build nobody listens on: an
  // upload sent there fails, one sent to the public host (the stand-in)
  // arrives.
  const std::string closed = ClosedBase();
  const std::string closedName = closed.substr(8, closed.size() - 9);
  struct Case {
    const char* name;
    std::string named;
    bool arrives;
  } cases[] = {
      {"no server named", "", true},
      {"a host of its own choosing", "evil.invalid", true},
      {"a build host with a path behind", closedName + "/x", true},
      {"the development host", closedName, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptRegistry scripts = BaseScripts();
    scripts.Add("cgi/server.php", Access::KnownUser, [named = c.named](Call&) { return Answer::Ok(named); });
    scripts.Add("cgi/savedata.php", Access::KnownUser, SaveBackup);
    Begin(std::move(scripts));
    OrvelBase::BACKUP_SERVER_DEVELOP = String::FromUtf8(closed);
    player_.client->SetBackupMethod([] { return testsupport::BytesOf("the player's save"); }, 0);
    if (c.arrives) {
      EXPECT_TRUE(player_.client->BackupUpload());
      ASSERT_TRUE(Stored());
      EXPECT_EQ(Stored()->data, "the player's save");
    } else {
      EXPECT_ANY_THROW(player_.client->BackupUpload());
      EXPECT_FALSE(Stored());
    }
    OrvelBase::SetInstance(nullptr);
    settings_.reset();
    server_.reset();
  }
}

class MeasurementHitTest : public standintest::StandinFixture<> {
 protected:
  MeasurementHitTest() {
    Start("hits", ServiceScripts());
    AnalyticsTracker::ResetForTest();
    orvel::PlayerPrefs::DeleteAll();
    hosts_ = AnalyticsTracker::HOSTS.Get();
    address_ = server_->Address();
    closed_ = ClosedBase();
    AnalyticsTracker::HOSTS = String::FromUtf8(address_ + "," + closed_);
    orvel::Config::OMBRA_EDITOR = false;
  }
  ~MeasurementHitTest() override {
    EXPECT_TRUE(testsupport::SpinUntil([] { return !AnalyticsTracker::IsSending(); }));
    AnalyticsTracker::HOSTS = hosts_;
    AnalyticsTracker::ResetForTest();
    orvel::PlayerPrefs::DeleteAll();
  }
  static void Store(const std::string& text) {
    orvel::PlayerPrefs::SetString(String(AnalyticsTracker::ANALYTICS_KEY), String::FromUtf8(text));
  }
  static std::string StoredText() {
    return orvel::PlayerPrefs::GetString(String(AnalyticsTracker::ANALYTICS_KEY), String(u"<none>")).ToUtf8();
  }
  void AwaitSender() { ASSERT_TRUE(testsupport::SpinUntil([] { return !AnalyticsTracker::IsSending(); })); }
  // The queries taken, without the time stamp the HTTP layer puts last.
  std::vector<std::string> Taken() {
    Service& service = server_->GetService();
    const auto lock = service.GetUsers().Lock();
    std::vector<std::string> queries = hits::Taken(service.GetDatabase());
    for (std::string& q : queries) {
      const size_t stamp = q.rfind("&_ts=");
      if (stamp != std::string::npos) q.resize(stamp);
    }
    return queries;
  }

  String hosts_;
  std::string address_;
  std::string closed_;
};

TEST_F(MeasurementHitTest, AFailedHitStaysFirstWithOneMoreFailureAndTheSenderStops) {
  const std::string first = address_ + "collect?v=1&t=pageview&dp=a";
  const std::string second = closed_ + "collect?v=1&t=pageview&dp=b";
  const std::string third = address_ + "collect?v=1&t=pageview&dp=c";
  Store("1" + first + "\t0\t100\n" + second + "\t2\t200\n" + third + "\t0\t300");
  AnalyticsTracker::Setup();
  AwaitSender();
  EXPECT_EQ(Taken(), std::vector<std::string>{"v=1&t=pageview&dp=a"});
  const std::vector<AnalyticsData> left{{String::FromUtf8(second), 3, 200}, {String::FromUtf8(third), 0, 300}};
  EXPECT_EQ(AnalyticsTracker::GetQueue(), left);
  EXPECT_EQ(StoredText(), "1" + second + "\t3\t200\n" + third + "\t0\t300");
  // The next dispatch tries the failed hit again first.
  AnalyticsTracker::DispatchPageView();
  AwaitSender();
  EXPECT_EQ(Taken().size(), 1u);
  EXPECT_EQ(AnalyticsTracker::GetQueue().front().Retry, 4);
}

TEST_F(MeasurementHitTest, AHitIsDroppedAtItsTenthFailureOrWhenItIsForAnotherHost) {
  const std::string last = address_ + "collect?dp=last";
  struct Case {
    const char* name;
    std::string stored;
    int32_t dispatches;
  } cases[] = {
      {"a tenth failure", "1" + closed_ + "collect?dp=dead\t9\t100\n" + last + "\t0\t200", 2},
      {"a plain address of the stand-in", "1http" + address_.substr(5) + "collect?dp=plain\t0\t100\n" + last + "\t0\t200", 1},
      {"another host", "1https://other.invalid/collect?dp=x\t0\t100\n" + last + "\t0\t200", 1},
      {"ten failures already", "1" + address_ + "collect?dp=old\t10\t100\n" + last + "\t0\t200", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AnalyticsTracker::ResetForTest();
    const std::vector<std::string> before = Taken();
    Store(c.stored);
    AnalyticsTracker::Setup();
    for (int32_t i = 1; i < c.dispatches; ++i) {
      AwaitSender();
      AnalyticsTracker::DispatchPageView();
    }
    AwaitSender();
    std::vector<std::string> expected = before;
    expected.push_back("dp=last");
    EXPECT_EQ(Taken(), expected) << "only the last hit arrives";
    EXPECT_TRUE(AnalyticsTracker::GetQueue().empty());
    EXPECT_EQ(StoredText(), "1");
  }
}

}  // namespace
}  // namespace standin
