#pragma once
// The framework's logo for three seconds when a desktop build starts, before
// the first screen. The application component makes it at creation
// (APPLI_TYPE 4 with SPLASH -1 or 1), draws it at every repaint instead of
// the game and forgets it once IsDisposed. (The start-up screen of the form
// stack is SplashForm, a different thing.)
//
// The image is the first sprite of the framework pack's splash bank. A
// 1920 x 1080 picture fills the canvas keeping its shape, its edge lines
// stretched over the margins; any other image is a logo half the canvas
// wide on the colour of its top-left pixel, invisible for 300 ms, fading in
// until 800 ms, fading out from 2000 ms to 2500 ms. The first repaint at or
// after 3000 ms ends the splash: the engine's vertical-sync count and target
// frame rate come back and OnFinishedMethod runs. Without the pack nothing
// is drawn and the time runs all the same. UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel {

class SplashScreen {
 public:
  static constexpr int64_t LENGTH_MS = 3000;
  // The size of a full-screen picture.
  static constexpr int32_t PICTURE_WIDTH = 1920;
  static constexpr int32_t PICTURE_HEIGHT = 1080;

  // Saves the engine's vertical-sync count and target frame rate, then runs
  // the engine without vertical sync at 60 frames a second.
  static std::shared_ptr<SplashScreen> Start();

  // One frame; ends the splash after LENGTH_MS from the first draw.
  void Draw();

  bool IsDisposed() const { return isDisposed_; }
  void SetIsDisposed(bool disposed) { isDisposed_ = disposed; }
  static const std::function<void()>& OnFinishedMethod() { return onFinishedMethod_; }
  static void SetOnFinishedMethod(std::function<void()> method) { onFinishedMethod_ = std::move(method); }

  // One stretched draw: a source rectangle of the image onto a destination
  // rectangle of the screen, in pixels.
  struct Blit {
    int32_t dx, dy, dw, dh;
    int32_t sx, sy, sw, sh;
    friend bool operator==(const Blit&, const Blit&) = default;
  };
  // Where an image of that size goes: the draws in order (a picture's
  // margin bands, then the image itself last), and whether it is a logo on
  // a filled screen.
  struct Layout {
    bool logo = false;
    std::vector<Blit> draws;
  };
  static Layout Place(int32_t imageWidth, int32_t imageHeight, int32_t canvasWidth, int32_t canvasHeight,
                      int32_t screenWidth, int32_t screenHeight);
  // The logo's opacity (0 to 255) `t` ms after the first draw.
  static int32_t Alpha(int64_t t);

  static void ResetForTest() { onFinishedMethod_ = nullptr; }

 private:
  int64_t beginTime_ = 0;
  int32_t bkVSyncCount_ = 0;
  int32_t bkTargetFrameRate_ = 0;
  bool isDisposed_ = false;
  static inline std::function<void()> onFinishedMethod_;  // UI thread
};

}  // namespace orvel
