// The title screen's pack: the sky, the ground strip whose rows scroll at
// their own pace (the sea, the shore, the runway, the near grass), the far
// hills, the hangar, a ship, a fuel truck, a cloud and a gull that cross the
// view, the aircraft's shadow, the logo, and the menu's button and the glow
// behind the chosen one.

#include <cmath>
#include <vector>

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

// The menu's button and its glow, and the logo, as the title lays them out:
// the buttons at half scale on their touch areas of 100 x 40 points (three
// of them 78 points apart at most), the logo at half scale hanging from its
// point with the caption band 152 points below. Sizes in points; the records
// are twice as large.
constexpr PictureSize BUTTON{72, 28};
constexpr PictureSize GLOW{80, 40};
constexpr PictureSize LOGO{220, 140};

constexpr PictureSize Doubled(PictureSize s) { return {2 * s.width, 2 * s.height}; }

// The menu button: a pill in the house navy, gold when chosen (its word is
// then drawn dark), a light line along its top and the shade below.
void Button(Canvas& c, int32_t frame) {
  const bool chosen = frame == 1;
  HalfScaled(c, [chosen](Canvas& h) {
    const int32_t w = h.Width(), ht = h.Height();
    h.RoundRect(1, 1, w - 2, ht - 2, (ht - 2) / 2.0);
    h.Fill(chosen ? pal::GOLD : pal::NAVY);
    h.ShadeEdges(chosen ? pal::GOLD_SHADE : pal::NAVY_SHADE, pal::OUTLINE, 3);
    h.Box(ht / 2, 3, w - ht, 1, chosen ? pal::WHITE : pal::BLUE);
    Finish(h);
  });
}

// The glow behind the chosen button, pulsing between the frames: gold
// fading out round the pill, soft-edged as the light it is.
void Highlight(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const double cx = c.Width() / 2.0, cy = c.Height() / 2.0;
  const double grow = frame % 2 == 0 ? 0.92 : 1.0;
  c.Save();
  c.Translate(cx, cy);
  c.Scale(1, static_cast<double>(c.Height()) / c.Width());
  c.Ellipse(0, 0, cx * grow, cx * grow);
  c.FillRadial(0, 0, cx * grow, {{0, pal::WithAlpha(pal::GOLD, 240)}, {0.8, pal::WithAlpha(pal::GOLD, 220)},
                                 {1, pal::WithAlpha(pal::GOLD, 0)}});
  c.Restore();
}

// One feather tier of a wing, outlined on its own so the tiers read apart
// where they overlap.
void Feather(Canvas& c, const std::vector<Point>& points) {
  Canvas layer(c.Width(), c.Height());
  layer.Polygon(points);
  layer.Fill(pal::GOLD);
  layer.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
  layer.Outline(pal::OUTLINE);
  c.Draw(layer, 0, 0);
}

// The logo: gold wings of three feather tiers either side of a roundel of
// sky with a small aircraft crossing it, a star on its crest, over a navy
// plate with a gold rim carrying three stars. Shapes only.
void Logo(Canvas& c, int32_t) {
  HalfScaled(c, [](Canvas& h) {
    const double mid = h.Width() / 2.0;
    // The wings, lowest tier first so the upper ones lie over it; the
    // left wing mirrors the right.
    const std::vector<std::vector<Point>> tiers = {
        {{18, 72}, {76, 60}, {70, 82}, {18, 92}},
        {{18, 52}, {90, 34}, {82, 58}, {18, 76}},
        {{16, 32}, {104, 8}, {94, 34}, {16, 58}},
    };
    for (const auto& tier : tiers) {
      for (const double side : {-1.0, 1.0}) {
        std::vector<Point> at;
        for (const Point& p : tier) at.push_back({mid + side * p.x, p.y});
        Feather(h, at);
      }
    }
    // The roundel: a gold rim round the sky, a cloud and the aircraft.
    Canvas roundel(h.Width(), h.Height());
    roundel.Ellipse(mid, 58, 40, 40);
    roundel.Fill(pal::GOLD);
    roundel.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
    roundel.Ellipse(mid, 58, 33, 33);
    roundel.Fill(pal::OUTLINE);
    roundel.Ellipse(mid, 58, 32, 32);
    roundel.Fill(pal::SKY_HIGH);
    roundel.Save();
    roundel.Rect(mid - 32, 66, 64, 30);
    roundel.Clip();
    roundel.Ellipse(mid, 58, 32, 32);
    roundel.Fill(pal::SKY_LOW);
    roundel.Restore();
    Cloud(roundel, mid - 26, 62, 30, 14);
    Plane(roundel, mid - 22, 48, 44, pal::RED, pal::METAL);
    roundel.Outline(pal::OUTLINE);
    h.Draw(roundel, 0, 0);
    // A star cresting the roundel.
    Canvas crest(h.Width(), h.Height());
    Star(crest, mid, 10, 8, pal::GOLD, pal::GOLD_SHADE);
    crest.Outline(pal::OUTLINE);
    h.Draw(crest, 0, 0);
    // The plate across the wings' roots, under the roundel.
    Canvas plate(h.Width(), h.Height());
    plate.RoundRect(mid - 64, 96, 128, 34, 5);
    plate.Fill(pal::GOLD);
    plate.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
    plate.RoundRect(mid - 59, 100, 118, 26, 3);
    plate.Fill(pal::OUTLINE);
    plate.RoundRect(mid - 58, 101, 116, 24, 3);
    plate.Fill(pal::NAVY);
    plate.Box(static_cast<int32_t>(mid) - 56, 102, 112, 1, pal::BLUE);
    plate.Box(static_cast<int32_t>(mid) - 57, 121, 114, 3, pal::NAVY_SHADE);
    for (const double x : {mid - 30, mid, mid + 30}) Star(plate, x, 113, x == mid ? 10 : 8, pal::GOLD, pal::GOLD_SHADE);
    plate.Outline(pal::OUTLINE);
    h.Draw(plate, 0, 0);
  });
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

}  // namespace

std::vector<BankArt> TitleArt() {
  const auto sized = [](PictureSize s) { return [s](int32_t) { return Doubled(s); }; };
  return {
      BankArt::Sized(0, Button, sized(BUTTON)),
      BankArt::Sized(2, Logo, sized(LOGO), BankArt::Record::Hanging),
      {3, FarHills},
      {4, Hangar},
      {5, Ground, [](int32_t) { return PictureSize{2 * GROUND_PERIOD, 32}; }},
      {6, Ship},
      {7, Sky},
      {8, Shadow},
      {9, Truck},
      {10, DriftCloud},
      {11, Gull},
      BankArt::Sized(12, Highlight, sized(GLOW)),
  };
}

}  // namespace democontent::art
