// The photograph's rank stamp (common bank 199, a frame per rank: C, B, A
// and S, worst first), which the creature list shows at a third of its
// size before a row's photo gauge, the album at two thirds over its
// photograph's lower left corner and the battle's photograph as it lands.
// A round seal in the rank's colour with its letter in white, pressed in
// with a shade, centred on its place.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// At a third of its size the stamp fills a list row's 14 points but for a
// point of air at the top and bottom and ends before the row's gauge; at
// two thirds it stays inside the album's photo frame, above the line
// under the photograph.
constexpr PictureSize RANK_STAMP{34, 34};
constexpr int32_t RANK_DOT = 3;

// The ranks' seals: C in bronze, B in blue, A in red and S in gold.
// Frames past the ranks are the bare seal.
void RankStamp(Canvas& c, int32_t frame) {
  struct Look {
    Rgba face;
    Rgba shade;
    char letter;
  };
  static constexpr std::array<Look, 4> kLooks{{
      {pal::WOOD, pal::WOOD_SHADE, 'C'},
      {pal::BLUE, pal::BLUE_SHADE, 'B'},
      {pal::RED, pal::RED_SHADE, 'A'},
      {pal::GOLD, pal::GOLD_SHADE, 'S'},
  }};
  const bool ranked = frame >= 0 && frame < static_cast<int32_t>(kLooks.size());
  const Look look = ranked ? kLooks[static_cast<size_t>(frame)] : Look{pal::GREY, pal::GREY_SHADE, ' '};
  constexpr double kMid = RANK_STAMP.width / 2.0;
  Piece(c, look.face, look.shade, [](Canvas& k) { k.Ellipse(kMid, kMid, kMid - 1, kMid - 1); });
  if (ranked) {
    const std::string letter(1, look.letter);
    const int32_t x = (RANK_STAMP.width - PIXEL_LETTER_W * RANK_DOT) / 2;
    const int32_t y = (RANK_STAMP.height - PIXEL_LETTER_H * RANK_DOT) / 2;
    PixelWord(c, letter, x + 1, y + 1, RANK_DOT, look.shade);
    PixelWord(c, letter, x, y, RANK_DOT, pal::WHITE);
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuAlbumArt(const std::string& archive) {
  if (archive != "com") return {};
  return {BankArt::Sized(199, RankStamp, [](int32_t) { return RANK_STAMP; })};
}

}  // namespace democontent::art
