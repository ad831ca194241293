// The canvas's one banner ad.

#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/lang/Language.h"
#include "framework/platform/AdMobPlugin.h"
#include "framework/platform/AdMobView.h"

namespace orvel {

bool Canvas::UpdateAdMobView() {
  if (updateAdMobViewRun_.load() || !IApplication::GetReadyAd() || Config::OMBRA_EDITOR.load()) return false;
  // A banner made for another screen height would be replaced here; banners
  // exist only on the device, whose screen-height parameter this build
  // cannot read.
  const bool enable = Config::ADMOB_ENABLE.load();
  if (enable == (admobView_ != nullptr)) return false;
  updateAdMobViewRun_.store(true);
  if (enable) {
    IApplication::RunOnUiThread(
        [this] {
          const String id = AdMobPlugin::LanguageAdUnitId(Config::AD_UNIT_ID.Get(), Language::Japanese());
          auto banner = AdMobPlugin::CreateAdMobView(Config::AD_SIZE.load(), id, Config::AD_LOCATION.load());
          if (banner) admobView_ = std::make_shared<AdMobView>(std::move(banner));
          updateAdMobViewRun_.store(false);
        },
        false);
  } else {
    IApplication::RunOnUiThread(
        [this] {
          RemoveAdMobView();
          updateAdMobViewRun_.store(false);
        },
        false);
  }
  return true;
}

void Canvas::RemoveAdMobView() {
  if (admobView_) admobView_->Dispose();
  admobView_.reset();
}

}  // namespace orvel
