// The title screen's pack: the sky, the ground strip whose rows scroll at
// their own pace (the sea, the shore, the runway, the near grass), the far
// hills, the hangar, a ship, a fuel truck, a cloud and a gull that cross the
// view, the aircraft's shadow, the logo, and the menu's button and the glow
// behind the chosen one.

#include <cmath>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The screen tiles the ground strip every GROUND_PERIOD points (the title
// screen's ground tile), so its patterns repeat within that width.
constexpr int32_t GROUND_PERIOD = 44;

// The menu button: the house blue, gold when chosen.
void Button(Canvas& c, int32_t frame) {
  const bool chosen = frame == 1;
  c.RoundRect(1, 8, 30, 16, 6);
  c.Fill(chosen ? pal::GOLD : pal::NAVY);
  c.Box(5, 10, 22, 2, chosen ? pal::WHITE : pal::BLUE);
  c.ShadeEdges(chosen ? pal::GOLD_SHADE : pal::NAVY_SHADE, pal::OUTLINE, 2);
  Finish(c);
}

// The logo: gold wings either side of a navy plate carrying the letters
// S, K and Y, drawn as strokes.
void Logo(Canvas& c, int32_t) {
  c.Polygon({{1, 9}, {9, 12}, {9, 21}, {4, 18}});
  c.Polygon({{31, 9}, {23, 12}, {23, 21}, {28, 18}});
  c.Fill(pal::GOLD);
  c.Polygon({{3, 16}, {9, 17}, {9, 21}, {4, 18}});
  c.Polygon({{29, 16}, {23, 17}, {23, 21}, {28, 18}});
  c.Fill(pal::GOLD_SHADE);
  c.RoundRect(6, 9, 20, 14, 2);
  c.Fill(pal::NAVY);
  c.Box(7, 20, 18, 2, pal::NAVY_SHADE);
  // S
  c.MoveTo(12, 11.5);
  c.LineTo(8.5, 11.5);
  c.LineTo(8.5, 15.5);
  c.LineTo(11.5, 15.5);
  c.LineTo(11.5, 19.5);
  c.LineTo(8, 19.5);
  c.Stroke(pal::WHITE, 1);
  // K
  c.Box(13, 11, 1, 9, pal::WHITE);
  c.MoveTo(17, 11.5);
  c.LineTo(14.5, 15.5);
  c.LineTo(17, 19.5);
  c.Stroke(pal::WHITE, 1);
  // Y
  c.MoveTo(18.5, 11.5);
  c.LineTo(20.5, 15.5);
  c.LineTo(22.5, 11.5);
  c.Stroke(pal::WHITE, 1);
  c.Box(20, 15, 1, 5, pal::WHITE);
  Finish(c);
}

// Far hills on the horizon, hazy: outlined in their own shade, standing on
// the cell's middle row (the screen draws them centred on the horizon).
void FarHills(Canvas& c, int32_t) {
  c.MoveTo(0, 16);
  c.CurveTo(4, 6, 10, 5, 15, 10);
  c.CurveTo(18, 7, 24, 4, 31, 16);
  c.Close();
  c.Fill(pal::HILL_FAR);
  c.ShadeEdges(pal::HILL_FAR_SHADE, pal::HILL_FAR_SHADE, 2);
  c.Outline(pal::HILL_FAR_SHADE);
  // Nothing below the horizon.
  std::vector<uint8_t> px = c.Rgba8();
  for (size_t i = static_cast<size_t>(16 * c.Width() * 4); i < px.size(); ++i) px[i] = 0;
  c.SetRgba8(px);
}

// The hangar on the far shore: an arched roof over wooden walls and the
// open door, standing on the grass.
void Hangar(Canvas& c, int32_t) {
  c.Box(4, 14, 24, 9, pal::WOOD);
  c.Box(4, 20, 24, 3, pal::WOOD_SHADE);
  c.MoveTo(3, 15);
  c.CurveTo(6, 6, 26, 6, 29, 15);
  c.Close();
  c.Fill(pal::METAL);
  c.Box(3, 14, 26, 1, pal::METAL_SHADE);
  c.Box(10, 16, 12, 7, pal::OUTLINE);
  c.Box(11, 17, 10, 6, pal::ASPHALT_SHADE);
  // A windsock on its pole.
  c.Box(27, 5, 1, 9, pal::METAL_SHADE);
  c.Box(28, 5, 3, 2, pal::RED);
  Finish(c);
}

// The ground strip, one row a pace: the sea, the shore, the far grass, the
// runway with its edges and centre dashes, the near grass with tufts. Each
// pattern repeats within the screen's tile, and the columns past the tile
// repeat its first ones.
void Ground(Canvas& c, int32_t) {
  auto row = [&c](int32_t y, Rgba colour) { c.Box(0, y, c.Width(), 1, colour); };
  for (int32_t y = 0; y < 5; ++y) row(y, y < 2 ? pal::SEA_SHADE : pal::SEA);
  row(5, pal::PAPER_SHADE);
  for (int32_t y = 6; y < 12; ++y) row(y, y % 2 == 0 ? pal::GRASS_SHADE : pal::GRASS);
  row(12, pal::MARKING);
  for (int32_t y = 13; y < 20; ++y) row(y, y < 15 ? pal::ASPHALT_SHADE : pal::ASPHALT);
  row(20, pal::MARKING);
  for (int32_t y = 21; y < 32; ++y) row(y, pal::GRASS);
  row(21, pal::GRASS_SHADE);
  for (int32_t x = 0; x < c.Width(); ++x) {
    const int32_t p = x % GROUND_PERIOD;
    // Glints on the sea and the runway's dashes, half a tile apart.
    if (p % 22 < 3) c.Box(x, 3, 1, 1, pal::SKY_LOW);
    if (p % 22 < 11) c.Box(x, 16, 1, 2, pal::MARKING);
    // Tufts in the near grass.
    if (p % 11 == 3) c.Box(x, 25, 1, 2, pal::GRASS_SHADE);
    if (p % 11 == 8) c.Box(x, 29, 1, 2, pal::GRASS_SHADE);
  }
}

// A small ship on the sea, bobbing a pixel between the frames.
void Ship(Canvas& c, int32_t frame) {
  const int32_t d = frame % 2;
  c.Polygon({{7, 10.0 + d}, {25, 10.0 + d}, {22, 14.0 + d}, {10, 14.0 + d}});
  c.Fill(pal::RED);
  c.Box(10, 13 + d, 12, 1, pal::RED_SHADE);
  c.Box(12, 7 + d, 8, 3, pal::WHITE);
  c.Box(17, 4 + d, 2, 3, pal::NAVY);
  Finish(c);
}

// The sky, stretched to the view's height and repeated across: bands from
// the deep blue overhead to the haze on the horizon.
void Sky(Canvas& c, int32_t) {
  for (int32_t y = 0; y < c.Height(); ++y) {
    const double t = static_cast<double>(y) / (c.Height() - 1);
    const auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
    const Rgba band{mix(pal::SKY_HIGH.r, pal::SKY_LOW.r), mix(pal::SKY_HIGH.g, pal::SKY_LOW.g),
                    mix(pal::SKY_HIGH.b, pal::SKY_LOW.b), 255};
    c.Box(0, y, c.Width(), 1, band);
  }
  c.Box(0, 28, c.Width(), 1, {206, 232, 248, 255});
  // The rows the view stretches below the ground strip, under the menu: grass.
  c.Box(0, 29, c.Width(), 3, pal::GRASS);
}

// The aircraft's shadow on the grass, two lengths as it wobbles.
void Shadow(Canvas& c, int32_t frame) {
  c.Antialias(true);
  c.Ellipse(16, 16, frame % 2 == 0 ? 13 : 12, 2.5);
  c.Fill(pal::WithAlpha(pal::OUTLINE, 150));
}

// A fuel truck crossing the runway; the wheels turn between the frames.
void Truck(Canvas& c, int32_t frame) {
  c.Box(4, 15, 15, 7, pal::METAL);
  c.Box(4, 20, 15, 2, pal::METAL_SHADE);
  c.Box(19, 16, 7, 6, pal::GOLD);
  c.Box(19, 20, 7, 2, pal::GOLD_SHADE);
  c.Box(21, 17, 4, 2, pal::SKY_LOW);
  for (const int32_t x : {7, 21}) {
    c.Box(x - 2, 22, 4, 3, pal::OUTLINE);
    c.Box(x - 1 + frame % 2, 23, 1, 1, pal::GREY);
  }
  Finish(c);
}

// A cloud drifting over the hills.
void DriftCloud(Canvas& c, int32_t) {
  Cloud(c, 2, 8, 28, 14);
  Finish(c);
}

// A gull, wings up then down.
void Gull(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    c.MoveTo(9, 13);
    c.LineTo(13, 16);
    c.LineTo(16, 17);
    c.LineTo(19, 16);
    c.LineTo(23, 13);
  } else {
    c.MoveTo(9, 19);
    c.LineTo(13, 17);
    c.LineTo(16, 17);
    c.LineTo(19, 17);
    c.LineTo(23, 19);
  }
  c.Stroke(pal::WHITE, 2);
  c.Box(15, 16, 3, 3, pal::WHITE);
  Finish(c);
}

// The glow behind the chosen button, pulsing between the frames.
void Highlight(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const double grow = frame % 2 == 0 ? 0 : 1.5;
  c.Ellipse(16, 16, 15 + grow * 0.5, 9 + grow);
  c.FillRadial(16, 16, 16, {{0, pal::WithAlpha(pal::GOLD, 200)}, {1, pal::WithAlpha(pal::GOLD, 0)}});
}

}  // namespace

std::vector<BankArt> TitleArt() {
  return {
      {0, Button}, {2, Logo}, {3, FarHills}, {4, Hangar}, {5, Ground, [](int32_t) { return PictureSize{2 * GROUND_PERIOD, 32}; }},
      {6, Ship},   {7, Sky},  {8, Shadow},   {9, Truck},  {10, DriftCloud},
      {11, Gull},  {12, Highlight},
  };
}

}  // namespace democontent::art
