// The host tells the notification manager when the application leaves the
// foreground, comes back and quits: leaving lets the game schedule its
// notifications while a game is played, coming back cancels them.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"

namespace orvel {
namespace {

using Steps = std::vector<std::string>;

class Client final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

// A manager that logs when the game would schedule its notifications.
class LogNotify final : public NotifyManager {
 public:
  explicit LogNotify(Steps& log) : log_(log) { Register(this); }
  ~LogNotify() override { Register(nullptr); }
  void OnNotify() override { log_.push_back("Notify"); }

 private:
  Steps& log_;
};

// The application's hooks log, with the cancel calls the device got so far.
class NotifyApp final : public IApplication {
 public:
  NotifyApp() {
    JThread::ResetForTest();
    Init(this);
  }
  ~NotifyApp() override {
    Init(nullptr);
    JThread::ResetForTest();
  }
  void OnSuspend() override { log.push_back("Suspend"); }
  void OnResume() override { log.push_back("Resume"); }
  void OnDestroy() override { log.push_back("Destroy"); }
  void OnUpdate() override {}
  void OnDraw() override {}
  Steps log;
};

class ApplicationNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    OrvelPlugin::ResetForTest();
    OrvelBase::SetInstance(client_);
    app_.OnComponentCreate();
    app_.OnComponentStart();
  }
  void TearDown() override {
    OrvelBase::SetInstance(nullptr);
    OrvelPlugin::ResetForTest();
  }
  // The switches of every cancel the device got, oldest first.
  std::vector<std::string> Cancels() const {
    std::vector<std::string> out;
    for (const auto& call : device_->CallsOf("cancelNotifications")) out.push_back(testsupport::ArgsText(call.args));
    return out;
  }

  testsupport::ConfigSnapshot config_;
  testsupport::ScopedAndroid device_;
  std::shared_ptr<Client> client_ = std::make_shared<Client>();
  NotifyApp app_;
};

TEST_F(ApplicationNotifyTest, LeavingAndQuittingScheduleAndComingBackCancelsWhileAGameIsPlayed) {
  client_->SetGameState(true);
  LogNotify notify(app_.log);
  device_->Clear();
  app_.log.clear();

  app_.OnPauseChange(true);
  EXPECT_EQ(app_.log, (Steps{"Notify", "Suspend"}));
  EXPECT_EQ(Cancels(), (std::vector<std::string>{"false,true"})) << "the alarms go before the game schedules";

  app_.OnPauseChange(false);
  EXPECT_EQ(app_.log, (Steps{"Notify", "Suspend", "Resume"}));
  EXPECT_EQ(Cancels(), (std::vector<std::string>{"false,true", "true,true"}));

  app_.OnQuit();
  EXPECT_EQ(app_.log, (Steps{"Notify", "Suspend", "Resume", "Notify", "Destroy"}));
  EXPECT_EQ(Cancels(), (std::vector<std::string>{"false,true", "true,true", "false,true"}));
}

TEST_F(ApplicationNotifyTest, WithoutAGameLeavingSchedulesNothingAndComingBackCancelsOnlyNotifications) {
  LogNotify notify(app_.log);
  device_->Clear();
  app_.log.clear();
  app_.OnPauseChange(true);
  app_.OnPauseChange(false);
  app_.OnQuit();
  EXPECT_EQ(app_.log, (Steps{"Suspend", "Resume", "Destroy"}));
  EXPECT_EQ(Cancels(), (std::vector<std::string>{"true,false"}));
}

TEST_F(ApplicationNotifyTest, WithoutAManagerTheHostGoesOn) {
  client_->SetGameState(true);
  device_->Clear();
  app_.log.clear();
  app_.OnPauseChange(true);
  app_.OnPauseChange(false);
  app_.OnQuit();
  EXPECT_EQ(app_.log, (Steps{"Suspend", "Resume", "Destroy"}));
  EXPECT_TRUE(Cancels().empty());
}

}  // namespace
}  // namespace orvel
