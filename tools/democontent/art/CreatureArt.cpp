// The creature models' pictures. A creature stands in a battle as an
// aircraft does: seen from the side, facing right (the demo creatures'
// direction), its bank showing the whole picture as the body and the lower
// half again as the near side over what hangs between. The body is drawn
// whole in the upper part, legs and the near wing's lower edge below.
// The kind of beast follows the model number; model 103 is a seed pod.

#include <array>
#include <vector>

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

struct Hide {
  Rgba face;
  Rgba shade;
  Rgba belly;
};

constexpr std::array<Hide, 3> HIDES{{
    {pal::HIDE_MOSS, pal::HIDE_MOSS_SHADE, pal::PAPER},
    {pal::HIDE_DUSK, pal::HIDE_DUSK_SHADE, pal::PAPER_SHADE},
    {pal::WOOD, pal::WOOD_SHADE, pal::GOLD},
}};

// A heavy four-legged beast with a horned head, a long tail and folded
// leathery wings on its back.
void Beast(Canvas& c, const Hide& h) {
  // The far wing, raised behind the body.
  Piece(c, h.shade, pal::OUTLINE, [](Canvas& l) { l.Polygon({{22, 12}, {30, 1}, {36, 5}, {40, 12}}); });
  // The tail, sweeping back to a spade.
  Piece(c, h.face, h.shade, [](Canvas& l) {
    l.MoveTo(20, 14);
    l.CurveTo(12, 12, 8, 20, 2, 16);
    l.LineTo(5, 13);
    l.LineTo(3, 20);
    l.CurveTo(10, 24, 14, 18, 20, 20);
    l.Close();
  });
  // Legs: the far pair first, a shade darker.
  for (const double x : {22.0, 40.0}) {
    Piece(c, h.shade, pal::OUTLINE, [x](Canvas& l) { l.Rect(x + 3, 18, 4, 11); });
  }
  // The body and the neck up to the head.
  Piece(c, h.face, h.shade, [](Canvas& l) {
    l.Ellipse(32, 16, 14, 7);
    l.MoveTo(40, 12);
    l.CurveTo(46, 8, 48, 6, 50, 6);
    l.LineTo(54, 12);
    l.CurveTo(50, 14, 46, 18, 42, 19);
    l.Close();
  });
  // The pale belly.
  Piece(c, h.belly, h.shade, [](Canvas& l) { l.Ellipse(33, 20, 10, 2.5); });
  // The head with its horn, eye and jaw.
  Piece(c, h.face, h.shade, [](Canvas& l) {
    l.MoveTo(48, 4);
    l.LineTo(56, 4);
    l.CurveTo(61, 5, 62, 8, 62, 10);
    l.LineTo(52, 13);
    l.Close();
  });
  Piece(c, pal::PAPER, pal::PAPER_SHADE, [](Canvas& l) { l.Polygon({{50, 4}, {47, 1}, {53, 4}}); });
  c.Box(55, 6, 2, 2, pal::GOLD);
  c.Box(56, 6, 1, 1, pal::OUTLINE);
  c.Box(57, 10, 4, 1, h.shade);
  // Spines along the back.
  for (const int32_t x : {24, 29, 34}) c.Polygon({{x + 0.0, 10}, {x + 2.0, 6}, {x + 4.0, 10}});
  c.Fill(h.shade);
  // The near legs with claws, in the lower half.
  for (const double x : {20.0, 38.0}) {
    Piece(c, h.face, h.shade, [x](Canvas& l) {
      l.Rect(x, 19, 5, 10);
      l.Rect(x - 1, 28, 7, 2);
    });
  }
  // The near wing folded along the flank.
  Piece(c, h.face, h.shade, [](Canvas& l) { l.Polygon({{24, 13}, {38, 10}, {44, 15}, {30, 19}}); });
  Finish(c);
}

// A great round bird: a plump body, a short beak, wings spread wide.
void Bird(Canvas& c, const Hide& h) {
  Piece(c, h.shade, pal::OUTLINE, [](Canvas& l) { l.Polygon({{20, 12}, {16, 1}, {32, 4}, {36, 12}}); });
  Piece(c, h.face, h.shade, [](Canvas& l) {
    l.Polygon({{4, 10}, {14, 14}, {14, 19}, {3, 20}});  // tail feathers
    l.Ellipse(30, 16, 16, 9);
    l.Ellipse(48, 10, 7, 6);
  });
  Piece(c, h.belly, h.shade, [](Canvas& l) { l.Ellipse(34, 21, 11, 3.5); });
  Piece(c, pal::GOLD, pal::GOLD_SHADE, [](Canvas& l) { l.Polygon({{54, 8}, {62, 11}, {54, 13}}); });
  c.Box(50, 8, 2, 2, pal::OUTLINE);
  // Feet in the lower half.
  for (const int32_t x : {26, 36}) {
    c.Box(x, 25, 2, 4, pal::GOLD_SHADE);
    c.Box(x - 2, 29, 6, 1, pal::GOLD_SHADE);
  }
  // The near wing sweeping down over the flank.
  Piece(c, h.face, h.shade, [](Canvas& l) { l.Polygon({{18, 14}, {40, 12}, {34, 22}, {14, 26}}); });
  for (const int32_t x : {20, 25, 30}) c.Box(x, 17, 1, 5, h.shade);
  Finish(c);
}

// A seed pod resting on its roots: a ribbed husk split at the top, where a
// sprout pushes out two leaves.
void Seed(Canvas& c) {
  // Roots gripping the ground under the husk.
  for (const double x : {24.0, 31.0, 38.0}) {
    Piece(c, pal::WOOD_SHADE, pal::OUTLINE, [x](Canvas& l) { l.Polygon({{x, 24}, {x + 4, 24}, {x + 1, 30}}); });
  }
  Piece(c, pal::WOOD, pal::WOOD_SHADE, [](Canvas& l) { l.Ellipse(32, 18, 13, 10); });
  // Ribs down the husk and a glint on its upper left.
  for (const int32_t x : {26, 32, 38}) c.Box(x, 11, 1, 14, pal::WOOD_SHADE);
  c.Box(27, 12, 2, 2, pal::PAPER);
  // The sprout: its stem out of the split and a leaf to each side.
  Piece(c, pal::GRASS, pal::GRASS_SHADE, [](Canvas& l) { l.Rect(31, 4, 2, 6); });
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [](Canvas& l) { l.Polygon({{32, 5}, {25, 2}, {20, 4}, {27, 8}}); });
  Piece(c, pal::GREEN, pal::GREEN_SHADE, [](Canvas& l) { l.Polygon({{33, 6}, {40, 2}, {45, 5}, {38, 9}}); });
  Finish(c);
}

// The seed's model (creature image 3).
constexpr int32_t SEED_MODEL = 103;

}  // namespace

void DrawCreatureModel(Canvas& c, int32_t model) {
  if (model == SEED_MODEL) {
    Seed(c);
    return;
  }
  const int32_t n = model < 100 ? 0 : model - 100;
  const Hide& hide = HIDES[static_cast<size_t>(n % 3)];
  if (n % 2 == 0) {
    Beast(c, hide);
  } else {
    Bird(c, hide);
  }
}

}  // namespace democontent::art
