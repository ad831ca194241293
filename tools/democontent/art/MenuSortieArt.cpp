// The banks the sortie's preparation and the special training draw, by
// archive: the training's gauge of a status in the common pack, in pieces
// from their corners; the bag and the lunch's tray of the preparation in
// the game pack, which the screen draws at half their size; the points
// flying to the statuses in the bullet pack.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// The gauge, six rows high: frame 0 its left end and frame 2 its right
// end (two columns each), frame 1 the trough the screen repeats between
// them, frame 3 the gold it fills with, one row inside the trough.
constexpr int32_t GAUGE_HEIGHT = 6;
constexpr int32_t GAUGE_RUN = 32;

PictureSize GaugeSize(int32_t frame) {
  switch (frame % 4) {
    case 0:
    case 2: return {2, GAUGE_HEIGHT};
    case 1: return {GAUGE_RUN, GAUGE_HEIGHT};
    default: return {GAUGE_RUN, GAUGE_HEIGHT - 2};
  }
}

void TrainingGauge(Canvas& c, int32_t frame) {
  const int32_t w = c.Width();
  switch (frame % 4) {
    case 0:
      c.Box(1, 0, 1, GAUGE_HEIGHT, pal::OUTLINE);
      c.Box(0, 1, 1, GAUGE_HEIGHT - 2, pal::OUTLINE);
      c.Box(1, 1, 1, GAUGE_HEIGHT - 2, pal::ASPHALT_SHADE);
      break;
    case 2:
      c.Box(0, 0, 1, GAUGE_HEIGHT, pal::OUTLINE);
      c.Box(1, 1, 1, GAUGE_HEIGHT - 2, pal::OUTLINE);
      c.Box(0, 1, 1, GAUGE_HEIGHT - 2, pal::ASPHALT_SHADE);
      break;
    case 1:
      c.Box(0, 0, w, 1, pal::OUTLINE);
      c.Box(0, GAUGE_HEIGHT - 1, w, 1, pal::OUTLINE);
      c.Box(0, 1, w, GAUGE_HEIGHT - 2, pal::ASPHALT_SHADE);
      c.Box(0, 1, w, 1, pal::ASPHALT);
      break;
    default:
      c.Box(0, 0, w, GAUGE_HEIGHT - 2, pal::GOLD);
      c.Box(0, 0, w, 1, pal::WHITE);
      c.Box(0, GAUGE_HEIGHT - 3, w, 1, pal::GOLD_SHADE);
      break;
  }
}

// The bag the items ride in: a canvas satchel seen from the front, its
// flap thrown back over the top and its pockets open, three slots wide;
// the items stand on its middle (a third of the way down to the last
// sixth). The lunch's tray: a lacquered tray on a checked cloth, its
// middle free for the lunch's icon and the price below it.
constexpr PictureSize BAG{220, 120};
constexpr PictureSize TRAY{100, 120};

PictureSize BoxSize(int32_t frame) { return frame % 2 == 0 ? BAG : TRAY; }

void Satchel(Canvas& h) {
  const double w = h.Width(), ht = h.Height();
  // The strap over the top, then the body.
  Piece(h, pal::WOOD, pal::WOOD_SHADE, [w](Canvas& s) {
    s.RoundRect(w * 0.2, 1, w * 0.6, 8, 4);
  });
  h.Box(static_cast<int32_t>(w * 0.2) + 3, 4, static_cast<int32_t>(w * 0.6) - 6, 2, pal::PAPER_SHADE);
  Piece(h, pal::HIDE_MOSS, pal::HIDE_MOSS_SHADE, [w, ht](Canvas& s) { s.RoundRect(2, 6, w - 4, ht - 8, 6); });
  // The flap thrown back: a band of the canvas along the top with its
  // buckle.
  Piece(h, pal::HIDE_MOSS_SHADE, pal::OUTLINE, [w](Canvas& s) { s.RoundRect(6, 6, w - 12, 6, 3); });
  Piece(h, pal::GOLD, pal::GOLD_SHADE, [w](Canvas& s) { s.Rect(w / 2 - 3, 6, 6, 5); });
  // The open inside the items stand in, and the stitching round it.
  Piece(h, pal::PAPER, pal::PAPER_SHADE, [w, ht](Canvas& s) { s.RoundRect(6, 15, w - 12, ht - 22, 4); });
  for (int32_t x = 9; x < static_cast<int32_t>(w) - 9; x += 4) {
    h.Box(x, static_cast<int32_t>(ht) - 5, 2, 1, pal::PAPER_SHADE);
  }
  Finish(h);
}

void LunchTray(Canvas& h) {
  const double w = h.Width(), ht = h.Height();
  // The checked cloth under the tray.
  Piece(h, pal::PAINT_PINK, pal::PAINT_PINK_SHADE, [w, ht](Canvas& s) { s.RoundRect(1, 4, w - 2, ht - 6, 4); });
  for (int32_t y = 6; y < static_cast<int32_t>(ht) - 4; y += 6) {
    for (int32_t x = 3 + (y / 6 % 2) * 3; x < static_cast<int32_t>(w) - 3; x += 6) h.Box(x, y, 3, 3, pal::WHITE);
  }
  // The tray.
  Piece(h, pal::RED, pal::RED_SHADE, [w, ht](Canvas& s) { s.RoundRect(5, 9, w - 10, ht - 16, 4); });
  Piece(h, pal::PAPER, pal::PAPER_SHADE, [w, ht](Canvas& s) { s.RoundRect(8, 12, w - 16, ht - 22, 3); });
  h.Box(10, 13, static_cast<int32_t>(w) - 20, 1, pal::WHITE);
  Finish(h);
}

void PlanBox(Canvas& c, int32_t frame) {
  HalfScaled(c, [frame](Canvas& h) {
    if (frame % 2 == 0) {
      Satchel(h);
    } else {
      LunchTray(h);
    }
  });
}

// A point of the training flying to its status: a gold spark in the
// cell's middle whose rays turn a step each frame.
void FlyingPoint(Canvas& c, int32_t frame) {
  const double m = c.Width() / 2.0;
  c.Antialias(true);
  c.Ellipse(m, m, 5, 5);
  c.FillRadial(m, m, 5, {{0, pal::WHITE}, {0.5, pal::GOLD}, {1, pal::WithAlpha(pal::GOLD, 0)}});
  c.Antialias(false);
  const int32_t k = static_cast<int32_t>(m);
  const bool straight = frame % 2 == 0;
  for (int32_t r = 3; r <= 5; ++r) {
    if (straight) {
      for (const auto& [dx, dy] : {std::pair{r, 0}, std::pair{-r, 0}, std::pair{0, r}, std::pair{0, -r}}) {
        c.Box(k + dx, k + dy, 1, 1, r == 5 ? pal::GOLD : pal::WHITE);
      }
    } else {
      for (const auto& [dx, dy] : {std::pair{r - 1, r - 1}, std::pair{1 - r, r - 1}, std::pair{r - 1, 1 - r},
                                   std::pair{1 - r, 1 - r}}) {
        c.Box(k + dx, k + dy, 1, 1, r == 5 ? pal::GOLD : pal::WHITE);
      }
    }
  }
  c.Box(k - 1, k - 1, 2, 2, pal::WHITE);
}

}  // namespace

std::vector<BankArt> MenuSortieArt(const std::string& archive) {
  const auto fromCorner = [](int32_t) { return PicturePoint{0, 0}; };
  if (archive == "com") return {BankArt::Anchored(173, TrainingGauge, GaugeSize, fromCorner)};
  if (archive == "game") return {BankArt::Anchored(96, PlanBox, BoxSize, fromCorner)};
  if (archive == "bullet") return {{48, FlyingPoint}};
  return {};
}

}  // namespace democontent::art
