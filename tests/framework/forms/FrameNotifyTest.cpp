// Every update pass of a visible application collects the values that
// arriving notifications delivered.

#include <gtest/gtest.h>

#include <memory>

#include "engine/sys/Clock.h"
#include "framework/app/Canvas.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/io/store/PlayerPrefs.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/NotifyManager.h"
#include "framework/service/OrvelBase.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"

namespace orvel {
namespace {

// Runs the form manager's update pass against a recorded Android device and checks when the values
// of notifications are fetched. The fake device hands out two values while a shared flag is set,
// and the removal call clears that flag, so a second pass finds an empty answer. A counting
// manager shows how often new values were announced. Turning the focus off before the pass must
// keep the device from being asked at all.
constexpr const char* kUtility = "orvel.android.plugin.Utility";

class Client final : public OrvelBase {
 public:
  void Save() override {}
  void SaveAll() override {}
};

class CountingNotify final : public NotifyManager {
 public:
  // The object registers itself for its whole lifetime. The destructor clears the registration, so
  // no pointer to a destroyed fixture member stays behind for the next case.
  CountingNotify() { Register(this); }
  ~CountingNotify() override { Register(nullptr); }
  void OnReceiveValue() override { ++received; }
  int received = 0;
};

// The manager restores the values an earlier case stored: each case starts
// and ends with none stored.
struct NoStoredValues {
  NoStoredValues() { PlayerPrefs::DeleteKey(NotifyManager::NOTIFY_DATA_PREFS); }
  ~NoStoredValues() { PlayerPrefs::DeleteKey(NotifyManager::NOTIFY_DATA_PREFS); }
};

class StandingForm final : public FormBase {
 public:
  StandingForm() : FormBase(1) {}
  bool Init() override { return true; }
  bool Update() override { return true; }
  bool Finish() override { return true; }
};

class FrameNotifyTest : public ::testing::Test {
 protected:
  FrameNotifyTest() {
    Canvas::ResetForTest();
    OrvelPlugin::ResetForTest();
    OrvelBase::SetInstance(std::make_shared<Client>());
    fm_.SetTargetFps(20);
    fm_.Push(std::make_shared<StandingForm>());
    // The device hands its values until it is told to forget them.
    device_->Handle(kUtility, "getNotificationData", [this](const JavaArgs&) -> JavaValue {
      if (!*delivered_) return sys::StringArray(0);
      return sys::StringArray{String(u"v1"), String(u"v2")};
    });
    device_->Handle(kUtility, "removeNotificationData", [this](const JavaArgs&) -> JavaValue {
      *delivered_ = false;
      return std::monostate{};
    });
  }
  ~FrameNotifyTest() override {
    OrvelBase::SetInstance(nullptr);
    OrvelPlugin::ResetForTest();
    Canvas::ResetForTest();
  }

  // Declared before scoped_, whose initializer reads it: members are built in the order of
  // declaration.
  std::shared_ptr<sys::VirtualClock> clock_ = std::make_shared<sys::VirtualClock>(1'000'000);
  sys::ScopedClock scoped_{clock_};
  std::shared_ptr<bool> delivered_ = std::make_shared<bool>(true);
  testsupport::ConfigSnapshot config_;
  testsupport::ScopedAndroid device_;
  testsupport::TestApplication app_;
  FormManagerBase fm_;
  // Must stand before notify_. Construction order deletes the stored key before the manager is
  // built, and reverse destruction deletes it again after the manager is gone.
  NoStoredValues noStored_;
  CountingNotify notify_;
};

TEST_F(FrameNotifyTest, AVisibleFrameCollectsTheDeliveredValues) {
  fm_.Execute();
  ASSERT_EQ(notify_.GetValuesNum(), 2);
  EXPECT_EQ(notify_.GetValue(1), String(u"v2"));
  EXPECT_EQ(notify_.received, 1);
  EXPECT_EQ(device_->CountOf("removeNotificationData"), 1u);
  // Each later frame asks again; nothing new arrives.
  const size_t asked = device_->CountOf("getNotificationData");
  fm_.Execute();
  EXPECT_GT(device_->CountOf("getNotificationData"), asked);
  // The empty answer of the second pass neither drops the two values already held nor calls
  // OnReceiveValue again.
  EXPECT_EQ(notify_.GetValuesNum(), 2);
  EXPECT_EQ(notify_.received, 1);
}

TEST_F(FrameNotifyTest, AHiddenApplicationCollectsNothing) {
  app_.OnFocusChange(false);
  fm_.Execute();
  EXPECT_EQ(notify_.GetValuesNum(), 0);
  // Zero requests, not just zero values: an empty list alone could also come from a device that
  // was asked and had nothing.
  EXPECT_EQ(device_->CountOf("getNotificationData"), 0u);
}

}  // namespace
}  // namespace orvel
