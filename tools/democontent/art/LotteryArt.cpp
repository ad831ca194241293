// The lottery pack's pictures the screens draw by bank: the lottery
// button, whose lit frame the touch effect blends over the button as it
// grows, and the containers the prizes fall in: a capsule for a part or an
// item, a crate for an aircraft (frame 2 c for a model of container c, the
// next frame its rare crate). Every other bank keeps the neutral frame.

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

// An aircraft's crate: a box of the container's colour with planks and
// corner bands, a wing painted on its side; the rare crate (odd frames)
// banded in gold under a star.
void Crate(Canvas& c, int32_t frame) {
  const Tone& tone = CRATES[static_cast<size_t>(frame / 2) % CRATES.size()];
  const bool rare = frame % 2 == 1;
  const Tone band = rare ? Tone{pal::GOLD, pal::GOLD_SHADE} : Tone{pal::METAL, pal::METAL_SHADE};
  Piece(c, tone.face, tone.shade, [](Canvas& s) { s.Rect(3, 9, 26, 20); });
  c.Box(4, 10, 24, 1, pal::WHITE);
  c.Box(4, 15, 24, 1, tone.shade);
  c.Box(4, 21, 24, 1, tone.shade);
  for (const int32_t x : {3, 25}) c.Box(x, 9, 4, 20, band.face);
  c.Box(6, 9, 1, 20, band.shade);
  c.Box(28, 9, 1, 20, band.shade);
  c.Polygon({{10, 19}, {22, 17}, {22, 20}, {10, 21}});
  c.Fill(pal::PAPER);
  c.Box(13, 16, 3, 6, pal::PAPER);
  if (rare) Star(c, 16, 6, 5, pal::GOLD, pal::GOLD_SHADE);
  Finish(c);
}

}  // namespace

std::vector<BankArt> LotteryArt() {
  return {
      {1, [](Canvas& c, int32_t f) { Capsule(c, f, {pal::BLUE, pal::BLUE_SHADE}); }},   // the parts' capsule
      {2, Crate},                                                                        // the aircraft's crates
      {14, [](Canvas& c, int32_t f) { Capsule(c, f, {pal::GREEN, pal::GREEN_SHADE}); }},  // the items' capsule
      {18, LotteryButton},  // TouchEffect::LOTTERY_BUTTON_SEB
  };
}

}  // namespace democontent::art
