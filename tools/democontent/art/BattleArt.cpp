// The battle's pictures: the shots of the bullet pack and the battle
// pack's mark of a critical hit. Every bullet kind of the tables flies as
// bullet bank 0, its frame the kind's picture: a tracer round, a cannon
// shell, a falling bomb and a rocket, each inside the 8 x 8 hit box round
// the bank's centre (the bank's "_size.txt"), bright enough to read
// against any sky. The critical mark bursts over the struck unit.

#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// A glow round a shot, for the sky behind it.
void Glow(Canvas& c, double r, Rgba colour) {
  c.Antialias(true);
  c.Ellipse(16, 16, r, r);
  c.FillRadial(16, 16, r, {{0, pal::WithAlpha(colour, 200)}, {1, pal::WithAlpha(colour, 0)}});
  c.Antialias(false);
}

void Shot(Canvas& c, int32_t frame) {
  switch (frame % 4) {
    case 0:  // tracer round
      Glow(c, 5, pal::GOLD);
      c.Box(14, 15, 4, 2, pal::WHITE);
      c.Box(15, 14, 2, 4, pal::GOLD);
      break;
    case 1:  // cannon shell
      Glow(c, 6, pal::RED);
      c.Ellipse(16, 16, 3, 3);
      c.Fill(pal::GOLD_SHADE);
      c.Box(15, 15, 1, 1, pal::WHITE);
      Finish(c);
      break;
    case 2:  // bomb, nose down, fins up
      c.Polygon({{14, 12}, {18, 12}, {17, 13.5}, {15, 13.5}});
      c.Fill(pal::METAL_SHADE);
      c.Ellipse(16, 16, 2.5, 3.5);
      c.Fill(pal::NAVY_SHADE);
      c.Box(15, 15, 1, 2, pal::METAL);
      Finish(c);
      break;
    default:  // rocket, flame behind
      c.Antialias(true);
      c.Polygon({{14, 15}, {11, 16}, {14, 17}});
      c.Fill(pal::WithAlpha(pal::GOLD, 120));
      c.Antialias(false);
      c.Box(14, 15, 4, 2, pal::METAL);
      c.Polygon({{18, 15}, {20, 16}, {18, 17}});
      c.Fill(pal::RED);
      Finish(c);
      break;
  }
}

// A starburst with a hard white heart; the frames swell and flash.
void Critical(Canvas& c, int32_t frame) {
  const double r = 9 + 2 * (frame % 4);
  std::vector<Point> pts;
  for (int32_t i = 0; i < 16; ++i) {
    const double a = i * M_PI / 8 + (frame % 2) * M_PI / 16;
    const double rr = i % 2 == 0 ? r : r * 0.5;
    pts.push_back({16 + rr * std::cos(a), 16 + rr * std::sin(a)});
  }
  c.Polygon(pts);
  c.Fill(frame % 2 == 0 ? pal::GOLD : pal::RED);
  c.Ellipse(16, 16, r * 0.35, r * 0.35);
  c.Fill(pal::WHITE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> BulletArt() { return {{0, Shot}}; }

std::vector<BankArt> BattleArt() { return {{6, Critical}}; }

}  // namespace democontent::art
