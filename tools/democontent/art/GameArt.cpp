// The game pack's pictures the screens draw by bank: the squadron rank's
// badge, the parts cart, the instructor's bicycle, the compact work sign's
// icons and gauge, the laboratory's progress board, the pop-up notice's
// plate, the history box's pieces and the pictographs the texts show
// (yarrow, the medal man and the stage mark). Every other bank keeps the
// neutral frame.
//
// Each record is a cell centred on the point the screen draws it at, so a
// piece that the screen lays out from its top left corner stands in the
// cell's lower right, and pieces drawn side by side are laid out where the
// screen's steps put them (see each piece).

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

constexpr double PI = std::numbers::pi;

struct Material {
  Rgba face;
  Rgba shade;
};

constexpr std::array<Material, 4> METALS{{{pal::GREY, pal::GREY_SHADE},
                                          {pal::GOLD, pal::GOLD_SHADE},
                                          {pal::BLUE, pal::BLUE_SHADE},
                                          {pal::RED, pal::RED_SHADE}}};

const Material& MetalOf(int32_t frame) { return METALS[static_cast<size_t>(frame) % METALS.size()]; }

// ---- the squadron's rank ------------------------------------------------------------

// The rank's badge: a shield with a star, left of the rank's digits (which
// start 22 points right of the cell's middle, from the same top line), in
// grey, gold, blue and red over the frames.
void RankBadge(Canvas& c, int32_t frame) {
  const Material& m = MetalOf(frame);
  Piece(c, m.face, m.shade, [](Canvas& s) {
    s.Polygon({{13, 16}, {27, 16}, {27, 23}, {20, 30}, {13, 23}});
  });
  Star(c, 20, 22, 4, pal::WHITE, pal::METAL);
  Finish(c);
}

// ---- the parts cart -------------------------------------------------------------------

// The cart the workshop moves a part on: 0 the cart (a wooden deck on two
// wheels, the handle at the back), 1 its shadow on the floor, 2 its front
// rail (drawn over the load), 3 the cart and rail together.
void CartBody(Canvas& c) {
  c.Box(4, 10, 2, 10, pal::METAL_SHADE);
  c.Box(2, 9, 5, 2, pal::METAL_SHADE);
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& s) { s.Rect(4, 18, 25, 5); });
  for (const double x : {10.0, 23.0}) {
    c.Ellipse(x, 25, 3, 3);
    c.Fill(pal::PAINT_BLACK);
    c.Box(static_cast<int32_t>(x) - 1, 24, 1, 1, pal::METAL);
  }
}

void CartRail(Canvas& c) {
  c.Box(6, 13, 2, 6, pal::METAL_SHADE);
  c.Box(26, 13, 2, 6, pal::METAL_SHADE);
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) { s.Rect(5, 13, 24, 3); });
}

void Cart(Canvas& c, int32_t frame) {
  switch (frame % 4) {
    case 1:
      c.Antialias(true);
      c.Ellipse(16, 28, 14, 3);
      c.Fill(pal::WithAlpha(pal::OUTLINE, 110));
      return;
    case 2:
      CartRail(c);
      break;
    case 3:
      CartBody(c);
      CartRail(c);
      break;
    default:
      CartBody(c);
      break;
  }
  Finish(c);
}

// ---- the instructor's bicycle ---------------------------------------------------------

// A red bicycle seen from the side, standing beside its rider.
void Bicycle(Canvas& c, int32_t) {
  // The wheels: a tyre round a metal rim and the hub.
  for (const double x : {8.0, 24.0}) {
    c.Ellipse(x, 23, 6, 6);
    c.Fill(pal::PAINT_BLACK);
    c.Ellipse(x, 23, 4, 4);
    c.Fill(pal::METAL);
    c.Box(static_cast<int32_t>(x) - 1, 22, 2, 2, pal::METAL_SHADE);
  }
  // The frame: chain stay, seat tube, top tube and fork.
  c.MoveTo(8, 23);
  c.LineTo(15, 23);
  c.LineTo(12, 14);
  c.LineTo(22, 14);
  c.LineTo(24, 23);
  c.MoveTo(15, 23);
  c.LineTo(22, 14);
  c.Stroke(pal::RED, 2);
  c.Box(9, 11, 6, 2, pal::PAINT_BLACK);  // the saddle
  c.Box(20, 9, 2, 5, pal::METAL_SHADE);  // the stem
  c.Box(19, 9, 6, 2, pal::METAL_SHADE);  // the handlebar
  Finish(c);
}

// ---- the compact work sign ------------------------------------------------------------

// The work sign's icons on a round plate, the plate a little left of the
// point (the sign's gauge follows 21 points right), by the frames the
// floors name: 5 a spanner (the workshop), 6 a flask (the laboratory), 7 a
// hammer (building); the frames before them a gear.
void WorkIcon(Canvas& c, int32_t frame) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.Ellipse(13, 16, 8, 8); });
  switch (frame) {
    case 5:
      c.Save();
      c.Translate(13, 16);
      c.Rotate(-PI / 4);
      c.Rect(-1, -2, 3, 8);
      c.Fill(pal::METAL);
      c.Ellipse(0.5, -3, 3.5, 3.5);
      c.Fill(pal::METAL);
      c.Rect(-0.5, -7, 2, 4);
      c.Fill(pal::NAVY);
      c.Restore();
      break;
    case 6:
      c.Polygon({{11, 10}, {15, 10}, {15, 14}, {18, 21}, {8, 21}, {11, 14}});
      c.Fill(pal::PAPER);
      c.Polygon({{10, 18}, {16, 18}, {17, 20}, {9, 20}});
      c.Fill(pal::GREEN);
      break;
    case 7:
      c.Box(12, 14, 2, 8, pal::WOOD);
      c.Box(8, 10, 10, 4, pal::METAL);
      break;
    default: {
      std::vector<Point> teeth;
      for (int32_t i = 0; i < 16; ++i) {
        const double a = i * PI / 8;
        const double r = i % 2 == 0 ? 6 : 4.5;
        teeth.push_back({13 + r * std::cos(a), 16 + r * std::sin(a)});
      }
      c.Polygon(teeth);
      c.Fill(pal::METAL);
      c.Ellipse(13, 16, 2, 2);
      c.Fill(pal::NAVY);
      break;
    }
  }
  Finish(c);
}

// The work gauge: the screen puts the left cap (0) at x, repeats the track
// (1) from x + 2, puts the right cap (2) at the end less 2 and repeats the
// fill (3) from x + 2 two rows lower. Each record stands 16 points left of
// and above its point, so the caps are the first two columns of their
// cells (the outline, then the cap's inside) and the track and the fill
// run between them. The gauge is 7 rows high from the point, the fill the
// 5 inside.
constexpr int32_t GAUGE_TOP = 16;

void TrackColumns(Canvas& c, int32_t x, int32_t w, Rgba inside) {
  c.Box(x, GAUGE_TOP, w, 7, pal::OUTLINE);
  c.Box(x, GAUGE_TOP + 1, w, 5, inside);
}

void WorkGauge(Canvas& c, int32_t frame) {
  switch (frame % 4) {
    case 0:
      TrackColumns(c, 0, 2, pal::ASPHALT);
      c.Box(0, GAUGE_TOP + 1, 1, 5, pal::OUTLINE);
      return;
    case 1:
      TrackColumns(c, 0, 32, pal::ASPHALT_SHADE);
      return;
    case 2:
      TrackColumns(c, 0, 2, pal::ASPHALT);
      c.Box(1, GAUGE_TOP + 1, 1, 5, pal::OUTLINE);
      return;
    default:
      // Drawn two rows below the track's point: its rows 15 to 19 fall on
      // the track's inside.
      c.Box(0, GAUGE_TOP - 1, 32, 5, pal::GREEN);
      c.Box(0, GAUGE_TOP - 1, 32, 1, pal::WHITE);
      c.Box(0, GAUGE_TOP + 2, 32, 2, pal::GREEN_SHADE);
      return;
  }
}

// ---- the laboratory's progress board --------------------------------------------------

// 0 the board (a plate with a slot), 1 the bar the screen cuts to the
// progress, drawn one point right of and below the board's point, so its
// rows and columns fall one short of the slot's.
constexpr int32_t SLOT_X = 4, SLOT_Y = 13, SLOT_W = 24, SLOT_H = 6;

void LaboBoard(Canvas& c, int32_t frame) {
  if (frame % 2 == 1) {
    c.Box(SLOT_X - 1, SLOT_Y - 1, SLOT_W, SLOT_H, pal::BLUE);
    c.Box(SLOT_X - 1, SLOT_Y - 1, SLOT_W, 1, pal::WHITE);
    c.Box(SLOT_X - 1, SLOT_Y - 1 + SLOT_H - 2, SLOT_W, 2, pal::BLUE_SHADE);
    return;
  }
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) { s.RoundRect(1, 8, 30, 16, 3); });
  c.Box(SLOT_X - 1, SLOT_Y - 1, SLOT_W + 2, SLOT_H + 2, pal::OUTLINE);
  c.Box(SLOT_X, SLOT_Y, SLOT_W, SLOT_H, pal::ASPHALT_SHADE);
  Finish(c);
}

// ---- the pop-up notice ----------------------------------------------------------------

// The notice's plate, drawn at the screen's left edge with the message's
// bottom line on the point: the part on the screen is the cell's right
// half from the middle row down, a paper plate with the style's colour
// band along its left (blue, red, grey and gold over the styles).
void Notice(Canvas& c, int32_t frame) {
  const Material& m = METALS[static_cast<size_t>((frame + 2) % 4)];
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) { s.RoundRect(12, 16, 26, 16, 3); });
  c.Box(14, 18, 3, 12, m.face);
  c.Box(16, 18, 1, 12, m.shade);
  Finish(c);
}

// ---- the history box ------------------------------------------------------------------

// The box behind a history line: the screen puts the left end (0) at x,
// repeats the middle (1) from x + 10 and puts the right end (2) at the end
// less 10. Each record stands 16 points left of its point, so the left end
// takes its cell's columns 4 to 9 (the middle starts at 10) and the right
// end its columns 0 to 13: the box is as long as the screen asks, from 12
// points left of x. It is 16 rows high from the point.
constexpr int32_t BOX_TOP = 16, BOX_H = 16;

void HistoryRows(Canvas& c, int32_t x, int32_t w) {
  c.Box(x, BOX_TOP, w, BOX_H, pal::OUTLINE);
  c.Box(x, BOX_TOP + 1, w, BOX_H - 2, pal::PAPER);
  c.Box(x, BOX_TOP + 1, w, 1, pal::WHITE);
  c.Box(x, BOX_TOP + BOX_H - 3, w, 2, pal::PAPER_SHADE);
}

void HistoryBox(Canvas& c, int32_t frame) {
  switch (frame % 4) {
    case 0:
      HistoryRows(c, 4, 6);
      c.Box(4, BOX_TOP, 1, BOX_H, pal::OUTLINE);
      c.Box(5, BOX_TOP + 1, 2, BOX_H - 2, pal::NAVY);
      return;
    case 2:
      HistoryRows(c, 0, 14);
      c.Box(13, BOX_TOP, 1, BOX_H, pal::OUTLINE);
      c.Box(11, BOX_TOP + 1, 2, BOX_H - 2, pal::PAPER_SHADE);
      return;
    default:
      HistoryRows(c, 0, 32);
      return;
  }
}

// ---- the pictographs ------------------------------------------------------------------

// Yarrow: a sprig with narrow leaves and its flat head of small white
// flowers, swaying a point over the frames.
void Yarrow(Canvas& c, int32_t frame) {
  const int32_t sway = frame % 4 == 1 ? 1 : frame % 4 == 3 ? -1 : 0;
  c.Box(15, 13, 2, 16, pal::GRASS_SHADE);
  // Narrow leaves slanting up from the stem, left and right in turn.
  Piece(c, pal::GRASS, pal::GRASS_SHADE, [](Canvas& s) {
    for (const auto& [y, dir] : std::vector<std::pair<double, double>>{{25, -1}, {21, 1}, {17, -1}}) {
      const double root = dir < 0 ? 15 : 17;
      s.Polygon({{root, y}, {root + dir * 7, y - 4}, {root + dir * 7, y - 2}, {root, y + 2}});
    }
  });
  Piece(c, pal::CLOUD, pal::CLOUD_SHADE, [sway](Canvas& s) {
    for (const double dx : {-6.0, -2.0, 2.0, 6.0}) s.Ellipse(16 + sway + dx, 10 + std::abs(dx) / 3, 3, 3);
  });
  for (const int32_t dx : {-6, -2, 2, 6}) c.Box(16 + sway + dx - 1, 9, 1, 1, pal::GOLD);
  Finish(c);
}

// The medal man: a round head in a cap, a gold medal on its ribbon under
// the chin; the medal glints on frame 2.
void MedalMan(Canvas& c, int32_t frame) {
  Piece(c, pal::SKIN, pal::SKIN_SHADE, [](Canvas& s) { s.Ellipse(16, 13, 8, 8); });
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.Rect(8, 4, 16, 5); });
  c.Box(8, 9, 18, 2, pal::NAVY_SHADE);
  c.Box(12, 13, 2, 2, pal::OUTLINE);
  c.Box(18, 13, 2, 2, pal::OUTLINE);
  c.Polygon({{13, 20}, {19, 20}, {17, 24}, {15, 24}});
  c.Fill(pal::RED);
  Star(c, 16, 26, 4.5, pal::GOLD, pal::GOLD_SHADE);
  if (frame % 4 == 2) c.Box(14, 24, 2, 2, pal::WHITE);
  Finish(c);
}

// The stage mark: a flag on a pin, the flag waving over the frames.
void StageMark(Canvas& c, int32_t frame) {
  const double wave = frame % 2;
  c.Box(11, 6, 2, 22, pal::METAL_SHADE);
  Piece(c, pal::RED, pal::RED_SHADE, [wave](Canvas& s) {
    s.Polygon({{13, 6}, {24, 8 + wave}, {13, 15}});
  });
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& s) { s.Ellipse(12, 28, 5, 2); });
  Finish(c);
}

}  // namespace

std::vector<BankArt> GameArt() {
  // The banks by the game's names for them (the tests hold the numbers to
  // the game's constants).
  return {
      {10, RankBadge},     // RESGAME_GUILD_RANK
      {17, Cart},          // RESGAME_CART
      {44, Bicycle},       // RESGAME_BIKE
      {55, WorkIcon},      // RESGAME_INFOBAR_ICON
      {56, WorkGauge},     // RESGAME_WORK_GAUGE
      {73, LaboBoard},     // RESGAME_LABO_BAR
      {75, Notice},        // RESGAME_NOTICE
      {97, HistoryBox},    // RESGAME_RIREKI
      {81, Yarrow},        // the "yarrow" pictograph
      {100, StageMark},    // the "stg_mark" pictograph
      {109, MedalMan},     // the "medalman" pictograph
  };
}

}  // namespace democontent::art
