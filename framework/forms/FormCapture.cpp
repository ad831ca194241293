// FormManagerBase's screen capture: a worker that drives the UI thread
// through the steps of each screenshot and saves the results.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/host/Engine.h"
#include "engine/render/Texture.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/app/Config.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/forms/FormManagerBase.h"
#include "framework/graphics/Image.h"
#include "framework/io/store/FileIo.h"
#include "framework/platform/OrvelPlugin.h"
#include "framework/runtime/lang/JInteger.h"
#include "framework/runtime/lang/JThread.h"
#include "framework/runtime/util/OmbraUtil.h"

namespace orvel {

namespace {

// Frames between two steps, so that a new aspect ratio is drawn before the shot is taken.
constexpr int32_t kStepFrames = 10;

// Strips everything up to U+0020 and the ideographic space U+3000 from both ends; a text of
// nothing else becomes empty.
String TrimText(std::u16string_view v) {
  while (!v.empty() && (v.front() <= u' ' || v.front() == u'\u3000')) v.remove_prefix(1);
  while (!v.empty() && (v.back() <= u' ' || v.back() == u'\u3000')) v.remove_suffix(1);
  return String(std::u16string(v));
}

// Pixels of a texture, rows from the top.
std::vector<engine::Color> TopDownPixels(const engine::Texture2D& tex) {
  const int32_t w = tex.GetWidth(), h = tex.GetHeight();
  std::vector<engine::Color> bottomUp = tex.GetPixels();
  std::vector<engine::Color> out(bottomUp.size());
  for (int32_t y = 0; y < h; ++y) {
    // The texture gives its bottom row first, so row y comes from row h - 1 - y: of 3 rows, the
    // top one is read from row 2.
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w, w,
                out.begin() + static_cast<std::ptrdiff_t>(y) * w);
  }
  return out;
}

// The source rectangle (x, y, sw, sh; y from the top) of top-down pixels
// scaled bilinearly to width by height.
std::shared_ptr<engine::Texture2D> ScaleRect(const std::vector<engine::Color>& src, int32_t srcW, int32_t srcH,
                                             int32_t x, int32_t y, int32_t sw, int32_t sh, int32_t width,
                                             int32_t height) {
  auto out = std::make_shared<engine::Texture2D>(width, height, engine::TextureFormat::ARGB32);
  std::vector<engine::Color> dst(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  // The rectangle may reach past the picture; the nearest edge pixel then stands in.
  auto at = [&](int32_t px, int32_t py) -> const engine::Color& {
    px = std::clamp(px, 0, srcW - 1);
    py = std::clamp(py, 0, srcH - 1);
    return src[static_cast<std::size_t>(py) * static_cast<std::size_t>(srcW) + static_cast<std::size_t>(px)];
  };
  const float fx = static_cast<float>(sw) / static_cast<float>(width);
  const float fy = static_cast<float>(sh) / static_cast<float>(height);
  for (int32_t dy = 0; dy < height; ++dy) {
    // Maps pixel centres, not corners: reducing 4 rows to 2 makes fy 2, and target row 0 lands on
    // 0.5 * 2 - 0.5 = 0.5, midway between source rows 0 and 1.
    const float sy = static_cast<float>(y) + (static_cast<float>(dy) + 0.5f) * fy - 0.5f;
    const int32_t y0 = sys::ToInt(std::floor(sy));
    const float ty = sy - static_cast<float>(y0);
    // Keeps pixels outside the rectangle from bleeding into its edge. Enlarging 2 rows to 4 puts
    // target row 0 at -0.25, so y0 is -1 and both rows clamp to the first.
    const int32_t yLo = std::clamp(y0, y, y + sh - 1), yHi = std::clamp(y0 + 1, y, y + sh - 1);
    // Bottom-up rows for the engine texture.
    engine::Color* row = dst.data() + static_cast<std::size_t>(height - 1 - dy) * static_cast<std::size_t>(width);
    for (int32_t dx = 0; dx < width; ++dx) {
      const float sx = static_cast<float>(x) + (static_cast<float>(dx) + 0.5f) * fx - 0.5f;
      const int32_t x0 = sys::ToInt(std::floor(sx));
      const float tx = sx - static_cast<float>(x0);
      const int32_t xLo = std::clamp(x0, x, x + sw - 1), xHi = std::clamp(x0 + 1, x, x + sw - 1);
      const engine::Color& a = at(xLo, yLo);
      const engine::Color& b = at(xHi, yLo);
      const engine::Color& c = at(xLo, yHi);
      const engine::Color& d = at(xHi, yHi);
      // Blends one channel: along the upper pair, along the lower pair, then between the two by
      // ty.
      auto mix = [&](float engine::Color::*ch) {
        const float top = a.*ch + (b.*ch - a.*ch) * tx;
        const float bottom = c.*ch + (d.*ch - c.*ch) * tx;
        return top + (bottom - top) * ty;
      };
      row[dx] = engine::Color{mix(&engine::Color::r), mix(&engine::Color::g), mix(&engine::Color::b),
                              mix(&engine::Color::a)};
    }
  }
  out->SetPixels(dst);
  return out;
}

}  // namespace

// What a capture's worker shares with the manager; the worker keeps it alive.
struct FormManagerBase::CaptureJob {
  // Weak, so a capture does not keep a closed surface alive; once it is gone, the whole picture is
  // used.
  std::weak_ptr<SurfaceBase> view;
  std::vector<String> table;
  OnCaptureCompleted method;
  bool saveToTmpDirectory = false;
  // The state found at the start, put back when the worker ends.
  bool wasPaused = false;
  bool wasFullscreen = false;
  bool admobEnable = false;
  // Set before the worker starts and afterwards touched only in UI-thread callbacks, so it needs
  // no lock.
  int32_t lastStepFrame = 0;  // UI thread
  JThreadPtr thread;
  // Raised after the restoring steps are done or queued; stopCapture waits for it.
  std::atomic<bool> done{false};
};

// Entries read "width:height,suffix". The two exact screen sizes are tested first and win over the
// landscape flag; other screens get two entries, turned to match the flag.
StringArray FormManagerBase::GetDefaultCaptureTable(int32_t screenWidth, int32_t screenHeight, bool landscape) {
  auto table = [](std::initializer_list<const char16_t*> entries) {
    StringArray a(static_cast<int32_t>(entries.size()));
    int32_t i = 0;
    for (const char16_t* e : entries) a[i++] = String(e);
    return a;
  };
  if (screenWidth == 1280 && screenHeight == 720) return table({u"1280:720,_1280_720_switch"});
  if (screenWidth == 1920 && screenHeight == 1080) return table({u"1920:1080,_1920_1080_androidLand"});
  if (landscape) return table({u"2796:1290,_i67", u"2732:2048,_iPro"});
  return table({u"1290:2796,_i67", u"2048:2732,_iPro"});
}

// A PID of 7 with the suffix "_i67" gives "{date}_gm007_i67.png"; the {date} part is left in the
// name as it is.
String FormManagerBase::GetCaptureFileName(const String& suffix) {
  char pid[16];
  std::snprintf(pid, sizeof pid, "%03d", static_cast<int>(Config::PID.load()));
  std::u16string name = u"{date}_gm" + String::FromUtf8(pid).Units();
  if (!suffix.IsNull()) name += suffix.Units();
  return String(name + u".png");
}

std::shared_ptr<engine::Texture2D> FormManagerBase::FitCapture(const engine::Texture2D& shot, int32_t width,
                                                                 int32_t height) {
  const int32_t w = shot.GetWidth(), h = shot.GetHeight();
  // Refused only when both sides are below 100; one longer side is enough.
  if (w < 100 && h < 100) return nullptr;
  const std::vector<engine::Color> pixels = TopDownPixels(shot);
  // s is the source height that matches the target's aspect at full width; the 0.1 keeps a
  // quotient just under a whole number from losing one. A 1000 by 2000 shot for a 500 by 800
  // target gives s = 1600, and the lowest 400 rows are dropped.
  const int32_t s = sys::ToInt(static_cast<float>(w) * static_cast<float>(height) / static_cast<float>(width) + 0.1f);
  if (s <= h) return ScaleRect(pixels, w, h, 0, 0, w, s, width, height);
  // Too short for the target's aspect: opaque black below the screenshot.
  std::vector<engine::Color> padded(static_cast<std::size_t>(w) * static_cast<std::size_t>(s),
                                    engine::Color{0, 0, 0, 1});
  // Rows run from the top and have the same width, so copying to the front fills the upper part: a
  // shot 1000 high with s = 1600 keeps 600 black rows below.
  std::copy(pixels.begin(), pixels.end(), padded.begin());
  return ScaleRect(padded, w, s, 0, 0, w, s, width, height);
}

// Asks for the storage permission first. Without an application or the permission no capture
// starts, and method is not called.
void FormManagerBase::Capture(const std::shared_ptr<SurfaceBase>& view, const StringArray& captureTables,
                              OnCaptureCompleted method, bool saveToTmpDirectory, bool fullscreen) {
  IApplication* app = IApplication::GetCurrentApp();
  if (!app) return;
  app->RequestPermission(IApplication::Permissions::WRITE_EXTERNAL_STORAGE, String(), false, [&](bool granted) {
    if (granted) Capture2(view, captureTables, method, saveToTmpDirectory, fullscreen);
    return false;
  });
}

void FormManagerBase::Capture2(const std::shared_ptr<SurfaceBase>& view, const StringArray& captureTables,
                               OnCaptureCompleted method, bool saveToTmpDirectory, bool fullscreen) {
  // The exchange lets one caller through; a request made during a capture is dropped, and its
  // callback is not called.
  if (capturing_.exchange(true)) return;
  auto job = std::make_shared<CaptureJob>();
  job->view = view;
  job->method = std::move(method);
  job->saveToTmpDirectory = saveToTmpDirectory;
  // A manager already paused must stay paused afterwards, so the worker lifts only a pause made
  // here.
  job->wasPaused = pause_.load();
  if (!job->wasPaused) SetPause(true);
  const StringArray table =
      captureTables.IsNull()
          ? GetDefaultCaptureTable(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight(),
                                   Config::LANDSCAPE_GAME.load())
          : captureTables;
  // A null entry becomes an empty one, which asks for a picture of the view in its own size.
  for (const String& entry : table) job->table.push_back(entry.IsNull() ? String(u"") : entry);
  job->admobEnable = Config::ADMOB_ENABLE.load();
  if (Config::OMBRA_EDITOR.load()) Config::ADMOB_ENABLE = false;  // no adverts in the pictures
  Canvas& canvas = Canvas::GetInstance();
  job->wasFullscreen = canvas.IsFullscreen();
  if (fullscreen) {
    // The canvas refuses the switch while capturing, and the flag is up.
    engine::Engine::SetResolution(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight(), true);
  }
  // The first step waits its 10 frames too, counted from the changes made above.
  job->lastStepFrame = IApplication::TotalFrames();
  job->thread = std::make_shared<JThread>([this, job] { runCapture(job); });
  {
    std::lock_guard lock(asyncLock_);
    capture_ = job;
  }
  // Started after capture_ is set, so that stopCapture can find the job of a running worker.
  job->thread->Start();
}

// Works through the table away from the UI thread: set the aspect, request a screenshot file, wait
// until it exists, then scale and save it, with canvas and picture work handed to the UI thread.
// The callback gets the saved paths at the end. Success, error and abort all pass through the same
// restoring steps.
void FormManagerBase::runCapture(const std::shared_ptr<CaptureJob>& job) {
  std::vector<String> saved;
  // Runs `step` on the UI thread once 10 frames have passed since the last
  // step; asks again until then.
  auto afterFrames = [&](const std::function<void()>& step) {
    for (;;) {
      bool ran = false;
      IApplication::RunOnUiThread(
          [&] {
            const int32_t now = IApplication::TotalFrames();
            // After a step at frame 100 the next one runs at frame 110 or later.
            if (now - job->lastStepFrame < kStepFrames) return;
            job->lastStepFrame = now;
            step();
            ran = true;
          },
          true);
      // The callback writes this local, so the call above has to wait for it, which its last
      // argument asks for.
      if (ran) return;
      // Sleeping on the worker leaves the UI thread free to run the frames being waited for.
      JThread::Sleep(1);
    }
  };
  std::exception_ptr abort;
  try {
    for (const String& entry : job->table) {
      const std::u16string_view text = entry.View();
      const std::size_t comma = text.find(u',');
      // Without a comma substr takes the whole entry, so "1290:2796" is a size with a null suffix.
      const String size = TrimText(text.substr(0, comma));
      const String suffix = comma == std::u16string_view::npos ? String() : TrimText(text.substr(comma + 1));
      const int32_t count = captureCount_.fetch_add(1);
      // Off the device the engine would write beside the program; the
      // capture keeps its temporary files in the data folder instead.
      const std::filesystem::path temp = std::filesystem::path(IApplication::GetDataPath().ToUtf8()) /
                                         ("temporary_screenshot" + std::to_string(count) + ".png");
      int32_t width = 0, height = 0;
      // An empty size leaves width at 0, which below means no change of aspect and a cut to the
      // view.
      if (!size.IsEmpty()) {
        const int32_t colon = size.IndexOf(u':');
        // Ends the whole run, not just this entry: the text goes to the toast below and method is
        // not called.
        if (colon < 0) throw sys::FormatException(u"Input string was not in a correct format.");
        width = JInteger::ParseInt(size.Substring(0, colon));
        height = JInteger::ParseInt(size.Substring(colon + 1));
      }
      // Takes the shot again until it is usable; done stays false when the image has no texture or
      // is below 100 on both sides.
      for (;;) {
        afterFrames([&] {
          if (width != 0) Canvas::GetInstance().SetAspectRatio(width, height);
        });
        afterFrames([&] { OmbraUtil::CaptureScreenshot(String::FromUtf8(temp.string())); });
        while (!std::filesystem::exists(temp)) JThread::Sleep(10);
        bool done = false;
        IApplication::RunOnUiThread(
            [&] {
              const ByteArray bytes = FileIo::ReadFile(temp);
              // Must be gone before a repeat, which uses the same name and takes the file's
              // existence as the sign that the new shot is there.
              std::filesystem::remove(temp);
              const std::shared_ptr<Image> shot = Image::Load(bytes, Image::Format::ARGB32, Image::Filter::Trilinear);
              const std::shared_ptr<engine::Texture2D> tex = shot ? shot->GetTexture2D() : nullptr;
              if (!tex || (tex->GetWidth() < 100 && tex->GetHeight() < 100)) return;
              std::shared_ptr<engine::Texture2D> fitted;
              if (width != 0) {
                fitted = FitCapture(*tex, width, height);
              } else {
                int32_t vx = 0, vy = 0, vw = tex->GetWidth(), vh = tex->GetHeight();
                if (const std::shared_ptr<SurfaceBase> view = job->view.lock()) {
                  vx = view->GetX();
                  vy = view->GetY();
                  vw = view->GetWidth();
                  vh = view->GetHeight();
                }
                IApplication* app = IApplication::GetCurrentApp();
                // 100 means unscaled and is used when no application runs.
                const float scale = app ? app->GetScaleRatio(false) : 100.0f;
                // Takes the display scale out again: at 200 a view 640 wide gives a picture 320
                // wide.
                const int32_t tw = sys::ToInt(static_cast<float>(vw) * 100.0f / scale + 0.1f);
                // One row fewer than the scaled view, as the source below also leaves out its last
                // row: at 100 a height of 480 gives 479.
                const int32_t th = sys::ToInt(static_cast<float>(vh) * 100.0f / scale - 1 + 0.1f);
                // At least one row and column remain, since ScaleRect divides by both target
                // sides.
                fitted = ScaleRect(TopDownPixels(*tex), tex->GetWidth(), tex->GetHeight(), vx, vy, vw,
                                   std::max(vh - 1, 1), std::max(tw, 1), std::max(th, 1));
              }
              // The scaled copy holds its own pixels, so the shot is no longer needed.
              shot->Dispose();
              const ByteArray png = OmbraUtil::EncodeToPNG(fitted);
              String path;
              const String name = GetCaptureFileName(suffix.IsEmpty() ? String() : suffix);
              const bool ok = job->saveToTmpDirectory ? OrvelPlugin::SaveToTmpCaptureDirectory(name, png, path)
                                                      : OrvelPlugin::SaveToSd(name, png, path);
              // A picture that was not saved is left out of the list, and the run goes on.
              if (ok && !path.IsNull()) saved.push_back(path);
              // Counts the next wait from here, so frames spent waiting for the file do not
              // shorten it.
              job->lastStepFrame = IApplication::TotalFrames();
              done = true;
            },
            true);
        if (done) break;
      }
    }
    if (job->method) {
      StringArray files(static_cast<int32_t>(saved.size()));
      for (std::size_t i = 0; i < saved.size(); ++i) files[static_cast<int32_t>(i)] = saved[i];
      // Runs on the worker before the state is restored; capturing_ is still up, so a capture
      // requested in the callback is dropped.
      job->method(files);
    }
  } catch (const std::exception& e) {
    // An ordinary error ends with the toast; only a failure to show it is carried on as an abort.
    try {
      OrvelPlugin::ShowToast(sys::ExceptionText(e), 0);
    } catch (...) {
      abort = std::current_exception();
    }
  } catch (...) {
    // The application ended (or the manager stopped the worker): the state
    // is restored below, then the abort goes on.
    abort = std::current_exception();
  }
  if (!job->wasPaused) pause_.store(false);
  engine::Engine::SetResolution(engine::Engine::GetScreenWidth(), engine::Engine::GetScreenHeight(),
                                job->wasFullscreen);
  // The canvas belongs to the UI thread; without waiting, so that an ending
  // application does not hold the worker.
  IApplication::RunOnUiThread([] { Canvas::GetInstance().SetAspectRatio(); }, false);
  // Same condition as in Capture2: outside the editor the switch was not changed and is left
  // alone.
  if (Config::OMBRA_EDITOR.load()) Config::ADMOB_ENABLE = job->admobEnable;
  // Cleared once the restoring steps are done or queued: whoever sees the
  // capture over and drains the UI queue finds the screen as it was.
  capturing_.store(false);
  // stopCapture may return from here on, so no member of the manager may be used below.
  job->done.store(true);
  if (abort) std::rethrow_exception(abort);
}

void FormManagerBase::stopCapture() {
  std::shared_ptr<CaptureJob> job;
  {
    std::lock_guard lock(asyncLock_);
    // Emptying capture_ makes a second call return at once. The wait comes after the lock is
    // released, so it does not block others who need it.
    job = std::exchange(capture_, nullptr);
  }
  if (!job) return;
  // Breaks the worker off; it still restores the state before it raises done, and the wait below
  // covers that.
  job->thread->Interrupt();
  // The worker waits for the UI thread at every step.
  IApplication::AwaitServingUi(job->done);
}

}  // namespace orvel
