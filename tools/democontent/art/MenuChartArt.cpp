// The attributes' marks (common bank 17, a frame per attribute id), 14
// points square and standing from their corner: the creature list and the
// battle's target list put a creature's body attribute on a row's corner,
// a text row high, before its name; the attribute chart heads its columns
// with them, centring each by its anchor. The chart's cells show the
// compatibility badges of bank 103 (MenuPlaneArt.cpp).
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

constexpr PictureSize CHART_MARK{14, 14};

// The round plate of an attribute's mark in the attribute's colour, its
// sign in white: plain (a ring), fire (a flame), thunder (a bolt), water
// (a drop), earth (a hill), wind (two gusts), armour piercing (a point),
// beam (a ray), plant (a leaf), spirit (a wisp), armour (a shield) and
// fortress (a tower). Frames past the attributes are the bare plate.
void AttributeMark(Canvas& c, int32_t frame) {
  const AttributeLook look = AttributeColours(frame);
  Piece(c, look.face, look.shade, [](Canvas& k) { k.Ellipse(7, 7, 6, 6); });
  const Rgba w = pal::WHITE;
  switch (frame) {
    case 0:  // plain: a ring
      c.Antialias(true);
      c.Ellipse(7, 7, 2.5, 2.5);
      c.Stroke(w, 1.5);
      c.Antialias(false);
      break;
    case 1:  // fire: a flame
      c.Polygon({{7, 2}, {10, 6}, {10, 9}, {8, 11}, {6, 11}, {4, 9}, {4, 6}, {6, 7}});
      c.Fill(w);
      break;
    case 2:  // thunder: a bolt
      c.Polygon({{8, 2}, {4, 8}, {7, 8}, {6, 12}, {10, 6}, {7, 6}});
      c.Fill(w);
      break;
    case 3:  // water: a drop
      c.Polygon({{7, 2}, {10, 7}, {10, 9}, {8, 11}, {6, 11}, {4, 9}, {4, 7}});
      c.Fill(w);
      break;
    case 4:  // earth: a hill on the ground
      c.Polygon({{2, 10}, {6, 4}, {8, 7}, {9, 6}, {12, 10}});
      c.Fill(w);
      break;
    case 5:  // wind: two gusts
      c.Box(3, 5, 6, 1, w);
      c.Box(9, 4, 1, 1, w);
      c.Box(5, 8, 6, 1, w);
      c.Box(11, 9, 1, 1, w);
      break;
    case 6:  // armour piercing: a point
      c.Polygon({{2, 6}, {8, 6}, {8, 4}, {12, 7}, {8, 10}, {8, 8}, {2, 8}});
      c.Fill(w);
      break;
    case 7:  // beam: a ray from a spark
      c.Box(2, 6, 10, 2, w);
      c.Box(4, 4, 2, 6, w);
      c.Box(3, 5, 4, 4, w);
      break;
    case 8:  // plant: a leaf on its stem
      c.Polygon({{3, 11}, {4, 6}, {8, 3}, {11, 3}, {10, 7}, {6, 10}});
      c.Fill(w);
      c.Box(5, 8, 2, 1, look.shade);
      break;
    case 9:  // spirit: a wisp with its tail
      c.Ellipse(7, 6, 3, 3);
      c.Fill(w);
      c.Polygon({{4, 7}, {10, 7}, {8, 12}, {7, 10}, {5, 11}});
      c.Fill(w);
      c.Box(6, 5, 1, 1, look.shade);
      c.Box(8, 5, 1, 1, look.shade);
      break;
    case 10:  // armour: a shield
      c.Polygon({{3, 3}, {11, 3}, {11, 7}, {7, 11}, {3, 7}});
      c.Fill(w);
      c.Box(7, 4, 3, 5, pal::METAL);
      break;
    case 11:  // fortress: a tower with its battlements
      c.Box(4, 5, 6, 6, w);
      c.Box(4, 3, 2, 2, w);
      c.Box(8, 3, 2, 2, w);
      c.Box(6, 8, 2, 3, look.face);
      break;
    default: break;
  }
  Finish(c);
}

}  // namespace

std::vector<BankArt> MenuChartArt(const std::string& archive) {
  if (archive != "com") return {};
  return {BankArt::Anchored(17, AttributeMark, [](int32_t) { return CHART_MARK; },
                            [](int32_t) { return PicturePoint{0, 0}; })};
}

}  // namespace democontent::art
