// People: the head, cap, clothes and resident sheets.
//
// A pilot is drawn from three sheets the pilot's numbers pick: the body
// bank's record shows its cell of the clothes sheet (a body from the neck
// down in the cell's lower half), and its head record the 16 x 12 box at
// the top left of a cell of the head sheet, the cap sheet's same box laid
// over it; a turned head reads the cell one row down per quarter turn. So
// every cell of a head sheet holds the head at its top left, row by row
// front, right, back and left, and a cap sheet the cap the same way, drawn
// to sit on any head; a clothes sheet holds bodies whose neck meets the
// head box's lower edge. A resident is one sheet of whole figures: by row
// talking (the mouth moving), a close-up, turned right, and from behind.

#include <array>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

constexpr int32_t ROWS = SHEET_SIZE / CELL_SIZE;

enum Facing { FRONT = 0, RIGHT = 1, BACK = 2, LEFT = 3 };

struct Look {
  Rgba skin;
  Rgba skinShade;
  Rgba hair;
  int32_t style;  // 0 short, 1 long, 2 tufted
};

constexpr std::array<Rgba, 6> HAIRS{pal::WOOD_SHADE, pal::PAINT_BLACK, pal::GOLD_SHADE,
                                    pal::RED_SHADE,  pal::GREY_SHADE,  pal::NAVY_SHADE};

Look LookOf(int32_t n) {
  const bool tan = n % 4 == 3;
  return {tan ? pal::SKIN_TAN : pal::SKIN, tan ? pal::SKIN_TAN_SHADE : pal::SKIN_SHADE,
          HAIRS[static_cast<size_t>(n % 6)], n % 3};
}

// A head in the 16 x 12 box at (x, y): the face, the hair and the features
// for the facing; the mouth open when `talking`.
void Head(Canvas& c, int32_t x, int32_t y, const Look& l, Facing f, bool talking) {
  Canvas h(16, 12);
  const bool side = f == RIGHT || f == LEFT;
  h.Ellipse(8, 6.5, side ? 5.5 : 6, 5.5);
  h.Fill(l.skin);
  h.ShadeEdges(l.skinShade, pal::OUTLINE);
  // Hair: a crown over the top, over the back of the head when seen from
  // the side, everything from behind.
  if (f == BACK) {
    h.Ellipse(8, 6.5, 6, 5.5);
  } else {
    h.Rect(2, 1, 12, 3);
    h.Ellipse(8, 3, 6, 3);
  }
  h.Fill(l.hair);
  if (f == RIGHT) h.Rect(2, 2, 4, 6);
  if (f == LEFT) h.Rect(10, 2, 4, 6);
  if (f != BACK && l.style == 1) {
    // Long: falling past the ears.
    if (f != RIGHT) h.Rect(2, 3, 2, 8);
    if (f != LEFT) h.Rect(12, 3, 2, 8);
  }
  if (f == BACK && l.style == 1) h.Rect(3, 8, 10, 3);
  h.Fill(l.hair);
  if (l.style == 2) {
    h.Polygon({{5, 1}, {7, 0}, {8, 2}, {10, 0}, {11, 2}});
    h.Fill(l.hair);
  }
  // The face.
  switch (f) {
    case FRONT:
      h.Box(5, 6, 1, 2, pal::OUTLINE);
      h.Box(10, 6, 1, 2, pal::OUTLINE);
      h.Box(7, 9, 2, talking ? 2 : 1, talking ? pal::RED_SHADE : l.skinShade);
      break;
    case RIGHT:
      h.Box(10, 6, 1, 2, pal::OUTLINE);
      h.Box(13, 7, 1, 2, l.skin);  // the nose past the cheek
      h.Box(10, 9, 2, talking ? 2 : 1, talking ? pal::RED_SHADE : l.skinShade);
      break;
    case LEFT:
      h.Box(5, 6, 1, 2, pal::OUTLINE);
      h.Box(2, 7, 1, 2, l.skin);
      h.Box(4, 9, 2, talking ? 2 : 1, talking ? pal::RED_SHADE : l.skinShade);
      break;
    case BACK: break;
  }
  Finish(h);
  c.Draw(h, x, y);
}

// Cap `n` in the 16 x 12 box at (x, y), sitting on the crown of a head
// drawn in the same box: a flying helmet with goggles, a peaked cap, a
// beret, a hard hat, a scarf tied over the hair.
void Cap(Canvas& c, int32_t x, int32_t y, int32_t n, Facing f) {
  Canvas h(16, 12);
  const bool front = f == FRONT;
  // Every cap keeps above the eyes (the box's rows 6 and 7).
  switch (n % 5) {
    case 0:
      h.Ellipse(8, 2.5, 6.5, 2.5);
      if (f != RIGHT) h.Rect(1.5, 2, 2.5, 7);
      if (f != LEFT) h.Rect(12, 2, 2.5, 7);
      h.Fill(pal::WOOD);
      h.ShadeEdges(pal::WOOD_SHADE, pal::OUTLINE);
      if (f != BACK) {
        const int32_t gx = f == RIGHT ? 8 : (f == LEFT ? 2 : 3);
        h.Box(gx, 1, front ? 10 : 6, 3, pal::GOLD_SHADE);
        h.Box(gx + 1, 2, 3, 1, pal::SKY_LOW);
        if (front) h.Box(gx + 6, 2, 3, 1, pal::SKY_LOW);
      }
      break;
    case 1:
      h.Rect(2, 0.5, 12, 3.5);
      h.Fill(pal::NAVY);
      h.ShadeEdges(pal::NAVY_SHADE, pal::OUTLINE);
      if (f == FRONT) h.Rect(3, 4, 10, 1);
      if (f == RIGHT) h.Rect(10, 4, 5, 1);
      if (f == LEFT) h.Rect(1, 4, 5, 1);
      if (f != BACK) h.Fill(pal::PAINT_BLACK);
      if (f != BACK) h.Box(f == RIGHT ? 10 : (f == LEFT ? 4 : 7), 1, 2, 2, pal::GOLD);
      break;
    case 2:
      h.Ellipse(f == RIGHT ? 7 : (f == LEFT ? 9 : 8), 2, 6.5, 2);
      h.Fill(pal::RED);
      h.ShadeEdges(pal::RED_SHADE, pal::OUTLINE);
      h.Box(7, 0, 2, 1, pal::RED_SHADE);
      break;
    case 3:
      h.Ellipse(8, 2.5, 6, 2.5);
      h.Fill(pal::GOLD);
      h.Rect(0.5, 4, 15, 1);
      h.Fill(pal::GOLD_SHADE);
      h.Box(7, 1, 2, 2, pal::WHITE);
      break;
    default:
      h.Rect(2, 1, 12, 2);
      h.Ellipse(8, 2, 6, 2);
      h.Fill(pal::GREEN);
      h.ShadeEdges(pal::GREEN_SHADE, pal::OUTLINE);
      if (f != FRONT) {
        const double kx = f == LEFT ? 12 : (f == RIGHT ? 1 : 7);
        h.Polygon({{kx, 2}, {kx + 3, 4}, {kx + 1, 5}});
        h.Fill(pal::GREEN_SHADE);
      }
      break;
  }
  Finish(h);
  c.Draw(h, x, y);
}

struct Outfit {
  Rgba cloth;
  Rgba shade;
  Rgba trim;
};

constexpr std::array<Outfit, 6> OUTFITS{{{pal::RED, pal::RED_SHADE, pal::GOLD},
                                         {pal::NAVY, pal::NAVY_SHADE, pal::GOLD},
                                         {pal::GREEN, pal::GREEN_SHADE, pal::PAPER},
                                         {pal::GREY, pal::GREY_SHADE, pal::BLUE},
                                         {pal::WOOD, pal::WOOD_SHADE, pal::PAPER},
                                         {pal::BLUE, pal::BLUE_SHADE, pal::WHITE}}};

// A body from the neck down in a 32 x 32 box at (x, y), the neck at the
// box's row 16 (where the head box ends), facing front or to a side.
// `pose` 0 arms down, 1 one arm up, 2 both arms up; `step` moves the legs.
void Body(Canvas& c, int32_t x, int32_t y, const Outfit& o, Rgba skin, Facing f, int32_t pose, int32_t step) {
  Canvas b(32, 32);
  const bool side = f == RIGHT || f == LEFT;
  const int32_t wide = side ? 8 : 12;
  const int32_t left = 16 - wide / 2;
  // Legs (the one off the ground a row shorter), then the trunk over them.
  const int32_t half = wide / 2 - 1;
  for (const int32_t leg : {0, 1}) {
    const int32_t lx = leg == 0 ? left + 1 : 16;
    const int32_t up = step == leg + 1 ? 1 : 0;
    b.Box(lx, 24, half, 6 - up, o.shade);
    b.Box(lx, 29 - up, half, 1, pal::PAINT_BLACK);
  }
  b.RoundRect(left, 16, wide, 9, 2);
  b.Fill(o.cloth);
  b.ShadeEdges(o.shade, pal::OUTLINE);
  // A belt and a collar in the trim.
  b.Box(left, 22, wide, 1, o.trim);
  if (f != BACK) b.Box(15, 16, 2, 2, side ? o.cloth : o.trim);
  // Arms: hanging, or raised.
  const int32_t al = left - 2, ar = left + wide;
  if (!side || f == LEFT) {
    if (pose == 2) {
      b.Box(al, 11, 2, 7, o.cloth);
      b.Box(al, 10, 2, 2, skin);
    } else {
      b.Box(al, 17, 2, 6, o.cloth);
      b.Box(al, 23, 2, 1, skin);
    }
  }
  if (!side || f == RIGHT) {
    if (pose >= 1) {
      b.Box(ar, 11, 2, 7, o.cloth);
      b.Box(ar, 10, 2, 2, skin);
    } else {
      b.Box(ar, 17, 2, 6, o.cloth);
      b.Box(ar, 23, 2, 1, skin);
    }
  }
  Finish(b);
  c.Draw(b, x, y);
}

// A picture at twice its size, pixel for pixel.
Canvas Doubled(const Canvas& small) {
  const std::vector<uint8_t> px = small.Rgba8();
  const int32_t w = small.Width(), h = small.Height();
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h) * 16);
  for (int32_t y = 0; y < 2 * h; ++y) {
    for (int32_t x = 0; x < 2 * w; ++x) {
      const size_t from = (static_cast<size_t>(y / 2) * static_cast<size_t>(w) + static_cast<size_t>(x / 2)) * 4;
      const size_t to = (static_cast<size_t>(y) * static_cast<size_t>(2 * w) + static_cast<size_t>(x)) * 4;
      for (size_t k = 0; k < 4; ++k) out[to + k] = px[from + k];
    }
  }
  Canvas big(2 * w, 2 * h);
  big.SetRgba8(out);
  return big;
}

// Pose and step of a frame by row: standing with an arm's swing, then a
// cheer, then the walk.
void PoseOf(int32_t row, int32_t frame, int32_t& pose, int32_t& step) {
  pose = 0;
  step = 0;
  if (row == 2) pose = frame % 2 == 1 ? 2 : 1;
  if (row == 3) step = frame % 2 + 1;
  if (row < 2 && frame == 3) pose = 1;
}

}  // namespace

void DrawHeadSheet(Canvas& sheet, int32_t index) {
  const Look look = LookOf(index);
  for (int32_t row = 0; row < ROWS; ++row) {
    for (int32_t col = 0; col < ROWS; ++col) Head(sheet, col * CELL_SIZE, row * CELL_SIZE, look, Facing(row), false);
  }
}

void DrawCapSheet(Canvas& sheet, int32_t index) {
  for (int32_t row = 0; row < ROWS; ++row) {
    for (int32_t col = 0; col < ROWS; ++col) Cap(sheet, col * CELL_SIZE, row * CELL_SIZE, index, Facing(row));
  }
}

void DrawBodySheet(Canvas& sheet, int32_t index) {
  const Outfit& o = OUTFITS[static_cast<size_t>(index % 6)];
  for (int32_t row = 0; row < ROWS; ++row) {
    for (int32_t col = 0; col < ROWS; ++col) {
      int32_t pose = 0, step = 0;
      PoseOf(row, col, pose, step);
      Body(sheet, col * CELL_SIZE, row * CELL_SIZE, o, pal::SKIN, FRONT, pose, step);
    }
  }
}

void DrawResidentSheet(Canvas& sheet, int32_t index) {
  const Look look = LookOf(index + 1);
  const Outfit& o = OUTFITS[static_cast<size_t>((index + 2) % 6)];
  for (int32_t col = 0; col < ROWS; ++col) {
    const int32_t x = col * CELL_SIZE;
    // Talking: the mouth opens on every other frame.
    Body(sheet, x, 1, o, look.skin, FRONT, col == 3 ? 1 : 0, 0);
    Head(sheet, x + 8, 5, look, FRONT, col % 2 == 1);
    // The close-up: the head twice as large over the shoulders.
    Canvas bust(32, 32);
    bust.RoundRect(4, 24, 24, 10, 4);
    bust.Fill(o.cloth);
    bust.Box(14, 24, 4, 3, o.trim);
    Finish(bust);
    Canvas face(16, 12);
    Head(face, 0, 0, look, FRONT, col % 2 == 1);
    bust.Draw(Doubled(face), 0, 1);
    sheet.Draw(bust, x, CELL_SIZE);
    // Turned right, then from behind, with a step in the walk.
    Body(sheet, x, 2 * CELL_SIZE + 1, o, look.skin, RIGHT, 0, col % 2 + 1);
    Head(sheet, x + 8, 2 * CELL_SIZE + 5, look, RIGHT, false);
    Body(sheet, x, 3 * CELL_SIZE + 1, o, look.skin, BACK, 0, col % 2 + 1);
    Head(sheet, x + 8, 3 * CELL_SIZE + 5, look, BACK, false);
  }
}

}  // namespace democontent::art
