/*
 * Runs a full-screen ad through loading, count-down, display and disposal on a blocking worker
 * thread, while the UI thread draws the matching notice. Each controller owns its ad object, but
 * the notice flags and the count-down's start are static atomics, the only link between the two
 * threads. So one controller's Dispose() also takes down a notice raised by another. The ad's
 * progress is learned by polling its state.
 */
#include "framework/platform/InterstitialAd.h"

#include "engine/host/Engine.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/Canvas.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/SurfaceManagerBase.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Graphics.h"
#include "framework/lang/Language.h"
#include "framework/platform/AdMobPlugin.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

// The switch is shared, so making a controller turns the count-down on for all;
// SetEnabledCountDown(false) has to come after construction to last.
InterstitialAd::InterstitialAd() { isEnabledCountDown_.store(true); }

void InterstitialAd::SetAdUnitId(const String& adUnitId) {
  adUnitId_ = AdMobPlugin::LanguageAdUnitId(adUnitId, Language::Japanese());
}

// Polls every 10 ms and returns when the state leaves Load, the object is gone or 20 seconds have
// passed. It doesn't report which, so callers look at the state or object themselves.
void InterstitialAd::waitWhileLoading() {
  const int64_t begin = JSystem::CurrentTimeMillis();
  while (object_ && GetState() == static_cast<int32_t>(State::Load) &&
         JSystem::CurrentTimeMillis() - begin <= LOAD_WAIT_MILISECOND) {
    JThread::Sleep(10);
  }
}

bool InterstitialAd::Load() {
  // Checked before the flag is raised, so a missing id leaves no loading notice on the screen.
  if (adUnitId_.IsNull()) throw sys::ArgumentException(u"広告IDが未設定");
  showLoading_.store(true);
  object_ = AdMobPlugin::LoadInterstitialAd(adUnitId_);
  waitWhileLoading();
  showLoading_.store(false);
  // Tells only that an ad object exists; after a timeout it may still be loading. IsLoaded() tells
  // whether it is ready.
  return object_ != nullptr;
}

void InterstitialAd::Show() {
  if (object_ && GetState() == static_cast<int32_t>(State::Load)) {
    showLoading_.store(true);
    waitWhileLoading();
  }
  showLoading_.store(false);
  if (isEnabledCountDown_.load()) {
    if (!object_) return;
    const int64_t begin = JSystem::CurrentTimeMillis();
    // The start is stored before the flag goes up, so a repaint that sees the flag doesn't reckon
    // from an earlier count-down.
    showCountBegin_.store(begin);
    showCountDown_.store(true);
    while (JSystem::CurrentTimeMillis() - begin < COUNTDOWN_MILISECOND) {
    }
    showCountDown_.store(false);
  }
  // With the count-down off, nothing above has returned for a missing object.
  if (!object_) return;
  AdMobPlugin::ShowInterstitialAd(object_);
  while (object_ && GetState() == static_cast<int32_t>(State::Show)) JThread::Sleep(10);
  Dispose();
}

// Without an object the answer is -1, the value of State::None.
int32_t InterstitialAd::GetState() { return object_ ? AdMobPlugin::GetInterstitialAdState(object_) : -1; }

bool InterstitialAd::IsLoaded() {
  const int32_t state = GetState();
  return state == static_cast<int32_t>(State::Loaded) || state == static_cast<int32_t>(State::Show);
}

void InterstitialAd::Dispose() {
  showLoading_.store(false);
  showCountDown_.store(false);
  object_.reset();
}

int32_t InterstitialAd::CountDownSeconds(int64_t begin, int64_t now) {
  // Adding 4000 makes the division round up within the three seconds: 1500 ms after the start
  // gives 2500 / 1000 = 2, and 2999 ms gives 1. After 5000 ms the result is -1, which becomes 0.
  const int64_t seconds = (begin - now + 4000) / 1000;
  return seconds < 0 ? 0 : static_cast<int32_t>(seconds);
}

String InterstitialAd::CountDownText(int32_t seconds) { return Language::LT(u"広告まで <0>秒", seconds); }

void InterstitialAd::drawCountDown(Graphics& g, float scale) {
  g.PushFont(9);
  sys::ScopeGuard pop([&g] { g.PopFont(); });
  const String text = CountDownText(CountDownSeconds(showCountBegin_.load(), JSystem::CurrentTimeMillis()));
  const int32_t w = g.StringWidth(text) + 20;
  constexpr int32_t h = 17;
  int32_t bottom = engine::Engine::GetScreenHeight();
  if (SurfaceManagerBase* surfaces = Canvas::GetInstance().GetSurfaceManager()) {
    const auto& list = surfaces->GetSurfaceList();
    // The notice sits above the lower edge of the first surface, or of the screen when there is
    // none.
    if (!list.empty() && list.front()) bottom = list.front()->GetY() + list.front()->GetHeight();
  }
  // The scale is a percentage, so screen pixels are turned into drawing units: 1080 pixels at 150
  // are 720 units. The box reaches 10 units past the right edge, which leaves the text ending 5
  // units inside it.
  const float x = static_cast<float>(engine::Engine::GetScreenWidth()) * 100 / scale - static_cast<float>(w) + 10;
  const float y = static_cast<float>(bottom) * 100 / scale - h - 5;
  g.SetColor(0, 0, 0, 128);
  g.FillRect(x, y, static_cast<float>(w), h);
  g.SetColor(255, 255, 255);
  g.DrawRect2(x, y, static_cast<float>(w), h);
  g.DrawString(text, x + 5, y + 4);
}

void InterstitialAd::drawLoadingNotice(Graphics& g, float scale) {
  g.PushFont(10);
  sys::ScopeGuard pop([&g] { g.PopFont(); });
  const String label = Language::LT(u"広告読み込み中", String(u""));
  // Steps through 0 to 3 dots, one step each 200 ms, so the cycle repeats every 800 ms.
  const int32_t dots = static_cast<int32_t>(sys::Mod(JSystem::CurrentTimeMillis() / 200, int64_t{4}));
  String text = label;
  for (int32_t i = 0; i < dots; ++i) text = text + u".";
  // Measured with all three dots, so the box and the start of the text stay still while the dots
  // change.
  const int32_t w = g.StringWidth(label + u"...");
  const int32_t h = g.GetFont() ? g.GetFont()->GetSize() : 10;
  const float x = static_cast<float>(engine::Engine::GetScreenWidth()) * 100 / scale * 0.5f - static_cast<float>(w / 2);
  const float y = static_cast<float>(engine::Engine::GetScreenHeight()) * 100 / scale * 0.5f - static_cast<float>(h / 2);
  g.SetColor(0, 0, 0, 128);
  g.FillRect(x - 12, y - 2, static_cast<float>(w + 24), static_cast<float>(h + 4));
  g.SetColor(255, 255, 255);
  g.DrawRect2(x - 13, y - 3, static_cast<float>(w + 26), static_cast<float>(h + 6));
  g.DrawString(text, x, y);
}

void InterstitialAd::DrawLoading(Graphics& g) {
  // The count-down wins when both flags are up, so one notice is drawn at a time.
  const bool countDown = isEnabledCountDown_.load() && showCountDown_.load();
  if (!countDown && !showLoading_.load()) return;
  try {
    const IApplication* app = IApplication::GetCurrentApp();
    const float scale = app ? app->GetScaleRatio(false) : 100.0f;
    g.Scale(scale);
    if (countDown) {
      drawCountDown(g, scale);
    } else {
      drawLoadingNotice(g, scale);
    }
  } catch (const std::exception&) {
    // A notice that cannot be drawn is left out of this frame.
  }
}

void InterstitialAd::ResetForTest() {
  showLoading_.store(false);
  showCountDown_.store(false);
  showCountBegin_.store(0);
  isEnabledCountDown_.store(false);
}

}  // namespace orvel
