#pragma once
// What the running application asks of the engine: frame rate, frame count and
// time step, quitting, the screen size and orientation, and the frame to show. The host keeps
// this state for the process; every member may be called without a host (the
// values are then the defaults), so framework code and its tests can use it.

#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/host/Frame.h"

namespace engine {

// The screen orientations the application may ask for; AutoRotation lets the
// device turn the screen.
enum class ScreenOrientation : int32_t {
  Unknown = 0,
  Portrait = 1,
  PortraitUpsideDown = 2,
  LandscapeLeft = 3,
  LandscapeRight = 4,
  AutoRotation = 5,
};

class Engine {
 public:
  static constexpr int32_t DEFAULT_FRAME_RATE = 60;
  static constexpr int32_t DEFAULT_SCREEN_WIDTH = 960;
  static constexpr int32_t DEFAULT_SCREEN_HEIGHT = 540;

  // Frames per second the loop aims at; 0 or below means the default (60).
  static void SetTargetFrameRate(int32_t fps);
  static int32_t GetTargetFrameRate();
  // Vertical blanks to wait per frame (0: none, the target frame rate
  // paces the loop). Kept for the application; the host's pacing follows
  // the target frame rate alone.
  static void SetVSyncCount(int32_t count);
  static int32_t GetVSyncCount();
  static constexpr int32_t DEFAULT_VSYNC_COUNT = 1;
  // Number of the frame being run, from 0; -1 before the first frame.
  static int32_t GetFrameCount();
  // Seconds between the start of the previous frame and this one.
  static float GetDeltaTime();

  // Asks the loop to end after the current frame (any thread).
  static void Quit();
  static bool IsQuitRequested();

  // The thread that runs the host, which calls every component callback. With
  // no host started, the first thread that asks.
  static bool IsUiThread();
  static std::thread::id GetUiThreadId();

  static int32_t GetScreenWidth();
  static int32_t GetScreenHeight();
  static bool IsFullscreen();
  // Requests a screen size; it takes effect at the start of the next frame.
  // Sizes below 1 are refused with sys::ArgumentOutOfRangeException.
  static void SetResolution(int32_t width, int32_t height, bool fullscreen);

  // The screen's orientation: the fixed one asked for last, or, while the
  // device may rotate (AutoRotation, the start value), the screen's shape
  // (LandscapeLeft when wider than high, else Portrait). This machine has no
  // rotation sensor, so asking for an orientation turns no screen: the size
  // stays as it is.
  static ScreenOrientation GetScreenOrientation();
  // Unknown is refused with sys::ArgumentException.
  static void SetScreenOrientation(ScreenOrientation orientation);
  // Whether automatic rotation may turn the screen to portrait (true at start).
  static bool IsAutorotateToPortrait();
  static void SetAutorotateToPortrait(bool allow);

  // The application hands the host the frame to show; the pixels are copied.
  // UI thread only; an invalid view raises sys::ArgumentException.
  static void Present(const FrameView& frame);
  static const FrameImage& GetPresentedFrame();  // empty until a frame is presented
  static bool HasPresentedFrame();
  // Asks for a PNG of the next presented frame at `path` (any thread). The
  // file appears once that frame is presented; a file that cannot be written
  // never appears. Later requests for one frame are all served by it.
  static void CaptureScreenshot(const std::string& path);

  // Asks the system to open a link in the browser or in the app registered
  // for its scheme. Every link asked for is kept (GetOpenedUrls); only a host
  // with an opener (the window host) hands it on, so a headless run opens
  // nothing.
  using UrlOpener = std::function<void(const std::string& url)>;
  static void OpenURL(const std::string& url);
  static std::vector<std::string> GetOpenedUrls();
  static void SetUrlOpener(UrlOpener opener);

  static void ResetForTest();
  // Sets the screen size at once, as a run's start does, for tests that
  // run no host; sizes below 1 are refused with
  // sys::ArgumentOutOfRangeException.
  static void SetScreenSizeForTest(int32_t width, int32_t height);

 private:
  friend class FrameLoop;
  static void beginRun(int32_t width, int32_t height);
  static void endRun();
  static void beginFrame(int32_t frame, float deltaTime);
  // Applies a pending resolution request; true when the size changed.
  static bool applyResolution();
};

}  // namespace engine
