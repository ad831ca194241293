// The battle's pictures: the battle pack's mark of a critical hit, which
// bursts over the struck unit. The shots are the bullet pack's
// (BulletArt.cpp).

#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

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

std::vector<BankArt> BattleArt() { return {{6, Critical}}; }

}  // namespace democontent::art
