/*
 * Holds seven process-wide screen values and refreshes them from Android or from fixed defaults.
 * Readers and setters go straight to the shared atomics; Update() overwrites whatever the setters
 * stored. On the device it walks from the activity to its display, reads the metrics, then
 * corrects the pixel size in one of two ways, depending on the Android release and full-screen
 * mode.
 */
#include "framework/platform/DisplayMetrics.h"

#include <atomic>
#include <string>

#include "engine/host/Engine.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/platform/AndroidBridge.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/platform/OrvelPluginDetail.h"

namespace orvel {

namespace {

// Each value is atomic by itself, but the set is not: a reader running beside Update() can see a
// new density with an old size, or a width before its final correction.
struct Values {
  std::atomic<float> density{1.6f};
  std::atomic<int32_t> densityDpi{240};
  std::atomic<int32_t> heightPixels{0};
  std::atomic<int32_t> widthPixels{0};
  std::atomic<float> scaledDensity{1.6f};
  std::atomic<float> xdpi{1.6f};
  std::atomic<float> ydpi{1.6f};
};

Values& V() {
  // The lambda runs once, at the first use from whichever thread comes first; other threads wait
  // for it. No Android call is made here, so device figures appear only after Update().
  static Values* values = [] {
    static Values v;
    // The first use fills the values, as a refresh would.
    v.heightPixels = engine::Engine::GetScreenHeight();
    v.widthPixels = engine::Engine::GetScreenWidth();
    return &v;
  }();
  return *values;
}

void UpdateOnDevice() {
  Values& v = V();
  // One bridge is kept for the whole walk, so handles go back to the bridge that gave them. Each
  // guard follows its handle directly, so a failure at a later step still releases the earlier
  // ones.
  auto bridge = AndroidBridge::Current();
  const JavaObject activity = bridge->CurrentActivity();
  auto releaseActivity = sys::ScopeGuard([&] { bridge->Release(activity); });
  const JavaObject windows = JavaAs<JavaObject>(bridge->Call(activity, u"getWindowManager", {}));
  auto releaseWindows = sys::ScopeGuard([&] { bridge->Release(windows); });
  const JavaObject display = JavaAs<JavaObject>(bridge->Call(windows, u"getDefaultDisplay", {}));
  auto releaseDisplay = sys::ScopeGuard([&] { bridge->Release(display); });
  const JavaObject metrics = bridge->NewObject(u"android.util.DisplayMetrics", {});
  auto releaseMetrics = sys::ScopeGuard([&] { bridge->Release(metrics); });
  const JavaObject point = bridge->NewObject(u"android.graphics.Point", {});
  auto releasePoint = sys::ScopeGuard([&] { bridge->Release(point); });

  // getMetrics fills the passed object in place, so it has to run before the fields are read.
  bridge->Call(display, u"getMetrics", {metrics});
  v.density = JavaAs<float>(bridge->Get(metrics, u"density"));
  v.densityDpi = JavaAs<int32_t>(bridge->Get(metrics, u"densityDpi"));
  v.scaledDensity = JavaAs<float>(bridge->Get(metrics, u"scaledDensity"));
  v.xdpi = JavaAs<float>(bridge->Get(metrics, u"xdpi"));
  v.ydpi = JavaAs<float>(bridge->Get(metrics, u"ydpi"));
  v.heightPixels = OrvelPluginDetail::Scaled(JavaAs<int32_t>(bridge->Get(metrics, u"heightPixels")));
  v.widthPixels = OrvelPluginDetail::Scaled(JavaAs<int32_t>(bridge->Get(metrics, u"widthPixels")));

  const String release = OrvelPlugin::GetReleaseNumber();
  // From 4.4 on ("4.4.2" gives 442) a full-screen application takes the real display size, which
  // includes the system bars. It replaces the size read above and skips the engine-size correction
  // below.
  if (DisplayMetrics::ReleaseNumber(release) >= 440 && OrvelPlugin::IsFullscreen()) {
    bridge->Call(display, u"getRealSize", {point});
    v.widthPixels = OrvelPluginDetail::Scaled(JavaAs<int32_t>(bridge->Get(point, u"x")));
    v.heightPixels = OrvelPluginDetail::Scaled(JavaAs<int32_t>(bridge->Get(point, u"y")));
    return;
  }
  const int32_t screenW = engine::Engine::GetScreenWidth();
  const int32_t screenH = engine::Engine::GetScreenHeight();
  // Raises the longer side to the engine's when it falls short: 1794 x 1080 with an engine width
  // of 1920 becomes 1920 x 1080. The shorter side stays, and equal sides are left alone.
  if (v.widthPixels > v.heightPixels && v.widthPixels < screenW) v.widthPixels = screenW;
  if (v.widthPixels < v.heightPixels && v.heightPixels < screenH) v.heightPixels = screenH;
}

}  // namespace

float DisplayMetrics::Density() { return V().density.load(); }
void DisplayMetrics::SetDensity(float density) { V().density.store(density); }
int32_t DisplayMetrics::DensityDPI() { return V().densityDpi.load(); }
void DisplayMetrics::SetDensityDPI(int32_t dpi) { V().densityDpi.store(dpi); }
int32_t DisplayMetrics::HeightPixels() { return V().heightPixels.load(); }
void DisplayMetrics::SetHeightPixels(int32_t pixels) { V().heightPixels.store(pixels); }
int32_t DisplayMetrics::WidthPixels() { return V().widthPixels.load(); }
void DisplayMetrics::SetWidthPixels(int32_t pixels) { V().widthPixels.store(pixels); }
float DisplayMetrics::ScaledDensity() { return V().scaledDensity.load(); }
void DisplayMetrics::SetScaledDensity(float density) { V().scaledDensity.store(density); }
float DisplayMetrics::XDPI() { return V().xdpi.load(); }
void DisplayMetrics::SetXDPI(float dpi) { V().xdpi.store(dpi); }
float DisplayMetrics::YDPI() { return V().ydpi.load(); }
void DisplayMetrics::SetYDPI(float dpi) { V().ydpi.store(dpi); }

void DisplayMetrics::Update() {
  if (OrvelPlugin::IsDevicePlatform()) {
    UpdateOnDevice();
    return;
  }
  Values& v = V();
  v.density = 1.6f;
  v.densityDpi = 240;
  v.heightPixels = engine::Engine::GetScreenHeight();
  v.widthPixels = engine::Engine::GetScreenWidth();
  v.scaledDensity = 1.6f;
  v.xdpi = 1.6f;
  v.ydpi = 1.6f;
}

// Characters other than digits and dots are skipped, so "4.4W" gives 440; null gives 0.
int32_t DisplayMetrics::ReleaseNumber(const String& release) {
  int32_t parts[3] = {0, 0, 0};
  int32_t index = 0;
  for (char16_t c : release.IsNull() ? std::u16string_view() : release.View()) {
    if (c == u'.') {
      // Stops at the third dot, which keeps the index inside the three parts.
      if (++index == 3) break;
    } else if (c >= u'0' && c <= u'9') {
      parts[index] = parts[index] * 10 + (c - u'0');
    }
  }
  return parts[0] * 100 + parts[1] * 10 + parts[2];
}

}  // namespace orvel
