// The effect pack: the power-up burst over whatever was raised (a room
// built, an aircraft painted, an item put in), the bell that rings over
// a unit and the burst of a discarded command card. The effect table's records name no picture of the pack, so every
// other bank keeps the neutral frame.

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The power-up: a ring of light opens from the middle, gold arrows climb
// out of it past the cell's middle with sparkles round them, and all of
// it fades as it rises; eight frames.
void PowerUp(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  // The ring, a light wider and fainter each frame.
  const double r = 3 + 1.5 * f;
  c.Antialias(true);
  c.Ellipse(16, 20, r, r * 0.45);
  c.Stroke(pal::WithAlpha(pal::GOLD, static_cast<uint8_t>(120 - 12 * f)), 2);
  c.Antialias(false);
  // Two chevrons climbing, the second a step behind.
  const uint8_t alpha = f < 6 ? 255 : static_cast<uint8_t>(255 - 70 * (f - 5));
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t step = f - 2 * k;
    if (step < 0) continue;
    const double y = 22 - 2 * step;
    Piece(c, pal::WithAlpha(pal::GOLD, alpha), pal::WithAlpha(pal::GOLD_SHADE, alpha), [y](Canvas& l) {
      l.Polygon({{16, y - 6}, {23, y + 1}, {19, y + 1}, {16, y - 2}, {13, y + 1}, {9, y + 1}});
    });
  }
  // Sparkles either side, climbing with the arrows, the white one
  // flaring every third frame.
  Sparkle(c, 6, 17 - f, f % 3 == 0 ? 3 : 1.5, pal::WHITE);
  Sparkle(c, 26, 12 - f, 2.5, pal::GOLD);
  Finish(c);
}

// The bell: gold, its mouth down with the clapper under it; the frames
// swing it either way about its crown.
void Bell(Canvas& c, int32_t frame) {
  const double swing[] = {0, 0.22, 0, -0.22};
  const double a = swing[frame % 4];
  // Points of the bell hanging straight, turned about the crown (16, 6).
  const auto turn = [a](double x, double y) {
    const double dx = x - 16, dy = y - 6;
    return Point{16 + dx * std::cos(a) - dy * std::sin(a), 6 + dx * std::sin(a) + dy * std::cos(a)};
  };
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [&](Canvas& l) {
    // The dome, the sides and the flared lip.
    const std::vector<std::vector<double>> path{{10, 12},         {10, 6, 22, 6, 22, 12}, {23, 20},
                                                {24, 22, 26, 22, 26, 24}, {6, 24},        {6, 22, 8, 22, 9, 20}};
    for (size_t i = 0; i < path.size(); ++i) {
      const std::vector<double>& s = path[i];
      if (s.size() == 2) {
        const Point p = turn(s[0], s[1]);
        if (i == 0) {
          l.MoveTo(p.x, p.y);
        } else {
          l.LineTo(p.x, p.y);
        }
      } else {
        const Point a = turn(s[0], s[1]), b = turn(s[2], s[3]), e = turn(s[4], s[5]);
        l.CurveTo(a.x, a.y, b.x, b.y, e.x, e.y);
      }
    }
    l.Close();
  });
  const Point clapper = turn(16, 26);
  c.Ellipse(clapper.x, clapper.y, 2.5, 2.5);
  c.Fill(pal::GOLD_SHADE);
  const Point crown = turn(16, 4);
  c.Ellipse(crown.x, crown.y, 2, 2);
  c.Fill(pal::GOLD_SHADE);
  // The shine on its lit shoulder.
  const Point s0 = turn(12.5, 11), s1 = turn(12, 19);
  c.MoveTo(s0.x, s0.y);
  c.LineTo(s1.x, s1.y);
  c.Stroke(pal::WHITE, 1.5);
  Finish(c);
}

// A discarded card's burst, twelve frames: a white puff flares and
// shrinks while six paper scraps fly out from it, turning and falling a
// little, and fade in the last frames.
void Discard(Canvas& c, int32_t frame) {
  const int32_t f = frame % 12;
  const uint8_t alpha = f < 7 ? 255 : static_cast<uint8_t>(255 - 45 * (f - 6));
  // The puff, a soft light the screen blends.
  const double puff = f < 3 ? 3 + 2.5 * f : std::max(0.0, 8 - 1.2 * (f - 3));
  if (puff > 0) {
    c.Antialias(true);
    c.Ellipse(16, 16, puff, puff);
    c.Fill(pal::WithAlpha(pal::WHITE, static_cast<uint8_t>(alpha * 0.7)));
    c.Antialias(false);
  }
  for (int32_t k = 0; k < 6; ++k) {
    const double a = k * 1.047 + 0.4;
    const double r = 3 + 1.5 * f;
    const int32_t x = static_cast<int32_t>(std::lround(16 + r * std::cos(a)));
    const int32_t y = static_cast<int32_t>(std::lround(16 + r * std::sin(a) * 0.8 + 0.15 * f * f));
    // Scraps turn: lying wide, then standing tall, every other frame.
    const bool wide = (f + k) % 2 == 0;
    c.Box(x - 1, y - 1, wide ? 3 : 2, wide ? 2 : 3, pal::WithAlpha(pal::PAPER, alpha));
    c.Box(x - 1, y + (wide ? 1 : 2), wide ? 3 : 2, 1, pal::WithAlpha(pal::PAPER_SHADE, alpha));
  }
  Finish(c);
}

}  // namespace

// The banks by the game's names for them (AppData's RESEFFECT_
// constants); the tests hold the numbers to those constants.
std::vector<BankArt> EffectArt() {
  return {
      {40, Discard},  // Card::RESEFFECT_DISCARD
      {131, PowerUp},  // RESEFFECT_POWUP
      {132, Bell},  // RESEFFECT_BELL
  };
}

}  // namespace democontent::art
