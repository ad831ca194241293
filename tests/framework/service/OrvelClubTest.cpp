// The club app's names and guide page as settings, and what they steer in
// the plug-in's calls to the club: the installed check, the chat intent and
// the closing of its screen.

#include <gtest/gtest.h>

#include <optional>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/Config.h"
#include "framework/lang/Language.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/service/OrvelClub.h"
#include "tests/support/ConfigSnapshot.h"
#include "tests/support/RecordingAndroid.h"
#include "tests/support/TestApplication.h"

namespace {

using orvel::OrvelClub;
using orvel::String;

// Members are built in declaration order and destroyed in reverse, so config_ outlives app_.
// TearDown runs before either is destroyed.
class OrvelClubTest : public ::testing::Test {
 protected:
  void SetUp() override { orvel::OrvelPlugin::ResetForTest(); }
  void TearDown() override {
    // The package name is a static setting that outlives the fixture, so a test that replaces it
    // would otherwise hand its value on to the next test.
    OrvelClub::PACKAGE_NAME = package_;
    orvel::Language::SetPriorityLanguage(-1);
    orvel::OrvelPlugin::ResetForTest();
  }
  testsupport::ConfigSnapshot config_;
  testsupport::TestApplication app_;
  // Read while the fixture is being constructed, before a test body can assign the setting, so it
  // holds the value to put back.
  const String package_ = OrvelClub::PACKAGE_NAME.Get();
};

TEST_F(OrvelClubTest, TheActivitiesFollowThePackageSetting) {
  EXPECT_EQ(OrvelClub::CLASS_NAME(), OrvelClub::PACKAGE_NAME + u".Main");
  EXPECT_EQ(OrvelClub::LOBI_CLASS_NAME(), OrvelClub::PACKAGE_NAME + u".LobiMain");
  // Both class names are worked out on each call: the same calls that gave the default prefix now
  // give the new one, with nothing rebuilt in between.
  OrvelClub::PACKAGE_NAME = String(u"com.example.club");
  EXPECT_EQ(OrvelClub::CLASS_NAME(), String(u"com.example.club.Main"));
  EXPECT_EQ(OrvelClub::LOBI_CLASS_NAME(), String(u"com.example.club.LobiMain"));

  testsupport::ScopedAndroid device;
  device->Answer("orvel.android.plugin.Utility", "isInstalledApplication", true);
  EXPECT_TRUE(orvel::OrvelPlugin::IsInstalledOrvelClub());
  // The scripted answer is true whatever package is asked for, so only the recorded argument
  // proves that the setting reached the device.
  EXPECT_EQ(testsupport::ArgsText(device->CallsOf("isInstalledApplication").at(0).args), "\"com.example.club\"");
  orvel::OrvelPlugin::CreateLobiIntent(u"data", 0, 0);
  EXPECT_EQ(testsupport::ArgsText(device->CallsOf("setClassName").at(0).args),
            "\"com.example.club\",\"com.example.club.LobiMain\"");
}

TEST_F(OrvelClubTest, TheGuidePageIsThePortalsInTheCurrentLanguage) {
  // The base ends in a slash, since the page path is joined straight onto it:
  // "orvelclub/guide.html" for Japanese, "orvelclub/guide_en.html" for English.
  orvel::Config::PORTAL_ANDROID_PAGE = String(u"https://portal.example/android/");
  const struct {
    int32_t language;
    const char16_t* page;
  } cases[] = {{orvel::Language::JAPANESE, u"https://portal.example/android/orvelclub/guide.html"},
               {orvel::Language::ENGLISH, u"https://portal.example/android/orvelclub/guide_en.html"}};
  for (const auto& c : cases) {
    orvel::Language::SetPriorityLanguage(c.language);
    EXPECT_EQ(OrvelClub::SITE_URL(), String(c.page)) << c.language;
  }
}

TEST_F(OrvelClubTest, ClosingTheClubGivesThePluginsAnswer) {
  const struct {
    const char* what;
    bool device, editor, answer;
    bool closed;
  } cases[] = {{"off the device", false, false, true, false},
               {"the device closes it", true, false, true, true},
               {"the device keeps it", true, false, false, false},
               {"the editor", false, true, false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // SetUp runs once per test, not once per row, so the plug-in is reset here to keep one row's
    // state out of the next.
    orvel::OrvelPlugin::ResetForTest();
    // Held in an optional so that a recording device exists just for the rows that ask for one,
    // and is gone again at the end of each pass.
    std::optional<testsupport::ScopedAndroid> device;
    if (c.device) {
      device.emplace();
      (*device)->Answer("orvel.android.plugin.Utility", "closeOrvelClub", c.answer);
    }
    orvel::Config::OMBRA_EDITOR = c.editor;
    EXPECT_EQ(OrvelClub::FinishActivity(), c.closed);
    if (device) {
      EXPECT_EQ((*device)->CountOf("closeOrvelClub"), 1u);
    }
  }
}

}  // namespace
