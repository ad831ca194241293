// The stage pack's scenery rows of the landforms other than the meadow:
// far ranges, nearer hills, woods and buildings, and the things that stand
// about in clusters (cacti, rocks, vents, the base's huts and towers). A
// row's line is the top of its picture, which hangs from it behind the
// ground: a row at line Y above the ground line shows its top (-40 - Y)
// points over the ground strip, which covers the rest. So each picture
// draws its thing standing on that height and carries its body on below.
// A row repeated edge to edge (far and middle rows) joins its neighbours:
// its ridge is made of whole waves across the tile. Far rows are outlined
// in their own shade (haze), near things in the outline.

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

Rgba Mix(Rgba a, Rgba b, double t) {
  auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}

// The sand, rock and night tones the grounds use, hazed for distance.
constexpr Rgba SAND{232, 200, 128, 255};
constexpr Rgba SAND_SHADE{204, 164, 96, 255};
constexpr Rgba ROCK{96, 78, 76, 255};
constexpr Rgba ROCK_SHADE{70, 56, 58, 255};
constexpr Rgba STORM{78, 126, 70, 255};
constexpr Rgba MARSH{112, 132, 84, 255};
constexpr Rgba NIGHT{48, 82, 70, 255};

// One wave of a ridge: k whole periods across the tile, amplitude a,
// phase p (radians).
struct Wave {
  int32_t k;
  double a;
  double p;
};

// A ridge that tiles: its top at `top` plus the waves, filled to the
// bottom in `face`.
void Ridge(Canvas& c, double top, const std::vector<Wave>& waves, Rgba face) {
  const int32_t w = c.Width(), h = c.Height();
  std::vector<Point> line{{0, double(h)}};
  for (int32_t x = 0; x <= w; ++x) {
    double y = top;
    for (const Wave& v : waves) y += v.a * std::cos(x * 2 * M_PI * v.k / w + v.p);
    line.push_back({double(x), std::round(y)});
  }
  line.push_back({double(w), double(h)});
  c.Polygon(line);
  c.Fill(face);
}

// A far range: a ridge in its hazed tone, shaded on its lower part and
// outlined in the shade.
void FarRange(Canvas& c, double top, const std::vector<Wave>& waves, Rgba face, Rgba shade) {
  Ridge(c, top, waves, face);
  c.Box(0, c.Height() - 6, c.Width(), 6, shade);
  c.Outline(shade);
}

// Peaks of straight flanks that tile: (x, y) corners from the left edge
// to the right, both ends at the same height.
void Peaks(Canvas& c, std::vector<Point> corners, Rgba face, Rgba shade, Rgba cap, double capDepth) {
  const int32_t w = c.Width(), h = c.Height();
  std::vector<Point> outline{{0, double(h)}};
  outline.insert(outline.end(), corners.begin(), corners.end());
  outline.push_back({double(w), double(h)});
  c.Polygon(outline);
  c.Fill(face);
  // The right flank of each peak in the shade down to the next valley, its
  // tip capped.
  for (size_t i = 1; i + 1 < corners.size(); ++i) {
    const Point top = corners[i];
    if (top.y > corners[i - 1].y || top.y > corners[i + 1].y) continue;
    const Point right = corners[i + 1];
    c.Polygon({top, right, {top.x + 2, right.y}});
    c.Fill(shade);
    if (capDepth > 0) {
      c.Polygon({{top.x - capDepth, top.y + capDepth}, top, {top.x + capDepth, top.y + capDepth},
                 {top.x + capDepth / 3, top.y + capDepth * 0.7}, {top.x - capDepth / 3, top.y + capDepth * 1.2}});
      c.Fill(cap);
    }
  }
  c.Outline(shade);
}

// Trees of a wood standing on `ground`, crowns `r` wide every `every`
// points from `first`: cones (conifers) or round crowns.
void TreeLine(Canvas& c, int32_t ground, int32_t every, int32_t first, double r, bool cones, Rgba face, Rgba shade) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, ground, w, h - ground, shade);
  for (int32_t x = first; x < w + every; x += every) {
    const double tall = r * 2 + (x / every % 2) * 4;
    for (const int32_t at : {x, x - w}) {
      if (cones) {
        c.Polygon({{at - r, double(ground + 2)}, {double(at), ground - tall}, {at + r, double(ground + 2)}});
        c.Fill(face);
        c.Polygon({{double(at), ground - tall}, {at + r, double(ground + 2)}, {at + 1.0, double(ground + 2)}});
        c.Fill(shade);
      } else {
        c.Ellipse(at, ground - tall / 2, r, tall / 2 + 1);
        c.Fill(face);
        c.Ellipse(at + r / 3, ground - tall / 3, r / 2, tall / 4);
        c.Fill(shade);
      }
    }
  }
}

// A thing standing on `ground` of the picture, its body carried on below:
// `draw` paints it; the outline goes round it.
BankArt Standing(int32_t bank, PictureSize size, std::function<void(Canvas&, int32_t)> draw) {
  return BankArt::Sized(
      bank,
      [draw = std::move(draw)](Canvas& c, int32_t frame) {
        draw(c, frame);
        Finish(c);
      },
      [size](int32_t) { return size; }, BankArt::Record::Hanging);
}

// A row repeated edge to edge.
BankArt Band(int32_t bank, PictureSize size, std::function<void(Canvas&, int32_t)> draw) {
  return BankArt::Sized(bank, std::move(draw), [size](int32_t) { return size; }, BankArt::Record::Hanging);
}

// ---- the desert ----
// A saguaro, its top at the picture's top, or (frame 1) a barrel cactus.
void Cactus(Canvas& c, int32_t frame) {
  const int32_t h = c.Height();
  if (frame % 2 == 0) {
    c.RoundRect(9, 0, 6, h + 4, 3);
    c.Fill(pal::GREEN_SHADE);
    c.RoundRect(3, 4, 4, 8, 2);
    c.RoundRect(17, 2, 4, 7, 2);
    c.Fill(pal::GREEN_SHADE);
    c.Box(3, 10, 8, 2, pal::GREEN_SHADE);
    c.Box(13, 7, 8, 2, pal::GREEN_SHADE);
    c.Box(10, 1, 2, h, pal::GREEN);
  } else {
    c.Ellipse(12, 12, 8, 11);
    c.Fill(pal::GREEN_SHADE);
    c.Box(0, 12, 24, h - 12, pal::GREEN_SHADE);
    c.Box(8, 3, 2, h - 3, pal::GREEN);
    c.Box(14, 3, 2, h - 3, pal::GREEN);
    c.Box(11, 0, 2, 2, pal::RED);
  }
}

// A boulder, or (frame 1) a flat stone.
void Boulder(Canvas& c, int32_t frame, Rgba face, Rgba shade) {
  const int32_t h = c.Height();
  if (frame % 2 == 0) {
    c.Polygon({{3, double(h)}, {4, 8}, {11, 1}, {21, 0}, {28, 7}, {29, double(h)}});
  } else {
    c.Polygon({{2, double(h)}, {4, 5}, {12, 1}, {22, 2}, {30, 6}, {30, double(h)}});
  }
  c.Fill(face);
  c.ShadeEdges(shade, pal::OUTLINE, 3);
  c.Box(10, 4, 5, 1, Mix(face, pal::WHITE, 0.3));
}

// ---- the volcano ----
// A lava vent: a small cone whose fountain rises and falls over the four
// frames.
void LavaVent(Canvas& c, int32_t frame) {
  const int32_t h = c.Height();
  const int32_t rise = std::array<int32_t, 4>{2, 6, 10, 6}[static_cast<size_t>(frame % 4)];
  const int32_t rim = 16;
  c.Polygon({{2, double(h)}, {11, double(rim)}, {21, double(rim)}, {30, double(h)}});
  c.Fill(ROCK);
  c.Polygon({{16, double(rim)}, {21, double(rim)}, {30, double(h)}, {22, double(h)}});
  c.Fill(ROCK_SHADE);
  c.Box(12, rim, 8, 2, pal::GOLD);
  c.Polygon({{13, double(rim)}, {16, double(rim - rise - 4)}, {19, double(rim)}});
  c.Fill(pal::RED);
  c.Polygon({{15, double(rim)}, {16, double(rim - rise)}, {17, double(rim)}});
  c.Fill(pal::GOLD);
  // Drops thrown off the fountain's top.
  if (frame % 4 == 2) {
    c.Box(10, rim - 12, 2, 2, pal::PAINT_ORANGE);
    c.Box(21, rim - 10, 2, 2, pal::PAINT_ORANGE);
  }
}

// Steam from a crack: a column of puffs that climbs a step each frame.
void Steam(Canvas& c, int32_t frame) {
  const int32_t h = c.Height();
  const int32_t base = 26;
  c.Polygon({{4, double(h)}, {8, double(base)}, {16, double(base)}, {20, double(h)}});
  c.Fill(ROCK_SHADE);
  c.Box(9, base, 6, 1, pal::RED);
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t y = base - 5 - ((frame % 4) * 2 + k * 8) % 24;
    const double r = 3 + (base - y) / 8.0;
    c.Ellipse(12 + (k % 2 == 0 ? -1 : 2), y, r, r * 0.8);
    c.Fill(Mix(pal::GREY, pal::CLOUD, 0.4 + 0.1 * k));
  }
}

// The volcano's nearer slope, its lava seams glowing brighter and dimmer
// over the four frames.
void LavaRidge(Canvas& c, int32_t frame) {
  Ridge(c, 10, {{1, 4, 0}, {3, 2, 1}}, ROCK);
  const double glow = std::array<double, 4>{0.0, 0.35, 0.7, 0.35}[static_cast<size_t>(frame % 4)];
  const Rgba seam = Mix(pal::RED, pal::GOLD, glow);
  for (const auto& [x, len] : std::array<std::pair<int32_t, int32_t>, 3>{{{8, 10}, {30, 14}, {50, 8}}}) {
    for (int32_t y = 0; y < len; ++y) c.Box(x + (y / 3) % 2, 16 + y, 2, 1, seam);
  }
  c.Box(0, c.Height() - 6, c.Width(), 6, ROCK_SHADE);
  c.Outline(ROCK_SHADE);
}

// The far volcano: a cone with its glowing crater.
void FarVolcano(Canvas& c, int32_t) {
  const Rgba face = Mix(ROCK, pal::SKY_LOW, 0.25), shade = Mix(ROCK_SHADE, pal::SKY_LOW, 0.25);
  Peaks(c, {{0, 30}, {14, 26}, {27, 6}, {37, 6}, {52, 24}, {64, 30}}, face, shade, pal::CLEAR, 0);
  c.Box(28, 6, 8, 2, pal::RED);
  c.Box(30, 5, 4, 1, pal::GOLD);
}

// ---- the thunder field ----
// A rock spire, or (frame 1) a dead tree.
void StormThing(Canvas& c, int32_t frame) {
  const int32_t h = c.Height();
  if (frame % 2 == 0) {
    c.Polygon({{4, double(h)}, {8, 6}, {11, 0}, {14, 4}, {19, double(h)}});
    c.Fill(pal::GREY_SHADE);
    c.Polygon({{11, 0}, {14, 4}, {19, double(h)}, {13, double(h)}});
    c.Fill(pal::PAINT_BLACK);
  } else {
    c.Box(10, 4, 3, h - 4, pal::WOOD_SHADE);
    c.Polygon({{11, 10}, {4, 2}, {5, 1}, {12, 8}});
    c.Polygon({{12, 7}, {19, 0}, {20, 1}, {13, 9}});
    c.Fill(pal::WOOD_SHADE);
  }
}

// ---- the sea ----
// An island on the horizon: a hump of sand and green with a palm.
void Island(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Ellipse(32, 22, 26, 8);
  c.Fill(SAND);
  c.Ellipse(30, 20, 18, 6);
  c.Fill(pal::GREEN_SHADE);
  c.Box(0, 24, c.Width(), h - 24, pal::SEA);
  c.Box(38, 8, 2, 10, pal::WOOD_SHADE);
  c.Polygon({{39, 8}, {31, 12}, {39, 10}, {47, 12}});
  c.Polygon({{39, 8}, {33, 5}, {39, 7}, {45, 5}});
  c.Fill(pal::GREEN);
  c.Box(2, 24, c.Width() - 4, 1, pal::CLOUD);
}

// ---- the base ----
// The base's standing things, each on its own height above the ground
// line: a hangar's arched roof, a radar mast, trees, fuel tanks, a truck,
// lamp posts and the control tower.
void Hangar(Canvas& c, int32_t frame) {
  const int32_t h = c.Height();
  if (frame % 2 == 0) {
    c.Ellipse(18, 9, 17, 9);
    c.Fill(pal::METAL);
    c.Box(1, 8, 34, h - 8, pal::METAL);
    c.Box(1, 6, 34, 1, pal::METAL_SHADE);
    c.Box(12, 4, 12, 1, pal::METAL_SHADE);
  } else {
    c.Box(7, 2, 2, h - 2, pal::GREY_SHADE);
    c.Ellipse(8, 3, 6, 2);
    c.Fill(pal::METAL);
    c.Box(7, 0, 2, 2, pal::RED);
  }
}
void BaseTree(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Box(6, 8, 2, h - 8, pal::WOOD_SHADE);
  c.Ellipse(7, 6, 6, 6);
  c.Fill(pal::GREEN);
  c.Ellipse(9, 8, 3, 3);
  c.Fill(pal::GREEN_SHADE);
}
void FuelTank(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Ellipse(10, 4, 9, 4);
  c.Fill(pal::PAPER_SHADE);
  c.Box(1, 4, 18, h - 4, pal::PAPER);
  c.Box(14, 4, 5, h - 4, pal::PAPER_SHADE);
  c.Box(1, 8, 18, 2, pal::RED);
}
void Truck(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Box(1, 2, 14, h - 2, pal::HIDE_MOSS);
  c.Box(16, 5, 7, h - 5, pal::HIDE_MOSS_SHADE);
  c.Box(18, 6, 4, 3, pal::SKY_LOW);
  c.Box(1, 2, 14, 1, pal::HIDE_MOSS_SHADE);
}
void Lamp(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Box(3, 2, 2, h - 2, pal::GREY_SHADE);
  c.Box(1, 0, 6, 2, pal::METAL);
  c.Box(2, 2, 4, 1, pal::GOLD);
}
void Tower(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Box(5, 8, 6, h - 8, pal::PAPER);
  c.Box(9, 8, 2, h - 8, pal::PAPER_SHADE);
  c.Polygon({{2, 8}, {3, 2}, {13, 2}, {14, 8}});
  c.Fill(pal::METAL_SHADE);
  c.Box(4, 3, 8, 3, pal::SKY_LOW);
  c.Box(7, 0, 2, 2, pal::RED);
}
// A line of hangars' roofs beyond the field.
void HangarRow(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 18, w, h - 18, Mix(pal::METAL_SHADE, pal::SKY_LOW, 0.3));
  for (const int32_t x : {0, 32}) {
    c.Ellipse(x + 16, 18, 14, 10);
    c.Fill(Mix(pal::METAL, pal::SKY_LOW, 0.3));
    c.Box(x + 8, 20, 16, h - 20, Mix(pal::ASPHALT_SHADE, pal::SKY_LOW, 0.3));
  }
  c.Outline(Mix(pal::METAL_SHADE, pal::SKY_LOW, 0.3));
}

// ---- the night ----
// Dark hills with a village's lit windows.
void NightHills(Canvas& c, int32_t) {
  const Rgba face = Mix(NIGHT, pal::NAVY_SHADE, 0.4);
  Ridge(c, 14, {{1, 5, 0.5}, {2, 2, 2}}, face);
  for (const auto& [x, y] : std::array<std::array<int32_t, 2>, 5>{{{10, 24}, {13, 26}, {34, 22}, {40, 27}, {52, 25}}}) {
    c.Box(x, y, 2, 2, pal::GOLD);
  }
  c.Outline(Mix(NIGHT, pal::NAVY_SHADE, 0.7));
}

// ---- the jungle ----
// The canopy's tall trees (frame 0, far) or its near bushes (frame 1).
void JungleTrees(Canvas& c, int32_t frame) {
  const Rgba face = Mix(pal::GREEN_SHADE, pal::SKY_LOW, frame % 2 == 0 ? 0.3 : 0.1);
  const Rgba shade = Mix(pal::GRASS_SHADE, pal::SKY_LOW, frame % 2 == 0 ? 0.3 : 0.1);
  if (frame % 2 == 0) {
    c.Box(0, 52, c.Width(), c.Height() - 52, shade);
    for (const auto& [x, y, r] : std::array<std::array<int32_t, 3>, 5>{{{6, 38, 10}, {24, 30, 12}, {42, 42, 9},
                                                                        {58, 34, 11}, {70, 38, 10}}}) {
      c.Box(x - 1, y, 3, c.Height() - y, Mix(pal::WOOD_SHADE, pal::SKY_LOW, 0.3));
      for (const int32_t at : {x, x - 64}) {
        c.Ellipse(at, y, r, r * 0.7);
        c.Fill(face);
      }
    }
    c.Outline(shade);
  } else {
    TreeLine(c, 12, 8, 4, 5, false, face, shade);
  }
}
// The foreground: a fern (44) or a broad-leafed plant (41) rising in front
// of the units from the bottom of the view.
void Fern(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  for (int32_t k = -2; k <= 2; ++k) {
    const double tip = 32 + k * 12;
    c.Polygon({{30, double(h)}, {tip - 4, 4.0 + std::abs(k) * 6}, {tip, 2.0 + std::abs(k) * 6}, {34, double(h)}});
    c.Fill(k % 2 == 0 ? pal::GREEN_SHADE : pal::GRASS_SHADE);
  }
}
void BroadLeaf(Canvas& c, int32_t) {
  const int32_t h = c.Height();
  c.Ellipse(14, 20, 11, 18);
  c.Fill(pal::GREEN);
  c.Ellipse(34, 16, 11, 16);
  c.Fill(pal::GREEN_SHADE);
  c.Box(14, 20, 2, h - 20, pal::GRASS_SHADE);
  c.Box(33, 16, 2, h - 16, pal::GRASS_SHADE);
  c.Box(22, 30, 4, h - 30, pal::GRASS_SHADE);
}

}  // namespace

std::vector<BankArt> StageSceneryArt() {
  const auto haze = [](Rgba c, double t = 0.35) { return Mix(c, pal::SKY_LOW, t); };
  std::vector<BankArt> art;
  // Far ranges (following 3 % of the camera), by landform.
  art.push_back(Band(16, {64, 48}, [haze](Canvas& c, int32_t) {
    // Desert mesas.
    Peaks(c, {{0, 26}, {4, 26}, {8, 12}, {22, 12}, {27, 22}, {40, 20}, {44, 16}, {54, 16}, {58, 26}, {64, 26}},
          haze(SAND_SHADE), haze(SAND_SHADE, 0.15), pal::CLEAR, 0);
  }));
  art.push_back(Band(25, {64, 48}, FarVolcano));
  art.push_back(Band(55, {64, 64}, [](Canvas& c, int32_t) {
    Peaks(c, {{0, 30}, {10, 10}, {18, 20}, {30, 4}, {42, 22}, {52, 12}, {64, 30}}, Mix(pal::GREY_SHADE, pal::NAVY, 0.3),
          Mix(pal::PAINT_BLACK, pal::NAVY, 0.3), pal::GREY, 3);
  }));
  art.push_back(Band(48, {64, 40}, [haze](Canvas& c, int32_t) {
    FarRange(c, 16, {{1, 4, 0}, {2, 2, 1}}, haze(MARSH), haze(MARSH, 0.15));
  }));
  art.push_back(Band(38, {64, 96}, [](Canvas& c, int32_t) {
    Peaks(c, {{0, 40}, {16, 8}, {30, 30}, {44, 14}, {64, 40}}, pal::HILL_FAR, pal::HILL_FAR_SHADE, pal::WHITE, 4);
  }));
  art.push_back(Band(43, {64, 112}, [haze](Canvas& c, int32_t) {
    Peaks(c, {{0, 50}, {12, 12}, {20, 8}, {30, 44}, {46, 4}, {56, 30}, {64, 50}}, haze(pal::GREEN_SHADE, 0.45),
          haze(pal::GRASS_SHADE, 0.45), pal::CLEAR, 0);
  }));
  art.push_back(Band(32, {64, 72}, [](Canvas& c, int32_t) {
    Peaks(c, {{0, 36}, {14, 14}, {26, 26}, {40, 6}, {56, 30}, {64, 36}}, pal::HILL_FAR, pal::HILL_FAR_SHADE, pal::WHITE,
          3);
  }));
  art.push_back(Band(52, {64, 64}, [](Canvas& c, int32_t) {
    Peaks(c, {{0, 28}, {12, 12}, {24, 22}, {38, 6}, {52, 20}, {64, 28}}, Mix(pal::NAVY_SHADE, NIGHT, 0.4),
          Mix(pal::NAVY_SHADE, pal::OUTLINE, 0.4), pal::CLEAR, 0);
  }));
  art.push_back(Band(18, {64, 40}, Island));

  // Middle rows.
  art.push_back(Band(4, {64, 40}, [](Canvas& c, int32_t) {
    FarRange(c, 10, {{1, 5, 0}, {2, 2, 1.5}}, Mix(SAND, SAND_SHADE, 0.4), SAND_SHADE);
  }));
  art.push_back(Band(9, {64, 40}, LavaRidge));
  art.push_back(Band(23, {64, 40}, [](Canvas& c, int32_t) {
    FarRange(c, 12, {{1, 5, 1}, {3, 2, 0}}, Mix(STORM, pal::NAVY, 0.2), Mix(pal::GRASS_SHADE, pal::NAVY, 0.3));
  }));
  art.push_back(Band(47, {64, 32}, [](Canvas& c, int32_t) {
    // Reeds and low willows on the marsh.
    TreeLine(c, 14, 16, 8, 6, false, Mix(MARSH, pal::GRASS_SHADE, 0.5), Mix(pal::GRASS_SHADE, pal::SEA_SHADE, 0.3));
    for (int32_t x = 2; x < c.Width(); x += 5) c.Box(x, 8 + x % 3 * 2, 1, 8, Mix(MARSH, pal::WOOD, 0.3));
  }));
  art.push_back(Band(39, {64, 48}, [](Canvas& c, int32_t) {
    TreeLine(c, 26, 8, 4, 5, true, Mix(pal::GREEN_SHADE, pal::SKY_LOW, 0.15), pal::GRASS_SHADE);
  }));
  art.push_back(BankArt::Sized(
      40, JungleTrees, [](int32_t f) { return f % 2 == 0 ? PictureSize{64, 96} : PictureSize{64, 32}; },
      BankArt::Record::Hanging));
  art.push_back(Band(35, {64, 48}, HangarRow));
  art.push_back(Band(28, {64, 64}, [haze](Canvas& c, int32_t) {
    FarRange(c, 16, {{1, 6, 0}, {2, 3, 2}}, haze(pal::GRASS_SHADE, 0.45), haze(pal::GRASS_SHADE, 0.3));
  }));
  art.push_back(Band(50, {64, 56}, NightHills));

  // Things standing about, each on the height its row shows above the
  // ground line.
  art.push_back(Standing(5, {24, 40}, Cactus));
  art.push_back(Standing(0, {32, 40}, [](Canvas& c, int32_t f) { Boulder(c, f, SAND_SHADE, pal::WOOD); }));
  art.push_back(Standing(12, {32, 48}, LavaVent));
  art.push_back(Standing(8, {24, 48}, Steam));
  art.push_back(Standing(2, {24, 48}, StormThing));
  art.push_back(Standing(26, {36, 24}, Hangar));
  art.push_back(Standing(31, {14, 24}, BaseTree));
  art.push_back(Standing(30, {20, 28}, FuelTank));
  art.push_back(Standing(33, {24, 24}, Truck));
  art.push_back(Standing(27, {8, 24}, Lamp));
  art.push_back(Standing(34, {16, 40}, Tower));
  // The jungle's foreground, in front of the units.
  art.push_back(Standing(44, {64, 64}, Fern));
  art.push_back(Standing(41, {48, 64}, BroadLeaf));
  return art;
}

}  // namespace democontent::art
