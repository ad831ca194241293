/*
 * Creates the four surfaces once, works out where each belongs and draws them with the touch
 * effects on top. Setup comes first, since it fills the static handles the other methods use. A
 * layout pass collects application, canvas and configuration values into a LayoutInput, has
 * ComputeLayout turn them into rectangles without touching manager state, and hands these to the
 * surfaces that exist.
 */
#include "game/core/SurfaceManager.h"

#include <algorithm>

#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/platform/AdMobView.h"
#include "framework/runtime/math/Graph.h"
#include "framework/service/OrvelBase.h"
#include "game/core/GameBanner.h"
#include "game/core/GamePad.h"
#include "game/core/GameFront.h"
#include "game/core/GameView.h"
#include "game/core/TouchEffectManager.h"

namespace game {

namespace {

// v + 0.01 truncated toward zero: scaled sizes that land a hair below a
// whole pixel keep it.
int32_t Cut(float v) { return sys::ToInt(v + 0.01f); }

bool IsSide() {
  return orvel::Config::LANDSCAPE_GAME.load() || orvel::Config::APPLI_TYPE.load() == orvel::Config::APPLITYPE_STEAM;
}

}  // namespace

void SurfaceManager::Setup() {
  if (instance_) return;
  instance_ = std::make_shared<SurfaceManager>();
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  const int32_t w = app != nullptr ? app->GetWidth() : 0;
  const int32_t h = app != nullptr ? app->GetHeight() : 0;
  // True when the screen at setup lies the other way from what the build expects, such as 800 by
  // 480 in a portrait build. ComputeLayout needs it to tell a turned screen from one that started
  // that way.
  instance_->wide_ = IsSide() ? w < h : w > h;
  LoadImages();
  if (!view_) view_ = GameView::GetShared();
  if (!gfront_) gfront_ = GameFront::GetShared();
  if (!gban_) gban_ = GameBanner::GetShared();
  orvel::Canvas::GetInstance().SetSurfaceManager(instance_.get());
  // The pad lives as long as the process: the list holds it without owning.
  gpad_ = std::shared_ptr<orvel::SurfaceBase>(std::shared_ptr<void>(), &GamePad::GetInstance());
  auto& list = instance_->GetSurfaceList();
  for (const auto& s : {view_, gpad_, gfront_, gban_}) {
    if (s) list.push_back(s);
  }
}

void SurfaceManager::LoadImages() {
  try {
    // A std::exception ends the loading where it occurs, so a failure in the view's load skips the
    // pad's as well.
    const orvel::ByteArray data = orvel::Storage::Read(3, false, u"system.dat");
    if (!data.IsNull()) {
      orvel::JarInflater jar(data);
      GameView::Load(jar);
      GamePad::Load(jar);
    }
  } catch (const std::exception&) {
    // The surfaces work without their images.
  }
}

void SurfaceManager::ResetForTest() {
  if (instance_) {
    auto* canvas = orvel::Canvas::GetInstance(false);
    // Has to happen before instance_ is released, or the canvas would keep a pointer to a
    // destroyed manager; another registered manager is left alone.
    if (canvas != nullptr && canvas->GetSurfaceManager() == instance_.get()) canvas->SetSurfaceManager(nullptr);
  }
  instance_.reset();
  view_.reset();
  gpad_.reset();
  gban_.reset();
  gfront_.reset();
}

SurfaceManager::Layout SurfaceManager::ComputeLayout(const LayoutInput& in) {
  int32_t v = in.appW, hz = in.appH, cv = in.canW, ch = in.canH;
  // Makes v the extent that was vertical at setup, however the screen is turned now. A portrait
  // build set up at 480 by 800 has wide false: 480 > 800 fails and the swap gives v 800; turned to
  // 800 by 480 the test holds and v is 800 again.
  const bool keep = in.wide ? (in.sideways ? in.appW > in.appH : in.appW < in.appH)
                            : (in.sideways ? in.appW < in.appH : in.appW > in.appH);
  if (!keep) {
    std::swap(v, hz);
    std::swap(cv, ch);
  }
  const bool banner = (v > hz || in.adSize == 4) && in.adEnable;
  if (banner) {
    v -= in.adHeight;
    cv -= in.adHeight;
  }
  Layout out;
  out.viewScale = in.viewRatio;
  // The pad's design is 320 units across the viewport: autoRatio 200 and a viewport of 240 give
  // 480 pixels, a pad scale of 150 percent.
  out.padScale = in.autoRatio * static_cast<float>(in.viewportW) / 100.0f * 100.0f / 320.0f;
  out.view.width = Cut(out.viewScale * 240 / 100);
  const int32_t viewH = Cut(out.viewScale * 280 / 100);
  const int32_t plain = Cut(out.padScale * static_cast<float>(GamePad::SIZE_PLAIN) / 100);
  const int32_t low = Cut(out.padScale * static_cast<float>(GamePad::SIZE_PLAIN_MIN) / 100);
  const int32_t tall = Cut(out.padScale * 65 / 100);
  // Width as a percentage of height, counted from 55: 480 by 800 gives 60, so 5 of the 10 easing
  // steps. The banner is already off cv: one of 50 pixels makes it 64, so 9.
  const int32_t aspect = sys::Div(ch * 100, cv) - 55;
  const int32_t wanted = orvel::Graph::Easing(plain, tall, 10, aspect, 0);
  // The lower bound is applied last and wins: v 600 less viewH 560 leaves 40, yet at a pad scale
  // of 150 the pad keeps 60.
  out.padHeight = std::max(std::min(v - viewH - in.statusBarHeight, wanted), low);

  int32_t sw = in.canW, sh = in.canH;
  if ((in.adSize == 4 || v > hz) && in.adEnable) sh -= in.adHeight;
  const int32_t rest = sh - out.padHeight;
  const int32_t t = in.layoutMode ? viewH : 0;
  // In layout mode the view keeps its design height and stands right on the pad's share: rest 680
  // and viewH 560 give y 120. Otherwise, or without spare room, it fills rest from the top.
  if (t > 0 && rest > t) {
    out.view.height = t;
    out.view.y = rest - t;
  } else {
    out.view.height = rest;
    out.view.y = 0;
  }
  out.view.x = (sw - out.view.width) / 2;
  if (out.view.y < 0) out.view.y = 0;
  out.pad = {0, 0, sw, sh};
  out.banner = {0, sh, hz, in.adHeight};
  return out;
}

void SurfaceManager::AdjustSurfaceLayout() {
  auto* forms = orvel::FormManagerBase::GetInstance();
  if (forms == nullptr || forms->GetFormsNum() == 0) return;
  // Runs before the inputs are read because it may switch ADMOB_ENABLE on.
  UpdateAdMobView();
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  LayoutInput in;
  in.statusBarHeight = orvel::Canvas::GetStatusBarHeight();
  orvel::Canvas::GetStatusBarPosition();
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  if (app != nullptr) {
    in.appW = app->GetWidth();
    in.appH = app->GetHeight();
    in.autoRatio = app->GetScaleRatio(true);
    in.viewRatio = app->GetScaleRatio(false);
    in.viewportW = app->GetViewport()[0];
  }
  in.canW = canvas.GetWidth2();
  in.canH = canvas.GetHeight2();
  in.sideways = IsSide();
  in.wide = wide_;
  in.adEnable = orvel::Config::ADMOB_ENABLE.load();
  in.adSize = orvel::Config::AD_SIZE.load();
  // The strip keeps the banner's height also while the banner is off; it
  // then stands below the screen.
  in.adHeight = orvel::AdMobView::GetAdHeight();
  in.layoutMode = layoutMode_;
  const Layout out = ComputeLayout(in);

  std::array<int32_t, 2> padBefore{}, viewBefore{};
  if (gpad_) {
    padBefore = {gpad_->GetWidth(), gpad_->GetHeight()};
    gpad_->SetScaleRatio(out.padScale);
    if (auto* pad = dynamic_cast<GamePad*>(gpad_.get())) pad->SetMode(GamePad::MODE_PLAIN);
    gpad_->SetSize(out.pad.width, out.pad.height);
    gpad_->SetLocation(out.pad.x, out.pad.y);
  }
  if (view_) {
    viewBefore = {view_->GetWidth(), view_->GetHeight()};
    view_->SetScaleRatio(out.viewScale);
    view_->SetSize(out.view.width, out.view.height);
    view_->SetLocation(out.view.x, out.view.y);
  }
  if (gfront_) {
    // The overlay draws at the view's scale over the pad's whole area.
    gfront_->SetScaleRatio(out.viewScale);
    gfront_->SetSize(out.pad.width, out.pad.height);
    gfront_->SetLocation(out.pad.x, out.pad.y);
  }
  auto& effects = TouchEffectManager::GetInstance();
  // Only the size is compared, so a pass that merely moves the surface leaves its effects alone.
  if (gpad_ && padBefore != std::array<int32_t, 2>{gpad_->GetWidth(), gpad_->GetHeight()}) {
    effects.RemoveSurface(gpad_.get());
  }
  if (view_ && viewBefore != std::array<int32_t, 2>{view_->GetWidth(), view_->GetHeight()}) {
    effects.RemoveSurface(view_.get());
  }
  if (gban_) {
    gban_->SetLocation(out.banner.x, out.banner.y);
    gban_->SetSize(out.banner.width, out.banner.height);
  }
}

void SurfaceManager::UpdateAdMobView() {
  auto* forms = orvel::FormManagerBase::GetInstance();
  const bool capturing = forms != nullptr && forms->IsCapturing();
  // The conditions guard only the switching on; a flag already set stays set during a capture.
  if (orvel::OrvelBase::GetInstance().IsStarted() && !orvel::Config::OMBRA_EDITOR.load() && !capturing) {
    orvel::Config::ADMOB_ENABLE.store(true);
  }
  orvel::Canvas::GetInstance().UpdateAdMobView();
}

void SurfaceManager::Draw(orvel::Graphics& g) {
  orvel::SurfaceManagerBase::Draw(g);
  auto& effects = TouchEffectManager::GetInstance();
  effects.Draw(g);
  effects.Frame();
}

void SurfaceManager::DrawComponents(orvel::Graphics& g) {
  // The cast gives null for an empty handle as well as for another kind of surface, so past this
  // check gpad_ is known to be set.
  const auto* pad = dynamic_cast<const GamePad*>(gpad_.get());
  if (pad == nullptr || !pad->IsVisibleTouchRange()) return;
  if (!gpad_->IsTouch() && !(view_ && view_->IsTouch())) return;
  orvel::SurfaceManagerBase::DrawComponents(g);
}

}  // namespace game
