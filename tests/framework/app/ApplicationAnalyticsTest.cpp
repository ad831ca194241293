// The host sets the analytics tracker up when the engine creates the
// application, and asks it to send again when the application comes back
// from the background.

#include <gtest/gtest.h>

#include <string>

#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/service/AnalyticsTracker.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

using analytics::AnalyticsTracker;

class TrackerApp final : public IApplication {
 public:
  TrackerApp() {
    JThread::ResetForTest();
    Init(this);
  }
  ~TrackerApp() override {
    Init(nullptr);
    JThread::ResetForTest();
  }
  void OnUpdate() override {}
  void OnDraw() override {}
};

class ApplicationAnalyticsTest : public ::testing::Test {
 protected:
  ApplicationAnalyticsTest() {
    OrvelPlugin::ResetForTest();
    AnalyticsTracker::ResetForTest();
    PlayerPrefs::DeleteAll();
    hosts_ = AnalyticsTracker::HOSTS.Get();
  }
  ~ApplicationAnalyticsTest() override {
    AwaitSender();
    AnalyticsTracker::HOSTS = hosts_;
    AnalyticsTracker::ResetForTest();
    PlayerPrefs::DeleteAll();
    OrvelPlugin::ResetForTest();
  }
  static String Stored() { return PlayerPrefs::GetString(String(AnalyticsTracker::ANALYTICS_KEY), String(u"<none>")); }
  // The sender's saves and requests wait for the UI thread, which the test
  // thread serves meanwhile.
  void AwaitSender() {
    EXPECT_TRUE(testsupport::SpinUntil([] { return !AnalyticsTracker::IsSending(); },
                                       [this] { app_.ExecuteUIMethods(); }));
  }

  testsupport::ConfigSnapshot config_;
  testsupport::ScopedAndroid device_;
  String hosts_;
  TrackerApp app_;
};

TEST_F(ApplicationAnalyticsTest, TheFirstCreationStoresAnEmptyQueue) {
  app_.OnComponentCreate();
  EXPECT_EQ(Stored(), u"1");
  EXPECT_FALSE(AnalyticsTracker::IsSending());
}

TEST_F(ApplicationAnalyticsTest, TheCreationAndEachReturnFromTheBackgroundSendTheQueue) {
  // A measurement host of the build that nobody answers: each send fails
  // and counts one more failure on the hit.
  const std::string base = "https://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort()) + "/";
  AnalyticsTracker::HOSTS = String::FromUtf8(base);
  const String url = String::FromUtf8(base + "collect?dp=a");
  PlayerPrefs::SetString(String(AnalyticsTracker::ANALYTICS_KEY), u"1" + url + u"\t0\t5");
  app_.OnComponentCreate();
  AwaitSender();
  ASSERT_EQ(AnalyticsTracker::GetQueue().size(), 1u);
  EXPECT_EQ(AnalyticsTracker::GetQueue().front().Retry, 1) << "sent once at the creation";
  app_.OnPauseChange(true);
  AwaitSender();
  EXPECT_EQ(AnalyticsTracker::GetQueue().front().Retry, 1) << "leaving sends nothing";
  app_.OnPauseChange(false);
  AwaitSender();
  EXPECT_EQ(AnalyticsTracker::GetQueue().front().Retry, 2) << "coming back sends again";
  EXPECT_EQ(Stored(), u"1" + url + u"\t2\t5");
}

}  // namespace
}  // namespace orvel
