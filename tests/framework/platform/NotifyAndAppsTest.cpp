#include <gtest/gtest.h>

#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Bundle.h"
#include "framework/app/Config.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

using NotifyTest = PlatformTest;
using AppsTest = PlatformTest;

std::vector<String> Items(const StringArray& a) {
  std::vector<String> out;
  for (int32_t i = 0; !a.IsNull() && i < a.Length(); ++i) out.push_back(a[i]);
  return out;
}

TEST_F(NotifyTest, NothingToCancelMakesNoCall) {
  auto& device = Device();
  OrvelPlugin::CancelNotifications(false, false);
  EXPECT_TRUE(device.Calls().empty());
  OrvelPlugin::ClearNotifications(false, true);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("cancelNotifications").at(0).args), "false,true");
}

TEST_F(NotifyTest, ANotificationIsSentWithItsFireTime) {
  sys::ScopedClock clock(std::make_shared<testsupport::HeldClock>(1'700'000'000'000));
  auto& device = Device();
  OrvelPlugin::SendNotification(60000, u"来てね", u"@id 3 @level 1");
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("sendNotification").at(0).args),
            "1700000060000L,\"来てね\",\"@id 3 @level 1\"");
}

TEST_F(NotifyTest, TheFilterIsAskedWithOneAbsentArgument) {
  auto& device = Device();
  device.Answer(kUtility, "getNotificationFilter", int32_t{2});
  EXPECT_EQ(OrvelPlugin::GetNotificationFilter(), 2);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("getNotificationFilter").at(0).args), "null");
}

TEST_F(NotifyTest, EmptyPermissionNamesAreAnsweredWithoutThePlugin) {
  auto& device = Device();
  device.Answer(kUtility, "hasPermission", false);
  device.Answer(kUtility, "checkPermissionConfirmAfter", true);
  EXPECT_TRUE(OrvelPlugin::HasPermission(u""));
  EXPECT_TRUE(OrvelPlugin::HasPermission(String()));
  EXPECT_FALSE(OrvelPlugin::CheckPermissionConfirmAfter(u""));
  OrvelPlugin::RequestPermission2(u"");
  EXPECT_TRUE(device.Calls().empty());
  EXPECT_FALSE(OrvelPlugin::HasPermission(u"android.permission.CAMERA"));
  EXPECT_TRUE(OrvelPlugin::CheckPermissionConfirmAfter(u"android.permission.CAMERA"));
}

TEST_F(AppsTest, TheBonusFlowOffTheDeviceAnswersItsThreeItems) {
  EXPECT_EQ(Items(OrvelPlugin::LaunchBonusFlow(u"d", 7)), (std::vector<String>{u"-2", u"", String()}));
}

TEST_F(AppsTest, TheBonusFlowsEmptyBonusBecomesNone) {
  auto& device = Device();
  device.Answer(kUtility, "launchBonusFlowAsync", JavaObject{40});
  device.Answer("object", "isRunning", false);
  device.Answer("object", "getResult", String(u"\"0\",\"done\",\"\""));
  EXPECT_EQ(Items(OrvelPlugin::LaunchBonusFlow(u"d", 7)), (std::vector<String>{u"0", u"done", String()}));
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("launchBonusFlowAsync").at(0).args), "\"d\",7");
  // A result of fewer than three items would leave the caller without a code.
  device.Answer("object", "getResult", String(u"\"0\""));
  EXPECT_EQ(Items(OrvelPlugin::LaunchBonusFlow(u"d", 7)), (std::vector<String>{u"-2", u"", String()}));
}

TEST_F(AppsTest, TheClubIntentTargetsTheChatActivity) {
  auto& device = Device();
  device.Answer("android.content.Intent", "ACTION_MAIN", String(u"android.intent.action.MAIN"));
  device.Answer("android.content.Intent", "FLAG_ACTIVITY_NEW_TASK", int32_t{0x10000000});
  device.Answer("android.support.v4.content.IntentCompat", "FLAG_ACTIVITY_CLEAR_TASK", int32_t{0x8000});
  struct Case {
    int32_t type;
    const char* action;
  } cases[] = {{0, "\"net.quenvale.android.LOBI_CHAT\""},
               {1, "\"net.quenvale.android.LOBI_RANKING\""},
               {2, "\"android.intent.action.MAIN\""}};
  for (const Case& c : cases) {
    device.Clear();
    const JavaObject intent = OrvelPlugin::CreateLobiIntent(u"data", c.type, 0);
    EXPECT_NE(intent.handle, 0);
    const auto made = device.Calls();
    const auto it = std::find_if(made.begin(), made.end(), [](const auto& r) { return r.kind == "new"; });
    ASSERT_NE(it, made.end());
    EXPECT_EQ(testsupport::ArgsText(it->args), c.action) << c.type;
    EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setClassName").at(0).args),
              "\"net.quenvale.android.orvelclub\",\"net.quenvale.android.orvelclub.LobiMain\"");
    EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setFlags").at(0).args), std::to_string(0x10008000));
    const auto extras = device.CallsOf("putExtra");
    ASSERT_EQ(extras.size(), 2u);
    EXPECT_EQ(testsupport::ArgsText(extras[0].args), "\"net.quenvale.android.LobiDataVersion\",100");
    EXPECT_EQ(testsupport::ArgsText(extras[1].args), "\"net.quenvale.android.LobiData\",\"data\"");
  }
}

TEST_F(AppsTest, OnlyWebAndStoreLinksAreOpenedAndPackageNamesAreEncoded) {
  struct Case {
    const char16_t* url;
    bool openable;
  } cases[] = {{u"https://example.com/guide", true}, {u"HTTP://example.com", true}, {u"market://details?id=a.b", true},
               {u"javascript:alert(1)", false},     {u"file:///etc/passwd", false}, {u"intent://x#Intent;end", false},
               {u"", false},                         {u"example.com", false}};
  for (const Case& c : cases) EXPECT_EQ(OrvelPlugin::IsOpenableLink(c.url), c.openable) << String(c.url);
  EXPECT_EQ(OrvelPlugin::MarketLink(u"com.example.game"), String(u"market://details?id=com.example.game"));
  EXPECT_EQ(OrvelPlugin::MarketLink(u"a&referrer=x#y z"), String(u"market://details?id=a%26referrer%3Dx%23y%20z"));
}

TEST_F(AppsTest, AMissingApplicationOpensItsStorePageAndAnswersFalse) {
  testsupport::ConsoleCapture console;
  auto& device = Device();
  device.Answer(kUtility, "launchApplication", false);
  EXPECT_FALSE(OrvelPlugin::LaunchApplication(u"com.other&x=1", u"-a", true));
  EXPECT_TRUE(console.Contains(u"market://details?id=com.other%26x%3D1"));
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("launchApplication").at(0).args), "\"com.other&x=1\",\"-a\"");
}

TEST_F(AppsTest, OffTheDeviceTheClubOpensOnlyAnAllowedGuidePage) {
  testsupport::ConsoleCapture console;
  const String portal = Config::PORTAL_ANDROID_PAGE.Get();
  const auto restore = sys::ScopeGuard([portal] { Config::PORTAL_ANDROID_PAGE = portal; });
  Config::PORTAL_ANDROID_PAGE = String(u"https://club.example/android/");
  OrvelPlugin::LaunchLobi(u"d", 0, 0);
  EXPECT_TRUE(console.Contains(u"https://club.example/android/orvelclub/guide"));
  console.Clear();
  Config::PORTAL_ANDROID_PAGE = String(u"javascript:steal()/");
  OrvelPlugin::LaunchLobi(u"d", 0, 0);
  EXPECT_FALSE(console.Contains(u"[OpenBrowser]"));
}

TEST_F(AppsTest, TheResultTextEscapesBackslashesAndQuotes) {
  const auto pair = [](const char16_t* n, const char16_t* v) { return StringArray::From(std::vector<String>{n, v}); };
  struct Case {
    std::vector<StringArray> extras;
    const char16_t* text;
  } cases[] = {{{}, u""},
               {{pair(u"a", u"1")}, u"a = \"1\" "},
               {{pair(u"a", u"1"), pair(u"b", u"x\"y")}, u"a = \"1\"  , b = \"x\\\"y\" "},
               {{pair(u"p", u"C:\\dir\\")}, u"p = \"C:\\\\dir\\\\\" "},
               {{pair(u"q", u"\\\"")}, u"q = \"\\\\\\\"\" "}};
  for (const Case& c : cases)
    EXPECT_EQ(OrvelPlugin::MakeResultText(Array<StringArray>::From(c.extras)), String(c.text)) << String(c.text);
  EXPECT_EQ(OrvelPlugin::MakeResultText(Array<StringArray>()), String(u""));
  auto& device = Device();
  OrvelPlugin::SetResult(3, Array<StringArray>::From(std::vector<StringArray>{pair(u"k", u"v")}));
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setResult").at(0).args), "3,\"k = \"v\" \"");
}

TEST_F(AppsTest, IntentReadsNeedAnIntent) {
  EXPECT_EQ(OrvelPlugin::GetIntentExtras(), nullptr);
  auto& device = Device();
  device.Answer(kUtility, "hasIntent", false);
  device.Answer(kUtility, "getIntentExtras", String(u"a=1"));
  EXPECT_EQ(OrvelPlugin::GetIntentExtras(), nullptr);
  EXPECT_TRUE(OrvelPlugin::GetIntentAction().IsNull());
  EXPECT_EQ(device.CountOf("getIntentExtras"), 0u);
  device.Answer(kUtility, "hasIntent", true);
  const auto extras = OrvelPlugin::GetIntentExtras();
  ASSERT_NE(extras, nullptr);
  EXPECT_EQ(extras->GetString(u"a"), String(u"1"));
}

TEST_F(AppsTest, TheShareChooserCarriesTextLinkAndImage) {
  OrvelPlugin::ShowShareChooser(u"t", u"u", u"");  // off the device: nothing
  auto& device = Device();
  EXPECT_TRUE(device.Calls().empty());
  OrvelPlugin::ShowShareChooser(u"t", u"u", String());
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setType").at(0).args), "\"text/plain\"");
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("putExtra").at(0).args), "\"android.intent.extra.TEXT\",\"t\tu\"");
  EXPECT_EQ(device.CountOf("startActivity"), 1u);

  device.Clear();
  device.Answer("object", "getPackageName", String(u"com.example.game"));
  OrvelPlugin::ShowShareChooser(String(), String(), u"/sdcard/shot.png");
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setType").at(0).args), "\"image/png\"");
  EXPECT_EQ(device.CountOf("addFlags"), 1u) << "read permission on the image's address";
  for (const auto& c : device.CallsOf("putExtra"))
    EXPECT_EQ(testsupport::ArgsText(c.args).find("android.intent.extra.TEXT"), std::string::npos);
  const auto uri = device.CallsOf("getUriForFile");
  ASSERT_EQ(uri.size(), 1u);
  EXPECT_NE(testsupport::ArgsText(uri[0].args).find("\"com.example.game.fileprovider\""), std::string::npos);
}

}  // namespace
}  // namespace platformtest
