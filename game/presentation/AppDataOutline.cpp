// Coloured outlines: a ring lineWidth pixels wide around the opaque pixels
// of a figure (one or several banks' frames, or an image rectangle). The
// figure is stamped black at eight offsets onto white to make a grown mask,
// the mask is subtracted from the colour, the figure itself is stamped black
// again, and black becomes the transparent colour, so only the ring shows.
// The work images are rendered offscreen.

#include <algorithm>
#include <functional>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Offscreen.h"
#include "framework/io/resource/Seb.h"
#include "game/core/AppData.h"

namespace game {

using orvel::Graphics;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// The figure drawn at (dx, dy) into a work image.
using Figure = std::function<void(Graphics& g, int32_t dx, int32_t dy)>;

std::shared_ptr<orvel::Image> WorkImage(int32_t w, int32_t h) {
  return orvel::Image::CreateImage(w, h, orvel::Image::Format::RGB24, orvel::Image::Filter::Point);
}

// The ring of the figure into ring (the mask work goes through mask), both
// at least w x h.
void MakeRing(const std::shared_ptr<orvel::Image>& mask, const std::shared_ptr<orvel::Image>& ring, int32_t w,
              int32_t h, int32_t lineWidth, int32_t color, const Figure& figure) {
  orvel::Offscreen::Render(mask, [&](Graphics& g, orvel::Offscreen&) {
    g.SetColor(255, 255, 255);
    g.FillRect(0, 0, F(mask->GetWidth()), F(mask->GetHeight()));
    // The figure's opaque pixels become black.
    g.PushRenderMode(Graphics::OP_REPL, 0, 0);
    for (int32_t a = 0; a < 3; ++a) {
      for (int32_t b = 0; b < 3; ++b) {
        if (a != 1 || b != 1) figure(g, a * lineWidth, b * lineWidth);
      }
    }
    g.PopRenderMode();
    return true;
  });
  orvel::Offscreen::Render(ring, [&](Graphics& g, orvel::Offscreen&) {
    g.SetColor((color >> 16) & 255, (color >> 8) & 255, color & 255);
    g.FillRect(0, 0, F(ring->GetWidth()), F(ring->GetHeight()));
    // Black in the mask keeps the colour, white takes it away.
    g.PushRenderMode(Graphics::OP_SUB, 255, 255);
    g.DrawImage(mask, 0, 0, 0, 0, w, h);
    g.PopRenderMode();
    g.PushRenderMode(Graphics::OP_REPL, 0, 0);
    figure(g, lineWidth, lineWidth);
    g.PopRenderMode();
    return true;
  });
  ring->SetTransparentColor(0x000000);
  ring->SetTransparentEnabled(true);
}

}  // namespace

void AppDataScene::ensureOutlineImages(int32_t width, int32_t height) {
  if (imgOutline1_ && imgOutline1_->GetWidth() >= width && imgOutline1_->GetHeight() >= height) return;
  for (auto* image : {&imgOutline1_, &imgOutline2_}) {
    if (*image) (*image)->Dispose();
  }
  imgOutline1_ = WorkImage(width, height);
  imgOutline2_ = WorkImage(width, height);
}

void AppDataScene::DrawOutline(Graphics& g, int32_t x, int32_t y, const std::vector<orvel::Seb*>& seb,
                          const std::vector<ImageTable>& images, const std::vector<int32_t>& frame,
                          const std::vector<std::array<int32_t, 2>>& offset, int32_t lineWidth, int32_t color) {
  const size_t n = std::min({seb.size(), images.size(), frame.size(), offset.size()});
  if (n == 0 || lineWidth < 0) return;
  // The union of the banks' bounding rectangles, each moved by its offset.
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  bool any = false;
  for (size_t k = 0; k < n; ++k) {
    if (!seb[k]) continue;
    const auto r = seb[k]->GetBoundingRect();
    const int32_t l = r[0] + offset[k][0], t = r[1] + offset[k][1];
    left = any ? std::min(left, l) : l;
    top = any ? std::min(top, t) : t;
    right = any ? std::max(right, l + r[2]) : l + r[2];
    bottom = any ? std::max(bottom, t + r[3]) : t + r[3];
    any = true;
  }
  if (!any) return;
  const int32_t width = right - left + 2 * lineWidth, height = bottom - top + 2 * lineWidth;
  if (width < 1 || height < 1) return;
  ensureOutlineImages(width, height);
  MakeRing(imgOutline1_, imgOutline2_, width, height, lineWidth, color, [&](Graphics& w, int32_t dx, int32_t dy) {
    for (size_t k = 0; k < n; ++k) {
      if (seb[k]) seb[k]->DrawFrame(w, F(offset[k][0] - left + dx), F(offset[k][1] - top + dy), images[k], frame[k], -1);
    }
  });
  g.DrawImage(imgOutline2_, F(x + left - lineWidth), F(y + top - lineWidth), 0, 0, width, height);
}

void AppDataScene::DrawOutline(Graphics& g, int32_t x, int32_t y, orvel::Seb& seb, const ImageTable& images, int32_t frame,
                          int32_t lineWidth, int32_t color) {
  DrawOutline(g, x, y, {&seb}, {images}, {frame}, {{0, 0}}, lineWidth, color);
}

void AppDataScene::DrawOutline(Graphics& g, int32_t x, int32_t y, const std::shared_ptr<orvel::Image>& img, int32_t u,
                          int32_t v, int32_t w, int32_t h, int32_t lineWidth, int32_t color) {
  if (!img || w < 1 || h < 1 || lineWidth < 0) return;
  const int32_t width = w + 2 * lineWidth, height = h + 2 * lineWidth;
  // Made and disposed on every call.
  const auto mask = WorkImage(width, height);
  const auto ring = WorkImage(width, height);
  MakeRing(mask, ring, width, height, lineWidth, color,
           [&](Graphics& d, int32_t dx, int32_t dy) { d.DrawImage(img, F(dx), F(dy), u, v, w, h); });
  g.DrawImage(ring, F(x - lineWidth), F(y - lineWidth), 0, 0, width, height);
  mask->Dispose();
  ring->Dispose();
}

}  // namespace game
