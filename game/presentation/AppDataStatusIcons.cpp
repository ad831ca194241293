// Small status widgets of the menu and battle layouts: the energy gauge, the
// area-compatibility bar, team emblems cut from the emblem sheet, the
// attribute-coloured gauge and a pilot's power-up gauge.

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/Image.h"
#include "framework/io/resource/ResourceManager.h"
#include "framework/io/resource/Seb.h"
#include "framework/runtime/math/Graph.h"
#include "game/core/AppData.h"
#include "game/presentation/SpritePiece.h"

namespace game {

using orvel::Graph;
using orvel::Graphics;
using orvel::Seb;

namespace {

float F(int32_t v) { return static_cast<float>(v); }

// Callers that give no width hand on -1; the energy gauge passes the widths of its middle and its
// fill.
void Frame(AppData& app, Graphics& g, orvel::ResourceManager& set, int32_t seb, int32_t f, int32_t x, int32_t y,
           int32_t w = -1) {
  app.DrawSeb(&g, x, y, presentation::BankAt(set, seb), set.img, f, 1000, 1000, w, -1);
}

// Line 0 of a frame with its image, or nothing when either is missing.
struct Cut {
  // sp may be set while img is null, for example when the texture id is negative. The reverse
  // cannot happen, as CutOf asks for an image only after finding sp.
  IntArray sp;
  std::shared_ptr<orvel::Image> img;
};
Cut CutOf(orvel::ResourceManager& set, int32_t seb, int32_t frame) {
  Seb& bank = presentation::BankAt(set, seb);
  Cut c{bank.GetSprite(frame, 0), nullptr};
  if (!c.sp.IsNull() && c.sp[Seb::SP_TEX_ID] >= 0) c.img = bank.GetImage(set.img, c.sp[Seb::SP_TEX_ID]);
  return c;
}

// The piece's source from its left edge, width w, at (x, y) plus its offset.
void DrawCut(Graphics& g, const Cut& c, int32_t x, int32_t y, int32_t w) {
  // Testing img alone is enough to read sp below, because CutOf sets img only together with sp.
  if (!c.img || w <= 0) return;
  g.DrawImage(c.img, F(x + c.sp[Seb::SP_TRANS_X]), F(y + c.sp[Seb::SP_TRANS_Y]), c.sp[Seb::SP_U], c.sp[Seb::SP_V], w,
              c.sp[Seb::SP_H]);
}

}  // namespace

void AppDataDrawing::DrawEnergyGauge(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t num, int32_t max, int64_t,
                              int32_t anchor) {
  // The gauge is anchored as a box 5 pixels high, and its pieces are then placed from the
  // resulting corner.
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, width, 5, anchor);
  // An empty gauge or a max below 1 gives no fill. Otherwise num is capped at max and both count
  // from 0: width 50, max 10 and num 4 call Easing with 1, 48, 9 and 3, so num 1 stands at step 0
  // and a full gauge at the last step.
  const int32_t f = (max < 1 || num < 1) ? 0 : Graph::Easing(1, width - 2, max - 1, std::min(num, max) - 1, 0);
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_ENERGY_GAUGE, 0, px, py);
  Frame(App(), g, com, RESCOM_ENERGY_GAUGE, 2, px + width - 1, py);
  // The ends take one pixel each, which leaves width - 2 for the middle and nothing to draw at
  // width 2 or less.
  if (width - 2 > 0) Frame(App(), g, com, RESCOM_ENERGY_GAUGE, 1, px + 1, py, width - 2);
  if (f > 0) Frame(App(), g, com, RESCOM_ENERGY_GAUGE, 3, px + 1, py + 1, f);
}

// compati is used directly as the frame number of the rank bank, so it must be one of that bank's
// frames.
void AppDataBattle::DrawWideAreaCompati(Graphics& g, int32_t x, int32_t y, bool sky, int32_t compati) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  Frame(App(), g, com, RESCOM_AREA_COMPATI, sky ? 0 : 1, x, y);
  Frame(App(), g, com, RESCOM_AREA_COMPATI_RANK, compati, x + 8, y + 2);
}

void AppDataBattle::DrawWideAreaCompati(Graphics& g, int32_t x, int32_t y, bool sky, int32_t compati, int32_t width) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  // Each kind has three frames in a row, left end, middle and right end: 10 to 12 for sky and 20
  // to 22 otherwise.
  const int32_t base = sky ? 10 : 20;
  Frame(App(), g, com, RESCOM_AREA_COMPATI, base, x, y);
  App().DrawSebRepeat(g, com, x + 1, y, RESCOM_AREA_COMPATI, base + 1, width - 2);
  Frame(App(), g, com, RESCOM_AREA_COMPATI, base + 2, x + width - 1, y);
  com.DrawSebAnchor(g, F(x + width / 2), F(y + 2), RESCOM_AREA_COMPATI_RANK, compati, Graphics::ANCHOR_CENTER);
}

void AppDataDrawing::DrawEmblem(Graphics& g, int32_t x, int32_t y, int32_t emblem, int32_t size, int32_t anchor) {
  const Cut sheet = CutOf(presentation::SetAt(resParts_), RESPARTS_EMBLEM, 0);
  if (!sheet.img) return;
  const auto [w, h] = GetEmblemSize(size);
  // The sheet holds ten emblems to a row in cells of 17 by 7, so emblem 23 starts at 51, 14.
  int32_t sx = emblem % 10 * 17;
  int32_t sy = emblem / 10 * 7;
  if (size == 1) {
    // The small emblems sit in the lower half of the sheet, centred in the cell.
    sx += 4;
    sy += sheet.sp[Seb::SP_H] / 2;
  }
  // The same w and h serve the anchor and the source cut, so the emblem is drawn at its own scale.
  const auto [px, py] = Graphics::GetAnchorPosition(x, y, w, h, anchor);
  g.DrawImage(sheet.img, F(px), F(py), sx, sy, w, h);
}

void AppDataDrawing::DrawAttributeGauge(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max,
                                 int32_t attribute) {
  orvel::ResourceManager& field = presentation::SetAt(resField_);
  // Each attribute owns five frames, of which the first four are used here: left end, middle,
  // right end and fill. Attribute 2 uses frames 10 to 13.
  const int32_t a = attribute * 5;
  const int32_t end = x + width - 1;
  const Cut left = CutOf(field, RESFIELD_ATTRIBUTE_GAUGE, a);
  int32_t lw = 0;
  if (!left.sp.IsNull()) {
    // The left end is cut so that it never reaches the column of the right end. If its sprite is
    // missing, lw stays 0 and the middle starts at x.
    lw = std::max(std::min(left.sp[Seb::SP_W], width - 1), 0);
    DrawCut(g, left, x, y, lw);
  }
  Frame(App(), g, field, RESFIELD_ATTRIBUTE_GAUGE, a + 2, end, y);
  const Cut middle = CutOf(field, RESFIELD_ATTRIBUTE_GAUGE, a + 1);
  if (!middle.sp.IsNull() && middle.sp[Seb::SP_W] > 0) {
    // The middle is tiled and its last tile cut at end. With x 0, width 50, a left end 1 wide and
    // a tile 20 wide, the tiles start at 1, 21 and 41, the last one 8 wide.
    const int32_t step = std::min(middle.sp[Seb::SP_W], 100);
    for (int32_t c = x + lw; c < end; c += step) DrawCut(g, middle, c, y, std::min(step, end - c));
  }
  // The product is formed in 64 bits so that a large value cannot overflow before the division.
  // Width 42, value 30 and max 120 give 40 * 30 / 120 = 10.
  const int32_t f = max == 0 ? 0 : static_cast<int32_t>(int64_t{value} * (width - 2) / max);
  const Cut fill = CutOf(field, RESFIELD_ATTRIBUTE_GAUGE, a + 3);
  if (fill.sp.IsNull()) return;
  for (int32_t c = x + 1; c < end; c += std::min(end - c, 100)) {
    // What remains of the fill at c, at most 100 at a time. With x 0 and f 130 the strip at 1 asks
    // for 100 and the one at 101 for 30; once nothing remains, w is 0 or less and the strip is
    // skipped.
    const int32_t w = std::min(x + f - c + 1, 100);
    if (w > 0) DrawCut(g, fill, c, y + 1, std::min(w, fill.sp[Seb::SP_W]));
  }
}

void AppDataBattle::DrawPowerupGauge(Graphics& g, int32_t x, int32_t y, int32_t width, int32_t value, int32_t max) {
  orvel::ResourceManager& com = presentation::SetAt(resCom_);
  // The ends lie outside the given width, at x - 1 and x + width, so width is the inner length and
  // a full gauge covers all of it.
  Frame(App(), g, com, RESCOM_POWERUP_GAUGE, 0, x - 1, y);
  Frame(App(), g, com, RESCOM_POWERUP_GAUGE, 2, x + width, y);
  if (width <= 0) return;
  App().DrawSebRepeat(g, com, x, y, RESCOM_POWERUP_GAUGE, 1, width);
  // Width 60, value 25 and max 100 give 15 pixels. A max of 0 shows an empty gauge instead of
  // dividing by zero.
  const int32_t fill = max == 0 ? 0 : static_cast<int32_t>(int64_t{width} * value / max);
  if (fill > 0) App().DrawSebRepeat(g, com, x, y + 1, RESCOM_POWERUP_GAUGE, 3, fill);
}

}  // namespace game
