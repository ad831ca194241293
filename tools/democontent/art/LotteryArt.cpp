// The lottery pack's pictures the screens draw by bank: the lottery
// button, whose lit frame the touch effect blends over the button as it
// grows. Every other bank keeps the neutral frame.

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

}  // namespace

std::vector<BankArt> LotteryArt() {
  return {{18, LotteryButton}};  // TouchEffect::LOTTERY_BUTTON_SEB
}

}  // namespace democontent::art
