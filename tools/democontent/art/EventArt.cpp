// The event packs, one an event id: bank 0 the scene the event screen
// shows over its text, SCENE wide and high from its corner (the screen puts
// it at (29, 58) in its box and clips the figures to its inside, the
// outline ring left out), and for the happy and the unhappy event bank 1,
// the figures the screen stands on the scene's foot (frame k the k-th
// figure, at x 86 and 154, or in columns 54 points apart from x 66, and
// 138 high, the scene's last row). The scenes move over their frames in
// loops of SCENE_FRAMES (the pack's frame count for bank 0), so the last
// frame leads on into the first: the rain falls a lattice's period in a
// loop. The result pop-ups lay their pictures over the special and the
// aircraft scenes' middle, so those keep their middle open.
//
//   0 happy: the base's field under a clear sky, bunting across it and
//     confetti fluttering; the figures cheer, arms up.
//   1 unhappy: the same field under storm clouds in the rain, lightning
//     over the hills; the figures stand with their arms down.
//   2 special: a stage under a spotlight, curtains drawn aside, stars
//     twinkling in the dark above it.
//   3 aircraft: the apron before the hangar, the runway along the foot, a
//     windsock flapping and an aircraft flying over.
//   4 the prize ceremonies: their stage, audience and cast (below).
//
// Beside them, the bank the news screen draws from the game pack, and the
// ceremonies' pictures of the other packs: the promotion's rating badges
// (game pack) and the ending's eagle and clear mark (field pack).

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

constexpr PictureSize SCENE{180, 81};
constexpr int32_t SCENE_FRAMES = 8;
// The first row of the ground, under the horizon.
constexpr int32_t GROUND = 58;

// A fixed scatter of points: the k-th of a sequence that stays the same on
// every run.
uint32_t Scatter(uint32_t k) {
  uint32_t v = k * 2654435761u + 0x9E3779B9u;
  v ^= v >> 15;
  v *= 2246822519u;
  v ^= v >> 13;
  return v;
}

// The sky in bands between its two tones, down to `foot`.
void Sky(Canvas& c, int32_t foot, Rgba high, Rgba low) {
  c.Rect(0, 0, c.Width(), foot);
  c.FillLinear(0, 0, 0, foot, {{0, high}, {1, low}});
}

// Hazy hills along the horizon (row `ground`), outlined in their own shade.
void Hills(Canvas& c, Rgba face, Rgba shade, int32_t ground = GROUND) {
  Canvas hills(c.Width(), c.Height());
  const double g = ground;
  hills.Polygon({{0, g - 10}, {22, g - 20}, {44, g - 14}, {70, g - 24}, {96, g - 12}, {124, g - 18}, {150, g - 9},
                 {180, g - 16}, {180, g}, {0, g}});
  hills.Fill(face);
  hills.Outline(shade);
  c.Draw(hills, 0, 0);
}

// The field from the horizon down: grass with its shade along the foot and
// tufts in rows.
void Field(Canvas& c, Rgba face, Rgba shade) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, GROUND, w, h - GROUND, face);
  c.Box(0, GROUND, w, 1, shade);
  c.Box(0, h - 6, w, 6, shade);
  for (int32_t row = 0; row < 3; ++row) {
    for (int32_t x = (row * 11) % 17; x < w; x += 23) c.Box(x, GROUND + 5 + row * 5, 4, 1, shade);
  }
}

// Pieces that fall `step` rows a frame through rows [top, foot) on a
// lattice of `period` rows, so the frame after the last shows the first.
struct Fall {
  int32_t count, top, foot, period, step;
};
template <class DrawPiece>
void Falling(Canvas& c, const Fall& f, int32_t frame, uint32_t seed, DrawPiece draw) {
  for (int32_t i = 0; i < f.count; ++i) {
    const uint32_t r = Scatter(seed + static_cast<uint32_t>(i));
    const int32_t x = static_cast<int32_t>(r % static_cast<uint32_t>(c.Width()));
    const int32_t phase = static_cast<int32_t>((r >> 8) % static_cast<uint32_t>(f.period));
    const int32_t y0 = (phase + f.step * frame) % f.period;
    for (int32_t y = f.top + y0; y < f.foot; y += f.period) draw(x, y, r);
  }
}

// The scene's ring: the outline round its edge.
void Ring(Canvas& c) {
  const int32_t w = c.Width(), h = c.Height();
  c.Box(0, 0, w, 1, pal::OUTLINE);
  c.Box(0, h - 1, w, 1, pal::OUTLINE);
  c.Box(0, 0, 1, h, pal::OUTLINE);
  c.Box(w - 1, 0, 1, h, pal::OUTLINE);
}

void HappyScene(Canvas& c, int32_t frame) {
  Sky(c, GROUND, pal::SKY_HIGH, pal::SKY_LOW);
  // The sun on the left, where the light comes from, under the bunting.
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.Ellipse(22, 30, 7, 7); });
  for (const auto& [x, y, w] : std::vector<std::array<int32_t, 3>>{{60, 8, 34}, {128, 20, 28}}) {
    Canvas cloud(c.Width(), c.Height());
    Cloud(cloud, x, y, w, w / 2);
    cloud.Outline(pal::CLOUD_SHADE);
    c.Draw(cloud, 0, 0);
  }
  Hills(c, pal::HILL_FAR, pal::HILL_FAR_SHADE);
  Field(c, pal::GRASS, pal::GRASS_SHADE);
  // Bunting across the top: a line sagging between the corners, pennants
  // in turn red, gold, blue and green hanging from it.
  Canvas bunting(c.Width(), c.Height());
  constexpr std::array<Rgba, 4> flags{pal::RED, pal::GOLD, pal::BLUE, pal::GREEN};
  const auto sag = [](double x) { return 4 + 6 * (1 - ((x - 90) / 90) * ((x - 90) / 90)); };
  for (int32_t x = 0; x < c.Width(); ++x) bunting.Box(x, static_cast<int32_t>(sag(x)), 1, 1, pal::WOOD_SHADE);
  for (int32_t k = 0; k < 15; ++k) {
    const double x = 4 + k * 12;
    bunting.Polygon({{x, sag(x)}, {x + 8, sag(x + 8)}, {x + 4, sag(x + 4) + 8}});
    bunting.Fill(flags[static_cast<size_t>(k % 4)]);
  }
  Finish(bunting);
  c.Draw(bunting, 0, 0);
  // Confetti fluttering over the field, each bit turning edge on and flat
  // again in its own turn over the loop.
  constexpr std::array<Rgba, 5> bits{pal::RED, pal::GOLD, pal::BLUE, pal::GREEN, pal::PAINT_PINK};
  for (uint32_t i = 0; i < 34; ++i) {
    const uint32_t r = Scatter(11 + i);
    const int32_t x = 3 + static_cast<int32_t>(r % 172u);
    const int32_t y = 16 + static_cast<int32_t>((r >> 8) % 58u);
    const int32_t turn = (frame + static_cast<int32_t>((r >> 16) % SCENE_FRAMES)) % SCENE_FRAMES;
    const Rgba colour = bits[(r >> 20) % bits.size()];
    if (turn < SCENE_FRAMES / 2) {
      c.Box(x, y + turn / 2, 3, 2, colour);
    } else {
      c.Box(x + 1, y + (SCENE_FRAMES - turn) / 2, 1, 3, colour);
    }
  }
  Ring(c);
}

// A storm cloud: dark puffs in a row, their undersides darker still.
void StormCloud(Canvas& c, double x, double y, double w) {
  Canvas cloud(c.Width(), c.Height());
  cloud.Ellipse(x + w * 0.25, y + w * 0.18, w * 0.26, w * 0.16);
  cloud.Ellipse(x + w * 0.55, y + w * 0.12, w * 0.30, w * 0.19);
  cloud.Ellipse(x + w * 0.80, y + w * 0.20, w * 0.22, w * 0.14);
  cloud.Fill(pal::GREY_SHADE);
  cloud.ShadeEdges(pal::PAINT_BLACK, pal::OUTLINE, 3);
  Finish(cloud);
  c.Draw(cloud, 0, 0);
}

void UnhappyScene(Canvas& c, int32_t frame) {
  // The sky gone grey in two bands.
  c.Box(0, 0, c.Width(), GROUND / 2, pal::GREY_SHADE);
  c.Box(0, GROUND / 2, c.Width(), GROUND - GROUND / 2, pal::GREY);
  Hills(c, pal::HILL_FAR_SHADE, pal::NAVY_SHADE);
  // Lightning striking the hills behind the clouds, a flash of two frames
  // a loop.
  if (frame % SCENE_FRAMES < 2) {
    Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) {
      s.Polygon({{132, 14}, {140, 14}, {135, 26}, {142, 26}, {126, 48}, {131, 31}, {125, 31}});
    });
  }
  StormCloud(c, -6, 0, 70);
  StormCloud(c, 56, 4, 64);
  StormCloud(c, 118, -2, 70);
  Field(c, pal::GRASS_SHADE, pal::HILL_FAR_SHADE);
  // Puddles on the field.
  for (const auto& [x, y, w] : std::vector<std::array<int32_t, 3>>{{14, 66, 18}, {100, 70, 24}, {150, 63, 14}}) {
    c.Box(x, y, w, 2, pal::SEA_SHADE);
    c.Box(x + 2, y, w / 2, 1, pal::SKY_LOW);
  }
  // The rain, streaks falling four rows a frame.
  const Rgba drop = pal::WithAlpha(pal::SKY_LOW, 200);
  Falling(c, {46, 20, c.Height() - 1, 32, 4}, frame, 97, [&c, drop](int32_t x, int32_t y, uint32_t) {
    c.Box(x, y, 1, 4, drop);
  });
  Ring(c);
}

void SpecialScene(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  // The dark above the stage in bands, the spotlight's cone down onto it
  // and its pool of light on the boards.
  c.Box(0, 0, w, h, pal::NAVY_SHADE);
  c.Box(0, 24, w, GROUND - 24, pal::NAVY);
  c.Polygon({{78, 0}, {102, 0}, {146, GROUND + 8}, {34, GROUND + 8}});
  c.FillLinear(0, 0, 0, GROUND + 8, {{0, pal::WithAlpha(pal::GOLD, 40)}, {1, pal::WithAlpha(pal::GOLD, 110)}});
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [w, h](Canvas& s) { s.Rect(0, GROUND, w, h - GROUND); });
  for (int32_t y = GROUND + 6; y < h; y += 7) c.Box(0, y, w, 1, pal::WOOD_SHADE);
  c.Box(0, GROUND, w, 2, pal::GOLD_SHADE);
  c.Ellipse(90, GROUND + 10, 58, 9);
  c.FillRadial(90, GROUND + 10, 58, {{0, pal::WithAlpha(pal::GOLD, 150)}, {1, pal::WithAlpha(pal::GOLD, 0)}});
  // The curtains drawn aside, folds in the shade, a gold tie round each.
  for (const bool right : {false, true}) {
    Canvas drape(w, h);
    drape.Save();
    if (right) {
      drape.Translate(w, 0);
      drape.Scale(-1, 1);
    }
    const double foot = h;
    drape.Polygon({{0, 0}, {30, 0}, {24, 26}, {16, 34}, {20, foot}, {0, foot}});
    drape.Fill(pal::RED);
    for (const double x : {6.0, 14.0}) {
      drape.Rect(x, 0, 2, h);
      drape.Fill(pal::RED_SHADE);
    }
    drape.Rect(0, 0, 34, 6);
    drape.Fill(pal::RED_SHADE);
    drape.Rect(8, 31, 14, 3);
    drape.Fill(pal::GOLD);
    drape.Restore();
    Finish(drape);
    c.Draw(drape, 0, 0);
  }
  // Stars twinkling in the dark, each growing and shrinking in its own
  // turn over the loop.
  constexpr std::array<std::array<int32_t, 2>, 7> stars{
      {{42, 10}, {58, 30}, {120, 8}, {138, 28}, {150, 12}, {74, 16}, {110, 40}}};
  for (size_t i = 0; i < stars.size(); ++i) {
    const int32_t t = (frame + static_cast<int32_t>(i) * 3) % SCENE_FRAMES;
    const int32_t r = 2 + (t < SCENE_FRAMES / 2 ? t : SCENE_FRAMES - t);
    Sparkle(c, stars[i][0], stars[i][1], r, pal::GOLD);
  }
  Ring(c);
}

// The hangar at the apron's left: a metal arch over a dark open door.
void Hangar(Canvas& c) {
  Canvas hangar(c.Width(), c.Height());
  hangar.MoveTo(2, GROUND + 2);
  hangar.LineTo(2, 30);
  hangar.CurveTo(14, 14, 50, 14, 62, 30);
  hangar.LineTo(62, GROUND + 2);
  hangar.Close();
  hangar.Fill(pal::METAL);
  hangar.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE, 2);
  for (const int32_t x : {12, 22, 32, 42, 52}) hangar.Box(x, 24, 1, 8, pal::METAL_SHADE);
  hangar.Box(12, 34, 40, GROUND + 2 - 34, pal::PAINT_BLACK);
  hangar.Box(12, 34, 40, 2, pal::NAVY_SHADE);
  hangar.Box(30, 36, 4, 6, pal::GOLD);
  Finish(hangar);
  c.Draw(hangar, 0, 0);
}

// The windsock on its pole, its sock swinging over the loop.
void Windsock(Canvas& c, int32_t frame) {
  Canvas sock(c.Width(), c.Height());
  sock.Box(160, 26, 2, GROUND + 4 - 26, pal::METAL_SHADE);
  const double lift = frame % SCENE_FRAMES < SCENE_FRAMES / 2 ? 0 : 2;
  sock.Polygon({{162, 26}, {176, 28 + lift}, {176, 32 + lift}, {162, 33}});
  sock.Fill(pal::PAINT_ORANGE);
  sock.Rect(168, 27, 3, 6 + lift);
  sock.Fill(pal::WHITE);
  Finish(sock);
  c.Draw(sock, 0, 0);
}

void AircraftScene(Canvas& c, int32_t frame) {
  const int32_t w = c.Width(), h = c.Height();
  Sky(c, GROUND, pal::SKY_HIGH, pal::SKY_LOW);
  for (const auto& [x, y, cw] : std::vector<std::array<int32_t, 3>>{{84, 6, 30}, {140, 14, 26}}) {
    Canvas cloud(w, h);
    Cloud(cloud, x, y, cw, cw / 2);
    cloud.Outline(pal::CLOUD_SHADE);
    c.Draw(cloud, 0, 0);
  }
  Hills(c, pal::HILL_FAR, pal::HILL_FAR_SHADE);
  // An aircraft flying over, nose to the right.
  Canvas flyer(w, h);
  Plane(flyer, 100, 14, 22, pal::RED, pal::GOLD);
  Finish(flyer);
  c.Draw(flyer, 0, 0);
  // The apron's grass verge, then the runway along the foot with its
  // centre line.
  c.Box(0, GROUND, w, 8, pal::GRASS);
  c.Box(0, GROUND + 6, w, 2, pal::GRASS_SHADE);
  c.Box(0, GROUND + 8, w, h - GROUND - 8, pal::ASPHALT);
  c.Box(0, h - 4, w, 4, pal::ASPHALT_SHADE);
  for (int32_t x = 4; x < w; x += 20) c.Box(x, GROUND + 15, 10, 2, pal::MARKING);
  Hangar(c);
  Windsock(c, frame);
  Ring(c);
}

// The figures of the happy (cheering) and the unhappy (arms down) events:
// four people, as the people's sheets number them.
void Figure(Canvas& cell, int32_t frame, bool happy) { DrawStandingPerson(cell, frame, happy ? 2 : 0); }

// The newspaper's emblem the news screen hangs on its window's left edge
// beside the issue number (game bank 74, centred on its place): a navy
// seal holding the folded paper, its masthead, a picture and the lines of
// its columns.
void NewsEmblem(Canvas& c, int32_t) {
  Piece(c, pal::NAVY, pal::NAVY_SHADE, [](Canvas& s) { s.Ellipse(16, 16, 12, 12); });
  c.Box(10, 6, 8, 1, pal::BLUE);
  c.Box(7, 8, 3, 1, pal::BLUE);
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) { s.Rect(9, 9, 14, 15); });
  c.Box(10, 10, 12, 3, pal::RED);
  c.Box(10, 14, 5, 4, pal::SKY_LOW);
  for (const int32_t y : {14, 16, 18}) c.Box(16, y, 6, 1, pal::GREY_SHADE);
  for (const int32_t y : {20, 22}) c.Box(10, y, 12, 1, pal::GREY_SHADE);
  Finish(c);
}

// ---- the prize ceremonies' pack (event 4) --------------------------------
//
// The promotion and the ending show the whole stage (STAGE, its place at
// row STAGE_PLACE of it, where their picture puts the bank), the award its
// lower part (the picture's rows from STAGE_PLACE on): the sky over hazy
// hills, the navy backdrop under a red valance, the wooden stage whose
// boards the cast stands on (rows 118 to 136) and its red skirt. The
// audience stands before the stage, two rows of people seen from behind
// (banks 1 and 2, the frame the person): the screens place every frame on
// one point, the back row's feet 93 and the front row's 101 rows under the
// stage's place, below the picture, so their heads and shoulders show
// along its foot.
constexpr PictureSize STAGE{178, 153};
constexpr int32_t STAGE_PLACE = 73;
constexpr int32_t STAGE_HORIZON = 96;
constexpr int32_t STAGE_BOARDS = 118;
constexpr int32_t STAGE_EDGE = 136;
constexpr int32_t AUDIENCE = 12;
constexpr PictureSize CROWD{178, 40};

void CeremonyStage(Canvas& c, int32_t) {
  const int32_t w = c.Width(), h = c.Height();
  Sky(c, STAGE_HORIZON, pal::SKY_HIGH, pal::SKY_LOW);
  for (const auto& [x, y, cw] : std::vector<std::array<int32_t, 3>>{{10, 14, 34}, {120, 30, 30}, {70, 52, 24}}) {
    Canvas cloud(w, h);
    Cloud(cloud, x, y, cw, cw / 2);
    cloud.Outline(pal::CLOUD_SHADE);
    c.Draw(cloud, 0, 0);
  }
  Hills(c, pal::HILL_FAR, pal::HILL_FAR_SHADE, STAGE_HORIZON);
  c.Box(0, STAGE_HORIZON, w, h - STAGE_HORIZON, pal::GRASS);
  c.Box(0, STAGE_HORIZON, w, 1, pal::GRASS_SHADE);
  // The backdrop on its two posts, under a scalloped valance with a gold
  // hem.
  Canvas back(w, h);
  back.Box(14, 76, w - 28, STAGE_BOARDS - 76, pal::NAVY);
  back.Box(14, 76, 4, STAGE_BOARDS - 76, pal::NAVY_SHADE);
  back.Box(w - 18, 76, 4, STAGE_BOARDS - 76, pal::NAVY_SHADE);
  back.Box(20, 88, w - 40, 1, pal::GOLD_SHADE);
  back.Box(20, STAGE_BOARDS - 6, w - 40, 1, pal::GOLD_SHADE);
  back.Box(10, 76, 4, STAGE_BOARDS - 76, pal::WOOD);
  back.Box(w - 14, 76, 4, STAGE_BOARDS - 76, pal::WOOD_SHADE);
  for (int32_t x = 14; x < w - 14; x += 10) {
    back.Ellipse(x + 5, 79, 5, 4);
    back.Fill(pal::RED);
  }
  back.Box(14, 74, w - 28, 4, pal::RED);
  back.Box(14, 81, w - 28, 1, pal::RED_SHADE);
  back.Box(12, 72, w - 24, 2, pal::GOLD);
  Finish(back);
  c.Draw(back, 0, 0);
  // The boards, plank lines running back, lit from the left; the front
  // edge and the skirt with its gold trim and pleats.
  c.Box(0, STAGE_BOARDS, w, STAGE_EDGE - STAGE_BOARDS, pal::WOOD);
  c.Box(0, STAGE_BOARDS, w, 1, pal::OUTLINE);
  c.Box(0, STAGE_BOARDS + 1, w, 2, pal::WOOD_SHADE);
  for (int32_t y = STAGE_BOARDS + 7; y < STAGE_EDGE; y += 6) c.Box(0, y, w, 1, pal::WOOD_SHADE);
  c.Box(0, STAGE_EDGE, w, 1, pal::OUTLINE);
  c.Box(0, STAGE_EDGE + 1, w, 2, pal::GOLD);
  c.Box(0, STAGE_EDGE + 3, w, h - STAGE_EDGE - 3, pal::RED);
  for (int32_t x = 6; x < w; x += 12) c.Box(x, STAGE_EDGE + 4, 2, h - STAGE_EDGE - 4, pal::RED_SHADE);
  c.Box(0, STAGE_EDGE + 3, w, 1, pal::RED_SHADE);
}

// Person k of an audience row seen from behind, feet on the picture's last
// row: the back of the head in the hair's colour over the shoulders in the
// clothes', an arm up for every third person.
void Spectator(Canvas& c, int32_t k, bool front) {
  constexpr std::array<Rgba, 5> HAIR{pal::WOOD_SHADE, pal::PAINT_BLACK, pal::GOLD, pal::GREY, pal::WOOD};
  constexpr std::array<Rgba, 7> CLOTHES{pal::BLUE, pal::GREEN, pal::RED, pal::PAINT_ORANGE, pal::METAL,
                                        pal::PAINT_PINK, pal::HIDE_MOSS};
  constexpr std::array<Rgba, 7> CLOTHES_SHADE{pal::BLUE_SHADE, pal::GREEN_SHADE, pal::RED_SHADE,
                                              pal::PAINT_ORANGE_SHADE, pal::METAL_SHADE, pal::PAINT_PINK_SHADE,
                                              pal::HIDE_MOSS_SHADE};
  const uint32_t r = Scatter(static_cast<uint32_t>(k) + (front ? 40u : 7u));
  const int32_t step = c.Width() / AUDIENCE;
  // The places along the row in a shuffled order, person 0 in the middle.
  const int32_t place = (AUDIENCE / 2 + 7 * k) % AUDIENCE;
  const int32_t x = step / 2 + place * step + (front ? step / 2 : 0) - 2 + static_cast<int32_t>(r % 5u);
  const int32_t foot = c.Height() - 1;
  // The front row is nearer: a larger figure, its head as high as the back
  // row's from its feet eight rows lower.
  const int32_t rh = front ? 6 : 5;
  const int32_t top = foot - (front ? 30 : 26) + static_cast<int32_t>((r >> 4) % 3u);
  const size_t cloth = (r >> 8) % CLOTHES.size();
  Canvas p(c.Width(), c.Height());
  if (k % 3 == 2) {
    Piece(p, CLOTHES[cloth], CLOTHES_SHADE[cloth], [&](Canvas& s) { s.Rect(x + rh + 1, top - 6, 3, 14); });
    Piece(p, pal::SKIN, pal::SKIN_SHADE, [&](Canvas& s) { s.Rect(x + rh + 1, top - 9, 3, 3); });
  }
  Piece(p, CLOTHES[cloth], CLOTHES_SHADE[cloth],
        [&](Canvas& s) { s.RoundRect(x - rh - 4, top + 2 * rh, 2 * rh + 8, foot - top - 2 * rh, 3); });
  Piece(p, HAIR[(r >> 12) % HAIR.size()], pal::OUTLINE, [&](Canvas& s) { s.Ellipse(x, top + rh, rh, rh + 1); });
  Finish(p);
  c.Draw(p, 0, 0);
}

// The cast the pack draws itself, each standing on its place facing the
// viewer: the staff (bank 3) and the crew (7) stand on frames 0 and 1 and
// cheer on 2 and 3; the president (5) walks on frames 0 to 3, pins the
// medal on 5, stands on 4 and 6 and cheers on 7 and 8.
constexpr int32_t STAFF_PERSON = 4;
constexpr int32_t CREW_PERSON = 5;
constexpr int32_t PRESIDENT_PERSON = 3;

void CastMember(Canvas& c, int32_t person, int32_t pose, int32_t lift) {
  Canvas p(c.Width(), c.Height());
  DrawStandingPerson(p, person, pose);
  c.Draw(p, 0, -lift);
}

void Helper(Canvas& c, int32_t frame, int32_t person) {
  CastMember(c, person, frame < 2 ? 0 : frame == 2 ? 2 : 1, frame == 1 || frame == 3 ? 1 : 0);
}

void President(Canvas& c, int32_t frame) {
  constexpr std::array<int32_t, 9> POSE{0, 0, 0, 0, 0, 1, 0, 2, 1};
  const auto f = static_cast<size_t>(std::min(frame, 8));
  CastMember(c, PRESIDENT_PERSON, POSE[f], f < 4 && f % 2 == 1 ? 1 : f == 7 ? 1 : 0);
}

// Runs draw on the wing's canvas as the left wing, or mirrored about the
// picture's middle as the right one.
void Mirrored(Canvas& wing, bool right, const std::function<void()>& draw) {
  wing.Save();
  if (right) {
    wing.Translate(wing.Width(), 0);
    wing.Scale(-1, 1);
  }
  draw();
  wing.Restore();
}

// The promotion's emblem (bank 9, centred on its place): a gold shield
// spreading its wings, a star on it over two chevrons pointing up.
constexpr PictureSize EMBLEM{64, 48};

void ClassUpEmblem(Canvas& c, int32_t) {
  for (const bool right : {false, true}) {
    Canvas wing(c.Width(), c.Height());
    Mirrored(wing, right, [&] { wing.Polygon({{22, 12}, {2, 6}, {6, 14}, {1, 16}, {7, 23}, {3, 26}, {12, 32}, {22, 34}}); });
    wing.Fill(pal::METAL);
    wing.ShadeEdges(pal::METAL_SHADE, pal::OUTLINE, 2);
    c.Draw(wing, 0, 0);
  }
  Piece(c, pal::GOLD, pal::GOLD_SHADE,
        [](Canvas& s) { s.Polygon({{20, 4}, {44, 4}, {44, 26}, {32, 44}, {20, 26}}); });
  Piece(c, pal::RED, pal::RED_SHADE,
        [](Canvas& s) { s.Polygon({{24, 8}, {40, 8}, {40, 25}, {32, 38}, {24, 25}}); });
  for (const int32_t y : {24, 30}) {
    Piece(c, pal::GOLD, pal::GOLD_SHADE,
          [y](Canvas& s) { s.Polygon({{25, y + 4.0}, {32, y - 2.0}, {39, y + 4.0}, {39, y + 7.0}, {32, y + 1.0}, {25, y + 7.0}}); });
  }
  Star(c, 32, 16, 6, pal::WHITE, pal::GOLD_SHADE);
  Finish(c);
}

// The medal pinned on the leader's chest (bank 10, frame k the rank k + 1
// reached): a small disc on a ribbon, bronze, silver and gold, then the
// star and the star on gold.
void PinnedMedal(Canvas& c, int32_t frame) {
  constexpr std::array<Rgba, 5> RIBBON{pal::RED, pal::BLUE, pal::GREEN, pal::NAVY, pal::PAINT_ORANGE};
  constexpr std::array<Rgba, 5> FACE{pal::WOOD, pal::METAL, pal::GOLD, pal::GOLD, pal::GOLD};
  constexpr std::array<Rgba, 5> SHADE{pal::WOOD_SHADE, pal::METAL_SHADE, pal::GOLD_SHADE, pal::GOLD_SHADE,
                                      pal::GOLD_SHADE};
  const auto k = static_cast<size_t>(frame % 5);
  c.Box(14, 11, 4, 4, RIBBON[k]);
  c.Box(15, 11, 2, 4, pal::WHITE);
  if (k >= 3) {
    Star(c, 16, 18, 4, FACE[k], SHADE[k]);
  } else {
    Piece(c, FACE[k], SHADE[k], [](Canvas& s) { s.Ellipse(16, 18, 3, 3); });
  }
  Finish(c);
}

std::vector<BankArt> PrizeArt() {
  std::vector<BankArt> banks;
  banks.push_back(BankArt::Anchored(
      0, CeremonyStage, [](int32_t) { return STAGE; }, [](int32_t) { return PicturePoint{0, STAGE_PLACE}; }));
  for (const bool front : {false, true}) {
    banks.push_back(BankArt::Anchored(
        front ? 2 : 1, [front](Canvas& c, int32_t f) { Spectator(c, f, front); }, [](int32_t) { return CROWD; },
        [](int32_t) { return PicturePoint{CROWD.width / 2, CROWD.height}; }));
  }
  const auto cell = [](int32_t) { return PictureSize{CELL_SIZE, CELL_SIZE}; };
  banks.emplace_back(3, [](Canvas& c, int32_t f) { Helper(c, f, STAFF_PERSON); }, cell, BankArt::Record::Standing);
  banks.emplace_back(5, President, cell, BankArt::Record::Standing);
  banks.emplace_back(7, [](Canvas& c, int32_t f) { Helper(c, f, CREW_PERSON); }, cell, BankArt::Record::Standing);
  banks.push_back(BankArt::Sized(9, ClassUpEmblem, [](int32_t) { return EMBLEM; }));
  banks.emplace_back(10, PinnedMedal);
  return banks;
}

// The promotion's badge of a team rating (game bank 6, from its corner, as
// the badges are laid out 26 points apart from their left edges): frame 0
// a rating not reached, a dim star on a grey plate, frame 1 one reached, a
// gold star on the navy plate.
constexpr PictureSize RATING_BADGE{20, 20};

void RatingBadge(Canvas& c, int32_t frame) {
  const bool reached = frame == 1;
  Piece(c, reached ? pal::NAVY : pal::GREY, reached ? pal::NAVY_SHADE : pal::GREY_SHADE,
        [](Canvas& s) { s.Ellipse(10, 10, 8.5, 8.5); });
  c.Box(6, 2, 8, 1, reached ? pal::BLUE : pal::METAL);
  Star(c, 10, 10.5, 6, reached ? pal::GOLD : pal::METAL, reached ? pal::GOLD_SHADE : pal::GREY_SHADE);
  Finish(c);
}

// ---- the ending's pictures in the field pack ------------------------------

// The closing picture (bank 49, centred on its place): a gold eagle with
// its wings spread, its white head turned to the left.
constexpr PictureSize EAGLE{112, 64};

void Eagle(Canvas& c, int32_t) {
  for (const bool right : {false, true}) {
    Canvas wing(c.Width(), c.Height());
    // The wing rising from the shoulder to its tip, the flight feathers
    // stepping down under it.
    Mirrored(wing, right, [&] {
      wing.Polygon({{50, 24}, {30, 12}, {4, 4}, {10, 14}, {2, 18}, {12, 24}, {6, 30}, {18, 34}, {14, 40}, {28, 42},
                    {28, 48}, {48, 44}});
    });
    wing.Fill(pal::GOLD);
    wing.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
    Mirrored(wing, right, [&] {
      for (const auto& [x0, y0, x1, y1] : std::vector<std::array<double, 4>>{{10, 14, 40, 26}, {12, 24, 42, 32},
                                                                             {18, 34, 44, 38}}) {
        wing.MoveTo(x0, y0);
        wing.LineTo(x1, y1);
        wing.Stroke(pal::GOLD_SHADE, 1);
      }
    });
    c.Draw(wing, 0, 0);
  }
  Piece(c, pal::GOLD, pal::GOLD_SHADE,
        [](Canvas& s) { s.Polygon({{46, 20}, {66, 20}, {64, 46}, {60, 56}, {52, 56}, {48, 46}}); });
  // The tail fanned under the body, and the talons.
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& s) { s.Polygon({{50, 54}, {62, 54}, {66, 62}, {46, 62}}); });
  Piece(c, pal::WHITE, pal::CLOUD_SHADE, [](Canvas& s) { s.Ellipse(54, 16, 8, 7); });
  Piece(c, pal::PAINT_ORANGE, pal::PAINT_ORANGE_SHADE,
        [](Canvas& s) { s.Polygon({{47, 14}, {41, 17}, {44, 20}, {48, 19}}); });
  c.Box(51, 13, 2, 2, pal::OUTLINE);
  for (const int32_t x : {49, 59}) c.Box(x, 50, 4, 2, pal::PAINT_ORANGE);
  Finish(c);
}

// "CLEAR" (bank 6, centred on its place): the word in white square dots on
// a red ribbon with gold borders, its ends folded behind.
constexpr PictureSize CLEAR_LOGO{96, 26};

void ClearLogo(Canvas& c, int32_t) {
  const double w = c.Width(), h = c.Height();
  for (const bool right : {false, true}) {
    const double x = right ? w - 14 : 0;
    const double tip = right ? w : 0;
    const double in = right ? w - 14 : 14;
    Piece(c, pal::RED_SHADE, pal::OUTLINE, [&](Canvas& s) {
      s.Polygon({{x + (right ? 0 : 2), 8}, {x + 14 - (right ? 2 : 0), 8}, {x + 14 - (right ? 2 : 0), h - 2},
                 {x + (right ? 0 : 2), h - 2}});
    });
    c.Polygon({{tip, 8}, {in, 8}, {in, h - 2}, {tip, h - 2}, {right ? w - 5 : 5, (8 + h - 2) / 2}});
    c.Fill(pal::RED_SHADE);
  }
  Piece(c, pal::RED, pal::RED_SHADE, [&](Canvas& s) { s.Rect(10, 2, w - 20, h - 8); });
  c.Box(10, 3, static_cast<int32_t>(w) - 20, 1, pal::GOLD);
  c.Box(10, static_cast<int32_t>(h) - 9, static_cast<int32_t>(w) - 20, 1, pal::GOLD);
  constexpr std::array<const char*, 7> WORD{
      ".###..#.....#####..###..####.", "#...#.#.....#.....#...#.#...#", "#.....#.....#.....#...#.#...#",
      "#.....#.....####..#####.####.", "#.....#.....#.....#...#.#.#..", "#...#.#.....#.....#...#.#..#.",
      ".###..#####.#####.#...#.#...#"};
  Finish(c);
  Canvas word(c.Width(), c.Height());
  DotText(word, WORD, (c.Width() - 58) / 2, 5, 2, pal::WHITE);
  word.Outline(pal::OUTLINE);
  c.Draw(word, 0, 0);
}

std::vector<BankArt> Scene(void (*draw)(Canvas&, int32_t)) {
  return {BankArt::Sized(0, draw, [](int32_t) { return SCENE; })};
}

}  // namespace

std::vector<BankArt> EventArt(int32_t pack) {
  std::vector<BankArt> banks;
  switch (pack) {
    case 0:
      banks = Scene(HappyScene);
      banks.emplace_back(1, [](Canvas& cell, int32_t f) { Figure(cell, f, true); },
                         [](int32_t) { return PictureSize{CELL_SIZE, CELL_SIZE}; }, BankArt::Record::Standing);
      break;
    case 1:
      banks = Scene(UnhappyScene);
      banks.emplace_back(1, [](Canvas& cell, int32_t f) { Figure(cell, f, false); },
                         [](int32_t) { return PictureSize{CELL_SIZE, CELL_SIZE}; }, BankArt::Record::Standing);
      break;
    case 2: banks = Scene(SpecialScene); break;
    case 3: banks = Scene(AircraftScene); break;
    case 4: banks = PrizeArt(); break;
    default: break;
  }
  return banks;
}

std::vector<BankArt> MenuEventArt(const std::string& archive) {
  std::vector<BankArt> art;
  if (archive == "game") {
    art.emplace_back(74, NewsEmblem);
    art.push_back(BankArt::Sized(6, RatingBadge, [](int32_t) { return RATING_BADGE; }));
  }
  if (archive == "field") {
    art.push_back(BankArt::Sized(6, ClearLogo, [](int32_t) { return CLEAR_LOGO; }));
    art.push_back(BankArt::Sized(49, Eagle, [](int32_t) { return EAGLE; }));
  }
  return art;
}

}  // namespace democontent::art
