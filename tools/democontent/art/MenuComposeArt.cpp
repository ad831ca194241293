// The banks the composition's result draws, by archive: the banner of a
// great success over the aircraft, in the game pack.
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// The great success's banner: "GREAT!" in gold capitals of two-pixel dots
// on a red burst, centred over the aircraft. The screen zooms it from twice
// its size down to a little under its own and flashes it white, so it keeps
// hard edges and a clear silhouette at every step.
const std::string GREAT_WORD = "GREAT!";
constexpr int32_t GREAT_DOT = 2;
constexpr PictureSize GREAT_BANNER{80, 24};

void GreatBanner(Canvas& c, int32_t) {
  const double w = c.Width(), h = c.Height();
  // The burst: a star of twenty points round the middle, its rim squared
  // off towards the corners so it stands out round the whole word.
  Piece(c, pal::RED, pal::RED_SHADE, [w, h](Canvas& s) {
    constexpr int32_t kPoints = 20;
    std::vector<Point> rim;
    for (int32_t i = 0; i < 2 * kPoints; ++i) {
      const double a = std::numbers::pi * i / kPoints;
      const double reach = i % 2 == 0 ? 1.0 : 0.8;
      const double x = std::copysign(std::sqrt(std::abs(std::cos(a))), std::cos(a));
      const double y = std::copysign(std::sqrt(std::abs(std::sin(a))), std::sin(a));
      rim.push_back({w / 2 + x * (w / 2 - 1) * reach, h / 2 + y * (h / 2 - 1) * reach});
    }
    s.Polygon(rim);
  });
  // The word, its lower rows in the gold's shade, outlined on its own so
  // the letters stand off the burst.
  const auto n = static_cast<int32_t>(GREAT_WORD.size());
  const int32_t ww = (n * (PIXEL_LETTER_W + 1) - 1) * GREAT_DOT;
  const int32_t wh = PIXEL_LETTER_H * GREAT_DOT;
  const int32_t x = (c.Width() - ww) / 2, y = (c.Height() - wh) / 2;
  Canvas word(c.Width(), c.Height());
  PixelWord(word, GREAT_WORD, x, y, GREAT_DOT, pal::GOLD);
  Canvas shade(c.Width(), c.Height());
  PixelWord(shade, GREAT_WORD, x, y, GREAT_DOT, pal::GOLD_SHADE);
  Canvas lower(c.Width(), c.Height());
  lower.Rect(0, y + wh - 2 * GREAT_DOT, c.Width(), 2 * GREAT_DOT);
  lower.Clip();
  lower.Draw(shade, 0, 0);
  word.Draw(lower, 0, 0);
  Finish(word);
  Finish(c);
  c.Draw(word, 0, 0);
}

}  // namespace

std::vector<BankArt> MenuComposeArt(const std::string& archive) {
  if (archive == "game") {
    return {BankArt::Sized(82, GreatBanner, [](int32_t) { return GREAT_BANNER; })};
  }
  return {};
}

}  // namespace democontent::art
