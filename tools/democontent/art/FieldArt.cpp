// The stage pack: the background layers behind a battle, by landform. The
// field view lays each landform's sky tile side by side along the horizon,
// its ground's far (frame 0) and near (frame 1) strips side by side below,
// and rows of its clouds from the nearest (frame 0) to the farthest; a
// thunder field adds bolts and sparks, a night field twinkling stars. So a
// sky, ground or cloud tile joins its neighbours left and right without a
// seam; a sky is a tall picture of its own that stands on its line, a
// ground one that hangs from it, and the scenery rows (the meadow's hills
// and mountains here, the other landforms' in StageSceneryArt.cpp) hang
// from theirs behind the ground.
// Banks no field draws keep the neutral frame.

#include <algorithm>
#include <array>
#include <cmath>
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

// A sky tile: bands from `high` at the top to `low` at the horizon, whole
// rows so neighbouring tiles meet, at least eight and none over 8 rows.
void Sky(Canvas& c, Rgba high, Rgba low) {
  const int32_t h = c.Height();
  const int32_t BANDS = std::max(8, h / 8);
  for (int32_t k = 0; k < BANDS; ++k) {
    const int32_t y0 = h * k / BANDS, y1 = h * (k + 1) / BANDS;
    c.Box(0, y0, c.Width(), y1 - y0, Mix(high, low, static_cast<double>(k) / (BANDS - 1)));
  }
}

struct Ground {
  Rgba face;
  Rgba shade;
  Rgba detail;
};

// A ground strip: the far strip a flat band with a soft edge of hills, the
// near one rows of tufts; both repeat every tile.
void Land(Canvas& c, const Ground& g, bool near) {
  const int32_t w = c.Width(), h = c.Height();
  if (!near) {
    // Hills that start and end at the same height at the tile's sides.
    std::vector<Point> hill{{0, 16}};
    for (int32_t x = 0; x <= w; x += 2) hill.push_back({double(x), 14 - 3 * std::sin(x * 2 * M_PI / w)});
    hill.push_back({double(w), double(h)});
    hill.push_back({0, double(h)});
    c.Polygon(hill);
    c.Fill(g.shade);
    c.Box(0, 20, w, h - 20, g.face);
    for (int32_t x = 2; x < w; x += 8) c.Box(x, 24 + (x / 8) % 2 * 3, 3, 1, g.detail);
    return;
  }
  c.Box(0, 0, w, h, g.face);
  c.Box(0, 0, w, 2, g.shade);
  for (int32_t row = 0; row < 4; ++row) {
    for (int32_t x = (row % 2) * 4; x < w; x += 8) {
      c.Box(x, 6 + row * 7, 2, 2, g.detail);
      c.Box(x + 1, 5 + row * 7, 1, 1, g.detail);
    }
  }
}

// The sea: the far strip calm bands, the near one crests.
void Sea(Canvas& c, bool near) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, near ? 0 : 12, w, h, pal::SEA);
  c.Box(0, near ? 0 : 12, w, 2, pal::SKY_LOW);
  for (int32_t row = 0; row < (near ? 4 : 2); ++row) {
    const int32_t y = (near ? 5 : 18) + row * 7;
    for (int32_t x = (row % 2) * 8; x < w; x += 16) {
      c.Box(x, y, 6, 1, pal::CLOUD);
      c.Box(x + 1, y + 1, 6, 1, pal::SEA_SHADE);
    }
  }
}

// Trees on a band of ground: the far strip a dark tree line, the near one
// rounded crowns on trunks; `palm` draws fronds instead.
void Woods(Canvas& c, bool near, bool palm) {
  const int32_t w = c.Width(), h = c.Height();
  if (!near) {
    c.Box(0, 20, w, h - 20, pal::GRASS_SHADE);
    for (int32_t x = 0; x < w; x += 8) {
      c.Ellipse(x + 4, 18, 5, 5);
      c.Fill(Mix(pal::GRASS_SHADE, pal::OUTLINE, 0.3));
    }
    return;
  }
  c.Box(0, 0, w, h, pal::GRASS_SHADE);
  for (int32_t x = 4; x < w; x += 16) {
    c.Box(x + 3, 12, 2, 12, pal::WOOD_SHADE);
    if (palm) {
      c.Polygon({{x + 4.0, 10}, {x - 3.0, 14}, {x + 4.0, 12}, {x + 11.0, 14}});
      c.Polygon({{x + 4.0, 10}, {x - 1.0, 6}, {x + 4.0, 9}, {x + 9.0, 6}});
      c.Fill(pal::GREEN);
    } else {
      c.Ellipse(x + 4, 9, 6, 6);
      c.Fill(pal::GREEN);
      c.Ellipse(x + 6, 11, 3, 3);
      c.Fill(pal::GREEN_SHADE);
    }
  }
}

// The base: grass with the edge of the runway and its markings.
void BaseGround(Canvas& c, bool near) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, h, pal::GRASS);
  c.Box(0, near ? 8 : 20, w, near ? 18 : 8, pal::ASPHALT);
  c.Box(0, near ? 8 : 20, w, 1, pal::ASPHALT_SHADE);
  c.Box(4, near ? 16 : 23, 10, near ? 2 : 1, pal::MARKING);
  c.Box(20, near ? 16 : 23, 10, near ? 2 : 1, pal::MARKING);
}

// A row of clouds, smaller and hazier the farther the frame.
void Clouds(Canvas& c, int32_t frame, Rgba face, Rgba shade) {
  const double s = 1.0 - 0.18 * frame;
  Canvas puff(32, 32);
  Cloud(puff, 16 - 14 * s, 16 - 8 * s, 28 * s, 16 * s);
  // Recolour the puff in the landform's tones.
  std::vector<uint8_t> px = puff.Rgba8();
  for (size_t i = 0; i + 3 < px.size(); i += 4) {
    if (px[i + 3] == 0) continue;
    const bool under =
        px[i] == pal::CLOUD_SHADE.r && px[i + 1] == pal::CLOUD_SHADE.g && px[i + 2] == pal::CLOUD_SHADE.b;
    const Rgba t = under ? shade : face;
    px[i] = t.r;
    px[i + 1] = t.g;
    px[i + 2] = t.b;
    px[i + 3] = static_cast<uint8_t>(255 - 40 * frame);
  }
  puff.SetRgba8(px);
  c.Draw(puff, 0, 0);
}

// A lightning bolt (frames 0 to 3 grow and fade) or a spark of light.
void Bolt(Canvas& c, int32_t frame) {
  const double reach = 12 + 4 * (frame % 4);
  c.Polygon({{18, 16 - reach}, {12, 16}, {17, 16}, {13, 16 + reach}, {21, 13}, {16, 13}, {21, 16 - reach}});
  c.Fill(frame % 2 == 0 ? pal::GOLD : pal::CLOUD);
  Finish(c);
}

void Spark(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const double r = 4 + 3 * (frame % 4);
  c.Ellipse(16, 16, r, r);
  c.FillRadial(16, 16, r, {{0, pal::WHITE}, {0.4, pal::WithAlpha(pal::GOLD, 200)}, {1, pal::WithAlpha(pal::GOLD, 0)}});
}

// A night star: a twinkle that widens and narrows over the frames.
void NightStar(Canvas& c, int32_t frame) {
  const int32_t arm = 1 + (frame == 1 || frame == 2 ? 2 : 0) + (frame == 2 ? 1 : 0);
  c.Box(16 - arm, 16, 2 * arm + 1, 1, pal::PAPER);
  c.Box(16, 16 - arm, 1, 2 * arm + 1, pal::PAPER);
  c.Box(16, 16, 1, 1, pal::WHITE);
}

// The night sky: navy bands and a few fixed stars, none on the tile's
// sides.
void NightSky(Canvas& c) {
  Sky(c, pal::NAVY_SHADE, pal::NAVY);
  for (int32_t top = 0; top < c.Height(); top += 32) {
    for (const auto& [x, y] : std::array<std::array<int32_t, 2>, 4>{{{5, 4}, {20, 9}, {12, 18}, {27, 24}}}) {
      c.Box(x, top + y, 1, 1, pal::PAPER);
    }
  }
}

// The meadow's scenery behind its ground, each tile hanging from its row's
// line with its lower part behind the ground and joining its neighbours:
// the near row rolling green hills, the far row blue mountains.
constexpr PictureSize NEAR_HILLS{64, 40};
constexpr PictureSize FAR_MOUNTAINS{64, 48};
void NearHills(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  std::vector<Point> ridge{{0, double(h)}};
  for (int32_t x = 0; x <= w; x += 2) {
    ridge.push_back({double(x), 9 - 5 * std::cos(x * 2 * M_PI / w) - 2 * std::cos(x * 6 * M_PI / w)});
  }
  ridge.push_back({double(w), double(h)});
  c.Polygon(ridge);
  c.Fill(Mix(pal::GRASS_SHADE, pal::SKY_LOW, 0.25));
  for (int32_t x = 6; x < w; x += 16) c.Box(x, 18 + (x / 16) % 2 * 4, 4, 1, pal::GRASS_SHADE);
}
void FarMountains(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  c.Polygon({{0, double(h)}, {0, 22}, {14, 8}, {26, 18}, {40, 4}, {56, 20}, {double(w), 22}, {double(w), double(h)}});
  c.Fill(pal::HILL_FAR);
  // Snow on the high peak, shade down its right flank.
  c.Polygon({{36, 8}, {40, 4}, {44, 8}, {42, 10}, {40, 8}, {38, 10}});
  c.Fill(pal::WHITE);
  c.Polygon({{40, 4}, {56, 20}, {48, 20}, {42, 10}});
  c.Fill(pal::HILL_FAR_SHADE);
}

using Draw = void (*)(Canvas&, int32_t);

// A sky and a ground are as tall as the game view of the phone's portrait
// screen (240 points wide, 336 high), so either covers every view the
// battle, its close-ups and the menus' previews open there; the strips the
// grounds carry on are a cell's size.
constexpr PictureSize SKY{32, 336};
constexpr PictureSize GROUND{32, 336};
constexpr int32_t STRIP = 32;

}  // namespace

std::vector<BankArt> StageArt() {
  static constexpr Ground MEADOW{pal::GRASS, pal::GRASS_SHADE, pal::GREEN_SHADE};
  static constexpr Ground DESERT{{232, 200, 128, 255}, {204, 164, 96, 255}, pal::WOOD};
  static constexpr Ground VOLCANO{{96, 78, 76, 255}, {70, 56, 58, 255}, pal::RED};
  static constexpr Ground STORM{{78, 126, 70, 255}, {56, 96, 60, 255}, pal::GRASS_SHADE};
  static constexpr Ground MARSH{{112, 132, 84, 255}, {84, 104, 74, 255}, pal::SEA_SHADE};
  static constexpr Ground NIGHT{{48, 82, 70, 255}, {34, 60, 58, 255}, pal::GRASS_SHADE};
  const auto land = [](const Ground& g) {
    return [&g](Canvas& c, int32_t frame) { Land(c, g, frame % 2 == 1); };
  };
  // A ground hangs from its line down to the view's bottom: its strip on
  // top, the strip's lowest row carried on below.
  const auto ground = [](int32_t bank, BankArt::Draw draw) {
    return BankArt::Sized(
        bank,
        [draw = std::move(draw)](Canvas& c, int32_t frame) {
          Canvas strip(STRIP, STRIP);
          draw(strip, frame);
          c.Draw(strip, 0, 0);
          const std::vector<uint8_t> px = strip.Rgba8();
          const size_t last = static_cast<size_t>(STRIP - 1) * STRIP * 4;
          c.Box(0, STRIP, c.Width(), c.Height() - STRIP, Rgba{px[last], px[last + 1], px[last + 2], 255});
        },
        [](int32_t) { return GROUND; }, BankArt::Record::Hanging);
  };
  // A sky stands on its line, which sinks from its own height below the
  // view's top (a camera high in the air) to the view's bottom (on the
  // ground), so that it fills the view down to the clouds or the ground at
  // any height.
  const auto sky = [](int32_t bank, BankArt::Draw draw) {
    return BankArt::Sized(bank, std::move(draw), [](int32_t) { return SKY; }, BankArt::Record::Standing);
  };
  std::vector<BankArt> art{
      // Skies.
      sky(20, [](Canvas& c, int32_t) { Sky(c, pal::SKY_HIGH, pal::SKY_LOW); }),
      sky(6, [](Canvas& c, int32_t) { Sky(c, {196, 170, 120, 255}, {246, 226, 176, 255}); }),
      sky(11, [](Canvas& c, int32_t) { Sky(c, {90, 40, 44, 255}, {214, 110, 72, 255}); }),
      sky(19, [](Canvas& c, int32_t) { Sky(c, {40, 140, 220, 255}, {190, 230, 248, 255}); }),
      sky(56, [](Canvas& c, int32_t) { Sky(c, {74, 136, 168, 255}, {176, 214, 196, 255}); }),
      sky(53, [](Canvas& c, int32_t) { NightSky(c); }),
      {24, [](Canvas& c, int32_t f) {
         // Frame 0 above the clouds, 1 under them.
         Sky(c, f == 0 ? Rgba{58, 62, 84, 255} : Rgba{84, 88, 110, 255},
             f == 0 ? Rgba{96, 100, 124, 255} : Rgba{136, 140, 160, 255});
       }},
      // Grounds, far and near.
      ground(14, land(MEADOW)),
      ground(3, land(DESERT)),
      ground(10, land(VOLCANO)),
      ground(22, land(STORM)),
      ground(46, land(MARSH)),
      ground(51, land(NIGHT)),
      ground(17, [](Canvas& c, int32_t f) { Sea(c, f % 2 == 1); }),
      ground(37, [](Canvas& c, int32_t f) { Woods(c, f % 2 == 1, false); }),
      ground(42, [](Canvas& c, int32_t f) { Woods(c, f % 2 == 1, true); }),
      ground(29, [](Canvas& c, int32_t f) { BaseGround(c, f % 2 == 1); }),
      // The meadow's scenery rows.
      BankArt::Sized(7, NearHills, [](int32_t) { return NEAR_HILLS; }, BankArt::Record::Hanging),
      BankArt::Sized(15, FarMountains, [](int32_t) { return FAR_MOUNTAINS; }, BankArt::Record::Hanging),
      // Clouds, nearest first.
      {1, [](Canvas& c, int32_t f) { Clouds(c, f, pal::CLOUD, pal::CLOUD_SHADE); }},
      {36, [](Canvas& c, int32_t f) { Clouds(c, f, {246, 232, 204, 255}, {214, 190, 150, 255}); }},
      {45, [](Canvas& c, int32_t f) { Clouds(c, f, {120, 110, 112, 255}, {84, 74, 80, 255}); }},
      {49, [](Canvas& c, int32_t f) { Clouds(c, f, {92, 108, 150, 255}, {64, 78, 120, 255}); }},
      {21, [](Canvas& c, int32_t f) { Clouds(c, f, {110, 114, 134, 255}, {76, 80, 100, 255}); }},
      // The thunder field's lights and the night's stars.
      {13, Bolt},
      {57, Spark},
      {54, NightStar},
  };
  // The other landforms' scenery rows.
  for (BankArt& scenery : StageSceneryArt()) art.push_back(std::move(scenery));
  return art;
}

}  // namespace democontent::art
