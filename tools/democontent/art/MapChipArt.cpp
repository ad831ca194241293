// The map chip and runway packs.
//
// The field map lays its chips from the cell's corner (the pack stands from
// its corner): cell (xi, yi) has its corner at (30 xi - 8 yi, 16 yi), so the
// cells are 30 by 16 and each row leans 8 to the left of the one above; the
// cell's centre, where the units stand and the routes meet, is 11 right of
// and 8 under the corner. The ground of a cell is the 30 by 16 box from its
// corner: the boxes of a row touch, and the rows, shifted by their lean,
// cover the map once, so a ground chip keeps its shapes inside that box and
// its edges plain, and a field of one ground shows no seam. Bank 0 holds the
// routes' shapes (frame = the route code), bank 1 the land (grass, sea,
// forest, mountain), bank 2 the plate of a cell by its kind (plain, blue,
// red, yellow), bank 10 the town in its three stages of growth, bank 11 the
// checkpoint's flag before and after it is passed. The town screens draw
// the town at double scale with its corner 20 left of the box's middle and
// 32 above the ground line, so the town stands on the box's row 16, its
// middle at x 10: on the map that is on the cell, over its centre.
//
// The runway pack, the scene of a take-off or a delivery seen from the
// side: bank 0 the farthest hills, bank 1 the people watching (a variant a
// frame), bank 2 the brick wall behind the runway, bank 3 the runway's
// surface with its edge lines and centre dashes (both standing on their
// place: the scene puts the wall on y 60, the surface on its bottom, and
// the menus' hangar backdrop stacks the wall over the surface), bank 4 the
// background's layers (far hills, near hills, a line of trees, a hangar,
// a hedge), banks 5 to 8 the ground crew (braking with a chock, running,
// waving a plane to a stop, giving the start signal). The pieces the scene
// repeats along a row (0, 2, 3 and the layers but the hangar) are the same
// at both ends.

#include <cstdint>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The ground box of a cell, from its corner.
constexpr int32_t CELL_W = 30;
constexpr int32_t CELL_H = 16;
// The cell's centre from its corner.
constexpr double CX = 11;
constexpr double CY = 8;
// Half a road's width.
constexpr double ROAD = 2.5;

// The x of the leaning axis through the centre at row y: a cell's up and
// down neighbours lie along it, 8 to the right a row up.
double LeanX(double y) { return CX - (y - CY) / 2; }

// ---- ground --------------------------------------------------------------

void Ground(Canvas& c, Rgba face) { c.Box(0, 0, CELL_W, CELL_H, face); }

// Grass: tufts of the shade, clear of the box's edges.
void Grass(Canvas& c) {
  Ground(c, pal::GRASS);
  const int32_t tufts[][2] = {{4, 4}, {16, 3}, {24, 7}, {9, 10}, {20, 12}, {3, 12}};
  for (const auto& t : tufts) {
    c.Box(t[0], t[1], 1, 2, pal::GRASS_SHADE);
    c.Box(t[0] + 2, t[1], 1, 2, pal::GRASS_SHADE);
    c.Box(t[0] + 1, t[1] + 1, 1, 1, pal::GRASS_SHADE);
  }
}

// Sea: short wave crests, each a light dash over a shaded one, leaning
// with the rows.
void Sea(Canvas& c) {
  Ground(c, pal::SEA);
  const int32_t waves[][2] = {{4, 3}, {18, 4}, {10, 8}, {23, 10}, {3, 11}};
  for (const auto& w : waves) {
    c.Box(w[0] + 1, w[1], 4, 1, pal::SKY_LOW);
    c.Box(w[0], w[1] + 1, 5, 1, pal::SEA_SHADE);
  }
}

// A round tree with its trunk, standing at (x, base).
void Tree(Canvas& c, double x, double base) {
  c.Box(static_cast<int32_t>(x) - 1, static_cast<int32_t>(base) - 3, 2, 3, pal::WOOD_SHADE);
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [x, base](Canvas& l) { l.Ellipse(x, base - 6, 4, 4.5); });
}

// Forest: trees on grass, the far ones drawn first.
void Forest(Canvas& c) {
  Grass(c);
  Canvas trees(c.Width(), c.Height());
  Tree(trees, 8, 9);
  Tree(trees, 20, 8);
  Tree(trees, 13, 14);
  Tree(trees, 25, 14);
  Finish(trees);
  c.Draw(trees, 0, 0);
}

// Mountain: a grey peak with a snow cap on grass.
void Mountain(Canvas& c) {
  Grass(c);
  Canvas peak(c.Width(), c.Height());
  Piece(peak, pal::GREY, pal::GREY_SHADE, [](Canvas& l) { l.Polygon({{3, 15}, {15, 1}, {27, 15}}); });
  Piece(peak, pal::PAPER, pal::PAPER_SHADE,
        [](Canvas& l) { l.Polygon({{11, 6}, {15, 1}, {19, 6}, {17, 5}, {15, 7}, {13, 5}}); });
  Finish(peak);
  c.Draw(peak, 0, 0);
}

void Land(Canvas& c, int32_t frame) {
  switch (frame) {
    case 0:
      Grass(c);
      break;
    case 1:
      Sea(c);
      break;
    case 2:
      Forest(c);
      break;
    default:
      Mountain(c);
      break;
  }
}

// ---- routes --------------------------------------------------------------

// A road from the centre: to the left or right edge across, up or down
// along the lean. The ends run past the box where the neighbour's road
// takes over, so the outline falls under it.
enum class Way { Up, Right, Down, Left };

void RoadTo(Canvas& l, Way w) {
  switch (w) {
    case Way::Right:
      l.Rect(CX, CY - ROAD, 32 - CX, 2 * ROAD);
      break;
    case Way::Left:
      l.Rect(0, CY - ROAD, CX, 2 * ROAD);
      break;
    case Way::Up:
      l.Polygon({{LeanX(0) - ROAD, 0}, {LeanX(0) + ROAD, 0}, {CX + ROAD, CY}, {CX - ROAD, CY}});
      break;
    case Way::Down:
      l.Polygon({{CX - ROAD, CY}, {CX + ROAD, CY}, {LeanX(20) + ROAD, 20}, {LeanX(20) - ROAD, 20}});
      break;
  }
}

// Route code `frame`: 0 a way across, 1 a way down the lean that reaches
// the centre of the cell under it (a cell names no road up), 2 to 9 the
// cells, each a small square with the roads its links name (up, right,
// down, left, as the stage data's move table lists them).
void Route(Canvas& c, int32_t frame) {
  static const int32_t links[10][4] = {{0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 1}, {0, 0, 0, 1},
                                       {0, 1, 1, 0}, {0, 1, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}};
  const int32_t* link = links[frame % 10];
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [frame, link](Canvas& l) {
    if (frame == 1) {
      l.Polygon({{LeanX(0) - ROAD, 0}, {LeanX(0) + ROAD, 0}, {LeanX(CY + 16) + ROAD, CY + 16},
                 {LeanX(CY + 16) - ROAD, CY + 16}});
      return;
    }
    if (link[0]) RoadTo(l, Way::Up);
    if (link[1]) RoadTo(l, Way::Right);
    if (link[2]) RoadTo(l, Way::Down);
    if (link[3]) RoadTo(l, Way::Left);
    if (frame >= 2) l.Polygon({{CX - 3, CY - 4}, {CX + 5, CY - 4}, {CX + 3, CY + 4}, {CX - 5, CY + 4}});
  });
  Finish(c);
}

// ---- cells ---------------------------------------------------------------

// A cell's plate by its kind: 0 plain, 1 blue, 2 red, 3 yellow; a pad
// leaning with the cell, round its centre.
void CellPlate(Canvas& c, int32_t frame) {
  const Rgba faces[] = {pal::PAPER, pal::BLUE, pal::RED, pal::GOLD};
  const Rgba shades[] = {pal::PAPER_SHADE, pal::BLUE_SHADE, pal::RED_SHADE, pal::GOLD_SHADE};
  const int32_t k = frame % 4;
  Piece(c, faces[k], shades[k], [](Canvas& l) { l.Polygon({{6, 3}, {23, 3}, {18, 13}, {1, 13}}); });
  c.Box(7, 4, 14, 1, pal::WHITE);
  Finish(c);
}

// ---- the town and the checkpoint -------------------------------------------

// A house with its left wall at x, its foot on row `base`: the wall in
// paper, the roof in `roof`.
void House(Canvas& c, int32_t x, int32_t base, int32_t w, int32_t h, Rgba roof, Rgba roofShade) {
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [=](Canvas& l) { l.Rect(x, base - h, w, h); });
  Piece(c, roof, roofShade, [=](Canvas& l) {
    l.Polygon({{x - 1.0, base - h + 0.0}, {x + w / 2.0, base - h - w / 2.0}, {x + w + 1.0, base - h + 0.0}});
  });
  c.Box(x + w / 2 - 1, base - 3, 2, 3, pal::WOOD);
}

// The town in its stages of growth: a hamlet of two houses, a village of
// four, a town with a clock tower among its houses. Each stands on row 16
// round x 10 and no stage reaches past the box (0, 0, 22, 16).
void Town(Canvas& c, int32_t frame) {
  constexpr int32_t base = 16;
  switch (frame % 3) {
    case 0:
      House(c, 4, base, 6, 5, pal::RED, pal::RED_SHADE);
      House(c, 12, base, 5, 4, pal::WOOD, pal::WOOD_SHADE);
      break;
    case 1:
      House(c, 2, base - 3, 6, 5, pal::BLUE, pal::BLUE_SHADE);
      House(c, 11, base - 4, 6, 5, pal::WOOD, pal::WOOD_SHADE);
      House(c, 1, base, 7, 5, pal::RED, pal::RED_SHADE);
      House(c, 12, base, 8, 6, pal::RED, pal::RED_SHADE);
      break;
    default:
      House(c, 1, base - 4, 6, 5, pal::WOOD, pal::WOOD_SHADE);
      House(c, 14, base - 4, 7, 5, pal::BLUE, pal::BLUE_SHADE);
      Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& l) { l.Rect(8, 3, 5, 13); });
      Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& l) { l.Polygon({{7, 3}, {10.5, -1}, {14, 3}}); });
      c.Box(9, 5, 3, 3, pal::GOLD);
      House(c, 1, base, 6, 5, pal::RED, pal::RED_SHADE);
      House(c, 14, base, 7, 6, pal::RED, pal::RED_SHADE);
      break;
  }
  Finish(c);
}

// The checkpoint: a flag on a pole over the cell's centre, red until it is
// passed (frame 0), gold after (frame 1).
void Checkpoint(Canvas& c, int32_t frame) {
  const bool passed = frame % 2 == 1;
  Piece(c, pal::GREY, pal::GREY_SHADE, [](Canvas& l) { l.Polygon({{7, 13}, {14, 13}, {13, 10}, {8, 10}}); });
  c.Box(10, 1, 1, 10, pal::METAL_SHADE);
  Piece(c, passed ? pal::GOLD : pal::RED, passed ? pal::GOLD_SHADE : pal::RED_SHADE,
        [](Canvas& l) { l.Polygon({{11, 1}, {19, 3.5}, {11, 6}}); });
  Finish(c);
}

// ---- runway ----------------------------------------------------------------

// The wall behind the runway, which the menus' hangar backdrop also stacks
// up from the floor's far edge to fill its box: brick courses of 16 by 8
// (four courses a tile, so the tiles stack without a seam) and a window of
// sky. It stands on its place from its left edge, its foot on the
// surface's far edge, and its first column is its last.
constexpr PictureSize WALL_TILE{32, 32};

void WallStrip(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::WOOD);
  for (int32_t y = 0; y < h; y += 8) {
    c.Box(0, y + 7, w, 1, pal::WOOD_SHADE);
    for (int32_t x = (y / 8) % 2 == 0 ? 4 : 12; x < w; x += 16) c.Box(x, y, 1, 7, pal::WOOD_SHADE);
  }
  c.Box(8, 10, 16, 14, pal::METAL_SHADE);
  c.Rect(9, 11, 14, 11);
  c.FillLinear(0, 11, 0, 22, {{0, pal::SKY_HIGH}, {1, pal::SKY_LOW}});
  c.Box(11, 13, 4, 2, pal::CLOUD);
  c.Box(15, 11, 2, 11, pal::METAL_SHADE);
  c.Box(7, 24, 18, 2, pal::PAPER_SHADE);
}

// The runway's surface, standing on its place 180 points below its top,
// from its left edge: the far edge where the wall meets it (a kerb between
// two outlines), a white edge line, a gold stand line 32 points down (where
// the hangar backdrop puts its floor line, under the wheels and feet),
// grit, the centre dashes halfway down and the near edge in the shade on
// the place, where the scene's foot is. Below the place the grass verge
// beside the runway runs on 100 points, so a view taller than the scene
// (up to the whole portrait screen, 426 points) still shows ground under
// it.
constexpr int32_t SURFACE_DEPTH = 180;
constexpr int32_t SURFACE_BELOW = 100;
constexpr PictureSize SURFACE_TILE{32, SURFACE_DEPTH + SURFACE_BELOW};
constexpr int32_t STAND_LINE = 32;

void RunwaySurface(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = SURFACE_DEPTH;
  c.Box(0, 0, w, h, pal::ASPHALT);
  c.Box(0, 0, w, 1, pal::OUTLINE);
  c.Box(0, 1, w, 3, pal::GREY);
  c.Box(0, 3, w, 1, pal::GREY_SHADE);
  c.Box(0, 4, w, 1, pal::OUTLINE);
  c.Box(0, 5, w, 2, pal::ASPHALT_SHADE);
  c.Box(0, 8, w, 2, pal::MARKING);
  c.Box(0, STAND_LINE, w, 2, pal::GOLD);
  c.Box(0, STAND_LINE + 2, w, 1, pal::GOLD_SHADE);
  for (int32_t y = 14, k = 0; y < h - 6; y += 7, ++k) c.Box(3 + (k * 11) % 26, y, 2, 1, pal::ASPHALT_SHADE);
  c.Box(8, h / 2, w / 2, 2, pal::MARKING);
  c.Box(0, h - 4, w, 4, pal::ASPHALT_SHADE);
  // The verge: grass with tufts in its shade, clear of the piece's ends.
  c.Box(0, h, w, c.Height() - h, pal::GRASS);
  c.Box(0, h, w, 1, pal::GRASS_SHADE);
  for (int32_t y = h + 6, k = 0; y < c.Height() - 3; y += 9, ++k) {
    c.Box(4 + (k * 13) % 22, y, 3, 1, pal::GRASS_SHADE);
    c.Box(5 + (k * 13) % 22, y - 1, 1, 1, pal::GRASS_SHADE);
  }
}

// The farthest hills: a long low ridge in the far tone, outlined in its own
// shade for the haze, meeting itself at the piece's ends. The piece is
// centred on its place like a cell, its ridge on the cell's rows, and
// twice as deep: the hills' foot reaches down behind the strip, so the
// ridge stands on the horizon with no sky under it.
constexpr PictureSize FAR_HILLS{32, 64};

void FarHills(Canvas& c, int32_t) {
  Canvas hills(c.Width(), c.Height());
  const double top = (FAR_HILLS.height - 32) / 2.0;
  hills.Polygon({{0, top + 18}, {3, top + 18}, {10, top + 14}, {18, top + 17}, {26, top + 12}, {29, top + 18},
                 {32, top + 18}, {32, 64}, {0, 64}});
  hills.Fill(pal::HILL_FAR);
  hills.Outline(pal::HILL_FAR_SHADE);
  c.Draw(hills, 0, 0);
}

// A person standing with feet on row `feet` about x, in a shirt of `shirt`;
// `arms` 0 down, 1 one raised, 2 both raised, 3 both out, 4 crouched.
void Person(Canvas& c, double x, int32_t feet, Rgba shirt, Rgba shirtShade, int32_t arms, int32_t stride = 0) {
  const bool crouch = arms == 4;
  const int32_t hip = feet - (crouch ? 4 : 7);
  const int32_t neck = hip - 7;
  const auto ix = static_cast<int32_t>(x);
  // Legs, apart by the stride.
  c.Box(ix - 2 - stride, hip, 2, feet - hip, pal::NAVY_SHADE);
  c.Box(ix + stride, hip, 2, feet - hip, pal::NAVY);
  Piece(c, shirt, shirtShade, [=](Canvas& l) { l.Rect(ix - 3, neck, 6, hip - neck); });
  switch (arms) {
    case 1:
      c.Box(ix + 4, neck - 6, 2, 7, shirt);
      break;
    case 2:
      c.Box(ix - 6, neck - 6, 2, 7, shirt);
      c.Box(ix + 4, neck - 6, 2, 7, shirt);
      break;
    case 3:
      c.Box(ix - 8, neck + 1, 5, 2, shirt);
      c.Box(ix + 3, neck + 1, 5, 2, shirt);
      break;
    case 4:
      c.Box(ix + 3, neck + 3, 5, 2, shirt);
      break;
    default:
      break;
  }
  Piece(c, pal::SKIN, pal::SKIN_SHADE, [=](Canvas& l) { l.Ellipse(x, neck - 3, 3, 3); });
}

// The people watching by the runway, four kinds of clothes.
void Spectator(Canvas& c, int32_t frame) {
  const Rgba shirts[] = {pal::RED, pal::BLUE, pal::GREEN, pal::PAINT_ORANGE};
  const Rgba shades[] = {pal::RED_SHADE, pal::BLUE_SHADE, pal::GREEN_SHADE, pal::PAINT_ORANGE_SHADE};
  const int32_t k = frame % 4;
  Person(c, 16, 28, shirts[k], shades[k], k == 1 ? 2 : k == 3 ? 1 : 0);
  Finish(c);
}

// The background's layers, each running along its row: 0 and 1 hills far
// and nearer, 2 a line of trees, 3 a hangar standing alone, 4 a hedge.
void Background(Canvas& c, int32_t frame) {
  switch (frame % 5) {
    case 0: {
      Canvas hills(c.Width(), c.Height());
      hills.Polygon({{0, 22}, {2, 22}, {8, 16}, {16, 20}, {24, 14}, {30, 22}, {32, 22}, {32, 32}, {0, 32}});
      hills.Fill(pal::HILL_FAR);
      hills.Outline(pal::HILL_FAR_SHADE);
      c.Draw(hills, 0, 0);
      break;
    }
    case 1:
      c.Polygon({{0, 24}, {2, 24}, {16, 14}, {30, 24}, {32, 24}, {32, 32}, {0, 32}});
      c.Fill(pal::GRASS_SHADE);
      c.Box(0, 29, 32, 3, pal::GRASS_SHADE);
      break;
    case 2:
      c.Box(0, 24, 32, 8, pal::GRASS_SHADE);
      for (const double x : {8.0, 24.0}) {
        Piece(c, pal::GREEN, pal::GREEN_SHADE, [x](Canvas& l) { l.Ellipse(x, 18, 6, 7); });
      }
      c.Box(0, 25, 32, 1, pal::GREEN_SHADE);
      break;
    case 3:
      Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& l) {
        l.Rect(3, 14, 26, 16);
        l.Polygon({{2, 15}, {16, 7}, {30, 15}});
      });
      Piece(c, pal::ASPHALT, pal::ASPHALT_SHADE, [](Canvas& l) { l.Rect(9, 19, 14, 11); });
      c.Box(9, 19, 14, 1, pal::ASPHALT_SHADE);
      Finish(c);
      break;
    default:
      c.Box(0, 20, 32, 12, pal::GREEN);
      c.Box(0, 28, 32, 4, pal::GREEN_SHADE);
      c.Box(6, 23, 3, 2, pal::GREEN_SHADE);
      c.Box(21, 22, 3, 2, pal::GREEN_SHADE);
      c.Box(0, 19, 32, 1, pal::OUTLINE);
      break;
  }
}

// The ground crew in their orange overalls: 5 holding a chock by the
// wheel (two frames, it rocks), 6 running (four strides), 7 waving a plane
// to a stop (arms out, then up), 8 the start signal (arm down, then up).
void Crew(Canvas& c, int32_t bank, int32_t frame) {
  const Rgba suit = pal::PAINT_ORANGE, shade = pal::PAINT_ORANGE_SHADE;
  switch (bank) {
    case 5:
      Person(c, 14 + frame % 2, 28, suit, shade, 4);
      Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& l) { l.Polygon({{20, 28}, {24, 24}, {28, 28}}); });
      break;
    case 6: {
      const int32_t strides[] = {1, 3, -1, -3};
      Person(c, 16, 28 - frame % 2, suit, shade, 0, strides[frame % 4]);
      break;
    }
    case 7:
      Person(c, 16, 28, suit, shade, frame % 2 == 0 ? 3 : 2);
      break;
    default:
      Person(c, 16, 28, suit, shade, frame % 2 == 0 ? 0 : 1);
      // The signal flag in the raised hand, or lowered by the side.
      if (frame % 2 == 1) {
        c.Box(20, 8, 1, 9, pal::METAL_SHADE);
        Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& l) { l.Rect(21, 8, 6, 4); });
      } else {
        Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& l) { l.Rect(20, 18, 5, 4); });
      }
      break;
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> MapChipArt() {
  return {
      {0, Route},
      {1, Land},
      {2, CellPlate},
      {10, Town},  // RESMAPCHIP_TOWN00
      {11, Checkpoint},
  };
}

std::vector<BankArt> RunwayArt() {
  std::vector<BankArt> art{
      BankArt::Sized(0, FarHills, [](int32_t) { return FAR_HILLS; }),
      {1, Spectator},
      BankArt::Anchored(
          2, WallStrip, [](int32_t) { return WALL_TILE; }, [](int32_t) { return PicturePoint{0, WALL_TILE.height}; }),
      BankArt::Anchored(
          3, RunwaySurface, [](int32_t) { return SURFACE_TILE; },
          [](int32_t) { return PicturePoint{0, SURFACE_DEPTH}; }),
      {4, Background},
  };
  for (int32_t bank = 5; bank <= 8; ++bank) {
    art.emplace_back(bank, [bank](Canvas& c, int32_t frame) { Crew(c, bank, frame); });
  }
  return art;
}

}  // namespace democontent::art
