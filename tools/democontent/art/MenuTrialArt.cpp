// The banks the daily trials draw, by archive: the stamp of a cleared day
// (the lobby's bonus rows press it on a paid bonus too) and today's tag in
// the game pack, the stamp of a failed day in the battle pack (the photo's
// miss stamp as well).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/democontent/Archives.h"
#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace {

namespace pal = palette;

// A round seal: a disc of the seal's colour with a ring pressed in it
// and the mark across its middle in paper. The screens draw it at half
// its size (the photo's miss at two thirds), so it is drawn a point to two
// pixels.
constexpr PictureSize SEAL{CELL_SIZE, CELL_SIZE};

void Seal(Canvas& c, Rgba face, Rgba shade, const std::function<void(Canvas&)>& mark) {
  HalfScaled(c, [&](Canvas& h) {
    Piece(h, face, shade, [](Canvas& s) { s.Ellipse(7.5, 7.5, 6.5, 6.5); });
    h.Ellipse(7.5, 7.5, 5, 5);
    h.Stroke(shade, 1);
    mark(h);
    h.Stroke(pal::PAPER, 2);
    Finish(h);
  });
}

// A day cleared: a red seal with a check.
void SettledStamp(Canvas& c, int32_t) {
  Seal(c, pal::RED, pal::RED_SHADE, [](Canvas& h) {
    h.MoveTo(4, 7.5);
    h.LineTo(6.5, 10);
    h.LineTo(11, 5);
  });
}

// A day failed: a blue seal with a cross.
void FailedStamp(Canvas& c, int32_t) {
  Seal(c, pal::BLUE, pal::BLUE_SHADE, [](Canvas& h) {
    h.MoveTo(5, 5);
    h.LineTo(10, 10);
    h.MoveTo(10, 5);
    h.LineTo(5, 10);
  });
}

// Today's tag beside today's row, from its top left: a gold ribbon with a
// notched tail pointing right at the row. The screen draws it at two
// thirds from the window's left edge up to where the row's badge begins,
// as high as the row's band.
constexpr PictureSize TODAY_TAG{32, 22};

void TodayTag(Canvas& c, int32_t) {
  const double w = c.Width(), h = c.Height();
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [w, h](Canvas& s) {
    s.Polygon({{1, 2}, {w - 11, 2}, {w - 1, h / 2}, {w - 11, h - 2}, {1, h - 2}, {7, h / 2}});
  });
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE, 2);
  Finish(c);
  c.Box(3, 3, c.Width() - 15, 1, pal::WHITE);
}

}  // namespace

std::vector<BankArt> MenuTrialArt(const std::string& archive) {
  // The cleared stamp stands from its corner: the lobby puts it by its
  // place; the trials centre it by its size.
  if (archive == "game") return {BankArt::AtCorner(105, SettledStamp, SEAL), BankArt::AtCorner(106, TodayTag, TODAY_TAG)};
  // The failed stamp stands centred on its place, the photo's middle.
  if (archive == "battle") return {{31, FailedStamp}};
  return {};
}

}  // namespace democontent::art
