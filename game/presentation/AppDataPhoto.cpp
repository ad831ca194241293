// Photographs: the paper frame, the point gauge, the bonus check and the
// soft blur of low grades.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/render/RenderTypes.h"
#include "engine/sys/ScopeGuard.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/graphics/Matrix.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/runtime/math/Graph.h"
#include "framework/graphics/Offscreen.h"
#include "framework/runtime/lang/JRandom.h"
#include "game/battle/field/Field.h"
#include "game/battle/field/Viewport.h"
#include "game/core/AppData.h"
#include "game/data/CreatureData.h"
#include "game/data/PhotoBonusData.h"
#include "game/model/Fighter.h"
#include "game/presentation/SpritePiece.h"

namespace game {

namespace {

// Draws a battle scene into an offscreen image, brings it to the fixed photo size and softens it
// for grades C and B. MakePhoto drives this part: it takes a step count from GetPhotoSceneSteps,
// an enlarged canvas from GetPhotoZoom, and hands both the scene and the canvas size to
// RenderPhoto. RenderPhoto borrows the shared fighters_ list and the z-sort lists, so it must
// leave both as it found them or emptied. The frame and gauge methods only draw, and balance the
// matrices they push.
float F(int32_t v) { return static_cast<float>(v); }

}  // namespace

// With a local matrix the position moves into the translation and x and y become 0. The returned
// rectangle is relative to the frame's corner, not to x and y, so callers must add their own
// position.
std::array<int32_t, 4> AppDataScene::DrawPhotoFrame(orvel::Graphics& g, int32_t x, int32_t y,
                                               const std::shared_ptr<orvel::Image>& image, int32_t width,
                                               int32_t height) {
  const bool local = g.CheckLocalMatrix();
  if (local) {
    g.PushMatrix(orvel::Matrix::Translate(F(x), F(y)));
    x = 0;
    y = 0;
  }
  const sys::ScopeGuard pop([&] {
    if (local) g.PopMatrix();
  });
  // The side margin also serves as the top margin, so extra height ends up below the picture. A
  // width of PIC_WIDTH + 20 gives a = 10 on the left, right and top.
  const int32_t a = (width - PIC_WIDTH) / 2;
  g.SetColor(86, 86, 86);
  g.FillRect(F(x), F(y), F(width), F(height));
  g.SetColor(247, 247, 247);
  g.FillRect(F(x + 1), F(y + 1), F(width - 2), F(height - 2));
  g.SetColor(197, 197, 197);
  // One pixel larger than the picture on each side. The next fill darkens its right column and the
  // black one covers the middle, leaving a thin rim; the order of the fills matters.
  g.FillRect(F(x + a - 1), F(y + a - 1), F(PIC_WIDTH + 2), F(PIC_HEIGHT + 2));
  g.SetColor(146, 146, 146);
  g.FillRect(F(x + a + PIC_WIDTH), F(y + a - 1), 1, F(PIC_HEIGHT + 2));
  g.SetColor(0, 0, 0);
  g.FillRect(F(x + a), F(y + a), F(PIC_WIDTH), F(PIC_HEIGHT));
  if (image) {
    // Half size about the photograph area's corner.
    g.PushMatrix(orvel::Matrix::Translate(F(x + a), F(y + a)).PreScale(0.5f, 0.5f));
    const sys::ScopeGuard unscale([&] { g.PopMatrix(); });
    g.DrawImage(image, 0, 0);
  }
  return {a, a, PIC_WIDTH, PIC_HEIGHT};
}

void AppDataScene::DrawPhotoGauge(orvel::Graphics& g, int32_t x, int32_t y, int32_t width, int32_t point, int32_t max,
                             int32_t anchor) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  // The gauge is cut to whole 6-pixel cells plus a closing pixel: width 50 gives n = 8, length 48
  // and a drawn width of 49. The anchor uses that drawn width, not the requested one.
  const int32_t n = (width - 1) / 6;
  const int32_t length = 6 * n;
  const auto p = orvel::Graphics::GetAnchorPosition(x, y, length + 1, 9, anchor);
  if (length - 1 > 0) DrawSebRepeat(g, com, p[0] + 1, p[1] + 3, RESCOM_PHOTO_GAGUE, 2, length - 1);
  if (point > 0) {
    // Point and max are both lowered by one, so the first point is step 0 of max - 1, running
    // between 1 and length - 1 pixels. Zero points draw no fill at all.
    const int32_t w = orvel::Graph::Easing(1, length - 1, max - 1, point - 1, 0);
    if (w > 0) DrawSebRepeat(g, com, p[0] + 1, p[1] + 3, RESCOM_PHOTO_GAGUE, point >= max ? 4 : 3, w);
  }
  com.DrawSeb(g, F(p[0]), F(p[1]), RESCOM_PHOTO_GAGUE, 0);
  // The cells come last so that they lie over the fill.
  for (int32_t k = 0; k < n; ++k) com.DrawSeb(g, F(p[0] + 1 + 6 * k), F(p[1]), RESCOM_PHOTO_GAGUE, 1);
}

// True when a request is flagged and at least one bonus is in the found state; empty slots in the
// table are skipped.
bool AppDataScene::CheckAcquirePhotoBonus() const {
  if (!Check(FLAG_PHOTO_REQUEST)) return false;
  for (int32_t i = 0; i < photoBonusData_.Length(); ++i) {
    const auto& bonus = photoBonusData_[i];
    if (bonus && bonus->state_ == PhotoBonusData::STATE_FINDED) return true;
  }
  return false;
}

// Smears along one diagonal: a pixel keeps two thirds of itself and takes one third from the mean
// of its upper-left and lower-right neighbours. With 90 between 30 and 60 the mean is 45 and the
// result (180 + 45) / 3 = 75. Four passes widen the effect.
void AppDataScene::BlurPhotoPixels(Array<engine::Color>& pixels, int32_t width, int32_t height) {
  if (pixels.IsNull() || width < 1 || height < 1 || pixels.Length() < width * height) return;
  std::vector<engine::Color> in(static_cast<size_t>(width) * static_cast<size_t>(height));
  auto at = [width](int32_t col, int32_t row) { return static_cast<size_t>(row) * static_cast<size_t>(width) + col; };
  for (int32_t pass = 0; pass < 4; ++pass) {
    // Each pass reads from a snapshot. Reading pixels directly would pick up upper-left neighbours
    // already blurred in this pass and drag the smear one way.
    for (size_t i = 0; i < in.size(); ++i) in[i] = pixels[static_cast<int32_t>(i)];
    for (int32_t row = 0; row < height; ++row) {
      for (int32_t col = 0; col < width; ++col) {
        const bool before = row > 0 && col > 0;
        const bool after = row + 1 < height && col + 1 < width;
        // The top-right and bottom-left corners have no neighbour on this diagonal and stay
        // unchanged, as does an image of a single row or column.
        if (!before && !after) continue;
        engine::Color m;
        if (before && after) {
          const auto& b = in[at(col - 1, row - 1)];
          const auto& c = in[at(col + 1, row + 1)];
          m = {(b.r + c.r) / 2, (b.g + c.g) / 2, (b.b + c.b) / 2, (b.a + c.a) / 2};
        } else {
          m = before ? in[at(col - 1, row - 1)] : in[at(col + 1, row + 1)];
        }
        const auto& p = in[at(col, row)];
        pixels[static_cast<int32_t>(at(col, row))] = {(2 * p.r + m.r) / 3, (2 * p.g + m.g) / 3, (2 * p.b + m.b) / 3,
                                                      (2 * p.a + m.a) / 3};
      }
    }
  }
}

// Seeding with the creature's id gives the same creature the same count each time, from 0 to 39.
// The remainder is taken before abs, so the most negative int cannot overflow it.
int32_t AppDataScene::GetPhotoSceneSteps(int32_t creatureId) {
  orvel::JRandom local(creatureId);
  return std::abs(local.NextInt() % 40);
}

// Returns the percentage, then the canvas width and height. The rectangle is relative to the
// offsets. Running past the bottom edge alone does not count as a misfit.
std::array<int32_t, 3> AppDataScene::GetPhotoZoom(const std::array<int32_t, 4>& rect, int32_t ofsX, int32_t ofsY) {
  const int32_t left = ofsX + rect[0];
  const int32_t top = ofsY + rect[1];
  const int32_t rw = rect[2];
  const int32_t rh = rect[3];
  if (left >= 0 && left + rw <= PIC_WIDTH && top >= 0) return {100, PIC_WIDTH, PIC_HEIGHT};
  const int32_t wide = std::max(100, rw * 100 / PIC_WIDTH);
  // Compares the full height with the part below the canvas top: top = -20 and rh = 120 leave 100,
  // so 120 percent. A rectangle ending exactly at 0 would divide by zero; a negative result loses
  // to wide, which is at least 100.
  const int32_t tall = top + rh == 0 ? 0 : rh * 100 / (top + rh);
  const int32_t p = std::max(wide, tall);
  return {p, p * PIC_WIDTH / 100, p * PIC_HEIGHT / 100};
}

std::shared_ptr<orvel::Image> AppDataScene::RenderPhoto(const Viewport& view, const Field& field,
                                                   const std::shared_ptr<Fighter>& fighter, int32_t rank,
                                                   int32_t ofsX, int32_t ofsY, int32_t width, int32_t height) {
  // Grade C pushes the creature right by half the view's width, off the centre of the shot.
  if (rank == CreatureData::PHOTORANK_C) ofsX += view.GetViewRect()[2] / 2;
  auto image = orvel::Image::CreateImage(width, height, orvel::Image::Format::RGB24, orvel::Image::Filter::Default);
  // MakePhoto has the fighter in fighters_ already.
  const bool add = fighter && std::find(fighters_.begin(), fighters_.end(), fighter) == fighters_.end();
  if (add) fighters_.push_back(fighter);
  // Removes whatever is last, also when rendering throws, so nothing may leave a further entry in
  // fighters_ during the render.
  const sys::ScopeGuard remove([&] {
    if (add) fighters_.pop_back();
  });
  orvel::Offscreen::Render(image, [&](orvel::Graphics& g, orvel::Offscreen&) {
    RenderZBackGround(view, field, 0);
    Zsort(ZLIST_NORMAL);
    DrawZSortObjects(g, ZLIST_NORMAL, false);
    ClearZSortObjects();
    // The creature gets its own sorted pass after the list is cleared, which puts it over the
    // whole backdrop and keeps backdrop objects from being drawn twice. Rank -1 or no fighter
    // leaves the scene alone.
    if (rank != -1 && fighter) {
      fighter->Render(static_cast<float>(ofsX), static_cast<float>(ofsY));
      Zsort(ZLIST_NORMAL);
      DrawZSortObjects(g, ZLIST_NORMAL, false);
    }
    return true;
  });
  ClearZSortObjects();
  // Resizing comes before the blur, so the blur's reach is the same in final pixels however far
  // the canvas was zoomed.
  image->Resize(PHOTO_IMAGE_WIDTH, PHOTO_IMAGE_HEIGHT);
  if (rank == CreatureData::PHOTORANK_C || rank == CreatureData::PHOTORANK_B) {
    auto pixels = image->GetPixels(0, 0, PHOTO_IMAGE_WIDTH, PHOTO_IMAGE_HEIGHT, Array<engine::Color>(), 0);
    BlurPhotoPixels(pixels, PHOTO_IMAGE_WIDTH, PHOTO_IMAGE_HEIGHT);
    image->SetPixels(0, 0, PHOTO_IMAGE_WIDTH, PHOTO_IMAGE_HEIGHT, pixels, 0);
  }
  return image;
}

}  // namespace game
