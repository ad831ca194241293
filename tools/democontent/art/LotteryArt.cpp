// The lottery pack's pictures the screens draw by bank: the pull
// button, whose lit frame the touch effect blends over the button as it
// grows, and the containers the prizes fall in: a capsule for a part or an
// item, a crate for an aircraft (frame 2 c for a model of container c, the
// next frame its rare crate), drawn in layers whose doors slide open, and
// the crate's silhouette by container; the stage the draw happens on (its
// back wall, its floor and the curtained front, bank 0), the floor's rope
// slots, the ropes with their handles (the items' lots and the aircraft's,
// a rare rope gold), the hand that pulls them, the containers' shadows,
// the sparkles and the light of a new aircraft, the opening puff, the
// pointer over the pull button and the frame of the panel's sample
// windows. Every other bank keeps the neutral frame.

#include <array>
#include <cmath>
#include <cstdint>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The pull button: a red plate with a ticket and a star on it, 80 by 44,
// standing above its place at the view's foot (its touch area 70 to 30
// points over the place); the odd frames lit (a gold plate).
constexpr PictureSize BUTTON{80, 44};
constexpr PicturePoint BUTTON_PLACE{40, 74};
void LotteryButton(Canvas& c, int32_t frame) {
  const bool lit = frame % 2 == 1;
  Piece(c, lit ? pal::GOLD : pal::RED, lit ? pal::GOLD_SHADE : pal::RED_SHADE,
        [](Canvas& s) { s.RoundRect(2, 2, BUTTON.width - 4, BUTTON.height - 4, 8); });
  c.Box(8, 3, BUTTON.width - 16, 1, pal::WHITE);
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) {
    s.Polygon({{22, 12}, {58, 12}, {58, 18}, {54, 22}, {58, 26}, {58, 32}, {22, 32}, {22, 26}, {26, 22}, {22, 18}});
  });
  Star(c, 40, 22, 7, lit ? pal::RED : pal::GOLD, lit ? pal::RED_SHADE : pal::GOLD_SHADE);
  Finish(c);
}

struct Tone {
  Rgba face;
  Rgba shade;
};

// A prize capsule: a ball whose top half is the kind's colour (gold for a
// lucky or rare draw, from frame 2 on, with a star), the lower half paper,
// a metal band round the waist; opened on the odd frames.
void Capsule(Canvas& c, int32_t frame, Tone kind) {
  const bool special = frame >= 2;
  // The odd frames open it: the top half lifted off, the inside showing.
  const bool open = frame % 2 == 1;
  const int32_t lift = open ? 5 : 0;
  const Tone top = special ? Tone{pal::GOLD, pal::GOLD_SHADE} : kind;
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) { s.Ellipse(16, 17, 11, 11); });
  if (open) {
    Piece(c, pal::NAVY_SHADE, pal::NAVY_SHADE, [](Canvas& s) { s.Ellipse(16, 17, 10, 3); });
  }
  c.Save();
  c.Rect(0, 0, 32, 17 - lift);
  c.Clip();
  Piece(c, top.face, top.shade, [lift](Canvas& s) { s.Ellipse(16, 17 - lift, 11, 11); });
  c.Restore();
  c.Box(5, 16 - lift, 22, 2, pal::METAL_SHADE);
  c.Box(10, 9 - lift, 3, 2, pal::WHITE);
  if (special) Star(c, 16, 11 - lift, 4, pal::RED, pal::RED_SHADE);
  Finish(c);
}

// The crates of the aircraft lot by container: wood, navy, green, red.
constexpr std::array<Tone, 4> CRATES{{
    {pal::WOOD, pal::WOOD_SHADE},
    {pal::NAVY, pal::NAVY_SHADE},
    {pal::GREEN, pal::GREEN_SHADE},
    {pal::RED, pal::RED_SHADE},
}};

// An aircraft's crate stands on its place, 72 x 44 above it: its front two
// doors of DOOR_WIDTH, meeting on the place's column, which slide out by
// their width to open it; behind them its floor, the deck the aircraft
// stands on (the aircraft's foot 6 points over the place) under the
// crate's back wall, the rare crate's star over its top.
constexpr int32_t DOOR_WIDTH = 36;
constexpr int32_t CRATE_HEIGHT = 44;
constexpr int32_t CRATE_WIDTH = 2 * DOOR_WIDTH;
constexpr int32_t STAR_ROOM = 12;  // over the crate, in the floor's piece
constexpr PictureSize CRATE_FLOOR{CRATE_WIDTH, CRATE_HEIGHT + STAR_ROOM};
constexpr PictureSize CRATE_FRONT{CRATE_WIDTH, CRATE_HEIGHT};
// A crate's picture: the floor's piece, then the front's two doors side by
// side, two columns apart so that each keeps its own outline.
constexpr int32_t FRONT_AT = CRATE_WIDTH + 2;
constexpr PictureSize CRATE_PICTURE{FRONT_AT + CRATE_WIDTH, CRATE_HEIGHT + STAR_ROOM};

Tone CrateTone(int32_t frame) { return CRATES[static_cast<size_t>(frame / 2) % CRATES.size()]; }
bool RareCrate(int32_t frame) { return frame % 2 == 1; }
Tone CrateBand(int32_t frame) {
  return RareCrate(frame) ? Tone{pal::GOLD, pal::GOLD_SHADE} : Tone{pal::METAL, pal::METAL_SHADE};
}

// The floor's piece: the star (a rare crate), the back wall in the
// crate's shade with its planks' seams and the lid's shadow, the deck's
// top in the crate's face and its banded front.
void CrateFloor(Canvas& c, int32_t frame) {
  const Tone tone = CrateTone(frame);
  const Tone band = CrateBand(frame);
  if (RareCrate(frame)) Star(c, CRATE_WIDTH / 2, 7, 5, pal::GOLD, pal::GOLD_SHADE);
  const int32_t top = STAR_ROOM + 1, deck = STAR_ROOM + CRATE_HEIGHT - 8;
  c.Box(1, top, CRATE_WIDTH - 2, deck - top, tone.shade);
  for (int32_t y = top + 9; y < deck; y += 9) c.Box(1, y, CRATE_WIDTH - 2, 1, pal::WithAlpha(pal::OUTLINE, 110));
  c.Box(1, top, CRATE_WIDTH - 2, 4, pal::WithAlpha(pal::OUTLINE, 96));
  c.Box(1, deck, CRATE_WIDTH - 2, 2, tone.face);
  c.Box(2, deck, CRATE_WIDTH - 4, 1, pal::WHITE);
  c.Box(1, deck + 2, CRATE_WIDTH - 2, 5, band.face);
  c.Box(1, deck + 6, CRATE_WIDTH - 2, 1, band.shade);
  Finish(c);
}

// The front: two doors of the crate's colour, planked, banded at their
// outer edges and feet, a handle each by the seam, a wing painted across
// both; the seam an outline on each door's inner edge.
void CrateFront(Canvas& c, int32_t frame) {
  const Tone tone = CrateTone(frame);
  const Tone band = CrateBand(frame);
  const int32_t inner = CRATE_HEIGHT - 2;
  for (const int32_t left : {1, DOOR_WIDTH + 1}) {
    Piece(c, tone.face, tone.shade, [left, inner](Canvas& s) { s.Rect(left, 1, DOOR_WIDTH - 2, inner); });
    c.Box(left + 1, 2, DOOR_WIDTH - 4, 1, pal::WHITE);
    for (int32_t y = 12; y < inner - 4; y += 10) c.Box(left, y, DOOR_WIDTH - 2, 1, tone.shade);
    c.Box(left, inner - 3, DOOR_WIDTH - 2, 4, band.face);
    c.Box(left, inner, DOOR_WIDTH - 2, 1, band.shade);
  }
  c.Box(1, 1, 4, inner, band.face);
  c.Box(4, 1, 1, inner, band.shade);
  c.Box(CRATE_WIDTH - 5, 1, 4, inner, band.face);
  c.Box(CRATE_WIDTH - 2, 1, 1, inner, band.shade);
  c.Box(DOOR_WIDTH - 6, 17, 2, 8, band.face);
  c.Box(DOOR_WIDTH + 4, 17, 2, 8, band.face);
  c.Box(DOOR_WIDTH - 5, 18, 1, 7, band.shade);
  c.Box(DOOR_WIDTH + 5, 18, 1, 7, band.shade);
  Plane(c, 17, 29, 38, pal::PAPER, pal::PAPER_SHADE);
  Finish(c);
  c.Box(DOOR_WIDTH - 1, 0, 2, CRATE_HEIGHT, pal::OUTLINE);
}

// A crate's frame: the floor's piece and the front's, side by side.
void Crate(Canvas& c, int32_t frame) {
  Canvas floor(CRATE_FLOOR.width, CRATE_FLOOR.height);
  CrateFloor(floor, frame);
  Canvas front(CRATE_FRONT.width, CRATE_FRONT.height);
  CrateFront(front, frame);
  c.Draw(floor, 0, 0);
  c.Draw(front, FRONT_AT, STAR_ROOM);
}

// The crate's layers, from its place at the middle of its foot: 0 the
// crate with the star's room over it and 1 the crate's body, boxes the
// lottery reads (hidden); 2 the floor; 3 and 4 the left and the right door
// at their open places, a door's width out of the closed front.
std::vector<LayerPiece> CrateLayers(int32_t) {
  constexpr int32_t half = DOOR_WIDTH;
  return {
      {0, 0, CRATE_WIDTH, CRATE_FLOOR.height, -half, -CRATE_FLOOR.height, true},
      {0, STAR_ROOM, CRATE_WIDTH, CRATE_HEIGHT, -half, -CRATE_HEIGHT, true},
      {0, 0, CRATE_WIDTH, CRATE_FLOOR.height, -half, -CRATE_FLOOR.height, false},
      {FRONT_AT, STAR_ROOM, DOOR_WIDTH, CRATE_HEIGHT, -2 * DOOR_WIDTH, -CRATE_HEIGHT, false},
      {FRONT_AT + DOOR_WIDTH, STAR_ROOM, DOOR_WIDTH, CRATE_HEIGHT, DOOR_WIDTH, -CRATE_HEIGHT, false},
  };
}

// The crate's silhouette (the shadow the lottery tints black): the closed
// crate's shape in grey within its outline, standing on its place, the
// same for every container.
void CrateSilhouette(Canvas& c, int32_t) {
  c.Box(1, 1, CRATE_WIDTH - 2, CRATE_HEIGHT - 2, pal::GREY_SHADE);
  Finish(c);
}

// --- the stage -----------------------------------------------------------

// The stage spans the design's width; its wall is stretched down to the
// floor line, its front over the whole view below the status bar.
constexpr int32_t STAGE_WIDTH = 240;
constexpr PictureSize STAGE_WALL{STAGE_WIDTH, 240};
// The floor runs from the ropes' slots along its back edge to the view's
// foot, the prizes landing 60 points in front of the slots.
constexpr PictureSize STAGE_FLOOR{STAGE_WIDTH, 100};
constexpr PictureSize STAGE_FRONT{STAGE_WIDTH, 256};

// The back wall: navy boards, the same along each row, a gold picture
// rail near the top and a wainscot of wood above the floor line.
void StageWall(Canvas& c) {
  const int32_t h = STAGE_WALL.height;
  c.Box(0, 0, STAGE_WIDTH, h, pal::NAVY);
  for (int32_t y = 14; y < h; y += 14) c.Box(0, y, STAGE_WIDTH, 1, pal::NAVY_SHADE);
  c.Box(0, 20, STAGE_WIDTH, 4, pal::GOLD);
  c.Box(0, 23, STAGE_WIDTH, 1, pal::GOLD_SHADE);
  c.Box(0, h - 44, STAGE_WIDTH, 44, pal::WOOD_SHADE);
  c.Box(0, h - 44, STAGE_WIDTH, 2, pal::WOOD);
  for (int32_t y = h - 34; y < h; y += 10) c.Box(0, y, STAGE_WIDTH, 1, pal::WithAlpha(pal::OUTLINE, 96));
}

// The floor: wooden planks under the lit edge of the stage, a dark seam
// between the planks, the same along each row.
void StageFloor(Canvas& c) {
  const int32_t h = STAGE_FLOOR.height;
  c.Box(0, 0, STAGE_WIDTH, h, pal::WOOD);
  c.Box(0, 0, STAGE_WIDTH, 3, pal::PAPER_SHADE);
  c.Box(0, 3, STAGE_WIDTH, 1, pal::OUTLINE);
  // The planks widen towards the front.
  for (int32_t y = 10, step = 6; y < h; y += step, step += 2) c.Box(0, y, STAGE_WIDTH, 1, pal::WOOD_SHADE);
  c.Box(0, h - 8, STAGE_WIDTH, 8, pal::WOOD_SHADE);
  c.Box(0, h - 8, STAGE_WIDTH, 1, pal::OUTLINE);
}

// The front: red curtains drawn to both sides and a valance with a gold
// fringe across the top; the middle clear for the stage.
void StageFront(Canvas& c) {
  constexpr int32_t side = 22;
  constexpr int32_t valance = 16;
  const int32_t h = STAGE_FRONT.height;
  for (const bool left : {true, false}) {
    Piece(c, pal::RED, pal::RED_SHADE, [left, h](Canvas& s) {
      const double x0 = left ? 0 : STAGE_WIDTH;
      const double inner = left ? side : STAGE_WIDTH - side;
      const double tie = left ? side - 8 : STAGE_WIDTH - side + 8;
      s.MoveTo(x0, 0);
      s.LineTo(inner, 0);
      s.CurveTo(inner, h * 0.35, tie, h * 0.55, tie, h * 0.62);
      s.CurveTo(tie, h * 0.7, inner - (left ? 6 : -6), h * 0.85, inner - (left ? 4 : -4), h);
      s.LineTo(x0, h);
      s.Close();
    });
    const int32_t fold = left ? 7 : STAGE_WIDTH - 9;
    c.Box(fold, 0, 2, h, pal::RED_SHADE);
    c.Box(left ? side - 10 : STAGE_WIDTH - side + 6, h * 62 / 100 - 2, 5, 5, pal::GOLD);
  }
  Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& s) { s.Rect(0, 0, STAGE_WIDTH, valance); });
  for (int32_t x = 0; x < STAGE_WIDTH; x += 12) {
    Piece(c, pal::RED, pal::RED_SHADE, [x](Canvas& s) { s.Ellipse(x + 6, valance, 6, 4); });
  }
  c.Box(0, valance + 3, STAGE_WIDTH, 2, pal::GOLD);
  Finish(c);
}

void Stage(Canvas& c, int32_t frame) {
  if (frame == 0) StageWall(c);
  if (frame == 1) StageFloor(c);
  if (frame == 2) StageFront(c);
}

PictureSize StageSize(int32_t frame) {
  if (frame == 1) return STAGE_FLOOR;
  if (frame == 2) return STAGE_FRONT;
  return STAGE_WALL;
}

// --- the ropes -------------------------------------------------------------

// A rope's handle, centred on the rope's foot: the rope's last stretch and
// its knot, a ring to pull, over the floor's slot it rests on (frames 0
// and 3 for a rare rope); pulled (1, 4), only the empty slot. The items'
// ropes are hemp, the aircraft's metal.
Tone RopeTone(bool planes, bool rare) {
  if (rare) return {pal::GOLD, pal::GOLD_SHADE};
  return planes ? Tone{pal::METAL, pal::METAL_SHADE} : Tone{pal::PAPER_SHADE, pal::WOOD};
}

void RopeHandle(Canvas& c, int32_t frame, bool planes) {
  const bool rare = frame >= 3;
  const bool pulled = frame % 3 == 1;
  const Tone tone = RopeTone(planes, rare);
  Piece(c, pal::ASPHALT, pal::ASPHALT_SHADE, [](Canvas& s) { s.Rect(10, 18, 12, 4); });
  if (!pulled) {
    Piece(c, tone.face, tone.shade, [](Canvas& s) { s.Rect(15, 0, 3, 7); });
    Piece(c, tone.face, tone.shade, [](Canvas& s) { s.Ellipse(16.5, 7, 3, 2); });
    // The ring, a thick band round its hole, which shows what is behind.
    c.Ellipse(16.5, 13.5, 4, 4);
    c.Stroke(pal::OUTLINE, 4);
    c.Ellipse(16.5, 13.5, 4, 4);
    c.Stroke(planes ? pal::RED : pal::WOOD, 2);
    c.Box(13, 10, 2, 1, pal::WHITE);
  }
  Finish(c);
}

// The rope's body, stretched from the top of the view down to its handle:
// two strands twisted, the same along each column (frame 2, and 5 for a
// rare rope).
constexpr PictureSize ROPE_BODY{4, 224};
void RopeBody(Canvas& c, bool planes, bool rare) {
  const Tone tone = RopeTone(planes, rare);
  const int32_t h = ROPE_BODY.height;
  c.Box(0, 0, 1, h, pal::OUTLINE);
  c.Box(1, 0, 1, h, tone.face);
  c.Box(2, 0, 1, h, tone.shade);
  c.Box(3, 0, 1, h, pal::OUTLINE);
}

BankArt Ropes(int32_t bank, bool planes) {
  return BankArt::Sized(
      bank,
      [planes](Canvas& c, int32_t frame) {
        if (frame % 3 == 2) {
          RopeBody(c, planes, frame >= 3);
        } else {
          RopeHandle(c, frame, planes);
        }
      },
      [](int32_t frame) {
        return frame % 3 == 2 ? ROPE_BODY : PictureSize{32, 32};
      });
}

// The hand that grips the drawn ropes, seen from below, a white glove:
// open (frames 0 and 2), closed into a fist (1 and 3).
void Hand(Canvas& c, int32_t frame) {
  const bool closed = frame % 2 == 1;
  Piece(c, pal::WHITE, pal::PAPER_SHADE, [closed](Canvas& s) {
    s.RoundRect(10, closed ? 10 : 12, 13, closed ? 12 : 11, 4);
    if (!closed) {
      for (int32_t i = 0; i < 4; ++i) s.RoundRect(10 + 3.5 * i, 3, 3, 11, 1.5);
      s.RoundRect(20, 13, 8, 4, 2);
    }
  });
  if (closed) {
    for (int32_t i = 1; i < 4; ++i) c.Box(10 + 3 * i, 11, 1, 5, pal::PAPER_SHADE);
    Piece(c, pal::WHITE, pal::PAPER_SHADE, [](Canvas& s) { s.RoundRect(19, 15, 7, 4, 2); });
  }
  Piece(c, pal::BLUE, pal::BLUE_SHADE, [](Canvas& s) { s.Rect(11, 22, 11, 6); });
  Finish(c);
}

// The floor's slot under a rope: a dark groove with a metal rim, the width
// of the ropes' spacing.
void Rail(Canvas& c, int32_t) {
  Piece(c, pal::METAL, pal::METAL_SHADE, [](Canvas& s) { s.Rect(8, 13, 16, 6); });
  c.Box(12, 15, 8, 2, pal::OUTLINE);
  Finish(c);
}

// A container's shadow on the floor, a soft dark ellipse (the items' is
// smaller than the parts').
void Shadow(Canvas& c, double rx, double ry) {
  c.Antialias(true);
  c.Save();
  c.Translate(16, 16);
  c.Scale(1, ry / rx);
  c.Ellipse(0, 0, rx, rx);
  c.FillRadial(0, 0, rx, {{0.0, pal::WithAlpha(pal::OUTLINE, 200)}, {1.0, pal::WithAlpha(pal::OUTLINE, 0)}});
  c.Restore();
  c.Antialias(false);
}

// --- light and sparkles ------------------------------------------------------

// The light of a new aircraft: rays (frame 0) and a glow (frame 1), soft,
// blended over the stage.
void NewLight(Canvas& c, int32_t frame) {
  c.Antialias(true);
  const double m = 32;
  if (frame == 0) {
    for (int32_t i = 0; i < 8; ++i) {
      c.Save();
      c.Translate(m, m);
      c.Rotate(i * 3.14159265358979 / 4);
      c.Polygon({{0, -2}, {30, -5}, {30, 5}, {0, 2}});
      c.Restore();
      c.Fill(pal::WithAlpha(pal::GOLD, 150));
    }
  } else {
    c.Ellipse(m, m, 30, 30);
    c.FillRadial(m, m, 30,
                 {{0.0, pal::WithAlpha(pal::WHITE, 230)},
                  {0.5, pal::WithAlpha(pal::GOLD, 120)},
                  {1.0, pal::WithAlpha(pal::GOLD, 0)}});
  }
  c.Antialias(false);
}

// The puff of a known aircraft's crate opening: a ring of cloud growing
// and thinning over its frames.
constexpr int32_t PUFF_FRAMES = 6;
void OpenPuff(Canvas& c, int32_t frame) {
  const double r = 5 + 2.0 * frame;
  const auto alpha = static_cast<uint8_t>(255 - 36 * frame);
  for (int32_t i = 0; i < 6; ++i) {
    const double a = i * 3.14159265358979 / 3;
    c.Ellipse(16 + r * std::cos(a), 16 + r * 0.6 * std::sin(a), 4, 3);
    c.Fill(pal::WithAlpha(pal::CLOUD, alpha));
  }
  c.Outline(pal::WithAlpha(pal::CLOUD_SHADE, alpha));
}

// The pointer over the pull button: a finger pointing down.
void Pointer(Canvas& c, int32_t) {
  c.Save();
  c.Translate(16, 16);
  c.Rotate(3.14159265358979 / 2);
  c.Translate(-16, -16);
  Finger(c, 28, 16, true);
  c.Restore();
  Finish(c);
}

// The frame of a sample window on the panel: a brass frame 70 high, its
// rim four points wide and clear inside, standing from its corner.
constexpr PictureSize SAMPLE_FRAME{56, 70};
void SampleFrame(Canvas& c, int32_t) {
  const int32_t w = SAMPLE_FRAME.width, h = SAMPLE_FRAME.height;
  constexpr int32_t rim = 4;
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [w](Canvas& s) { s.Rect(0, 0, w, rim); });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [w, h](Canvas& s) { s.Rect(0, h - rim, w, rim); });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [h](Canvas& s) { s.Rect(0, rim, rim, h - 2 * rim); });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [w, h](Canvas& s) { s.Rect(w - rim, rim, rim, h - 2 * rim); });
  c.Box(1, 1, w - 2, 1, pal::WHITE);
  for (const int32_t x : {1, w - 3}) c.Box(x, h / 2 - 2, 2, 4, pal::GOLD_SHADE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> LotteryArt() {
  return {
      BankArt::Sized(0, Stage, StageSize),                                             // the stage: wall, floor, front
      {1, [](Canvas& c, int32_t f) { Capsule(c, f, {pal::BLUE, pal::BLUE_SHADE}); }},   // the parts' capsule
      BankArt::Layered(2, Crate, [](int32_t) { return CRATE_PICTURE; }, CrateLayers),  // the aircraft's crates
      BankArt::Sized(3, NewLight, [](int32_t) { return PictureSize{64, 64}; }),
      {4, OpenPuff},
      {5, [](Canvas& c, int32_t) { Sparkle(c, 16, 16, 5, pal::GOLD); }},   // a container's sparkle
      {6, [](Canvas& c, int32_t) { Sparkle(c, 16, 16, 4, pal::WHITE); }},  // a rope's sparkle
      Ropes(8, false),
      {9, Hand},
      BankArt::Sized(10, CrateSilhouette, [](int32_t) { return CRATE_FRONT; }, BankArt::Record::Standing),
      {11, [](Canvas& c, int32_t) { Shadow(c, 9, 4); }},   // the items' capsule's shadow
      {12, [](Canvas& c, int32_t) { Shadow(c, 11, 4); }},  // the parts' capsule's shadow
      Ropes(13, true),
      {14, [](Canvas& c, int32_t f) { Capsule(c, f, {pal::GREEN, pal::GREEN_SHADE}); }},  // the items' capsule
      {15, Rail},
      BankArt::Anchored(18, LotteryButton, [](int32_t) { return BUTTON; },
                        [](int32_t) { return BUTTON_PLACE; }),  // TouchEffect::LOTTERY_BUTTON_SEB
      {19, Pointer},
      BankArt::Sized(20, SampleFrame, [](int32_t) { return SAMPLE_FRAME; }),
  };
}

}  // namespace democontent::art
