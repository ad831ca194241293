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
//
// Beside them, the bank the news screen draws from the game pack.

#include <array>
#include <cstdint>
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

// Hazy hills along the horizon, outlined in their own shade.
void Hills(Canvas& c, Rgba face, Rgba shade) {
  Canvas hills(c.Width(), c.Height());
  const double g = GROUND;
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
    default: break;
  }
  return banks;
}

std::vector<BankArt> MenuEventArt(const std::string& archive) {
  std::vector<BankArt> art;
  if (archive == "game") art.emplace_back(74, NewsEmblem);
  return art;
}

}  // namespace democontent::art
