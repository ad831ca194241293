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
// head box's lower edge; its rows are the body banks in order (a bank
// shows the cells of its own row), and the pack's head records turn the
// head to the facing of the bank's body. A resident is one sheet of whole
// figures, a row a bank of the resident pack: talking (the mouth moving),
// a bust as small as a pilot's, talking turned right, seated by facing, a
// seated action by facing (a wave, then a cheer), walking right and
// towards the viewer, and drinking by facing (the cup at the mouth on
// frame 1). A resident may wear a garment over the clothes (an apron, a
// happi coat, a track suit, overalls, a tool belt, a satchel, a kimono, a
// striped shirt) and a hat, which every bank of the sheet shows.

#include <algorithm>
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

// What a resident wears on the head, drawn with the hair: nothing, a
// headband tied at the back, a bun held by a red pin, a flower over the
// ear, headphones; or a cap of the cap sheet over the head: a beret, a
// peaked cap, a hard hat, a scarf tied over the hair.
enum class Hat { NONE, HEADBAND, BUN, FLOWER, HEADPHONES, BERET, PEAKED_CAP, HARD_HAT, SCARF };
constexpr int32_t PEAK_CAP = 1;
constexpr int32_t BERET_CAP = 2;
constexpr int32_t HARD_HAT_CAP = 3;
constexpr int32_t SCARF_CAP = 4;

void HatOn(Canvas& h, const Look& l, Hat hat, Facing f) {
  switch (hat) {
    case Hat::HEADBAND:
      // Across the brow above the eyes, the knot and its ends behind.
      h.Box(2, 3, 12, 2, pal::PAPER);
      if (f == RIGHT) h.Box(0, 3, 3, 3, pal::PAPER);
      if (f == LEFT) h.Box(13, 3, 3, 3, pal::PAPER);
      if (f == BACK) h.Box(7, 2, 2, 5, pal::PAPER);
      break;
    case Hat::BUN:
      // Gathered behind the crown; from the front only the pin shows.
      if (f == BACK) {
        h.Ellipse(8, 4, 3, 2.5);
        h.Fill(pal::GREY_SHADE);
      }
      if (f == RIGHT) h.Box(1, 1, 3, 4, l.hair);
      if (f == LEFT) h.Box(12, 1, 3, 4, l.hair);
      h.Box(f == LEFT ? 11 : (f == RIGHT ? 2 : 11), 0, 3, 1, pal::RED);
      break;
    case Hat::FLOWER:
      // A red flower with a gold heart over the left ear, hidden turned right.
      if (f != RIGHT) {
        const int32_t fx = f == FRONT ? 11 : (f == LEFT ? 8 : 2);
        h.Box(fx, 2, 3, 3, pal::RED);
        h.Box(fx + 1, 3, 1, 1, pal::GOLD);
      }
      break;
    case Hat::HEADPHONES:
      // A band over the crown down to a cup on each ear; from a side the
      // near cup over the ear, the band rising from it.
      if (f == FRONT || f == BACK) {
        h.Box(4, 0, 8, 1, pal::METAL_SHADE);
        h.Box(2, 1, 2, 3, pal::METAL_SHADE);
        h.Box(12, 1, 2, 3, pal::METAL_SHADE);
        h.Box(1, 4, 3, 4, pal::PAINT_BLACK);
        h.Box(12, 4, 3, 4, pal::PAINT_BLACK);
      } else {
        const int32_t ear = f == RIGHT ? 5 : 8;
        h.Box(ear + 1, 0, 2, 4, pal::METAL_SHADE);
        h.Box(ear, 4, 3, 4, pal::PAINT_BLACK);
      }
      break;
    default: break;
  }
}

// A head in the 16 x 12 box at (x, y): the face, the hair and the features
// for the facing; the mouth open when `talking`, the hat over the hair.
void Head(Canvas& c, int32_t x, int32_t y, const Look& l, Facing f, bool talking, Hat hat = Hat::NONE) {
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
  HatOn(h, l, hat, f);
  Finish(h);
  c.Draw(h, x, y);
}

void Cap(Canvas& c, int32_t x, int32_t y, int32_t n, Facing f);

// The head and, for a hat of the cap sheet, its cap laid over it.
void HeadWithHat(Canvas& c, int32_t x, int32_t y, const Look& l, Facing f, bool talking, Hat hat) {
  Head(c, x, y, l, f, talking, hat);
  if (hat == Hat::BERET) Cap(c, x, y, BERET_CAP, f);
  if (hat == Hat::PEAKED_CAP) Cap(c, x, y, PEAK_CAP, f);
  if (hat == Hat::HARD_HAT) Cap(c, x, y, HARD_HAT_CAP, f);
  if (hat == Hat::SCARF) Cap(c, x, y, SCARF_CAP, f);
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

// What a resident wears over the clothes, and the clothes' legs: plain
// clothes (the pilots' and most residents'), an apron, a happi coat with
// its collar bands and a crest on the back, a track suit with its stripes
// and a whistle on a cord, painter's overalls splashed with paint, a
// builder's tool belt with a pouch and a hammer, a mail satchel on a strap
// across the chest, a kimono with its crossed collar and sash falling to
// the feet, or a sailor's striped shirt.
enum class Garment { PLAIN, APRON, HAPPI, TRACK_SUIT, OVERALLS, TOOL_BELT, SATCHEL, KIMONO, STRIPES };

struct Wear {
  Outfit o;
  Rgba lap;   // the thighs of a seated body
  Rgba legs;  // the legs standing, the shins seated
  Garment garment = Garment::PLAIN;
  Rgba apron = pal::PAPER;  // an apron's cloth and its shade
  Rgba apronShade = pal::PAPER_SHADE;
};

Wear Plain(const Outfit& o) { return {o, o.cloth, o.shade, Garment::PLAIN}; }

// The garment over a body drawn in b (the trunk `wide` from `left`, rows 16
// to 24, the legs below), standing or seated.
void Dress(Canvas& b, const Wear& w, Facing f, int32_t left, int32_t wide, bool seated) {
  const bool side = f == RIGHT || f == LEFT;
  // The column of the trunk's front edge seen from a side.
  const int32_t front = f == RIGHT ? left + wide - 3 : left;
  switch (w.garment) {
    case Garment::APRON:
      if (f == BACK) {
        b.Box(left, 21, wide, 1, w.apron);
        b.Box(15, 21, 2, 3, w.apron);
      } else if (!side) {
        b.Box(left + 2, 18, wide - 4, seated ? 8 : 9, w.apron);
        b.Box(left + 3, 17, 1, 1, w.apron);
        b.Box(left + wide - 4, 17, 1, 1, w.apron);
        b.Box(left + 2, seated ? 25 : 26, wide - 4, 1, w.apronShade);
        b.Box(14, 22, 4, 1, w.apronShade);
      } else if (seated) {
        b.Box(front, 18, 3, 5, w.apron);
        b.Box(f == RIGHT ? 14 : 8, 23, 10, 2, w.apron);
      } else {
        b.Box(front, 18, 3, 9, w.apron);
        b.Box(front, 26, 3, 1, w.apronShade);
      }
      break;
    case Garment::HAPPI:
      // The coat hangs past the hips over the legs.
      if (!seated) {
        b.Box(left, 24, wide, 3, w.o.cloth);
        b.Box(left, 26, wide, 1, w.o.shade);
      }
      if (f == BACK) {
        b.Box(14, 17, 4, 4, pal::GOLD);
        b.Box(15, 18, 2, 2, w.o.cloth);
      } else if (!side) {
        b.Box(13, 16, 1, 1, w.o.trim);
        b.Box(18, 16, 1, 1, w.o.trim);
        b.Box(14, 17, 1, seated ? 7 : 10, w.o.trim);
        b.Box(17, 17, 1, seated ? 7 : 10, w.o.trim);
        b.Box(15, 18, 2, 4, w.o.shade);
      } else {
        b.Box(f == RIGHT ? left + wide - 2 : left + 1, 16, 1, seated ? 8 : 11, w.o.trim);
      }
      break;
    case Garment::TRACK_SUIT:
      b.Box(14, 16, 4, 1, pal::WHITE);
      if (!seated && !side) {
        b.Box(left + 1, 24, 1, 5, pal::WHITE);
        b.Box(left + wide - 2, 24, 1, 5, pal::WHITE);
      }
      if (!seated && side) b.Box(15, 24, 2, 5, pal::WHITE);
      if (f == FRONT) {
        // The zip, and the whistle on its cord.
        b.Box(16, 21, 1, 3, pal::WHITE);
        b.Box(13, 17, 1, 2, pal::WHITE);
        b.Box(18, 17, 1, 2, pal::WHITE);
        b.Box(14, 19, 1, 1, pal::WHITE);
        b.Box(17, 19, 1, 1, pal::WHITE);
        b.Box(15, 19, 2, 2, pal::GOLD);
        b.Box(16, 20, 1, 1, pal::GOLD_SHADE);
      } else if (side) {
        b.Box(f == RIGHT ? left + wide - 4 : left + 2, 17, 1, 2, pal::WHITE);
        b.Box(f == RIGHT ? left + wide - 3 : left + 1, 19, 2, 2, pal::GOLD);
      }
      break;
    case Garment::OVERALLS:
      if (f == BACK) {
        b.Box(13, 16, 1, 6, pal::PAPER_SHADE);
        b.Box(18, 16, 1, 6, pal::PAPER_SHADE);
      } else if (!side) {
        b.Box(12, 16, 1, 3, pal::PAPER_SHADE);
        b.Box(19, 16, 1, 3, pal::PAPER_SHADE);
        b.Box(14, 19, 4, 2, pal::PAPER_SHADE);
        // Splashes of the paints.
        b.Box(11, 20, 2, 2, pal::BLUE);
        b.Box(18, 23, 2, 1, pal::RED);
      } else {
        b.Box(f == RIGHT ? left + wide - 4 : left + 2, 19, 2, 2, pal::BLUE);
      }
      break;
    case Garment::TOOL_BELT:
      // A broad leather belt, a pouch on one hip and the hammer on the other.
      b.Box(left, 22, wide, 2, pal::WOOD);
      if (f == FRONT) b.Box(15, 22, 2, 2, pal::METAL);
      if (f == BACK) {
        b.Box(left + wide - 4, 23, 3, 3, pal::WOOD_SHADE);
      } else if (!side) {
        b.Box(left, 23, 3, 3, pal::WOOD_SHADE);
        if (!seated) {
          b.Box(left + wide - 3, 23, 3, 2, pal::METAL_SHADE);
          b.Box(left + wide - 2, 25, 1, 3, pal::WOOD);
        }
      } else {
        b.Box(front, 23, 3, 3, pal::WOOD_SHADE);
      }
      break;
    case Garment::SATCHEL: {
      // The strap from the shoulder across to the bag on the other hip,
      // its flap closed by the post's red mark.
      if (side) {
        b.Box(front + (f == RIGHT ? 0 : 2), 16, 1, 5, pal::WOOD_SHADE);
        b.Box(f == RIGHT ? left - 1 : left + wide - 4, 21, 5, 4, pal::WOOD);
        b.Box(f == RIGHT ? left - 1 : left + wide - 4, 21, 5, 1, pal::WOOD_SHADE);
        break;
      }
      const bool mirrored = f == BACK;
      const double from = mirrored ? left + 1 : left + wide - 3, to = mirrored ? left + wide - 3 : left + 1;
      b.Polygon({{from, 16}, {from + 2, 16}, {to + 2, 22}, {to, 22}});
      b.Fill(pal::WOOD_SHADE);
      const int32_t bag = mirrored ? left + wide - 2 : left - 3;
      b.Box(bag, 21, 5, 4, pal::WOOD);
      b.Box(bag, 21, 5, 1, pal::WOOD_SHADE);
      if (!mirrored) b.Box(bag + 2, 22, 2, 2, pal::RED);
      break;
    }
    case Garment::KIMONO:
      // The sash across the waist, tied in a bow at the back, and the robe
      // hanging over the legs down to the sandals.
      b.Box(left, 21, wide, 3, pal::GOLD);
      b.Box(left, 22, wide, 1, pal::RED);
      if (!seated) {
        b.Box(left, 24, wide, 5, w.o.cloth);
        b.Box(left, 28, wide, 1, w.o.shade);
        if (!side) b.Box(f == BACK ? 15 : 17, 24, 1, 5, w.o.shade);
      }
      if (f == BACK) {
        b.Box(13, 20, 6, 5, pal::GOLD);
        b.Box(15, 21, 2, 3, pal::GOLD_SHADE);
      } else if (side) {
        b.Box(f == RIGHT ? left - 1 : left + wide - 2, 20, 3, 5, pal::GOLD);
      } else {
        b.Polygon({{13, 16}, {15, 16}, {16, 18}, {17, 16}, {19, 16}, {16, 21}});
        b.Fill(w.o.trim);
      }
      break;
    case Garment::STRIPES:
      b.Box(left, 18, wide, 1, pal::WHITE);
      b.Box(left, 20, wide, 1, pal::WHITE);
      break;
    case Garment::PLAIN: break;
  }
}

// A body from the neck down in a 32 x 32 box at (x, y), the neck at the
// box's row 16 (where the head box ends), facing front or to a side.
// `pose` 0 arms down, 1 one arm up, 2 both arms up, 3 the front arm held
// out forward (seen from a side), 4 both arms reaching up over the head
// (hanging by the hands); `step` moves the legs.
void Body(Canvas& c, int32_t x, int32_t y, const Wear& w, Rgba skin, Facing f, int32_t pose, int32_t step) {
  const Outfit& o = w.o;
  Canvas b(32, 32);
  const bool side = f == RIGHT || f == LEFT;
  const int32_t wide = side ? 8 : 12;
  const int32_t left = 16 - wide / 2;
  // Legs (the one off the ground a row shorter), then the trunk over them.
  const int32_t half = wide / 2 - 1;
  for (const int32_t leg : {0, 1}) {
    const int32_t lx = leg == 0 ? left + 1 : 16;
    const int32_t up = step == leg + 1 ? 1 : 0;
    b.Box(lx, 24, half, 6 - up, w.legs);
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
  if (pose == 4) {
    // Up and out from the shoulders, the hands over the head.
    for (const int32_t ax : side ? std::vector<int32_t>{15} : std::vector<int32_t>{al, ar}) {
      const int32_t out = side ? 0 : (ax == al ? -3 : 3);
      b.Polygon({{ax + 0.0, 18}, {ax + 2.0, 18}, {ax + 2.0 + out, 4}, {ax + 0.0 + out, 4}});
      b.Fill(o.cloth);
      b.Box(ax + out, 2, 2, 2, skin);
    }
    Dress(b, w, f, left, wide, false);
    Finish(b);
    c.Draw(b, x, y);
    return;
  }
  if (pose == 3 && side) {
    const int32_t reach = f == RIGHT ? ar : al - 4;
    b.Box(reach, 18, 6, 2, o.cloth);
    b.Box(f == RIGHT ? reach + 6 : reach - 2, 18, 2, 2, skin);
  }
  if ((!side || f == LEFT) && !(pose == 3 && f == LEFT)) {
    if (pose == 2) {
      b.Box(al, 11, 2, 7, o.cloth);
      b.Box(al, 10, 2, 2, skin);
    } else {
      b.Box(al, 17, 2, 6, o.cloth);
      b.Box(al, 23, 2, 1, skin);
    }
  }
  if ((!side || f == RIGHT) && !(pose == 3 && f == RIGHT)) {
    if (pose == 1 || pose == 2) {
      b.Box(ar, 11, 2, 7, o.cloth);
      b.Box(ar, 10, 2, 2, skin);
    } else {
      b.Box(ar, 17, 2, 6, o.cloth);
      b.Box(ar, 23, 2, 1, skin);
    }
  }
  Dress(b, w, f, left, wide, false);
  Finish(b);
  c.Draw(b, x, y);
}

// The shoulders of a bust from the neck down in a 32 x 32 box at (x, y),
// the neck at the box's row 16: four rows of cloth, rounded at the top and
// cut flat below, and their outline, so a bust put on a list row by its
// neck ends before the next row begins.
void Bust(Canvas& c, int32_t x, int32_t y, const Wear& w) {
  const Outfit& o = w.o;
  Canvas b(32, 32);
  b.Polygon({{10, 16}, {22, 16}, {24, 18}, {24, 20}, {8, 20}, {8, 18}});
  b.Fill(o.cloth);
  b.ShadeEdges(o.shade, pal::OUTLINE);
  b.Box(15, 16, 2, 2, o.trim);
  // What shows of the garment over the shoulders.
  switch (w.garment) {
    case Garment::APRON:
      b.Box(11, 17, 2, 3, w.apron);
      b.Box(19, 17, 2, 3, w.apron);
      break;
    case Garment::HAPPI:
      b.Box(13, 16, 1, 4, o.trim);
      b.Box(18, 16, 1, 4, o.trim);
      break;
    case Garment::TRACK_SUIT:
      b.Box(13, 16, 6, 1, pal::WHITE);
      b.Box(15, 18, 2, 2, pal::GOLD);
      break;
    case Garment::OVERALLS:
      b.Box(12, 16, 1, 4, pal::PAPER_SHADE);
      b.Box(19, 16, 1, 4, pal::PAPER_SHADE);
      b.Box(10, 18, 2, 2, pal::BLUE);
      break;
    case Garment::SATCHEL:
      b.Box(19, 16, 2, 4, pal::WOOD_SHADE);
      break;
    case Garment::KIMONO:
      b.Polygon({{13, 16}, {15, 16}, {16, 18}, {17, 16}, {19, 16}, {16, 20}});
      b.Fill(o.trim);
      break;
    case Garment::STRIPES:
      b.Box(9, 18, 14, 1, pal::WHITE);
      break;
    case Garment::TOOL_BELT:
    case Garment::PLAIN: break;
  }
  Finish(b);
  c.Draw(b, x, y);
}

// A seated body from the neck down in a 32 x 32 box at (x, y), the neck
// at the box's row 16 as a standing one's: the trunk, the lap and the
// legs hanging from the seat for the facing (from behind only the seat).
// The arm on the side `right` (the viewer's right, or the front arm seen
// from a side) rests, lifts a cup to the mouth or waves.
enum class Arm { REST, CUP, WAVE };
void Seated(Canvas& c, int32_t x, int32_t y, const Wear& w, Rgba skin, Facing f, Arm arm, bool right) {
  const Outfit& o = w.o;
  Canvas b(32, 32);
  const bool side = f == RIGHT || f == LEFT;
  const int32_t wide = side ? 8 : 12;
  const int32_t left = 16 - wide / 2;
  const int32_t half = wide / 2 - 1;
  switch (f) {
    case FRONT:
      // The thighs come towards the viewer, the shins hang to the floor.
      for (const int32_t lx : {left + 1, 16}) {
        b.Box(lx, 24, half, 3, w.lap);
        b.Box(lx, 27, half, 3, w.legs);
        b.Box(lx, 29, half, 1, pal::PAINT_BLACK);
      }
      break;
    case RIGHT:
    case LEFT: {
      // The lap runs forward, the shin drops from the knee.
      const int32_t knee = f == RIGHT ? 22 : 7;
      b.Box(f == RIGHT ? 14 : 8, 23, 10, 3, w.legs);
      b.Box(knee, 25, 3, 4, w.legs);
      b.Box(f == RIGHT ? knee : knee - 1, 29, 4, 1, pal::PAINT_BLACK);
      break;
    }
    case BACK: b.Box(left, 24, wide, 2, w.legs); break;
  }
  b.RoundRect(left, 16, wide, 9, 2);
  b.Fill(o.cloth);
  b.ShadeEdges(o.shade, pal::OUTLINE);
  b.Box(left, 22, wide, 1, o.trim);
  if (f != BACK) b.Box(15, 16, 2, 2, side ? o.cloth : o.trim);
  // The arms: resting on the lap, or one raised to the mouth.
  const int32_t al = side ? 15 : left - 2, ar = side ? 15 : left + wide;
  for (const bool r : {false, true}) {
    if (side && r != (f == RIGHT)) continue;  // a side shows its front arm
    const int32_t ax = r ? ar : al;
    if (arm == Arm::CUP && r == right) {
      const int32_t hand = side ? (f == RIGHT ? ax + 3 : ax - 3) : ax;
      b.Box(ax, 15, 2, 5, o.cloth);
      b.Box(hand, 12, 2, 3, skin);
      b.Box(hand + (r ? 1 : -1), 10, 3, 4, pal::SKY_LOW);  // the cup
    } else if (arm == Arm::WAVE && r == right) {
      // Seen from a side the arm rises before the face.
      const int32_t wx = side ? (f == RIGHT ? 23 : 7) : ax;
      b.Box(wx, 11, 2, 7, o.cloth);
      b.Box(wx + (side ? 0 : (r ? 1 : -1)), 8, 2, 3, skin);
    } else {
      b.Box(ax, 17, 2, 5, o.cloth);
      b.Box(side ? ax + (f == RIGHT ? 2 : -2) : ax, 22, 2, 1, skin);
    }
  }
  Dress(b, w, f, left, wide, true);
  Finish(b);
  c.Draw(b, x, y);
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

// The body banks a pub scene draws (the people standing, seated on their
// chairs and drinking at them), by the facing each shows, and the bust the
// lists and the cards' headers show beside a name; the others keep the
// standing, cheering and walking rows in turn.
enum BodyBank {
  BUST = 1,
  STAND_R = 2,
  STAND_D = 3,
  SIT_R = 8,
  SIT_D = 9,
  SIT_U = 10,
  SIT_L = 11,
  DRINK_R = 20,
  DRINK_D = 21,
  DRINK_U = 22,
  DRINK_L = 23,
};

// The resident banks: talking, the bust, talking turned right, seated
// by facing (up, right, down, left), a seated action by facing, walking
// right and down, drinking by facing.
enum ResidentBank {
  TALK = 0,
  BUSTUP = 1,
  TALK_R = 2,
  SIT_FIRST = 3,
  SIT_ACT_FIRST = 7,
  WALK_R = 11,
  WALK_D = 12,
  DRINK_FIRST = 13,
  RESIDENT_BANKS = 17,
};

// The resident sheet of the first pilot, her head and the pilots' body sheet.
constexpr int32_t PILOT_RESIDENT_SHEET = 10;
constexpr int32_t PILOT_HEAD = 3;
constexpr int32_t PILOT_BODY_SHEET = 12;

// The neck of a resident's bust: the bank stands on its place by the row
// under the feet (BODY_FEET_ROW) where a pilot's bust stands by the row
// under its shoulders, five rows below the neck, so the two show alike.
constexpr int32_t RESIDENT_BUST_NECK = BODY_FEET_ROW - 5;

// A bank of the sets seated by facing (the game's up, right, down, left
// order) shows that facing.
constexpr std::array<Facing, 4> BY_DIRECTION{BACK, RIGHT, FRONT, LEFT};

// The arm a drinker raises: the one on the side the cup stands (right of
// the drinker seen from behind or turned right, the viewer's left from
// the front).
bool CupOnRight(Facing f) { return f == BACK || f == RIGHT; }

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
  // The pilots' body number, 2, stands on sheet 12, in the house navy.
  const Wear o = Plain(OUTFITS[static_cast<size_t>((index + 1) % 6)]);
  const int32_t banks = sheet.Height() / CELL_SIZE;
  for (int32_t bank = 0; bank < banks; ++bank) {
    for (int32_t col = 0; col < ROWS; ++col) {
      const int32_t x = col * CELL_SIZE, y = bank * CELL_SIZE;
      switch (bank) {
        case BUST: Bust(sheet, x, y, o); break;
        case STAND_R:
        case STAND_D:
          // Turned right, an arm raised would stand before the face.
          Body(sheet, x, y, o, pal::SKIN, bank == STAND_R ? RIGHT : FRONT, bank == STAND_D && col == 3 ? 1 : 0, 0);
          break;
        case SIT_R:
        case SIT_D:
        case SIT_U:
        case SIT_L: {
          constexpr std::array<Facing, 4> SIT{RIGHT, FRONT, BACK, LEFT};
          const Facing f = SIT[static_cast<size_t>(bank - SIT_R)];
          Seated(sheet, x, y, o, pal::SKIN, f, Arm::REST, CupOnRight(f));
          break;
        }
        case DRINK_R:
        case DRINK_D:
        case DRINK_U:
        case DRINK_L: {
          constexpr std::array<Facing, 4> DRINK{RIGHT, FRONT, BACK, LEFT};
          const Facing f = DRINK[static_cast<size_t>(bank - DRINK_R)];
          // Frame 1 holds the cup at the mouth.
          Seated(sheet, x, y, o, pal::SKIN, f, col == 1 ? Arm::CUP : Arm::REST, CupOnRight(f));
          break;
        }
        default: {
          int32_t pose = 0, step = 0;
          PoseOf(bank % ROWS, col, pose, step);
          Body(sheet, x, y, o, pal::SKIN, FRONT, pose, step);
          break;
        }
      }
    }
  }
}

namespace {

// A resident as every bank of its sheet draws it.
struct Person {
  Look look;
  Wear wear;
  Hat hat = Hat::NONE;
};

// A resident's whole figure in the cell at (x, y): the body one row down
// and the head over its neck, as every bank of the resident's sheet shows
// it.
void Standing(Canvas& c, int32_t x, int32_t y, const Person& p, Facing f, int32_t pose, int32_t step, bool talking) {
  Body(c, x, y + 1, p.wear, p.look.skin, f, pose, step);
  HeadWithHat(c, x + 8, y + 5, p.look, f, talking, p.hat);
}

// Seated, the body laid over the head as the body banks lay it, so a
// raised hand and its cup show in front of the face.
void Sitting(Canvas& c, int32_t x, int32_t y, const Person& p, Facing f, Arm arm, bool right, bool talking) {
  HeadWithHat(c, x + 8, y + 5, p.look, f, talking, p.hat);
  Seated(c, x, y + 1, p.wear, p.look.skin, f, arm, right);
}

// A seated figure with both arms up, cheering.
void Cheering(Canvas& c, int32_t x, int32_t y, const Person& p, Facing f) {
  Canvas arms(32, 32);
  const bool side = f == RIGHT || f == LEFT;
  for (const int32_t ax : side ? std::vector<int32_t>{f == RIGHT ? 23 : 7} : std::vector<int32_t>{8, 22}) {
    arms.Box(ax, 9, 2, 8, p.wear.o.cloth);
    arms.Box(ax, 7, 2, 2, p.look.skin);
  }
  Finish(arms);
  Sitting(c, x, y, p, f, Arm::REST, false, f != BACK);
  c.Draw(arms, x, y + 1);
}

// The base's people at work, sheets of their own after the first pilot's:
// the pub's master in the apron he cooks the lunches in, over the blue
// waistcoat of his pilot's figure (his head, head sheet 5, and the clothes
// of body number 0); the lottery's keeper, grey hair in a bun, in a red
// happi coat; the coach in a green track suit with a whistle; the painter
// in paper overalls under a red beret, as the paint shop shows her at work;
// and the builder, a headband round his head and a tool belt on. Then the
// island's people the screens show at their work: the mail carrier in a
// peaked cap with a satchel, the singer in a pink kimono with a flower in
// her hair, the radio operator in headphones, the pier keeper in a
// sailor's striped shirt and a scarf, and the tool seller in a shop apron.
constexpr int32_t PUB_MASTER_SHEET = 11;
constexpr int32_t PUB_MASTER_HEAD = 5;
constexpr int32_t PUB_MASTER_BODY_SHEET = 10;
constexpr int32_t AIRCRAFT_DEALER_SHEET = 7;
constexpr int32_t SANSHIN_PLAYER_SHEET = 9;

// A resident in plain clothes, the look and the colours by number.
Person PlainResident(int32_t index) {
  return {LookOf(index + 1), Plain(OUTFITS[static_cast<size_t>((index + 2) % 6)])};
}

Person ResidentOf(int32_t index) {
  switch (index) {
    case PILOT_RESIDENT_SHEET:
      // The first pilot, whom the screens show as the squadron's guide: her
      // head (head sheet 3) in the pilots' suit (the body sheet of body
      // number 2).
      return {LookOf(PILOT_HEAD), Plain(OUTFITS[static_cast<size_t>((PILOT_BODY_SHEET + 1) % 6)])};
    case PUB_MASTER_SHEET: {
      Wear w = Plain(OUTFITS[static_cast<size_t>((PUB_MASTER_BODY_SHEET + 1) % 6)]);
      w.garment = Garment::APRON;
      return {LookOf(PUB_MASTER_HEAD), w};
    }
    case 12:
      return {{pal::SKIN, pal::SKIN_SHADE, pal::GREY, 0},
              {{pal::RED, pal::RED_SHADE, pal::PAPER}, pal::NAVY, pal::NAVY, Garment::HAPPI},
              Hat::BUN};
    case 13:
      return {{pal::SKIN_TAN, pal::SKIN_TAN_SHADE, pal::PAINT_BLACK, 0},
              {{pal::GREEN, pal::GREEN_SHADE, pal::WHITE}, pal::GREEN, pal::GREEN, Garment::TRACK_SUIT}};
    case 14:
      return {{pal::SKIN, pal::SKIN_SHADE, pal::WOOD_SHADE, 1},
              {{pal::PAPER, pal::PAPER_SHADE, pal::PAPER_SHADE}, pal::NAVY, pal::NAVY, Garment::OVERALLS},
              Hat::BERET};
    case BUILDER_SHEET:
      return {{pal::SKIN_TAN, pal::SKIN_TAN_SHADE, pal::PAINT_BLACK, 2},
              {{pal::NAVY, pal::NAVY_SHADE, pal::WOOD}, pal::GREY, pal::GREY, Garment::TOOL_BELT},
              Hat::HEADBAND};
    case AIRCRAFT_DEALER_SHEET:
    case SANSHIN_PLAYER_SHEET: {
      // Drawn as the plain residents are, but the dealer under a mechanic's
      // hard hat and the sanshin player in a kimono, so neither looks like
      // the resident whose colours the plain numbering gives them.
      Person p = PlainResident(index);
      if (index == AIRCRAFT_DEALER_SHEET) p.hat = Hat::HARD_HAT;
      if (index == SANSHIN_PLAYER_SHEET) {
        p.wear.garment = Garment::KIMONO;
        p.wear.legs = pal::WHITE;
      }
      return p;
    }
    case 16:
      return {{pal::SKIN, pal::SKIN_SHADE, pal::PAINT_BLACK, 0},
              {{pal::BLUE, pal::BLUE_SHADE, pal::NAVY}, pal::NAVY, pal::NAVY, Garment::SATCHEL},
              Hat::PEAKED_CAP};
    case 17:
      return {{pal::SKIN, pal::SKIN_SHADE, pal::PAINT_BLACK, 1},
              {{pal::PAINT_PINK, pal::PAINT_PINK_SHADE, pal::WHITE}, pal::PAINT_PINK, pal::WHITE, Garment::KIMONO},
              Hat::FLOWER};
    case 18:
      return {{pal::SKIN, pal::SKIN_SHADE, pal::GOLD_SHADE, 2},
              {{pal::GREY, pal::GREY_SHADE, pal::BLUE}, pal::NAVY, pal::NAVY},
              Hat::HEADPHONES};
    case 19:
      return {{pal::SKIN_TAN, pal::SKIN_TAN_SHADE, pal::GREY, 0},
              {{pal::NAVY, pal::NAVY_SHADE, pal::WHITE}, pal::GREY, pal::GREY, Garment::STRIPES},
              Hat::SCARF};
    case 20: {
      Wear w{{pal::PAINT_ORANGE, pal::PAINT_ORANGE_SHADE, pal::PAPER}, pal::WOOD, pal::WOOD, Garment::APRON};
      w.apron = pal::NAVY;
      w.apronShade = pal::NAVY_SHADE;
      return {{pal::SKIN, pal::SKIN_SHADE, pal::RED_SHADE, 1}, w};
    }
    default: return PlainResident(index);
  }
}

}  // namespace

void DrawStandingPerson(Canvas& cell, int32_t person, int32_t pose) {
  Standing(cell, 0, 0, {LookOf(person), Plain(OUTFITS[static_cast<size_t>(person % 6)])}, FRONT, pose, 0, false);
}

void DrawResidentFigure(Canvas& c, int32_t x, int32_t y, int32_t sheet, int32_t facing, int32_t pose, int32_t step) {
  Standing(c, x, y, ResidentOf(sheet), Facing(facing % 4), pose, step, false);
}

void DrawResidentSheet(Canvas& sheet, int32_t index) {
  const Person p = ResidentOf(index);
  const int32_t banks = std::min(sheet.Height() / CELL_SIZE, static_cast<int32_t>(RESIDENT_BANKS));
  for (int32_t bank = 0; bank < banks; ++bank) {
    for (int32_t col = 0; col < ROWS; ++col) {
      const int32_t x = col * CELL_SIZE, y = bank * CELL_SIZE;
      const bool odd = col % 2 == 1;
      if (bank == TALK) {
        // The mouth opens on every other frame.
        Standing(sheet, x, y, p, FRONT, col == 3 ? 1 : 0, 0, odd);
      } else if (bank == BUSTUP) {
        // The bust a pilot shows on a list row, its shoulders' lower edge
        // on the cell's last row (the bank stands by it): the head over
        // the shoulders as the body banks lay a pilot's bust out. The talk
        // band draws it for a resident who speaks: the mouth opens on
        // every other frame.
        HeadWithHat(sheet, x + 8, y + RESIDENT_BUST_NECK - HEAD_HEIGHT, p.look, FRONT, odd, p.hat);
        Bust(sheet, x, y + RESIDENT_BUST_NECK - CELL_SIZE / 2, p.wear);
      } else if (bank == TALK_R) {
        Standing(sheet, x, y, p, RIGHT, 0, 0, odd);
      } else if (bank < SIT_ACT_FIRST) {
        const Facing f = BY_DIRECTION[static_cast<size_t>(bank - SIT_FIRST)];
        Sitting(sheet, x, y, p, f, Arm::REST, false, false);
      } else if (bank < WALK_R) {
        // Frames 0 and 1 a wave and a word, 2 and 3 a cheer.
        const Facing f = BY_DIRECTION[static_cast<size_t>(bank - SIT_ACT_FIRST)];
        if (col < 2) {
          // The hand away from the cup waves; a side shows its front arm.
          const bool right = f == RIGHT || f == LEFT ? f == RIGHT : !CupOnRight(f);
          Sitting(sheet, x, y, p, f, odd ? Arm::WAVE : Arm::REST, right, odd && f != BACK);
        } else if (odd) {
          Cheering(sheet, x, y, p, f);
        } else {
          Sitting(sheet, x, y, p, f, Arm::REST, false, false);
        }
      } else if (bank == WALK_R || bank == WALK_D) {
        Standing(sheet, x, y, p, bank == WALK_R ? RIGHT : FRONT, 0, odd ? 2 : 1, false);
      } else {
        // Frame 1 holds the cup at the mouth.
        const Facing f = BY_DIRECTION[static_cast<size_t>(bank - DRINK_FIRST)];
        Sitting(sheet, x, y, p, f, col == 1 ? Arm::CUP : Arm::REST, CupOnRight(f), false);
      }
    }
  }
}

}  // namespace democontent::art
