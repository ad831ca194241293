// The banks the hangar backdrop, the airplane view and the plane cards draw, by archive.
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

// A compatibility's row beside the aircraft's figures: the kind of target
// from its corner, the rank badge hanging left of the row's end; the card
// lays both out at 0.84 in a cell of 32 points, one figure row high. The
// attribute chart centres the badges 18 points apart, so a badge is 17
// wide and a clear column stands between two.
constexpr PictureSize TARGET_KIND{14, 13};
constexpr PictureSize COMPAT_RANK{17, 13};

// The kind of target a compatibility is for: frame 0 the air (an
// aircraft), 1 the ground (a hill with a hut).
void TargetKind(Canvas& c, int32_t frame) {
  if (frame % 2 == 0) {
    // Side on and blocky, as small as it is drawn: a slim body nosed to
    // the right with its propeller, the fin at the tail, the wing below.
    Piece(c, pal::BLUE, pal::BLUE_SHADE, [](Canvas& k) {
      k.Polygon({{1, 2}, {3, 2}, {5, 6}, {1, 6}});
      k.RoundRect(1, 5, 11, 3, 1);
    });
    Piece(c, pal::BLUE_SHADE, pal::NAVY, [](Canvas& k) { k.Polygon({{5, 7}, {9, 7}, {8, 11}, {6, 11}}); });
    c.Box(7, 4, 3, 1, pal::SKY_LOW);
    c.Box(12, 4, 1, 5, pal::METAL_SHADE);
  } else {
    Piece(c, pal::GRASS, pal::GRASS_SHADE, [](Canvas& k) { k.Ellipse(7, 10, 6, 3); });
    Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& k) { k.Rect(5, 5, 4, 4); });
    Piece(c, pal::RED, pal::RED_SHADE, [](Canvas& k) { k.Polygon({{3, 6}, {7, 1}, {11, 6}}); });
  }
  Finish(c);
}

// How well a weapon suits its target, or an attribute the one it meets
// on the attribute chart, worst first (frame 2 the even match): a badge
// whose colour warms and whose bars grow with the frame.
void CompatRank(Canvas& c, int32_t frame) {
  static const Rgba kFaces[] = {pal::RED, pal::METAL, pal::BLUE, pal::GREEN, pal::GOLD};
  static const Rgba kShades[] = {pal::RED_SHADE, pal::METAL_SHADE, pal::BLUE_SHADE, pal::GREEN_SHADE,
                                 pal::GOLD_SHADE};
  const int32_t rank = frame % 5;
  Piece(c, kFaces[rank], kShades[rank], [](Canvas& k) { k.RoundRect(1, 1, 15, 11, 3); });
  for (int32_t i = 0; i <= rank; ++i) c.Box(2 + 3 * i, 8 - i, 2, 2 + i, pal::WHITE);
  Finish(c);
}

// The head of a resistance cell: a strip of paper, darker below, from its
// corner; the card cuts it to the cell's width and 16 rows.
constexpr PictureSize CELL_HEAD{32, 16};
void CellHead(Canvas& c, int32_t) {
  c.Rect(0, 0, CELL_HEAD.width, CELL_HEAD.height);
  c.FillLinear(0, 0, 0, CELL_HEAD.height, {{0, pal::PAPER}, {1, pal::PAPER_SHADE}});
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
    const auto corner = [](int32_t) { return PicturePoint{0, 0}; };
    const auto sized = [&corner](int32_t bank, BankArt::Draw draw, PictureSize size) {
      return BankArt::Anchored(bank, std::move(draw), [size](int32_t) { return size; }, corner);
    };
    return {sized(78, TargetKind, TARGET_KIND), sized(93, CellHead, CELL_HEAD), sized(103, CompatRank, COMPAT_RANK)};
  }
  if (archive == "game") return {{103, TrunkMark}};
  return {};
}

}  // namespace democontent::art
