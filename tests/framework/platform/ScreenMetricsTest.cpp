/*
 * Checks the sizes, ratios, bars and safe areas that OrvelPlugin and DisplayMetrics report, from
 * the engine's own screen and from scripted device answers. Where a value may be stored, a test
 * scripts the answer, calls the getter and counts the device calls, which tells a stored value
 * from one asked again. Stored values depend on the frame number, the text panel flag and explicit
 * resets, so the order of those calls matters. Expectations that depend on the screen are computed
 * from W() and H() and hold in either orientation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/device/SystemInfo.h"
#include "engine/host/Engine.h"
#include "framework/app/Config.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/OrvelPlugin.h"
#include "tests/framework/platform/PlatformFixture.h"

namespace platformtest {
namespace {

class ScreenMetricsTest : public PlatformTest {
 protected:
  // The screen limit and the display metrics are static and outlast the fixture, so the limit is
  // lifted and the metrics are computed again before the base class cleans up.
  void TearDown() override {
    IApplication::SetScreenLimit(false);
    DisplayMetrics::Update();
    PlatformTest::TearDown();
  }
  static int32_t W() { return engine::Engine::GetScreenWidth(); }
  static int32_t H() { return engine::Engine::GetScreenHeight(); }
};

TEST_F(ScreenMetricsTest, OffTheDeviceTheApplicationIsTheScreen) {
  EXPECT_EQ(OrvelPlugin::GetAppWidth(), W());
  EXPECT_EQ(OrvelPlugin::GetAppHeight(), H());
  EXPECT_EQ(OrvelPlugin::GetSystemBarHeight(), 0);
  EXPECT_EQ(OrvelPlugin::GetStatusBarHeight(), 0);
  EXPECT_EQ(OrvelPlugin::GetStatusBarPosition(), 0);
  // The ratio is a percentage at which the whole requested area fits, so the tighter side decides.
  // On a 1280 x 720 screen, 240 x 280 gives 533.3 for the width and 257.14 for the height, and
  // 257.14 is the result.
  const float expected = std::min(W() * 100.0f / 240, H() * 100.0f / 280);
  EXPECT_FLOAT_EQ(OrvelPlugin::GetScaleRatio(240, 280), expected);
  EXPECT_TRUE(OrvelPlugin::GetSafeArea(false).IsNull());
  EXPECT_EQ(OrvelPlugin::GetSensorHousing(), Alignment::None);
}

TEST_F(ScreenMetricsTest, TheScaleRatioIsAskedOncePerFrameAndRequest) {
  auto& device = Device();
  device.Answer(kUtility, "getAppWidth", int32_t{1280});
  device.Answer(kUtility, "getAppHeight", int32_t{720});
  device.Answer(kUtility, "getScaleRatio", 257.14f);
  // The frame number is part of what makes a stored ratio valid: the second call in frame 5 with
  // the same size is answered from the store, and the same request in frame 6 goes to the device
  // again.
  app_.SetTotalFrames(5);
  EXPECT_FLOAT_EQ(OrvelPlugin::GetScaleRatio(240, 280), 257.14f);
  EXPECT_FLOAT_EQ(OrvelPlugin::GetScaleRatio(240, 280), 257.14f);
  EXPECT_EQ(device.CountOf("getScaleRatio"), 1u);
  EXPECT_EQ(testsupport::ArgsText(device.CallsOf("getScaleRatio").at(0).args), "240,280,0,0");
  EXPECT_EQ(device.CountOf("getAppWidth"), 1u) << "the application size is stored";
  app_.SetTotalFrames(6);
  OrvelPlugin::GetScaleRatio(240, 280);
  EXPECT_EQ(device.CountOf("getScaleRatio"), 2u);
}

TEST_F(ScreenMetricsTest, WhileATextPanelIsUpSizesKeepWhatTheyWere) {
  auto& device = Device();
  device.Answer(kUtility, "getAppWidth", int32_t{720});
  device.Answer(kUtility, "getAppHeight", int32_t{1280});
  device.Answer(kUtility, "getScaleRatio", 300.0f);
  const int32_t width = OrvelPlugin::GetWidth();
  app_.SetTotalFrames(1);
  // This call asks the device and leaves 300 for a width of 240 as the ratio that the later
  // request is scaled from.
  EXPECT_FLOAT_EQ(OrvelPlugin::GetScaleRatio(240, 400), 300.0f);
  OrvelPlugin::SetTextEntryPanelUp(true);
  EXPECT_EQ(OrvelPlugin::GetWidth(), width);
  // A new frame and a new size would each cause a fresh request, so the count of 1 below shows
  // that the raised panel alone holds it back.
  app_.SetTotalFrames(2);
  // Proportional to the last ratio, without asking: 120 x 100 / (240 x 100 / 300).
  EXPECT_FLOAT_EQ(OrvelPlugin::GetScaleRatio(120, 400), 150.0f);
  EXPECT_EQ(device.CountOf("getScaleRatio"), 1u);
  OrvelPlugin::SetTextEntryPanelUp(false);
}

TEST_F(ScreenMetricsTest, StatusBarIsNoneOnTheDesktopAndOnNewAndroid) {
  auto& device = Device();
  device.Answer("android.os.Build$VERSION", "SDK_INT", int32_t{26});
  device.Answer(kUtility, "getStatusBarHeight", int32_t{48});
  // At SDK 26 the answer is 0 without asking, although the device has 48 ready; the zero count
  // proves that the value was not fetched and dropped.
  EXPECT_EQ(OrvelPlugin::GetStatusBarHeight(), 0);
  EXPECT_EQ(device.CountOf("getStatusBarHeight"), 0u);
  // Clears what the plugin holds before the SDK level changes, so that the second half starts
  // afresh.
  OrvelPlugin::ResetForTest();
  device.Answer("android.os.Build$VERSION", "SDK_INT", int32_t{25});
  engine::SystemInfo::SetEngineVersionForTest(u"2021.3.1");
  EXPECT_EQ(OrvelPlugin::GetStatusBarHeight(), 48);
  EXPECT_EQ(OrvelPlugin::GetStatusBarHeight(), 48);
  EXPECT_EQ(device.CountOf("getStatusBarHeight"), 2u) << "asked on every call";
  // A negative height from the device is raised to 0.
  device.Answer(kUtility, "getStatusBarHeight", int32_t{-5});
  EXPECT_EQ(OrvelPlugin::GetStatusBarHeight(), 0);
  engine::SystemInfo::SetEngineVersionForTest(String());
  Config::APPLI_TYPE = Config::APPLITYPE_STEAM;
  EXPECT_EQ(OrvelPlugin::GetStatusBarHeight(), 0);
}

TEST_F(ScreenMetricsTest, RotationSwapsTheStoredApplicationSize) {
  auto& device = Device();
  // The device answers are chosen to contradict the screen's orientation, which is the condition
  // for a swap. On a landscape screen the device says 720 x 1280, and UpdateAppSize turns the
  // stored pair into 1280 x 720.
  const bool portraitScreen = W() < H();
  device.Answer(kUtility, "getAppWidth", int32_t{portraitScreen ? 1280 : 720});
  device.Answer(kUtility, "getAppHeight", int32_t{portraitScreen ? 720 : 1280});
  // These reads also fill the store; UpdateAppSize below works on the stored pair.
  const int32_t w = OrvelPlugin::GetAppWidth();
  const int32_t h = OrvelPlugin::GetAppHeight();
  OrvelPlugin::UpdateAppSize();  // stored orientation differs from the screen's: swapped
  EXPECT_EQ(OrvelPlugin::GetAppWidth(), h);
  EXPECT_EQ(OrvelPlugin::GetAppHeight(), w);
  OrvelPlugin::UpdateAppSize();  // the orientations agree: left alone
  EXPECT_EQ(OrvelPlugin::GetAppWidth(), h);
  // Drops the stored pair, so the next read returns the device's unswapped width once more.
  OrvelPlugin::ResetResolution();
  EXPECT_EQ(OrvelPlugin::GetAppWidth(), w) << "asked again";
}

TEST_F(ScreenMetricsTest, TheDesktopScreenIsKeptBetweenFourThirdsAndTwoAndAHalf) {
  // The engine's screen here is its default size; the rules are checked on it.
  const int32_t w = W();
  const int32_t h = H();
  const Size size = OrvelPlugin::GetSteamScreenSize();
  // Widest allowed shape, in whole numbers: a height of 720 gives 1800, so a wider screen is
  // reported as 1800 x 720 once the limit is on.
  const int32_t limit = h * 250 / 100;
  IApplication::SetScreenLimit(true);
  const Size limited = OrvelPlugin::GetSteamScreenSize();
  if (w > limit) {
    // Only the branch that fits the engine's screen size runs. The narrow one keeps the width and
    // lowers the height: 900 x 720 is below 720 * 100 / 75 = 960, so it becomes 900 x 675.
    EXPECT_EQ(limited, Size(limit, h));
  } else if (w < h * 100 / 75) {
    EXPECT_EQ(size, Size(w, w * 75 / 100));
  } else {
    EXPECT_EQ(size, Size(w, h));
    EXPECT_EQ(limited, Size(w, h));
  }
}

TEST_F(ScreenMetricsTest, ABezellessModelHasASafeArea) {
  Device().Answer("android.os.Build", "MODEL", String(u"CPH1851"));
  EXPECT_TRUE(OrvelPlugin::IsBezelless());
  const IntArray area = OrvelPlugin::GetSafeArea(true);
  ASSERT_EQ(area.Length(), OrvelPlugin::SAFEAREA_MAX);
  const bool portrait = W() < H();
  // In portrait the 44 stands at index 1 and the housing is reported at the top. In landscape both
  // index 0 and index 2 hold 44, although the housing is reported on the right alone.
  const std::vector<int32_t> expected = portrait ? std::vector<int32_t>{0, 44, 0, 34} : std::vector<int32_t>{44, 0, 44, 21};
  EXPECT_EQ(std::vector<int32_t>(area.begin(), area.end()), expected);
  EXPECT_EQ(OrvelPlugin::GetSensorHousing(), portrait ? Alignment::Top : Alignment::Right);
}

TEST_F(ScreenMetricsTest, DisplayMetricsOffAndroidAreTheDefaults) {
  // A value other than the default is set first, so the 1.6 below proves that Update overwrites
  // it.
  DisplayMetrics::SetDensity(3);
  DisplayMetrics::Update();
  EXPECT_FLOAT_EQ(DisplayMetrics::Density(), 1.6f);
  EXPECT_EQ(DisplayMetrics::DensityDPI(), 240);
  EXPECT_EQ(DisplayMetrics::HeightPixels(), H());
  EXPECT_EQ(DisplayMetrics::WidthPixels(), W());
  EXPECT_FLOAT_EQ(DisplayMetrics::ScaledDensity(), 1.6f);
  EXPECT_FLOAT_EQ(DisplayMetrics::XDPI(), 1.6f);
  EXPECT_FLOAT_EQ(DisplayMetrics::YDPI(), 1.6f);
}

TEST_F(ScreenMetricsTest, ReleaseTextsBecomeNumbers) {
  // The number is major * 100 + minor * 10 + patch, with absent parts as 0: 4.4.2 gives 400 + 40 +
  // 2 = 442, and 10 gives 1000, so later releases compare as larger. An empty text gives 0.
  struct Case {
    const char16_t* release;
    int32_t number;
  } cases[] = {{u"4.4", 440}, {u"4.4.2", 442}, {u"10", 1000}, {u"7.0", 700}, {u"4.3", 430}, {u"", 0}};
  for (const Case& c : cases) EXPECT_EQ(DisplayMetrics::ReleaseNumber(c.release), c.number) << String(c.release);
}

TEST_F(ScreenMetricsTest, DisplayMetricsOnTheDeviceReadTheMetricsObject) {
  auto& device = Device();
  device.Answer("android.os.Build$VERSION", "RELEASE", String(u"4.2"));
  device.Handle("object", "getWindowManager", [](const JavaArgs&) { return JavaValue(JavaObject{900}); });
  device.Handle("object", "getDefaultDisplay", [](const JavaArgs&) { return JavaValue(JavaObject{901}); });
  device.Handle("object", "density", [](const JavaArgs&) { return JavaValue(2.0f); });
  device.Handle("object", "densityDpi", [](const JavaArgs&) { return JavaValue(int32_t{320}); });
  device.Handle("object", "widthPixels", [](const JavaArgs&) { return JavaValue(int32_t{1}); });
  device.Handle("object", "heightPixels", [](const JavaArgs&) { return JavaValue(int32_t{1}); });
  DisplayMetrics::Update();
  EXPECT_FLOAT_EQ(DisplayMetrics::Density(), 2.0f);
  EXPECT_EQ(DisplayMetrics::DensityDPI(), 320);
  // Below 4.4 the real size is not used and the sides are raised to the
  // screen: a square stays as it is.
  EXPECT_EQ(DisplayMetrics::WidthPixels(), 1);
  EXPECT_EQ(device.CountOf("getRealSize"), 0u);
  int released = 0;
  // Adds 1 for each release call, since the comparison converts to 0 or 1. Each Java object that
  // Update obtains must be given back, so a new object there changes the expected 5.
  for (const auto& c : device.Calls()) released += c.kind == "release";
  EXPECT_EQ(released, 5) << "activity, window manager, display, metrics and point";
}

}  // namespace
}  // namespace platformtest
