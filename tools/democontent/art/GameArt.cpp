// The game pack's pictures the screens draw by bank: the squadron rank's
// badge, the parts cart, the instructor's bicycle, the compact work sign's
// gauge, the laboratory's progress board, the pop-up notice's plate, the
// history box's pieces, the pictographs the texts show (yarrow, the medal
// man and the stage mark), and the base screen's bars with what is laid on
// them (the rank and stamina gauges, the sweep gauge, the bottom bar's and
// the work sign's icons, the stamina's full mark, the arena pane), the
// character card's kind mark, the pupils' training hall behind them, the
// empty places on their stage, the
// painter at work with the colours' swatches, the quest rows' rank bar,
// the coach on the runway and the builder at work on the base's rooms
// (walking, building, stamping a room down, hanging from the winch's rope
// and working the winch). Every other bank keeps the neutral frame.
//
// A record is a cell centred on the point the screen draws it at, so a
// piece that the screen lays out from its top left corner stands in the
// cell's lower right, and pieces drawn side by side are laid out where the
// screen's steps put them (see each piece); but the bars and their pieces
// are pictures of their own size standing from their corners (the
// archive's `tiles`).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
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

// ---- the bottom bar's icons and the compact work sign ------------------------------

// The icons stand from their corners, ICON wide and high (the salvage mark
// narrower, its count written just right of it): 0 the store (a crate),
// 1 the store over its limit (the crate with its load heaped over the
// rim), 2 the aircraft, 3 the salvage (a crane's hook), 4 a laboratory
// with nothing to do (an empty flask); then the work sign's icons on a
// round plate by the frames the floors name: 5 a spanner (the workshop), 6
// a flask (the laboratory), 7 a hammer (building). The work sign puts its
// gauge a point right of the icon.
constexpr PictureSize ICON{20, 16};
constexpr PictureSize SALVAGE_ICON{11, 16};

void Crate(Canvas& c, int32_t x, int32_t y) {
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [x, y](Canvas& s) { s.Rect(x, y + 3, 16, 9); });
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [x, y](Canvas& s) { s.Rect(x - 1, y, 18, 3); });
  for (const int32_t dx : {5, 10}) c.Box(x + dx, y + 4, 1, 7, pal::WOOD_SHADE);
}

void WorkPlate(Canvas& c) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.Ellipse(8, 8, 7, 7); });
}

void BarIcon(Canvas& c, int32_t frame) {
  switch (frame) {
    case 0:
      Crate(c, 2, 3);
      break;
    case 1:
      // Drawn two points left of and a point above the plain crate: the
      // heap rises over the rim, a red band warns.
      Crate(c, 2, 4);
      Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.Ellipse(7, 3, 4, 3); });
      Piece(c, pal::BLUE, pal::BLUE_SHADE, [](Canvas& s) { s.Polygon({{11, 4}, {16, 0}, {18, 3}, {14, 6}}); });
      c.Box(3, 11, 14, 2, pal::RED);
      break;
    case 2:
      Plane(c, 1, 8, 18, pal::METAL, pal::BLUE);
      break;
    case 3:
      c.Box(4, 0, 2, 5, pal::METAL_SHADE);
      c.Box(2, 4, 6, 2, pal::GOLD);
      c.MoveTo(5, 6);
      c.LineTo(5, 11);
      c.CurveTo(5, 14.5, 9.5, 14.5, 9.5, 11);
      c.Stroke(pal::METAL, 2);
      break;
    case 4:
      WorkPlate(c);
      c.Polygon({{6, 3}, {10, 3}, {10, 7}, {13, 13}, {3, 13}, {6, 7}});
      c.Fill(pal::GREY);
      c.Box(5, 11, 6, 1, pal::GREY_SHADE);
      break;
    case 5:
      WorkPlate(c);
      c.Save();
      c.Translate(8, 8);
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
      WorkPlate(c);
      c.Polygon({{6, 2}, {10, 2}, {10, 6}, {13, 13}, {3, 13}, {6, 6}});
      c.Fill(pal::PAPER);
      c.Polygon({{5, 10}, {11, 10}, {12, 12}, {4, 12}});
      c.Fill(pal::GREEN);
      break;
    default:
      WorkPlate(c);
      c.Box(7, 6, 2, 8, pal::WOOD);
      c.Box(3, 2, 10, 4, pal::METAL);
      break;
  }
  Finish(c);
}

// ---- the base screen's bars ---------------------------------------------------------

// Every bar stands from its corner across the 240 points of the design
// width: the top bar (25 high, the play area starts under it), the bottom
// bar (24 high, at the view's height less 24) and the bar that takes its
// place when an aircraft or a member is pointed at (26 high, two rows over
// it). Numbers and icons are laid on them at fixed places; the bars keep
// recessed slots and plates where those go.
constexpr int32_t BAR_WIDTH = 240;
constexpr PictureSize TOP_BAR{BAR_WIDTH, 25};
constexpr PictureSize BOTTOM_BAR{BAR_WIDTH, 24};
constexpr PictureSize INFO_BAR{BAR_WIDTH, 26};
constexpr PictureSize HANGAR_STRIP{72, 18};

// A slot sunk into a bar: the outline round a darker inside.
void Slot(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, Rgba inside) {
  c.Box(x, y, w, h, pal::OUTLINE);
  c.Box(x + 1, y + 1, w - 2, h - 2, inside);
}

// The navy band of a bar: the highlight along its top, the shade along
// its foot, the outline on the side that meets the play area.
void Band(Canvas& c, bool outlineBelow) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::NAVY);
  const int32_t top = outlineBelow ? 0 : 1;
  if (!outlineBelow) c.Box(0, 0, w, 1, pal::OUTLINE);
  c.Box(0, top, w, 1, pal::BLUE);
  c.Box(0, h - (outlineBelow ? 4 : 3), w, 3, pal::NAVY_SHADE);
  if (outlineBelow) c.Box(0, h - 1, w, 1, pal::OUTLINE);
}

// The top bar: the rank's star, the rank gauge's slot (under the rank's
// digits, from x 9), the stamina column's slot (x 56), the small clock's
// plate (x 86 to 115) and the money's plate with its coin (from x 150).
void TopBar(Canvas& c, int32_t) {
  Band(c, true);
  Canvas star(c.Width(), c.Height());
  Star(star, 9, 8, 6, pal::GOLD, pal::GOLD_SHADE);
  Finish(star);
  c.Draw(star, 0, 0);
  Slot(c, 9, 15, 40, 7, pal::ASPHALT_SHADE);
  Slot(c, 56, 4, 7, 18, pal::ASPHALT_SHADE);
  Slot(c, 86, 2, 30, 11, pal::NAVY_SHADE);
  Slot(c, 150, 3, 88, 18, pal::NAVY_SHADE);
  Canvas coin(c.Width(), c.Height());
  Coin(coin, 158, 12, 5);
  Finish(coin);
  c.Draw(coin, 0, 0);
}

// The rank gauge's fill, cut to the points won towards the next rank: a
// gold band the same along each row, so any cut ends clean.
constexpr PictureSize RANK_FILL{38, 5};
void RankFill(Canvas& c, int32_t) {
  c.Box(0, 0, c.Width(), c.Height(), pal::GOLD);
  c.Box(0, 0, c.Width(), 1, pal::WHITE);
  c.Box(0, c.Height() - 2, c.Width(), 2, pal::GOLD_SHADE);
}

// The stamina column: a green piece the same on every row, repeated up
// from the slot's foot as far as the stamina reaches.
constexpr PictureSize STAMINA_COLUMN{5, 16};
void StaminaColumn(Canvas& c, int32_t) {
  c.Box(0, 0, 5, c.Height(), pal::GREEN);
  c.Box(0, 0, 1, c.Height(), pal::WHITE);
  c.Box(3, 0, 2, c.Height(), pal::GREEN_SHADE);
}

// The stamina's full mark beside the clock: a green pill with a bolt.
constexpr PictureSize FULL_MARK{20, 8};
void FullMark(Canvas& c, int32_t) {
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [](Canvas& s) { s.RoundRect(1, 1, 18, 6, 3); });
  c.Polygon({{11, 1}, {7, 4.5}, {10, 4.5}, {9, 7}, {13, 3.5}, {10, 3.5}});
  c.Fill(pal::GOLD);
  Finish(c);
}

// The bar of what the cursor points at: a slot for the aircraft type's
// icon (at x 8), a strip for the name (from x 28) and a panel on the right
// for the label and its gauge, or the level and the experience gauge.
void InfoBar(Canvas& c, int32_t) {
  Band(c, false);
  Slot(c, 6, 5, 20, 16, pal::NAVY_SHADE);
  Slot(c, 26, 4, 100, 18, pal::NAVY_SHADE);
  Slot(c, 144, 4, 94, 18, pal::NAVY_SHADE);
}

// The bottom bar: three raised panels over the three places a tap opens
// (the store to x 86, the aircraft to x 180, the lab work to the end).
void BottomBar(Canvas& c) {
  Band(c, false);
  Canvas panels(c.Width(), c.Height());
  for (const auto& [x, w] : {std::pair{2, 82}, std::pair{88, 90}, std::pair{182, 56}}) {
    Piece(panels, pal::BLUE, pal::BLUE_SHADE, [x = x, w = w](Canvas& s) { s.RoundRect(x, 3, w, 19, 3); });
    panels.Box(x + 3, 4, w - 6, 1, pal::SKY_LOW);
  }
  Finish(panels);
  c.Draw(panels, 0, 0);
}

// The hangar strip under the top bar, behind the aircraft count: a navy
// tab from the left edge, rounded at its right end.
void HangarStrip(Canvas& c) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.RoundRect(-6, 0, 77, 17, 5); });
  c.Box(0, 1, 66, 1, pal::BLUE);
  Finish(c);
}

void BarPieces(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    BottomBar(c);
  } else {
    HangarStrip(c);
  }
}

// The store's sweep gauge under the counts: 0 its frame, 1 the fill the
// screen cuts to the time left (laid a point right of and below the
// frame's corner, on its inside).
constexpr PictureSize SWEEP_FRAME{56, 5};
constexpr PictureSize SWEEP_FILL{54, 3};
void SweepGauge(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    Slot(c, 0, 0, c.Width(), c.Height(), pal::ASPHALT_SHADE);
    return;
  }
  c.Box(0, 0, c.Width(), 3, pal::GOLD);
  c.Box(0, 0, c.Width(), 1, pal::WHITE);
  c.Box(0, 2, c.Width(), 1, pal::GOLD_SHADE);
}

// The arena pane under the top bar: the cup at its left, the score after
// it; with a challenger (frame 1) it runs on to a red field marked "VS"
// where the challenger's head shows.
constexpr PictureSize ARENA_PANE{50, 14};
constexpr PictureSize ARENA_PANE_VS{100, 14};
void ArenaPane(Canvas& c, int32_t frame) {
  const bool vs = frame % 2 == 1;
  const int32_t w = c.Width();
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [w](Canvas& s) { s.RoundRect(-5, 1, w + 3, 12, 4); });
  if (vs) {
    Piece(c, pal::RED, pal::RED_SHADE, [w](Canvas& s) { s.RoundRect(56, 2, w - 59, 10, 3); });
  }
  Finish(c);
  if (vs) {
    Glyph(c, 'V', 60, 4, 5, 6, 1, pal::WHITE);
    Glyph(c, 'S', 67, 4, 4, 6, 1, pal::WHITE);
  }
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

// ---- the character card --------------------------------------------------------

// The kind of a character, pinned on the portrait box's top edge: drawn at
// half size centred on its point, so a round badge of 16 points: 0 the
// player's own pilot (a gold star on the house blue), 1 a pupil (a sprout
// on green), 2 a mercenary (a coin on red, paid by the sortie).
void KindMark(Canvas& c, int32_t frame) {
  HalfScaled(c, [frame](Canvas& h) {
    const int32_t kind = frame % 3;
    static const Material kBadges[] = {{pal::BLUE, pal::BLUE_SHADE},
                                       {pal::GREEN, pal::GREEN_SHADE},
                                       {pal::RED, pal::RED_SHADE}};
    const Material& m = kBadges[kind];
    Piece(h, m.face, m.shade, [](Canvas& s) { s.Ellipse(8, 8, 7, 7); });
    if (kind == 0) {
      Star(h, 8, 8.5, 6, pal::GOLD, pal::GOLD_SHADE);
    } else if (kind == 1) {
      h.Box(7, 7, 2, 6, pal::WHITE);
      h.Polygon({{7, 9}, {2, 7}, {3, 5}, {7, 7}});
      h.Fill(pal::WHITE);
      h.Polygon({{9, 8}, {10, 4}, {14, 3}, {13, 6}});
      h.Fill(pal::WHITE);
    } else {
      Coin(h, 8, 8, 5);
    }
    Finish(h);
  });
}

// The pupils' training hall, seen through the portrait box and behind the
// pupil manager's stage, laid out from its top left corner: a plastered
// wall over a wooden dado, windows of sky every 64 points, a target chart
// and a blackboard with a chalk aircraft on it and a plank floor from row 27 (the people
// stand on row 35). The card shows 60 points of it from column 40, 15
// points further on for each later pupil.
constexpr PictureSize TRAINING_HALL{256, 40};
constexpr int32_t HALL_FLOOR = 27;

void TrainingHall(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  // The wall: plaster, a beam along the top, the dado along its foot.
  c.Box(0, 0, w, HALL_FLOOR, pal::PAPER);
  c.Box(0, 0, w, 3, pal::WOOD);
  c.Box(0, 3, w, 1, pal::WOOD_SHADE);
  c.Box(0, 4, w, 1, pal::PAPER_SHADE);
  c.Box(0, 19, w, HALL_FLOOR - 19, pal::WOOD);
  c.Box(0, 19, w, 1, pal::PAPER_SHADE);
  for (int32_t x = 6; x < w; x += 12) c.Box(x, 20, 1, HALL_FLOOR - 20, pal::WOOD_SHADE);
  // The windows: sky in a metal frame with a cross bar, a sill below.
  for (int32_t x = 10; x + 22 <= w; x += 64) {
    if (x >= 60 && x < 110) continue;  // the blackboard's place
    c.Box(x - 1, 6, 22, 12, pal::METAL_SHADE);
    c.Rect(x, 7, 20, 10);
    c.FillLinear(0, 7, 0, 17, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
    c.Box(x + 3, 9, 5, 2, pal::CLOUD);
    c.Box(x + 9, 7, 2, 10, pal::METAL_SHADE);
    c.Box(x - 2, 17, 24, 2, pal::WOOD_SHADE);
  }
  // A chart pinned beside the board: a target's rings.
  c.Box(45, 7, 13, 11, pal::PAPER_SHADE);
  c.Box(46, 8, 11, 9, pal::WHITE);
  c.Box(48, 9, 7, 7, pal::RED);
  c.Box(50, 11, 3, 3, pal::WHITE);
  c.Box(51, 12, 1, 1, pal::RED);
  // The blackboard in its wooden frame: a chalk aircraft and an arrow.
  c.Box(66, 6, 40, 14, pal::WOOD_SHADE);
  c.Box(67, 7, 38, 11, pal::PAINT_BLACK);
  c.Box(67, 17, 38, 1, pal::PAINT_BLACK_SHADE);
  c.Box(72, 11, 14, 2, pal::WHITE);       // the body, nose to the right
  c.Box(72, 8, 2, 3, pal::WHITE);         // the tail fin
  c.Box(80, 10, 3, 1, pal::WHITE);        // the canopy
  c.Box(77, 13, 6, 1, pal::WHITE);        // the wing
  c.Box(87, 9, 1, 6, pal::WHITE);         // the propeller
  c.Box(91, 13, 9, 1, pal::GREY);         // the flight path
  c.Box(98, 12, 1, 3, pal::GREY);
  c.Box(64, 19, 44, 1, pal::WOOD_SHADE);  // the chalk ledge
  // The floor: planks running across, their joints staggered.
  c.Box(0, HALL_FLOOR, w, h - HALL_FLOOR, pal::WOOD);
  c.Box(0, HALL_FLOOR, w, 1, pal::OUTLINE);
  c.Box(0, HALL_FLOOR + 1, w, 1, pal::PAPER_SHADE);
  for (int32_t y = HALL_FLOOR + 5, row = 0; y < h; y += 4, ++row) {
    c.Box(0, y, w, 1, pal::WOOD_SHADE);
    for (int32_t x = (row % 2) * 20 + 8; x < w; x += 40) c.Box(x, y - 3, 1, 3, pal::WOOD_SHADE);
  }
}

// ---- the quest rows' rank bar ------------------------------------------------------

// The bar an adventure or escort row shows the squadron rank's progress
// on, drawn at half size from its corner: a navy plate with a sunk slot
// whose inside (8, 14) to (45, 18) takes the rank gauge's fill and the
// full mark's white 36 by 5 from (7, 13); the up mark stands over its
// middle. Its strokes are two pixels, one point on the screen.
constexpr PictureSize RANK_BAR{52, 24};

void RankBar(Canvas& c, int32_t) {
  c.Box(0, 6, 52, 18, pal::OUTLINE);
  c.Box(2, 8, 48, 14, pal::NAVY);
  c.Box(2, 8, 48, 2, pal::BLUE);
  c.Box(2, 20, 48, 2, pal::NAVY_SHADE);
  c.Box(6, 12, 42, 9, pal::OUTLINE);
  c.Box(8, 14, 38, 5, pal::ASPHALT_SHADE);
}


// ---- the paint shop and the pupils' stage -----------------------------------------

// A person of these banks stands on the bottom of a picture 32 wide, its
// place two rows below the feet' last row, as the hangar's people do.
constexpr PictureSize PERSON{32, 36};
constexpr PicturePoint PERSON_FOOT{16, 33};

// A colour's swatch, 14 points square from its corner: a paint pot of the
// paint of that id with a drop over its rim.
constexpr PictureSize SWATCH{14, 14};

void Swatch(Canvas& c, int32_t frame) {
  const pal::Paint& p = pal::PAINTS[static_cast<size_t>(frame) % 8];
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) { s.Rect(1, 4, 12, 9); });
  Piece(c, p.face, p.shade, [](Canvas& s) { s.Rect(1, 1, 12, 5); });
  c.Box(3, 2, 4, 1, pal::WHITE);
  Piece(c, p.face, p.shade, [](Canvas& s) { s.Rect(9, 5, 2, 4); });
  c.Box(3, 8, 6, 3, pal::METAL_SHADE);
  Finish(c);
}

// The painter at work, facing left with a spray gun held out: a white
// smock under a red beret, the mist of paint puffing from the nozzle in
// four steps.
void Painting(Canvas& c, int32_t frame) {
  const int32_t step = frame % 4;
  const int32_t b = step % 2;
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [b](Canvas& k) {
    k.Rect(13, 23 + b, 4, 7 - b);
    k.Rect(18, 23 + b, 4, 7 - b);
  });
  c.Box(11, 30, 6, 3, pal::PAINT_BLACK);
  c.Box(18, 30, 5, 3, pal::PAINT_BLACK);
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [b](Canvas& k) { k.RoundRect(12, 12 + b, 11, 13, 3); });
  c.Box(14, 19 + b, 7, 1, pal::PAPER_SHADE);
  Piece(c, pal::SKIN, pal::SKIN_SHADE, [b](Canvas& k) { k.Ellipse(17, 8 + b, 4.5, 4.5); });
  Piece(c, pal::RED, pal::RED_SHADE, [b](Canvas& k) { k.Ellipse(18, 4 + b, 5, 2.5); });
  c.Box(14, 8 + b, 1, 2, pal::OUTLINE);
  // The arm and the gun held out at shoulder height.
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [b](Canvas& k) { k.Rect(9, 15 + b, 8, 3); });
  c.Box(7, 15 + b, 2, 3, pal::SKIN);
  Piece(c, pal::METAL, pal::METAL_SHADE, [b](Canvas& k) {
    k.Rect(3, 13 + b, 6, 3);
    k.Rect(6, 16 + b, 2, 3);
  });
  // The mist: soft puffs growing from the nozzle.
  c.Antialias(true);
  for (int32_t i = 0; i <= step; ++i) {
    c.Ellipse(2.0 - 1.5 * i, 14.5 + b + (i % 2 == 0 ? -0.5 : 0.5), 1.0 + 0.6 * i, 1.0 + 0.6 * i);
    c.Fill(pal::WithAlpha(pal::CLOUD, static_cast<uint8_t>(200 - 40 * i)));
  }
}

// An empty place on the pupils' stage: a mat on the floor and the dashed
// outline of a person who could stand there.
// The current pupil's ring at its feet, widening and narrowing over its
// four frames.
constexpr PictureSize WINGMAN_CURSOR{32, 12};
constexpr PicturePoint WINGMAN_CURSOR_CENTRE{16, 6};
void WingmanCursor(Canvas& c, int32_t frame) {
  const double rx = 9 + (frame == 2 ? 2 : frame % 2);
  c.Antialias(true);
  c.Ellipse(WINGMAN_CURSOR_CENTRE.x, WINGMAN_CURSOR_CENTRE.y, rx, 3);
  c.Stroke(pal::GOLD_SHADE, 3);
  c.Ellipse(WINGMAN_CURSOR_CENTRE.x, WINGMAN_CURSOR_CENTRE.y, rx, 3);
  c.Stroke(pal::GOLD, 1.5);
  c.Antialias(false);
}

void WingmanSpace(Canvas& c, int32_t) {
  c.Antialias(true);
  c.Ellipse(16, 32, 8, 2);
  c.Fill(pal::WithAlpha(pal::OUTLINE, 80));
  c.Antialias(false);
  for (int32_t y = 6; y < 31; y += 3) {
    const int32_t half = y < 14 ? 4 : 6;
    c.Box(16 - half, y, 1, 2, pal::GREY_SHADE);
    c.Box(16 + half - 1, y, 1, 2, pal::GREY_SHADE);
  }
  c.Box(13, 5, 6, 1, pal::GREY_SHADE);
  c.Box(11, 14, 2, 1, pal::GREY_SHADE);
  c.Box(19, 14, 2, 1, pal::GREY_SHADE);
  c.Box(10, 30, 12, 1, pal::GREY_SHADE);
}

// ---- the coach and the builder ------------------------------------------------------

// The coach on the special training's runway strip, standing on its
// ground line beside the pilot: facing the viewer, one arm raised to urge
// the pilot on. Drawn as the coach's resident sheet draws the coach.
void Coach(Canvas& c, int32_t) { DrawResidentFigure(c, 0, 1, COACH_SHEET, 0, 1, 0); }

// The builder's pictures stand on the room's floor by the row under the
// shoes, two rows below the feet' last row as the paint shop's painter
// does; they are wider than the figure's 32 x 32 box (laid out from the
// picture's column WORKER_X, its feet on the box's row 30) for the hammer
// held out before it.
constexpr PictureSize WORKER{40, 36};
constexpr PicturePoint WORKER_FOOT{20, 33};
constexpr int32_t WORKER_X = 4;
constexpr int32_t WORKER_TOP = 2;

// Facings of DrawResidentFigure.
constexpr int32_t TO_VIEWER = 0;
constexpr int32_t TO_LEFT = 3;

// What a figure holds, drawn on a layer of its own with its own outline
// and laid over the figure (already outlined).
void Held(Canvas& c, const std::function<void(Canvas&)>& draw) {
  Canvas layer(c.Width(), c.Height());
  draw(layer);
  Finish(layer);
  c.Draw(layer, 0, 0);
}

void Builder(Canvas& c, int32_t facing, int32_t pose, int32_t step, int32_t rise = 0) {
  DrawResidentFigure(c, WORKER_X, WORKER_TOP - rise, BUILDER_SHEET, facing, pose, step);
}

// Walking to the room from its right, turned left: the feet in turn.
void BuilderWalk(Canvas& c, int32_t frame) {
  constexpr std::array<int32_t, 4> STEPS{1, 0, 2, 0};
  Builder(c, TO_LEFT, 0, STEPS[static_cast<size_t>(frame % 4)]);
}

// Building with a hammer, turned left to the room: the hammer lifted over
// the head in both hands for three frames and struck out in front for
// three, a spark where it lands, five times; the last frame the builder
// done, facing the viewer with the hammer held up, for the finish.
constexpr int32_t HAMMER_BEAT = 6;
constexpr int32_t HAMMER_BLOWS = 5;
constexpr int32_t BUILD_FRAMES = HAMMER_BEAT * HAMMER_BLOWS + 1;

// The hammer's handle and its head (a metal block across the handle's end).
void HammerUp(Canvas& c, int32_t hx, int32_t hy) {
  c.Box(hx, hy - 4, 2, 4, pal::WOOD);
  Piece(c, pal::METAL, pal::METAL_SHADE, [hx, hy](Canvas& k) { k.Rect(hx - 2, hy - 7, 6, 3); });
}

void BuilderBuild(Canvas& c, int32_t frame) {
  if (frame >= BUILD_FRAMES - 1) {
    // The raised right hand on the box's columns 22 and 23, rows 11 and 12.
    Builder(c, TO_VIEWER, 1, 0);
    Held(c, [](Canvas& h) { HammerUp(h, WORKER_X + 22, WORKER_TOP + 11); });
    return;
  }
  const int32_t beat = frame % HAMMER_BEAT;
  if (beat < HAMMER_BEAT / 2) {
    // Both hands over the head (the box's columns 15 and 16, rows 3 and 4).
    Builder(c, TO_LEFT, 4, 0);
    Held(c, [](Canvas& h) { HammerUp(h, WORKER_X + 15, WORKER_TOP + 3); });
    return;
  }
  // Struck: the front hand out before the body (the box's columns 4 and 5,
  // rows 19 and 20), the handle forward from it, the head down across it.
  Builder(c, TO_LEFT, 3, 0);
  const int32_t hx = WORKER_X + 4, hy = WORKER_TOP + 19;
  Held(c, [hx, hy](Canvas& h) {
    h.Box(hx - 4, hy, 4, 2, pal::WOOD);
    Piece(h, pal::METAL, pal::METAL_SHADE, [hx, hy](Canvas& k) { k.Rect(hx - 7, hy - 2, 3, 6); });
  });
  if (beat == HAMMER_BEAT / 2) Sparkle(c, hx - 7, hy + 1, 3, pal::GOLD);
}

// Tearing a room down: the builder jumps and stamps on its floor, turned
// left, dust puffing from under the feet as they land, five times, then
// stands still.
constexpr int32_t STAMP_BEAT = 6;
constexpr int32_t STAMP_FRAMES = STAMP_BEAT * 5;

void BuilderStamp(Canvas& c, int32_t frame) {
  if (frame >= STAMP_FRAMES - 1) {
    Builder(c, TO_LEFT, 0, 0);
    return;
  }
  // The rise over the beat: crouched, up, up high, down, landed twice.
  constexpr std::array<int32_t, STAMP_BEAT> RISE{0, 2, 3, 1, 0, 0};
  constexpr std::array<int32_t, STAMP_BEAT> STEP{0, 1, 1, 1, 0, 0};
  const auto beat = static_cast<size_t>(frame % STAMP_BEAT);
  Builder(c, TO_LEFT, 2, STEP[beat], RISE[beat]);
  if (beat < 4) return;
  // The dust, spreading on the second frame.
  c.Antialias(true);
  const double spread = beat == 4 ? 0 : 2;
  for (const double dx : {-1.0, 1.0}) {
    c.Ellipse(WORKER_FOOT.x + dx * (7 + spread), WORKER_FOOT.y - 2, 2.5 + spread / 2, 1.5 + spread / 4);
    c.Fill(pal::WithAlpha(pal::PAPER_SHADE, static_cast<uint8_t>(beat == 4 ? 220 : 150)));
  }
  c.Antialias(false);
}

// The winch the expansion lowers and raises a room with, on its place:
// frame 0 its head, a drum on a trestle, the rope coming down onto the
// drum's top at the place and the trestle's feet on the room's floor 15
// points lower; frame 1 a piece of the rope, standing on the place and
// as high as the step the screen repeats it upwards by (its record's
// height), the same on every row so the pieces join.
constexpr PictureSize WINCH{18, 17};
constexpr PicturePoint WINCH_ROPE{9, 0};
constexpr PictureSize ROPE{4, 8};
constexpr PicturePoint ROPE_FOOT{2, 8};
// The drum's axle, at its right end, from the place: the builder's crank
// turns on it.
constexpr PicturePoint WINCH_AXLE{7, 4};
// The room's floor under the place.
constexpr int32_t WINCH_FLOOR = 15;

void Winch(Canvas& c, int32_t frame) {
  if (frame % 2 == 1) {
    c.Box(0, 0, 1, ROPE.height, pal::OUTLINE);
    c.Box(1, 0, 1, ROPE.height, pal::WOOD);
    c.Box(2, 0, 1, ROPE.height, pal::WOOD_SHADE);
    c.Box(3, 0, 1, ROPE.height, pal::OUTLINE);
    return;
  }
  // The trestle's legs, the drum over them with the rope wound on it.
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) {
    k.Polygon({{3, 15}, {6, 15}, {9, 6}, {8, 5}});
    k.Polygon({{12, 15}, {15, 15}, {10, 5}, {9, 6}});
  });
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.RoundRect(3, 1, 12, 8, 2); });
  for (int32_t x = 5; x < 14; x += 2) c.Box(x, 2, 1, 6, pal::WOOD);
  Finish(c);
}

// The builder hanging by both hands from a bar on the rope's end, gripped
// just under the place, the legs dangling below.
constexpr PictureSize HANGING{32, 36};
constexpr PicturePoint HANGING_GRIP{16, 1};

void BuilderHanging(Canvas& c, int32_t) {
  // The hands reach up to the box's rows 3 and 4, on columns 5 and 25.
  DrawResidentFigure(c, 0, 0, BUILDER_SHEET, TO_VIEWER, 4, 1);
  Held(c, [](Canvas& h) {
    Piece(h, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(3, 3, 26, 2); });
    h.Box(15, 0, 2, 3, pal::WOOD);
  });
  for (const int32_t hx : {5, 25}) c.Box(hx, 3, 2, 2, pal::SKIN_TAN);
}

// The builder working the winch beside it, standing on the room's floor
// to its right, turned left, the front hand on the crank whose handle goes
// round the drum's axle a quarter turn a frame; the winch's head, drawn
// over it, stands on the same place.
constexpr PictureSize WINDER{44, 36};
constexpr PicturePoint WINDER_ROPE{6, 18};

void BuilderWinch(Canvas& c, int32_t frame) {
  constexpr std::array<std::array<int32_t, 2>, 4> CRANK{{{0, -2}, {-2, 0}, {0, 2}, {2, 0}}};
  const auto& k = CRANK[static_cast<size_t>(frame % 4)];
  const int32_t ax = WINDER_ROPE.x + WINCH_AXLE.x, ay = WINDER_ROPE.y + WINCH_AXLE.y;
  // The crank under the hand, its handle a knob at the arm's end.
  Held(c, [ax, ay, &k](Canvas& h) {
    h.Box(std::min(ax, ax + k[0]), std::min(ay, ay + k[1]), std::abs(k[0]) + 2, std::abs(k[1]) + 2, pal::METAL_SHADE);
    h.Box(ax + k[0], ay + k[1], 2, 2, pal::METAL);
  });
  // The figure's hand held out (its box's columns 4 and 5, rows 19 and
  // 20) at the axle, its feet (the box's row 30) on the floor.
  DrawResidentFigure(c, ax - 4, WINDER_ROPE.y + WINCH_FLOOR - 31, BUILDER_SHEET, TO_LEFT, 3, frame % 2);
}

}  // namespace

std::vector<BankArt> GameArt() {
  // The banks by the game's names for them (the tests hold the numbers to
  // the game's constants).
  return {
      {10, RankBadge},     // RESGAME_GUILD_RANK
      {17, Cart},          // RESGAME_CART
      {44, Bicycle},       // RESGAME_BIKE
      {56, WorkGauge},     // RESGAME_WORK_GAUGE
      {73, LaboBoard},     // RESGAME_LABO_BAR
      {75, Notice},        // RESGAME_NOTICE
      {97, HistoryBox},    // RESGAME_RIREKI
      {81, Yarrow},        // the "yarrow" pictograph
      {100, StageMark},    // the "stg_mark" pictograph
      {109, MedalMan},     // the "medalman" pictograph
      {15, KindMark},      // the character card's kind mark
      // The paint shop's painter at work and the colours' swatches.
      BankArt::Anchored(50, Painting, [](int32_t) { return PERSON; }, [](int32_t) { return PERSON_FOOT; }),
      BankArt::Anchored(72, Swatch, [](int32_t) { return SWATCH; }, [](int32_t) { return PicturePoint{}; }),
      // The pupils' stage: an empty place.
      BankArt::Anchored(52, WingmanCursor, [](int32_t) { return WINGMAN_CURSOR; },
                        [](int32_t) { return WINGMAN_CURSOR_CENTRE; }),
      BankArt::Anchored(51, WingmanSpace, [](int32_t) { return PERSON; }, [](int32_t) { return PERSON_FOOT; }),
      // The coach on the runway strip and the builder at the rooms.
      BankArt::Anchored(43, Coach, [](int32_t) { return PERSON; }, [](int32_t) { return PERSON_FOOT; }),
      BankArt::Anchored(46, BuilderStamp, [](int32_t) { return WORKER; }, [](int32_t) { return WORKER_FOOT; }),
      BankArt::Anchored(48, BuilderWalk, [](int32_t) { return WORKER; }, [](int32_t) { return WORKER_FOOT; }),
      BankArt::Anchored(49, BuilderBuild, [](int32_t) { return WORKER; }, [](int32_t) { return WORKER_FOOT; }),
      BankArt::Anchored(57, BuilderHanging, [](int32_t) { return HANGING; }, [](int32_t) { return HANGING_GRIP; }),
      BankArt::Anchored(58, BuilderWinch, [](int32_t) { return WINDER; }, [](int32_t) { return WINDER_ROPE; }),
      BankArt::Anchored(59, Winch, [](int32_t f) { return f % 2 == 0 ? WINCH : ROPE; },
                        [](int32_t f) { return f % 2 == 0 ? WINCH_ROPE : ROPE_FOOT; }),
      // The pupils' place, from its top left corner.
      BankArt::Anchored(62, TrainingHall, [](int32_t) { return TRAINING_HALL; }, [](int32_t) { return PicturePoint{}; }),
      // The quest rows' rank bar, from its top left corner.
      BankArt::Anchored(104, RankBar, [](int32_t) { return RANK_BAR; }, [](int32_t) { return PicturePoint{}; }),
      // The base screen's bars and what is laid on them, from their corners.
      BankArt::Sized(1, TopBar, [](int32_t) { return TOP_BAR; }),
      BankArt::Sized(11, RankFill, [](int32_t) { return RANK_FILL; }),
      BankArt::Sized(13, StaminaColumn, [](int32_t) { return STAMINA_COLUMN; }),
      BankArt::Sized(16, InfoBar, [](int32_t) { return INFO_BAR; }),
      BankArt::Sized(53, SweepGauge, [](int32_t f) { return f % 2 == 0 ? SWEEP_FRAME : SWEEP_FILL; }),
      BankArt::Sized(54, BarPieces, [](int32_t f) { return f % 2 == 0 ? BOTTOM_BAR : HANGAR_STRIP; }),
      BankArt::Sized(55, BarIcon, [](int32_t f) { return f == 3 ? SALVAGE_ICON : ICON; }),  // RESGAME_INFOBAR_ICON
      BankArt::Sized(77, FullMark, [](int32_t) { return FULL_MARK; }),
      BankArt::Sized(111, ArenaPane, [](int32_t f) { return f % 2 == 0 ? ARENA_PANE : ARENA_PANE_VS; }),
  };
}

}  // namespace democontent::art
