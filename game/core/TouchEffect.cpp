/*
 * Runs one touch ghost from Init to its end. Frame moves it by the time since the previous step
 * and reports when its life is over, while Draw derives growth and fading from its age alone, so a
 * skipped Frame delays the motion but not the fade. Positions are in the surface's design units
 * and become screen pixels only in Draw.
 */
#include "game/core/TouchEffect.h"

#include "engine/sys/Clock.h"
#include "engine/sys/IntMath.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/app/SurfaceBase.h"
#include "framework/app/TouchComponent.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Matrix.h"

namespace game {

using orvel::Graphics;

int64_t TouchEffect::Now() { return sys::Clock::Current().MonotonicNanos() / 1000000; }

void TouchEffect::Init(const std::shared_ptr<orvel::SurfaceBase>& surface, int32_t id, float x, float y,
                       const orvel::TouchComponent* component, std::any arg) {
  surface_ = surface;
  id_ = id;
  x_ = x;
  y_ = y;
  arg_ = std::move(arg);
  // One reading serves both times, so the first Frame moves the ghost by exactly its age.
  // Velocities are cleared below, so a caller sets them after Init.
  time_ = lastFrameTime_ = Now();
  key_ = component != nullptr ? component->GetKey() : 0;
  vx_ = vy_ = ax_ = ay_ = 0;
  var_.reset();
}

bool TouchEffect::Frame() {
  const int64_t now = Now();
  const auto e = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(now - time_)));
  if (e > LIFE_MILLIS - 1) return true;
  const float dt = static_cast<float>(now - lastFrameTime_) / 1000.0f;
  // A velocity that would change sign becomes 0, so braking does not turn into backward motion: 30
  // with acceleration -1000 over 50 ms would reach -20 and is set to 0.
  const auto step = [dt](float& v, float a) {
    const float before = v;
    v += a * dt;
    if ((before >= 0) != (v >= 0)) v = 0;
  };
  // The position uses the velocity from before this step's acceleration, so these lines precede
  // the calls to step.
  x_ += vx_ * dt;
  y_ += vy_ * dt;
  step(vx_, ax_);
  step(vy_, ay_);
  lastFrameTime_ = now;
  return false;
}

void TouchEffect::FillRect3(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height, int32_t color1,
                            int32_t color2, int32_t color3) {
  const auto f = [](int32_t v) { return static_cast<float>(v); };
  const auto rgb = [&g](int32_t c) { g.SetColor((c >> 16) & 255, (c >> 8) & 255, c & 255); };
  rgb(color1);
  g.DrawRect(f(x), f(y), f(width - 1), f(height - 1));
  rgb(color2);
  g.DrawRect(f(x + 1), f(y + 1), f(width - 3), f(height - 3));
  rgb(color3);
  g.FillRect(f(x + 2), f(y + 2), f(width - 4), f(height - 4));
}

void TouchEffect::Draw(Graphics& g) {
  if (!surface_) return;
  const int64_t age = Now() - time_;
  const auto n = static_cast<int32_t>(age / STEP_MILLIS);
  // The last 50 ms step drawn: 4 covers ages below 250 ms, 8 those below 450 ms.
  const int32_t lastStep = id_ == ID_CARD || id_ == ID_TARGET ? 4 : 8;
  if (n > lastStep) return;
  const float s = surface_->GetScaleRatio() / 100.0f;
  const auto sxPos = static_cast<float>(surface_->GetX());
  const auto syPos = static_cast<float>(surface_->GetY());
  const auto nf = static_cast<float>(n);
  switch (id_) {
    case ID_BUTTON: {
      const auto* arg = std::any_cast<ButtonArg>(&arg_);
      if (arg == nullptr || !arg->image) return;
      // Growth in pixels, half of it taken off the left and top so the centre stays put: scale 2
      // at step 4 adds 20 and shifts by 10.
      const float o = s * 2.5f * nf;
      const auto& r = arg->region;
      const auto src = [](float v) { return sys::ToInt(v + 0.5f); };
      // The two ratios sum to 255 at every step, from 160 and 95 at step 0 to 16 and 239 at step
      // 8.
      g.PushRenderMode(Graphics::OP_ADD, 160 - 18 * n, 95 + 18 * n);
      const sys::ScopeGuard restore([&g] { g.PopRenderMode(); });
      g.DrawScaledImage(arg->image, s * x_ + sxPos - o / 2, s * y_ + syPos - o / 2, o + s * r[0], o + s * r[1],
                        src(r[2]), src(r[3]), src(r[4]), src(r[5]));
      break;
    }
    case ID_GRADATION_BOX: {
      const auto* rect = std::any_cast<Rect>(&arg_);
      if (rect == nullptr) return;
      const float k = 1 + 0.025f * nf;
      const float pivX = static_cast<float>(sys::ToInt(sxPos + s * (static_cast<float>((*rect)[0]) +
                                                                      static_cast<float>((*rect)[2]) / 2)));
      const float pivY = static_cast<float>(sys::ToInt(syPos + s * (static_cast<float>((*rect)[1]) +
                                                                      static_cast<float>((*rect)[3]) / 2)));
      orvel::Matrix m;
      // Order matters: surface scale, then surface place, then growth, because the pivot is given
      // in screen pixels. The rectangle is therefore passed to FillRect3 in plain design units.
      m.PostScale(s, s, 0, 0);
      m.PostTranslate(sxPos, syPos);
      m.PostScale(k, k, pivX, pivY);
      g.PushRenderMode(Graphics::OP_ADD, 160 - 18 * n, 95 + 18 * n);
      g.PushMatrix(m);
      const sys::ScopeGuard restore([&g] {
        g.PopMatrix();
        g.PopRenderMode();
      });
      FillRect3(g, (*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3], 0xBC9277, 0xFFFFFF, 0xDCFF5B);
      break;
    }
    default:
      break;
  }
}

}  // namespace game
