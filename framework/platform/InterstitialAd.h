#pragma once
// A full-screen ad: loaded and shown by a worker thread, which waits while
// the Android side loads and shows it; meanwhile the UI thread draws the
// loading notice and, before the ad, a three-second count-down
// (DrawLoading, from the notice flags every controller shares).

#include <atomic>
#include <cstdint>
#include <memory>

#include "framework/runtime/lang/Base.h"

namespace orvel {

class Graphics;

class InterstitialAd {
 public:
  enum class State : int32_t { None = -1, Load = 0, Loaded = 1, Show = 2, Close = 3, Error = 10 };
  static constexpr int32_t COUNTDOWN_MILISECOND = 3000;
  // The longest wait for a loading ad.
  static constexpr int64_t LOAD_WAIT_MILISECOND = 20000;

  InterstitialAd();
  virtual ~InterstitialAd() = default;

  void SetAdUnitId(const String& adUnitId);
  const String& GetAdUnitId() const { return adUnitId_; }
  // Starts loading and waits while the ad loads (at most 20 s); true when
  // the Android side gave an ad object. Blocks: call from a worker thread.
  bool Load();
  // Waits for a loading ad, counts down, shows the ad and waits until it
  // leaves the screen; then disposes it. Blocks: call from a worker thread.
  void Show();
  int32_t GetState();
  bool IsLoaded();
  virtual void Dispose();

  static void DisableShowLoading() { showLoading_.store(false); }
  static void SetEnabledCountDown(bool enabled) { isEnabledCountDown_.store(enabled); }
  static bool IsShowLoading() { return showLoading_.load(); }
  static bool IsShowCountDown() { return showCountDown_.load(); }

  // The whole seconds the count-down shows at `now` for a count-down begun
  // at `begin` (milliseconds), never below 0.
  static int32_t CountDownSeconds(int64_t begin, int64_t now);
  // The count-down notice's text.
  static String CountDownText(int32_t seconds);
  // Draws the notices; every repaint, after the surfaces.
  static void DrawLoading(Graphics& g);

  static void ResetForTest();
  // Off the device no ad loads, so tests raise the loading notice directly.
  static void ShowLoadingForTest() { showLoading_.store(true); }

 private:
  void waitWhileLoading();
  static void drawCountDown(Graphics& g, float scale);
  static void drawLoadingNotice(Graphics& g, float scale);

  String adUnitId_;
  std::shared_ptr<sys::Object> object_;
  static inline std::atomic<bool> showLoading_{false};
  static inline std::atomic<bool> showCountDown_{false};
  static inline std::atomic<int64_t> showCountBegin_{0};
  static inline std::atomic<bool> isEnabledCountDown_{false};
};

}  // namespace orvel
