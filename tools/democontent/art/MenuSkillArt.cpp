// The banks the consort choice, the skill lists, the learning attempt and the job change draw, by
// archive: the number fonts of a status, a fuel cost and a cost the unit cannot pay, the level plate
// of a consort's row, the progress bar of an attempt and the arrow buttons with the blinking "next"
// mark, and of the field pack the aura mark of a skill the aura strengthens. Each stands from its
// top left corner on the point the screens give it, but the level plate, which hangs by its lower
// right corner left of the level, and the aura mark, centred on its place.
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

// A font of digits 0 to 9 in face, each of size.
constexpr PictureSize DIGIT{6, 10};

BankArt DigitFont(int32_t bank, Rgba face) {
  return BankArt::Anchored(
      bank,
      [face](Canvas& c, int32_t frame) {
        Glyph(c, static_cast<char>('0' + frame % 10), 1, 1, DIGIT.width - 2, DIGIT.height - 2, 1, face);
        Finish(c);
      },
      [](int32_t) { return DIGIT; }, [](int32_t) { return PicturePoint{0, 0}; });
}

// The small level plate: a navy plate with "Lv" in pixel letters. The
// consorts' rows lay it at 0.84, so each stroke is two pixels thick and
// keeps a pixel when a row or column of the picture drops out.
constexpr PictureSize LEVEL_PLATE{13, 11};

void LevelPlate(Canvas& c, int32_t) {
  static constexpr const char* LV[] = {"##.##..##", "##.##..##", "##.##..##", "##..####.",
                                       "##..####.", "####.##..", "####.##.."};
  Piece(c, pal::NAVY, pal::NAVY_SHADE,
        [](Canvas& s) { s.RoundRect(0.5, 0.5, LEVEL_PLATE.width - 1, LEVEL_PLATE.height - 1, 2); });
  Finish(c);
  DotText(c, LV, 2, 2, 1, pal::WHITE);
}

// The attempt's bar: frame 0 its sunk frame, frame 1 the gold filling the screen cuts to the
// progress made.
constexpr PictureSize BAR{80, 8};

void Bar(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    c.Box(0, 0, BAR.width, BAR.height, pal::OUTLINE);
    c.Box(1, 1, BAR.width - 2, BAR.height - 2, pal::NAVY_SHADE);
  } else {
    c.Box(1, 1, BAR.width - 2, BAR.height - 2, pal::GOLD);
    c.Box(1, 1, BAR.width - 2, 2, pal::WHITE);
  }
}

// The arrows: up (frame 0), right (1), the "next" mark pointing down (2) and left (3).
constexpr PictureSize ARROW{12, 12};

void Arrow(Canvas& c, int32_t frame) {
  switch (frame % 4) {
    case 0: c.Polygon({{6, 1}, {11, 9}, {1, 9}}); break;
    case 1: c.Polygon({{11, 6}, {3, 11}, {3, 1}}); break;
    case 2: c.Polygon({{1, 3}, {11, 3}, {6, 11}}); break;
    default: c.Polygon({{1, 6}, {9, 1}, {9, 11}}); break;
  }
  c.Fill(frame % 4 == 2 ? pal::RED : pal::GOLD);
  c.Outline(pal::OUTLINE);
}

// The aura mark beside a skill the aura strengthens, centred on its place: a flame that grows
// with the pilot's aura level (frames 2n and 2n + 1 for level n), the odd frame of each pair
// brighter, so that the two alternate as a flicker.
void AuraMark(Canvas& c, int32_t frame) {
  const int32_t level = (frame / 2) % 10;
  const bool lit = frame % 2 == 1;
  const double h = 6 + level * 0.7;
  const double w = 3 + level * 0.3;
  c.Polygon({{16, 16 - h}, {16 + w, 16 + 1}, {16 + w * 0.6, 16 + 5}, {16 - w * 0.6, 16 + 5}, {16 - w, 16 + 1}});
  c.Fill(lit ? pal::GOLD : pal::PAINT_ORANGE);
  c.Ellipse(16, 16 + 2, w * 0.5, h * 0.3);
  c.Fill(lit ? pal::WHITE : pal::GOLD);
  Finish(c);
}

BankArt Mark(int32_t bank, BankArt::Draw draw, PictureSize size, PicturePoint origin = {}) {
  return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; },
                           [origin](int32_t) { return origin; });
}

}  // namespace

std::vector<BankArt> MenuSkillArt(const std::string& archive) {
  if (archive == "com") {
    return {
        Mark(0, Arrow, ARROW),
        DigitFont(25, pal::WHITE),
        DigitFont(34, pal::GOLD),
        Mark(55, Bar, BAR),
        DigitFont(153, pal::RED),
        Mark(168, LevelPlate, LEVEL_PLATE, {LEVEL_PLATE.width, LEVEL_PLATE.height}),
    };
  }
  if (archive == "field") return {{55, AuraMark}};
  return {};
}

}  // namespace democontent::art
