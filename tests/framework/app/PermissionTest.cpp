/*
 * Checks how an application asks for an Android permission, using a fake device that records calls
 * and gives prepared answers. A request first looks at whether the permission is granted, then at
 * its counter in the preference store, and either calls back at once or prompts and waits.
 * OnPermit and OnNotPermit play the user's answer and release the waiting callback. The store, the
 * plugin state and the recorded answers are set up afresh for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestSupport.h"

namespace orvel {
namespace {

constexpr const char* kUtility = "orvel.android.plugin.Utility";
constexpr const char16_t* kStorage = u"android.permission.WRITE_EXTERNAL_STORAGE";

class PermissionTest : public ::testing::Test {
 protected:
  // The folder is switched before DeleteAll, so that only preferences in the temporary folder are
  // deleted. The device says "not granted" by default, which is the state in which a request goes
  // on to count and prompt.
  void SetUp() override {
    engine::PreferenceStore::SetFolder(temp_.Path() / "prefs");
    engine::PreferenceStore::DeleteAll();
    OrvelPlugin::ResetForTest();
    device_->Answer(kUtility, "hasPermission", false);
  }
  void TearDown() override {
    engine::PreferenceStore::DeleteAll();
    engine::PreferenceStore::SetFolder(temp_.Path() / "unused");
  }
  // The callback's answers, in order.
  IApplication::OnRequestPermissionResult Recorder(bool showError = false) {
    // The callback writes into the fixture through `this`, so it must not be called after the
    // fixture is gone. Its return value goes back to the application.
    return [this, showError](bool permitted) {
      answers_.push_back(permitted);
      return showError;
    };
  }

  testsupport::TempFolder temp_;
  testsupport::TestApplication app_;
  testsupport::ScopedAndroid device_;
  std::vector<bool> answers_;
};

// The key is "REQUEST_" plus the part after the last dot; a name without a dot is used whole.
// Index 5 gives an empty name.
TEST_F(PermissionTest, TheCounterKeyIsTheShortName) {
  EXPECT_EQ(IApplication::GetPermissionRequestKey(kStorage), String(u"REQUEST_WRITE_EXTERNAL_STORAGE"));
  EXPECT_EQ(IApplication::GetPermissionRequestKey(u"PLAIN"), String(u"REQUEST_PLAIN"));
  EXPECT_EQ(IApplication::GetPermissionName(0), String(kStorage));
  EXPECT_EQ(IApplication::GetPermissionName(5), String(u""));
}

// One request takes a missing counter to 2. The callback stays silent until OnPermit arrives, and
// a second OnPermit finds no waiting request and must not call it again.
TEST_F(PermissionTest, TheFirstRequestCountsTwoAndPrompts) {
  app_.RequestPermission(IApplication::Permissions::WRITE_EXTERNAL_STORAGE, String(), false, Recorder());
  EXPECT_EQ(engine::PreferenceStore::GetInt(u"REQUEST_WRITE_EXTERNAL_STORAGE", 0), 2);
  EXPECT_EQ(testsupport::ArgsText(device_->CallsOf("requestPermission").at(0).args),
            "\"android.permission.WRITE_EXTERNAL_STORAGE\"");
  EXPECT_EQ(device_->CountOf("checkPermissionConfirmAfter"), 0u) << "never asked before";
  EXPECT_TRUE(answers_.empty());
  app_.OnPermit(kStorage);
  EXPECT_EQ(answers_, std::vector<bool>{true});
  EXPECT_EQ(app_.GetLastPermitPermissionName(), String(kStorage));
  app_.OnPermit(kStorage);  // no request waits: only the name is kept
  EXPECT_EQ(answers_.size(), 1u);
}

TEST_F(PermissionTest, ARefusalForGoodCallsBackFalseWithoutAPrompt) {
  // A counter of 2 stands for an earlier request, so the device's checkPermissionConfirmAfter
  // answer is now taken into account. The request still counts, from 2 to 3, though no prompt
  // appears.
  engine::PreferenceStore::SetInt(u"REQUEST_WRITE_EXTERNAL_STORAGE", 2);
  device_->Answer(kUtility, "checkPermissionConfirmAfter", true);
  app_.RequestPermission(kStorage, String(), false, Recorder());
  EXPECT_EQ(answers_, std::vector<bool>{false});
  EXPECT_EQ(device_->CountOf("requestPermission"), 0u);
  EXPECT_EQ(engine::PreferenceStore::GetInt(u"REQUEST_WRITE_EXTERNAL_STORAGE", 0), 3);
}

TEST_F(PermissionTest, AGrantedPermissionNeitherCountsNorPrompts) {
  device_->Answer(kUtility, "hasPermission", true);
  app_.RequestPermission(kStorage, String(), false, Recorder());
  EXPECT_EQ(answers_, std::vector<bool>{true});
  // This must be checked before the second request below, which uses another name.
  EXPECT_FALSE(engine::PreferenceStore::HasKey(u"REQUEST_WRITE_EXTERNAL_STORAGE"));
  EXPECT_EQ(device_->CountOf("requestPermission"), 0u);
  answers_.clear();
  app_.RequestPermission(IApplication::GetPermissionName(5), String(), false, Recorder());
  EXPECT_EQ(answers_, std::vector<bool>{true}) << "the empty name counts as granted";
}

// Two requests for one name wait in a queue. The refusal goes to the first, recorded as -1, and
// the grant to the second, recorded as 2.
TEST_F(PermissionTest, EachAnswerTakesTheOldestRequestOfItsName) {
  std::vector<int> order;
  app_.RequestPermission(kStorage, String(), false, [&](bool p) {
    order.push_back(p ? 1 : -1);
    return false;
  });
  app_.RequestPermission(kStorage, String(), false, [&](bool p) {
    order.push_back(p ? 2 : -2);
    return false;
  });
  app_.OnNotPermit(kStorage);
  app_.OnPermit(kStorage);
  EXPECT_EQ(order, (std::vector<int>{-1, 2}));
  EXPECT_EQ(app_.GetLastNotPermitPermissionName(), String(kStorage));
}

TEST_F(PermissionTest, AGrantThatAsksForARestartEndsTheApplication) {
  // The third argument asks for a restart after a grant. The request alone must not end the
  // application; only the answer does.
  app_.RequestPermission(kStorage, String(), true, Recorder());
  EXPECT_FALSE(app_.IsTermination());
  app_.OnPermit(kStorage);
  EXPECT_TRUE(app_.IsTermination()) << "no forms: the application ends at once";
}

}  // namespace
}  // namespace orvel
