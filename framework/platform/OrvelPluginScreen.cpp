// The facade's screen metrics: screen and application sizes, the system and
// status bars, full screen, the scale ratio of a layout and the safe area.

#include <algorithm>
#include <vector>

#include "engine/host/Engine.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"

namespace orvel {

using D = OrvelPluginDetail;

namespace {

// Marks a cached bar height or position as not yet asked. Zero cannot serve, because it is a real
// answer for a device without such a bar.
constexpr int32_t kUnasked = 2147483647;

int32_t ScreenWidth() { return engine::Engine::GetScreenWidth(); }
int32_t ScreenHeight() { return engine::Engine::GetScreenHeight(); }

// True where the status bar takes no room: Steam builds, and Android from SDK 26 on. Callers then
// answer 0 without asking the plug-in.
bool NoStatusBar() {
  const int32_t type = Config::APPLI_TYPE.load();
  return type == Config::APPLITYPE_STEAM || (type == Config::APPLITYPE_ANDROID && OrvelPlugin::GetSDK() > 25);
}

int32_t AppWidthTwin() {
  if (!OrvelPlugin::IsDevicePlatform()) return ScreenWidth();
  return D::Scaled(D::Utility<int32_t>(u"getAppWidth"));
}

int32_t AppHeightTwin() {
  if (!OrvelPlugin::IsDevicePlatform()) return ScreenHeight();
  // From SDK 26 this build type takes the engine's height as it stands, without D::Scaled. The
  // width has no such case.
  if (OrvelPlugin::GetSDK() >= 26 && Config::BUILD_TYPE.load() == Config::BUILDTYPE_ZORE) return ScreenHeight();
  return D::Scaled(D::Utility<int32_t>(u"getAppHeight"));
}

void FullscreenTwin(bool enable) {
  // The size is set to what it already is, so only the full-screen flag changes in the engine. The
  // device's plug-in is told separately.
  engine::Engine::SetResolution(ScreenWidth(), ScreenHeight(), enable);
  if (OrvelPlugin::IsDevicePlatform()) D::Utility(u"fullscreen", {enable});
}

float ScaleRatioTwin(int32_t width, int32_t height) {
  if (!OrvelPlugin::IsDevicePlatform()) {
    // Ratios are percentages, and the smaller one wins so that the layout fits both ways: a 540 by
    // 800 layout in a 1080 by 1920 application gives 200 and 240, so 200.
    const float w = static_cast<float>(OrvelPlugin::GetAppWidth()) * 100 / static_cast<float>(width);
    const float h = static_cast<float>(OrvelPlugin::GetAppHeight()) * 100 / static_cast<float>(height);
    return std::min(w, h);
  }
  // The banner's height: 50 density-independent pixels.
  const int32_t ad = Config::ADMOB_ENABLE.load() ? sys::ToInt(DisplayMetrics::Density() * 50) : 0;
  // The banner's height is passed negated: at density 3 it is 150, so the last argument is -150.
  // With the banner off it is 0.
  const float ratio = JavaAs<float>(D::Utility(u"getScaleRatio", {width, height, int32_t{0}, -ad}));
  // The resolution scale is a percentage too: a ratio of 200 at a scale of 50 becomes 100.
  return ratio * D::ResolutionScaleRatio() / 100;
}

}  // namespace

// The engine's screen size is read on the calling thread: it asks nothing
// of Android, and the canvas reads it from any thread.
int32_t OrvelPlugin::GetWidth() {
  // While the text entry panel is up, the last width read before it is answered, so a screen
  // resized by the panel does not disturb the layout. GetHeight does the same.
  if (textEntryPanelUp_.load()) return lastCanvasWidth_.load();
  const int32_t width = ScreenWidth();
  lastCanvasWidth_.store(width);
  return width;
}

int32_t OrvelPlugin::GetHeight() {
  if (textEntryPanelUp_.load()) return lastCanvasHeight_.load();
  const int32_t height = ScreenHeight();
  lastCanvasHeight_.store(height);
  return height;
}

int32_t OrvelPlugin::GetAppWidth() {
  // A value of -1 means not yet asked. In the editor the size is asked again on each call, since a
  // cached one would miss a resized window.
  if (appWidth_.load() == -1 || Config::OMBRA_EDITOR.load()) appWidth_.store(D::Direct(AppWidthTwin));
  return appWidth_.load();
}

int32_t OrvelPlugin::GetAppHeight() {
  if (appHeight_.load() == -1 || Config::OMBRA_EDITOR.load()) appHeight_.store(D::Direct(AppHeightTwin));
  return appHeight_.load();
}

int32_t OrvelPlugin::GetSystemBarHeight() {
  if (systemBarHeight_.load() == kUnasked) {
    systemBarHeight_.store(D::Direct([] {
      if (!IsDevicePlatform()) return 0;
      return D::Scaled(D::Utility<int32_t>(u"getSystemBarHeight"));
    }));
  }
  return systemBarHeight_.load();
}

int32_t OrvelPlugin::getStatusBarHeight() {
  if (GetOmbraVarsion() <= 529 || !IsDevicePlatform()) return 0;
  // A negative height from the plug-in is taken as no bar.
  return std::max(0, D::Scaled(D::Utility<int32_t>(u"getStatusBarHeight")));
}

int32_t OrvelPlugin::GetStatusBarHeight() {
  if (NoStatusBar()) return 0;
  // Unlike the bar's position, the height is asked on each call; the field only records the last
  // answer.
  const int32_t height = D::Direct(getStatusBarHeight);
  statusBarHeight_.store(height);
  return height;
}

int32_t OrvelPlugin::GetStatusBarPosition() {
  if (NoStatusBar()) return 0;
  // Asked once, then answered from the field.
  if (statusBarPosition_.load() == kUnasked) {
    statusBarPosition_.store(D::Direct([] {
      if (!IsDevicePlatform()) return 0;
      return D::Utility<int32_t>(u"getStatusBarPosition");
    }));
  }
  return statusBarPosition_.load();
}

void OrvelPlugin::Fullscreen(bool enable) {
  if (Config::FULLSCREEN.load()) return;
  if (IApplication::CheckUiThread()) {
    FullscreenTwin(enable);
    return;
  }
  // The closure captures nothing and reads the flag from this field when it runs. If a second
  // request arrives before then, both closures apply the later value.
  fullscreenParam1_.store(enable);
  D::OnUi([] { FullscreenTwin(fullscreenParam1_.load()); });
}

bool OrvelPlugin::IsFullscreen() {
  return D::Direct([] { return engine::Engine::IsFullscreen(); });
}

void OrvelPlugin::UpdateAppSize() {
  const int32_t w = appWidth_.load();
  const int32_t h = appHeight_.load();
  // A size not asked yet needs no swap, as the next getter will ask for it in the new orientation.
  if (w == -1 || h == -1) return;
  // The cached size is turned when its orientation differs from the screen's: 1080 by 1920 cached
  // on a 1920 by 1080 screen becomes 1920 by 1080, without a plug-in call.
  if ((w < h) != (ScreenWidth() < ScreenHeight())) {
    appWidth_.store(h);
    appHeight_.store(w);
  }
}

void OrvelPlugin::ResetAppSize() {
  appWidth_.store(-1);
  appHeight_.store(-1);
  // The getters refill the cache at once, while ResetResolution leaves that to the next caller.
  GetAppWidth();
  GetAppHeight();
}

void OrvelPlugin::ResetResolution() {
  appWidth_.store(-1);
  appHeight_.store(-1);
  statusBarHeight_.store(kUnasked);
}

Size OrvelPlugin::GetSteamScreenSize() {
  const int32_t w = ScreenWidth();
  int32_t h = ScreenHeight();
  // The width is capped at 2.5 times the height, if the application limits the screen: at height
  // 1080 the limit is 2700.
  const int32_t limit = sys::Div(h * 250, 100);
  if (w > limit && IApplication::IsScreenLimit()) return Size(limit, h);
  // A screen narrower than 4:3 loses height instead: 1200 by 1080 is below the 1440 needed, so the
  // height becomes 900.
  if (w < sys::Div(h * 100, 75)) h = sys::Div(w * 75, 100);
  return Size(w, h);
}

float OrvelPlugin::GetScaleRatio(int32_t width, int32_t height) {
  const int32_t frame = IApplication::TotalFrames();
  // The stored ratio holds only for the same request, the same application size and the same
  // frame, so it is worked out anew at least once a frame.
  if (width == scaleRatioReqWidth_.load() && height == scaleRatioReqHeight_.load() &&
      GetAppWidth() == scaleRatioAppWidth_.load() && GetAppHeight() == scaleRatioAppHeight_.load() &&
      frame == scaleRatioFrame_.load()) {
    return scaleRatio_.load();
  }
  scaleRatioFrame_.store(frame);
  const bool landscape = Config::LANDSCAPE_GAME.load();
  // With the panel up the ratio comes from the base kept at the last full calculation, not from
  // the current application size. The base must be above 0, as it is the divisor.
  if (textEntryPanelUp_.load() && scaleRatioBase_.load() > 0) {
    return static_cast<float>((landscape ? height : width) * 100) / scaleRatioBase_.load();
  }
  scaleRatioReqWidth_.store(width);
  scaleRatioReqHeight_.store(height);
  scaleRatioAppWidth_.store(GetAppWidth());
  scaleRatioAppHeight_.store(GetAppHeight());
  const float ratio = D::Direct([&] { return ScaleRatioTwin(width, height); });
  scaleRatio_.store(ratio);
  // The base is the layout's edge, height in landscape and width otherwise, turned back into
  // pixels: 720 at ratio 150 gives 480. Asked again with the panel up, 720 * 100 / 480 is 150 once
  // more.
  scaleRatioBase_.store(static_cast<float>(landscape ? height : width) * 100 / ratio);
  return ratio;
}

IntArray OrvelPlugin::GetSafeArea(bool /*asymmetrical*/) {
  if (!IsBezelless()) return IntArray();
  if (ScreenWidth() < ScreenHeight()) return IntArray::From(std::vector<int32_t>{0, 44, 0, 34});
  return IntArray::From(std::vector<int32_t>{44, 0, 44, 21});
}

bool OrvelPlugin::IsBezelless() {
  if (GetModel() == u"CPH1851") return true;
  // Outside the editor the model name alone decides; the window size below counts only in the
  // editor.
  if (!Config::OMBRA_EDITOR.load()) return false;
  // The form stack of this build takes no screen captures, so a developer's
  // window of this size always tries the bezel-less layout.
  return int64_t{ScreenWidth()} * ScreenHeight() == 2740500;
}

Alignment OrvelPlugin::GetSensorHousing() {
  if (!IsBezelless()) return Alignment::None;
  if (ScreenHeight() >= ScreenWidth()) return Alignment::Top;
  if (Config::OMBRA_EDITOR.load()) return sensorHousingAlignment_.load();
  // The engine reports no landscape-left orientation on this machine.
  return Alignment::Right;
}

}  // namespace orvel
