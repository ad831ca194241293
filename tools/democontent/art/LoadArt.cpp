// The boot screen's pack: the tiled background, the mark under the box,
// the loading box (up and pressed), the little aircraft with its shadow and
// propeller, the airfield scene that scrolls in the box's window behind the
// caption and the bar, and the ground crew who waves the aircraft off.

#include <array>
#include <cmath>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// An evening-sky tile that repeats without a seam: two deep blue bands
// and two stars wholly inside the tile.
void Background(Canvas& c, int32_t) {
  c.Box(0, 0, c.Width(), c.Height(), pal::NAVY_SHADE);
  c.Box(0, 22, c.Width(), 10, pal::NAVY);
  c.Box(24, 6, 1, 3, pal::GOLD);
  c.Box(23, 7, 3, 1, pal::GOLD);
  c.Box(9, 15, 1, 1, pal::PAPER);
}

// A pair of wings in gold with a round badge: the mark under the box.
void Mark(Canvas& c, int32_t) {
  c.Polygon({{3, 14}, {14, 13}, {14, 19}, {7, 19}});
  c.Polygon({{29, 14}, {18, 13}, {18, 19}, {25, 19}});
  c.Fill(pal::GOLD);
  c.Ellipse(16, 16, 5, 5);
  c.Fill(pal::NAVY);
  c.Ellipse(16, 16, 2, 2);
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  Finish(c);
}

// The loading box, a picture of the touch area's size standing from its
// corner: a navy frame round the window where the screen lays the scene
// (four points in from the top and left edges, as wide as the screen's cut
// of 172 points, as high as the scene), its right and bottom edges the
// deeper for the shade. Pressed, the box stands three points right and
// five down, on the place of its own shadow, as the scene does, and
// darkens.
constexpr int32_t BOX_W = 183;
constexpr int32_t BOX_H = 95;
constexpr int32_t PRESS_X = 3;
constexpr int32_t PRESS_Y = 5;
constexpr PictureSize BOX{BOX_W + PRESS_X, BOX_H + PRESS_Y};
constexpr int32_t WINDOW_X = 4;
constexpr int32_t WINDOW_Y = 4;
constexpr int32_t WINDOW_W = 172;
// The scene's tile: the window's height, and a little wider than the
// window, so no tile shows twice in it.
constexpr PictureSize BAND{176, 87};

void Box(Canvas& c, int32_t frame) {
  const bool pressed = frame == 1;
  Canvas box(BOX_W, BOX_H);
  box.RoundRect(1, 1, BOX_W - 2, BOX_H - 2, 3);
  box.Fill(pressed ? pal::NAVY_SHADE : pal::NAVY);
  const int32_t right = WINDOW_X + WINDOW_W;
  const int32_t bottom = WINDOW_Y + BAND.height;
  if (!pressed) {
    box.Box(3, 1, BOX_W - 6, 1, pal::BLUE);
    box.Box(right + 3, 3, BOX_W - right - 4, BOX_H - 5, pal::NAVY_SHADE);
    box.Box(3, bottom + 1, BOX_W - 5, BOX_H - bottom - 2, pal::NAVY_SHADE);
  }
  // One outline round the window's edge.
  box.Box(WINDOW_X - 1, WINDOW_Y - 1, WINDOW_W + 2, BAND.height + 2, pal::OUTLINE);
  box.Box(WINDOW_X, WINDOW_Y, WINDOW_W, BAND.height, pal::SKY_LOW);
  Finish(box);
  if (pressed) {
    c.Draw(box, PRESS_X, PRESS_Y);
    return;
  }
  Canvas shadow(BOX_W, BOX_H);
  shadow.RoundRect(0, 0, BOX_W, BOX_H, 4);
  shadow.Fill(pal::WithAlpha(pal::OUTLINE, 96));
  c.Draw(shadow, PRESS_X, PRESS_Y);
  c.Draw(box, 0, 0);
}

// Frame 0 the shadow on the ground; 1 and 2 the aircraft, 2 a pixel lower.
void Aircraft(Canvas& c, int32_t frame) {
  if (frame == 0) {
    c.Ellipse(16, 27, 11, 2);
    c.Fill(pal::WithAlpha(pal::OUTLINE, 200));
    return;
  }
  Plane(c, 4, 16 + (frame == 2 ? 1 : 0), 23, pal::RED, pal::RED_SHADE);
  Finish(c);
}

Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// The scene in the box's window, scrolling by while the pack loads: sky
// where the caption and the bar stand, clouds below them, far hills, then
// the runway the aircraft rolls along (its shadow on the asphalt) and the
// grass in front where the crew walks. Every shape keeps inside the tile or
// meets itself across its ends, so the tiles join.
void Band(Canvas& c, int32_t) {
  const int32_t w = c.Width();
  constexpr int32_t HORIZON = 48;
  constexpr int32_t GRASS_TOP = 58;
  constexpr int32_t RUNWAY_TOP = 67;
  constexpr int32_t RUNWAY_FOOT = 80;
  // The sky in bands from the deep blue down to the haze.
  constexpr int32_t BANDS = 8;
  for (int32_t k = 0; k < BANDS; ++k) {
    const int32_t y0 = HORIZON * k / BANDS, y1 = HORIZON * (k + 1) / BANDS;
    c.Box(0, y0, w, y1 - y0, Mix(pal::SKY_HIGH, pal::SKY_LOW, static_cast<double>(k + 2) / (BANDS + 1)));
  }
  c.Box(0, HORIZON, w, GRASS_TOP - HORIZON, pal::SKY_LOW);
  // Clouds under the bar, over the hills.
  for (const auto& [x, y, cw] : std::vector<std::array<int32_t, 3>>{{18, 30, 30}, {104, 26, 40}, {150, 36, 18}}) {
    Canvas cloud(w, c.Height());
    Cloud(cloud, x, y, cw, cw / 2);
    cloud.Outline(pal::CLOUD_SHADE);
    c.Draw(cloud, 0, 0);
  }
  // Far hills: a ridge of whole steps that rises and falls twice a tile,
  // outlined in its own shade for the haze.
  Canvas hills(w, c.Height());
  for (int32_t x = 0; x < w; ++x) {
    const double a = 2 * M_PI * x / w;
    const int32_t top = static_cast<int32_t>(std::lround(HORIZON - 2 - 5 * std::sin(2 * a) - 3 * std::sin(3 * a + 1)));
    hills.Box(x, top, 1, GRASS_TOP - top, pal::HILL_FAR);
  }
  hills.Outline(pal::HILL_FAR_SHADE);
  c.Draw(hills, 0, 0);
  // The airfield's grass, with a line of bushes along its far edge.
  c.Box(0, GRASS_TOP, w, RUNWAY_TOP - GRASS_TOP, pal::GRASS);
  c.Box(0, GRASS_TOP, w, 1, pal::GRASS_SHADE);
  for (int32_t x = 6; x < w; x += 44) {
    c.Box(x, GRASS_TOP - 2, 7, 3, pal::GRASS_SHADE);
    c.Box(x + 1, GRASS_TOP - 3, 4, 1, pal::GRASS_SHADE);
    c.Box(x + 1, GRASS_TOP - 2, 3, 1, pal::GRASS);
  }
  // The runway: edge lines, the far side in the shade, dashes down the middle.
  c.Box(0, RUNWAY_TOP, w, 1, pal::MARKING);
  c.Box(0, RUNWAY_TOP + 1, w, RUNWAY_FOOT - RUNWAY_TOP - 1, pal::ASPHALT);
  c.Box(0, RUNWAY_TOP + 1, w, 2, pal::ASPHALT_SHADE);
  c.Box(0, RUNWAY_FOOT, w, 1, pal::MARKING);
  c.Box(0, RUNWAY_FOOT + 1, w, 1, pal::ASPHALT_SHADE);
  for (int32_t x = 0; x < w; x += 22) c.Box(x, 73, 11, 2, pal::MARKING);
  // The grass in front, its tufts in the shade.
  c.Box(0, RUNWAY_FOOT + 2, w, c.Height() - RUNWAY_FOOT - 2, pal::GRASS);
  for (int32_t x = 3; x < w; x += 11) c.Box(x, x % 2 == 0 ? 83 : 85, 1, 2, pal::GRASS_SHADE);
}

// The ground crew: three steps of a walk, then a wave with both arms up.
// The screen puts the crew's cell eleven points over the box's foot, so
// the figure stands high in its cell: its feet on the grass in front of
// the runway, inside the box's window.
void Crew(Canvas& c, int32_t frame) {
  const int32_t step = frame % 3;
  constexpr int32_t Y = -5;
  // Legs.
  const int32_t spread = frame == 3 ? 1 : (step == 1 ? 3 : (step == 2 ? -1 : 1));
  c.Box(14 - spread, Y + 22, 2, 6, pal::NAVY_SHADE);
  c.Box(16 + spread, Y + 22, 2, 6, pal::NAVY_SHADE);
  // Body in overalls, head and cap.
  c.Box(13, Y + 14, 6, 9, pal::BLUE);
  c.Box(13, Y + 20, 6, 3, pal::BLUE_SHADE);
  c.Ellipse(16, Y + 11, 3, 3);
  c.Fill(pal::SKIN);
  c.Box(13, Y + 7, 6, 2, pal::GOLD);
  // Arms: swinging while walking, raised for the wave.
  if (frame == 3) {
    c.Box(10, Y + 8, 2, 7, pal::BLUE);
    c.Box(20, Y + 8, 2, 7, pal::BLUE);
    c.Box(10, Y + 6, 2, 2, pal::SKIN);
    c.Box(20, Y + 6, 2, 2, pal::SKIN);
  } else {
    c.Box(11, Y + 15 + (step == 1 ? 1 : 0), 2, 6, pal::BLUE_SHADE);
    c.Box(19, Y + 15 + (step == 2 ? 1 : 0), 2, 6, pal::BLUE_SHADE);
  }
  Finish(c);
}

// The propeller at the aircraft's nose: still, then a blur.
void Propeller(Canvas& c, int32_t frame) {
  if (frame == 0) {
    c.Box(27, 10, 2, 13, pal::METAL_SHADE);
    c.Box(27, 10, 2, 2, pal::RED);
    c.Box(27, 21, 2, 2, pal::RED);
    Finish(c);
    return;
  }
  c.Antialias(true);
  c.Ellipse(28, 16, 1.5, 6.5);
  c.Fill(pal::WithAlpha(pal::METAL, 140));
}

}  // namespace

std::vector<BankArt> LoadArt() {
  return {
      {0, Background}, {1, Mark}, BankArt::AtCorner(2, Box, BOX), {3, Aircraft}, BankArt::AtCorner(10, Band, BAND),
      {11, Crew}, {12, Propeller},
  };
}

}  // namespace democontent::art
