// The whole boot against the service stand-in run in-process over TLS: the
// game reads the profile the stand-in wrote, trusts its authority and logs
// in on the way to the title; with another authority, none, or a
// certificate for another name the handshake fails and the stand-in sees
// no request.

#include <gtest/gtest.h>

#include <filesystem>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/skybase/ServiceProfile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/sys/Clock.h"
#include "framework/app/Config.h"
#include "framework/app/Dialog.h"
#include "framework/graphics/TextLayout.h"
#include "framework/io/net/Http.h"
#include "framework/io/store/RecordStore.h"
#include "framework/runtime/util/Log.h"
#include "framework/service/OrvelBase.h"
#include "game/boot/BootForm.h"
#include "game/core/AppData.h"
#include "game/core/MyConfig.h"
#include "game/online/OrvelService.h"
#include "tests/support/TestClocks.h"
#include "tests/support/game/BootKit.h"
#include "tests/support/game/ServiceProfileKit.h"
#include "tools/standin/Server.h"
#include "tools/standin/Users.h"

namespace gametest {
namespace {

namespace fs = std::filesystem;

using game::AppData;
using game::FormManager;
using game::MyConfig;


class BootOnline : public BootWorld {
 protected:
  void SetUp() override {
    BootWorld::SetUp();
    StartOnGameDialogs();
    orvel::Http::ResetForTest();
  }
  void TearDown() override {
    EndOnGameDialogs();
    BootWorld::TearDown();
    // The servers go here and not with the fixture's members: members are destroyed in reverse
    // order, so logLock_ and standinLog_ would be gone before the servers whose log callback uses
    // them.
    servers_.clear();
  }

  // A stand-in writing its profile under the case's folder; its log lines
  // are kept.
  standin::Server& Standin(const std::string& name, std::vector<std::string> names = {"127.0.0.1", "localhost"}) {
    standin::Settings settings;
    settings.profileFolder = temp_.Path() / name;
    settings.certificateNames = std::move(names);
    settings.log = [this](const std::string& line) {
      std::lock_guard lock(logLock_);
      standinLog_ += line + "\n";
    };
    servers_.push_back(std::make_unique<standin::Server>(std::move(settings)));
    return *servers_.back();
  }
  // The game's profile as the program reads it from the stand-in's file.
  static MyConfig::ServiceProfile ProfileOf(const standin::Server& server) {
    const auto profile = app::ReadServiceProfile(server.GetProfile().caFile.parent_path() / standin::kProfileFile);
    if (!profile) throw std::runtime_error("the stand-in's profile does not read");
    return *profile;
  }
  // A later start, agreed to the terms.
  static void SavedSystem() {
    // Written to the record store and not to the running App, so it must come before Start() for
    // the boot to find it. The agreement flag at 1 is what marks this as a later start.
    auto save = AppData::NewSystemSave();
    save->ints[AppData::SYSSAVEI_VER] = 211;
    save->ints[AppData::SYSSAVEI_AGREE_KIYAKU] = 1;
    save->ints[AppData::SYSSAVEI_INTERSTITIAL] = 1;
    orvel::RecordStore::WriteRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE, save->ToByteArray());
  }
  void Start() {
    content_.Write();
    FormManager::GetInstance().ChangeCurrentForm(App().frmBoot_, false);
  }
  // Runs a frame between checks of the condition. The result must be checked by the caller, which
  // can then print Describe() at the point of failure.
  bool RunUntil(const std::function<bool()>& done) {
    return testsupport::SpinUntil(done, [this] { Frame(); });
  }
  bool TitleShown() { return FormManager::GetInstance().GetTopForm() == App().frmTitle_; }
  game::BootForm& Boot() { return dynamic_cast<game::BootForm&>(*App().frmBoot_); }
  std::string Describe() {
    const game::BootForm& boot = Boot();
    // Both the top form and the dialog may be null, for example between forms, and are then
    // printed as "none".
    const auto top = FormManager::GetInstance().GetTopForm();
    const auto dialog = orvel::Dialog::Current();
    return "state " + std::to_string(boot.GetState()) + " code " + std::to_string(boot.GetErrLine()) + " top " +
           (top ? top->ToString().ToUtf8() : std::string("none")) + " dialog " +
           (dialog ? dialog->GetText().ToUtf8() : std::string("none"));
  }
  std::string StandinLog() {
    // Returns a copy made under the lock, so the caller can search it while a server is still
    // adding lines.
    std::lock_guard lock(logLock_);
    return standinLog_;
  }

  // Declared first, so the clock is in place before the fixture's other members are built and
  // outlasts them.
  sys::ScopedClock paced_{std::make_shared<testsupport::PacedClock>()};
  ServiceProfileSettings settings_;
  std::vector<std::unique_ptr<standin::Server>> servers_;
  std::mutex logLock_;
  std::string standinLog_;
};

TEST_F(BootOnline, TheBootLogsInWithTheProfilesAuthorityAndReachesTheTitleOnline) {
  standin::Server& server = Standin("service");
  MyConfig::UseServiceProfile(ProfileOf(server));
  SavedSystem();
  // The game's log is printed for the whole boot, so that what it holds can
  // be read.
  orvel::Config::PRINT = true;
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  Start();
  // The two results are kept and asserted further down. An ASSERT here would return from the test
  // with the output still captured and PRINT still on.
  const bool title = RunUntil([this] { return TitleShown(); });
  // The title can be on top while the boot form is still working, so the log is collected after
  // that work has ended too.
  const bool worked = RunUntil([this] { return !Boot().IsWorking(); });
  orvel::Config::PRINT = false;
  const std::string gameLog = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr() +
                              engine::PreferenceStore::GetString(orvel::Log::PREF_LOG, u"").ToUtf8();
  ASSERT_TRUE(title) << Describe();
  ASSERT_TRUE(worked) << Describe();
  // Guards the searches that expect to find nothing: an empty log would pass all of them.
  ASSERT_NE(gameLog.find("34/35"), std::string::npos) << "the game's log was not caught:\n" << gameLog;
  EXPECT_EQ(gameLog.find("Exception"), std::string::npos) << gameLog;

  // A stand-in with its defaults serves the game as its own product.
  std::optional<int32_t> gameProduct;
  for (const orvel::Config::Override& value : MyConfig::Values()) {
    if (value.name == sys::String(u"PID")) gameProduct = std::get<int32_t>(value.value);
  }
  ASSERT_TRUE(gameProduct.has_value());
  EXPECT_EQ(ProfileOf(server).productId, *gameProduct);
  EXPECT_EQ(orvel::Config::PID.load(), *gameProduct);

  orvel::OrvelBase& client = game::OrvelService::GetInstance();
  EXPECT_FALSE(orvel::OrvelBase::OfflineMode());
  EXPECT_TRUE(client.IsLogin());
  const std::string userId = client.GetUserId().ToUtf8();
  const std::string friendId = client.GetFriendId().ToUtf8();
  ASSERT_TRUE(standin::Users::ParseUserId(userId).has_value()) << userId;
  EXPECT_EQ(friendId.size(), 9u) << friendId;
  EXPECT_GT(server.RequestsSeen(), 0);
  // The identity went into the system save's service record.
  auto stored = AppData::NewSystemSave();
  // Reads the record back from the store into a fresh save, which proves that the identity was
  // written out and not just held in memory.
  stored->Load(orvel::RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
  EXPECT_GT(stored->bins[AppData::SYSSAVEB_ORVEL_SERVICE].Length(), 0);

  // Neither side's log holds the identity or a decoded query.
  const std::string standinLog = StandinLog();
  // Shows that the login request was logged at all, without which the absence checks below would
  // prove nothing.
  ASSERT_NE(standinLog.find("login.php"), std::string::npos) << standinLog;
  // The first two are this run's real ids; the other two are pieces of a query in plain text. One
  // log line with "ver=211" anywhere in it fails the test.
  for (const std::string& secret : {userId, friendId, std::string("userid="), std::string("ver=211")}) {
    EXPECT_EQ(standinLog.find(secret), std::string::npos) << secret << "\n" << standinLog;
    EXPECT_EQ(gameLog.find(secret), std::string::npos) << secret << "\n" << gameLog;
  }
}

TEST_F(BootOnline, WithoutTheProfilesAuthorityTheHandshakeFailsAndTheStandinSeesNoRequest) {
  struct Case {
    const char* name;
    std::function<MyConfig::ServiceProfile()> profile;
  };
  const Case cases[] = {
      {"the system's authorities",
       [this] {
         auto profile = ProfileOf(Standin("service"));
         profile.caFile = sys::String();
         return profile;
       }},
      {"another stand-in's authority",
       [this] {
         auto profile = ProfileOf(Standin("service"));
         profile.caFile = ProfileOf(Standin("other")).caFile;
         return profile;
       }},
      {"a certificate for another name",
       [this] { return ProfileOf(Standin("service", {"service.example"})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyConfig::UseServiceProfile(c.profile());
    SavedSystem();
    Start();
    // Either outcome ends the wait, so a boot that wrongly reaches the title is caught by the next
    // assertion at once.
    ASSERT_TRUE(RunUntil([this] { return TitleShown() || orvel::Dialog::Current() != nullptr; })) << Describe();
    // The player is told the network failed, not that the service refused.
    ASSERT_NE(orvel::Dialog::Current(), nullptr) << Describe();
    // rfind with position 0 can match just at the start, so this tests the opening of the message
    // and lets more text follow.
    EXPECT_EQ(orvel::Dialog::Current()->GetText().ToUtf8().rfind("ネットワーク接続に失敗しました。", 0), 0u) << Describe();
    orvel::OrvelBase& client = game::OrvelService::GetInstance();
    EXPECT_FALSE(client.IsLogin()) << Describe();
    EXPECT_TRUE(sys::String::IsNullOrEmpty(client.GetUserId()));
    for (const auto& s : servers_) EXPECT_EQ(s->RequestsSeen(), 0);
    // A dialog left open would satisfy the next case's wait before its boot had done anything.
    if (auto dialog = orvel::Dialog::Current()) dialog->Finish();
    ASSERT_TRUE(RunUntil([this] { return !Boot().IsWorking(); })) << Describe();
    // The three cases share one fixture, so each clears up for the next: a title form left on top
    // would end the next wait early, and a server left in the list would be counted in the next
    // request check.
    FormManager::GetInstance().RemoveAllForms();
    FormManager::GetInstance().ExecuteInitAndFinish();
    game::OrvelService::ResetForTest();
    servers_.clear();
  }
}

}  // namespace
}  // namespace gametest
