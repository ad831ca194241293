// The lottery pack's pictures the screens draw by bank: the lottery
// button, whose lit frame the touch effect blends over the button as it
// grows, and the containers the prizes fall in: a capsule for a part or an
// item, a crate for an aircraft (frame 2 c for a model of container c, the
// next frame its rare crate), drawn in layers whose doors slide open, and
// the crate's silhouette by container. Every other bank keeps the neutral
// frame.

#include <array>
#include <cstdint>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The lottery button: a red plate with a ticket and a star on it; the
// odd frames lit (a gold plate).
void LotteryButton(Canvas& c, int32_t frame) {
  const bool lit = frame % 2 == 1;
  Piece(c, lit ? pal::GOLD : pal::RED, lit ? pal::GOLD_SHADE : pal::RED_SHADE,
        [](Canvas& s) { s.RoundRect(2, 6, 28, 20, 4); });
  c.Box(3, 7, 26, 1, pal::WHITE);
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) {
    s.Polygon({{7, 11}, {25, 11}, {25, 14}, {23, 16}, {25, 18}, {25, 21}, {7, 21}, {7, 18}, {9, 16}, {7, 14}});
  });
  Star(c, 16, 16, 4, lit ? pal::RED : pal::GOLD, lit ? pal::RED_SHADE : pal::GOLD_SHADE);
  Finish(c);
}

struct Tone {
  Rgba face;
  Rgba shade;
};

// A prize capsule: a ball whose top half is the kind's colour (gold for a
// lucky or rare draw, from frame 2 on, with a star), the lower half paper,
// a metal band round the waist.
void Capsule(Canvas& c, int32_t frame, Tone kind) {
  const bool special = frame >= 2;
  const Tone top = special ? Tone{pal::GOLD, pal::GOLD_SHADE} : kind;
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& s) { s.Ellipse(16, 17, 11, 11); });
  c.Save();
  c.Rect(0, 0, 32, 17);
  c.Clip();
  Piece(c, top.face, top.shade, [](Canvas& s) { s.Ellipse(16, 17, 11, 11); });
  c.Restore();
  c.Box(5, 16, 22, 2, pal::METAL_SHADE);
  c.Box(10, 9, 3, 2, pal::WHITE);
  if (special) Star(c, 16, 11, 4, pal::RED, pal::RED_SHADE);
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

}  // namespace

std::vector<BankArt> LotteryArt() {
  return {
      {1, [](Canvas& c, int32_t f) { Capsule(c, f, {pal::BLUE, pal::BLUE_SHADE}); }},   // the parts' capsule
      BankArt::Layered(2, Crate, [](int32_t) { return CRATE_PICTURE; }, CrateLayers),  // the aircraft's crates
      BankArt::Sized(10, CrateSilhouette, [](int32_t) { return CRATE_FRONT; }, BankArt::Record::Standing),
      {14, [](Canvas& c, int32_t f) { Capsule(c, f, {pal::GREEN, pal::GREEN_SHADE}); }},  // the items' capsule
      {18, LotteryButton},  // TouchEffect::LOTTERY_BUTTON_SEB
  };
}

}  // namespace democontent::art
