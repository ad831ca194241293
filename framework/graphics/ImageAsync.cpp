// Asynchronous image creation and the GUI work recorded on an image.

#include <mutex>

#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Balloon.h"
#include "framework/graphics/Font.h"
#include "framework/graphics/Image.h"
#include "framework/runtime/lang/JThread.h"

namespace orvel {

namespace {

// One asynchronous creation at a time in the whole process.
std::mutex& AsyncImageLock() {
  static std::mutex m;
  return m;
}

int64_t NowMs() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

// Most UI-thread time the creations may take in one frame before the next
// ones wait for the following frame update.
constexpr int64_t kBudgetMs = 9;

}  // namespace

std::shared_ptr<Image> Image::CreateAsyncImage(CreateAsyncMethod method) {
  auto image = std::make_shared<Image>();
  image->createAsyncImage(std::move(method));
  return image;
}

void Image::createAsyncImage(CreateAsyncMethod method) {
  auto self = shared_from_this();
  auto worker = std::make_shared<JThread>(std::function<void()>([self, method = std::move(method)] {
    JThread::Sleep(50);
    while (asyncImageTime_.load() > kBudgetMs) JThread::Sleep(10);
    std::lock_guard lock(AsyncImageLock());
    const int64_t start = NowMs();
    const auto addTime = sys::ScopeGuard([start] {
      const int64_t spent = NowMs() - start;
      if (spent > 0) asyncImageTime_.fetch_add(spent);
    });
    IApplication::RunOnUiThread(
        [&] {
          const std::shared_ptr<Image> made = method();
          if (made) self->copyFrom(*made);
        },
        true);
  }));
  worker->Start();
}

void Image::copyFrom(const Image& other) {
  name_ = other.name_;
  resource_ = other.resource_;
  width_ = other.width_;
  height_ = other.height_;
  requestFormat_ = other.requestFormat_;
  requestFilter_ = other.requestFilter_;
  src_ = other.src_;
  optSrc_ = other.optSrc_;
  file_ = other.file_;
  paletteFile_ = other.paletteFile_;
  rsId_ = other.rsId_;
  rcId_ = other.rcId_;
  useBin_ = other.useBin_;
  lockExpiration_ = other.lockExpiration_;
  standardWidth_ = other.standardWidth_;
  standardHeight_ = other.standardHeight_;
  optimize_ = other.optimize_;
  optimizeEx_ = other.optimizeEx_;
  optimizeAccess_ = other.optimizeAccess_;
  optimizeAccessL_ = other.optimizeAccessL_;
  optimizeWidthNum_ = other.optimizeWidthNum_;
  optimizeHeightNum_ = other.optimizeHeightNum_;
  optimizePass_ = other.optimizePass_;
  optimizeSeb_ = other.optimizeSeb_;
  optimizeSebEx_ = other.optimizeSebEx_;
  images_ = other.images_;
  optimizeBlockWidth_ = other.optimizeBlockWidth_;
  optimizeBlockHeight_ = other.optimizeBlockHeight_;
  checkCount_ = other.checkCount_;
  transparentColor_ = other.transparentColor_;
  isDisposed_ = other.isDisposed_.load();
  isCreateImage_ = other.isCreateImage_;
  isForceExpiration_ = other.isForceExpiration_;
  alpha_ = other.alpha_;
  alphaType_ = other.alphaType_;
  renderQueue_ = other.renderQueue_;
  imageAtlasId_ = other.imageAtlasId_;
  image_ = other.image_;
}

Image::TextRenderTask::TextRenderTask(const String& text, float x, float y, int32_t anchor, int32_t color,
                                      std::shared_ptr<orvel::Font> font)
    : Text(text), X(x), Y(y), Anchor(anchor), Color(color), Font(std::move(font)) {}

Image::BalloonRenderTask::BalloonRenderTask(const orvel::Balloon& balloon, float x, float y,
                                            orvel::Offscreen* offscreen)
    : Balloon(std::make_shared<orvel::Balloon>(balloon)), X(x), Y(y), Offscreen(offscreen) {}

Image::TouchTask::TouchTask(SurfaceBase* surface, std::shared_ptr<TouchComponent> component)
    : Surface(surface), Component(std::move(component)) {
  if (Surface == nullptr || !Component) return;
  const float ratio = Surface->GetScaleRatio();
  for (int32_t* v : {&Component->x, &Component->y, &Component->width, &Component->height}) {
    *v = sys::ToInt(static_cast<float>(*v) * ratio / 100.0f + 0.01f);
  }
}

namespace {

// Growth by exactly one element when the array is full.
template <class T>
void Append(Array<T>& tasks, int32_t& count, T task) {
  if (count >= tasks.Length()) {
    Array<T> grown(tasks.Length() + 1);
    for (int32_t i = 0; i < tasks.Length(); ++i) grown[i] = tasks[i];
    tasks = grown;
  }
  tasks[count] = std::move(task);
  count += 1;
}

}  // namespace

void Image::AddTextRenderTask(const TextRenderTask& task) { Append(textRenderTasks_, textRenderTasksNum_, task); }

void Image::AddBalloonRenderTask(const BalloonRenderTask& task) {
  Append(balloonRenderTasks_, balloonRenderTasksNum_, task);
}

void Image::AddTouchTask(SurfaceBase* surface, std::shared_ptr<TouchComponent> component) {
  Append(touchTasks_, touchTasksNum_, TouchTask(surface, std::move(component)));
}

void Image::ClearRenderTasks() { SetRenderTaskCounts({}); }

void Image::SetRenderTaskCounts(const RenderTaskCounts& counts) {
  textRenderTasksNum_ = counts.Text;
  balloonRenderTasksNum_ = counts.Balloon;
  touchTasksNum_ = counts.Touch;
}

}  // namespace orvel
