// The hangar backdrop behind the aircraft and pilot boxes: runway tiles
// stacked over a floor line, kept as one picture per screen that later
// repaints stretch into the box.
#include <cmath>
#include <cstdint>
#include <memory>

#include "engine/sys/ScopeGuard.h"
#include "framework/app/IApplication.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"
#include "game/menus/SubForm.h"

namespace game {

namespace {

constexpr int32_t kTileLower = 3;
constexpr int32_t kTileStacked = 2;

// The width and height of frame 0 of a runway bank; zero when the bank is
// missing.
std::array<int32_t, 2> tileSize(int32_t bank) {
  const auto& res = AppData::GetInstance().resRunway_;
  if (!res || res->seb.IsNull() || bank >= res->seb.Length() || !res->seb[bank]) return {0, 0};
  const IntArray sprite = res->seb[bank]->GetSprite(0, 0);
  if (sprite.IsNull() || sprite.Length() < 6) return {0, 0};
  return {sprite[4], sprite[5]};
}

}  // namespace

void SubFormDrawing::DrawHanger(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t position, float scale, bool drawFrame) {
  SubForm& s = self();
  if (drawFrame) {
    g.SetColor(68, 19, 21);
    g.DrawRect2(static_cast<float>(x - 1), static_cast<float>(y - 1), static_cast<float>(width + 2),
                static_cast<float>(height + 2));
  }
  const float a = static_cast<float>(position - y) / scale;
  const float bw = static_cast<float>(width) / scale;
  const float bh = static_cast<float>(height) / scale;
  // The picture's size is in its own pixels, so the box is measured in
  // them too: the same box at another scale needs another picture.
  if (!orvel::Offscreen::IsRendering()) {
    const bool stale = !s.hangarImage_ || static_cast<float>(s.hangaWidth_) < bw ||
                       static_cast<float>(s.hangarHeight_) < bh ||
                       std::fabs(static_cast<float>(s.hangarPos_) - a) > 10.0f;
    if (stale) {
      if (s.hangarImage_) s.hangarImage_->Dispose();
      s.hangarImage_.reset();
      s.hangarImageOk_ = false;
      s.hangaWidth_ = static_cast<int32_t>(bw) + 10;
      s.hangarHeight_ = static_cast<int32_t>(bh) + 20;
      s.hangarPos_ = static_cast<int32_t>(a) + 10;
      s.hangarImage_ = orvel::Image::CreateImage(s.hangaWidth_, s.hangarHeight_, orvel::Image::Format::RGB24,
                                                 orvel::Image::Filter::Default);
    }
    // A render the frame loop could not run (a form change was under way)
    // is asked for again.
    if (s.hangarImage_ && !s.hangarImageOk_) requestHangarRender();
  }
  if (!s.hangarImage_ || !s.hangarImageOk_) {
    _drawHanger(g, x, y, width, height, position, scale, 0);
    return;
  }
  // A box a little wider than the picture's margin starts at its left edge
  // rather than before it.
  const int32_t sx = std::max(0, static_cast<int32_t>(static_cast<float>(s.hangaWidth_) - bw - 10.0f) / 2);
  const int32_t sy = AppData::Clamp(static_cast<int32_t>(static_cast<float>(s.hangarPos_) - a), 0, s.hangarHeight_ - 1);
  const int32_t sw = AppData::Clamp(static_cast<int32_t>(bw), 0, s.hangaWidth_ - sx);
  const int32_t sh = AppData::Clamp(static_cast<int32_t>(bh), 0, s.hangarHeight_ - sy);
  g.DrawScaledImage(s.hangarImage_, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                    static_cast<float>(height), sx, sy, sw, sh);
}

// The render waits for the next update step, when offscreen rendering is
// allowed. It reads the picture when it runs, so only the newest is
// rendered; one request at a time stands for the screen, and a screen that
// is gone or closed renders nothing.
void SubFormDrawing::requestHangarRender() {
  SubForm& s = self();
  if (s.hangarRenderQueued_) return;
  orvel::IApplication* app = orvel::IApplication::GetCurrentApp();
  if (!app) return;
  if (!s.hangarAlive_) s.hangarAlive_ = std::make_shared<bool>(true);
  s.hangarRenderQueued_ = true;
  SubForm* form = &s;
  const std::weak_ptr<bool> alive = s.hangarAlive_;
  app->RunOnUpdate([form, alive] {
    if (!alive.lock()) return;
    form->hangarRenderQueued_ = false;
    form->renderHangar();
  });
}

void SubFormDrawing::renderHangar() {
  SubForm& s = self();
  const std::shared_ptr<orvel::Image> image = s.hangarImage_;
  if (!image || image->IsDisposed() || s.hangarImageOk_ || s.IsClosed()) return;
  orvel::Offscreen::Render(image, [&s](orvel::Graphics& g, orvel::Offscreen&) {
    s._drawHanger(g, 0, 0, s.hangaWidth_, s.hangarHeight_, s.hangarPos_, 1.0f, 0);
    s.hangarImageOk_ = true;
    return true;
  });
}

void SubFormDrawing::_drawHanger(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t height,
                                 int32_t position, float scale, int32_t offset) {
  orvel::ResourceManager* res = AppData::GetInstance().resRunway_.get();
  if (!res) return;
  const bool clip = g.IsClipEnable();
  if (clip) {
    g.ClipRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height),
               true);
  }
  g.PushMatrix(orvel::Matrix::Scale(scale, scale, 0, 0));
  const sys::ScopeGuard restore([&g, clip] {
    g.PopMatrix();
    if (clip) g.PopClip();
  });
  const int32_t c = static_cast<int32_t>(32 * scale);
  const auto lower = tileSize(kTileLower);
  const auto stacked = tileSize(kTileStacked);
  // A tile of no width would never leave its row.
  const int32_t tw = static_cast<int32_t>(static_cast<float>(lower[0]) * scale + 0.1f);
  if (tw > 0) {
    const int32_t rowY = position - c + static_cast<int32_t>(180 * scale + 0.1f);
    for (int32_t tx = x + offset % tw; tx < x + width; tx += tw) {
      res->DrawSeb(g, static_cast<float>(tx), static_cast<float>(rowY), kTileLower, 0);
    }
  }
  const int32_t tw2 = static_cast<int32_t>(static_cast<float>(stacked[0]) * scale + 0.1f);
  const int32_t th2 = static_cast<int32_t>(static_cast<float>(stacked[1]) * scale + 0.1f);
  if (tw2 > 0 && th2 > 0) {
    for (int32_t tx = x + offset % tw2; tx < x + width; tx += tw2) {
      for (int32_t ty = position - c; ty > y; ty -= th2) {
        res->DrawSeb(g, static_cast<float>(tx), static_cast<float>(ty), kTileStacked, 0);
      }
    }
  }
}

}  // namespace game
