#include "framework/platform/OrvelPlugin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/device/SystemInfo.h"
#include "engine/sys/Clock.h"
#include "framework/platform/JavaPlugin.h"
#include "tests/framework/platform/PlatformFixture.h"
#include "tests/support/TestClocks.h"
#include "tests/support/TestSupport.h"

namespace platformtest {
namespace {

using FacadeTest = PlatformTest;

// The phone build on this machine: type Android, editor off, no device.
TEST_F(FacadeTest, OffTheDeviceEveryQueryGivesItsFixedAnswer) {
  EXPECT_FALSE(OrvelPlugin::IsDevicePlatform());
  EXPECT_EQ(OrvelPlugin::GetSDK(), 21);
  EXPECT_EQ(OrvelPlugin::GetRelease(), String(u"5.0"));
  EXPECT_EQ(OrvelPlugin::GetReleaseNumber(), String(u"5.0"));
  EXPECT_FALSE(OrvelPlugin::IsTablet());
  EXPECT_EQ(OrvelPlugin::GetModel(), String(u"Android"));
  EXPECT_EQ(OrvelPlugin::GetPackageName(), String(u""));
  EXPECT_FALSE(OrvelPlugin::SetClockTime(123, 10));
  EXPECT_TRUE(OrvelPlugin::SupportsDepth24());
  const IntArray battery = OrvelPlugin::GetBatteryInfo();
  ASSERT_EQ(battery.Length(), 2);
  EXPECT_EQ(battery[0], 0);
  EXPECT_EQ(battery[1], 0);
  EXPECT_TRUE(OrvelPlugin::HasPermission(u"android.permission.CAMERA"));
  EXPECT_FALSE(OrvelPlugin::CheckPermissionConfirmAfter(u"android.permission.CAMERA"));
  EXPECT_FALSE(OrvelPlugin::CheckPlayServices());
  EXPECT_TRUE(OrvelPlugin::GetGCMRegistrationId().IsNull());
  EXPECT_TRUE(OrvelPlugin::GetNotificationData().IsNull());
  EXPECT_EQ(OrvelPlugin::GetNotificationDataDirect().Length(), 0);
  EXPECT_EQ(OrvelPlugin::GetNotificationFilter(), 0);
  EXPECT_TRUE(OrvelPlugin::GetPreference(u"save").IsNull());
  EXPECT_EQ(OrvelPlugin::GetPreferenceKeys().Length(), 0);
  EXPECT_EQ(OrvelPlugin::GetLaunchArguments(), String(u""));
  EXPECT_FALSE(OrvelPlugin::IsInstalledOrvelClub());

  EXPECT_EQ(JavaPlugin::GetDefaultLocale(), std::pair(String(u"ja"), String(u"JP")));
  EXPECT_EQ(JavaPlugin::GetDefaultTimeZone(), String(u"Asia/Tokyo"));
  EXPECT_EQ(JavaPlugin::GetUtcOffset(u"America/St_Johns"), -12600000);
  EXPECT_EQ(JavaPlugin::GetUtcOffset(u"Nowhere/Atlantis"), 0);
}

TEST_F(FacadeTest, TheEditorIsNoDeviceEither) {
  Config::OMBRA_EDITOR = true;
  Device();  // even with a device behind the bridge
  Config::OMBRA_EDITOR = true;
  EXPECT_FALSE(OrvelPlugin::IsDevicePlatform());
  EXPECT_EQ(OrvelPlugin::GetModel(), String(u"Editor"));
  EXPECT_TRUE(OrvelPlugin::CloseOrvelClub());
  EXPECT_TRUE(Device().Calls().empty());
}

TEST_F(FacadeTest, StoredAnswersAreAskedOnce) {
  auto& device = Device();
  device.Answer("android.os.Build$VERSION", "SDK_INT", int32_t{30});
  device.Answer("android.os.Build$VERSION", "RELEASE", String(u"11"));
  device.Answer(kUtility, "isTablet", true);
  device.Answer(kUtility, "getPackageName", String(u"com.example.game"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(OrvelPlugin::GetSDK(), 30);
    EXPECT_EQ(OrvelPlugin::GetRelease(), String(u"11"));
    EXPECT_TRUE(OrvelPlugin::IsTablet());
    EXPECT_EQ(OrvelPlugin::GetPackageName(), String(u"com.example.game"));
  }
  for (const char* member : {"SDK_INT", "RELEASE", "isTablet", "getPackageName"})
    EXPECT_EQ(device.CountOf(member), 1u) << member;
}

TEST_F(FacadeTest, AFailedOrNoneAnswerIsAskedAgain) {
  auto& device = Device();
  int asked = 0;
  device.Handle("android.os.Build$VERSION", "SDK_INT", [&](const JavaArgs&) -> JavaValue {
    if (++asked == 1) throw sys::InvalidOperationException(u"not yet");
    return int32_t{28};
  });
  EXPECT_THROW(OrvelPlugin::GetSDK(), sys::InvalidOperationException);
  EXPECT_EQ(OrvelPlugin::GetSDK(), 28);
  // The package name none is not kept.
  EXPECT_TRUE(OrvelPlugin::GetPackageName().IsNull());
  device.Answer(kUtility, "getPackageName", String(u"p"));
  EXPECT_EQ(OrvelPlugin::GetPackageName(), String(u"p"));
}

TEST_F(FacadeTest, ReleaseNumberKeepsDigitsAndDots) {
  struct Case {
    const char16_t* release;
    const char16_t* number;
  } cases[] = {{u"4.4W.2", u"4.4.2"}, {u"8.1.0", u"8.1.0"}, {u"9", u"9"},
               {u"10", u"10"},        {u"", u"7.0"},        {u"Tiramisu", u"7.0"}};
  for (const Case& c : cases) {
    OrvelPlugin::ResetForTest();
    Device().Answer("android.os.Build$VERSION", "RELEASE", String(c.release));
    EXPECT_EQ(OrvelPlugin::GetReleaseNumber(), String(c.number)) << String(c.release);
  }
}

TEST_F(FacadeTest, AWorkersCallReturnsOnlyAfterTheUiQueueDrains) {
  sys::ScopedClock clock(std::make_shared<testsupport::HeldClock>(1000));
  Device().Answer("android.os.Build$VERSION", "SDK_INT", int32_t{33});
  std::atomic<int32_t> answer{0};
  std::thread worker([&] { answer = OrvelPlugin::GetSDK(); });
  // The worker waits until the UI thread runs the queued call.
  int32_t ran = 0;
  ASSERT_TRUE(testsupport::SpinUntil([&] { return ran > 0; }, [&] {
    EXPECT_EQ(answer.load(), 0);
    ran += app_.ExecuteUIMethods();
  }));
  worker.join();
  EXPECT_EQ(answer.load(), 33);
  EXPECT_EQ(Device().CountOf("SDK_INT"), 1u);
}

TEST_F(FacadeTest, StartUpAndFinishTalkToThePluginsConfigClass) {
  auto& device = Device();
  Config::CLOCK_RECEIVER_ENABLE = false;
  device.Handle("orvel.android.plugin.Config", "CLOCK_RECEIVER_ENABLE", [](const JavaArgs&) -> JavaValue {
    throw sys::InvalidOperationException(u"no such field");  // logged, start-up goes on
  });
  OrvelPlugin::Init(3, true);
  OrvelPlugin::Finish();
  Config::CLOCK_RECEIVER_ENABLE = true;
  const auto calls = device.Calls();
  ASSERT_EQ(calls.size(), 4u);
  EXPECT_EQ(calls[0].member, "init");
  EXPECT_EQ(testsupport::ArgsText(calls[0].args), "3,true");
  EXPECT_EQ(calls[1].kind, "set");
  EXPECT_EQ(testsupport::ArgsText(calls[1].args), "false");
  EXPECT_EQ(calls[2].member, "setParam");
  EXPECT_EQ(testsupport::ArgsText(calls[2].args),
            "\"OMBRA_VERSION\",\"" + engine::SystemInfo::EngineVersion().ToUtf8() + "\"");
  EXPECT_EQ(calls[3].member, "finish");
}

TEST_F(FacadeTest, EngineVersionBecomesOneNumberOnce) {
  struct Case {
    const char16_t* version;
    int32_t number;
  } cases[] = {{u"12.1a4", 121}, {u"5.2.9", 529}, {u"7.0.12b3", 7012}, {u"2021.3.11f1", 2021311}};
  for (const Case& c : cases) {
    OrvelPlugin::ResetForTest();
    engine::SystemInfo::SetEngineVersionForTest(c.version);
    EXPECT_EQ(OrvelPlugin::GetOmbraVarsion(), c.number) << String(c.version);
    engine::SystemInfo::SetEngineVersionForTest(u"1.0");
    EXPECT_EQ(OrvelPlugin::GetOmbraVarsion(), c.number) << "computed once";
  }
  engine::SystemInfo::SetEngineVersionForTest(String());
}

TEST_F(FacadeTest, DepthBufferAndClockOnTheDevice) {
  auto& device = Device();
  device.Answer("android.opengl.GLES20", "GL_EXTENSIONS", int32_t{7939});
  device.Answer("android.opengl.GLES20", "glGetString", String(u"GL_EXT_a GL_oes_DEPTH24 GL_b"));
  device.Answer(kUtility, "getClockTime", int64_t{5555});
  EXPECT_TRUE(OrvelPlugin::SupportsDepth24());
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("glGetString").at(0).args), "7939");
  EXPECT_EQ(OrvelPlugin::GetClockTime(), 5555);
  EXPECT_TRUE(OrvelPlugin::SetClockTime(99, 10));
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("setClockTime").at(0).args), "99L,10");
  device.Answer("android.opengl.GLES20", "glGetString", String(u"GL_EXT_other"));
  EXPECT_FALSE(OrvelPlugin::SupportsDepth24());
}

TEST_F(FacadeTest, JavaPluginAsksTheDevicesClassesAndReleasesTheirObjects) {
  auto& device = Device();
  device.Answer("java.util.Locale", "getDefault", JavaObject{77});
  device.Handle("object", "getLanguage", [](const JavaArgs&) { return JavaValue(String(u"fr")); });
  device.Handle("object", "getCountry", [](const JavaArgs&) { return JavaValue(String(u"CA")); });
  device.Answer("java.util.TimeZone", "getTimeZone", JavaObject{78});
  device.Answer("object", "getRawOffset", int32_t{-18000000});
  EXPECT_EQ(JavaPlugin::GetDefaultLocale(), std::pair(String(u"fr"), String(u"CA")));
  EXPECT_EQ(JavaPlugin::GetUtcOffset(u"America/Toronto"), -18000000);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("getTimeZone").at(0).args), "\"America/Toronto\"");
  int released = 0;
  for (const auto& c : device.Calls())
    if (c.kind == "release" && (c.object == 77 || c.object == 78)) ++released;
  EXPECT_EQ(released, 2);
}

}  // namespace
}  // namespace platformtest
