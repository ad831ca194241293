// The banks the result pop-ups and the got-item box draw, by archive: the
// quality stars' plate and the stars a name's quality is written with in
// the common pack, the rarity mark in the game pack, each a picture of its
// own size.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// The plate the quality stars stand on, centred under them: a navy bar
// long enough for five stars ten points apart, as high as a star with a
// point above and below.
constexpr PictureSize QUALITY_PLATE{54, 12};

// The stars sit in a sunk groove along its middle.
void QualityPlate(Canvas& c, int32_t) {
  const double w = c.Width(), h = c.Height();
  c.RoundRect(1, 1, w - 2, h - 2, 4);
  c.Fill(pal::NAVY);
  c.ShadeEdges(pal::NAVY_SHADE, pal::OUTLINE);
  Finish(c);
  c.Box(3, 3, c.Width() - 6, c.Height() - 6, pal::NAVY_SHADE);
  c.Box(3, c.Height() - 4, c.Width() - 6, 1, pal::BLUE);
}

// The rarity mark, rarity f + 1: a ribbon banner with as many stars, its
// cloth bronze, silver, then gold and red for the rarest. The screens draw
// it at a half or a third of its size, centred over the aircraft or from
// its left beside a prize's name.
constexpr PictureSize RARITY_MARK{56, 24};
constexpr int32_t RARITY_FRAMES = 5;

void RarityMark(Canvas& c, int32_t frame) {
  const double w = c.Width(), h = c.Height();
  const int32_t tier = frame % RARITY_FRAMES;
  const Rgba cloth[][2] = {{pal::WOOD, pal::WOOD_SHADE},
                           {pal::METAL, pal::METAL_SHADE},
                           {pal::GOLD, pal::GOLD_SHADE},
                           {pal::RED, pal::RED_SHADE},
                           {pal::BLUE, pal::BLUE_SHADE}};
  // The ribbon's tails behind the band, then the band.
  Piece(c, cloth[tier][1], cloth[tier][1], [h](Canvas& s) {
    s.Polygon({{1, 6}, {10, 6}, {10, h - 3}, {1, h - 3}, {5, (h + 3) / 2.0}});
  });
  Piece(c, cloth[tier][1], cloth[tier][1], [w, h](Canvas& s) {
    s.Polygon({{w - 1, 6}, {w - 10, 6}, {w - 10, h - 3}, {w - 1, h - 3}, {w - 5, (h + 3) / 2.0}});
  });
  Piece(c, cloth[tier][0], cloth[tier][1], [w, h](Canvas& s) { s.RoundRect(6, 2, w - 12, h - 6, 3); });
  c.Box(9, 4, c.Width() - 18, 1, pal::WHITE);
  const int32_t stars = tier + 1;
  const double step = 9;
  const double first = w / 2 - step * (stars - 1) / 2.0;
  const Rgba face = tier == 2 ? pal::WHITE : pal::GOLD;
  for (int32_t i = 0; i < stars; ++i) Star(c, first + step * i, (h - 4) / 2 + 1, 4, face, pal::GOLD_SHADE);
  Finish(c);
}

// The quality written after a name, a pictograph of the text line: frame q
// a row of q small gold stars (frame 0 one grey star), standing on the
// line from its top left, a letter high.
constexpr int32_t NAME_STAR_STEP = 8;
constexpr int32_t NAME_STAR_HEIGHT = 11;

PictureSize NameStarsSize(int32_t frame) { return {NAME_STAR_STEP * (frame < 1 ? 1 : frame) + 2, NAME_STAR_HEIGHT}; }

void NameStars(Canvas& c, int32_t frame) {
  const int32_t stars = frame < 1 ? 1 : frame;
  for (int32_t i = 0; i < stars; ++i) {
    Star(c, 5 + NAME_STAR_STEP * i, 5.8, 4.2, frame < 1 ? pal::GREY : pal::GOLD,
         frame < 1 ? pal::GREY_SHADE : pal::GOLD_SHADE);
  }
  Finish(c);
}

BankArt Centred(int32_t bank, BankArt::Draw draw, PictureSize size) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [size](int32_t) { return PicturePoint{size.width / 2, size.height / 2}; });
}

}  // namespace

std::vector<BankArt> MenuResultArt(const std::string& archive) {
  if (archive == "com") {
    return {Centred(148, QualityPlate, QUALITY_PLATE),
            BankArt::Anchored(174, NameStars, NameStarsSize, [](int32_t) { return PicturePoint{0, 0}; })};
  }
  if (archive == "game") return {Centred(31, RarityMark, RARITY_MARK)};
  return {};
}

}  // namespace democontent::art
