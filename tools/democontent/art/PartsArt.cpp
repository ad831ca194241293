// The parts pack's pictures the screens draw by bank: the emblem sheet the
// aircraft's emblems are cut from. The parts tables name no picture for a
// part (every part's image is -1), so no screen draws another bank of the
// pack: they keep the neutral frame, their bullet points as they are.

#include <array>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// The emblem sheet, read from its picture's top left corner whatever the
// record: emblem e in column e mod 10 (17 points wide) and row e / 10 (7
// points high); the large emblem 17 x 6 from the cell's corner, the small
// one 9 x 6 four points in, in a second grid half the record's height
// (16) further down. Emblems 0 to 3 are the tables' star in red, blue,
// green and gold (the emblem table's images 0 to 3); the other places stay
// clear.
constexpr int32_t EMBLEM_W = 17, EMBLEM_H = 6, EMBLEM_ROW = 7, EMBLEM_COLUMNS = 10;
constexpr int32_t SMALL_W = 9, SMALL_X = 4, SMALL_Y = 16;

struct Paint {
  Rgba face;
  Rgba shade;
};

constexpr std::array<Paint, 4> STAR_EMBLEMS{{{pal::RED, pal::RED_SHADE},
                                             {pal::BLUE, pal::BLUE_SHADE},
                                             {pal::GREEN, pal::GREEN_SHADE},
                                             {pal::GOLD, pal::GOLD_SHADE}}};

// One emblem: a plate of the paint inside a one-point outline, a white star
// in its middle.
void Emblem(Canvas& c, int32_t x, int32_t y, int32_t w, const Paint& paint) {
  Canvas e(w, EMBLEM_H);
  e.Box(1, 1, w - 2, EMBLEM_H - 2, paint.face);
  e.Box(1, EMBLEM_H - 2, w - 2, 1, paint.shade);
  // The star inside the plate, clear of the outline.
  e.Save();
  e.Rect(1, 1, w - 2, EMBLEM_H - 2);
  e.Clip();
  Star(e, w / 2.0, EMBLEM_H / 2.0, 2.4, pal::WHITE, pal::METAL);
  e.Restore();
  Finish(e);
  c.Draw(e, x, y);
}

void EmblemSheet(Canvas& c, int32_t) {
  for (size_t k = 0; k < STAR_EMBLEMS.size(); ++k) {
    const auto e = static_cast<int32_t>(k);
    const int32_t x = e % EMBLEM_COLUMNS * EMBLEM_W, y = e / EMBLEM_COLUMNS * EMBLEM_ROW;
    Emblem(c, x, y, EMBLEM_W, STAR_EMBLEMS[k]);
    Emblem(c, x + SMALL_X, y + SMALL_Y, SMALL_W, STAR_EMBLEMS[k]);
  }
}

}  // namespace

std::vector<BankArt> PartsArt() {
  // RESPARTS_EMBLEM: a picture of its own, ten emblems across.
  return {{200, EmblemSheet, [](int32_t) { return PictureSize{EMBLEM_COLUMNS * EMBLEM_W, 32}; }}};
}

}  // namespace democontent::art
