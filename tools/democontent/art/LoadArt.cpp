// The boot screen's pack: the tiled background, the mark under the box,
// the loading box (up and pressed), the little aircraft with its shadow and
// propeller, the band that scrolls under the caption and the bar, and the
// ground crew who waves the aircraft off.

#include "tools/democontent/art/Canvas.h"
#include "tools/democontent/art/PackArt.h"
#include "tools/democontent/art/Palette.h"
#include "tools/democontent/art/Shapes.h"

namespace democontent::art {

namespace pal = palette;

namespace {

// An evening-sky tile that repeats without a seam: two deep blue bands
// and two stars wholly inside the tile.
void Background(Canvas& c, int32_t) {
  c.Box(0, 0, c.Width(), c.Height(), pal::NAVY_SHADE);
  c.Box(0, 22, c.Width(), 10, pal::NAVY);
  c.Box(24, 6, 1, 3, pal::GOLD);
  c.Box(23, 7, 3, 1, pal::GOLD);
  c.Box(9, 15, 1, 1, pal::PAPER);
}

// A pair of wings in gold with a round badge: the mark under the box.
void Mark(Canvas& c, int32_t) {
  c.Polygon({{3, 14}, {14, 13}, {14, 19}, {7, 19}});
  c.Polygon({{29, 14}, {18, 13}, {18, 19}, {25, 19}});
  c.Fill(pal::GOLD);
  c.Ellipse(16, 16, 5, 5);
  c.Fill(pal::NAVY);
  c.Ellipse(16, 16, 2, 2);
  c.Fill(pal::GOLD);
  c.ShadeEdges(pal::GOLD_SHADE, pal::OUTLINE);
  Finish(c);
}

// The loading box's left end: the screen draws it centred on the box's top
// left corner and lays the band over the box four points in, so the cell's
// lower right quarter holds the frame's corner and left edge, its top row
// level with the band's outlined top. Pressed, the band stands three points
// right and five down, and the frame with it.
void Box(Canvas& c, int32_t frame) {
  const bool pressed = frame == 1;
  const int32_t dx = pressed ? 3 : 0;
  const int32_t dy = pressed ? 5 : 0;
  c.RoundRect(16 + dx, 5 + dy, 40, 40, 4);
  c.Fill(pressed ? pal::NAVY_SHADE : pal::NAVY);
  c.Box(20 + dx, 9 + dy, 12 - dx, 23 - dy, pressed ? pal::PAPER_SHADE : pal::PAPER);
  Finish(c);
}

// Frame 0 the shadow on the ground; 1 and 2 the aircraft, 2 a pixel lower.
void Aircraft(Canvas& c, int32_t frame) {
  if (frame == 0) {
    c.Ellipse(16, 27, 11, 2);
    c.Fill(pal::WithAlpha(pal::OUTLINE, 200));
    return;
  }
  Plane(c, 4, 16 + (frame == 2 ? 1 : 0), 23, pal::RED, pal::RED_SHADE);
  Finish(c);
}

// The band the caption stands on, scrolling while the pack loads: paper
// with a line of far hills along its foot between the box frame's top and
// bottom edges, repeating every tile.
void Band(Canvas& c, int32_t) {
  c.Box(0, 0, 32, 32, pal::PAPER);
  c.MoveTo(0, 29);
  c.LineTo(0, 25);
  c.CurveTo(6, 20, 11, 20, 16, 25);
  c.CurveTo(21, 22, 27, 22, 32, 25);
  c.LineTo(32, 29);
  c.Close();
  c.Fill(pal::PAPER_SHADE);
  // The box's frame along the top and the foot, in line with its left end.
  c.Box(0, 0, 32, 1, pal::OUTLINE);
  c.Box(0, 1, 32, 3, pal::NAVY);
  c.Box(0, 4, 32, 1, pal::WHITE);
  c.Box(0, 29, 32, 2, pal::NAVY);
  c.Box(0, 31, 32, 1, pal::OUTLINE);
}

// The ground crew: three steps of a walk, then a wave with both arms up.
void Crew(Canvas& c, int32_t frame) {
  const int32_t step = frame % 3;
  // Legs.
  const int32_t spread = frame == 3 ? 1 : (step == 1 ? 3 : (step == 2 ? -1 : 1));
  c.Box(14 - spread, 22, 2, 6, pal::NAVY_SHADE);
  c.Box(16 + spread, 22, 2, 6, pal::NAVY_SHADE);
  // Body in overalls, head and cap.
  c.Box(13, 14, 6, 9, pal::BLUE);
  c.Box(13, 20, 6, 3, pal::BLUE_SHADE);
  c.Ellipse(16, 11, 3, 3);
  c.Fill(pal::SKIN);
  c.Box(13, 7, 6, 2, pal::GOLD);
  // Arms: swinging while walking, raised for the wave.
  if (frame == 3) {
    c.Box(10, 8, 2, 7, pal::BLUE);
    c.Box(20, 8, 2, 7, pal::BLUE);
    c.Box(10, 6, 2, 2, pal::SKIN);
    c.Box(20, 6, 2, 2, pal::SKIN);
  } else {
    c.Box(11, 15 + (step == 1 ? 1 : 0), 2, 6, pal::BLUE_SHADE);
    c.Box(19, 15 + (step == 2 ? 1 : 0), 2, 6, pal::BLUE_SHADE);
  }
  Finish(c);
}

// The propeller at the aircraft's nose: still, then a blur.
void Propeller(Canvas& c, int32_t frame) {
  if (frame == 0) {
    c.Box(27, 10, 2, 13, pal::METAL_SHADE);
    c.Box(27, 10, 2, 2, pal::RED);
    c.Box(27, 21, 2, 2, pal::RED);
    Finish(c);
    return;
  }
  c.Antialias(true);
  c.Ellipse(28, 16, 1.5, 6.5);
  c.Fill(pal::WithAlpha(pal::METAL, 140));
}

}  // namespace

std::vector<BankArt> LoadArt() {
  return {
      {0, Background}, {1, Mark}, {2, Box}, {3, Aircraft}, {10, Band}, {11, Crew}, {12, Propeller},
  };
}

}  // namespace democontent::art
