/*
 * Shows one picture at a time, with drawing as the driver of loading, changing and releasing it. A
 * draw first lets go of the picture if the strip is hidden, then may start the ad view, then loads
 * when no picture is held or its time is up, and last paints and registers the touch area. The
 * picture is shared by the whole class, while its index and times belong to the instance, so Load
 * and Unload update both sides together. The index travels through the touch component back to
 * OnTouchEvent.
 */
#include "game/core/GameBanner.h"

#include <cstdlib>
#include <vector>

#include "engine/sys/Clock.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/JarInflater.h"
#include "framework/io/store/Storage.h"
#include "framework/platform/AdMobView.h"
#include "framework/runtime/util/StringUtil.h"

namespace game {

using orvel::String;

namespace {

std::shared_ptr<GameBanner>& instance() {
  static std::shared_ptr<GameBanner> banner;
  return banner;
}

// The banner-ad view exists and has an ad.
bool AdLoaded() {
  const auto* canvas = orvel::Canvas::GetInstance(false);
  if (canvas == nullptr) return false;
  const auto& ad = canvas->GetAdMobView();
  return ad && ad->IsLoad();
}

}  // namespace

GameBanner::GameBanner() : showBeginTime_(now()) {}

GameBanner::~GameBanner() = default;

// Milliseconds of the monotonic clock, so a change of the device's time of day does not disturb
// the intervals.
int64_t GameBanner::now() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

GameBanner& GameBanner::GetInstance() { return *GetShared(); }

std::shared_ptr<GameBanner> GameBanner::GetShared() {
  auto& banner = instance();
  if (!banner) banner = std::make_shared<GameBanner>();
  return banner;
}

void GameBanner::ResetForTest() {
  // Unload goes first because it disposes of the static picture, which would otherwise outlive the
  // instance.
  if (instance()) instance()->Unload();
  instance().reset();
  image_.reset();
}

bool GameBanner::Visible() const {
  const orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  // Without an application the bottom counts as 0, and a strip at y = 0 or lower is hidden.
  const int32_t bottom = app != nullptr ? app->GetHeight() : 0;
  return GetY() < bottom && !AdLoaded();
}

void GameBanner::Unload() {
  if (image_) image_->Dispose();
  image_.reset();
  current_ = -1;
}

void GameBanner::Load() {
  try {
    const orvel::ByteArray data = orvel::Storage::Read(orvel::Storage::MEDIA_RESOURCE, false, orvel::String(ARCHIVE));
    if (data.IsNull()) {
      Unload();
      return;
    }
    orvel::JarInflater jar(data);
    // Closes the archive on each way out, the early return and exceptions included.
    sys::ScopeGuard close([&jar] { jar.Close(); });
    const orvel::String text(FRIEND_TEXT);
    friendBanner_ = jar.Exist(text) ? orvel::StringUtil::GetString(jar.GetData(text)) : orvel::String();
    std::vector<int32_t> candidates;
    for (int32_t i = 0; i < static_cast<int32_t>(FILENAMES.size()); ++i) {
      // With no picture held only index 0 passes; with banner 2 shown, 0, 1, 3, 4 and 5 can. The
      // Unload after the loop must stay there, since it clears both values tested here.
      if (i != 0 && !image_) continue;
      if (i == current_) continue;
      if (!jar.Exist(orvel::String(FILENAMES[static_cast<size_t>(i)]))) continue;
      candidates.push_back(i);
    }
    Unload();
    if (candidates.empty()) return;
    const int32_t n = static_cast<int32_t>(candidates.size());
    // The remainder is taken before the absolute value: -7 with n = 5 gives -2, then 2. The other
    // way round, the smallest int32_t would overflow.
    const int32_t pick = candidates[static_cast<size_t>(std::abs(random_.NextInt() % n))];
    image_ = orvel::Image::Load(jar.GetData(orvel::String(FILENAMES[static_cast<size_t>(pick)])),
                                orvel::Image::Format::Default, orvel::Image::Filter::Default);
    current_ = pick;
    currentBeginTime_ = now();
  } catch (const std::exception&) {
    // No banner until the next draw tries again.
    Unload();
  }
}

void GameBanner::Draw(orvel::Graphics& g) {
  orvel::Canvas& canvas = orvel::Canvas::GetInstance();
  const orvel::SurfaceManagerBase* manager = canvas.GetSurfaceManager();
  if (manager != nullptr && manager->IsRotating()) return;
  if (!Visible()) {
    Unload();
    return;
  }
  const auto& ad = canvas.GetAdMobView();
  if (ad && useAdmob_ && !ad->IsStart() && now() - showBeginTime_ > ADMOB_DELAY_MILLIS - 1) ad->Start();
  // A started ad view stops the changes, but the picture held stays up until the ad has loaded.
  if (!ad || !ad->IsStart()) {
    if (!image_ || now() - currentBeginTime_ > CHANGE_MILLIS) Load();
  }
  const auto x = static_cast<float>(GetX());
  const auto y = static_cast<float>(GetY());
  const auto w = static_cast<float>(GetWidth());
  const auto h = static_cast<float>(GetHeight());
  g.FillRect(x, y, w, h, orvel::Graphics::GetColorOfRGB(0, 0, 0));
  if (!image_ || image_->GetHeight() <= 0) return;
  // Keeps the proportions: a 640 by 100 picture in a strip 50 high becomes 320 wide, and a strip
  // 480 wide leaves 80 on each side.
  const float scaledW = h / static_cast<float>(image_->GetHeight()) * static_cast<float>(image_->GetWidth());
  const float left = (w - scaledW) / 2;
  const bool touched = CheckFirstTouch(COMPONENT_BANNER);
  if (!touched) g.PushRenderMode(orvel::Graphics::OP_ADD, 240, 15);
  {
    // Pops the mode even if drawing throws, and only when it was pushed.
    sys::ScopeGuard restore([&g, touched] {
      if (!touched) g.PopRenderMode();
    });
    g.DrawScaledImage(image_, x + left, y, scaledW, h, 0, 0, image_->GetWidth(), image_->GetHeight());
  }
  // The area is given relative to the strip, so x and y are left out here although the drawing
  // adds them.
  AddTouchComponent(COMPONENT_BANNER, static_cast<int32_t>(left), 0, static_cast<int32_t>(scaledW),
                    static_cast<int32_t>(h), current_);
}

void GameBanner::OnTouchEvent(orvel::TouchEvent& evt) {
  if (evt.type != orvel::TouchEvent::TYPE_CLICK || !evt.component) return;
  if (evt.component->value > 0) orvel::Canvas::OpenBrowser(orvel::Config::URL_SITE.Get());
}

}  // namespace game
