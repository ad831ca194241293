/*
 * Keeps one banner for the whole process and works out its height on screen. All AdMobView objects
 * share the state behind B(), so constructing one replaces the banner the others use. Calls go to
 * AdMobPlugin with a copy of the reference, taken under the lock and used after its release.
 */
#include "framework/platform/AdMobView.h"

#include "engine/sys/Encoding.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/platform/AdMobPlugin.h"
#include "framework/platform/AdSize.h"
#include "framework/platform/DisplayMetrics.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JString.h"

namespace orvel {

namespace {

struct Banner {
  std::mutex mutex;
  std::shared_ptr<sys::Object> admob;
  // -1 means not worked out yet.
  int32_t adHeight = -1;
};

Banner& B() {
  static Banner b;
  return b;
}

}  // namespace

AdMobView::AdMobView(std::shared_ptr<sys::Object> admob) {
  std::lock_guard lock(B().mutex);
  B().admob = std::move(admob);
}

std::shared_ptr<sys::Object> AdMobView::current() {
  std::lock_guard lock(B().mutex);
  return B().admob;
}

void AdMobView::Start() { AdMobPlugin::Start(current()); }
bool AdMobView::IsStart() { return AdMobPlugin::IsStart(current()); }
bool AdMobView::IsLoad() { return AdMobPlugin::IsLoad(current()); }

void AdMobView::Dispose() {
  // The plugin is told first, while the reference still exists.
  AdMobPlugin::RemoveAdMobView(current());
  std::lock_guard lock(B().mutex);
  B().admob.reset();
}

int32_t AdMobView::GetAdHeight() {
  int32_t height = 0;
  if (Config::AD_SIZE.load() == AdSize::SMART_BANNER) {
    const auto banner = current();
    height = banner ? AdMobPlugin::GetAdHeight(banner) : 0;
    std::lock_guard lock(B().mutex);
    B().adHeight = height;
  } else {
    std::lock_guard lock(B().mutex);
    // 50 units scaled by the density, worked out once: a density of 2 gives 100.
    if (B().adHeight == -1) B().adHeight = sys::ToInt(DisplayMetrics::Density() * 50);
    height = B().adHeight;
  }
  const IApplication* app = IApplication::GetCurrentApp();
  const float ratio = app ? app->GetResolutionScaleRatio() : 100.0f;
  // The ratio is a percentage: 150 turns a height of 100 into 150. The small addition keeps a
  // product just under a whole number from losing one.
  return sys::ToInt(ratio * static_cast<float>(height) / 100.0f + 0.01f);
}

void AdMobView::SetAdmobPosition(int32_t pos) {
  // Stored as decimal text, and before the banner goes, so a banner built afterwards can find the
  // new position.
  OrvelPlugin::PutPreference(u"ADMOB_POSITION", sys::Encoding::UTF8().GetBytes(JString::ValueOf(pos)));
  Canvas::GetInstance().RemoveAdMobView();
}

void AdMobView::ResetForTest() {
  std::lock_guard lock(B().mutex);
  B().admob.reset();
  B().adHeight = -1;
}

}  // namespace orvel
