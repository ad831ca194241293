// The effect pack: the power-up burst over whatever was raised (a room
// built, an aircraft painted, an item put in), the bell that rings over
// a unit, the burst of a discarded command card, and the battle's effects
// and auras the effect table's image records name (BattleEffectBanks). Every other
// bank keeps the neutral frame.

#include <algorithm>
#include <cmath>
#include <numbers>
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


// ---- the battle's effects ------------------------------------------------------

constexpr double PI = std::numbers::pi;

// The opacity of frame f of n that holds full for the first `hold` frames
// and fades evenly over the rest.
uint8_t FadeAlpha(int32_t f, int32_t n, int32_t hold) {
  if (f < hold) return 255;
  return static_cast<uint8_t>(255 - (200 * (f - hold + 1)) / std::max(n - hold, 1));
}

// A puff of smoke or dust: a cluster of puffs that swell, rise and thin away;
// eight frames.
void Puff(Canvas& c, int32_t frame, Rgba face, Rgba shade) {
  const int32_t f = frame % 8;
  const uint8_t alpha = FadeAlpha(f, 8, 2);
  const double r = 3 + 0.6 * f, y = 18 - 0.8 * f;
  Piece(c, pal::WithAlpha(face, alpha), pal::WithAlpha(shade, alpha), [&](Canvas& l) {
    l.Ellipse(16, y - r * 0.4, r, r);
    l.Ellipse(16 - r * 0.8, y + r * 0.35, r * 0.75, r * 0.75);
    l.Ellipse(16 + r * 0.8, y + r * 0.35, r * 0.75, r * 0.75);
    l.Ellipse(16, y + r * 0.5, r * 0.8, r * 0.7);
  });
  Finish(c);
}

// A hit's flash: a star of `rays` points in the material's tones that
// flares for three frames round a white heart, then breaks into sparks
// flying out and dying; six frames.
void Flash(Canvas& c, int32_t frame, Rgba face, Rgba shade, int32_t rays) {
  const int32_t f = frame % 6;
  if (f < 3) {
    const double outer = 5 + 3.5 * f, inner = outer * 0.38;
    std::vector<Point> star;
    for (int32_t k = 0; k < 2 * rays; ++k) {
      const double a = -PI / 2 + k * PI / rays, r = k % 2 == 0 ? outer : inner;
      star.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
    }
    Piece(c, face, shade, [&star](Canvas& l) { l.Polygon(star); });
    c.Box(14 - f, 14 - f, 4 + 2 * f, 4 + 2 * f, pal::WHITE);
    Finish(c);
    return;
  }
  const int32_t k = f - 3;
  const uint8_t alpha = FadeAlpha(k, 3, 1);
  for (int32_t i = 0; i < rays; ++i) {
    const double a = -PI / 2 + (i + 0.5) * 2 * PI / rays, r = 10 + 2.5 * k;
    const auto x = static_cast<int32_t>(std::lround(16 + r * std::cos(a)));
    const auto y = static_cast<int32_t>(std::lround(16 + r * std::sin(a)));
    c.Box(x - 1, y - 1, 2, 2, pal::WithAlpha(i % 2 == 0 ? face : pal::WHITE, alpha));
  }
  Finish(c);
}

// Chips thrown up and falling in arcs: clods of earth (`round` false) or
// drops of water (`round` true) of the material's tones; eight frames.
void Chips(Canvas& c, int32_t frame, Rgba face, Rgba shade, bool round) {
  const int32_t f = frame % 8;
  const uint8_t alpha = FadeAlpha(f, 8, 5);
  for (int32_t k = 0; k < 6; ++k) {
    const double a = -PI / 2 + (k - 2.5) * 0.45;
    const double r = 3 + 1.6 * f;
    const double x = 16 + r * std::cos(a) * 1.3, y = 22 + r * std::sin(a) + 0.35 * f * f;
    const double size = k % 2 == 0 ? 2.5 : 1.8;
    if (round) {
      c.Ellipse(x, y, size, size);
      c.Fill(pal::WithAlpha(k % 3 == 0 ? pal::CLOUD : face, alpha));
    } else {
      const auto ix = static_cast<int32_t>(std::lround(x)), iy = static_cast<int32_t>(std::lround(y));
      c.Box(ix - 1, iy - 1, 3, 3, pal::WithAlpha(face, alpha));
      c.Box(ix - 1, iy + 1, 3, 1, pal::WithAlpha(shade, alpha));
    }
  }
  Finish(c);
}

// Thunder striking: three zigzag bolts out of a white heart, gold and the
// cloud's white by turns, shrinking away; six frames.
void Zap(Canvas& c, int32_t frame) {
  const int32_t f = frame % 6;
  const double reach = f < 3 ? 7 + 3 * f : 13 - 3 * (f - 3);
  const Rgba tone = f % 2 == 0 ? pal::GOLD : pal::CLOUD;
  for (int32_t k = 0; k < 3; ++k) {
    const double a = -PI / 2 + k * 2 * PI / 3 + 0.3 * f;
    const double dx = std::cos(a), dy = std::sin(a);
    // Across the bolt, for its zigzag.
    const double nx = -dy, ny = dx;
    c.MoveTo(16, 16);
    c.LineTo(16 + dx * reach * 0.4 + nx * 3, 16 + dy * reach * 0.4 + ny * 3);
    c.LineTo(16 + dx * reach * 0.65 - nx * 2, 16 + dy * reach * 0.65 - ny * 2);
    c.LineTo(16 + dx * reach, 16 + dy * reach);
    c.Stroke(tone, 2);
  }
  c.Box(14, 14, 4, 4, pal::WHITE);
  Finish(c);
}

// A gust: two white arcs turning about the middle and opening as they
// fade; six frames.
void Gust(Canvas& c, int32_t frame) {
  const int32_t f = frame % 6;
  const uint8_t alpha = FadeAlpha(f, 6, 3);
  for (int32_t k = 0; k < 2; ++k) {
    const double turn = 0.9 * f + k * PI, r = 5 + 1.5 * f;
    c.MoveTo(16 + r * std::cos(turn), 16 + r * std::sin(turn) * 0.7);
    for (int32_t s = 1; s <= 6; ++s) {
      const double a = turn + s * 0.35, rs = r - s * 0.5;
      c.LineTo(16 + rs * std::cos(a), 16 + rs * std::sin(a) * 0.7);
    }
    c.Stroke(pal::WithAlpha(pal::CLOUD, alpha), 2);
  }
  Finish(c);
}

// A water column: a spout of sea that climbs from the surface (a little
// below the cell's middle, where the shot struck) with foam on its head,
// then falls back as spray; eight frames.
void WaterColumn(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  const double heights[] = {5, 11, 16, 20, 18, 13, 8, 4};
  const double h = heights[f], top = 25 - h;
  const uint8_t alpha = FadeAlpha(f, 8, 5);
  const Rgba sea = pal::WithAlpha(pal::SEA, alpha), shade = pal::WithAlpha(pal::SEA_SHADE, alpha);
  Piece(c, sea, shade, [&](Canvas& l) {
    l.Polygon({{8, 25}, {12, top + 3}, {16, top}, {20, top + 3}, {24, 25}});
  });
  c.Ellipse(16, top + 2, 4, 2.5);
  c.Fill(pal::WithAlpha(pal::CLOUD, alpha));
  if (f >= 4) {
    for (int32_t k = 0; k < 4; ++k) {
      const double x = 16 + (k - 1.5) * (4 + f), y = top + 2 * (f - 3) + (k % 2) * 3;
      c.Ellipse(x, y, 1.5, 1.5);
      c.Fill(pal::WithAlpha(pal::CLOUD, alpha));
    }
  }
  c.Box(6, 24, 20, 2, pal::WithAlpha(pal::CLOUD, alpha));
  Finish(c);
}

// The scorched hole a shell leaves in the ground, seen aslant: one frame
// the game holds.
void Hole(Canvas& c, int32_t) {
  Piece(c, pal::WOOD_SHADE, pal::WOOD_SHADE, [](Canvas& l) { l.Ellipse(16, 20, 10, 4.5); });
  c.Ellipse(16, 20.5, 7, 2.8);
  c.Fill(pal::ASPHALT_SHADE);
  c.Box(10, 17, 3, 1, pal::WOOD);
  Finish(c);
}

// A shield catching a shot: a blue hexagon of light that swells round the
// unit and fades, its rim the shield's edge; eight frames.
void Shield(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  const uint8_t alpha = FadeAlpha(f, 8, 3);
  const double r = 9 + 0.8 * f;
  std::vector<Point> hex;
  for (int32_t k = 0; k < 6; ++k) {
    const double a = -PI / 2 + k * PI / 3;
    hex.push_back({16 + r * std::cos(a), 16 + r * std::sin(a)});
  }
  c.Antialias(true);
  c.Polygon(hex);
  c.Fill(pal::WithAlpha(pal::BLUE, static_cast<uint8_t>(alpha / 3)));
  c.Antialias(false);
  c.Polygon(hex);
  c.Stroke(pal::WithAlpha(pal::CLOUD, alpha), 2);
  Sparkle(c, 16 - r * 0.5, 16 - r * 0.6, f < 4 ? 2.5 : 1.5, pal::WHITE);
  Finish(c);
}

// A glow rising round a unit: a ring of light on the ground that opens
// while a soft column climbs out of it with two sparkles, all in one
// tone, fading at the end; eight frames.
void Glow(Canvas& c, int32_t frame, Rgba tone) {
  const int32_t f = frame % 8;
  const uint8_t alpha = FadeAlpha(f, 8, 5);
  // The sparkles are shapes, outlined; the light over them is not.
  Sparkle(c, 11, 20 - 2 * f, f % 2 == 0 ? 2.5 : 1.5, pal::WHITE);
  Sparkle(c, 21, 24 - 2 * f, 2, tone);
  Finish(c);
  c.Antialias(true);
  c.Rect(9, 4, 14, 22);
  c.FillLinear(0, 26, 0, 4, {{0, pal::WithAlpha(tone, static_cast<uint8_t>(alpha / 2))}, {1, pal::WithAlpha(tone, 0)}});
  const double r = 5 + 1.2 * f;
  c.Ellipse(16, 24, r, r * 0.4);
  c.Stroke(pal::WithAlpha(tone, alpha), 2);
  c.Antialias(false);
}

// Rings of a signal spreading out from the middle, two a step apart, in
// one tone; eight frames.
void Rings(Canvas& c, int32_t frame, Rgba tone) {
  const int32_t f = frame % 8;
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t step = (f + 4 * k) % 8;
    const double r = 2 + 1.7 * step;
    c.Ellipse(16, 16, r, r * 0.8);
    c.Stroke(pal::WithAlpha(tone, FadeAlpha(step, 8, 4)), 2);
  }
  Finish(c);
}

// The alarm of a surprise attack: a red "!" that jumps up and settles;
// six frames.
void Alarm(Canvas& c, int32_t frame) {
  const int32_t f = frame % 6;
  const double lift[] = {4, 1, 0, 1, 0, 0};
  Glyph(c, '!', 12, 5 + lift[f], 8, 20, 4, pal::RED);
  Finish(c);
}

// A shine over a casket: sparkles round it flaring in turns; eight frames.
void Shine(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  const double flare[] = {1, 3, 5, 3, 1, 0, 0, 0};
  const Point at[] = {{10, 10}, {23, 13}, {15, 24}};
  for (int32_t k = 0; k < 3; ++k) {
    const double r = flare[(f + 8 - 2 * k) % 8];
    if (r >= 1) Sparkle(c, at[k].x, at[k].y, r, k == 1 ? pal::WHITE : pal::GOLD);
  }
  Finish(c);
}

// The barrier's aura: a pale blue dome of light over the unit that
// breathes in and out, its rim a hard line, with a bright band sweeping
// down over it and a spark running round inside the rim; eight frames that
// loop.
void BarrierAura(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  const double breathe[] = {0, 0.5, 1, 1.5, 2, 1.5, 1, 0.5};
  const double rx = 12 + breathe[f], ry = 11 + breathe[f];
  c.Antialias(true);
  c.Ellipse(16, 17, rx, ry);
  c.FillRadial(16, 17, rx, {{0, pal::WithAlpha(pal::BLUE, 20)}, {0.7, pal::WithAlpha(pal::BLUE, 70)},
                            {1, pal::WithAlpha(pal::CLOUD_SHADE, 150)}});
  // The sweeping band, clipped to the dome.
  c.Save();
  c.Ellipse(16, 17, rx, ry);
  c.Clip();
  const double y = 17 - ry + (2 * ry) * f / 8.0;
  c.Rect(0, y, 32, 3);
  c.Fill(pal::WithAlpha(pal::CLOUD, 140));
  c.Restore();
  c.Antialias(false);
  c.Ellipse(16, 17, rx, ry);
  c.Stroke(pal::WithAlpha(pal::CLOUD, 200), 1);
  // The spark just inside the rim, a turn over the eight frames.
  const double a = -PI / 2 + f * PI / 4;
  Sparkle(c, 16 + 0.72 * rx * std::cos(a), 17 + 0.72 * ry * std::sin(a), f % 2 == 0 ? 2.5 : 1.5, pal::WHITE);
  Finish(c);
}

// The armour's aura: a faint gold ring on the unit's level and three metal
// plates circling on it, the near ones larger and lit, the far ones small
// and in shade; eight frames that loop.
void ArmourAura(Canvas& c, int32_t frame) {
  const int32_t f = frame % 8;
  c.Antialias(true);
  c.Ellipse(16, 18, 11, 5);
  c.Stroke(pal::WithAlpha(pal::GOLD, 140), 2);
  c.Antialias(false);
  for (int32_t k = 0; k < 3; ++k) {
    const double a = f * PI / 4 + k * 2 * PI / 3;
    const double depth = std::sin(a);  // 1 nearest
    const double x = 16 + 11 * std::cos(a), y = 18 + 5 * depth;
    const int32_t w = depth > 0 ? 4 : 3, h = depth > 0 ? 6 : 4;
    const int32_t px = static_cast<int32_t>(std::lround(x)) - w / 2, py = static_cast<int32_t>(std::lround(y)) - h;
    const Rgba face = depth > 0 ? pal::METAL : pal::METAL_SHADE;
    c.Box(px, py, w, h, face);
    c.Box(px + w - 1, py + 1, 1, h - 1, pal::METAL_SHADE);
    if (depth > 0) c.Box(px, py, w - 1, 1, pal::WHITE);
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> BattleEffectArt() {
  const auto flash = [](Rgba face, Rgba shade, int32_t rays) {
    return [face, shade, rays](Canvas& c, int32_t f) { Flash(c, f, face, shade, rays); };
  };
  const auto glow = [](Rgba tone) { return [tone](Canvas& c, int32_t f) { Glow(c, f, tone); }; };
  const auto rings = [](Rgba tone) { return [tone](Canvas& c, int32_t f) { Rings(c, f, tone); }; };
  return {
      {BattleEffectBanks::SMOKE, [](Canvas& c, int32_t f) { Puff(c, f, pal::GREY, pal::GREY_SHADE); }},
      {BattleEffectBanks::DUST, [](Canvas& c, int32_t f) { Puff(c, f, pal::PAPER_SHADE, pal::WOOD); }},
      {BattleEffectBanks::EXPLOSION, [](Canvas& c, int32_t f) { Explosion(c, f, 0.8); }},
      {BattleEffectBanks::HIT_NORMAL, flash(pal::GOLD, pal::GOLD_SHADE, 4)},
      {BattleEffectBanks::HIT_FIRE, flash(pal::RED, pal::RED_SHADE, 6)},
      {BattleEffectBanks::HIT_AP, flash(pal::METAL, pal::METAL_SHADE, 5)},
      {BattleEffectBanks::HIT_BEAM, flash(pal::BLUE, pal::BLUE_SHADE, 8)},
      {BattleEffectBanks::HIT_HYDRO, [](Canvas& c, int32_t f) { Chips(c, f, pal::SEA, pal::SEA_SHADE, true); }},
      {BattleEffectBanks::HIT_EARTH, [](Canvas& c, int32_t f) { Chips(c, f, pal::WOOD, pal::WOOD_SHADE, false); }},
      {BattleEffectBanks::HIT_THUNDER, Zap},
      {BattleEffectBanks::HIT_WIND, Gust},
      {BattleEffectBanks::WATER_COLUMN, WaterColumn},
      {BattleEffectBanks::HOLE, Hole},
      {BattleEffectBanks::SHIELD, Shield},
      {BattleEffectBanks::GLOW_SKILL, glow(pal::GOLD)},
      {BattleEffectBanks::GLOW_ENEMY, glow(pal::RED)},
      {BattleEffectBanks::GLOW_OWN, glow(pal::BLUE)},
      {BattleEffectBanks::GLOW_SEED, glow(pal::GREEN)},
      {BattleEffectBanks::RINGS_ECM, rings(pal::GREEN)},
      {BattleEffectBanks::RINGS_STEALTH, rings(pal::GREY)},
      {BattleEffectBanks::ALARM, Alarm},
      {BattleEffectBanks::SHINE, Shine},
      {BattleEffectBanks::AURA_BARRIER, BarrierAura},
      {BattleEffectBanks::AURA_ARMOUR, ArmourAura},
  };
}

// The banks by the game's names for them (AppData's RESEFFECT_
// constants); the tests hold the numbers to those constants.
std::vector<BankArt> EffectArt() {
  std::vector<BankArt> banks{
      {40, Discard},  // Card::RESEFFECT_DISCARD
      {131, PowerUp},  // RESEFFECT_POWUP
      {132, Bell},  // RESEFFECT_BELL
  };
  const std::vector<BankArt> battle = BattleEffectArt();
  banks.insert(banks.end(), battle.begin(), battle.end());
  return banks;
}

}  // namespace democontent::art
