// The shots of the bullet pack, one picture for each way a bullet of the
// tables flies. Bank 0 holds a frame a kind: the tracer round, the cannon
// shell, the bomb, the rocket, the beam, the homing dart, the high-angle
// shell and the bomb dropped straight down. Bank 1 is the missile, which
// the game shows by its yaw: side on, three quarters from behind, tail on,
// three quarters from the front and nose on (the game mirrors them for the
// other side). The shots the game turns along their flight point right
// (base angle 90), the bombs nose down (180); each solid part stays inside
// the 8 x 8 hit box round the cell's centre (the bank's "_size.txt"), only
// a glow or a flame reaching past it, faintly, so it reads against any
// sky.

#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// A glow round a shot, for the sky behind it.
void Glow(Canvas& c, double x, double y, double r, Rgba colour) {
  c.Antialias(true);
  c.Ellipse(x, y, r, r);
  c.FillRadial(x, y, r, {{0, pal::WithAlpha(colour, 200)}, {1, pal::WithAlpha(colour, 0)}});
  c.Antialias(false);
}

// A flame behind a shot flying right, from its tail at x.
void Flame(Canvas& c, double x, double length) {
  c.Antialias(true);
  c.Polygon({{x, 15}, {x - length, 16}, {x, 17}});
  c.Fill(pal::WithAlpha(pal::GOLD, 120));
  c.Antialias(false);
}

void Shot(Canvas& c, int32_t frame) {
  switch (frame) {
    case 0:  // tracer round
      Glow(c, 16, 16, 5, pal::GOLD);
      c.Box(14, 15, 4, 2, pal::WHITE);
      c.Box(15, 14, 2, 4, pal::GOLD);
      break;
    case 1:  // cannon shell
      Glow(c, 16, 16, 6, pal::RED);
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
    case 3:  // rocket, flame behind
      Flame(c, 14, 3);
      c.Box(14, 15, 4, 2, pal::METAL);
      c.Polygon({{18, 15}, {20, 16}, {18, 17}});
      c.Fill(pal::RED);
      Finish(c);
      break;
    case 4:  // beam: a white core in a blue sheath
      Glow(c, 16, 16, 7, pal::BLUE);
      c.Box(12, 15, 8, 2, pal::BLUE);
      c.Box(13, 15, 6, 1, pal::WHITE);
      c.Box(19, 15, 1, 2, pal::WHITE);
      break;
    case 5:  // homing dart, its seeker head green, fins on the tail
      Flame(c, 13, 4);
      c.Box(13, 15, 6, 2, pal::METAL);
      c.Box(13, 16, 6, 1, pal::METAL_SHADE);
      c.Box(18, 15, 2, 2, pal::GREEN);
      c.Box(13, 13, 2, 2, pal::NAVY);
      c.Box(13, 17, 2, 2, pal::NAVY_SHADE);
      Finish(c);
      break;
    case 6:  // high-angle shell: a round shot trailing sparks
      Glow(c, 16, 16, 6, pal::GOLD);
      c.Ellipse(16, 16, 2.5, 2.5);
      c.Fill(pal::GREY_SHADE);
      c.Box(15, 15, 1, 1, pal::WHITE);
      Finish(c);
      break;
    default:  // bomb dropped straight: long, nose down, fins up
      c.Polygon({{14, 12}, {18, 12}, {17, 13.5}, {15, 13.5}});
      c.Fill(pal::METAL_SHADE);
      c.Ellipse(16, 16.5, 2, 3.5);
      c.Fill(pal::NAVY);
      c.Box(16, 14, 1, 4, pal::NAVY_SHADE);
      c.Box(15, 19, 2, 1, pal::RED);
      Finish(c);
      break;
  }
}

// The four fins of a missile seen end on, round the centre.
void EndFins(Canvas& c) {
  c.Box(15, 12, 2, 2, pal::NAVY);
  c.Box(15, 18, 2, 2, pal::NAVY_SHADE);
  c.Box(12, 15, 2, 2, pal::NAVY);
  c.Box(18, 15, 2, 2, pal::NAVY_SHADE);
}

void Missile(Canvas& c, int32_t frame) {
  switch (frame) {
    case 0:  // side on, nose right
      Flame(c, 12, 4);
      c.Box(12, 15, 6, 2, pal::METAL);
      c.Box(12, 16, 6, 1, pal::METAL_SHADE);
      c.Polygon({{18, 15}, {20, 16}, {18, 17}});
      c.Fill(pal::RED);
      c.Box(12, 13, 2, 2, pal::NAVY);
      c.Box(12, 17, 2, 2, pal::NAVY_SHADE);
      Finish(c);
      break;
    case 1:  // three quarters from behind: the nozzle shows
      c.Box(14, 15, 5, 2, pal::METAL);
      c.Box(14, 16, 5, 1, pal::METAL_SHADE);
      c.Box(19, 15, 1, 2, pal::RED);
      c.Box(13, 13, 2, 2, pal::NAVY);
      c.Box(13, 17, 2, 2, pal::NAVY_SHADE);
      c.Ellipse(13.5, 16, 1.5, 1.5);
      c.Fill(pal::NAVY_SHADE);
      Finish(c);
      Glow(c, 13.5, 16, 3, pal::GOLD);
      break;
    case 2:  // tail on: the burning nozzle in its ring of fins
      EndFins(c);
      c.Ellipse(16, 16, 2.5, 2.5);
      c.Fill(pal::METAL_SHADE);
      Finish(c);
      c.Box(15, 15, 2, 2, pal::GOLD);
      Glow(c, 16, 16, 4, pal::GOLD);
      break;
    case 3:  // three quarters from the front: the red nose leads
      c.Box(13, 13, 2, 2, pal::NAVY);
      c.Box(13, 17, 2, 2, pal::NAVY_SHADE);
      c.Box(13, 15, 5, 2, pal::METAL);
      c.Box(13, 16, 5, 1, pal::METAL_SHADE);
      c.Ellipse(18.5, 16, 1.5, 1.5);
      c.Fill(pal::RED);
      Finish(c);
      break;
    default:  // nose on: the red seeker in its ring of fins
      EndFins(c);
      c.Ellipse(16, 16, 2.5, 2.5);
      c.Fill(pal::METAL);
      c.Box(15, 15, 2, 2, pal::RED);
      Finish(c);
      break;
  }
}

}  // namespace

std::vector<BankArt> BulletArt() { return {{0, Shot}, {1, Missile}}; }

}  // namespace democontent::art
