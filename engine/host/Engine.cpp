/*
 * Keeps the engine's process-wide state behind the static functions of Engine. Single values are
 * atomics read without a lock, values that belong together or grow are guarded by one mutex, and
 * the presented image is left to the UI thread. A run starts with beginRun, moves on through
 * applyResolution and beginFrame, and finishes with endRun, while application calls such as
 * SetResolution, CaptureScreenshot and Quit only leave requests to be picked up later.
 */
#include "engine/host/Engine.h"

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/Png.h"

#include "engine/sys/Exception.h"

namespace engine {

namespace {

struct State {
  std::atomic<int32_t> targetFps{0};
  std::atomic<int32_t> vSyncCount{Engine::DEFAULT_VSYNC_COUNT};
  std::atomic<int32_t> frame{-1};
  std::atomic<float> deltaTime{0};
  std::atomic<bool> quit{false};
  std::atomic<int32_t> width{Engine::DEFAULT_SCREEN_WIDTH};
  std::atomic<int32_t> height{Engine::DEFAULT_SCREEN_HEIGHT};
  std::atomic<bool> fullscreen{false};
  std::atomic<ScreenOrientation> orientation{ScreenOrientation::AutoRotation};
  std::atomic<bool> autorotateToPortrait{true};
  std::mutex mutex;  // guards the UI thread id and the pending request
  std::thread::id uiThread;
  bool hasUiThread = false;
  bool pending = false;
  int32_t pendingWidth = 0, pendingHeight = 0;
  bool pendingFullscreen = false;
  std::vector<std::string> screenshots;  // guarded by mutex
  FrameImage presented;  // UI thread only
  bool hasPresented = false;
  std::vector<std::string> openedUrls;  // guarded by mutex
  Engine::UrlOpener urlOpener;          // guarded by mutex
};

// Built on first use, so a call made during static initialisation elsewhere still finds a
// constructed state.
State& S() {
  static State state;
  return state;
}

}  // namespace

void Engine::SetTargetFrameRate(int32_t fps) { S().targetFps = fps; }

// The value is stored as given and the default is applied on reading, so a stored 0 or -1 reads
// back as 60.
int32_t Engine::GetTargetFrameRate() {
  const int32_t fps = S().targetFps;
  return fps > 0 ? fps : DEFAULT_FRAME_RATE;
}

void Engine::SetVSyncCount(int32_t count) { S().vSyncCount = count; }
int32_t Engine::GetVSyncCount() { return S().vSyncCount; }

int32_t Engine::GetFrameCount() { return S().frame; }
float Engine::GetDeltaTime() { return S().deltaTime; }
// The flag stays set until beginRun or ResetForTest clears it, so a request made before a run
// starts does not end that run.
void Engine::Quit() { S().quit = true; }
bool Engine::IsQuitRequested() { return S().quit; }

bool Engine::IsUiThread() { return GetUiThreadId() == std::this_thread::get_id(); }

// Asking has a side effect: while no thread is recorded, the caller becomes the UI thread, also
// through IsUiThread. It takes the mutex, which is not recursive, so it must not be called with
// the mutex held.
std::thread::id Engine::GetUiThreadId() {
  std::lock_guard lock(S().mutex);
  if (!S().hasUiThread) {
    S().uiThread = std::this_thread::get_id();
    S().hasUiThread = true;
  }
  return S().uiThread;
}

int32_t Engine::GetScreenWidth() { return S().width; }
int32_t Engine::GetScreenHeight() { return S().height; }
bool Engine::IsFullscreen() { return S().fullscreen; }

// Only records the request; the getters keep the old size until applyResolution. There is one
// slot, so of several requests before that the last one wins.
void Engine::SetResolution(int32_t width, int32_t height, bool fullscreen) {
  if (width < 1 || height < 1) {
    throw sys::ArgumentOutOfRangeException(sys::String("Screen size must be positive."));
  }
  std::lock_guard lock(S().mutex);
  S().pending = true;
  S().pendingWidth = width;
  S().pendingHeight = height;
  S().pendingFullscreen = fullscreen;
}

// With automatic rotation the shape decides: 960 x 540 gives LandscapeLeft, and a square screen
// counts as Portrait.
ScreenOrientation Engine::GetScreenOrientation() {
  const ScreenOrientation set = S().orientation;
  if (set != ScreenOrientation::AutoRotation) return set;
  return S().width > S().height ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
}

void Engine::SetScreenOrientation(ScreenOrientation orientation) {
  if (orientation == ScreenOrientation::Unknown) {
    throw sys::ArgumentException(sys::String("The screen orientation is unknown."));
  }
  S().orientation = orientation;
}

bool Engine::IsAutorotateToPortrait() { return S().autorotateToPortrait; }
void Engine::SetAutorotateToPortrait(bool allow) { S().autorotateToPortrait = allow; }

// The copy comes first because it also checks the view: when it throws, hasPresented is unchanged
// and the screenshot requests stay queued for the next valid frame.
void Engine::Present(const FrameView& frame) {
  // Frames of one size reuse the last one's storage.
  S().presented.CopyFrom(frame);
  S().hasPresented = true;
  std::vector<std::string> due;
  {
    std::lock_guard lock(S().mutex);
    // Taking the whole list under the lock and writing the files after it keeps other threads from
    // waiting on disk work. A path added meanwhile is served by the next frame.
    due.swap(S().screenshots);
  }
  for (const std::string& path : due) {
    // Caught per path, so one failed file does not stop the others.
    try {
      WritePng(path, frame);
    } catch (const std::exception&) {
      // The asker waits for the file; a frame that cannot be written leaves
      // none, as a device does.
    }
  }
}

void Engine::CaptureScreenshot(const std::string& path) {
  std::lock_guard lock(S().mutex);
  S().screenshots.push_back(path);
}

// The reference is to the stored image itself, whose pixels the next Present overwrites; copy it
// to keep a frame.
const FrameImage& Engine::GetPresentedFrame() { return S().presented; }
bool Engine::HasPresentedFrame() { return S().hasPresented; }

void Engine::OpenURL(const std::string& url) {
  // The opener is copied and called outside the lock, so it may itself call Engine functions that
  // take the mutex.
  UrlOpener opener;
  {
    std::lock_guard lock(S().mutex);
    S().openedUrls.push_back(url);
    opener = S().urlOpener;
  }
  if (opener) opener(url);
}

std::vector<std::string> Engine::GetOpenedUrls() {
  std::lock_guard lock(S().mutex);
  return S().openedUrls;
}

void Engine::SetUrlOpener(UrlOpener opener) {
  std::lock_guard lock(S().mutex);
  S().urlOpener = std::move(opener);
}

void Engine::ResetForTest() {
  State& s = S();
  s.targetFps = 0;
  s.vSyncCount = DEFAULT_VSYNC_COUNT;
  s.frame = -1;
  s.deltaTime = 0;
  s.quit = false;
  s.width = DEFAULT_SCREEN_WIDTH;
  s.height = DEFAULT_SCREEN_HEIGHT;
  s.fullscreen = false;
  s.orientation = ScreenOrientation::AutoRotation;
  s.autorotateToPortrait = true;
  std::lock_guard lock(s.mutex);
  s.hasUiThread = false;
  s.pending = false;
  s.screenshots.clear();
  s.presented = FrameImage();
  s.hasPresented = false;
  s.openedUrls.clear();
  s.urlOpener = nullptr;
}

void Engine::SetScreenSizeForTest(int32_t width, int32_t height) {
  if (width < 1 || height < 1) throw sys::ArgumentOutOfRangeException(sys::String("Screen size must be positive."));
  S().width = width;
  S().height = height;
}

// Resets what belongs to one run and makes the calling thread the UI thread, replacing one
// recorded earlier. Frame rate, orientation, queued screenshots and a pending resolution survive,
// so they can be set before the run starts.
void Engine::beginRun(int32_t width, int32_t height) {
  State& s = S();
  s.frame = -1;
  s.deltaTime = 0;
  s.quit = false;
  s.width = width;
  s.height = height;
  std::lock_guard lock(s.mutex);
  s.uiThread = std::this_thread::get_id();
  s.hasUiThread = true;
  s.presented = FrameImage();
  s.hasPresented = false;
}

// The presented frame and the UI thread id remain readable after the run.
void Engine::endRun() { S().frame = -1; }

void Engine::beginFrame(int32_t frame, float deltaTime) {
  S().frame = frame;
  S().deltaTime = deltaTime;
}

bool Engine::applyResolution() {
  State& s = S();
  std::lock_guard lock(s.mutex);
  if (!s.pending) return false;
  s.pending = false;
  // Compared before the values are overwritten; a request for the current size and mode is used up
  // but returns false. A switch of fullscreen alone counts as a change.
  const bool changed = s.width != s.pendingWidth || s.height != s.pendingHeight ||
                       s.fullscreen != s.pendingFullscreen;
  s.width = s.pendingWidth;
  s.height = s.pendingHeight;
  s.fullscreen = s.pendingFullscreen;
  return changed;
}

}  // namespace engine
