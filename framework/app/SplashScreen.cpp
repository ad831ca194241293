// The desktop build's logo screen.

#include "framework/app/SplashScreen.h"

#include "engine/host/Engine.h"
#include "engine/sys/IntMath.h"
#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/Orvellib.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/lang/JSystem.h"
#include "framework/runtime/math/Graph.h"

namespace orvel {

namespace {

// The first sprite of the pack's splash bank; none without the pack.
std::shared_ptr<Image> SplashImage() {
  const auto bank = Orvellib::GetSeb(Orvellib::SPLASH);
  if (!bank) return nullptr;
  const IntArray sprite = bank->GetSprite(0, 0);
  if (sprite.IsNull() || sprite.Length() <= Seb::SP_TEX_ID) return nullptr;
  const int32_t texId = sprite[Seb::SP_TEX_ID];
  if (texId < 0) return nullptr;
  const auto images = bank->img();
  if (images.IsNull() || texId >= images.Length()) return nullptr;
  return images[texId];
}

}  // namespace

std::shared_ptr<SplashScreen> SplashScreen::Start() {
  auto splash = std::make_shared<SplashScreen>();
  splash->bkVSyncCount_ = engine::Engine::GetVSyncCount();
  splash->bkTargetFrameRate_ = engine::Engine::GetTargetFrameRate();
  engine::Engine::SetVSyncCount(0);
  engine::Engine::SetTargetFrameRate(60);
  return splash;
}

SplashScreen::Layout SplashScreen::Place(int32_t imageWidth, int32_t imageHeight, int32_t canvasWidth,
                                         int32_t canvasHeight, int32_t screenWidth, int32_t screenHeight) {
  const int32_t W = canvasWidth, H = canvasHeight;
  const int32_t ox = (screenWidth - W) / 2;
  const int32_t oy = (screenHeight - H) / 2;
  Layout layout;
  if (imageWidth == PICTURE_WIDTH && imageHeight == PICTURE_HEIGHT) {
    const float fw = static_cast<float>(W) / PICTURE_WIDTH;
    const float fh = static_cast<float>(H) / PICTURE_HEIGHT;
    const float f = fw <= fh ? fw : fh;
    const int32_t dw = sys::ToInt(f * PICTURE_WIDTH);
    const int32_t dh = sys::ToInt(f * PICTURE_HEIGHT);
    const int32_t left = ox + W / 2 - dw / 2;
    const int32_t top = oy + H / 2 - dh / 2;
    if (top >= 1) layout.draws.push_back({left, 0, dw, top + 1, 0, 0, PICTURE_WIDTH, 1});
    if (top + dh < screenHeight) {
      layout.draws.push_back(
          {left, top + dh - 1, dw, screenHeight - (top + dh - 1), 0, imageHeight - 1, imageWidth, 1});
    }
    if (left >= 1) layout.draws.push_back({0, top, left, dh, 0, 0, 1, imageHeight});
    if (left + dw < screenWidth) {
      layout.draws.push_back({left + dw - 1, top, screenWidth - (left + dw - 1), dh, imageWidth - 1, 0, 1, imageHeight});
    }
    layout.draws.push_back({left, top, dw, dh, 0, 0, imageWidth, imageHeight});
    return layout;
  }
  layout.logo = true;
  const int32_t dw = W / 2;
  const int32_t dh = sys::Div(imageHeight * dw, imageWidth);
  layout.draws.push_back({ox + W / 2 - W / 4, oy + H / 2 - dh / 2, dw, dh, 0, 0, imageWidth, imageHeight});
  return layout;
}

int32_t SplashScreen::Alpha(int64_t t) {
  const int32_t ms = static_cast<int32_t>(t < 0 ? 0 : (t > LENGTH_MS ? LENGTH_MS : t));
  if (ms >= 2000) return Graph::Easing(255, 0, 500, ms - 2000, 0);
  return Graph::Easing(0, 255, 500, ms - 300, 0);
}

void SplashScreen::Draw() {
  int64_t now = JSystem::CurrentTimeMillis();
  if (beginTime_ < 1) beginTime_ = now;
  int64_t t = now - beginTime_;
  if (t < 0) {
    // The clock went back: the three seconds start again.
    beginTime_ = now;
    t = 0;
  }

  if (const auto image = SplashImage()) {
    Canvas& canvas = Canvas::GetInstance();
    if (Graphics* g = canvas.BeginPaint()) {
      const int32_t screenWidth = engine::Engine::GetScreenWidth();
      const int32_t screenHeight = engine::Engine::GetScreenHeight();
      const Layout layout = Place(image->GetWidth(), image->GetHeight(), canvas.GetWidth(), canvas.GetHeight(),
                                  screenWidth, screenHeight);
      const auto blit = [&](const Blit& b) {
        g->DrawScaledImage(image, static_cast<float>(b.dx), static_cast<float>(b.dy), static_cast<float>(b.dw),
                           static_cast<float>(b.dh), b.sx, b.sy, b.sw, b.sh);
      };
      if (layout.logo) {
        g->SetColor(image->GetRGBPixel(0, 0));
        g->FillRect(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
        const int32_t alpha = Alpha(t);
        g->PushRenderMode(Graphics::OP_ADD, alpha, 255 - alpha);
        for (const Blit& b : layout.draws) blit(b);
        g->PopRenderMode();
      } else {
        for (const Blit& b : layout.draws) blit(b);
      }
      canvas.EndPaint();
    }
  }

  if (t >= LENGTH_MS) {
    isDisposed_ = true;
    engine::Engine::SetVSyncCount(bkVSyncCount_);
    engine::Engine::SetTargetFrameRate(bkTargetFrameRate_);
    if (onFinishedMethod_) onFinishedMethod_();
  }
}

}  // namespace orvel
