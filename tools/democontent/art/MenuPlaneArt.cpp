// The banks the hangar backdrop, the airplane view and the plane cards draw, by archive.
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

// The kind of target a compatibility is for: frame 0 the air (an
// aircraft), 1 the ground (a hill with a hut).
void TargetKind(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    Plane(c, 6, 16, 20, pal::BLUE, pal::WHITE);
  } else {
    Piece(c, pal::GRASS, pal::GRASS_SHADE, [](Canvas& k) { k.Ellipse(16, 24, 12, 6); });
    Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(12, 14, 8, 7); });
    Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& k) { k.Polygon({{10, 15}, {16, 9}, {22, 15}}); });
  }
  Finish(c);
}

// How well a weapon suits its target, best first: a badge whose colour
// and number of bars fall with the rank.
void CompatRank(Canvas& c, int32_t frame) {
  static const Rgba kFaces[] = {pal::GOLD, pal::GREEN, pal::BLUE, pal::METAL, pal::RED};
  static const Rgba kShades[] = {pal::GOLD_SHADE, pal::GREEN_SHADE, pal::BLUE_SHADE, pal::METAL_SHADE,
                                 pal::RED_SHADE};
  const int32_t rank = frame % 5;
  Piece(c, kFaces[rank], kShades[rank], [](Canvas& k) { k.RoundRect(6, 9, 20, 14, 4); });
  for (int32_t i = 0; i < 5 - rank; ++i) c.Box(9 + 3 * i, 19 - 2 * i, 2, 2 + 2 * i, pal::WHITE);
  Finish(c);
}

// The head of a resistance cell: a strip of paper, darker below.
void CellHead(Canvas& c, int32_t) {
  c.Rect(0, 0, 32, 16);
  c.FillLinear(0, 0, 0, 16, {{0, pal::PAPER}, {1, pal::PAPER_SHADE}});
}

// The mark of an aircraft kept in the trunk: a closed chest.
void TrunkMark(Canvas& c, int32_t) {
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.RoundRect(5, 10, 22, 16, 3); });
  c.Box(5, 16, 22, 2, pal::GOLD_SHADE);
  c.Box(14, 14, 4, 6, pal::GOLD);
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuPlaneArt(const std::string& archive) {
  if (archive == "com") {
    return {{78, TargetKind}, {93, CellHead}, {103, CompatRank}};
  }
  if (archive == "game") return {{103, TrunkMark}};
  return {};
}

}  // namespace democontent::art
