// The hangar scene's pictures: the building's roof over the scene's top,
// its back wall tiled down the scene, the floors of the table's rooms and
// the scaffold of one being built, the touch mark over a floor, the
// aircraft bay's empty stands, the workshop's mechanic, stand, part plate
// and sparks, the laboratory's host, machinery, spark and roll-down
// screen, the work sign and the laboratory's labels.
//
// The scene is laid out in points, one pixel a point: a floor is a cell of
// 190 by 80 whose floor line (where its people and aircraft stand) lies 70
// points below the cell's top, 10 above the next row; so the floors'
// pictures, the back wall and the machinery stand on that line by a point
// of their own (BankArt::Anchored).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// ---- the scene's geometry -------------------------------------------------

// A floor's cell and the point of it its records stand on.
constexpr int32_t FLOOR_W = 190;
constexpr int32_t FLOOR_H = 80;
constexpr int32_t FLOOR_X = FLOOR_W / 2;
constexpr int32_t FLOOR_LINE = 70;
// The deck's top (the floor the room stands on) and its front edge.
constexpr int32_t DECK_TOP = 66;
constexpr int32_t DECK_FRONT = 72;
// The scene's width, the back wall's rows (one floor's height, its record
// from its top left) and the roof: from the scene's top down to its
// record's place 50 points lower, and a little past the first floor's top.
constexpr int32_t SCENE_W = 2 * FLOOR_W;
constexpr int32_t WALL_H = FLOOR_H;
constexpr int32_t ROOF_PLACE = 50;
constexpr int32_t ROOF_H = 64;
// A person of the scene stands on the bottom of a picture 32 wide, the
// place two rows below the feet' last row.
constexpr int32_t PERSON_W = 32;
constexpr int32_t PERSON_H = 36;
constexpr int32_t PERSON_FOOT = 33;
// A sprite of a cell of its own.
constexpr int32_t CELL = 32;

PictureSize FloorSize(int32_t) { return {FLOOR_W, FLOOR_H}; }
PicturePoint FloorOrigin(int32_t) { return {FLOOR_X, FLOOR_LINE}; }
PictureSize PersonSize(int32_t) { return {PERSON_W, PERSON_H}; }
PicturePoint PersonOrigin(int32_t) { return {PERSON_W / 2, PERSON_FOOT}; }

BankArt FloorBank(int32_t bank, BankArt::Draw draw) {
  return BankArt::Anchored(bank, std::move(draw), FloorSize, FloorOrigin);
}
BankArt PersonBank(int32_t bank, BankArt::Draw draw) {
  return BankArt::Anchored(bank, std::move(draw), PersonSize, PersonOrigin);
}

// ---- the building ---------------------------------------------------------

// The roof over the scene: a strip of sky, the low gable of the roof's
// panels, the navy fascia with its gold band and, under it, the truss the
// top floor hangs from.
void Roof(Canvas& c, int32_t) {
  c.Rect(0, 0, SCENE_W, 26);
  c.FillLinear(0, 0, 0, 26, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  Cloud(c, 34, 1, 40, 12);
  Cloud(c, 300, 3, 34, 10);
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) {
    k.Polygon({{0, 24}, {SCENE_W / 2.0, 6}, {SCENE_W, 24}, {SCENE_W, 32}, {0, 32}});
  });
  // The roof's panel seams, down its slope.
  for (int32_t x = 12; x < SCENE_W; x += 16) {
    const int32_t top = 6 + std::abs(x - SCENE_W / 2) * 18 / (SCENE_W / 2) + 2;
    c.Box(x, top, 1, 32 - top, pal::METAL_SHADE);
  }
  c.Box(0, 32, SCENE_W, 14, pal::NAVY);
  c.Box(0, 43, SCENE_W, 3, pal::NAVY_SHADE);
  c.Box(0, 36, SCENE_W, 3, pal::GOLD);
  // The truss: a chord above and below, its struts in a zigzag against the
  // dark under the roof.
  c.Box(0, 46, SCENE_W, ROOF_H - 46, pal::NAVY_SHADE);
  c.Box(0, 46, SCENE_W, 3, pal::METAL_SHADE);
  c.Box(0, ROOF_H - 4, SCENE_W, 4, pal::METAL_SHADE);
  c.Antialias(false);
  for (int32_t x = 0; x < SCENE_W; x += 20) {
    c.MoveTo(x, 48);
    c.LineTo(x + 10, ROOF_H - 3);
    c.LineTo(x + 20, 48);
    c.Stroke(pal::METAL, 2);
  }
  c.Box(0, ROOF_H - 1, SCENE_W, 1, pal::OUTLINE);
  c.Box(0, 31, SCENE_W, 1, pal::OUTLINE);
}

// The back wall: brick courses of 16 by 8 (five courses a floor, so the
// tile repeats down the scene without a seam), a column where the two
// cells meet and a window of sky in each cell's half.
void BackWall(Canvas& c, int32_t) {
  c.Box(0, 0, SCENE_W, WALL_H, pal::WOOD);
  for (int32_t y = 0; y < WALL_H; y += 8) {
    c.Box(0, y + 7, SCENE_W, 1, pal::WOOD_SHADE);
    const int32_t offset = (y / 8) % 2 == 0 ? 0 : 8;
    for (int32_t x = offset; x < SCENE_W; x += 16) c.Box(x, y, 1, 7, pal::WOOD_SHADE);
  }
  for (const int32_t cell : {0, FLOOR_W}) {
    for (const int32_t wx : {36, 118}) {
      const int32_t x = cell + wx, y = 18;
      c.Box(x - 2, y - 2, 40, 30, pal::METAL_SHADE);
      c.Rect(x, y, 36, 26);
      c.FillLinear(0, y, 0, y + 26, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
      c.Box(x + 17, y, 2, 26, pal::METAL_SHADE);
      c.Box(x, y + 12, 36, 2, pal::METAL_SHADE);
      c.Box(x - 3, y + 28, 42, 3, pal::PAPER_SHADE);
    }
  }
  c.Box(FLOOR_W - 8, 0, 16, WALL_H, pal::METAL_SHADE);
  c.Box(FLOOR_W - 6, 0, 12, WALL_H, pal::METAL);
  c.Box(FLOOR_W + 3, 0, 3, WALL_H, pal::METAL_SHADE);
}

// The lamp hanging from the deck above, over the floor's middle.
void Lamp(Canvas& c) {
  c.Box(FLOOR_X, 3, 1, 4, pal::OUTLINE);
  c.Polygon({{FLOOR_X - 7.0, 11}, {FLOOR_X - 3.0, 7}, {FLOOR_X + 4.0, 7}, {FLOOR_X + 8.0, 11}});
  c.Fill(pal::NAVY);
  c.Box(FLOOR_X - 2, 11, 5, 2, pal::GOLD);
}

// What every floor stands on: its deck (the floor's top, then the girder
// of its front edge with rivets), its pillars at both sides and, unless a
// room hangs something of its own there, the lamp under the deck above.
void FloorShell(Canvas& c, bool lamp = true) {
  Piece(c, pal::ASPHALT, pal::ASPHALT_SHADE, [](Canvas& k) { k.Rect(0, DECK_TOP, FLOOR_W, DECK_FRONT - DECK_TOP); });
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.Rect(0, DECK_FRONT, FLOOR_W, FLOOR_H - DECK_FRONT); });
  for (int32_t x = 6; x < FLOOR_W; x += 12) c.Box(x, DECK_FRONT + 3, 2, 2, pal::METAL_SHADE);
  c.Box(0, DECK_FRONT, FLOOR_W, 1, pal::OUTLINE);
  for (const int32_t x : {0, FLOOR_W - 6}) {
    Piece(c, pal::METAL, pal::METAL_SHADE, [x](Canvas& k) { k.Rect(x, 0, 6, DECK_TOP); });
    c.Box(x + 2, 4, 2, DECK_TOP - 8, pal::METAL_SHADE);
  }
  c.Box(0, 0, FLOOR_W, 3, pal::METAL_SHADE);
  if (lamp) Lamp(c);
}

// The empty floor: the shell alone, with a broom left against the wall.
void EmptyFloor(Canvas& c, int32_t) {
  FloorShell(c);
  c.Antialias(false);
  c.MoveTo(20, DECK_TOP - 1);
  c.LineTo(26, 34);
  c.Stroke(pal::WOOD_SHADE, 2);
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& k) {
    k.Polygon({{14, DECK_TOP - 1.0}, {26, DECK_TOP - 1.0}, {22, 56}, {17, 56}});
  });
  Finish(c);
}

// The aircraft bay: the parking lines on the deck, a tool chest at the
// left and a stack of tyres at the right.
void BayFloor(Canvas& c, int32_t) {
  FloorShell(c);
  c.Box(20, DECK_TOP + 2, FLOOR_W - 40, 1, pal::GOLD);
  for (const int32_t x : {22, FLOOR_X - 1, FLOOR_W - 24}) c.Box(x, DECK_TOP, 2, 5, pal::GOLD);
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& k) { k.Rect(10, 40, 18, DECK_TOP - 40); });
  for (int32_t y = 44; y < DECK_TOP - 2; y += 6) {
    c.Box(11, y + 4, 16, 1, pal::RED_SHADE);
    c.Box(17, y + 1, 4, 1, pal::METAL);
  }
  for (int32_t k = 0; k < 3; ++k) {
    const double y = DECK_TOP - 5 - 7.0 * k;
    c.Ellipse(FLOOR_W - 26, y, 11, 4);
    c.Fill(pal::PAINT_BLACK);
    c.Ellipse(FLOOR_W - 26, y - 1, 4, 1.5);
    c.Fill(pal::GREY_SHADE);
  }
  Finish(c);
}

// The store floor: shelves of crates and sacks along the walls, the
// middle left clear for what is swept up there.
void StoreFloor(Canvas& c, int32_t) {
  FloorShell(c);
  for (const int32_t x0 : {10, FLOOR_W - 62}) {
    for (const int32_t y : {30, 47}) {
      Piece(c, pal::WOOD, pal::WOOD_SHADE, [x0, y](Canvas& k) { k.Rect(x0, y + 12, 52, 3); });
    }
    c.Box(x0, 24, 2, DECK_TOP - 24, pal::WOOD_SHADE);
    c.Box(x0 + 50, 24, 2, DECK_TOP - 24, pal::WOOD_SHADE);
    Piece(c, pal::PAPER_SHADE, pal::WOOD_SHADE, [x0](Canvas& k) {
      k.Rect(x0 + 4, 31, 14, 11);
      k.Rect(x0 + 30, 34, 12, 8);
      k.Rect(x0 + 14, 50, 16, 9);
    });
    Piece(c, pal::GREEN, pal::GREEN_SHADE, [x0](Canvas& k) {
      k.RoundRect(x0 + 20, 33, 9, 9, 3);
      k.RoundRect(x0 + 34, 51, 12, 8, 3);
    });
    c.Box(x0 + 4, 36, 14, 1, pal::WOOD_SHADE);
    Piece(c, pal::WOOD, pal::WOOD_SHADE, [x0](Canvas& k) { k.Rect(x0 + 4, 51, 8, 8); });
  }
  Finish(c);
}

// The workshop: a workbench with a vice at the left, a board of tools on
// the wall and an oil drum at the right, where the mechanic stands, and a
// chain hoist on its beam over the middle, where the aircraft or the
// part's stand comes.
void WorkshopFloor(Canvas& c, int32_t) {
  FloorShell(c);
  // The hoist: its beam under the deck above, the trolley on it and the
  // chain down to the hook.
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& k) { k.Rect(6, 14, FLOOR_W - 12, 5); });
  for (int32_t x = 10; x < FLOOR_W - 8; x += 8) c.Box(x, 15, 2, 2, pal::GOLD_SHADE);
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.Rect(FLOOR_X - 7, 19, 14, 6); });
  for (int32_t y = 25; y < 34; y += 3) c.Box(FLOOR_X - 1, y, 2, 2, pal::METAL_SHADE);
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& k) { k.Rect(FLOOR_X - 3, 34, 6, 4); });
  c.Antialias(false);
  c.MoveTo(FLOOR_X, 38);
  c.LineTo(FLOOR_X, 42);
  c.LineTo(FLOOR_X - 4, 42);
  c.LineTo(FLOOR_X - 4, 40);
  c.Stroke(pal::METAL_SHADE, 2);
  // The workbench: its top on two legs braced low, a drawer, a vice at its
  // end and a can of paint on it.
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) {
    k.Rect(10, 42, 46, 5);
    k.Rect(12, 47, 4, DECK_TOP - 47);
    k.Rect(50, 47, 4, DECK_TOP - 47);
  });
  c.Box(16, 58, 34, 2, pal::WOOD_SHADE);
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(20, 47, 18, 8); });
  c.Box(27, 50, 4, 2, pal::METAL_SHADE);
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& k) {
    k.Rect(42, 35, 11, 7);
    k.Rect(39, 37, 3, 3);
  });
  c.Box(46, 33, 2, 2, pal::METAL_SHADE);
  Piece(c, pal::BLUE, pal::BLUE_SHADE, [](Canvas& k) { k.Rect(15, 34, 9, 8); });
  c.Box(15, 37, 9, 2, pal::PAPER);
  // The tools on their board: a spanner, a hammer and a screwdriver.
  Piece(c, pal::PAPER_SHADE, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(138, 22, 40, 24); });
  for (int32_t x = 141; x < 176; x += 6) {
    for (int32_t y = 25; y < 44; y += 6) c.Box(x, y, 1, 1, pal::WOOD_SHADE);
  }
  c.Box(144, 28, 2, 14, pal::METAL_SHADE);
  c.Box(142, 25, 6, 3, pal::METAL_SHADE);
  c.Box(144, 25, 2, 2, pal::PAPER_SHADE);
  c.Box(157, 29, 2, 13, pal::WOOD_SHADE);
  c.Box(153, 26, 10, 4, pal::GREY_SHADE);
  c.Box(169, 26, 3, 7, pal::RED);
  c.Box(170, 33, 1, 9, pal::METAL_SHADE);
  // The oil drum, banded.
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& k) { k.Rect(158, 48, 20, DECK_TOP - 48); });
  for (const int32_t y : {53, 60}) c.Box(158, y, 20, 1, pal::RED_SHADE);
  c.Box(162, 49, 4, 1, pal::METAL);
  Finish(c);
}

// The laboratory. Its machines (the computer, the thrower and its funnel,
// the gear wheel and the tank) stand against the back wall on pictures of
// their own, so the room leaves their places to the wall and fills what is
// left: the ducts under the deck above, a shelf of flasks over the
// computer, a glass cabinet between the thrower and the tank (where the
// host stands) and a floor of white tiles.
void LaboFloor(Canvas& c, int32_t) {
  FloorShell(c, false);
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.Rect(6, 3, FLOOR_W - 12, 5); });
  for (int32_t x = 18; x < FLOOR_W - 10; x += 24) c.Box(x, 3, 2, 5, pal::METAL_SHADE);
  Lamp(c);
  for (int32_t x = 6; x < FLOOR_W - 6; x += 8) {
    const Rgba tile = (x / 8) % 2 == 0 ? pal::PAPER : pal::PAPER_SHADE;
    c.Box(x, DECK_TOP, std::min(8, FLOOR_W - 6 - x), DECK_FRONT - DECK_TOP, tile);
  }
  // The shelf of flasks.
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(10, 16, 40, 3); });
  constexpr std::array<Rgba, 4> LIQUID{pal::GREEN, pal::RED, pal::GOLD, pal::BLUE};
  for (size_t i = 0; i < LIQUID.size(); ++i) {
    const int32_t x = 13 + 9 * static_cast<int32_t>(i);
    Piece(c, pal::SKY_LOW, pal::METAL_SHADE, [x](Canvas& k) {
      k.Rect(x + 2, 10, 2, 2);
      k.Rect(x, 12, 6, 4);
    });
    c.Box(x, 14, 6, 2, LIQUID[i]);
  }
  // The cabinet: two glass doors over bottles and books, drawers below.
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(122, 14, 26, DECK_TOP - 14); });
  for (const int32_t y : {17, 32}) c.Box(125, y, 20, 13, pal::SKY_LOW);
  c.Box(134, 17, 2, 28, pal::WOOD_SHADE);
  c.Box(127, 22, 3, 8, pal::GREEN);
  c.Box(131, 25, 2, 5, pal::RED);
  c.Box(138, 21, 4, 9, pal::GOLD_SHADE);
  for (int32_t x = 126; x < 144; x += 4) c.Box(x, 36, 3, 9, x % 8 == 2 ? pal::NAVY : pal::RED_SHADE);
  for (const int32_t y : {48, 56}) {
    c.Box(125, y, 20, 6, pal::WOOD_SHADE);
    c.Box(133, y + 2, 4, 2, pal::METAL);
  }
  Finish(c);
}

// The power room, model 5's animated floor: a flywheel turning on its bed
// at the left, its belt running to the dynamo's pulley at the right, and a
// board of lamps over the dynamo lighting one after the other. The
// flywheel (four spokes, four bolts) turns a sixteenth of a turn a frame,
// a quarter of its spacing, and the belt's marks run two points of their
// eight, so frame 3 leads back into frame 0.
void PowerFloor(Canvas& c, int32_t frame) {
  const int32_t f = frame % 4;
  FloorShell(c);
  constexpr double WX = 58, WY = 38, WR = 24;  // the flywheel
  constexpr double PX = 124, PY = 46, PR = 7;  // the dynamo's pulley
  // The dynamo, finned, the cable up to the lamps' board.
  c.Box(160, 24, 2, 12, pal::PAINT_BLACK);
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& k) { k.RoundRect(126, 34, 46, DECK_TOP - 34, 4); });
  for (int32_t x = 136; x < 168; x += 5) c.Box(x, 38, 2, 18, pal::NAVY_SHADE);
  c.Box(128, 58, 42, 3, pal::GOLD);
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& k) { k.Rect(140, 14, 36, 10); });
  for (int32_t i = 0; i < 4; ++i) {
    c.Ellipse(146 + 8 * i, 19, 3, 3);
    c.Fill(i == f ? pal::GOLD : pal::GOLD_SHADE);
    if (i == f) c.Box(145 + 8 * i, 17, 1, 1, pal::WHITE);
  }
  // The flywheel on its bed: rim, face, spokes, hub and the red bolts on
  // the rim between the spokes that show it turning.
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& k) {
    k.Polygon({{30, DECK_TOP}, {38, 56}, {78, 56}, {86, DECK_TOP}});
  });
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.Ellipse(WX, WY, WR, WR); });
  c.Ellipse(WX, WY, WR - 5, WR - 5);
  c.Fill(pal::GREY_SHADE);
  const double turn = f * M_PI / 8;
  c.Antialias(false);
  for (int32_t i = 0; i < 4; ++i) {
    const double a = turn + i * M_PI / 2;
    c.MoveTo(WX, WY);
    c.LineTo(WX + (WR - 4) * std::cos(a), WY + (WR - 4) * std::sin(a));
    c.Stroke(pal::METAL, 4);
  }
  for (int32_t i = 0; i < 4; ++i) {
    const double a = turn + M_PI / 4 + i * M_PI / 2;
    c.Box(static_cast<int32_t>(std::lround(WX + (WR - 2.5) * std::cos(a))) - 1,
          static_cast<int32_t>(std::lround(WY + (WR - 2.5) * std::sin(a))) - 1, 2, 2, pal::RED);
  }
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& k) { k.Ellipse(WX, WY, 5, 5); });
  // The belt's two runs between the wheels, marked every 8 points.
  const std::array<std::array<Point, 2>, 2> runs{{{Point{WX, WY - WR}, Point{PX, PY - PR}},
                                                  {Point{PX, PY + PR}, Point{WX, WY + WR}}}};
  for (const auto& run : runs) {
    c.MoveTo(run[0].x, run[0].y);
    c.LineTo(run[1].x, run[1].y);
    c.Stroke(pal::PAINT_BLACK, 2);
    const double dx = run[1].x - run[0].x, dy = run[1].y - run[0].y;
    const double length = std::hypot(dx, dy);
    for (double d = 2.0 * f + 4; d < length - 2; d += 8) {
      c.Box(static_cast<int32_t>(std::lround(run[0].x + dx * d / length)),
            static_cast<int32_t>(std::lround(run[0].y + dy * d / length)) - 1, 2, 2, pal::GREY);
    }
  }
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.Ellipse(PX, PY, PR, PR); });
  c.Box(static_cast<int32_t>(PX) - 1, static_cast<int32_t>(PY) - 1, 2, 2, pal::OUTLINE);
  Finish(c);
}

// A fruit tree's room. The fruit grows 44 points over the floor line in
// the cell's middle (two lower every other beat) and, ripe, drops to 5
// points over it, where it bounces: so a planter is sunk in the deck's
// middle with its rim there, the trunk rises from it and forks round the
// fruit, and a canopy spreads under the deck above with the twig the fruit
// hangs from in its middle.
struct Tree {
  Rgba leaf, leafShade;   // the canopy
  Rgba pot, potShade;     // the planter
  Rgba band;              // the planter's band
  bool gold;              // gold glints among the leaves, else white blossom
};
void TreeFloor(Canvas& c, const Tree& t) {
  FloorShell(c, false);
  // The soil heaped in the planter, the planter's face over the deck.
  c.Polygon({{50, DECK_TOP}, {62, 61}, {FLOOR_X, 59}, {128, 61}, {140, DECK_TOP}});
  c.Fill(pal::WOOD_SHADE);
  Piece(c, t.pot, t.potShade, [](Canvas& k) { k.Rect(46, 65, FLOOR_W - 92, DECK_FRONT - 65); });
  c.Box(46, 68, FLOOR_W - 92, 2, t.band);
  // The trunk and its two limbs.
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) {
    k.Polygon({{FLOOR_X - 6.0, 62}, {FLOOR_X + 6.0, 62}, {FLOOR_X + 4.0, 46}, {FLOOR_X - 4.0, 46}});
    k.Polygon({{FLOOR_X - 4.0, 50}, {FLOOR_X + 2.0, 46}, {64, 22}, {57, 24}});
    k.Polygon({{FLOOR_X + 4.0, 50}, {FLOOR_X - 2.0, 46}, {126, 22}, {133, 24}});
  });
  // The canopy in five clumps, the twig down from its middle.
  Piece(c, t.leaf, t.leafShade, [](Canvas& k) {
    k.Ellipse(40, 22, 24, 11);
    k.Ellipse(150, 22, 24, 11);
    k.Ellipse(68, 13, 22, 9);
    k.Ellipse(122, 13, 22, 9);
    k.Ellipse(FLOOR_X, 11, 30, 8);
  });
  constexpr std::array<Point, 10> SPOTS{{{24, 20}, {44, 16}, {36, 27}, {60, 10}, {80, 14},
                                         {110, 9}, {128, 16}, {146, 15}, {160, 25}, {170, 19}}};
  for (const Point& p : SPOTS) {
    const int32_t x = static_cast<int32_t>(p.x), y = static_cast<int32_t>(p.y);
    c.Box(x + 2, y + 2, 3, 2, t.leafShade);
    if (t.gold) {
      c.Box(x, y, 2, 2, pal::GOLD);
    } else {
      c.Box(x, y - 1, 1, 3, pal::WHITE);
      c.Box(x - 1, y, 3, 1, pal::WHITE);
    }
  }
  c.Box(FLOOR_X, 16, 1, 9, pal::WOOD_SHADE);
  Finish(c);
}

// A floor being built: a deck of planks, scaffold poles and boards, a
// striped barrier across and a crane's hook over the middle.
void Scaffold(Canvas& c, int32_t) {
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(0, DECK_TOP, FLOOR_W, FLOOR_H - DECK_TOP); });
  for (int32_t x = 14; x < FLOOR_W; x += 22) c.Box(x, DECK_TOP, 1, FLOOR_H - DECK_TOP, pal::WOOD_SHADE);
  for (const int32_t x : {8, 62, 126, 180}) c.Box(x, 0, 3, DECK_TOP, pal::METAL_SHADE);
  for (const int32_t y : {4, 30}) c.Box(0, y, FLOOR_W, 3, pal::METAL_SHADE);
  c.Antialias(false);
  for (const int32_t x : {11, 129}) {
    c.MoveTo(x, 31);
    c.LineTo(x + 51, 6);
    c.Stroke(pal::METAL_SHADE, 2);
  }
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) {
    k.Rect(4, 26, 62, 4);
    k.Rect(124, 26, 62, 4);
  });
  // The barrier: gold and outline stripes on two posts.
  c.Box(30, 48, 3, DECK_TOP - 48, pal::GREY_SHADE);
  c.Box(FLOOR_W - 33, 48, 3, DECK_TOP - 48, pal::GREY_SHADE);
  c.Box(26, 48, FLOOR_W - 52, 6, pal::GOLD);
  for (int32_t x = 30; x < FLOOR_W - 30; x += 12) {
    c.Polygon({{x + 0.0, 54}, {x + 6.0, 48}, {x + 10.0, 48}, {x + 4.0, 54}});
    c.Fill(pal::PAINT_BLACK);
  }
  // The hook on its cable.
  c.Box(FLOOR_X + 30, 0, 1, 34, pal::OUTLINE);
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& k) { k.Rect(FLOOR_X + 27, 34, 7, 5); });
  c.MoveTo(FLOOR_X + 30, 39);
  c.LineTo(FLOOR_X + 30, 44);
  c.LineTo(FLOOR_X + 26, 44);
  c.Stroke(pal::METAL_SHADE, 2);
  Finish(c);
}

// The mark over the floor the player touches: corner brackets round the
// cell and a faint veil over it, blinking between frames; gold for a
// floor at rest, green (frames from 10 on) for one at work or being built.
void TouchMark(Canvas& c, int32_t frame) {
  const bool work = frame >= 10;
  const bool lit = frame % 2 == 0;
  c.Box(3, 3, FLOOR_W - 6, FLOOR_H - 6, pal::WithAlpha(pal::WHITE, lit ? 56 : 28));
  const Rgba face = work ? (lit ? pal::GREEN : pal::GREEN_SHADE) : (lit ? pal::GOLD : pal::GOLD_SHADE);
  constexpr int32_t ARM = 18, T = 3;
  for (const int32_t x : {2, FLOOR_W - 2 - ARM}) {
    for (const int32_t y : {2, FLOOR_H - 2 - T}) c.Box(x, y, ARM, T, face);
  }
  for (const int32_t x : {2, FLOOR_W - 2 - T}) {
    for (const int32_t y : {2, FLOOR_H - 2 - ARM}) c.Box(x, y, T, ARM, face);
  }
  Finish(c);
}

// ---- the aircraft bay's stands --------------------------------------------

// Frame 0 the low stands in front of a parked aircraft, frame 1 the tall
// ones behind it; both stand on their feet at the picture's bottom.
PictureSize StandSize(int32_t frame) { return frame % 2 == 0 ? PictureSize{16, 20} : PictureSize{14, 31}; }
PicturePoint StandOrigin(int32_t frame) { return frame % 2 == 0 ? PicturePoint{8, 12} : PicturePoint{7, 5}; }

void Stand(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height(), mid = w / 2;
  c.Antialias(false);
  c.MoveTo(mid, h - 8);
  c.LineTo(3, h - 4);
  c.MoveTo(mid, h - 8);
  c.LineTo(w - 4, h - 4);
  c.Stroke(pal::METAL_SHADE, 2);
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [mid, h](Canvas& k) {
    k.Rect(mid - 2, 5, 4, h - 11);
    k.Rect(mid - 5, 2, 10, 3);
  });
  c.Box(mid - 1, h - 5, 2, 2, pal::METAL_SHADE);
  Finish(c);
}

// ---- the workshop ---------------------------------------------------------

// The mechanic's poses, facing left towards the work: a body in blue
// overalls under a red cap. `arms`: 0 no near arm (the working poses take
// theirs from the arm layer), 1 hanging, 2 one thumb up, 3 both arms up.
struct Pose {
  int32_t bob = 0;       // the body a row lower
  int32_t arms = 1;
  bool wideStance = false;
  bool mask = false;     // the welding mask down
  bool goggles = false;
  bool reach = false;    // the far arm reaching up ahead
};

void Mechanic(Canvas& c, const Pose& p) {
  const int32_t b = p.bob;
  // Legs and boots.
  if (p.wideStance) {
    Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) {
      k.Polygon({{12, 22.0 + b}, {16, 22.0 + b}, {13, 30}, {9, 30}});
      k.Polygon({{16, 22.0 + b}, {20, 22.0 + b}, {23, 30}, {19, 30}});
    });
    c.Box(7, 30, 6, 3, pal::PAINT_BLACK);
    c.Box(19, 30, 6, 3, pal::PAINT_BLACK);
  } else {
    Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) {
      k.Rect(12, 22 + b, 4, 8 - b);
      k.Rect(17, 22 + b, 4, 8 - b);
    });
    c.Box(10, 30, 6, 3, pal::PAINT_BLACK);
    c.Box(17, 30, 5, 3, pal::PAINT_BLACK);
  }
  // The far arm, behind the body.
  if (p.reach) {
    Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) {
      k.Polygon({{17, 14.0 + b}, {20, 15.0 + b}, {11, 5.0 + b}, {8, 6.0 + b}});
    });
    c.Ellipse(9, 5 + b, 2, 2);
    c.Fill(pal::SKIN);
  }
  // Body and belt.
  Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) { k.RoundRect(11, 12 + b, 11, 12, 3); });
  c.Box(11, 20 + b, 11, 2, pal::NAVY_SHADE);
  c.Box(14, 14 + b, 4, 3, pal::BLUE_SHADE);
  // Head, cap, face.
  Piece(c, pal::SKIN, pal::SKIN_SHADE, [b](Canvas& k) { k.Ellipse(16, 8 + b, 4.5, 4.5); });
  Piece(c, pal::RED, pal::RED_SHADE, [b](Canvas& k) {
    k.RoundRect(12, 2 + b, 9, 4, 2);
    k.Rect(8, 4 + b, 6, 2);
  });
  if (p.mask) {
    c.Box(11, 6 + b, 7, 6, pal::NAVY_SHADE);
    c.Box(12, 8 + b, 4, 1, pal::SKY_LOW);
  } else if (p.goggles) {
    c.Box(12, 6 + b, 8, 1, pal::METAL_SHADE);
    c.Box(12, 7 + b, 3, 2, pal::SKY_LOW);
  } else {
    c.Box(13, 8 + b, 1, 2, pal::OUTLINE);
  }
  // The near arm.
  if (p.arms == 1) {
    Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) { k.Rect(15, 14 + b, 3, 8); });
    c.Box(15, 22 + b, 3, 2, pal::SKIN);
  } else if (p.arms >= 2) {
    Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) { k.Polygon({{14, 14.0 + b}, {17, 14.0 + b}, {11, 5.0 + b}, {8, 6.0 + b}}); });
    c.Box(7, 2 + b, 3, 4, pal::SKIN);
    if (p.arms == 3) {
      Piece(c, pal::BLUE, pal::BLUE_SHADE, [b](Canvas& k) {
        k.Polygon({{18, 14.0 + b}, {21, 14.0 + b}, {25, 5.0 + b}, {22, 4.0 + b}});
      });
      c.Box(22, 2 + b, 3, 3, pal::SKIN);
    }
  }
  Finish(c);
}

// The mechanic's arm and tool, laid over the working poses (the same
// shoulder in each): a spanner raised on frame 0, brought down on frame 1.
void ToolArm(Canvas& c, int32_t frame) {
  const bool down = frame % 2 == 1;
  const double hy = down ? 20 : 15;
  Piece(c, pal::BLUE, pal::BLUE_SHADE, [hy](Canvas& k) { k.Polygon({{15, 14}, {18, 16}, {9, hy + 2}, {8, hy}}); });
  c.Box(6, static_cast<int32_t>(hy) - 1, 3, 3, pal::SKIN);
  Piece(c, pal::METAL, pal::METAL_SHADE, [hy, down](Canvas& k) {
    k.Rect(4, hy + (down ? 0 : -7), 2, 8);
    k.Rect(2, hy + (down ? 6 : -9), 6, 3);
  });
  Finish(c);
}

// The stand a part is worked on: a bench top on two legs, braced.
void PartStand(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, pal::METAL, pal::METAL_SHADE, [w, h](Canvas& k) {
    k.Rect(6, 6, 4, h - 9);
    k.Rect(w - 10, 6, 4, h - 9);
  });
  c.Box(10, h - 9, w - 20, 2, pal::METAL_SHADE);
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [w](Canvas& k) { k.Rect(2, 2, w - 4, 5); });
  Finish(c);
}

// The plate a part's icon is shown on, standing on the stand's bench: the
// icon (14 points square) is put at the same point as the plate, so the
// plate reaches three points round it and its bottom rests on the bench
// top, 16 points below that point.
constexpr PictureSize PART_PLATE{20, 19};
constexpr PicturePoint PART_PLATE_ORIGIN{3, 3};

void PartPlate(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Piece(c, pal::METAL, pal::METAL_SHADE, [w, h](Canvas& k) { k.RoundRect(1, 1, w - 2, h - 2, 3); });
  c.Box(3, 1, w - 6, 1, pal::WHITE);
  Finish(c);
}

// Sparks off the welding at the mechanic's feet: a burst that spreads
// upwards and thins out, frame by frame.
void WeldSparks(Canvas& c, int32_t frame) {
  struct Ray {
    double dx, dy;
  };
  constexpr std::array<Ray, 7> RAYS{{{-1, -0.6}, {-0.7, -1}, {-0.2, -1.2}, {0.3, -1.1}, {0.8, -0.9}, {1.1, -0.4}, {-1.2, -0.1}}};
  const double ox = 20, oy = 20;
  const double reach = 2 + 2.0 * frame;
  c.Ellipse(ox, oy, frame < 3 ? 3 : 2, 2);
  c.Fill(frame < 3 ? pal::WHITE : pal::GOLD);
  for (size_t i = 0; i < RAYS.size(); ++i) {
    if (frame >= 4 && i % 2 == 1) continue;  // the burst thins out
    const double x = ox + RAYS[i].dx * reach, y = oy + RAYS[i].dy * reach;
    c.Box(static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), 2, 2,
          i % 3 == 0 ? pal::WHITE : pal::GOLD);
  }
  Finish(c);
}

// The flash of a part coming out: a twinkle that opens and closes.
void PartFlash(Canvas& c, int32_t frame) {
  constexpr std::array<double, 5> RADIUS{5, 9, 12, 9, 5};
  Sparkle(c, 16, 16, RADIUS[static_cast<size_t>(frame % 5)], pal::GOLD);
  Finish(c);
}

// ---- the laboratory -------------------------------------------------------

// The host of the laboratory: a doctor in a white coat with grey hair and
// round glasses, facing left; frame 1 he lifts a finger to explain.
void Host(Canvas& c, int32_t frame) {
  const bool explain = frame % 2 == 1;
  c.Box(12, 28, 3, 3, pal::PAINT_BLACK);
  c.Box(17, 28, 3, 3, pal::PAINT_BLACK);
  c.Box(9, 31, 7, 2, pal::PAINT_BLACK);
  c.Box(16, 31, 6, 2, pal::PAINT_BLACK);
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& k) { k.Polygon({{12, 12}, {21, 12}, {23, 28}, {10, 28}}); });
  c.Box(15, 12, 3, 6, pal::GREEN);
  Piece(c, pal::SKIN, pal::SKIN_SHADE, [](Canvas& k) { k.Ellipse(16, 8, 4.5, 4.5); });
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& k) {
    k.Ellipse(20, 6, 3, 3.5);
    k.Ellipse(16, 3.5, 3.5, 2);
  });
  c.Box(11, 7, 4, 3, pal::SKY_LOW);
  c.Box(10, 7, 1, 1, pal::OUTLINE);
  c.Box(12, 12, 3, 1, pal::SKIN_SHADE);  // the beard's shadow
  if (explain) {
    Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& k) { k.Polygon({{13, 14}, {16, 15}, {9, 9}, {7, 10}}); });
    c.Box(7, 6, 2, 4, pal::SKIN);
  } else {
    Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& k) { k.Rect(13, 14, 3, 10); });
    c.Box(13, 24, 3, 2, pal::SKIN);
  }
  Finish(c);
}

// The laboratory's machinery stands in the floor's cell on its floor line;
// each bank is one machine, its frames the machine's motion.
// 17: the computer at the left, its lamps running along and its screen's
// trace moving.
void Computer(Canvas& c, int32_t frame) {
  const int32_t m = frame % 4;
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) { k.Rect(10, 22, 40, DECK_TOP - 22); });
  c.Box(14, 26, 32, 16, pal::NAVY_SHADE);
  for (int32_t x = 0; x < 30; x += 2) {
    const int32_t y = 34 + static_cast<int32_t>(std::lround(4 * std::sin((x + 4 * m) * M_PI / 8)));
    c.Box(15 + x, y, 2, 1, pal::GREEN);
  }
  for (int32_t i = 0; i < 6; ++i) {
    const Rgba lamp = i % 4 == m ? pal::GOLD : i % 2 == 0 ? pal::RED_SHADE : pal::GREEN_SHADE;
    c.Box(14 + 5 * i, 46, 3, 3, lamp);
  }
  for (int32_t y = 52; y < DECK_TOP - 2; y += 4) c.Box(14, y, 32, 1, pal::METAL_SHADE);
  Finish(c);
}

// 18: the tank at the right, bubbles rising through it.
void Tank(Canvas& c, int32_t frame) {
  const int32_t m = frame % 4;
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& k) {
    k.Rect(152, 58, 28, DECK_TOP - 58);
    k.Rect(164, 10, 4, 14);
  });
  c.RoundRect(154, 22, 24, 36, 8);
  c.Fill(pal::SKY_LOW);
  c.Rect(155, 34, 22, 23);
  c.Fill(pal::GREEN);
  for (int32_t i = 0; i < 3; ++i) {
    const int32_t y = 54 - ((m * 5 + i * 7) % 20);
    c.Ellipse(159 + 6 * i, y, 1.5, 1.5);
    c.Fill(pal::WHITE);
  }
  Finish(c);
}

// 19: the thrower in the middle, its piston pumping while it throws.
void Thrower(Canvas& c, int32_t frame) {
  const int32_t lift = std::array<int32_t, 4>{0, 3, 6, 3}[static_cast<size_t>(frame % 4)];
  Piece(c, pal::GREY, pal::GREY_SHADE, [lift](Canvas& k) { k.Rect(FLOOR_X - 4, 36 - lift, 8, 12); });
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& k) {
    k.RoundRect(FLOOR_X - 20, 46, 40, DECK_TOP - 46, 3);
  });
  c.Box(FLOOR_X - 16, 52, 32, 2, pal::GOLD);
  c.Box(FLOOR_X - 10, 57, 6, 5, pal::RED);
  c.Box(FLOOR_X + 4, 57, 6, 5, pal::GREEN);
  Finish(c);
}

// 20: the thrower's funnel, its flaps opening as the piston rises.
void Funnel(Canvas& c, int32_t frame) {
  const double open = std::array<double, 4>{0, 4, 7, 4}[static_cast<size_t>(frame % 4)];
  Piece(c, pal::METAL, pal::METAL_SHADE, [open](Canvas& k) {
    k.Polygon({{FLOOR_X - 6.0, 36}, {FLOOR_X - 13 - open, 28 + open / 2}, {FLOOR_X - 11 - open, 26 + open / 2},
               {FLOOR_X - 4.0, 33}});
    k.Polygon({{FLOOR_X + 6.0, 36}, {FLOOR_X + 13 + open, 28 + open / 2}, {FLOOR_X + 11 + open, 26 + open / 2},
               {FLOOR_X + 4.0, 33}});
  });
  Finish(c);
}

// 21: the gear wheel on the wall by the computer, turning a tooth's
// quarter a frame.
void Gear(Canvas& c, int32_t frame) {
  const double turn = (frame % 4) * M_PI / 16;
  const double cx = 64, cy = 24;
  std::vector<Point> teeth;
  for (int32_t i = 0; i < 16; ++i) {
    const double a = turn + i * M_PI / 8;
    const double r = i % 2 == 0 ? 10 : 7.5;
    teeth.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [&teeth](Canvas& k) { k.Polygon(teeth); });
  c.Ellipse(cx, cy, 3, 3);
  c.Fill(pal::METAL_SHADE);
  c.Box(static_cast<int32_t>(cx) - 1, static_cast<int32_t>(cy) + 9, 2, DECK_TOP - static_cast<int32_t>(cy) - 9,
        pal::METAL_SHADE);
  Finish(c);
}

// 28: the spark as the thrower lets go, over the top of the screen (29)
// that hides the thrower while it works: a flash, then its ring of sparks
// widening and going out. The picture's middle stands 57 points over the
// floor line.
PictureSize LaboSparkSize(int32_t) { return {40, 32}; }
PicturePoint LaboSparkOrigin(int32_t) { return {20, 16 + 57}; }
void LaboSpark(Canvas& c, int32_t frame) {
  const int32_t f = frame % 4;
  if (f == 0) {
    Sparkle(c, 20, 16, 8, pal::GOLD);
  } else {
    const double r = 4 + 4.0 * f;
    for (int32_t i = 0; i < 8; ++i) {
      if (f == 3 && i % 2 == 1) continue;
      const double a = i * M_PI / 4;
      c.Box(static_cast<int32_t>(std::lround(20 + r * std::cos(a))) - 1,
            static_cast<int32_t>(std::lround(16 + r * 0.8 * std::sin(a))) - 1, 2, 2, f == 1 ? pal::WHITE : pal::GOLD);
    }
  }
  Finish(c);
}

// 29: the screen that rolls down over the thrower while the laboratory
// works, the work sign standing on it: its roller at the top, a navy face
// with a chart's grid. The screen shows the rows of its face from the
// bottom up as it unrolls, the roller first; the things thrown fly out
// over its top.
constexpr int32_t SCREEN_W = 76, SCREEN_H = 38;
PictureSize ScreenSize(int32_t) { return {SCREEN_W, SCREEN_H}; }
PicturePoint ScreenOrigin(int32_t) { return {SCREEN_W / 2, 54}; }
void Screen(Canvas& c, int32_t) {
  c.Box(0, 0, SCREEN_W, SCREEN_H, pal::OUTLINE);
  c.Box(1, 2, SCREEN_W - 2, SCREEN_H - 3, pal::NAVY);
  for (int32_t x = 8; x < SCREEN_W - 1; x += 10) c.Box(x, 3, 1, SCREEN_H - 5, pal::NAVY_SHADE);
  for (int32_t y = 8; y < SCREEN_H - 1; y += 8) c.Box(1, y, SCREEN_W - 2, 1, pal::NAVY_SHADE);
  c.Box(0, 0, SCREEN_W, 2, pal::METAL_SHADE);
  c.Box(1, SCREEN_H - 3, SCREEN_W - 2, 2, pal::BLUE);
}

// 23 to 27: what the thrower throws out, tumbling a quarter turn a frame
// (the game runs the frames backwards for a throw to the left): a cog, a
// spring, a flask, a nut and a paper of notes.
void Tumbling(Canvas& c, int32_t frame, const std::function<void(Canvas&)>& draw) {
  Canvas upright(CELL, CELL);
  draw(upright);
  // A quarter turn is a turn of the pixels, so the object keeps its shape.
  std::vector<uint8_t> px = upright.Rgba8();
  for (int32_t turn = 0; turn < frame % 4; ++turn) {
    std::vector<uint8_t> turned(px.size());
    for (int32_t y = 0; y < CELL; ++y) {
      for (int32_t x = 0; x < CELL; ++x) {
        const auto from = px.begin() + (static_cast<ptrdiff_t>(y) * CELL + x) * 4;
        std::copy(from, from + 4, turned.begin() + (static_cast<ptrdiff_t>(x) * CELL + (CELL - 1 - y)) * 4);
      }
    }
    px = std::move(turned);
  }
  upright.SetRgba8(px);
  c.Draw(upright, 0, 0);
  Finish(c);
}

void ThrownCog(Canvas& c) {
  std::vector<Point> teeth;
  for (int32_t i = 0; i < 10; ++i) {
    const double a = i * M_PI / 5;
    const double r = i % 2 == 0 ? 7 : 5;
    teeth.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
  }
  Piece(c, pal::METAL, pal::METAL_SHADE, [&teeth](Canvas& k) { k.Polygon(teeth); });
  c.Box(15, 15, 2, 2, pal::OUTLINE);
}

void ThrownSpring(Canvas& c) {
  for (int32_t i = 0; i < 4; ++i) c.Box(11, 10 + 3 * i, 10, 2, i % 2 == 0 ? pal::GOLD : pal::GOLD_SHADE);
  c.Box(15, 9, 2, 14, pal::GOLD_SHADE);
}

void ThrownFlask(Canvas& c) {
  Piece(c, pal::SKY_LOW, pal::METAL_SHADE, [](Canvas& k) {
    k.Rect(14, 8, 4, 6);
    k.Polygon({{14, 14}, {18, 14}, {23, 23}, {9, 23}});
  });
  c.Polygon({{11, 19}, {21, 19}, {23, 23}, {9, 23}});
  c.Fill(pal::RED);
}

void ThrownNut(Canvas& c) {
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& k) {
    k.Polygon({{12, 10}, {20, 10}, {24, 16}, {20, 22}, {12, 22}, {8, 16}});
  });
  c.Ellipse(16, 16, 2.5, 2.5);
  c.Fill(pal::OUTLINE);
}

void ThrownNotes(Canvas& c) {
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& k) { k.Rect(10, 9, 12, 14); });
  for (int32_t y = 12; y < 21; y += 3) c.Box(12, y, 8, 1, pal::NAVY);
}

// 43: what is swept up on a store floor when the store overflows: a heap
// of scraps and a crumpled box, its foot on the floor.
void Sweepings(Canvas& c, int32_t) {
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& k) {
    k.Polygon({{8, 20}, {11, 16}, {18, 14}, {30, 14}, {37, 16}, {40, 20}});
  });
  Piece(c, pal::PAPER_SHADE, pal::WOOD_SHADE, [](Canvas& k) { k.Polygon({{12, 20}, {14, 9}, {24, 7}, {26, 20}}); });
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& k) {
    k.Ellipse(31, 16, 4, 3);
    k.Ellipse(9, 18, 3, 2);
  });
  c.Box(28, 11, 6, 1, pal::WOOD_SHADE);
  c.Box(29, 6, 1, 8, pal::WOOD_SHADE);
  Finish(c);
}

// 42 and 45: the fruit of the gold tree (golden) and of the point tree
// (pink with a white star) by stage (a green bud, half grown, ripe,
// over-ripe and darkened), the picture as big as the fruit
// so that its bottom is where it lands on the floor.
constexpr std::array<int32_t, 4> FRUIT_SIZE{10, 14, 18, 18};
PictureSize FruitSize(int32_t frame) {
  const int32_t s = FRUIT_SIZE[static_cast<size_t>(frame % 4)];
  return {s, s};
}
PicturePoint FruitOrigin(int32_t frame) {
  const int32_t s = FRUIT_SIZE[static_cast<size_t>(frame % 4)];
  return {s / 2, s / 2};
}
void Fruit(Canvas& c, int32_t frame, bool gold) {
  const int32_t stage = frame % 4;
  const double s = c.Width();
  const double r = s / 2 - 1.5;
  Rgba face = gold ? pal::GOLD : pal::PAINT_PINK;
  Rgba shade = gold ? pal::GOLD_SHADE : pal::PAINT_PINK_SHADE;
  if (stage == 0) {
    face = pal::GREEN;
    shade = pal::GREEN_SHADE;
  } else if (stage == 3) {
    face = gold ? pal::GOLD_SHADE : pal::PAINT_PINK_SHADE;
    shade = pal::WOOD_SHADE;
  }
  Piece(c, face, shade, [s, r](Canvas& k) { k.Ellipse(s / 2, s / 2 + 0.5, r, r); });
  // The point fruit bears a star.
  if (!gold && stage > 0) Star(c, s / 2 + 0.5, s / 2 + 1, r / 2, pal::WHITE, pal::PAPER_SHADE);
  c.Box(static_cast<int32_t>(s / 2), 0, 1, 2, pal::WOOD_SHADE);
  if (stage > 0) c.Box(static_cast<int32_t>(s / 2) - 2, 3, 2, 1, pal::WHITE);
  Finish(c);
}

// ---- signs ----------------------------------------------------------------

// The sign over a room at work: a plate on a post with a spanner.
void WorkSign(Canvas& c, int32_t frame) {
  c.Box(15, 18, 2, 12, pal::WOOD_SHADE);
  c.RoundRect(4, 6, 24, 14, 2);
  c.Fill(frame % 2 == 0 ? pal::GOLD : pal::GOLD_SHADE);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  // The spanner across the plate.
  c.Box(9, 12, 12, 2, pal::METAL_SHADE);
  c.Ellipse(22, 13, 3, 3);
  c.Fill(pal::METAL_SHADE);
  c.Box(22, 12, 3, 2, frame % 2 == 0 ? pal::GOLD : pal::GOLD_SHADE);
  Finish(c);
}

// The laboratory's labels: frame 0 analysis (a lens), 1 research (a gear).
void LaboLabel(Canvas& c, int32_t frame) {
  c.RoundRect(3, 8, 26, 16, 3);
  c.Fill(pal::PAPER);
  c.ShadeEdges(pal::PAPER_SHADE, pal::OUTLINE);
  if (frame % 2 == 0) {
    c.Ellipse(14, 15, 4, 4);
    c.Fill(pal::NAVY);
    c.Ellipse(14, 15, 2.5, 2.5);
    c.Fill(pal::SKY_LOW);
    c.Polygon({{17, 18}, {19, 17}, {23, 21}, {21, 22}});
    c.Fill(pal::NAVY);
  } else {
    std::vector<Point> teeth;
    for (int32_t i = 0; i < 16; ++i) {
      const double a = i * M_PI / 8;
      const double r = i % 2 == 0 ? 6 : 4.5;
      teeth.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
    }
    c.Polygon(teeth);
    c.Fill(pal::NAVY);
    c.Ellipse(16, 16, 2, 2);
    c.Fill(pal::PAPER);
  }
  Finish(c);
}

// A machine of the laboratory drawn in the floor's cell, its picture the
// box (in the cell's points) that holds it.
struct Box {
  int32_t x, y, w, h;
};
BankArt MachineBank(int32_t bank, Box box, void (*draw)(Canvas&, int32_t)) {
  return BankArt::Anchored(
      bank,
      [box, draw](Canvas& c, int32_t f) {
        Canvas floor(FLOOR_W, FLOOR_H);
        draw(floor, f);
        c.Draw(floor, -box.x, -box.y);
      },
      [box](int32_t) { return PictureSize{box.w, box.h}; },
      [box](int32_t) { return PicturePoint{FLOOR_X - box.x, FLOOR_LINE - box.y}; });
}

BankArt MechanicBank(int32_t bank, Pose (*pose)(int32_t frame)) {
  return PersonBank(bank, [pose](Canvas& c, int32_t f) { Mechanic(c, pose(f)); });
}

}  // namespace

std::vector<BankArt> HangarArt() {
  std::vector<BankArt> out{
      BankArt::Anchored(
          0, Roof, [](int32_t) { return PictureSize{SCENE_W, ROOF_H}; },
          [](int32_t) { return PicturePoint{0, ROOF_PLACE}; }),
      BankArt::Anchored(
          1, BackWall, [](int32_t) { return PictureSize{SCENE_W, WALL_H}; }, [](int32_t) { return PicturePoint{}; }),
      // The table's rooms: the empty floor, the aircraft bay, the store,
      // the workshop, the laboratory, the power room and the two trees.
      FloorBank(2, EmptyFloor),
      FloorBank(3, BayFloor),
      FloorBank(6, StoreFloor),
      FloorBank(7, WorkshopFloor),
      FloorBank(48, LaboFloor),
      FloorBank(51, PowerFloor),
      FloorBank(49, [](Canvas& c, int32_t) {
        TreeFloor(c, {pal::GREEN, pal::GREEN_SHADE, pal::NAVY, pal::NAVY_SHADE, pal::GOLD, true});
      }),
      FloorBank(50, [](Canvas& c, int32_t) {
        TreeFloor(c, {pal::PAINT_PINK, pal::PAINT_PINK_SHADE, pal::PAPER, pal::PAPER_SHADE, pal::PAINT_PINK, false});
      }),
      BankArt::Anchored(4, Stand, StandSize, StandOrigin),
      FloorBank(5, TouchMark),
      // The mechanic: done (a thumb up, then both arms), idle, and the
      // working poses under the arm layer (11): improving with goggles,
      // putting a part in (or repairing) under the welding mask, taking
      // one out reaching ahead.
      MechanicBank(9, [](int32_t f) { return Pose{0, f % 2 == 0 ? 2 : 3}; }),
      MechanicBank(10, [](int32_t f) { return Pose{f % 2, 1}; }),
      PersonBank(11, ToolArm),
      MechanicBank(12, [](int32_t f) { return Pose{f % 2, 0, false, false, true}; }),
      // The same standing and working, drawn over what he stands before
      // (the airplane view's work sign is the working one).
      MechanicBank(14, [](int32_t f) { return Pose{f % 2, 1}; }),
      MechanicBank(15, [](int32_t f) { return Pose{f % 2, 0, false, false, true}; }),
      MechanicBank(31, [](int32_t f) { return Pose{f % 2, 0, true, true}; }),
      MechanicBank(35, [](int32_t f) { return Pose{f % 2, 0, false, false, false, true}; }),
      MachineBank(17, {8, 20, 44, 48}, Computer),
      MachineBank(18, {150, 8, 32, 60}, Tank),
      MachineBank(19, {72, 26, 46, 42}, Thrower),
      MachineBank(20, {72, 22, 46, 18}, Funnel),
      MachineBank(21, {52, 12, 24, 56}, Gear),
      {22, WorkSign},
      {23, [](Canvas& c, int32_t f) { Tumbling(c, f, ThrownCog); }},
      {24, [](Canvas& c, int32_t f) { Tumbling(c, f, ThrownSpring); }},
      {25, [](Canvas& c, int32_t f) { Tumbling(c, f, ThrownFlask); }},
      {26, [](Canvas& c, int32_t f) { Tumbling(c, f, ThrownNut); }},
      {27, [](Canvas& c, int32_t f) { Tumbling(c, f, ThrownNotes); }},
      BankArt::Anchored(28, LaboSpark, LaboSparkSize, LaboSparkOrigin),
      BankArt::Anchored(29, Screen, ScreenSize, ScreenOrigin),
      PersonBank(30, Host),
      // The part's stand: its bench top 24 points over the floor line,
      // where a weapon part stands; the plate over it 40 points up.
      BankArt::Anchored(
          32, PartStand, [](int32_t) { return PictureSize{48, 27}; }, [](int32_t) { return PicturePoint{24, 16}; }),
      BankArt::Anchored(
          33, WeldSparks, [](int32_t) { return PictureSize{40, 26}; }, [](int32_t) { return PicturePoint{20, 21}; }),
      BankArt::Anchored(
          34, PartPlate, [](int32_t) { return PART_PLATE; }, [](int32_t) { return PART_PLATE_ORIGIN; }),
      {36, PartFlash},
      BankArt::Anchored(
          43, Sweepings, [](int32_t) { return PictureSize{48, 24}; }, [](int32_t) { return PicturePoint{24, 20}; }),
      BankArt::Anchored(
          42, [](Canvas& c, int32_t f) { Fruit(c, f, true); }, FruitSize, FruitOrigin),
      BankArt::Anchored(
          45, [](Canvas& c, int32_t f) { Fruit(c, f, false); }, FruitSize, FruitOrigin),
      FloorBank(46, Scaffold),
      {47, LaboLabel},
  };
  return out;
}

}  // namespace democontent::art
